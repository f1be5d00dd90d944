// Ostrim's logic: the class table, the generation rule, its reading of the .cst export and the
// command lines it sends.
#include "common/cst_ostrim.h"
#include "common/erros.h"
#include "ostrim/classes_lgo.h"
#include "ostrim/exportacao_lgo.h"
#include "ostrim/versao_lgo.h"
#include "platform/automation/transporte_local.h"
#include "substitutos/geooffice/escritorio_lgo.h"
#include "tests/arquivos_teste.h"
#include "tests/pasta_base_teste.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A line of `marca` with each value placed at its first column.
QString Linha(const QString& marca, std::initializer_list<std::pair<int, QString>> valores)
{
    // Columns are 1-based: each value is padded to its column and then written over whatever is
    // there, so later pairs win. For example, "P:" with {3, "V1"} pads to "P:  " and then becomes
    // "P:V1".
    QString l = marca;
    for (const auto& [coluna, valor] : valores) {
        // leftJustified pads with spaces but never truncates. A line that is already longer keeps
        // its tail, and the replace below overwrites it in place.
        l = l.leftJustified(coluna - 1 + valor.size());
        l.replace(coluna - 1, valor.size(), valor);
    }
    return l;
}

// The aggregate's order is nome, descricao, codigo. Tests build points as {nome} or {nome,
// descricao, codigo} and rely on the defaults for the rest.
struct PontoCst {
    QString nome, descricao = QStringLiteral("PIQUETE"), codigo = QStringLiteral("M-012");
    QString ortometrica = QStringLiteral("705.1000"), elipsoidal = QStringLiteral("700.0000");
    QString metodo = QStringLiteral("Static         Phase Fixed");
};

// A point line whose fields start every 15 columns from column 3. The easting, northing and three
// precisions are fixed values; the other fields come from the point.
QString LinhaP(const PontoCst& p)
{
    return Linha(QStringLiteral("P:"),
        {{3, p.nome}, {18, p.descricao}, {33, p.codigo}, {48, QStringLiteral("285123.4567")},
            {63, QStringLiteral("7465123.9876")}, {78, p.ortometrica}, {93, p.elipsoidal},
            {108, QStringLiteral("0.0031")}, {123, QStringLiteral("0.0042")}, {138, QStringLiteral("0.0085")},
            {153, p.metodo}});
}

// An occupation line for point `nome`. The origin point "CAMP" is at column 18, the occupation
// time at 33, the date at 78 and the baseline at 98.
QString LinhaB(const QString& nome, const QString& tempo, const QString& linhaBase)
{
    return Linha(QStringLiteral("B:"),
        {{3, nome}, {18, QStringLiteral("CAMP")}, {33, tempo}, {48, QStringLiteral("Static         Phase Fixed")},
            {78, QStringLiteral("14/12/2026")}, {98, linhaBase}, {113, QStringLiteral("9")}});
}

// The path is only carried into the points and any error. value(0) returns a default tPto when
// nothing was read, so the later checks fail instead of indexing past the end.
tPto Unico(const QStringList& linhas, bool ortometrica = true)
{
    const tPontos p = LeLinhasCstOstrim(linhas, QStringLiteral("/obra/Obra1.cst"), ortometrica);
    EXPECT_EQ(p.size(), 1);
    return p.value(0);
}

// The survey-office stand-in in process over a copy of the fixture projects, with the calls made on
// the export settings and the export itself, in order: "Membro=valor" for a put, "Membro(args)".
class LgoGravado
{
public:
    // The fixture projects are copied into the temporary folder, so that the export tests write
    // their .cst files there and not into the fixtures.
    LgoGravado()
    {
        CopiaPasta(QStringLiteral(KELDARA_FIXTURES "/geooffice"), pasta.path());
        escritorio = std::make_unique<EscritorioLgo>(pasta.path());
        lgo.emplace(std::make_shared<ClienteAutomacao>(std::make_shared<TransporteLocal>(
            [this, trata = escritorio->tratador()](const Requisicao& r, const Responde& responde) {
                // Only the calls made on the export settings object and the export itself are
                // recorded, and each is recorded before it is handled. The list keeps the order in
                // which the client sent them.
                if (r.objeto.startsWith(u"exportacao/") || r.membro == u"ExportCustomAscii")
                    chamadas << Chamada(r);
                trata(r, responde);
            })));
    }

    // Bool arguments become "true"/"false". Other arguments become the reference LeReferencia
    // reads from them, or else their text. A put of 7 on PointClass gives "PointClass=7", and a
    // call with 1 gives "RemoveManualPointClass(1)".
    static QString Chamada(const Requisicao& r)
    {
        QStringList args;
        for (const QCborValue& a : r.argumentos)
            args << (a.isBool() ? QString::fromLatin1(a.toBool() ? "true" : "false")
                                : LeReferencia(a).value_or(a.toVariant().toString()));
        return r.atribuicao ? r.membro + QLatin1Char('=') + args.value(0)
                            : r.membro + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    // Members are destroyed in reverse order: lgo and its recording transport go first, then
    // escritorio, and the temporary folder is removed last.
    QTemporaryDir pasta;
    std::unique_ptr<EscritorioLgo> escritorio;
    std::optional<AplicacaoLgo> lgo;
    QStringList chamadas;
};

} // namespace

TEST(ClassesLgo, NomesECodigosNosDoisSentidos)
{
    for (const ClasseLgo& c : ClassesLgo) {
        EXPECT_EQ(ClasseParaCodigo(QString::fromUtf8(c.nome)), c.codigo) << c.nome;
        // A code of 8 or less reads back as the manual class rather than its own name; only the
        // higher codes keep their name.
        EXPECT_EQ(CodigoParaClasse(c.codigo), c.codigo <= 8 ? ClasseManual : QString::fromUtf8(c.nome)) << c.nome;
    }
    EXPECT_EQ(ClasseParaCodigo(QStringLiteral("Manual")), 0);
    EXPECT_EQ(ClasseParaCodigo(QStringLiteral("ajustado")), 0); // exact names only
    EXPECT_EQ(ClasseParaCodigo(QStringLiteral("Ponto Isolado")), 3);
    // A code missing from the table also falls back to the manual class.
    EXPECT_EQ(CodigoParaClasse(999), ClasseManual);
}

TEST(VersaoLgo, GeracaoPeloArquivoDoServidor)
{
    // A file name for 700, 900, 1200 or 1400 gives a generation, and a full path in mixed case is
    // recognised the same way. An empty name, or one with anything after ".DLL", gives the lowest
    // generation, 5.
    const std::pair<const char*, int> casos[] = {{"COSK700.DLL", 5}, {"COSK900.DLL", 7}, {"COSK1200.DLL", 8},
        {"c:\\lgo\\bin\\CoSk1400.dll", 8}, {"", 5}, {"COSK1400.DLL.bak", 5}};
    for (const auto& [arquivo, geracao] : casos)
        EXPECT_EQ(GeracaoLgo(QString::fromUtf8(arquivo)), geracao) << arquivo;
}

TEST(VersaoLgo, LeORegistroDoServidor)
{
    // PastaBaseTemporaria gives the test its own base folder, so the servers registered here start
    // from nothing and stay out of other tests.
    PastaBaseTemporaria base;
    EXPECT_EQ(VersaoLgo(), 5); // nothing registered
    RegistraServidorLgo(QStringLiteral("{0000-1}"), QStringLiteral("COSK900.DLL"));
    EXPECT_EQ(VersaoLgo(), 7);
    // With both servers registered, the reading gives 8, the generation of the COSK1200 server.
    RegistraServidorLgo(QStringLiteral("{0000-2}"), QStringLiteral("COSK1200.DLL"));
    EXPECT_EQ(VersaoLgo(), 8);
}

TEST(ConversaoCst, DescricaoComCodigo)
{
    // (description, code, expected description). The code is appended to the description. A
    // description of "0" is dropped when there is a code and kept when there is none. "--------"
    // in either field counts as empty.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"PIQUETE", "M-012", "PIQUETEM-012"},
        {"0", "M-012", "M-012"},
        {"0", "--------", "0"},
        {"--------", "--------", ""},
        {"--------", "M-012", "M-012"},
        {"MARCO", "--------", "MARCO"},
    };
    for (const auto& [descricao, codigo, esperado] : casos) {
        PontoCst p {QStringLiteral("V1"), QString::fromUtf8(descricao), QString::fromUtf8(codigo)};
        EXPECT_EQ(Unico({LinhaP(p)}).Descricao, QString::fromUtf8(esperado)) << descricao << " + " << codigo;
    }
}

TEST(ConversaoCst, AltitudeDoTipoEscolhido)
{
    // (orthometric column, ellipsoidal column, orthometric chosen) → altitude
    const std::tuple<const char*, const char*, bool, double> casos[] = {
        {"705.1000", "700.0000", true, 705.1},
        {"705.1000", "700.0000", false, 700.0},
        {"99999", "700.0000", true, 700.0},
        {"1", "700.0000", true, 700.0},
        {"1.0000", "700.0000", true, 700.0},
        {"0", "700.0000", true, 0.0},
    };
    for (const auto& [orto, elip, ortometrica, esperado] : casos) {
        PontoCst p {QStringLiteral("V1")};
        p.ortometrica = QString::fromUtf8(orto);
        p.elipsoidal = QString::fromUtf8(elip);
        EXPECT_DOUBLE_EQ(double(Unico({LinhaP(p)}, ortometrica).Cota), esperado) << orto << " " << ortometrica;
    }
}

TEST(ConversaoCst, CodigoDoMetodoNaLinhaDeOcupacao)
{
    // (method and solution of the point, occupation time, baseline) → code
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"Static         Phase Fixed", "0:25:00", "1500.2", "LG1"},
        {"Static         Phase Fixed", "0:15:00", "1500.2", "LG2"},
        {"Static         Phase Float", "0:20:00", "1500.2", "LG2"},
        {"Static         Phase Fixed", "0:15:00", "20000.1", "LG1"},
        {"Static         Phase Fixed", "-0:30:00", "100", "LG2"},
        {"Static         Phase Fixed", "meia hora", "100", "LG2"},
        {"Static         PHASE FIXED", "0:25:00", "1500.2", ""},
        {"Static         Phase", "0:05:00", "100", "LG4"},
        {"Static         Code only", "0:05:00", "100", "LG6"},
        {"Stop and Go    Phase Fixed", "0:01:00", "100", "LG2"},
    };
    for (const auto& [metodo, tempo, linhaBase, codigo] : casos) {
        PontoCst p {QStringLiteral("V1")};
        p.metodo = QString::fromUtf8(metodo);
        const tPto r
            = Unico({LinhaP(p), LinhaB(QStringLiteral("V1"), QString::fromUtf8(tempo), QString::fromUtf8(linhaBase))});
        EXPECT_EQ(r.Metodo, QString::fromUtf8(codigo)) << metodo << " " << tempo << " " << linhaBase;
    }
}

TEST(ConversaoCst, SemOcupacaoOuComOcupacaoAntesDoPontoFicaSemCodigo)
{
    PontoCst p {QStringLiteral("V1")};
    EXPECT_EQ(Unico({LinhaP(p)}).Metodo, QString());
    // An occupation line only applies to a point read before it. When it comes first, neither the
    // code nor the origin point is set.
    const tPto r = Unico({LinhaB(QStringLiteral("V1"), QStringLiteral("0:15:00"), QStringLiteral("10")), LinhaP(p)});
    EXPECT_EQ(r.Metodo, QString());
    EXPECT_EQ(r.Gnss->PontoOrigem, QString());
}

TEST(ConversaoCst, OrigemDatumEMetodoInteiro)
{
    PontoCst p {QStringLiteral("V1")};
    // The J: line gives the project in ArquivoBruto. The S: line gives the datum, with its space
    // removed ("SIRGAS 2000" becomes "SIRGAS2000"), and the central meridian from column 23.
    const tPto r = Unico({Linha(QStringLiteral("J:"), {{3, QStringLiteral("Obra1")}}),
        Linha(QStringLiteral("S:"), {{3, QStringLiteral("SIRGAS 2000")}, {23, QStringLiteral("-45")}}), LinhaP(p),
        LinhaB(QStringLiteral("V1"), QStringLiteral("0:15:00"), QStringLiteral("1500.2"))});
    EXPECT_EQ(r.Gnss->ArquivoBruto, QStringLiteral("LEICA LGO - PROJETO: Obra1"));
    EXPECT_EQ(r.Gnss->Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(r.Gnss->MeridianoCentral, QStringLiteral("-45"));
    EXPECT_EQ(r.Gnss->MetodoGps, QStringLiteral("Static         Phase Fixed")); // not split, unlike Tarvo's reader
    EXPECT_EQ(r.Gnss->TipoSolucao, QString());
    EXPECT_EQ(r.Gnss->PontoOrigem, QStringLiteral("CAMP"));
    EXPECT_EQ(r.Gnss->LinhaBase, QStringLiteral("1500.2"));
    EXPECT_DOUBLE_EQ(double(r.Este), 285123.4567);
}

TEST(ConversaoCst, LinhasEAreasMarcadas)
{
    // Point lines with the "L:" mark. The one between "inicio linha" and "fim linha" gets "FL",
    // and the one after the markers gets "L".
    const QString l1 = LinhaP({QStringLiteral("L1")}).replace(0, 2, QStringLiteral("L:"));
    const QString l2 = LinhaP({QStringLiteral("L2")}).replace(0, 2, QStringLiteral("L:"));
    const tPontos r = LeLinhasCstOstrim(
        {QStringLiteral("inicio linha"), l1, QStringLiteral("fim linha"), l2}, QStringLiteral("/obra/a.cst"), true);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Gnss->CodigoFeicao, QStringLiteral("FL"));
    EXPECT_EQ(r[1].Gnss->CodigoFeicao, QStringLiteral("L"));
}

TEST(ConversaoCst, CoordenadaOuLinhaDeBaseInvalidaNomeiaArquivoELinha)
{
    PontoCst p {QStringLiteral("V1")};
    QString ruim = LinhaP(p);
    ruim.replace(47, 15, QStringLiteral("285,123        "));
    try {
        LeLinhasCstOstrim({QStringLiteral("J: Obra1"), ruim}, QStringLiteral("/obra/a.cst"), true);
        FAIL();
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.linha(), 2);
        EXPECT_EQ(e.arquivo(), QStringLiteral("/obra/a.cst"));
    }
    EXPECT_THROW(LeLinhasCstOstrim(
                     {LinhaP(p), LinhaB(QStringLiteral("V1"), QStringLiteral("0:15:00"), QStringLiteral("1.500,2"))},
                     QStringLiteral("/obra/a.cst"), true),
        ErroArquivo);
    // texts a number parser may take for a value are not numbers here
    for (const char* texto : {"nan", "inf", "-inf", "0x1A", "1,5"}) {
        QString linha = LinhaP(p);
        // Index 92 is column 93, the ellipsoidal field. With ortometrica false that field is the
        // one read, so each of these texts must be refused.
        linha.replace(92, 15, QString::fromLatin1(texto).leftJustified(15));
        EXPECT_THROW(LeLinhasCstOstrim({linha}, QStringLiteral("/obra/a.cst"), false), ErroArquivo) << texto;
    }
}

TEST(ConversaoCst, ArquivoDePontosDe477Caracteres)
{
    QTemporaryDir d;
    const QString cst = d.filePath(QStringLiteral("levantamento.cst"));
    PontoCst p {QStringLiteral("V1")};
    // The point and its occupation are joined by CR LF and written as Latin-1 bytes, which is how
    // the reader takes the file.
    GravaBytesArquivo(cst,
        (LinhaP(p) + QStringLiteral("\r\n")
            + LinhaB(QStringLiteral("V1"), QStringLiteral("0:25:00"), QStringLiteral("1500.2")))
            .toLatin1());
    // The .xyz goes next to the .cst with the same base name, and its path is returned.
    const QString xyz = ConverteCstParaXyz(cst, true);
    EXPECT_EQ(xyz, d.filePath(QStringLiteral("levantamento.xyz")));
    const QList<QByteArray> linhas = BytesArquivo(xyz).split('\n');
    // The single output line ends in CR LF, so splitting on LF leaves the line with its CR plus an
    // empty piece after it.
    ASSERT_EQ(linhas.size(), 2); // one line and the last CR LF
    EXPECT_EQ(linhas[0].size(), 477 + 1); // with its CR
    // Index 207 is column 208, the 5-wide method code. Index 62 is column 63, the 100-wide
    // description.
    EXPECT_EQ(linhas[0].mid(207, 5).trimmed(), "LG1");
    EXPECT_EQ(linhas[0].mid(62, 100).trimmed(), "PIQUETEM-012");
}

// The file is read as its lines are: CR LF, LF or a lone CR, with or without a last break, the
// bytes in Windows-1252, and a fault names the same line.
TEST(ConversaoCst, ArquivoLidoComoSuasLinhas)
{
    QTemporaryDir d;
    const QString cst = d.filePath(QStringLiteral("Obra1.cst"));
    const QString l1
        = LinhaP({QStringLiteral("L1"), QStringLiteral("S\u00e3o Jo\u00e3o")}).replace(0, 2, QStringLiteral("L:"));
    const QStringList linhas {Linha(QStringLiteral("J:"), {{3, QStringLiteral("Obra1")}}),
        QStringLiteral("inicio linha"), l1, QStringLiteral("fim linha"), LinhaP({QStringLiteral("V2")}),
        LinhaB(QStringLiteral("V2"), QStringLiteral("0:25:00"), QStringLiteral("1500.2"))};
    // The reference points come from the line reader. Each file variant must read back the same
    // description, code, feature mark and project text.
    const tPontos esperados = LeLinhasCstOstrim(linhas, cst, true);
    ASSERT_EQ(esperados.size(), 2);
    ASSERT_EQ(esperados[0].Gnss->CodigoFeicao, QStringLiteral("FL"));
    for (const char* quebra : {"\r\n", "\n", "\r"}) {
        const QString texto = linhas.join(QLatin1String(quebra));
        // Each break style is tried both without and with a break after the last line.
        for (const QString& arquivo : {texto, texto + QLatin1String(quebra)}) {
            GravaBytesArquivo(cst, arquivo.toLatin1());
            const tPontos lidos = LeCstOstrim(cst, true);
            ASSERT_EQ(lidos.size(), esperados.size()) << quebra;
            for (qsizetype i = 0; i < lidos.size(); ++i) {
                EXPECT_EQ(lidos[i].Descricao, esperados[i].Descricao) << quebra;
                EXPECT_EQ(lidos[i].Metodo, esperados[i].Metodo) << quebra;
                EXPECT_EQ(lidos[i].Gnss->CodigoFeicao, esperados[i].Gnss->CodigoFeicao) << quebra;
                EXPECT_EQ(lidos[i].Gnss->ArquivoBruto, esperados[i].Gnss->ArquivoBruto) << quebra;
            }
        }
        // a point line with no coordinates after them
        GravaBytesArquivo(cst, (texto + QLatin1String(quebra) + QStringLiteral("P:")).toLatin1());
        try {
            LeCstOstrim(cst, true);
            ADD_FAILURE() << quebra;
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.linha(), linhas.size() + 1) << quebra;
            EXPECT_EQ(e.problema(), QStringLiteral("Coordenada Este \"\" não é um número.")) << quebra;
        }
    }
}

// Every one of the 17 fields at its columns, with the project, system and photo lines around the
// point.
TEST(ConversaoCst, CamposDoArquivoDePontosNasSuasColunas)
{
    QTemporaryDir d;
    const QString cst = d.filePath(QStringLiteral("Obra1.cst"));
    // The S: text is longer than the 20 columns before the meridian at column 23. The output datum
    // is still "SIRGAS2000", as with the plain name.
    const QStringList linhasCst {Linha(QStringLiteral("J:"), {{3, QStringLiteral("Obra1")}}),
        Linha(QStringLiteral("S:"), {{3, QStringLiteral("SIRGAS 2000 / UTM 23S")}, {23, QStringLiteral("-45")}}),
        LinhaP({QStringLiteral("V1")}), Linha(QStringLiteral("I:"), {{3, QStringLiteral("V1.jpg")}}),
        LinhaB(QStringLiteral("V1"), QStringLiteral("0:25:00"), QStringLiteral("1500.2"))};
    GravaBytesArquivo(cst, linhasCst.join(QStringLiteral("\r\n")).toLatin1());
    // The output is split on CR, and the first piece is the point line without its break.
    const QByteArray linha = BytesArquivo(ConverteCstParaXyz(cst, true)).split('\r').value(0);
    ASSERT_EQ(linha.size(), 477);
    // The photo field joins the .cst folder with "<project>.<I: file name>", which here is
    // Obra1.V1.jpg.
    const QByteArray foto = QDir(d.path()).absoluteFilePath(QStringLiteral("Obra1.V1.jpg")).toLatin1();
    // (first column, width, value)
    const std::tuple<int, int, QByteArray> campos[] = {
        {1, 15, "V1"},
        {16, 1, "C"},
        {17, 17, "285123.4567"},
        {34, 15, "7465123.9876"},
        {49, 14, "705.1000"},
        {63, 100, "PIQUETEM-012"},
        {163, 15, "0.0031"},
        {178, 15, "0.0042"},
        {193, 15, "0.0085"},
        {208, 5, "LG1"},
        {213, 20, "14/12/2026"},
        {233, 15, "CAMP"},
        {248, 20, "SIRGAS2000"},
        {268, 5, "-45"},
        {273, 5, ""},
        {278, 100, "LEICA LGO - PROJETO: Obra1"},
        {378, 100, foto},
    };
    for (const auto& [coluna, largura, valor] : campos)
        EXPECT_EQ(linha.mid(coluna - 1, largura), valor.leftJustified(largura, ' ', true)) << coluna;
}

TEST(ComandosOstrim, CaminhosEscapadosComoOEnviaComando)
{
    // Backslashes are doubled and double quotes escaped. "%1" passes through as text, and the two
    // flags are sent as 1 or 0.
    EXPECT_EQ(ComandoOstrimCst(QStringLiteral("C:\\LGO\\Obra1\\Obra1.cst"), 1, false),
        QStringLiteral("(c:ostrimcst \"C:\\\\LGO\\\\Obra1\\\\Obra1.cst\" 1 0)"));
    EXPECT_EQ(ComandoOstrimCst(QStringLiteral("/lgo/a \"b\" %1.cst"), 0, true),
        QStringLiteral("(c:ostrimcst \"/lgo/a \\\"b\\\" %1.cst\" 0 1)"));
    // impptogps takes its flag as a quoted "1" rather than a bare number.
    EXPECT_EQ(ComandoImpPtoGps(QStringLiteral("/lgo/Obra1/Obra1.xyz"), true),
        QStringLiteral("(c:impptogps \"/lgo/Obra1/Obra1.xyz\" \"1\")"));
    // A line break or carriage return in either path throws instead of producing a command.
    EXPECT_THROW(ComandoOstrimCst(QStringLiteral("/lgo/a\nb.cst"), 0, false), Erro);
    EXPECT_THROW(ComandoImpPtoGps(QStringLiteral("/lgo/a\rb.xyz"), false), Erro);
}

TEST(ComandosOstrim, ModosDaLinhaDeComando)
{
    // Only the exact upper-case "GEO" as the first argument selects a mode. "CAD" after it adds
    // the CAD step; lower-case words are ignored.
    EXPECT_EQ(ModoDosArgumentos({}), ModoOstrim::Usuario);
    EXPECT_EQ(ModoDosArgumentos({QStringLiteral("geo")}), ModoOstrim::Usuario);
    EXPECT_EQ(ModoDosArgumentos({QStringLiteral("GEO")}), ModoOstrim::Geo);
    EXPECT_EQ(ModoDosArgumentos({QStringLiteral("GEO"), QStringLiteral("cad")}), ModoOstrim::Geo);
    EXPECT_EQ(ModoDosArgumentos({QStringLiteral("GEO"), QStringLiteral("CAD")}), ModoOstrim::GeoCad);
}

// Only "GEO CAD" sends the export to the CAD itself: it asks when the export's meridian differs
// from the project's that Tarvo passed; after "GEO" Tarvo's own import asks.
TEST(ComandosOstrim, FusoPerguntadoSoNoRepasseAoCad)
{
    const QString sistema
        = Linha(QStringLiteral("S:"), {{3, QStringLiteral("SIRGAS 2000")}, {23, QStringLiteral("-45")}});
    // Both points take the S: meridian, -45 (zone 23). The warning counts them against the project
    // meridian passed as MC=.
    const tPontos pontos = LeLinhasCstOstrim(
        {sistema, LinhaP({QStringLiteral("V1")}), LinhaP({QStringLiteral("V2")})}, QStringLiteral("/obra/a.cst"), true);
    const QString geo = QStringLiteral("GEO"), cad = QStringLiteral("CAD");
    // An MC= argument does not change the mode chosen by GEO and CAD.
    EXPECT_EQ(ModoDosArgumentos({geo, QStringLiteral("MC=-51")}), ModoOstrim::Geo);
    EXPECT_EQ(ModoDosArgumentos({geo, cad, QStringLiteral("MC=-51")}), ModoOstrim::GeoCad);

    EXPECT_EQ(AvisoFusoRepasse({geo, cad, QStringLiteral("MC=-51")}, pontos),
        QStringLiteral("2 ponto(s) de outro fuso: 2 no meridiano central -45 (fuso 23); o projeto está no meridiano "
                       "central -51 (fuso 22). No desenho do projeto esses pontos ficariam fora de posição."));
    // No warning when the meridians agree, without "CAD", without a project meridian, with an
    // empty or non-numeric MC= value, or without "GEO".
    const QStringList semPergunta[] = {
        {geo, cad, QStringLiteral("MC=-45")}, // the same zone
        {geo, QStringLiteral("MC=-51")}, // Tarvo's import asks
        {geo, cad}, // no project meridian: as before
        {geo, cad, QStringLiteral("MC=")}, {geo, cad, QStringLiteral("MC=abc")},
        {QStringLiteral("MC=-51")}, // started by the user
    };
    for (const QStringList& argumentos : semPergunta)
        EXPECT_TRUE(AvisoFusoRepasse(argumentos, pontos).isEmpty()) << argumentos.join(u' ').toStdString();
}

TEST(ComandosOstrim, MensagemDaFalhaPeloTextoDoErro)
{
    // The text that follows depends on the error text, joined by a CR. "Acesso negado" alone and
    // "Acesso negado ao arquivo" get different texts, so the match is not only on a prefix.
    EXPECT_TRUE(MensagemFalhaLgo(QStringLiteral("Classe não registrada"))
                    .startsWith(QStringLiteral(
                        "Mensagem: Classe não registrada\rExecute o comando REGSVR32 \"Arquivos de Programas\\LEICA")));
    EXPECT_EQ(MensagemFalhaLgo(QStringLiteral("Acesso negado")),
        QStringLiteral("Mensagem: Acesso negado\rO Leica Geo Office deve estar fechado para ser possível a importação "
                       "dos dados."));
    EXPECT_EQ(MensagemFalhaLgo(QStringLiteral("Acesso negado ao arquivo")),
        QStringLiteral("Mensagem: Acesso negado ao arquivo\rErro ao acessar o banco de dados."));
}

TEST(RepasseOstrim, UmaLinhaComOCaminhoOuRecusa)
{
    PastaBaseTemporaria base;
    // The handoff file holds the path as one line of Windows-1252 bytes ending in CR LF; ã is
    // written as 0xE3.
    GravaRepasse(QStringLiteral("/lgo/Obra São João/Obra.cst"));
    EXPECT_EQ(BytesArquivo(ArquivoRepasse()), QByteArray("/lgo/Obra S\xe3o Jo\xe3o/Obra.cst\r\n"));
    // Ł and ź have no Windows-1252 byte, and a line break would split the line, so both writes
    // throw and leave the earlier file as it was.
    EXPECT_THROW(GravaRepasse(QStringLiteral("/lgo/Obra \u0141\u00f3d\u017a/Obra.cst")), Erro);
    EXPECT_THROW(GravaRepasse(QStringLiteral("/lgo/a\nb.cst")), Erro);
    EXPECT_EQ(BytesArquivo(ArquivoRepasse()), QByteArray("/lgo/Obra S\xe3o Jo\xe3o/Obra.cst\r\n"));
    // LimpaRepasse deletes the handoff file itself rather than emptying it.
    LimpaRepasse();
    EXPECT_FALSE(QFile::exists(ArquivoRepasse()));
}

// The settings get only what the class choice asks for: a class name its code alone; "Manual" (or
// any other name) type 1, the eleven codes removed and the ticked ones added; then the
// deactivated-points flag and Update. The project goes to its folder as "<name>.cst", and a class
// chosen after a manual export is what the export filters by.
TEST(ExportacaoLgo, ConfiguracaoRecebeSoOQueAClasseEscolhidaPede)
{
    LgoGravado g;
    const QString modelo = QStringLiteral(KELDARA_DADOS "/lgo8_keldara.frt");
    PedidoExportacao p;
    p.projeto = QStringLiteral("Obra2");
    p.sistema = QStringLiteral("SIRGAS 2000 / UTM 22S");
    p.modelo = modelo;
    // The export is given a temporary coordinate system name, which is passed as the last argument
    // of ExportCustomAscii.
    p.sistemaTemporario = NomeSistemaTemporario();
    const QString cst = g.pasta.filePath(QStringLiteral("Obra2/Obra2.cst"));
    const QString config = QStringLiteral("exportacao/") + NomeConfiguracaoExportacao;
    // The manual type first clears all eleven manual classes, 1 to 8 and 100, 200, 300, in this
    // order, before adding the ticked ones.
    const QStringList remove = {QStringLiteral("RemoveManualPointClass(1)"),
        QStringLiteral("RemoveManualPointClass(2)"), QStringLiteral("RemoveManualPointClass(3)"),
        QStringLiteral("RemoveManualPointClass(4)"), QStringLiteral("RemoveManualPointClass(5)"),
        QStringLiteral("RemoveManualPointClass(6)"), QStringLiteral("RemoveManualPointClass(7)"),
        QStringLiteral("RemoveManualPointClass(8)"), QStringLiteral("RemoveManualPointClass(100)"),
        QStringLiteral("RemoveManualPointClass(200)"), QStringLiteral("RemoveManualPointClass(300)")};
    const QString exporta = QStringLiteral("ExportCustomAscii(") + cst + QLatin1Char(',') + config + QLatin1Char(',')
        + p.sistemaTemporario + QLatin1Char(')');
    // (class text, ticked boxes, deactivated included) → calls between the template and the export, points
    struct Caso {
        const char* classe;
        QList<int> marcadas;
        bool incluir;
        QStringList chamadas;
        QStringList pontos;
    };
    // "Manual" adds the ticked classes in the order given (8 then 4). incluir false sets
    // ExcludeDeactivatedPoints=true. An unknown name like "Qualquer" is handled as manual with
    // nothing ticked, so no point is exported.
    const Caso casos[] = {
        {"Manual", {8, 4}, false,
            QStringList {QStringLiteral("PointType=1")} + remove
                + QStringList {QStringLiteral("AddManualPointClass(8)"), QStringLiteral("AddManualPointClass(4)"),
                    QStringLiteral("ExcludeDeactivatedPoints=true")},
            {QStringLiteral("C8")}},
        {"Ajustado", {}, true, {QStringLiteral("PointClass=7"), QStringLiteral("ExcludeDeactivatedPoints=false")},
            {QStringLiteral("A7")}},
        {"Corrente", {}, true, {QStringLiteral("PointClass=100"), QStringLiteral("ExcludeDeactivatedPoints=false")},
            {QStringLiteral("C8"), QStringLiteral("M4"), QStringLiteral("A7"), QStringLiteral("S3"),
                QStringLiteral("E1")}},
        {"Qualquer", {}, true,
            QStringList {QStringLiteral("PointType=1")} + remove
                + QStringList {QStringLiteral("ExcludeDeactivatedPoints=false")},
            {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        // The same project is exported once per case into the same .cst, so the recorded calls are
        // cleared each time and the file is overwritten.
        g.chamadas.clear();
        p.classe = QString::fromUtf8(c.classe);
        p.classesMarcadas = c.marcadas;
        p.incluirDesativados = c.incluir;
        const ResultadoExportacao r = ExportaProjetoLgo(*g.lgo, p);
        EXPECT_TRUE(r.exportado);
        EXPECT_EQ(r.caminho, cst);
        // Every case starts with the template file and ends with Update() and then the export,
        // with the class-specific puts between them.
        const QStringList esperadas = QStringList {QStringLiteral("TemplateFileName=") + modelo} + c.chamadas
            + QStringList {QStringLiteral("Update()"), exporta};
        EXPECT_EQ(g.chamadas, esperadas);
        QStringList nomes;
        // Reading back the exported .cst shows which of the fixture project's points the chosen
        // class let through.
        for (const tPto& ponto : LeCstOstrim(cst, true))
            nomes << ponto.Nome;
        EXPECT_EQ(nomes, c.pontos);
    }
}
