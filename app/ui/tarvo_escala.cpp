// TfTarvo: the drawing scale: the suggestion from the sheet's drawing area, the scale in force
// and the pages that need one.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/core/paginas.h"
#include "app/core/tamanhos_folha.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pergunta.h"

#include "areas/registros_area.h"
#include "cad/escala_desenho.h"

#include <QApplication>
#include <QToolButton>

namespace
{

// Works out the drawing scale from the chosen sheet size. CalculaEscala takes that sheet's drawing
// area and the project's extents, which come either from the lines of the first area or from two
// corners picked in the CAD. It hands the resulting scale to the scale page as a suggestion. A
// scale text that parses enables the scale-dependent pages through HabilitaAbasEscala.
// EscalaDesenhoAtual returns the scale in force, or kSemEscala when there is none.
const QString kEscalaNaoDefinida = QStringLiteral("Escala não definida");

// Shows a waiting panel for the length of a scope.
class PainelAguardando
{
public:
    // processEvents lets the panel paint before the blocking CAD pick, while user input stays
    // queued.
    explicit PainelAguardando(QWidget* painel)
        : m_painel(painel)
    {
        m_painel->show();
        m_painel->raise();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~PainelAguardando() { m_painel->hide(); }
    PainelAguardando(const PainelAguardando&) = delete;
    PainelAguardando& operator=(const PainelAguardando&) = delete;

private:
    QWidget* m_painel;
};

} // namespace

void TfTarvo::ligaEscala()
{
    // A sheet click during project loading leaves the stored scale alone. selecionaExtensao always
    // asks for corners.
    connect(m_paginaEscala, &PaginaEscala::tamanhoFolhaClicado, this, [this] {
        if (!m_projeto->CarregandoProjeto)
            CalculaEscala(false);
    });
    connect(m_paginaEscala, &PaginaEscala::selecionaExtensao, this, [this] { CalculaEscala(true); });
    connect(m_paginaEscala, &PaginaEscala::escalaDesenhoMudou, this,
        [this](const QString& texto) { HabilitaAbasEscala(EscalaDefinida(texto).has_value()); });
}

void TfTarvo::HabilitaAbasEscala(bool habilitado)
{
    for (const QString& nome : PaginasEscala())
        pagina(nome)->setEnabled(habilitado);
    // never while docked: the same button undocks
    autocad->setEnabled(habilitado || autocad->isChecked());
}

// The sheet must be chosen (index 0 or higher) and its drawing area must be valid. The user picks
// the lower-left and upper-right corners instead when selecionar is set, when there are no areas,
// or when the first area's lines give no extents.
void TfTarvo::CalculaEscala(bool selecionar)
{
    const std::optional<AreaDesenho> area = AreaDesenhoDoItem(m_paginaEscala->itemTamanhoFolha());
    if (m_paginaEscala->tamanhoFolha() < 0) {
        MostraMensagem(QStringLiteral("Erro na definição da escala."),
            QStringLiteral("O tamanho da folha ainda não foi selecionada. Por favor selecionar."));
        SelecionaNoArvore(QStringLiteral("Projeto"));
        return;
    }
    if (!area) {
        MostraMensagem(QStringLiteral("Erro na definição da escala."),
            QStringLiteral("A área de desenho da folha \"%1\" não é válida. Corrija-a nas configurações.")
                .arg(m_paginaEscala->itemTamanhoFolha()));
        return;
    }
    std::optional<FaixasExtensao> faixas;
    if (!selecionar && !m_projeto->AreasProjeto().isEmpty())
        faixas = FaixasLinhas(m_projeto->AreasProjeto().first().Linhas);
    if (!faixas) {
        TrazJanelaFrente(this);
        MostraMensagemSistema(kEscalaNaoDefinida,
            QStringLiteral("Selecione as extensões do desenho, canto inferior esquerdo e canto superior direito, "
                           "para a definição da escala do desenho."));
        CantosDesenho cantos;
        {
            // The inner block ends the panel before the message about an empty pick shows.
            const PainelAguardando painel(pnAguardandoAutoCad[4]);
            cantos = SelecionaCantos({*m_acad, *m_conectorCad, *m_janelaCad}, [this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
        }
        if (cantos.vazio()) {
            MostraMensagemSistema(kEscalaNaoDefinida,
                QStringLiteral("ABORTADA a seleção das extensões do desenho para cálculo da escala!!!"));
            return;
        }
        // The east and north ranges come from the two picked corners.
        faixas = FaixasExtensao {cantos.faixaEste(), cantos.faixaNorte()};
    }
    m_paginaEscala->defineEscalaCalculada(EscalaCalculada(*faixas, *area));
}

int TfTarvo::EscalaDesenhoAtual()
{
    // A parsed scale also re-enables the pages, keeping them in step with the text.
    if (const std::optional<int> escala = EscalaDefinida(m_paginaEscala->escalaDesenho())) {
        HabilitaAbasEscala(true);
        return *escala;
    }
    // No scale in force: the suggestion is brought up to date for the user, who types the scale.
    if (m_paginaEscala->tamanhoFolha() >= 0)
        CalculaEscala(false);
    return kSemEscala;
}
