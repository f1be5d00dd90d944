// The survey import: from a report through the wizard to the point file and the CAD.
#include "cad/desenho_projeto.h"
#include "common/arquivo_cst.h"
#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/ponto_vertice.h"
#include "geodesy/datum.h"
#include "import/assistente_importacao.h"
#include "import/comando_importacao.h"
#include "import/leitor_cst.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"
#include "import/rotinas_importacao.h"
#include "import/ui/frm_importar_pontos.h"
#include "tests/cad/cad_falso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Ends in a slash so that a fixture's file name can be appended to it directly.
const QString Fixtures = QStringLiteral(KELDARA_FIXTURES "/importacao/");

tPto Ponto(const QString& solucao, const QString& metodo, const QString& linhaBase, const QString& tempo)
{
    // Only the four fields that the method rules read are filled in. The name M-0001 is what a
    // warning must quote for the rules test to pass.
    tPto p;
    p.Nome = QStringLiteral("M-0001");
    p.Gnss.edita().TipoSolucao = solucao;
    p.Gnss.edita().MetodoGps = metodo;
    p.Gnss.edita().LinhaBase = linhaBase;
    p.Gnss.edita().TempoRastreio = tempo;
    return p;
}

// A copy of a fixture in a folder of its own, so that its point file is written there.
QString Copia(const QTemporaryDir& pasta, const QString& fixture)
{
    // The copy keeps the fixture's file name. The point file is expected beside it as `<name>.xyz`
    // in the same temporary folder, never next to the shared fixtures.
    const QString destino = pasta.filePath(fixture);
    QFile::copy(Fixtures + fixture, destino);
    return destino;
}

// The wizard answering itself: `acao` runs once it is showing.
struct Assistente {
    // Every question the form asks is answered here without a dialog. Its title is recorded in
    // `perguntas`, so a test can check which questions came and how often, and `resposta` is
    // returned, so a test can flip it between clicks.
    Assistente()
    {
        form.pergunta = [this](const QString& titulo, const QString&) {
            perguntas << titulo;
            return resposta;
        };
    }
    // The zero-delay timer fires only once an event loop runs, which is while the wizard is
    // showing. So the action must be queued before the call that shows the form. `mostrado` and
    // `maximizado` record the form's state at that moment. Because the timer is tied to `form`, it
    // is dropped if the form is destroyed first.
    void aoMostrar(std::function<void(TfrmImportarPontos&)> acao)
    {
        QTimer::singleShot(0, &form, [this, acao] {
            mostrado = form.isVisible();
            maximizado = form.isMaximized();
            acao(form);
        });
    }
    void continua()
    {
        // The same path a user takes to accept the points as they are shown.
        aoMostrar([](TfrmImportarPontos& f) { f.findChild<QPushButton*>(QStringLiteral("btnContinuar"))->click(); });
    }
    TfrmImportarPontos form;
    QStringList perguntas;
    // Given to every question; true unless a test sets it otherwise.
    bool resposta = true;
    // Stay false until a queued action runs, so they tell whether the wizard reached an event loop
    // at all.
    bool mostrado = false, maximizado = false;
};

// The connection's messages, not looked at here.
struct SemAvisos : AvisosConexaoCad {
    // Empty overrides: connection events produce nothing in these tests.
    void CadNaoEncontrado() override { }
    void CadOcupado() override { }
    void CadConectado(const tAcadParams&) override { }
};

} // namespace

TEST(MetodosLevantamento, RegrasDeCadaTipo)
{
    const QString leica = QString::fromUtf8(TiposArquivo::CstLeica);
    struct Caso {
        const char* tipo;
        const char* solucao;
        const char* metodo;
        const char* linhaBase;
        const char* tempo;
        const char* codigo;
        bool aviso;
    } casos[] = {
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "25000.1", "0:40:00", "LG1", false},
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "150", "0:20:00", "LG2", false},
        {TiposArquivo::CstLeica, "phase float", "Static", "150", "0:03:10", "LG3", false},
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "150", "", "LG3", false},
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "25000.1", "0:10:00", "LG1", false},
        {TiposArquivo::CstLeica, "Phase", "Kinematic", "", "", "LG4", false},
        {TiposArquivo::CstLeica, "Code Only", "Meas", "", "", "LG6", false},
        {TiposArquivo::CstLeica, "Code Only", "Static", "", "", "", false},
        {TiposArquivo::CstLeica, "Position and Height", "Static", "", "", "", false},
        // a baseline that is not a number counts 0 for its own row, with a warning
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "1,5", "0:20:00", "LG2", true},
        {TiposArquivo::CstLeica, "Phase Fixed", "Static", "", "0:20:00", "LG2", true},
        {TiposArquivo::XlsTrimble, "Fixo", "", "abc", "0:20:00", "LG2", true},
        {TiposArquivo::XmlTopcon, "fixo", "", "150", "0:20:00", "LG2", false},
        {TiposArquivo::XmlTopcon, "Flutuante", "", "", "0:20:00", "LG2", false},
        {TiposArquivo::XmlTopcon, "Fixed", "", "25 km", "0:20:00", "LG2", false},
        {TiposArquivo::XmlEzsurv, "L1 FIXED", "", "25 km", "0:20:00", "LG2", true},
        {TiposArquivo::RtfGnss, "", "Estático", "abc", "0:20:00", "LG2", true},
        {TiposArquivo::XlsTrimble, "Flutuante", "", "", "0:20:00", "LG2", true},
        {TiposArquivo::XlsTrimble, "Flutuante", "", "25000.5", "0:20:00", "LG1", false},
        {TiposArquivo::XlsTrimble, "Autônomo", "", "abc", "0:20:00", "", false},
        {TiposArquivo::XmlTopcon, "Autônomo", "", "", "0:20:00", "", false},
        {TiposArquivo::XmlEzsurv, "L1 FIXED", "", "", "0:20:00", "LG2", false},
        {TiposArquivo::RtfGnss, "", "Stop&Go", "", "0:20:00", "LG3", false},
        {TiposArquivo::RtfGnss, "", "Estático", "", "0:45:00", "LG1", false},
        {TiposArquivo::TxtUsuario, "Phase Fixed", "Static", "150", "0:20:00", "", false},
    };
    // Each case builds a point from its four texts and checks two things: the code picked for the
    // kind, and whether a warning came at all. With Leica "Phase Fixed Static", a 25000.1 baseline
    // gives LG1 with either 40 or 10 minutes. A 150 baseline gives LG2 with 20 minutes and LG3
    // with no time at all.
    for (const Caso& c : casos) {
        const MetodoAtribuido m = MetodoDoPonto(QString::fromUtf8(c.tipo),
            Ponto(QString::fromUtf8(c.solucao), QString::fromUtf8(c.metodo), QString::fromUtf8(c.linhaBase),
                QString::fromUtf8(c.tempo)));
        EXPECT_EQ(m.codigo, QString::fromLatin1(c.codigo)) << c.tipo << " " << c.solucao << " " << c.linhaBase;
        EXPECT_EQ(!m.aviso.isEmpty(), c.aviso) << c.tipo << " " << c.solucao << " " << c.linhaBase;
        // The warning must name the point so the user can find its row; `Ponto` names it M-0001.
        if (c.aviso)
            EXPECT_TRUE(m.aviso.contains(u"M-0001")) << m.aviso.toStdString();
    }
    // The kind constant doubles as the text shown to the user and written into the origin text of
    // the points.
    EXPECT_EQ(leica, QStringLiteral("CST - LEICA GEO OFFICE"));
}

TEST(MetodosLevantamento, DuracaoEmMinutosECodigoDoTexto)
{
    // Only h:m:s texts count. For "1:30:45.9": 1·60 + 30 + 45/60 = 90.75, so the fraction of a
    // second is not counted. A bare number, two parts or letters give 0.
    const std::pair<const char*, double> casos[] = {{"1:30:45.9", 90.75}, {"0:40:00", 40}, {"0:03:10", 3 + 10 / 60.0},
        {"90", 0}, {"", 0}, {"a:b:c", 0}, {"1:30", 0}};
    for (const auto& [texto, minutos] : casos)
        EXPECT_DOUBLE_EQ(DuracaoEmMinutos(QString::fromLatin1(texto)), minutos) << texto;
    // The expected code drops the ampersand and everything from " = " on, so a method's display
    // text maps back to its code.
    EXPECT_EQ(CodigoDoTextoMetodo(QStringLiteral("L&G3 = posicionamento")), QStringLiteral("LG3"));
    // The same count as the method popup's actions in the wizard test.
    EXPECT_EQ(MetodosLevantamento.size(), 14u);
}

TEST(PadronizaNome, FormaDoCodigoDeVertice)
{
    struct Caso {
        const char* nome;
        bool naoPadronizarSemCodigo;
        const char* resultado;
    } casos[] = {
        {"abc m 12", true, "ABC-M-0012"},
        {"ABCP0005", true, "ABC-P-0005"},
        {"abc_v_7", true, "ABC-V-0007"},
        {"ABC-M-0012", true, "ABC-M-0012"},
        {"ABC M 1", true, "ABC-M-0001"},
        {"m1", false, "ABC-M-0001"},
        {"m1", true, "M1"},
        {"E10", false, "E10"},
        {"E10", true, "E10"},
        {"ABC-E-12", true, "ABC-E-12"},
        {"ABCM123456", true, "ABC-M-123456"},
    };
    // The expected names are the code, the type letter and a number padded to at least four
    // digits: "abc m 12" becomes ABC-M-0012, and ABCM123456 keeps all six digits. With the flag
    // set, a name without a code only changes case ("m1" gives M1). E is not a type letter, so E10
    // and ABC-E-12 stay as they are.
    for (const Caso& c : casos)
        EXPECT_EQ(PadronizaNome(QString::fromLatin1(c.nome), QStringLiteral("ABC"), c.naoPadronizarSemCodigo),
            QString::fromLatin1(c.resultado))
            << c.nome;
}

TEST(RotinasImportacao, MeridianoProcuraEArquivoXyz)
{
    // Both signs and "W" all read as west longitude here, and each of these lies within 3 degrees
    // of 45. The answers -33 and -75 below sit in steps of 6 from -45. Longitudes outside 30 to 78
    // degrees west give an empty text rather than an error.
    for (const char* l : {"-45°12'30\"", "45.5", "-45", "47,1", "42 W"})
        EXPECT_EQ(MeridianoDaLongitude(QString::fromUtf8(l)), QStringLiteral("-45")) << l;
    EXPECT_EQ(MeridianoDaLongitude(QStringLiteral("-30")), QStringLiteral("-33"));
    EXPECT_EQ(MeridianoDaLongitude(QStringLiteral("77.9")), QStringLiteral("-75"));
    for (const char* l : {"29 W", "78.1"})
        EXPECT_EQ(MeridianoDaLongitude(QString::fromLatin1(l)), QString()) << l;
    // Only text that doesn't start with a number throws; a number out of range does not.
    for (const char* l : {"", "W45", "°45"})
        EXPECT_THROW(MeridianoDaLongitude(QString::fromUtf8(l)), ErroConversao) << l;

    tPontos pontos;
    // Returns the point's index. A name already in the list returns its existing index and adds
    // nothing, so the list stays at two points.
    EXPECT_EQ(AdicionaPonto(QStringLiteral("M-001"), pontos), 0);
    EXPECT_EQ(AdicionaPonto(QStringLiteral("P-002"), pontos), 1);
    EXPECT_EQ(AdicionaPonto(QStringLiteral("M-001"), pontos), 0);
    EXPECT_EQ(pontos.size(), 2);
    EXPECT_EQ(ProcuraPonto(pontos, QStringLiteral("P-002")), 1);
    // The search is case-sensitive: "m-001" does not find M-001.
    EXPECT_EQ(ProcuraPonto(pontos, QStringLiteral("m-001")), -1);
    QString alvo;
    // Fills only an empty target, so the first value given wins.
    AtribuiSeVazio(alvo, QStringLiteral("a"));
    AtribuiSeVazio(alvo, QStringLiteral("b"));
    EXPECT_EQ(alvo, QStringLiteral("a"));

    // Every expected name fits one rule: drop the file name's last four characters when it has
    // more than three, then add ".xyz". "rel.xlsx" loses "xlsx" and becomes "rel..xyz",
    // "pontos.tx" becomes "ponto.xyz", and "rel" stays whole. A source that is itself a .xyz gets
    // "_pontos" so it is not overwritten.
    const std::pair<const char*, const char*> caminhos[] = {{"/obra/rel.cst", "/obra/rel.xyz"},
        {"/obra/levantamento.cst", "/obra/levantamento.xyz"}, {"/obra/rel.xlsx", "/obra/rel..xyz"},
        {"/obra/obra.spr.xml", "/obra/obra.spr.xyz"}, {"/obra/pontos.tx", "/obra/ponto.xyz"},
        {"/obra.v2/rel", "/obra.v2/rel.xyz"}, {"/obra.v2/dados", "/obra.v2/d.xyz"}, {"/obra/a.cs", "/obra/.xyz"},
        {"/obra/.cst", "/obra/.xyz"}, {"/obra/rel.xyz", "/obra/rel_pontos.xyz"}};
    for (const auto& [fonte, xyz] : caminhos)
        EXPECT_EQ(ArquivoXyz(QString::fromLatin1(fonte)), QString::fromLatin1(xyz)) << fonte;
}

// A report read a line at a time gives the lines of the report decoded whole: UTF-8 with or
// without its mark, Windows-1252 when any byte is not UTF-8 (a mark then stays as its three
// letters), UTF-16 by its mark, every kind of line break, and blocks that cut anywhere.
TEST(RotinasImportacao, LinhasRelatorioComoOTextoInteiro)
{
    // One sample holds CRLF, LF, an empty line, a lone CR and a last line with no break.
    const QByteArray utf8 = QStringLiteral("P: São João\r\nB: Ação\n\nI: x\rfim").toUtf8();
    // The encoder writes no mark of its own, so the mark bytes are prepended by hand.
    const auto utf16 = [](QStringConverter::Encoding e, const char* marca) {
        QStringEncoder c(e);
        return QByteArray(marca) + QByteArray(c(QStringLiteral("P: São\r\nB: ç\n")));
    };
    // The case with 3000 ASCII bytes puts the first multi-byte letter far from the start, so a
    // guess made from the opening bytes alone would miss it.
    const std::pair<const char*, QByteArray> casos[] = {
        {"UTF-8", utf8},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 com duas marcas", "\xEF\xBB\xBF\xEF\xBB\xBF" + utf8},
        {"Windows-1252", "P: S\xE3o\r\nB: A\xE7\xE3o\r\n"},
        {"marca e um byte que não é UTF-8", "\xEF\xBB\xBFP: S\xE3o\r\n" + utf8},
        {"UTF-8 depois de linhas ASCII", QByteArray(3000, 'a') + "\n" + utf8 + "\r\n"},
        {"vazio", ""},
        {"só quebras", "\r\n\r\r\n\n"},
        {"CR no fim", "a\r"},
        {"UTF-16 LE", utf16(QStringConverter::Utf16LE, "\xFF\xFE")},
        {"UTF-16 BE", utf16(QStringConverter::Utf16BE, "\xFE\xFF")},
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rel.txt"));
    // The expected lines come from decoding the whole byte array at once. Both file readers must
    // give the same lines while reading the file in pieces.
    for (const auto& [nome, bytes] : casos) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const QString texto = TextoRelatorio(bytes);
        QStringList esperadas;
        for (const QStringView l : LinhasTexto(texto))
            esperadas << l.toString();
        const LinhasRelatorio linhas(arquivo);
        QStringList lidas;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            lidas << linhas[i];
        EXPECT_EQ(lidas, esperadas) << nome;
        // The block reader is told to read UTF-8 or Windows-1252, so the UTF-16 files are left out
        // of that check.
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
            continue;
        // Blocks of 1, 2 and 5 bytes split multi-byte letters, marks and CRLF pairs across reads.
        for (const qsizetype bloco : {1, 2, 5, 64}) {
            const LinhasArquivo emBlocos(arquivo, bloco, CodificacaoLinhas::Utf8OuCp1252);
            QStringList l;
            for (qsizetype i = 0; i < emBlocos.size(); ++i)
                l << emBlocos[i];
            EXPECT_EQ(l, esperadas) << nome << ", blocos de " << bloco;
        }
    }
}

TEST(GravaXyz, ColunasDoArquivoDePontos)
{
    QTemporaryDir pasta;
    tPto p;
    p.Nome = QStringLiteral("NOME-COM-MAIS-DE-15");
    p.Este = 612345.6;
    p.Norte = 7456789.12345;
    p.Cota = 812.3;
    p.Descricao = QString(120, u'd');
    p.Metodo = QStringLiteral("LG2");
    tPto asterisco = p;
    asterisco.Nome = QStringLiteral("P2");
    asterisco.Descricao = QStringLiteral("*marco velho");
    const QString xyz = pasta.filePath(QStringLiteral("rel.xyz"));
    // The second point copies the first and changes only its name and a description that starts
    // with an asterisk.
    GravaXyz({p, asterisco}, xyz);
    QFile f(xyz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, so splitting on LF leaves a third, empty piece after the two
    // points.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 3);
    const QByteArray l1 = linhas[0];
    ASSERT_EQ(l1.size(), 493); // 492 and the CR
    EXPECT_TRUE(l1.endsWith('\r'));
    // Fixed columns: the name is cut to 15 characters and one character follows it. The east
    // coordinate takes 17 columns with four decimals, and the north coordinate 15 columns, rounded
    // to four decimals.
    EXPECT_EQ(l1.mid(0, 15), QByteArray("NOME-COM-MAIS-D"));
    EXPECT_EQ(l1.mid(15, 1), QByteArray("C"));
    EXPECT_EQ(l1.mid(16, 17), QByteArray("612345.6000      "));
    EXPECT_EQ(l1.mid(33, 15), QByteArray("7456789.1235   "));
    // The 120-letter description is cut to its 100-column field, and the method sits at column 207
    // in 5 columns.
    EXPECT_EQ(l1.mid(62, 100), QByteArray(100, 'd'));
    EXPECT_EQ(l1.mid(207, 5), QByteArray("LG2  "));
    // A description starting with an asterisk is written as blanks and reads back as empty.
    EXPECT_EQ(linhas[1].mid(62, 100), QByteArray(100, ' '));
    EXPECT_EQ(LeArquivoPontos(xyz).at(1).Descricao, QString());

    // An empty list still truncates the file to nothing.
    GravaXyz({}, xyz);
    EXPECT_EQ(QFileInfo(xyz).size(), 0);
}

TEST(ArquivoCst, ColunasETagsDaTabela)
{
    const QString p = QStringLiteral("P:M-0001         Marco          MC             612345.6789    7456789.1234   ");
    EXPECT_EQ(CampoLinhaCst(p, CampoCst::Nome), QStringLiteral("M-0001"));
    EXPECT_EQ(CampoLinhaCst(p, CampoCst::Codigo), QStringLiteral("MC"));
    EXPECT_EQ(CampoLinhaCst(p, CampoCst::Norte), QStringLiteral("7456789.1234"));
    EXPECT_EQ(CampoLinhaCst(p, CampoCst::Altitude), QString()); // the line stops before it
    EXPECT_EQ(CampoLinhaCst(p, CampoCst::Base), QString()); // a field of "B:" lines only
    // The same field starts at a different column for each tag: 198 on "L:" lines and 153 on "P:"
    // lines.
    EXPECT_EQ(ColunaDoCampoCst(u"L:", CampoCst::MetodoSolucao)->inicio, 198);
    EXPECT_EQ(ColunaDoCampoCst(u"P:", CampoCst::MetodoSolucao)->inicio, 153);
    // split before trimming: a blank method leaves the solution in its own half
    const MetodoSolucaoCst m = DivideMetodoSolucaoCst(QStringLiteral("               Phase Fixed    "));
    // The method half stays empty rather than taking the solution text.
    EXPECT_EQ(m.metodoGps, QString());
    EXPECT_EQ(m.tipoSolucao, QStringLiteral("Phase Fixed"));
}

TEST(LeCst, PontosOcupacoesFotosEMarcadores)
{
    const QString arquivo = Fixtures + QStringLiteral("levantamento.cst");
    // The fixture is read in place, without a copy, since reading writes nothing.
    const LeituraPontos r = LeCst(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    QStringList nomes;
    for (const tPto& p : r.pontos)
        nomes << p.Nome;
    // The points come in file order, with the line and area points after the survey points.
    EXPECT_EQ(nomes, (QStringList {"M-0001", "M-0002", "P-0003", "V-0004", "V-0005", "L1", "L2", "A1", "A2", "A3"}));

    const tPto& m1 = r.pontos[0];
    // The description column is cut to its 15 characters.
    EXPECT_EQ(m1.Descricao, QStringLiteral("Marco de concre"));
    EXPECT_DOUBLE_EQ(double(m1.Este), 612345.6789);
    EXPECT_DOUBLE_EQ(double(m1.Cota), 812.345); // ellipsoidal, not the orthometric height
    // The sigma stays as the text it was in the file.
    EXPECT_EQ(m1.SigmaNorte, QStringLiteral("0.0041"));
    EXPECT_EQ(m1.Gnss->MetodoGps, QStringLiteral("Static"));
    EXPECT_EQ(m1.Gnss->TipoSolucao, QStringLiteral("Phase Fixed"));
    EXPECT_EQ(m1.Gnss->Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(m1.Gnss->MeridianoCentral, QStringLiteral("-45"));
    EXPECT_EQ(m1.Gnss->PontoOrigem, QStringLiteral("BASE01"));
    EXPECT_EQ(m1.Gnss->TempoRastreio, QStringLiteral("0:40:00"));
    EXPECT_EQ(m1.Gnss->LinhaBase, QStringLiteral("25000.100"));
    EXPECT_EQ(m1.Gnss->Satelites, QStringLiteral("11"));
    // A photo path is the report's folder, the job name, a dot and the photo's file name. The
    // block test below gives the same shape with J:Fazenda and I:foto.jpg.
    EXPECT_EQ(m1.Gnss->Imagem, QFileInfo(arquivo).absolutePath() + QStringLiteral("/Fazenda Boa Vista.M-0001_b.jpg"));
    EXPECT_EQ(m1.Gnss->CodigoFeicao, QString());

    const tPto& m2 = r.pontos[1];
    EXPECT_EQ(m2.Descricao, QString()); // "--------"
    EXPECT_EQ(m2.Gnss->PontoOrigem, QString()); // its "B:" line came before it
    EXPECT_EQ(m2.Gnss->Imagem, QString());
    EXPECT_EQ(r.pontos[2].Descricao, QStringLiteral("Cerca açude")); // Windows-1252
    EXPECT_EQ(r.pontos[2].Gnss->MetodoGps, QString()); // and its blank "B:" text does not erase its own
    EXPECT_EQ(r.pontos[2].Gnss->TipoSolucao, QStringLiteral("Phase Fixed"));
    EXPECT_EQ(r.pontos[4].Gnss->TipoSolucao, QStringLiteral("Position and Height"));

    QStringList feicoes;
    for (const tPto& p : r.pontos.mid(5))
        feicoes << p.Gnss->CodigoFeicao;
    // Inside a line, the first point is IL and the last FL. Inside an area, the first is IA, the
    // middle ones A and the last FA.
    EXPECT_EQ(feicoes, (QStringList {"IL", "FL", "IA", "A", "FA"}));

    QStringList metodos;
    for (const tPto& p : r.pontos)
        metodos << MetodoDoPonto(QString::fromUtf8(TiposArquivo::CstLeica), p).codigo;
    // The line and area points all get LG4. V-0005 ("Position and Height") gets no code, which is
    // what the wizard tests rely on.
    EXPECT_EQ(metodos, (QStringList {"LG1", "LG3", "LG3", "LG6", "", "LG4", "LG4", "LG4", "LG4", "LG4"}));
}

TEST(LeCst, DatunsEColunasForaDeLugar)
{
    QTemporaryDir pasta;
    const std::pair<const char*, const char*> datuns[]
        = {{"SIRGAS 2000 / UTM 2", "SIRGAS2000"}, {"SAD 69", "SAD-69"}, {"WGS84", "WGS84"}};
    const QString arquivo = pasta.filePath(QStringLiteral("datum.cst"));
    for (const auto& [texto, datum] : datuns) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The datum text fills 20 columns and the meridian follows it. The name is padded so that
        // the east coordinate starts at column 47, which the later tests repeat.
        f.write(QByteArray("S:") + QByteArray(texto).leftJustified(20, ' ') + "-45  \r\n"
            + QByteArray("P:M-1").leftJustified(47, ' ') + "612345.6789    7456789.1234                  812.3\r\n");
        f.close();
        const LeituraPontos r = LeCst(arquivo);
        ASSERT_EQ(r.pontos.size(), 1);
        EXPECT_EQ(r.pontos[0].Gnss->Datum, QString::fromLatin1(datum)) << texto;
    }

    // UTF-8 letters and a tab: the columns stay where the table says
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Columns are counted in decoded characters. "Açaí" and "à" take two bytes each in UTF-8, so
    // by bytes the coordinates would sit three columns later. The tab becomes a space in the
    // description.
    f.write(
        QStringLiteral("P:M-1            Açaí\tà margem                 612345.6789    7456789.1234                  "
                       "812.3\n")
            .toUtf8());
    f.close();
    const LeituraPontos r = LeCst(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    EXPECT_EQ(r.pontos[0].Descricao, QStringLiteral("Açaí à margem"));
    EXPECT_DOUBLE_EQ(double(r.pontos[0].Este), 612345.6789);
}

// The markers of lines and areas are whole lines as they stand: blanks around them, or another
// case, make them no marker.
TEST(LeCst, MarcadoresSaoLinhasInteirasExatas)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("marcadores.cst"));
    // A tagged line with its coordinates and height at the table's columns.
    const auto ponto = [](const char* tag, const char* nome) {
        return QByteArray(tag) + QByteArray(nome).leftJustified(45, ' ') + "612345.6789    7456789.1234   "
            + QByteArray(15, ' ') + "812.3\r\n";
    };
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the exact lines "inicio linha", "fim linha", "inicio area" and "fim area" are markers.
    // So L1, A1 and L2 get plain L and A codes, L3 and L4 get IL and FL, and the lone A2 gets FA.
    f.write("inicio linha \r\n" + ponto("L:", "L1") + "fim linha\t\r\n" + " inicio area\r\n" + ponto("A:", "A1")
        + "fim area \r\n" + "Inicio linha\r\n" + ponto("L:", "L2") + "FIM LINHA\r\n" + "inicio linha\r\n"
        + ponto("L:", "L3") + ponto("L:", "L4") + "fim linha\r\n" + "inicio area\r\n" + ponto("A:", "A2")
        + "fim area\r\n");
    f.close();
    const LeituraPontos r = LeCst(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    QStringList feicoes;
    for (const tPto& p : r.pontos)
        feicoes << p.Nome + u'=' + p.Gnss->CodigoFeicao;
    EXPECT_EQ(feicoes, (QStringList {"L1=L", "A1=A", "L2=L", "L3=IL", "L4=FL", "A2=FA"}));
}

TEST(LeCst, PontosCompartilhamOBlocoGnssSoEnquantoNadaOsDistingue)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("blocos.cst"));
    // The method and solution text is placed after the height, padded to 60 columns.
    const auto ponto = [](const char* nome, const char* metodo) {
        return (QByteArray("P:") + QByteArray(nome).leftJustified(45, ' ') + "612345.6789    7456789.1234   "
            + QByteArray(15, ' ') + QByteArray("812.3").leftJustified(60, ' ') + metodo + "\r\n");
    };
    // An occupation line: point, base, time, date, baseline and satellites, each padded to its
    // column.
    const auto ocupacao = [](const char* nome, const char* linhaBase) {
        return QByteArray("B:") + QByteArray(nome).leftJustified(15, ' ') + QByteArray("BASE01").leftJustified(15, ' ')
            + QByteArray("0:20:00").leftJustified(45, ' ') + QByteArray("12/03/2024").leftJustified(20, ' ')
            + QByteArray(linhaBase).leftJustified(15, ' ') + "9\r\n";
    };
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const char* estatico = "Static         Phase Fixed";
    const char* cinematico = "Kinematic      Phase Fixed";
    // M-0 and M-1 match in everything. The photo line follows M-5, and the new "S:" line gives M-6
    // and M-7 another datum and meridian. Every "B:" line comes after all the points, and M-2 has
    // two of them.
    f.write("J:Fazenda\r\nS:SIRGAS 2000         -45  \r\n" + ponto("M-0", estatico) + ponto("M-1", estatico)
        + ponto("M-2", estatico) + ponto("M-3", estatico) + ponto("M-4", cinematico) + ponto("M-5", cinematico)
        + "I:foto.jpg\r\nS:SAD 69              -51  \r\n" + ponto("M-6", cinematico) + ponto("M-7", cinematico)
        + ocupacao("M-2", "150.000") + ocupacao("M-3", "151.000") + ocupacao("M-2", "152.000"));
    f.close();

    const LeituraPontos r = LeCst(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 8);
    // The block behind point `i`, to check which fields it carries.
    const auto bloco = [&](int i) -> const tGnssPto& { return *r.pontos[i].Gnss; };
    // what tells points apart: their occupations, a photo, the method and the datum
    EXPECT_EQ(bloco(2).LinhaBase, QStringLiteral("152.000")); // the later occupation of the point
    EXPECT_EQ(bloco(3).LinhaBase, QStringLiteral("151.000"));
    EXPECT_EQ(bloco(3).PontoOrigem, QStringLiteral("BASE01"));
    // A point with no occupation leaves these fields null, not just empty.
    for (const int i : {0, 1, 4, 5, 6, 7}) {
        EXPECT_TRUE(bloco(i).LinhaBase.isNull()) << i;
        EXPECT_TRUE(bloco(i).PontoOrigem.isNull()) << i;
    }
    EXPECT_TRUE(bloco(4).Imagem.isNull());
    // Only the point right before the "I:" line gets the photo.
    EXPECT_EQ(bloco(5).Imagem, QFileInfo(arquivo).absolutePath() + QStringLiteral("/Fazenda.foto.jpg"));
    EXPECT_TRUE(bloco(6).Imagem.isNull());
    EXPECT_EQ(bloco(1).MetodoGps, QStringLiteral("Static"));
    EXPECT_EQ(bloco(4).MetodoGps, QStringLiteral("Kinematic"));
    EXPECT_EQ(bloco(5).Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(bloco(6).Datum, QStringLiteral("SAD-69"));
    EXPECT_EQ(bloco(6).MeridianoCentral, QStringLiteral("-51"));
    // and only points that nothing tells apart share a block
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            EXPECT_EQ(r.pontos[i].Gnss.compartilhaCom(r.pontos[j].Gnss), (i == 0 && j == 1) || (i == 6 && j == 7))
                << i << " " << j;
}

TEST(ConverteCstParaXyz, NumeroRuimNomeiaArquivoELinhaENadaEGravado)
{
    QTemporaryDir pasta;
    // A copy, so that a point file, if one were written, would land in the temporary folder.
    const QString cst = Copia(pasta, QStringLiteral("coordenada_virgula.cst"));
    Assistente a;
    // Queued to press Continue if the wizard shows. It must not show, because the bad number stops
    // the conversion first.
    a.continua();
    try {
        ConverteCstParaXyz(cst, a.form, {});
        FAIL() << "aceitou a vírgula";
    } catch (const ErroImportacao& e) {
        ASSERT_EQ(e.erros().size(), 1);
        EXPECT_EQ(e.erros()[0].linha, 4);
        EXPECT_EQ(e.erros()[0].campo, QStringLiteral("Coordenada Este"));
        // The message gives the path with native separators, the line, the field's name and the
        // text as it was read.
        EXPECT_EQ(e.mensagem(),
            QStringLiteral("Arquivo \"%1\", linha 4, campo Coordenada Este (\"612345,6789\"): não é um número.")
                .arg(QDir::toNativeSeparators(cst)));
    }
    EXPECT_FALSE(a.mostrado);
    // A failed read writes no point file.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("coordenada_virgula.xyz"))));

    try {
        // A missing file also raises ErroImportacao, with its name in the message.
        ConverteCstParaXyz(pasta.filePath(QStringLiteral("nao_existe.cst")), a.form, {});
        FAIL() << "leu um arquivo que não existe";
    } catch (const ErroImportacao& e) {
        EXPECT_TRUE(e.mensagem().contains(u"nao_existe.cst")) << e.mensagem().toStdString();
    }
}

TEST(ModeloPontosImportados, NomesMetodosERemocao)
{
    tPontos pontos = LeCst(Fixtures + QStringLiteral("levantamento.cst")).pontos;
    // V-0004 is "Code Only", which no static rule covers, so its bad baseline is never read.
    // M-0002's "1,2" is read, and gives the only warning.
    pontos[3].Gnss.edita().LinhaBase = QStringLiteral("x"); // V-0004 is "Code Only": no static rule, no warning
    pontos[1].Gnss.edita().LinhaBase = QStringLiteral("1,2");
    ModeloPontosImportados m;
    m.carrega(pontos);
    const QStringList avisos = m.atribuiMetodos(QString::fromUtf8(TiposArquivo::CstLeica));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(u"M-0002"));
    EXPECT_EQ(m.ponto(1).Metodo, QStringLiteral("LG3")); // counted 0 (no time: LG3), and later rows still coded
    EXPECT_EQ(m.ponto(9).Metodo, QStringLiteral("LG4"));
    // V-0005 keeps no code, and its row carries SemMetodoRole.
    EXPECT_FALSE(m.todosComMetodo()); // V-0005
    EXPECT_TRUE(m.index(4, ModeloPontosImportados::Nome).data(ModeloPontosImportados::SemMetodoRole).toBool());
    // Fills only the rows left without a code, which makes every row coded.
    m.aplicaMetodoEmBranco(QStringLiteral("LG4"));
    EXPECT_TRUE(m.todosComMetodo());
    // The grid shows the north coordinate with three decimals.
    EXPECT_EQ(m.index(0, ModeloPontosImportados::Norte).data().toString(), QStringLiteral("7456789.123"));
    EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Método\nAplicado"));

    // Every name has a code here, so the flag does not matter. Names without a type letter, such
    // as L1, stay as they are.
    EXPECT_EQ(m.padronizaNomes(QStringLiteral("ABC"), false), 0);
    EXPECT_EQ(m.ponto(0).Nome, QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(m.ponto(5).Nome, QStringLiteral("L1")); // L is not a type letter
    EXPECT_TRUE(m.index(0, ModeloPontosImportados::Nome).data(ModeloPontosImportados::PadronizadoRole).toBool());
    // Only the listed rows get their names back.
    m.desfazPadronizacao({0});
    EXPECT_EQ(m.ponto(0).Nome, QStringLiteral("M-0001"));
    // a run that changes nothing still leads to the first name in red
    EXPECT_EQ(m.padronizaNomes(QStringLiteral("ABC"), true), 1);
    EXPECT_EQ(m.ponto(0).Nome, QStringLiteral("M-0001"));
    // Each name with a description takes the description, cut as it was read.
    m.usaDescricaoComoNome();
    EXPECT_EQ(m.ponto(0).Nome, QStringLiteral("Marco de concre"));
    EXPECT_EQ(m.ponto(1).Nome, QStringLiteral("ABC-M-0002")); // no description: the name stays

    // removed rows take their own points along; the last row stays
    EXPECT_TRUE(m.removeLinha(0));
    // The points come back with their original names. Their origin text is the kind plus the
    // source's file name, without its folder.
    tPontos r = m.pontos(QString::fromUtf8(TiposArquivo::CstLeica), QStringLiteral("/obra/levantamento.cst"));
    EXPECT_EQ(r.size(), 9);
    EXPECT_EQ(r[0].NomeOriginal, QStringLiteral("M-0002"));
    EXPECT_EQ(r.last().Gnss->CodigoFeicao, QStringLiteral("FA"));
    EXPECT_EQ(r[0].Gnss->ArquivoBruto, QStringLiteral("CST - LEICA GEO OFFICE - Arquivo: levantamento.cst"));
    // Once a single row is left, removal is refused and returns false.
    while (m.rowCount() > 1)
        m.removeLinha(0);
    EXPECT_FALSE(m.removeLinha(0));
    EXPECT_EQ(m.rowCount(), 1);
}

TEST(TfrmImportarPontos, MostradoContinuaCanceladoOuPulado)
{
    const tPontos lidos = LeCst(Fixtures + QStringLiteral("levantamento.cst")).pontos;
    const QString leica = QString::fromUtf8(TiposArquivo::CstLeica);
    Assistente a;

    // V-0005 has no code: "Continuar" waits until the blank rows get one from the popup
    tPontos pontos = lidos;
    // Queued before ConfirmaPontos; it runs once the wizard is up.
    a.aoMostrar([&](TfrmImportarPontos& f) {
        auto* continuar = f.findChild<QPushButton*>(QStringLiteral("btnContinuar"));
        EXPECT_FALSE(continuar->isEnabled());
        QTableView* g = f.grade();
        // The grid opens on the first row without a code.
        EXPECT_EQ(g->currentIndex().row(), 4); // the first row without a code
        QMenu* menu = f.popupDaCelula(g->model()->index(4, ModeloPontosImportados::Metodo));
        ASSERT_EQ(menu->actions().size(), 14);
        // Unticked so that names without a code are standardised too.
        f.cbNaoPadronizasemCod->setChecked(false);
        f.findChild<QPushButton*>(QStringLiteral("btnPadroniza"))->click(); // red names
        // A picture of the wizard with the red names, saved to the tests' output folder.
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        f.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/assistente_importacao.png"));
        g->selectRow(4);
        menu->actions()[7]->trigger(); // LG4
        EXPECT_TRUE(continuar->isEnabled());
        // Removal is the first action on the name cell. The row just coded has 2 actions there.
        EXPECT_EQ(f.popupDaCelula(g->model()->index(5, ModeloPontosImportados::Nome))->actions().first()->text(),
            QStringLiteral("Remover Ponto da Importação"));
        EXPECT_EQ(f.popupDaCelula(g->model()->index(4, ModeloPontosImportados::Nome))->actions().size(), 2);
        continuar->click();
    });
    // The options give the code ABC and a ticked second option. The wizard still shows, because
    // V-0005 has no code.
    ASSERT_TRUE(
        a.form.ConfirmaPontos(pontos, leica, QStringLiteral("/obra/levantamento.cst"), {QStringLiteral("ABC"), true}));
    EXPECT_TRUE(a.mostrado);
    EXPECT_TRUE(a.maximizado);
    EXPECT_EQ(pontos[4].Metodo, QStringLiteral("LG4"));
    EXPECT_EQ(pontos[0].Metodo, QStringLiteral("LG1"));
    // The standardised name is kept, and the name read from the report stays in NomeOriginal.
    EXPECT_EQ(pontos[0].Nome, QStringLiteral("ABC-M-0001"));
    EXPECT_EQ(pontos[0].NomeOriginal, QStringLiteral("M-0001"));
    EXPECT_EQ(pontos[5].Nome, QStringLiteral("L1"));
    EXPECT_EQ(a.form.findChild<QLineEdit*>(QStringLiteral("edCodigo"))->text(), QStringLiteral("ABC"));

    // cancelled: asked, then false and the list as it was
    // (a credential code the main form holds enables the standardisation, whatever its length)
    pontos = lidos;
    // Read while the wizard is showing.
    bool padroniza = false;
    a.aoMostrar([&](TfrmImportarPontos& f) {
        padroniza = f.findChild<QPushButton*>(QStringLiteral("btnPadroniza"))->isEnabled();
        // Closing asks the cancel question, which is answered yes. ConfirmaPontos then returns
        // false and leaves the list untouched.
        f.close();
    });
    EXPECT_FALSE(
        a.form.ConfirmaPontos(pontos, leica, QStringLiteral("/obra/levantamento.cst"), {QStringLiteral("AB")}));
    EXPECT_TRUE(padroniza);
    EXPECT_EQ(a.perguntas, QStringList {QStringLiteral("Cancelar Importação dos Pontos")});
    EXPECT_EQ(pontos.size(), lidos.size());
    EXPECT_TRUE(pontos[0].Metodo.isEmpty());

    // blanks kept on purpose: asked once; "No" keeps the wizard open
    a.perguntas.clear();
    a.aoMostrar([&](TfrmImportarPontos& f) {
        // Ticking this allows blank codes. The first Continue is answered No and must keep the
        // form open; the second is answered Yes and accepts.
        f.findChild<QCheckBox*>(QStringLiteral("cmSemMetodo"))->setChecked(true);
        a.resposta = false;
        f.findChild<QPushButton*>(QStringLiteral("btnContinuar"))->click();
        EXPECT_TRUE(f.isVisible());
        a.resposta = true;
        f.findChild<QPushButton*>(QStringLiteral("btnContinuar"))->click();
    });
    EXPECT_TRUE(a.form.ConfirmaPontos(pontos, leica, QStringLiteral("/obra/levantamento.cst"), {}));
    EXPECT_EQ(a.perguntas, (QStringList {QStringLiteral("Pontos Incompletos"), QStringLiteral("Pontos Incompletos")}));
    EXPECT_TRUE(pontos[4].Metodo.isEmpty());

    // every point coded and the main form's option ticked: not shown at all
    pontos = {lidos[0], lidos[2], lidos[3]};
    // Reset because earlier runs left it true.
    a.mostrado = false;
    // All three points get a code, so with the second option ticked the wizard never shows, yet
    // the codes are still applied (V-0004 gets LG6).
    EXPECT_TRUE(a.form.ConfirmaPontos(pontos, leica, QStringLiteral("/obra/levantamento.cst"), {{}, true}));
    EXPECT_FALSE(a.mostrado);
    EXPECT_FALSE(a.form.isVisible());
    EXPECT_EQ(pontos[2].Metodo, QStringLiteral("LG6"));

    // ... unless a baseline was not a number: the warning is shown first
    pontos = lidos.mid(0, 2);
    // The warning about M-0002's baseline makes the wizard show despite the option, so Continue
    // must be queued.
    a.continua();
    EXPECT_TRUE(a.form.ConfirmaPontos(pontos, leica, QStringLiteral("/obra/levantamento.cst"), {{}, true}));
    EXPECT_TRUE(a.mostrado);
    EXPECT_TRUE(a.form.findChild<QLabel*>(QStringLiteral("lbAvisos"))->text().contains(u"M-0002"));
}

TEST(ImportaPontosNoDesenho, CinquentaPontosDoCstViramVertices)
{
    // Run once through the wizard and once with it skipped; both must give the same drawing.
    for (const bool pulado : {false, true}) {
        QTemporaryDir pasta;
        const QString cst = Copia(pasta, QStringLiteral("cinquenta_pontos.cst"));
        const QString desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
        CadFalso cad({QStringLiteral("AutoCAD.Application")});
        tAcadParams params;
        SemAvisos avisos;
        const LigacaoCad ligacao {params, cad, avisos};
        ASSERT_TRUE(CriaDesenhoProjeto(ligacao, desenho));
        // The project drawing is remembered, then another drawing is made active. The import must
        // switch back to the project drawing.
        const int idProjeto = cad.estado.idAtivo();
        cad.estado.ativa(cad.estado.ids().first()); // another drawing is active

        Assistente a;
        if (!pulado)
            a.continua();
        // In neither run is Standardise pressed, so the names stay M-0001 to M-0050.
        const QString xyz = ConverteCstParaXyz(cst, a.form, {QStringLiteral("ABC"), pulado});
        EXPECT_EQ(a.mostrado, !pulado);
        EXPECT_EQ(xyz, pasta.filePath(QStringLiteral("cinquenta_pontos.xyz")));
        ASSERT_TRUE(ImportaPontosNoDesenho(ligacao, desenho, xyz));

        EXPECT_EQ(cad.estado.idAtivo(), idProjeto);
        const Documento& d = *cad.estado.ativo();
        int vertices = 0;
        QStringList marcas; // the labels drawn after the import, the points' names being untyped
        for (const Handle h : d.emOrdem()) {
            const Entidade& e = *d.entidade(h);
            // Labels on the text layer are collected with their x, to check the first and the last
            // one.
            if (e.tipo == TipoEntidade::Texto && e.layer.compare(u"PONTO_TEXTO", Qt::CaseInsensitive) == 0)
                marcas << QStringLiteral("%1 %2").arg(e.texto).arg(e.p0.x);
            if (e.tipo != TipoEntidade::Ponto || e.layer.compare(u"Ponto", Qt::CaseInsensitive) != 0)
                continue;
            ++vertices;
            // The points are met in drawing order, so the nth point must be named M-000n.
            const QString nome = QStringLiteral("M-%1").arg(vertices, 4, 10, QLatin1Char('0'));
            // The point's extended data is stored under its encoded name. Of its 13 groups, group
            // 2 holds the origin text, 7 the method and 10 the datum.
            const auto x = e.xdata.registro(CodificaNomeXData(nome));
            ASSERT_TRUE(x) << nome.toStdString();
            ASSERT_EQ(x->grupos.size(), 13);
            EXPECT_EQ(x->grupos[2].valor.toString(),
                QStringLiteral("CST - LEICA GEO OFFICE - Arquivo: cinquenta_pontos.cst"));
            EXPECT_EQ(x->grupos[7].valor.toString(), QStringLiteral("LG2")) << nome.toStdString();
            EXPECT_EQ(x->grupos[10].valor.toString(), QStringLiteral("SIRGAS2000"));
            // The fixture's points step 7.25 apart in east, starting from 612000: the first is at
            // 612007.25.
            EXPECT_DOUBLE_EQ(e.p0.x, 612000 + 7.25 * vertices);
        }
        EXPECT_EQ(vertices, 50);
        ASSERT_EQ(marcas.size(), 50);
        EXPECT_EQ(marcas.first(), QStringLiteral("M-0001 %1").arg(612000 + 7.25));
        EXPECT_EQ(marcas.last(), QStringLiteral("M-0050 %1").arg(612000 + 7.25 * 50));
    }
    // Backslashes are doubled and quotes escaped inside the quoted path, then "0" and a trailing
    // space follow.
    EXPECT_EQ(ComandoImportaPontos(QStringLiteral("C:\\Obra\\rel \"a\".xyz")),
        QStringLiteral("(c:impptogps \"C:\\\\Obra\\\\rel \\\"a\\\".xyz\" \"0\") "));
}

// The import command goes to the active document's SendCommand whatever the CAD's version: an
// old CAD (major version 14) takes a path longer than a window message's buffer too.
TEST(ImportaPontosNoDesenho, ComandoPeloDocumentoEmQualquerVersao)
{
    SemAvisos avisos;
    QTemporaryDir pasta;
    // Two folder names of 120 letters each push the command past 256 characters.
    const QString funda = pasta.filePath(QString(120, u'a') + u'/' + QString(120, u'b'));
    ASSERT_TRUE(QDir().mkpath(funda));
    CadFalso cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("14.0 (Prancheta)"));
    tAcadParams params;
    const LigacaoCad ligacao {params, cad, avisos};
    const QString desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
    ASSERT_TRUE(CriaDesenhoProjeto(ligacao, desenho));
    const QString xyz = funda + QStringLiteral("/rel.xyz");
    ASSERT_GT(ComandoImportaPontos(xyz).size(), 256);
    tPto p;
    p.Nome = QStringLiteral("M-0001");
    p.Este = 612345.6;
    p.Norte = 7456789.1;
    GravaXyz({p}, xyz);
    ASSERT_TRUE(ImportaPontosNoDesenho(ligacao, desenho, xyz));
    int pontos = 0;
    // A single point in the active drawing shows that the long command arrived whole.
    for (const Handle h : cad.estado.ativo()->emOrdem())
        pontos += cad.estado.ativo()->entidade(h)->tipo == TipoEntidade::Ponto;
    EXPECT_EQ(pontos, 1);
}

TEST(ImportaPontosNoDesenho, SemDesenhoDoProjetoNadaEEnviado)
{
    SemAvisos avisos;
    QTemporaryDir pasta;
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams params;
    const QString xyz = pasta.filePath(QStringLiteral("rel.xyz"));
    tPto p;
    p.Nome = QStringLiteral("M-0001");
    GravaXyz({p}, xyz);
    // Without the project drawing, an error is raised and nothing reaches the active document.
    EXPECT_THROW(
        ImportaPontosNoDesenho({params, cad, avisos}, pasta.filePath(QStringLiteral("nao_existe.dxf")), xyz), Erro);
    EXPECT_EQ(cad.estado.ativo()->quantidade(), 0);
    CadFalso nenhum({});
    // A CAD with no program ids gives false rather than throwing.
    EXPECT_FALSE(ImportaPontosNoDesenho({params, nenhum, avisos}, pasta.filePath(QStringLiteral("p.dxf")), xyz));
}
