// TfTarvo: the link to the CAD: connection at first show, the project drawing, docking.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "registros/ui/pagina_registro.h"

#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "cad/desenho_projeto.h"

#include "common/erros.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace
{

// How often a connected CAD is looked for, to notice that it has gone.
constexpr int kIntervaloVigiaCad = 2000; // ms

// The icon the CAD button falls back to when the link is dropped.
QIcon glifoDesconectado(const QStyle* estilo)
{
    return estilo->standardIcon(QStyle::SP_ComputerIcon);
}

} // namespace

void JanelaTarvoCad::TrazJanelaFrente()
{
    m_tarvo.TrazJanelaFrente(&m_tarvo);
}

// Carriage returns become newlines before the text is stored or shown, so "a\r\nb" becomes
// "a\n\nb". While `silenciosa` is set, the text is kept in `ultimoErro` for the caller instead of
// being shown.
void JanelaTarvoCad::MostraErro(const QString& titulo, const QString& texto)
{
    QString linhas = texto;
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (silenciosa) {
        ultimoErro = linhas;
        return;
    }
    MostraMensagemSistema(titulo, linhas);
}

void JanelaTarvoCad::MostraStatusCad(const QString& texto)
{
    m_status->setText(texto);
}

// The image is turned into a pixmap because the button's icon is built from one.
void JanelaTarvoCad::DefineBotaoCad(const QImage& glifo, const QString& dica)
{
    m_botao->setIcon(QPixmap::fromImage(glifo));
    m_botao->setToolTip(dica);
}

// Builds the CAD link state: the parameters, a socket connector and the window adapter bound to
// status panel 2 and the `autocad` button. The watcher timer is only created here; `ConectaCad`
// starts it after a link succeeds.
void TfTarvo::ligaCad()
{
    m_acad = std::make_unique<tAcadParams>();
    m_conectorCad = std::make_unique<ConectorSoquete>();
    m_janelaCad = std::make_unique<JanelaTarvoCad>(*this, sbGeralPaineis[2], autocad);
    criaComandosCad();
    m_vigiaCad = new QTimer(this);
    m_vigiaCad->setInterval(kIntervaloVigiaCad);
    // Every 2 s the watcher probes only while an application is held. If that application stops
    // answering, `desligaCad` drops it, and dropping it also stops the timer.
    connect(m_vigiaCad, &QTimer::timeout, this, [this] {
        if (m_acad->Aplicacao && !cadResponde())
            desligaCad();
    });
}

// Every later call dereferences `m_conectorCad` anew, so `ConectaCad`, `cadResponde` and
// `ligacaoCad` all use the replacement from then on.
void TfTarvo::defineConectorCad(std::unique_ptr<ConectorCad> conector)
{
    m_conectorCad = std::move(conector);
}

bool TfTarvo::ConectaCad()
{
    // On failure the link is torn down only when no application is held. An application kept from
    // an earlier link leaves the state and the watcher as they were.
    const bool ligado = ::ConectaCad(*m_acad, *m_conectorCad, *m_janelaCad);
    if (ligado)
        m_vigiaCad->start();
    else if (!m_acad->Aplicacao)
        desligaCad();
    return ligado;
}

// The link holds references to the three CAD objects, not copies. It stays usable only while
// `ligaCad`'s objects live and are not replaced.
LigacaoCad TfTarvo::ligacaoCad()
{
    return {*m_acad, *m_conectorCad, *m_janelaCad};
}

bool TfTarvo::cadResponde() const
{
    // the identifier that answered at connection: one probe, no call the CAD could keep busy
    return m_conectorCad->ObtemAplicacao(m_acad->ProgId) != nullptr;
}

// Returns the window to its disconnected look: no application, an empty status panel 2, and the
// computer icon with the "show" tooltip on the button. Calling it twice does no harm, because each
// step only resets state.
void TfTarvo::desligaCad()
{
    m_vigiaCad->stop();
    m_acad->Aplicacao.reset();
    sbGeralPaineis[2]->clear();
    autocad->setIcon(glifoDesconectado(style()));
    autocad->setToolTip(QStringLiteral("Mostrar AutoCAD"));
}

// Any `Erro` becomes `false`, so callers only learn whether the drawing opened.
bool TfTarvo::AbreDesenho(const QString& caminho)
{
    try {
        return ::AbreDesenho({*m_acad, *m_conectorCad, *m_janelaCad}, caminho);
    } catch (const Erro&) {
        return false; // the calling command decides what to show
    }
}

// Returns text for the status line. It is empty when no drawing is named, no application is held,
// or `GravaDesenhoAlterado` saved nothing. For example, path "C:/p/x.dwg" gives "Desenho do
// projeto salvo: x.dwg".
QString TfTarvo::gravaDesenhoProjeto()
{
    const QString caminho = m_paginaProjeto->nomeDesenho();
    if (caminho.isEmpty() || !m_acad->Aplicacao)
        return {};
    const QString nome = QFileInfo(caminho).fileName();
    try {
        if (::GravaDesenhoAlterado(*m_acad->Aplicacao, caminho))
            return QStringLiteral("Desenho do projeto salvo: %1").arg(nome);
    } catch (const Erro& e) {
        return QStringLiteral("O desenho do projeto (%1) não foi salvo: %2").arg(nome, e.mensagem());
    }
    return {};
}

// The standards are marked as loaded only after `CriaDesenhoProjeto` succeeds. An error goes
// through the CAD window's `MostraErro`, which keeps it in `ultimoErro` instead of showing it
// while `silenciosa` is set.
bool TfTarvo::desenhoProjetoNoCad()
{
    try {
        if (!::CriaDesenhoProjeto({*m_acad, *m_conectorCad, *m_janelaCad}, m_paginaProjeto->nomeDesenho()))
            return false;
    } catch (const Erro& e) {
        m_janelaCad->MostraErro(QStringLiteral("Erro!!!"), e.mensagem());
        return false;
    }
    m_paginaProjeto->marcaPadroesCarregados(true);
    return true;
}

// Pressed: link, open the project drawing, lock project opening, dock and redraw. Released:
// unlock, undock, rebuild the tree and return to the remembered page.
void TfTarvo::autocadClick(bool pressionado)
{
    if (pressionado) {
        if (!ConectaCad()) {
            // The signals are blocked so that unchecking does not call this handler again with
            // `false`, which would run the release path for a link that never existed.
            const QSignalBlocker bloqueio(autocad);
            autocad->setChecked(false);
            return;
        }
        if (!m_paginaProjeto->nomeDesenho().isEmpty())
            AbreDesenho(m_paginaProjeto->nomeDesenho());
        btAbrirProjeto->setEnabled(false);
        Arquivo1->menuAction()->setEnabled(false);
        // The page is remembered only when it is not already the CAD tools page. This keeps a
        // second press from overwriting the page to return to with the tools page itself.
        if (paginaAtiva() != u"tbFerramentasCAD")
            m_paginaAntesCad = {paginaAtiva(), subpaginaAtiva(paginaAtiva())};
        MostraPagina(QStringLiteral("tbFerramentasCAD"));
        aplicaLeiauteCad(true);
        TrazJanelaFrente(this);
        // The redraw is best effort: any `Erro` from the CAD is ignored.
        if (m_acad->Aplicacao) {
            try {
                m_acad->Aplicacao->ActiveDocument().Regen(0);
            } catch (const Erro&) {
            }
        }
        return;
    }
    btAbrirProjeto->setEnabled(true);
    Arquivo1->menuAction()->setEnabled(true);
    aplicaLeiauteCad(false);
    MontaArvoreProjeto();
    TrazJanelaFrente(this);
    // Nothing is restored if no page was remembered before docking.
    if (!m_paginaAntesCad.first.isEmpty())
        MostraPagina(m_paginaAntesCad.first, m_paginaAntesCad.second);
}

// Docked, the window takes the narrow geometry beside the CAD and the progress bar moves into the
// tools panel. Undocked, the side panel, status panels 1 and 2 and the progress bar come back.
void TfTarvo::aplicaLeiauteCad(bool acoplado)
{
    // Both geometries are derived from the screen's available area and its full width.
    const GeometriaAcoplamento g = acoplado
        ? GeometriaAcoplada(screen()->availableGeometry(), screen()->geometry().width())
        : GeometriaLiberada(screen()->availableGeometry(), screen()->geometry().width());
    // Docked, only the CAD tools decide the window's width: the other pages and two of the
    // status panels give way to the narrow column.
    QWidget* ferramentas = pagina(QStringLiteral("tbFerramentasCAD"));
    for (int i = 0; i < PaginaPrincipal->count(); ++i)
        if (QWidget* p = PaginaPrincipal->widget(i); p != ferramentas)
            p->setSizePolicy(acoplado ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
    PaginaPrincipal->updateGeometry(); // the window's layout takes the pages' new minimum
    sbGeralPaineis[1]->setVisible(!acoplado);
    sbGeralPaineis[2]->setVisible(!acoplado);
    PainelLateral->setVisible(!acoplado);
    (acoplado ? m_paginaFerramentasCad->painel() : PainelLateral)->layout()->addWidget(pb1);
    // The window's minimum size follows the layouts now, before the window is placed.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Forcing the layout now updates the window's minimum size. Without this, `setGeometry` could
    // be clamped by the old, wider minimum.
    layout()->invalidate();
    layout()->activate();
    // Docking leaves any maximized or minimized state, so the geometry set below takes effect.
    if (acoplado)
        showNormal();
    setGeometry(g.formulario);
    // The CAD window is moved only when an application is linked.
    if (m_acad->Aplicacao)
        PosicionaJanelaCad(*m_acad->Aplicacao, g.cad);
}

// Does nothing without a linked application, and ignores any `Erro` the CAD raises.
void TfTarvo::trazCadFrente()
{
    if (!m_acad->Aplicacao)
        return;
    try {
        m_acad->Aplicacao->TrazFrente();
    } catch (const Erro&) {
    }
}
