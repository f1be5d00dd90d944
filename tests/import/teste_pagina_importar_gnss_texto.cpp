// The page "Importar Pontos" with the GNSS Solutions report and the user's text file: each one
// through the wizard into the project drawing.
#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_importar_pontos.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "cad/desenho_projeto.h"
#include "common/pastas.h"
#include "import/leitor_texto_usuario.h"
#include "import/modelo_pontos_importados.h"
#include "import/ui/frm_importar_pontos.h"
#include "import/ui/pagina_texto_usuario.h"
#include "tests/cad/cad_falso.h"
#include "tests/pasta_base_teste.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// A file chooser that never opens a dialog: it records the filter it was asked with and returns
// whatever path the test put in arquivo. This lets a test both steer the choice and check which
// format a button asked for.
struct EscolhaFixaTexto : EscolhaArquivo {
    QString abre(QWidget*, const QString&, const QString&, const QString& f) override
    {
        filtro = f;
        return arquivo;
    }
    // arquivo is set by each test before the click. filtro is overwritten on every call, so it
    // holds only the last request.
    QString arquivo, filtro;
};

class PaginaImportarGnssTextoTeste : public ::testing::Test
{
protected:
    // Order matters here. The automatic answer and the fake CAD must be in place before
    // CriaDesenhoProjeto runs, and the new drawing is made active before the project page is given
    // its name, so verticesNoProjeto can find it later.
    void SetUp() override
    {
        // Every message box is answered yes and kept as "title: text" in caixas. A test can then
        // assert that nothing was shown, or read what was said.
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return IDYES;
        });
        // The connector is handed to tarvo, which owns it from here on; cad keeps only a raw
        // pointer for inspection.
        auto conector = std::make_unique<CadFalso>(QStringList {QStringLiteral("AutoCAD.Application")});
        cad = conector.get();
        tarvo.defineConectorCad(std::move(conector));
        auto e = std::make_unique<EscolhaFixaTexto>();
        escolha = e.get();
        tarvo.defineEscolhaArquivo(std::move(e));
        // The page uses this fixture's wizard, so the actions queued by noAssistente can reach its
        // widgets while it runs.
        tarvo.paginaImportarPontos().defineAssistente(&assistente);
        // Warnings the wizard raises itself land in the same list as the message boxes.
        assistente.avisa
            = [this](const QString& titulo, const QString& texto) { caixas << titulo + QStringLiteral(": ") + texto; };
        desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
        ASSERT_TRUE(CriaDesenhoProjeto(tarvo.ligacaoCad(), desenho));
        // The first document held by the fake CAD is the one just created.
        cad->estado.ativa(cad->estado.ids().first());
        tarvo.paginaProjeto().defineNomeDesenho(desenho);
    }
    // Drops the automatic answer, whose lambda captures this fixture, before the fixture is
    // destroyed.
    void TearDown() override { DefineRespostaAutomatica(nullptr); }

    // Copies a fixture into the temporary folder and returns the copy's path. The tests then
    // expect the written .xyz beside it, in the same folder. The path is returned even if the copy
    // failed.
    QString copia(const char* fixture)
    {
        const QString destino = pasta.filePath(QString::fromUtf8(fixture));
        QFile::copy(QStringLiteral(KELDARA_FIXTURES "/importacao/") + QString::fromUtf8(fixture), destino);
        return destino;
    }
    // A small file of the test written into the folder: its path.
    QString grava(const char* nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(QString::fromUtf8(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Looks the button up on the main window by object name; the name must exist there, or the
    // click dereferences null.
    void clica(const char* botao) { tarvo.findChild<QPushButton*>(QString::fromLatin1(botao))->click(); }
    // What the user does in the wizard once it is on the screen.
    void noAssistente(std::function<void()> acao)
    {
        // The action has to run from inside the click that shows the wizard, so it is queued
        // first. A timer parented to the wizard polls every 10 ms until the wizard is visible.
        auto* espera = new QTimer(&assistente);
        QObject::connect(espera, &QTimer::timeout, &assistente, [this, espera, acao] {
            // Ticks before the wizard appears do nothing.
            if (!assistente.isVisible())
                return;
            // The timer is stopped and deleted before acting, so the action runs once even if it
            // spins the event loop itself.
            espera->deleteLater();
            espera->stop();
            acao();
        });
        espera->start(10);
    }
    QPushButton* botaoAssistente(const char* nome)
    {
        return assistente.findChild<QPushButton*>(QString::fromLatin1(nome));
    }
    // Counts point entities in the open document whose path is the project drawing. It returns -1
    // when no document matches, so a missing drawing cannot pass for zero points.
    int verticesNoProjeto()
    {
        for (const int id : cad->estado.ids())
            if (MesmoDesenho(cad->estado.documento(id)->caminho, desenho)) {
                const Documento& d = *cad->estado.documento(id);
                int pontos = 0;
                for (const Handle h : d.emOrdem())
                    pontos += d.entidade(h)->tipo == TipoEntidade::Ponto;
                return pontos;
            }
        return -1;
    }

    // Declared first, so it is destroyed last, after the window and the wizard that may still use
    // it.
    PastaBaseTemporaria base;
    QTemporaryDir pasta;
    TfTarvo tarvo;
    // Declared after tarvo, so it is destroyed before the window that was given its address.
    TfrmImportarPontos assistente;
    CadFalso* cad = nullptr;
    EscolhaFixaTexto* escolha = nullptr;
    QString desenho;
    QStringList caixas;
};

} // namespace

TEST_F(PaginaImportarGnssTextoTeste, RelatorioGnssSolutionsViraVerticesNoDesenhoDoProjeto)
{
    escolha->arquivo = copia("gnss_solutions_visao_geral.rtf");
    // Queued before the click below, because that click returns only once the wizard has closed.
    noAssistente([this] {
        // the base has no vector, hence no method: the user gives it one
        auto* metodo = assistente.findChild<QComboBox*>(QStringLiteral("cbMetodo"));
        metodo->setCurrentIndex(4);
        // Aplicar is clicked before Continuar, so the method picked in the combo is taken before
        // the points go on.
        botaoAssistente("btnAplicar")->click();
        botaoAssistente("btnContinuar")->click();
    });
    clica("JvXPButton40");
    // The filter shows that this button asked for a GNSS Solutions report and no other format.
    EXPECT_EQ(escolha->filtro, QStringLiteral("Arquivo RTF do GNSS Solutions (*.rtf)"));
    // On failure, the message lists every box that did show.
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("gnss_solutions_visao_geral.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 3);
}

TEST_F(PaginaImportarGnssTextoTeste, RelatorioComFalhaNaoEscreveNemDesenha)
{
    // The file is a well-formed RTF whose text is not a GNSS Solutions report. No wizard is
    // queued, because the import must stop at that check.
    const QString rtf = grava("ruim.rtf", "{\\rtf1 Relat\\'f3rio qualquer\\par outra linha\\par}");
    escolha->arquivo = rtf;
    clica("JvXPButton40");
    // Exactly one box appears, the error; no question follows it.
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0],
        QStringLiteral("Erro na importação dos pontos: Este arquivo não é um arquivo GNSS Solutions válido. "
                       "Importação de pontos Abortada!!!"));
    // The failed import leaves neither a .xyz nor any point behind.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ruim.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 0);
}

TEST_F(PaginaImportarGnssTextoTeste, ArquivoTextoDoUsuarioViraVerticesNoDesenhoDoProjeto)
{
    const QString texto = copia("texto_separador_ponto_e_virgula.txt");
    // Set while the wizard is open and checked after it closes, since the model's row count can
    // only be read from inside.
    bool importou = false;
    noAssistente([&] {
        PaginaTextoUsuario* p = assistente.paginaTexto();
        EXPECT_FALSE(p->btnImportar->isEnabled()); // no file named yet
        assistente.findChild<QLineEdit*>(QStringLiteral("edNomeArquivo"))->setText(texto);
        EXPECT_TRUE(p->btnImportar->isEnabled());
        // There is one order per row of the mapping grid, and an empty string leaves that field
        // unmapped. The loop reads up to NumCamposTxt entries, so these 19 must cover every row.
        const char* ordens[] = {"1", "2", "5", "3", "", "4", "", "7", "", "", "", "", "", "", "", "", "6", "", ""};
        // Column 1 of the grid holds the order.
        for (int i = 0; i < NumCamposTxt; ++i)
            p->sgImp->item(i, 1)->setText(QString::fromUtf8(ordens[i]));
        p->edCabecalho->setText(QStringLiteral("1"));
        // Button 3 of the separator group is the choice read back below as SeparadorTxt::Outro,
        // with ";" typed in its field.
        p->rgSeparador->button(3)->setChecked(true);
        p->edOutro->setText(QStringLiteral(";"));
        assistente.resize(900, 560);
        // mkpath makes sure the output folder exists before the snapshot is saved there.
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        assistente.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_texto_usuario.png"));
        // Importar fills the wizard's model from the file; Continuar then sends its rows on.
        p->btnImportar->click();
        importou = assistente.modelo().rowCount() == 3;
        botaoAssistente("btnContinuar")->click();
    });
    clica("JvXPButton22");
    EXPECT_TRUE(importou);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("texto_separador_ponto_e_virgula.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 3);

    // the mapping is remembered and comes back the next time
    const ConfigTxtUsuario lida = LeConfigTxt(ArquivoConfigTxt());
    EXPECT_EQ(lida.ordens[2], "5");
    EXPECT_EQ(lida.separador, SeparadorTxt::Outro);
    EXPECT_EQ(lida.outro, ";");
    // The page is emptied in memory. The values checked when the wizard shows again can then only
    // have come back from the saved file.
    assistente.paginaTexto()->defineConfig({});
    noAssistente([&] {
        EXPECT_EQ(assistente.paginaTexto()->config().ordens[2], "5");
        EXPECT_EQ(assistente.paginaTexto()->edCabecalho->text(), "1");
        botaoAssistente("btnSair")->click(); // asks, and the answer is yes
    });
    clica("JvXPButton22");
    // Leaving with Sair adds nothing: the three points from before remain.
    EXPECT_EQ(verticesNoProjeto(), 3);
}

TEST_F(PaginaImportarGnssTextoTeste, ArquivoTextoComCoordenadaRuimFicaNaPaginaDeTexto)
{
    const QString texto = grava("ruim.txt", "Nome Norte Este\nP1 7456789.1 61234x.5 800\n");
    noAssistente([&] {
        PaginaTextoUsuario* p = assistente.paginaTexto();
        assistente.findChild<QLineEdit*>(QStringLiteral("edNomeArquivo"))->setText(texto);
        ConfigTxtUsuario c;
        // Columns 1, 2 and 3 go to the first, second and fourth entries. The fourth is the one the
        // error names Coordenada Este, matching "61234x.5" in column 3.
        c.ordens = {QStringLiteral("1"), QStringLiteral("2"), {}, QStringLiteral("3")};
        p->defineConfig(c);
        p->btnImportar->click();
        // The read stops at the bad value: no row reaches the model, and the text page stays so
        // the mapping can be corrected.
        EXPECT_EQ(assistente.modelo().rowCount(), 0);
        EXPECT_TRUE(p->isVisible()); // still on the text page
        botaoAssistente("btnSair")->click();
    });
    clica("JvXPButton22");
    ASSERT_EQ(caixas.size(), 2); // the fault, then the question to cancel
    EXPECT_TRUE(caixas[0].contains(u"ruim.txt") && caixas[0].contains(u"linha 2, campo Coordenada Este (\"61234x.5\")"))
        << caixas[0].toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ruim.xyz"))));
    EXPECT_EQ(verticesNoProjeto(), 0);
    EXPECT_FALSE(QFile::exists(ArquivoConfigTxt())); // nothing remembered from a failed read
}

// The text file's coordinates are what the user confirms: shown and written with every digit the
// file gave, not cut to the 3 decimals of a report's grid; a mapped original name stays as read.
TEST_F(PaginaImportarGnssTextoTeste, ArquivoTextoGuardaTodasAsCasasDasCoordenadas)
{
    const QString texto
        = grava("quatro_casas.txt", "Nome Norte Este Altitude Metodo\nP1 7456789.1234 612345.6789 812.3456 LG1\n");
    QString norte;
    noAssistente([&] {
        PaginaTextoUsuario* p = assistente.paginaTexto();
        assistente.findChild<QLineEdit*>(QStringLiteral("edNomeArquivo"))->setText(texto);
        ConfigTxtUsuario c;
        // The sixth entry takes column 4, which holds 812.3456, written below as the altitude.
        c.ordens = {QStringLiteral("1"), QStringLiteral("2"), {}, QStringLiteral("3"), {}, QStringLiteral("4")};
        c.ordens[std::size_t(CampoTxt::MetodoTarvo)] = QStringLiteral("5");
        c.ordens[std::size_t(CampoTxt::NomeOriginal)] = QStringLiteral("6"); // beyond the line: empty
        p->defineConfig(c);
        p->btnImportar->click();
        // The model's text is read while the wizard is open, before Continuar sends it on.
        norte = assistente.modelo().index(0, ModeloPontosImportados::Norte).data().toString();
        assistente.resize(900, 400);
        QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
        assistente.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pontos_texto_usuario.png"));
        botaoAssistente("btnContinuar")->click();
    });
    clica("JvXPButton22");
    EXPECT_EQ(norte, QStringLiteral("7456789.1234"));
    QFile xyz(pasta.filePath(QStringLiteral("quatro_casas.xyz")));
    ASSERT_TRUE(xyz.open(QIODevice::ReadOnly));
    const QByteArray linha = xyz.readAll();
    // The .xyz is checked at fixed byte offsets. East starts at 16 and is padded to 17 bytes,
    // north at 33 padded to 15, and altitude at 48 padded to 14. Each keeps all four decimals.
    EXPECT_EQ(linha.mid(16, 17), QByteArray("612345.6789      "));
    EXPECT_EQ(linha.mid(33, 15), QByteArray("7456789.1234   "));
    EXPECT_EQ(linha.mid(48, 14), QByteArray("812.3456      "));
    // The 15 blank bytes at 477 are the mapped original name, left empty because column 6 lies
    // past the line's five fields.
    EXPECT_EQ(linha.mid(477, 15), QByteArray(15, ' ')); // the original name mapped, and empty
}
