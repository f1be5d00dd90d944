// The page "Importar Pontos" of the main window: the Leica buttons through the wizard into the
// project drawing, and the hand-off from the export tool.
#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_importar_pontos.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "cad/desenho_projeto.h"
#include "common/pastas.h"
#include "import/ui/frm_importar_pontos.h"
#include "projeto/campos_projeto.h"
#include "projeto/projeto_aberto.h"
#include "tests/cad/cad_falso.h"
#include "tests/pasta_base_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// A chooser with no dialog: it keeps the filter it was asked with and returns the path in arquivo.
struct EscolhaFixa : EscolhaArquivo {
    QString abre(QWidget*, const QString&, const QString&, const QString& f) override
    {
        filtro = f;
        return arquivo;
    }
    QString arquivo, filtro;
};

class PaginaImportarTeste : public ::testing::Test
{
protected:
    // The automatic answer and fake CAD come first, because CriaDesenhoProjeto runs through
    // tarvo's CAD link. The drawing is made active before the project page is named.
    void SetUp() override
    {
        // Each box is answered yes and recorded as "title: text" for the assertions.
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return IDYES;
        });
        auto conector = std::make_unique<CadFalso>(QStringList {QStringLiteral("AutoCAD.Application")});
        cad = conector.get();
        tarvo.defineConectorCad(std::move(conector));
        auto e = std::make_unique<EscolhaFixa>();
        escolha = e.get();
        tarvo.defineEscolhaArquivo(std::move(e));
        // The page uses this fixture's wizard, so tests can reach its widgets through singleShot
        // timers.
        pagina().defineAssistente(&assistente);
        desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
        ASSERT_TRUE(CriaDesenhoProjeto(tarvo.ligacaoCad(), desenho));
        cad->estado.ativa(cad->estado.ids().first());
        tarvo.paginaProjeto().defineNomeDesenho(desenho);
        // Turned on for every test here; the credential test turns it off before its import.
        tarvo.findChild<QCheckBox*>(QStringLiteral("cbMostrarSempre"))->setChecked(true);
        // The CST fixture is copied into the temporary folder, so the .xyz written beside it stays
        // there.
        cst = pasta.filePath(QStringLiteral("cinquenta_pontos.cst"));
        QFile::copy(QStringLiteral(KELDARA_FIXTURES "/importacao/cinquenta_pontos.cst"), cst);
    }
    void TearDown() override { DefineRespostaAutomatica(nullptr); }

    PaginaImportarPontos& pagina() { return tarvo.paginaImportarPontos(); }
    void clica(const char* botao) { tarvo.findChild<QPushButton*>(QString::fromLatin1(botao))->click(); }
    // Counts point entities in the open project drawing, or returns -1 when none is open, so a
    // missing drawing is not read as zero.
    int verticesNoProjeto()
    {
        for (const int id : cad->estado.ids())
            if (MesmoDesenho(cad->estado.documento(id)->caminho, desenho)) {
                const Documento& d = *cad->estado.documento(id);
                int pontos = 0; // the labels drawn beside them are not counted
                for (const Handle h : d.emOrdem())
                    pontos += d.entidade(h)->tipo == TipoEntidade::Ponto;
                return pontos;
            }
        return -1;
    }

    // Declared first, so it is destroyed after the window and the wizard.
    PastaBaseTemporaria base;
    QTemporaryDir pasta;
    TfTarvo tarvo;
    // Destroyed before tarvo, whose page was given its address.
    TfrmImportarPontos assistente;
    CadFalso* cad = nullptr;
    EscolhaFixa* escolha = nullptr;
    QString desenho, cst;
    QStringList caixas;
};

} // namespace

TEST_F(PaginaImportarTeste, ArquivoCstEscolhidoViraVerticesNoDesenhoDoProjeto)
{
    escolha->arquivo = cst;
    // No wizard is queued: in this setup the CST import reaches the drawing without stopping on
    // it.
    clica("JvXPButton41");
    EXPECT_EQ(escolha->filtro, QStringLiteral("Arquivo CST Leica LGO (*.cst)"));
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("cinquenta_pontos.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 50);
    // The project drawing ends as the active document.
    EXPECT_TRUE(MesmoDesenho(cad->estado.ativo()->caminho, desenho));

    // no project drawing: a message, and nothing sent
    tarvo.paginaProjeto().defineNomeDesenho(pasta.filePath(QStringLiteral("outro.dxf")));
    clica("JvXPButton41");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(u"outro.dxf")) << caixas[0].toStdString();
    EXPECT_EQ(verticesNoProjeto(), 50);

    QWidget* folha = tarvo.pagina(QStringLiteral("tbImportarPontos"));
    folha->resize(700, 300);
    // The output folder is created before the snapshot of the page is saved.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    folha->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_importar_pontos.png"));
}

TEST_F(PaginaImportarTeste, ExportacaoDoOstrimEPassagem)
{
    // The hand-off file sits in the base folder. The fake tool is steered through OSTRIM_*
    // variables, which its child process inherits from here.
    const QString passagem = CaminhoBase(QStringLiteral("ostrim.txt"));
    pagina().defineOstrim(QStringLiteral(KELDARA_FIXTURES "/importacao/ostrim_falso.sh"), passagem);

    // an old hand-off is never imported again: the tool closed without exporting
    QFile antigo(passagem);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write(cst.toUtf8());
    antigo.close();
    // With OSTRIM_CST empty, the run names no file. The stale hand-off is removed, not imported.
    qputenv("OSTRIM_CST", "");
    clica("Button31");
    EXPECT_FALSE(QFile::exists(passagem));
    EXPECT_EQ(verticesNoProjeto(), 0);
    EXPECT_TRUE(caixas.isEmpty());

    // closed without exporting, as the tool ends then (code 1): nothing said, nothing imported
    qputenv("OSTRIM_SAIDA", "1");
    clica("Button31");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(verticesNoProjeto(), 0);

    // a tool that cannot be run says so
    pagina().defineOstrim(pasta.filePath(QStringLiteral("nao_existe")), passagem);
    clica("Button31");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(u"Não foi possível executar")) << caixas[0].toStdString();
    // Cleared, so the next step's empty check starts fresh.
    caixas.clear();

    // the exit code is not looked at: what the hand-off file names is imported
    pagina().defineOstrim(QStringLiteral(KELDARA_FIXTURES "/importacao/ostrim_falso.sh"), passagem);
    // Exit code 3 is ignored; the CST named in the hand-off still brings in its 50 points.
    qputenv("OSTRIM_SAIDA", "3");
    qputenv("OSTRIM_CST", cst.toUtf8());
    clica("Button31");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(verticesNoProjeto(), 50);
    // Unset, so later tests in the same process see no leftover variables.
    qunsetenv("OSTRIM_CST");
    qunsetenv("OSTRIM_SAIDA");
}

// Ostrim asks before sending points of another zone to the CAD itself: it gets the project's
// meridian after "GEO", and nothing more when the project has none.
TEST_F(PaginaImportarTeste, OstrimRecebeOMeridianoDoProjeto)
{
    pagina().defineOstrim(
        QStringLiteral(KELDARA_FIXTURES "/importacao/ostrim_falso.sh"), CaminhoBase(QStringLiteral("ostrim.txt")));
    // The fake tool writes the arguments it received here, one per line as the expectations show.
    const QString argumentos = pasta.filePath(QStringLiteral("argumentos.txt"));
    const auto lidos = [&] {
        QFile f(argumentos);
        // An empty array when the file was not written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    qputenv("OSTRIM_ARGUMENTOS", argumentos.toUtf8());
    // An empty hand-off, so these runs import nothing.
    qputenv("OSTRIM_CST", "");
    clica("Button31");
    // With no meridian chosen, only GEO is passed.
    EXPECT_EQ(lidos(), "GEO\n");
    tarvo.findChild<QComboBox*>(QStringLiteral("cbmc"))->setCurrentText(QStringLiteral("51° W"));
    clica("Button31");
    // "51° W" becomes MC=-51: a west meridian is passed as a negative number after GEO.
    EXPECT_EQ(lidos(), "GEO\nMC=-51\n");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    qunsetenv("OSTRIM_ARGUMENTOS");
    qunsetenv("OSTRIM_CST");
}

TEST_F(PaginaImportarTeste, DumpTopconEProjetoEzsurvViramVertices)
{
    const QString topcon = pasta.filePath(QStringLiteral("topcon_dump_ingles.xml"));
    QFile::copy(QStringLiteral(KELDARA_FIXTURES "/importacao/topcon_dump_ingles.xml"), topcon);
    escolha->arquivo = topcon;
    // This click asks for a Topcon Tools XML, as the filter shows.
    clica("JvXPButton35");
    EXPECT_EQ(escolha->filtro, QStringLiteral("Arquivo XML Topcon Tools (*.xml)"));
    // the point without coordinates is named, the others imported
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(u"P9")) << caixas[0].toStdString();
    EXPECT_EQ(verticesNoProjeto(), 4);

    const QString ezsurv = pasta.filePath(QStringLiteral("levantamento_gtr.spr.xml"));
    QFile::copy(QStringLiteral(KELDARA_FIXTURES "/importacao/levantamento_gtr.spr.xml"), ezsurv);
    escolha->arquivo = ezsurv;
    caixas.clear();
    // no central meridian chosen: nothing to project on
    clica("JvXPButton38");
    EXPECT_EQ(escolha->filtro, QStringLiteral("Arquivo XML do EZSurv (*.spr.xml)"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(u"meridiano central")) << caixas[0].toStdString();
    // The refused EZSurv import leaves the four Topcon points untouched.
    EXPECT_EQ(verticesNoProjeto(), 4);

    // With 45° W chosen, the EZSurv file adds three points: 4 + 3 = 7.
    tarvo.findChild<QComboBox*>(QStringLiteral("cbmc"))->setCurrentText(QStringLiteral("45° W"));
    caixas.clear();
    clica("JvXPButton38");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(verticesNoProjeto(), 7);
}

TEST_F(PaginaImportarTeste, RelatorioTbcEscolhidoViraVerticesNoDesenhoDoProjeto)
{
    escolha->arquivo = pasta.filePath(QStringLiteral("linhas_base.xls"));
    // The chooser points at a copy in the temporary folder, so the .xyz lands there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELDARA_FIXTURES "/planilha/relatorio_tbc.xls"), escolha->arquivo));
    // the bases have no solution type: the wizard shows, and goes on without their methods
    bool mostrado = false;
    // The timer fires from the event loop the click keeps running, while the wizard is up;
    // mostrado records that it really showed.
    QTimer::singleShot(0, &assistente, [&] {
        mostrado = assistente.isVisible();
        assistente.findChild<QCheckBox*>(QStringLiteral("cmSemMetodo"))->click();
        assistente.findChild<QPushButton*>(QStringLiteral("btnContinuar"))->click();
        // Closing it here keeps the click from blocking when Continuar did not close it.
        if (assistente.isVisible()) // never left waiting
            assistente.done(0);
    });
    clica("JvXPButton37");
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(escolha->filtro, QStringLiteral("Arquivo XLS (*.xls *.xlsx)"));
    // Other boxes may appear; only an error is ruled out.
    EXPECT_FALSE(caixas.join(u'\n').contains(u"Erro")) << caixas.join(u'\n').toStdString();
    caixas.clear();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("linhas_base.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 7);

    // a report that is not one: the message, and nothing more sent
    escolha->arquivo = QStringLiteral(KELDARA_FIXTURES "/planilha/estilos.xlsx");
    clica("JvXPButton37");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains(u"Importação Cancelada.")) << caixas[0].toStdString();
    EXPECT_EQ(verticesNoProjeto(), 7);
}

TEST_F(PaginaImportarTeste, PontosDeOutroFusoSaoAvisadosEPerguntadosAntesDeIrAoDesenho)
{
    // a dump on meridian -45 (zone 23) into a project on 51° W (zone 22)
    const QString topcon = pasta.filePath(QStringLiteral("topcon_dump_ingles.xml"));
    QFile::copy(QStringLiteral(KELDARA_FIXTURES "/importacao/topcon_dump_ingles.xml"), topcon);
    // The project meridian is set to 51° W, a zone other than the dump's.
    tarvo.findChild<QComboBox*>(QStringLiteral("cbmc"))->setCurrentText(QStringLiteral("51° W"));
    escolha->arquivo = topcon;
    QStringList perguntas;
    // Each question is recorded and refused.
    assistente.pergunta = [&](const QString& titulo, const QString& texto) {
        perguntas << titulo + QStringLiteral(": ") + texto;
        return false; // the default button
    };
    QString aviso;
    QTimer::singleShot(0, &assistente, [&] {
        // every point has its code, yet the wizard shows for its warning
        aviso = assistente.findChild<QLabel*>(QStringLiteral("lbAvisos"))->text();
        assistente.resize(1200, 500);
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        assistente.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/assistente_outro_fuso.png"));
        assistente.findChild<QPushButton*>(QStringLiteral("btnContinuar"))->click();
        if (assistente.isVisible())
            assistente.done(0);
    });
    clica("JvXPButton35");
    // The warning counts the foreign points by meridian and zone.
    EXPECT_TRUE(aviso.contains(u"4 ponto(s) de outro fuso: 4 no meridiano central -45 (fuso 23)"))
        << aviso.toStdString();
    // Exactly one question is asked. Its refusal stops the whole import: no .xyz is written and no
    // point is drawn.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith(u"Pontos de Outro Fuso: ")) << perguntas[0].toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("topcon_dump_ingles.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 0);
}

// The wizard takes the professional's credential code (page "Processo"), not the project page's
// list: from the project read while that page waits, from its field once it is built.
TEST_F(PaginaImportarTeste, AssistenteRecebeOCodigoDoProfissional)
{
    // Turned off here, the CST import shows the wizard, which the helper then cancels.
    tarvo.findChild<QCheckBox*>(QStringLiteral("cbMostrarSempre"))->setChecked(false);
    escolha->arquivo = cst;
    // Queues a read of the wizard's code field plus a cancel, clicks the CST button, and returns
    // what the field held.
    const auto codigoNoAssistente = [&] {
        QString codigo;
        QTimer::singleShot(0, &assistente, [&] {
            codigo = assistente.findChild<QLineEdit*>(QStringLiteral("edCodigo"))->text();
            assistente.done(0); // cancelled: nothing imported
        });
        clica("JvXPButton41");
        return codigo;
    };
    const QString lista = tarvo.findChild<QComboBox*>(QStringLiteral("cbCCI"))->currentText();
    // The combo must differ from the value used below, so the test can tell the two sources apart.
    ASSERT_NE(lista, QStringLiteral("QRS"));
    tarvo.projeto().defineValor(kMarcaCodigoCredenciado, QStringLiteral("QRS"));
    // tbProcesso is still pending, so the code can only come from the project data.
    ASSERT_TRUE(tarvo.PaginaPendente(QStringLiteral("tbProcesso")));
    EXPECT_EQ(codigoNoAssistente(), QStringLiteral("QRS"));

    // Builds the Processo page; from now on its field is the source.
    tarvo.MostraPagina(QStringLiteral("tbDados"), QStringLiteral("tbProcesso"));
    tarvo.findChild<QLineEdit*>(QStringLiteral("edDados_Profissional_CodigoCredenciado"))
        ->setText(QStringLiteral("XYZ"));
    // The combo is unchanged, so XYZ in the wizard can only come from the field.
    EXPECT_EQ(tarvo.findChild<QComboBox*>(QStringLiteral("cbCCI"))->currentText(), lista);
    EXPECT_EQ(codigoNoAssistente(), QStringLiteral("XYZ"));
    // Both wizards were cancelled, so nothing reached the drawing.
    EXPECT_EQ(verticesNoProjeto(), 0);
}
