// The CAD commands apart from the main window, with the services a test gives them: the pages the
// drawing scale guards, the project's node asked for when no sheet is chosen, and the sheet
// commands that stop before reaching the CAD while no sheet or scale is chosen.
#include "app/core/casas_decimais.h"
#include "app/core/configuracao.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "projeto/projeto_aberto.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_tabelas.h"

#include "common/erros.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// A sheet of the page stack, with its layout.
struct Folha : QWidget {
    // The layout is created with this widget as its parent, so it becomes the sheet's layout and
    // is deleted along with the sheet.
    Folha() { new QVBoxLayout(this); }
};

// Holds every widget and value that the scale and sheet commands take by reference, and builds
// those commands lazily. Members are built in declaration order, so each sheet exists before the
// page placed on it, paginaEscala before escalaPronta, and proprietarios before paginaProjeto,
// which reads its grid.
struct ComandosCadTeste : ::testing::Test {
    ComandosCadTeste()
    {
        // The button is checkable so that a test can put it in the coupled state with setChecked.
        botaoCad.setCheckable(true);
        // Every message box is answered at once with 0 and recorded as "title: text". A test can
        // then compare the exact boxes shown, and no dialog blocks the run.
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return 0;
        });
    }
    // Removes the automatic answer, whose lambda captures this, before the fixture is gone.
    ~ComandosCadTeste() override { DefineRespostaAutomatica({}); }

    // Every service records its call; the link is never expected here.
    ServicosCad servicosCad()
    {
        ServicosCad s;
        // The call is recorded before the throw, so a command that reaches the link fails visibly,
        // and chamadas still shows that it got there.
        s.ligacao = [this]() -> LigacaoCad {
            chamadas << QStringLiteral("ligacao");
            throw Erro(QStringLiteral("sem CAD"));
        };
        // Connecting and activating the drawing both answer false, so no command can go on to
        // draw.
        s.conecta = [this] {
            chamadas << QStringLiteral("conecta");
            return false;
        };
        s.ativaDesenho = [this] {
            chamadas << QStringLiteral("ativaDesenho");
            return false;
        };
        s.trazFrente = [this] { chamadas << QStringLiteral("trazFrente"); };
        return s;
    }
    ComandosEscala& escala()
    {
        // The commands are built on the first call and kept, so every call in a test, including
        // folha(), works on the same ComandosEscala. Pages A and B are the ones the scale enables
        // and disables.
        if (!m_escala) {
            ServicosEscala s;
            s.cad = servicosCad();
            s.paginas = {&paginaA, &paginaB};
            s.botaoCad = &botaoCad;
            s.mostraProjeto = [this] { chamadas << QStringLiteral("mostraProjeto"); };
            m_escala = std::make_unique<ComandosEscala>(escalaPronta, projeto, std::move(s));
        }
        return *m_escala;
    }
    ComandosFolha& folha()
    {
        // Also built only once. It calls escala(), so the sheet commands share the same scale
        // commands and their recorded services.
        if (!m_folha) {
            ServicosFolha s;
            s.cad = servicosCad();
            // This check always answers true, so in these tests only the sheet and scale checks
            // can stop a command.
            s.verificaCondicoes = [this] {
                chamadas << QStringLiteral("verificaCondicoes");
                return true;
            };
            m_folha = std::make_unique<ComandosFolha>(projeto, escala(), escalaPronta, paginaProjeto,
                proprietarios->grade(), configuracao, casas, std::move(s));
        }
        return *m_folha;
    }
    void defineEscala(const QString& texto)
    {
        // Types the scale into the page's field, found by object name. findChild returns null when
        // no child has that name, so the name must match the page's control.
        paginaEscala.findChild<QLineEdit*>(QStringLiteral("edPlanta_EscalaDesenho"))->setText(texto);
    }

    Folha folhaEscala, folhaProjeto;
    QWidget paginaA, paginaB;
    QToolButton botaoCad;
    PaginaEscala paginaEscala {&folhaEscala};
    PaginaSobDemanda<PaginaEscala> escalaPronta {paginaEscala};
    std::unique_ptr<PaginaRegistro> proprietarios {CriaPaginaProfissionais(DialogosRegistro {})};
    PaginaProjeto paginaProjeto {proprietarios->grade(), &folhaProjeto};
    ProjetoAberto projeto;
    Configuracao configuracao;
    CasasDecimais casas;
    QStringList caixas;
    QStringList chamadas;

private:
    // Declared last, so these commands are destroyed before the widgets and values they were
    // given.
    std::unique_ptr<ComandosEscala> m_escala;
    std::unique_ptr<ComandosFolha> m_folha;
};

TEST_F(ComandosCadTeste, EscalaGuardaAsPaginasDadasENuncaDesabilitaOBotaoAcoplado)
{
    // Each case gives whether the pages are enabled, whether the button is checked (coupled), and
    // the button's expected enabled state. Only {false, false, false} disables the button. With
    // acoplado true, disabling the pages still leaves the button enabled.
    const struct {
        bool habilitado;
        bool acoplado;
        bool botao;
    } casos[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const auto& c : casos) {
        // Tags any failure with the two flags of the case.
        SCOPED_TRACE(testing::Message() << c.habilitado << c.acoplado);
        botaoCad.setChecked(c.acoplado);
        escala().HabilitaAbasEscala(c.habilitado);
        EXPECT_EQ(paginaA.isEnabled(), c.habilitado);
        EXPECT_EQ(paginaB.isEnabled(), c.habilitado);
        EXPECT_EQ(botaoCad.isEnabled(), c.botao);
    }
}

TEST_F(ComandosCadTeste, EscalaSemFolhaPedeONoDoProjetoENaoChegaAoCad)
{
    // The pages are disabled first, so the later check shows that the scale of 2500 alone enables
    // them.
    escala().HabilitaAbasEscala(false);
    // No scale and no sheet: 999, nothing asked.
    defineEscala(QStringLiteral("999"));
    EXPECT_EQ(escala().EscalaDesenhoAtual(), 999);
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_FALSE(paginaA.isEnabled());
    // A scale in force enables the pages that need it.
    defineEscala(QStringLiteral("2500"));
    EXPECT_EQ(escala().EscalaDesenhoAtual(), 2500);
    EXPECT_TRUE(paginaA.isEnabled());
    // Reading the scale and enabling the pages used no service at all.
    EXPECT_TRUE(chamadas.isEmpty());

    // With no sheet chosen, the calculation shows exactly one error box and asks for the project's
    // node. It calls no CAD service.
    escala().CalculaEscala(true);
    EXPECT_EQ(caixas,
        QStringList {QStringLiteral("Erro na definição da escala.: O tamanho da folha ainda não foi selecionada. Por "
                                    "favor selecionar.")});
    EXPECT_EQ(chamadas, QStringList {QStringLiteral("mostraProjeto")});
}

TEST_F(ComandosCadTeste, ComandosDaFolhaSemFolhaOuEscalaParamAntesDoCad)
{
    const QString semFolha = QStringLiteral(
        "Erro!!!: O tamanho da folha ainda não foi definido. Favor definir no menu \"Escala do Desenho\".");
    const struct {
        const char* nome;
        // A pointer to a member command, invoked in the loop as (folha().*c.comando)().
        void (ComandosFolha::*comando)();
        QString caixa;
    } casos[] = {
        {"Button44Click", &ComandosFolha::Button44Click, semFolha},
        {"JvXPButton33Click", &ComandosFolha::JvXPButton33Click, semFolha},
        {"Button17Click", &ComandosFolha::Button17Click,
            QStringLiteral("Erro!!: A escala do desenho ainda não foi definida. Favor definir.")},
    };
    // As the previous test shows, 999 reads as no scale, which is what Button17Click reports. The
    // first two commands report the missing sheet instead.
    defineEscala(QStringLiteral("999"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so every command is judged only on its own box and calls.
        caixas.clear();
        chamadas.clear();
        (folha().*c.comando)();
        EXPECT_EQ(caixas, QStringList {c.caixa});
        // On failure, prints the calls that were made.
        EXPECT_TRUE(chamadas.isEmpty()) << chamadas.join(u' ').toStdString();
    }
    // The north block without its vertex dialog: nothing at all.
    caixas.clear();
    folha().JvXPButton19Click();
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_TRUE(chamadas.isEmpty());
}

} // namespace
