// The user's delimited text file: fields split by the separator, heading lines, the 19 mappings,
// the project's meridian and datum for fields not mapped, and the stored mapping file.
#include "common/pastas.h"
#include "import/leitor_texto_usuario.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"
#include "tests/pasta_base_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Name, north, east, altitude, RMS, method, description, as the fixtures hold them.
ConfigTxtUsuario Mapeamento(SeparadorTxt separador, const QString& outro = {})
{
    // Each order is indexed by its CampoTxt value and holds a 1-based column number as text. With
    // "1" for Nome, the first field of a line becomes the point's name.
    ConfigTxtUsuario c;
    c.ordens[int(CampoTxt::Nome)] = QStringLiteral("1");
    c.ordens[int(CampoTxt::Norte)] = QStringLiteral("2");
    c.ordens[int(CampoTxt::Este)] = QStringLiteral("3");
    c.ordens[int(CampoTxt::Altitude)] = QStringLiteral("4");
    c.ordens[int(CampoTxt::RmsNorte)] = QStringLiteral("5");
    c.ordens[int(CampoTxt::MetodoTarvo)] = QStringLiteral("6");
    c.ordens[int(CampoTxt::Descricao)] = QStringLiteral("7");
    c.cabecalho = QStringLiteral("1"); // the title and the column heads
    c.separador = separador;
    c.outro = outro;
    return c;
}

// Comma-separated, no heading line but the first, the fifth field mapped to `quinto`.
ConfigTxtUsuario MapeamentoComQuinto(CampoTxt quinto)
{
    // Starts from the comma mapping and narrows the heading to "0", so only the first line (the
    // "x" or "h" the callers write) is skipped. Column 5 keeps its RmsNorte mapping and also feeds
    // `quinto`.
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Virgula);
    c.cabecalho = QStringLiteral("0");
    c.ordens[int(quinto)] = QStringLiteral("5");
    return c;
}

QString Fixture(const char* nome)
{
    // KELDARA_FIXTURES is a string-literal macro, so it joins the folder literal at compile time;
    // the file name is appended at run time.
    return QStringLiteral(KELDARA_FIXTURES "/importacao/") + QString::fromUtf8(nome);
}

// Writes the given bytes to pontos.txt inside a QTemporaryDir that the object owns, so the file
// lasts only as long as the object. m_pasta is built before the constructor body runs, which keeps
// caminho() usable there.
class ArquivoTexto
{
public:
    explicit ArquivoTexto(const QByteArray& conteudo)
    {
        QFile f(caminho());
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
    }
    QString caminho() const { return m_pasta.filePath(QStringLiteral("pontos.txt")); }

private:
    QTemporaryDir m_pasta;
};

// Reads with "-45" and "SIRGAS2000" as the project's meridian and datum, the values the tests
// expect wherever the mapping leaves a field to the project. The temporary file outlives the read
// because `a` is destroyed only after LeTxtUsuario returns.
LeituraPontos Le(const QByteArray& conteudo, const ConfigTxtUsuario& c)
{
    const ArquivoTexto a(conteudo);
    return LeTxtUsuario(a.caminho(), c, QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
}

} // namespace

TEST(LeitorTextoUsuario, DivideCampos)
{
    struct Caso {
        std::optional<QChar> separador;
        const char* linha;
        QStringList campos;
    };
    // Blanks merge in runs and trailing ones are dropped, yet a leading blank still yields an
    // empty first field. Comma, semicolon and tab keep every empty field, even one after a final
    // separator, and each field is trimmed: "P1\t\t 1 \t2" gives "P1", "", "1", "2". With no
    // separator the whole line is one field, and an empty line gives one empty field rather than
    // none.
    const Caso casos[] = {
        {u' ', "P1   7456789.12  612345.67 812.3", {"P1", "7456789.12", "612345.67", "812.3"}},
        {u',', "P1,,7456789.12,612345.67", {"P1", "", "7456789.12", "612345.67"}},
        {u' ', " P1 1 2 3", {"", "P1", "1", "2", "3"}},
        {u' ', "P1 1 2 3   ", {"P1", "1", "2", "3"}},
        {u'\t', "P1\t\t 1 \t2", {"P1", "", "1", "2"}},
        {u';', "P1;1;2;3;", {"P1", "1", "2", "3", ""}},
        {u',', " P1 \x01x, 1", {"P1  x", "1"}}, // cut, then the control character, then trimmed
        {std::nullopt, "P1 1 2 3", {"P1 1 2 3"}},
        {u',', "", {""}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DivideCampos(c.separador, QString::fromUtf8(c.linha)), c.campos) << c.linha;
}

TEST(LeitorTextoUsuario, CadaSeparadorLeOsMesmosPontos)
{
    struct Caso {
        const char* arquivo;
        SeparadorTxt separador;
        const char* outro;
    };
    // The four fixtures hold the same three points and differ only in their separator; the
    // semicolon goes through SeparadorTxt::Outro and `outro`.
    for (const Caso& c : {Caso {"texto_separador_espaco.txt", SeparadorTxt::Espaco, ""},
             Caso {"texto_separador_virgula.csv", SeparadorTxt::Virgula, ""},
             Caso {"texto_separador_tab.txt", SeparadorTxt::Tab, ""},
             Caso {"texto_separador_ponto_e_virgula.txt", SeparadorTxt::Outro, ";"}}) {
        // Mapeamento's heading "1" skips two lines, so each fixture opens with a title and a
        // column-head line.
        const LeituraPontos l = LeTxtUsuario(Fixture(c.arquivo), Mapeamento(c.separador, QString::fromUtf8(c.outro)),
            QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
        ASSERT_TRUE(l.erros.isEmpty()) << c.arquivo << l.erros.value(0).mensagem().toStdString();
        ASSERT_EQ(l.pontos.size(), 3) << c.arquivo;
        const tPto& p = l.pontos[1];
        EXPECT_EQ(p.Nome, "P-0002") << c.arquivo;
        EXPECT_EQ(p.NomeOriginal, "P-0002");
        EXPECT_DOUBLE_EQ(double(p.Norte), 7456800.5);
        EXPECT_DOUBLE_EQ(double(p.Este), 612400.25);
        EXPECT_DOUBLE_EQ(double(p.Cota), 815.1);
        EXPECT_EQ(p.SigmaNorte, "0.006"); // mapping row "Rms Norte" → the grid's RMS of latitude
        // Mapeamento gives RmsEste no order, so the east sigma stays empty.
        EXPECT_EQ(p.SigmaEste, "");
        EXPECT_EQ(p.Metodo, "LG3"); // as read, no rule applied
        EXPECT_EQ(p.Descricao, "Árvore") << c.arquivo; // UTF-8 or Windows-1252
        EXPECT_EQ(p.Gnss->MeridianoCentral, "-45"); // not mapped: the project's
        EXPECT_EQ(p.Gnss->Datum, "SIRGAS2000");
    }
}

TEST(LeitorTextoUsuario, LinhasDeCabecalhoELinhasCurtas)
{
    const QByteArray texto = "A 1 2 3\nB 1 2 3\nC 1 2\nD 1 2 3\n";
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Espaco);
    struct Caso {
        const char* cabecalho;
        QStringList nomes;
    };
    // n heading lines skip n + 1 lines, as stored mappings expect; a three-field line is skipped
    for (const Caso& k : {Caso {"0", {"B", "D"}}, Caso {"1", {"D"}}, Caso {"", {"B", "D"}}, Caso {"9", {}}}) {
        // With "0", line A is skipped. C has three fields, one short of altitude column 4, so it
        // is dropped while D is still read. "1" also skips B, leaving D, and "" acts as "0". "9"
        // would skip ten lines, more than the file's four, so nothing is read.
        c.cabecalho = QString::fromUtf8(k.cabecalho);
        const LeituraPontos l = Le(texto, c);
        QStringList nomes;
        for (const tPto& p : l.pontos)
            nomes << p.Nome;
        EXPECT_EQ(nomes, k.nomes) << k.cabecalho;
    }
}

TEST(LeitorTextoUsuario, MapeamentosDosCampos)
{
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Virgula);
    c.cabecalho = QStringLiteral("0");
    c.ordens[int(CampoTxt::Descricao)] = QStringLiteral("7"); // beyond the five fields: empty
    c.ordens[int(CampoTxt::RmsNorte)] = QStringLiteral("5");
    c.ordens[int(CampoTxt::MetodoTarvo)] = QStringLiteral(" x"); // not a number: not used
    c.ordens[int(CampoTxt::NomeOriginal)] = QStringLiteral("5");
    c.ordens[int(CampoTxt::Meridiano)] = QStringLiteral("0");
    c.ordens[int(CampoTxt::Datum)] = QStringLiteral("1");
    // The first line, "cabeçalho", is the one line that heading "0" skips. The record has five
    // fields, so column 5 feeds both RmsNorte and NomeOriginal, since one column may serve several
    // fields. Column 7 lies beyond the line.
    const LeituraPontos l = Le("cabeçalho\nP1,7456789.1,612345.6,800,0.01\n", c);
    ASSERT_TRUE(l.erros.isEmpty());
    ASSERT_EQ(l.pontos.size(), 1);
    const tPto& p = l.pontos[0];
    EXPECT_EQ(p.Descricao, "");
    EXPECT_EQ(p.SigmaNorte, "0.01");
    EXPECT_EQ(p.Metodo, "");
    EXPECT_EQ(p.NomeOriginal, "0.01"); // mapped: as read
    EXPECT_EQ(p.Gnss->MeridianoCentral, "-45"); // "0": the project's
    EXPECT_EQ(p.Gnss->Datum, "P1"); // mapped, even to a field that is no datum
}

TEST(LeitorTextoUsuario, PontosCompartilhamOBlocoGnssEnquantoSeRepete)
{
    // Data takes column 5, where d1 repeats on A and B and d2 on C and D. Each run of equal values
    // gets one shared Gnss block, and a new block starts when the value changes.
    const LeituraPontos l
        = Le("x\nA,1,2,3,d1\nB,1,2,3,d1\nC,1,2,3,d2\nD,1,2,3,d2\n", MapeamentoComQuinto(CampoTxt::Data));
    ASSERT_EQ(l.pontos.size(), 4);
    // the wizard sets the same origin on every point: the points that shared a block still do
    ModeloPontosImportados modelo;
    modelo.carrega(l.pontos);
    // pontos() stamps the origin "TXT" and the file path on the points it returns; ArquivoBruto
    // keeps only the file name, as the check on the last point shows.
    const tPontos confirmados = modelo.pontos(QStringLiteral("TXT"), QStringLiteral("/pasta/pontos.txt"));
    // Both the reader's list and the model's result are checked, so the block sharing must survive
    // the model.
    for (const tPontos& pontos : {l.pontos, confirmados}) {
        QStringList datas;
        for (const tPto& p : pontos) {
            datas << p.Gnss->DataOcupacao;
            EXPECT_EQ(p.Gnss->Datum, "SIRGAS2000");
        }
        EXPECT_EQ(datas, QStringList({"d1", "d1", "d2", "d2"}));
        EXPECT_TRUE(pontos[0].Gnss.compartilhaCom(pontos[1].Gnss));
        EXPECT_FALSE(pontos[1].Gnss.compartilhaCom(pontos[2].Gnss));
        EXPECT_TRUE(pontos[2].Gnss.compartilhaCom(pontos[3].Gnss));
    }
    EXPECT_EQ(confirmados[3].Gnss->ArquivoBruto, "TXT - Arquivo: pontos.txt");
    // The reader itself leaves ArquivoBruto empty; only the model's pontos() fills it.
    EXPECT_TRUE(l.pontos[3].Gnss->ArquivoBruto.isEmpty());
}

TEST(LeitorTextoUsuario, OutroSeparadorVazioNaoLeLinhas)
{
    // SeparadorTxt::Outro with an empty `outro` reads no point from either line, the ";" one or
    // the blank one, and reports no error.
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Outro, QString());
    c.cabecalho = QStringLiteral("0");
    const LeituraPontos l = Le("x\nP1;1;2;3\nP2 1 2 3\n", c);
    EXPECT_TRUE(l.erros.isEmpty());
    EXPECT_TRUE(l.pontos.isEmpty());
}

TEST(LeitorTextoUsuario, FalhasNomeiamArquivoLinhaCampoEValor)
{
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Virgula);
    c.cabecalho = QStringLiteral("0");
    struct Caso {
        const char* texto;
        const char* trecho;
    };
    for (const Caso& k : {Caso {"h\nP1,7456789.1,6123x5.6,800\n", "linha 2, campo Coordenada Este (\"6123x5.6\")"},
             Caso {"h\nP1,,612345.6,800\n", "linha 2, campo Coordenada Norte (\"\"): em branco."},
             Caso {"h\nP1,1,2,3\nP2,1,2,alto\n", "linha 3, campo Altitude (\"alto\"): não é um número."}}) {
        const LeituraPontos l = Le(k.texto, c);
        ASSERT_EQ(l.erros.size(), 1) << k.texto;
        EXPECT_TRUE(l.erros[0].mensagem().contains(QString::fromUtf8(k.trecho))) << l.erros[0].mensagem().toStdString();
        EXPECT_TRUE(l.erros[0].mensagem().contains(u"pontos.txt"));
    }
    // a decimal comma is no number, whatever the separator ('.' is the decimal separator); a
    // missing file is one message too
    c.separador = SeparadorTxt::Tab;
    for (const auto& [linha, trecho] :
        {std::pair {"h\nP1\t7456789,5\t612345.25\t800.1\n", "linha 2, campo Coordenada Norte (\"7456789,5\"): não"},
            std::pair {"h\nP1\t7456789.5\t612345.25\t800,1\n", "linha 2, campo Altitude (\"800,1\"): não"}}) {
        const LeituraPontos virgula = Le(linha, c);
        ASSERT_EQ(virgula.erros.size(), 1) << linha;
        EXPECT_TRUE(virgula.erros[0].mensagem().contains(QString::fromUtf8(trecho)))
            << virgula.erros[0].mensagem().toStdString();
    }
    // A path with no file behind it gives a single error, even with an empty meridian and datum.
    EXPECT_EQ(LeTxtUsuario(QStringLiteral("/nao/existe.txt"), c, {}, {}).erros.size(), 1);
    // a wrong mapping fails every line: the first faults kept, the others counted
    QByteArray muitas = "h\n";
    // Every record carries "x" in the north column, so all 100 fail. Only 20 errors are kept and
    // errosAlem counts the other 80.
    for (int i = 0; i < 100; ++i)
        muitas += "P\tx\t1\t1\n";
    const LeituraPontos todas = Le(muitas, c);
    EXPECT_EQ(todas.erros.size(), 20);
    EXPECT_EQ(todas.errosAlem, 80);
}

TEST(LeitorTextoUsuario, MeridianoDoProjeto)
{
    // The hemisphere letter sets the sign, W negative and E positive, and the degree number is
    // kept; an empty text gives "0".
    EXPECT_EQ(MeridianoProjetoTexto(QStringLiteral("45° W")), "-45");
    EXPECT_EQ(MeridianoProjetoTexto(QStringLiteral("51° W")), "-51");
    EXPECT_EQ(MeridianoProjetoTexto(QStringLiteral("45° E")), "45");
    EXPECT_EQ(MeridianoProjetoTexto(QString()), "0");
}

TEST(LeitorTextoUsuario, ArquivoDeConfiguracaoNaPastaBase)
{
    PastaBaseTemporaria base;
    // Under PastaBaseTemporaria, ArquivoConfigTxt must give the same path that ResolveCaminho
    // makes of the Windows-style one.
    EXPECT_EQ(ArquivoConfigTxt(), ResolveCaminho(QStringLiteral("c:\\keldara\\geoimpasc.cfg")));
    ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Outro, QStringLiteral(";"));
    c.ordens[int(CampoTxt::Imagem)] = QStringLiteral("12");
    GravaConfigTxt(ArquivoConfigTxt(), c);
    QFile f(ArquivoConfigTxt());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    // Entries 0 to 18 hold the 19 orders, followed by the heading count, the custom separator and
    // the separator's number, with SeparadorTxt::Outro written as "3". Splitting on '\n' leaves
    // each '\r' in place and adds an empty 23rd piece after the final newline.
    ASSERT_EQ(linhas.size(), 23); // 22 lines ended by CR LF
    EXPECT_EQ(linhas[0], "1\r");
    EXPECT_EQ(linhas[2], "5\r"); // "Rms Norte"
    EXPECT_EQ(linhas[18], "12\r");
    EXPECT_EQ(linhas[19], "1\r");
    EXPECT_EQ(linhas[20], ";\r");
    EXPECT_EQ(linhas[21], "3\r");

    const ConfigTxtUsuario lida = LeConfigTxt(ArquivoConfigTxt());
    EXPECT_EQ(lida.ordens, c.ordens);
    EXPECT_EQ(lida.cabecalho, "1");
    EXPECT_EQ(lida.outro, ";");
    EXPECT_EQ(lida.separador, SeparadorTxt::Outro);

    // a separator line that is no number keeps the choice; no file keeps everything
    QFile g(ArquivoConfigTxt());
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Twenty-one "2" entries fill the 19 orders, the heading count and the custom separator. The
    // 22nd entry, "x", is the separator line, so LeConfigTxt takes the orders from the file but
    // keeps the Tab from `atual`.
    g.write(QByteArray("2\r\n").repeated(21) + "x\r\n");
    g.close();
    ConfigTxtUsuario atual;
    atual.separador = SeparadorTxt::Tab;
    const ConfigTxtUsuario mantida = LeConfigTxt(ArquivoConfigTxt(), atual);
    EXPECT_EQ(mantida.separador, SeparadorTxt::Tab);
    EXPECT_EQ(mantida.ordens[0], "2");
    // A path with no file behind it keeps the separator given in `atual`.
    EXPECT_EQ(LeConfigTxt(base.filePath(QStringLiteral("outro.cfg")), atual).separador, SeparadorTxt::Tab);
}

TEST(LeitorTextoUsuario, NomeOriginalMapeadoChegaAoAssistenteEAoArquivo)
{
    // NomeOriginal takes column 5, which holds GPS17 on the first record; the second record has
    // only four fields.
    const LeituraPontos l = Le("h\nM-0001,7456789.1,612345.6,800,GPS17\nM-0002,7456789.1,612345.6,800\n",
        MapeamentoComQuinto(CampoTxt::NomeOriginal));
    ASSERT_EQ(l.pontos.size(), 2);
    ModeloPontosImportados m;
    m.carrega(l.pontos);
    EXPECT_EQ(m.index(0, ModeloPontosImportados::NomeOriginal).data().toString(), "GPS17");
    EXPECT_EQ(m.index(1, ModeloPontosImportados::NomeOriginal).data().toString(), "M-0002"); // empty: the name
    // The names are standardized with "ABC", then row 0's standardization is undone. Row 0
    // therefore leaves under its read name, and its original name is still the mapped GPS17.
    m.padronizaNomes(QStringLiteral("ABC"), false);
    m.desfazPadronizacao({0});
    const tPontos p = m.pontos(QString::fromUtf8(TiposArquivo::TxtUsuario), QStringLiteral("/obra/pontos.txt"));
    EXPECT_EQ(p[0].Nome, "M-0001");
    EXPECT_EQ(p[0].NomeOriginal, "GPS17");
}

// A point field is left to the project (meridian, datum) or to the name (original name) only when
// its "Ordem" is empty or "0"; any other mapping that names no field of the line leaves it empty.
TEST(LeitorTextoUsuario, CampoNaoUsadoSoComOrdemVaziaOuZero)
{
    struct Caso {
        const char* ordem;
        const char* meridiano;
        const char* datum;
        const char* original;
    };
    // " 0 " counts as zero despite its blanks. "9" points past the five fields, and "x" and "-1"
    // name no column, so all three leave the fields empty. "5" gives each field "d".
    for (const Caso& k : {Caso {"", "-45", "SIRGAS2000", "P1"}, Caso {"0", "-45", "SIRGAS2000", "P1"},
             Caso {" 0 ", "-45", "SIRGAS2000", "P1"}, Caso {"9", "", "", ""}, Caso {"x", "", "", ""},
             Caso {"-1", "", "", ""}, Caso {"5", "d", "d", "d"}}) {
        ConfigTxtUsuario c = Mapeamento(SeparadorTxt::Virgula);
        c.cabecalho = QStringLiteral("0");
        // Method, description and RMS are unmapped, leaving columns only to the name, the
        // coordinates, the altitude and the three fields under test.
        c.ordens[int(CampoTxt::MetodoTarvo)].clear();
        c.ordens[int(CampoTxt::Descricao)].clear();
        c.ordens[int(CampoTxt::RmsNorte)].clear();
        for (const CampoTxt campo : {CampoTxt::Meridiano, CampoTxt::Datum, CampoTxt::NomeOriginal})
            c.ordens[int(campo)] = QString::fromUtf8(k.ordem);
        const LeituraPontos l = Le("h\nP1,7456789.1,612345.6,800,d\n", c);
        ASSERT_TRUE(l.erros.isEmpty()) << k.ordem;
        ASSERT_EQ(l.pontos.size(), 1) << k.ordem;
        EXPECT_EQ(l.pontos[0].Gnss->MeridianoCentral, QString::fromUtf8(k.meridiano)) << k.ordem;
        EXPECT_EQ(l.pontos[0].Gnss->Datum, QString::fromUtf8(k.datum)) << k.ordem;
        EXPECT_EQ(l.pontos[0].NomeOriginal, QString::fromUtf8(k.original)) << k.ordem;
    }
}

// A blank-separated Windows-1252 file (heading lines, an empty and a short line, runs of blanks)
// through the import, the wizard confirming at once, gives the point file laid out by hand.
TEST(LeitorTextoUsuario, ArquivoComBrancosDaOArquivoDePontosEsperado)
{
    // Acts as the wizard for ConverteTxtUsuario. arquivoTexto gives the copied file, and
    // ConfirmaTexto does the read and the model step itself and confirms at once. ConfirmaPontos
    // answers false.
    struct Assistente : AssistenteTextoUsuario {
        QString arquivo;
        ConfigTxtUsuario config;
        QString arquivoTexto() const override { return arquivo; }
        bool ConfirmaPontos(tPontos&, const QString&, const QString&, const OpcoesAssistente&) override
        {
            return false;
        }
        bool ConfirmaTexto(TabelaPontos& pontos, const OpcoesAssistente&) override
        {
            TabelaPontos lidos;
            const LeituraPontos l = LeTxtUsuario(
                arquivo, config, MeridianoProjetoTexto(QStringLiteral("45° W")), QStringLiteral("SIRGAS2000"), lidos);
            EXPECT_TRUE(l.erros.isEmpty()) << l.erros.value(0).mensagem().toStdString();
            ModeloPontosImportados m;
            m.carrega(std::move(lidos), true);
            pontos = m.entregaPontos(QString::fromUtf8(TiposArquivo::TxtUsuario), arquivo);
            return true;
        }
    } assistente;
    QTemporaryDir pasta;
    // The fixture is copied into a temporary folder because the point file is written beside it,
    // under the same name with the .xyz extension.
    assistente.arquivo = pasta.filePath(QStringLiteral("texto_usuario_espacos.txt"));
    ASSERT_TRUE(QFile::copy(Fixture("texto_usuario_espacos.txt"), assistente.arquivo));
    ConfigTxtUsuario& c = assistente.config;
    // Datum "0" leaves the datum to the project's SIRGAS2000, while Imagem takes column 12.
    const std::pair<CampoTxt, const char*> ordens[] = {{CampoTxt::Nome, "1"}, {CampoTxt::Norte, "2"},
        {CampoTxt::Este, "3"}, {CampoTxt::Altitude, "4"}, {CampoTxt::RmsNorte, "5"}, {CampoTxt::RmsEste, "6"},
        {CampoTxt::Descricao, "7"}, {CampoTxt::MetodoTarvo, "8"}, {CampoTxt::Imagem, "12"}, {CampoTxt::Datum, "0"}};
    for (const auto& [campo, ordem] : ordens)
        c.ordens[int(campo)] = QString::fromLatin1(ordem);
    c.cabecalho = QStringLiteral("1");
    c.separador = SeparadorTxt::Espaco;
    // Returns the path of the point file it wrote, which is then compared byte for byte with the
    // file laid out by hand.
    const QString xyz = ConverteTxtUsuario(assistente, {});
    EXPECT_EQ(xyz, pasta.filePath(QStringLiteral("texto_usuario_espacos.xyz")));
    QFile lido(xyz), esperado(Fixture("texto_usuario_espacos.xyz"));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), esperado.readAll());
}
