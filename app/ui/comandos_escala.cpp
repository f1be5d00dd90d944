/*
 * Computes and applies the drawing scale. CalculaEscala takes the drawing area of the sheet chosen
 * on the scale page. It takes the extent either from the first area's lines or from two corners
 * picked in the CAD while a waiting panel is shown. It then writes the computed scale back to the
 * page. EscalaDesenhoAtual returns the scale in force and enables the pages that need it;
 * otherwise it refreshes the suggestion and returns kSemEscala. HabilitaAbasEscala switches those
 * pages and the CAD button together.
 */
#include "app/ui/comandos_escala.h"

#include "projeto/projeto_aberto.h"

#include "app/core/tamanhos_folha.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pergunta.h"

#include "areas/registros_area.h"
#include "cad/escala_desenho.h"

#include <QApplication>
#include <QToolButton>

namespace
{

// The title of both messages, the one asking for the extent and the one for an abandoned pick.
const QString kEscalaNaoDefinida = QStringLiteral("Escala não definida");

// Shows a waiting panel for the length of a scope.
class PainelAguardando
{
public:
    // The panel is shown and raised, then pending events run with user input excluded, so it is on
    // screen before the blocking CAD selection starts. The destructor hides it on any exit from
    // the scope, including an exception. Copying is deleted so that only one object hides the
    // panel.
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

ComandosEscala::ComandosEscala(
    const PaginaSobDemanda<PaginaEscala>& pagina, const ProjetoAberto& projeto, ServicosEscala servicos)
    : m_pagina(pagina)
    , m_projeto(projeto)
    , m_servicos(std::move(servicos))
{
}

void ComandosEscala::HabilitaAbasEscala(bool habilitado)
{
    // std::as_const keeps the Qt list from detaching when it is iterated in a range-for.
    for (QWidget* pagina : std::as_const(m_servicos.paginas))
        pagina->setEnabled(habilitado);
    // never while docked: the same button undocks
    QToolButton* autocad = m_servicos.botaoCad;
    // A checked button stays enabled even when habilitado is false.
    autocad->setEnabled(habilitado || autocad->isChecked());
}

void ComandosEscala::CalculaEscala(bool selecionar)
{
    const std::optional<AreaDesenho> area = AreaDesenhoDoItem(m_pagina->itemTamanhoFolha());
    // A negative sheet index means no sheet is chosen. In that case the project node is also
    // selected.
    if (m_pagina->tamanhoFolha() < 0) {
        MostraMensagem(QStringLiteral("Erro na definição da escala."),
            QStringLiteral("O tamanho da folha ainda não foi selecionada. Por favor selecionar."));
        m_servicos.mostraProjeto();
        return;
    }
    if (!area) {
        MostraMensagem(QStringLiteral("Erro na definição da escala."),
            QStringLiteral("A área de desenho da folha \"%1\" não é válida. Corrija-a nas configurações.")
                .arg(m_pagina->itemTamanhoFolha()));
        return;
    }
    std::optional<FaixasExtensao> faixas;
    // The first area is the general perimeter. Its line extent is used unless `selecionar` forces
    // a pick or there are no areas. If FaixasLinhas gives nothing, the corners are picked as well.
    if (!selecionar && !m_projeto.AreasProjeto().isEmpty())
        faixas = FaixasLinhas(m_projeto.AreasProjeto().first().Linhas);
    if (!faixas) {
        TrazJanelaFrente(&m_pagina.pagina()); // the main window
        MostraMensagemSistema(kEscalaNaoDefinida,
            QStringLiteral("Selecione as extensões do desenho, canto inferior esquerdo e canto superior direito, "
                           "para a definição da escala do desenho."));
        CantosDesenho cantos;
        {
            const PainelAguardando painel(m_servicos.cad.aguardando);
            cantos = SelecionaCantos(m_servicos.cad.ligacao(), m_servicos.cad.trazFrente);
        }
        // An empty pair of corners ends the command with the scale left unchanged.
        if (cantos.vazio()) {
            MostraMensagemSistema(kEscalaNaoDefinida,
                QStringLiteral("ABORTADA a seleção das extensões do desenho para cálculo da escala!!!"));
            return;
        }
        faixas = FaixasExtensao {cantos.faixaEste(), cantos.faixaNorte()};
    }
    m_pagina->defineEscalaCalculada(EscalaCalculada(*faixas, *area));
}

int ComandosEscala::EscalaDesenhoAtual()
{
    if (const std::optional<int> escala = EscalaDefinida(m_pagina->escalaDesenho())) {
        HabilitaAbasEscala(true);
        return *escala;
    }
    // No scale in force: the suggestion is brought up to date for the user, who types the scale.
    if (m_pagina->tamanhoFolha() >= 0)
        CalculaEscala(false);
    return kSemEscala;
}
