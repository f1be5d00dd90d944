// Malformed reports never become a silent 0: a coordinate or altitude that the format carries but
// a row leaves empty is a fault naming file, line and field, and no point file is written. Also
// the coordinates confirmed in the wizard's grid, and the points of another zone.
#include "common/arquivo_pontos.h"
#include "common/fuso_pontos.h"
#include "import/leitor_cst.h"
#include "import/leitor_ezsurv.h"
#include "import/leitor_texto_usuario.h"
#include "import/leitor_topcon.h"
#include "import/modelo_pontos_importados.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QString Malformado(const char* nome)
{
    return QStringLiteral(KELDARA_FIXTURES "/importacao/malformados/") + QString::fromUtf8(nome);
}

// The report copied into a temporary folder, where its point file would go.
QString CopiaMalformado(const QTemporaryDir& pasta, const QString& origem)
{
    // The copy keeps the report's own name, the part after the last slash
    // (".../malformados/cst_altitude_vazia.cst" gives "cst_altitude_vazia.cst"), so a fault
    // message can still be checked for that name and ArquivoXyz finds its point file beside the
    // copy.
    const QString destino = pasta.filePath(origem.section(u'/', -1));
    // EXPECT rather than ASSERT, so a failed copy is reported and the destination path is still
    // returned; the import that follows then fails on its own.
    EXPECT_TRUE(QFile::copy(origem, destino)) << origem.toStdString();
    return destino;
}

// Confirms every list as it comes; answers the zone question with `importaOutroFuso`.
struct ConfirmaMalformado : AssistenteImportacao {
    bool ConfirmaPontos(tPontos&, const QString&, const QString&, const OpcoesAssistente&) override { return true; }
    bool confirmaOutroFuso(const QString& aviso) override
    {
        // Each zone warning is kept, so a test can count how often the question was asked and read
        // the meridians and zones it names.
        perguntas << aviso;
        return importaOutroFuso;
    }
    // False by default: a zone question is declined unless a test sets this.
    bool importaOutroFuso = false;
    QStringList perguntas;
};

// The column mapping of a comma-separated file: name, north and east in orders 1 to 3, altitude in
// 4 only when asked for. Without an altitude column the reader never looks for one (see
// TextoSemColunaDeAltitudeMapeadaFicaComZero).
ConfigTxtUsuario MapeamentoVirgula(bool comAltitude)
{
    ConfigTxtUsuario c;
    c.ordens[int(CampoTxt::Nome)] = QStringLiteral("1");
    c.ordens[int(CampoTxt::Norte)] = QStringLiteral("2");
    c.ordens[int(CampoTxt::Este)] = QStringLiteral("3");
    if (comAltitude)
        c.ordens[int(CampoTxt::Altitude)] = QStringLiteral("4");
    c.cabecalho = QStringLiteral("1");
    c.separador = SeparadorTxt::Virgula;
    return c;
}

// The user's text read as the wizard's text page does, then written as its conversion would.
LeituraPontos LeTexto(const QString& arquivo, bool comAltitude = true)
{
    // The text is read with a fixed meridian of -45 and SIRGAS2000, so reading depends only on the
    // file and the mapping.
    return LeTxtUsuario(arquivo, MapeamentoVirgula(comAltitude), QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
}

// "45° W" is a form GrausMeridiano reads as -45 (see MeridianosEFusos), the same meridian given to
// the text reader.
const ProjetoGeodesico Projeto45 {0, QStringLiteral("45° W")};

} // namespace

TEST(RelatoriosMalformados, CampoVazioEErroComArquivoLinhaECampoENadaEGravado)
{
    const struct {
        const char* arquivo;
        // A std::function lets LeCst go in as it stands, while readers that take more arguments,
        // such as the EZSurv project, are bound in lambdas.
        std::function<LeituraPontos(const QString&)> le;
        int linha;
        const char* campo;
    } casos[] = {
        {"topcon_este_vazio.xml", [](const QString& a) { return LeTopconXml(a); }, 70, "Grid Easting (m)"},
        {"topcon_este_ausente.xml", [](const QString& a) { return LeTopconXml(a); }, 67, "Grid Easting (m)"},
        {"topcon_altitude_vazia.xml", [](const QString& a) { return LeTopconXml(a); }, 85, "Ell.Height (m)"},
        {"cst_altitude_vazia.cst", LeCst, 9, "Altitude elipsoidal"},
        {"ezsurv_sem_altitude.spr.xml", [](const QString& a) { return LeEzsurvXml(a, Projeto45); }, 35, "EllHeight"},
        {"texto_ultima_linha_truncada.csv", [](const QString& a) { return LeTexto(a); }, 5, "Altitude"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // A fresh folder for each case, so the check that no point file exists sees only this
        // case's output.
        QTemporaryDir pasta;
        const QString relatorio = CopiaMalformado(pasta, Malformado(c.arquivo));
        ConfirmaMalformado assistente;
        try {
            ImportaRelatorio(relatorio, QStringLiteral("TESTE"), c.le, assistente, {});
            ADD_FAILURE() << "importou um relatório com um campo vazio";
        } catch (const ErroImportacao& e) {
            // One empty field gives exactly one fault; ASSERT stops the case before erros()[0] is
            // read from an empty list.
            ASSERT_EQ(e.erros().size(), 1) << e.mensagem().toStdString();
            EXPECT_EQ(e.erros()[0].linha, c.linha) << e.mensagem().toStdString();
            EXPECT_EQ(e.erros()[0].campo, QString::fromUtf8(c.campo));
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.arquivo))) << e.mensagem().toStdString();
        }
        // Checked outside the try, so it holds whether ImportaRelatorio threw or returned.
        EXPECT_FALSE(QFile::exists(ArquivoXyz(relatorio)));
    }
}

// The file that fails on its Altitude field when that column is mapped reads cleanly without the
// mapping: three points, and the last one's altitude is 0. An empty field is a fault only when its
// column is mapped.
TEST(RelatoriosMalformados, TextoSemColunaDeAltitudeMapeadaFicaComZero)
{
    const LeituraPontos l = LeTexto(Malformado("texto_ultima_linha_truncada.csv"), false);
    // ErroImportacao is built from the reading here only to print its message if the assertion
    // fails.
    ASSERT_TRUE(l.erros.isEmpty()) << ErroImportacao(l).mensagem().toStdString();
    ASSERT_EQ(l.pontos.size(), 3);
    EXPECT_EQ(l.pontos[2].Cota, 0);
}

TEST(RelatoriosMalformados, RecusaListaVinteLinhasEContaAsDemais)
{
    const LeituraPontos l = LeTexto(Malformado("texto_vinte_e_cinco_linhas_ruins.csv"));
    const QStringList linhas = ErroImportacao(l).mensagem().split(u'\n');
    ASSERT_EQ(linhas.size(), 21);
    EXPECT_TRUE(linhas[0].contains(u"linha 3")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[19].contains(u"linha 22")) << linhas[19].toStdString();
    EXPECT_EQ(linhas[20], QStringLiteral("… e mais 5 linhas"));
    // the list a reader keeps does not grow with the file either
    EXPECT_EQ(l.erros.size(), ErrosListados);
    EXPECT_EQ(l.errosAlem, 5);
}

// The point file holds the coordinates as rounded for the grid, not the raw values. Este
// 256412.53749 shows as 256412.537 and is written as 256412.5370, not 256412.5375. Norte
// 7456789.1235 becomes 7456789.124, written 7456789.1240, and Cota 812.0004 becomes 812.0000.
TEST(AssistenteImportacao, ArquivoDePontosGuardaAsCoordenadasDaGrade)
{
    tPto p;
    p.Nome = QStringLiteral("M-0001");
    p.Este = 256412.53749L;
    p.Norte = 7456789.1235L;
    p.Cota = 812.0004L;
    ModeloPontosImportados modelo;
    modelo.carrega({p});
    EXPECT_EQ(
        modelo.data(modelo.index(0, ModeloPontosImportados::Este)).toString().trimmed(), QStringLiteral("256412.537"));
    const tPontos confirmados = modelo.pontos(QStringLiteral("TESTE"), QStringLiteral("rel.txt"));
    QTemporaryDir pasta;
    const QString xyz = pasta.filePath(QStringLiteral("rel.xyz"));
    GravaArquivoPontos(xyz, confirmados);
    QFile f(xyz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray linha = f.readAll();
    // The line is fixed-width: east in bytes 16 to 32, north in 33 to 47 and altitude in 48 to 61,
    // each padded with blanks that trimmed() removes.
    EXPECT_EQ(linha.mid(16, 17).trimmed(), QByteArray("256412.5370"));
    EXPECT_EQ(linha.mid(33, 15).trimmed(), QByteArray("7456789.1240"));
    EXPECT_EQ(linha.mid(48, 14).trimmed(), QByteArray("812.0000"));
}

// GrausMeridiano takes a signed number, a decimal, or degrees followed by W or O (with or without
// the degree sign), and turns west into a negative value. Empty text, "0" and text that is not a
// number give no meridian.
TEST(OutroFuso, MeridianosEFusos)
{
    const struct {
        const char* texto;
        std::optional<int> graus;
    } casos[] = {{"-45", -45}, {"-45.0", -45}, {"45° W", -45}, {"51° W", -51}, {"45W", -45}, {"45 O", -45},
        {"-51", -51}, {"", std::nullopt}, {"0", std::nullopt}, {"x", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(GrausMeridiano(QString::fromUtf8(c.texto)), c.graus) << c.texto;
    // The zones fit the UTM rule zone = (meridian + 183) / 6: (-45 + 183) / 6 = 23, (-51 + 183) /
    // 6 = 22 and (-57 + 183) / 6 = 21.
    EXPECT_EQ(FusoDoMeridiano(-45), 23);
    EXPECT_EQ(FusoDoMeridiano(-51), 22);
    EXPECT_EQ(FusoDoMeridiano(-57), 21);
}

TEST(OutroFuso, PerguntaAntesDeGravarENaoPorPadrao)
{
    // the Topcon dump is on meridian -45 (zone 23); the project on 51° W (zone 22)
    const QString dump = QStringLiteral(KELDARA_FIXTURES "/importacao/topcon_dump_ingles.xml");
    const auto le = [](const QString& a) { return LeTopconXml(a); };
    // The same dump is imported twice, declining the other zone and then accepting it. Either way
    // the question is asked once.
    for (const bool sim : {false, true}) {
        QTemporaryDir pasta;
        const QString relatorio = CopiaMalformado(pasta, dump);
        ConfirmaMalformado assistente;
        assistente.importaOutroFuso = sim;
        OpcoesAssistente opcoes;
        opcoes.meridianoProjeto = QStringLiteral("51° W");
        // ImportaRelatorio returns the point file's path, or an empty string when the user
        // declines. Since no file exists after a refusal, the question came before anything was
        // written.
        const QString xyz = ImportaRelatorio(relatorio, QStringLiteral("TESTE"), le, assistente, opcoes);
        ASSERT_EQ(assistente.perguntas.size(), 1);
        EXPECT_TRUE(assistente.perguntas[0].contains(u"meridiano central -45 (fuso 23)"))
            << assistente.perguntas[0].toStdString();
        EXPECT_TRUE(assistente.perguntas[0].contains(u"-51 (fuso 22)")) << assistente.perguntas[0].toStdString();
        EXPECT_EQ(xyz.isEmpty(), !sim);
        EXPECT_EQ(QFile::exists(ArquivoXyz(relatorio)), sim);
    }
    // the project's own zone, or no meridian chosen: no question
    for (const char* meridiano : {"45° W", ""}) {
        QTemporaryDir pasta;
        ConfirmaMalformado assistente;
        OpcoesAssistente opcoes;
        opcoes.meridianoProjeto = QString::fromUtf8(meridiano);
        EXPECT_FALSE(
            ImportaRelatorio(CopiaMalformado(pasta, dump), QStringLiteral("TESTE"), le, assistente, opcoes).isEmpty());
        EXPECT_TRUE(assistente.perguntas.isEmpty());
    }
}

TEST(OutroFuso, AvisoContaOsPontosDeCadaMeridiano)
{
    tPontos pontos(3);
    pontos[0].Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    pontos[1].Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    pontos[2].Gnss.edita().MeridianoCentral = QStringLiteral("-51");
    // Of the three points, the two at -45 are in another zone than 51° W and are counted. The one
    // at -51 is in the project's zone and is left out of the count.
    const QString aviso = AvisoOutroFuso(pontos, QStringLiteral("51° W"));
    EXPECT_TRUE(aviso.startsWith(u"2 ponto(s) de outro fuso: 2 no meridiano central -45 (fuso 23)"))
        << aviso.toStdString();
    // With no project meridian there is no zone to compare against, so the warning is empty.
    EXPECT_TRUE(AvisoOutroFuso(pontos, QString()).isEmpty());
}

// The same text as UTF-16 little-endian and big-endian with a byte order mark, and as UTF-8 with a
// mark, must give the same points; "Árvore" shows that accented letters survive the decoding.
TEST(RelatoriosMalformados, TextoComMarcaDeOrdemDeBytesLidoComoTexto)
{
    const QString texto
        = QStringLiteral("Levantamento\r\nNome,Norte,Este,Altitude\r\nP-0001,7500000.5,750000.25,812.3\r\n"
                         "Árvore,7500001,750001,813\r\n");
    const auto utf16 = [&](QStringConverter::Encoding e) {
        // WriteBom makes the encoder put the byte order mark first, so the reader must find the
        // encoding from it.
        QStringEncoder codifica(e, QStringEncoder::Flag::WriteBom);
        return QByteArray(codifica(texto));
    };
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"UTF-16 LE", utf16(QStringConverter::Utf16LE)},
        {"UTF-16 BE", utf16(QStringConverter::Utf16BE)},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("pontos.csv"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const LeituraPontos l = LeTexto(arquivo);
        ASSERT_TRUE(l.erros.isEmpty()) << ErroImportacao(l).mensagem().toStdString();
        ASSERT_EQ(l.pontos.size(), 2);
        EXPECT_EQ(l.pontos[0].Nome, QStringLiteral("P-0001"));
        // 750000.25 is exact in binary, so an exact comparison is sound.
        EXPECT_EQ(double(l.pontos[0].Este), 750000.25);
        EXPECT_EQ(l.pontos[1].Nome, QStringLiteral("Árvore"));
    }
}
