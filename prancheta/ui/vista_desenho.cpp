/*
 * Paints the active drawing and turns mouse input into points, selections and view changes, with
 * ExecutaAcao guarding each user action. The framing (centre, height, width asked) is kept in
 * EstadoPrancheta and changed here only through defineEnquadramento. The drawing is painted into a
 * cached image that is rebuilt only after redesenha or a resize, while the overlay of snap mark,
 * rubber lines, selection window and picks is drawn on every paint. A left click reaches either a
 * client's pending pick, queued with enfileira, or the interpreter's waiting command. On-screen
 * picks gather in m_selecao until conclui or cancela hands them on.
 */
#include "prancheta/ui/vista_desenho.h"

#include "common/erros.h"
#include "prancheta/vista/selecao_tela.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

// Undo group depths are noted per drawing first; after a failure, groups above the noted depth are
// closed, so depth 1 before and 3 after means two terminaMarca calls. A drawing the action opened
// has no entry and is closed down to 0.
QString ExecutaAcao(EstadoPrancheta& estado, const std::function<void()>& acao)
{
    // undo groups open before the action (a client's, a command's) are left open
    QHash<const Documento*, int> marcas;
    for (int id : estado.ids())
        marcas.insert(estado.documento(id), estado.documento(id)->profundidadeMarcas());
    QString mensagem;
    try {
        acao();
        return {};
    } catch (const Erro& e) {
        mensagem = e.mensagem();
    } catch (const std::bad_alloc&) {
        mensagem = QStringLiteral("Memória insuficiente para concluir a operação.");
    } catch (const std::exception& e) {
        mensagem = QStringLiteral("Erro inesperado: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        mensagem = QStringLiteral("Erro inesperado.");
    }
    // This clean-up swallows its own failures, so nothing escapes to the caller; the message is
    // returned either way.
    try {
        if (estado.interpretador().aguardaEntrada())
            estado.interpretador().cancela();
        for (int id : estado.ids()) {
            Documento* d = estado.documento(id);
            while (d->profundidadeMarcas() > marcas.value(d, 0))
                d->terminaMarca();
        }
        estado.interpretador().mostra(mensagem);
    } catch (...) {
    }
    return mensagem;
}

VistaDesenho::VistaDesenho(EstadoPrancheta& estado, QWidget* pai)
    : QWidget(pai)
    , m_estado(estado)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(200, 150);
    setCursor(Qt::CrossCursor);
}

Enquadramento VistaDesenho::enquadramento() const
{
    Enquadramento q;
    q.tamanho = size();
    q.centro = m_estado.zoomCentro;
    // With no height set, 1000 units are shown. An asked width raises the height until that width
    // fits: 400 units wide on an 800 × 600 view needs 400 × 600 / 800 = 300.
    q.altura = m_estado.zoomTamanho > 0 ? m_estado.zoomTamanho : 1000;
    if (m_estado.zoomLargura > 0 && width() > 0)
        q.altura = std::max(q.altura, m_estado.zoomLargura * height() / width());
    return q;
}

void VistaDesenho::defineEnquadramento(Ponto3 centro, double altura)
{
    m_estado.zoomCentro = centro;
    // The clamp keeps the scale finite and non-zero; clearing zoomLargura lets this height rule
    // from now on.
    m_estado.zoomTamanho = std::clamp(altura, 1e-6, 1e12);
    m_estado.zoomLargura = 0;
    redesenha();
}

void VistaDesenho::defineEspaco(Espaco e)
{
    m_espaco = e;
    redesenha();
}

void VistaDesenho::redesenha()
{
    m_suja = true;
    update();
}

void VistaDesenho::zoomExtensao()
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    m_pintor.indice().atualiza(*d, m_espaco);
    const QRectF r = m_pintor.indice().extensao();
    // Nothing indexed means nothing to fit; a single point (zero extent, one item) still goes on
    // and is only centred by ajusta.
    if (r.isNull() && r.width() == 0 && r.height() == 0 && m_pintor.indice().itens().empty())
        return;
    Enquadramento q = enquadramento();
    q.ajusta(r);
    defineEnquadramento(q.centro, q.altura);
}

void VistaDesenho::resizeEvent(QResizeEvent*)
{
    m_suja = true;
}

void VistaDesenho::paintEvent(QPaintEvent*)
{
    Documento* d = m_estado.ativo();
    // The drawing is painted again only when it is dirty or resized; mouse moves call update, not
    // redesenha, so they just copy the image and redraw the overlay.
    if (m_suja || m_imagem.size() != size()) {
        QElapsedTimer relogio;
        relogio.start();
        m_imagem = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        QPainter pi(&m_imagem);
        m_falhaPintura.clear();
        try {
            if (d)
                m_pintor.pinta(pi, *d, enquadramento(), m_espaco);
            else
                pi.fillRect(m_imagem.rect(), PintorDesenho::fundo());
        } catch (const Erro& e) {
            m_falhaPintura = e.mensagem();
        } catch (const std::exception& e) {
            m_falhaPintura = QString::fromLocal8Bit(e.what());
        }
        if (!m_falhaPintura.isEmpty()) { // said on the view itself: a paint cannot stop for a message box
            pi.fillRect(m_imagem.rect(), PintorDesenho::fundo());
            pi.setPen(Qt::white);
            pi.drawText(m_imagem.rect().adjusted(10, 10, -10, -10), Qt::TextWordWrap,
                QStringLiteral("Não foi possível desenhar: %1").arg(m_falhaPintura));
        }
        m_suja = false;
        m_tempoPintura = relogio.elapsed();
    }
    QPainter p(this);
    p.drawImage(0, 0, m_imagem);
    try {
        desenhaSobreposicao(p);
    } catch (const std::exception&) {
        // the drawing itself is shown; only the marks over it are missing
    }
}

void VistaDesenho::desenhaSobreposicao(QPainter& p)
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    const Enquadramento q = enquadramento();
    const PedidoPick* pick = m_estado.pickPendente();
    // the point that node snap would take
    bool encaixou = false;
    const Ponto3 alvo = comSnap(m_mouse, &encaixou);
    // There is no snap mark while selecting, because clicks then pick entities, not points.
    if (encaixou && !selecionando()) {
        const QPointF s = q.paraTela(alvo);
        p.setPen(QPen(QColor(0, 200, 255), 2));
        p.drawRect(QRectF(s.x() - 5, s.y() - 5, 10, 10));
    }
    // rubber band of a corner pick, rubber line of a command
    p.setPen(QPen(QColor(255, 255, 255), 0, Qt::DashLine));
    if (pick && pick->tipo == PedidoPick::Tipo::Canto)
        p.drawRect(QRectF(q.paraTela(pick->base), q.paraTela(alvo)).normalized());
    else if (!pick)
        if (const std::optional<Ponto3> base = m_estado.interpretador().pontoBase())
            p.drawLine(q.paraTela(*base), q.paraTela(alvo));
    // selection window: blue and solid left to right, green and dashed right to left
    if (m_canto) {
        const QPointF a = q.paraTela(*m_canto);
        // A mouse exactly at the first corner's x counts as a window.
        const bool janela = m_mouse.x() >= a.x();
        p.setPen(QPen(janela ? QColor(80, 140, 255) : QColor(80, 220, 120), 0, janela ? Qt::SolidLine : Qt::DashLine));
        p.setBrush(janela ? QColor(80, 140, 255, 40) : QColor(80, 220, 120, 40));
        p.drawRect(QRectF(a, m_mouse).normalized());
        p.setBrush(Qt::NoBrush);
    }
    // entities picked so far: dashed over their extent
    p.setPen(QPen(QColor(255, 255, 0), 0, Qt::DashLine));
    // A cycle of one entity has no candidate to stand out (0).
    const Handle candidato = m_ciclo && m_ciclo->candidatos.size() > 1 ? m_ciclo->candidatos[m_ciclo->indice] : 0;
    for (Handle h : m_selecao) {
        const Entidade* e = d->entidade(h);
        double x0, y0, x1, y1;
        // Handles no longer found in the drawing, or entities without an extent, are skipped.
        if (!e || !ExtensaoVista(*d, *e, x0, y0, x1, y1))
            continue;
        // the candidate of clicks cycling at one place stands out
        if (h == candidato)
            p.setPen(QPen(QColor(255, 150, 0), 3));
        p.drawRect(QRectF(q.paraTela({x0, y0, 0}), q.paraTela({x1, y1, 0})).normalized().adjusted(-2, -2, 2, 2));
        if (h == candidato)
            p.setPen(QPen(QColor(255, 255, 0), 0, Qt::DashLine));
    }
    if (selecionando()) {
        p.setPen(QPen(QColor(255, 255, 255), 0));
        p.drawRect(QRectF(m_mouse.x() - kCaixaPick, m_mouse.y() - kCaixaPick, 2 * kCaixaPick, 2 * kCaixaPick));
    }
}

bool VistaDesenho::selecionando() const
{
    const PedidoPick* pick = m_estado.pickPendente();
    // A client's pending pick decides alone; the interpreter's request counts only when there is
    // none.
    if (pick)
        return pick->tipo == PedidoPick::Tipo::Selecao;
    return m_estado.interpretador().pedeSelecao();
}

Ponto3 VistaDesenho::comSnap(QPointF tela, bool* encaixou) const
{
    const Enquadramento q = enquadramento();
    const Ponto3 p = q.paraDesenho(tela);
    Documento* d = m_estado.ativo();
    if (!d)
        return p;
    // The aperture is in pixels and is turned into drawing units by the scale: at 0.6 px a unit,
    // 10 px is about 16.7 units. With no drawing, *encaixou is left as it was.
    const std::optional<Ponto3> no = SnapNo(*d, p, kAbertura / q.escala(), modoSnap());
    if (encaixou)
        *encaixou = no.has_value();
    return no.value_or(p);
}

int VistaDesenho::modoSnap() const
{
    const Documento* d = m_estado.ativo();
    if (!d)
        return 0;
    try {
        return d->variavel(QStringLiteral("OSMODE")).toInt();
    } catch (const Erro&) {
        return 0; // a drawing read without it
    }
}

void VistaDesenho::mousePressEvent(QMouseEvent* e)
{
    // The middle button, or Shift with the left button, starts a pan and is never a click.
    if (e->button() == Qt::MiddleButton || (e->button() == Qt::LeftButton && e->modifiers() & Qt::ShiftModifier)) {
        m_arrasto = e->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (e->button() == Qt::LeftButton) {
        // Inside ExecutaAcao, whatever the pick or the interpreter raises becomes a message
        // instead of leaving the event handler.
        const QString falha = ExecutaAcao(m_estado, [&] { clique(e->position()); });
        if (!falha.isEmpty())
            emit falhou(falha); // the window refreshes and shows it
    }
}

void VistaDesenho::mouseMoveEvent(QMouseEvent* e)
{
    m_mouse = e->position();
    if (m_arrasto) {
        // The centre moves against the drag, and y takes the opposite sign because pixels grow
        // down: a drag of 60 px to the right at 0.6 px a unit moves the centre 100 units left.
        const QPointF delta = m_mouse - *m_arrasto;
        m_arrasto = m_mouse;
        const Enquadramento q = enquadramento();
        const double s = q.escala();
        defineEnquadramento({q.centro.x - delta.x() / s, q.centro.y + delta.y() / s, 0}, q.altura);
    }
    const Ponto3 p = enquadramento().paraDesenho(m_mouse);
    emit posicao(p.x, p.y);
    update();
}

void VistaDesenho::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_arrasto && (e->button() == Qt::MiddleButton || e->button() == Qt::LeftButton)) {
        m_arrasto.reset();
        setCursor(Qt::CrossCursor);
    }
}

void VistaDesenho::wheelEvent(QWheelEvent* e)
{
    // One notch is 120; each notch forward divides the height by 1.25.
    const double passos = e->angleDelta().y() / 120.0;
    if (passos == 0)
        return;
    const Enquadramento q = enquadramento();
    const Ponto3 fixo = q.paraDesenho(e->position());
    const double fator = std::pow(1.25, -passos);
    // With the cursor at x = 600, the centre at 500 and one notch forward (fator 0.8), the new
    // centre is 600 − 100 × 0.8 = 520, and 80 units at the new scale span the pixels that 100 did.
    const double altura = q.altura * fator;
    // the drawing point under the cursor stays under it
    defineEnquadramento({fixo.x - (fixo.x - q.centro.x) * fator, fixo.y - (fixo.y - q.centro.y) * fator, 0}, altura);
}

void VistaDesenho::clique(QPointF tela)
{
    if (selecionando()) {
        selecionaClique(tela);
        return;
    }
    const PedidoPick* pick = m_estado.pickPendente();
    // With neither a pick pending nor a command waiting, a click does nothing.
    if (!pick && !m_estado.interpretador().aguardaEntrada())
        return;
    EntradaFila e;
    e.tipo = EntradaFila::Tipo::Ponto;
    e.ponto = comSnap(tela);
    // A pending pick takes the point from the queue; otherwise the interpreter takes it at once
    // and notifica announces the change.
    if (pick)
        m_estado.enfileira(e);
    else {
        m_estado.interpretador().ponto(e.ponto);
        m_estado.notifica();
    }
    redesenha();
}

void VistaDesenho::selecionaClique(QPointF tela)
{
    Documento* d = m_estado.ativo();
    if (!d)
        return;
    const Enquadramento q = enquadramento();
    const Ponto3 p = q.paraDesenho(tela);
    if (m_canto) {
        const PedidoPick* pick = m_estado.pickPendente();
        const FiltroSelecao filtro = pick ? pick->filtro : FiltroSelecao();
        // Entities in the rectangle, filtered as the pending pick asks, are appended unless they
        // are already picked.
        for (Handle h : SelecionaRetangulo(*d, m_indiceSelecao, *m_canto, p, filtro, m_espaco))
            if (!m_selecao.contains(h))
                m_selecao.append(h);
        m_canto.reset();
        update();
        return;
    }
    QVector<Handle> sob = EntidadesNoPonto(*d, m_indiceSelecao, p, kCaixaPick / q.escala(), m_espaco);
    if (sob.isEmpty()) {
        m_ciclo.reset();
        m_canto = p; // an empty spot starts a window
        return;
    }
    // a pick that asks for some kinds (a polyline) considers those only
    const PedidoPick* pick = m_estado.pickPendente();
    if (pick && !pick->filtro.vazio())
        sob.removeIf([&](Handle h) { return !pick->filtro.aceita(*d->entidade(h)); });
    // If the filter removes every entity under the box, the click takes nothing and starts no
    // window.
    if (!sob.isEmpty())
        tomaSobOPick(tela, std::move(sob));
}

void VistaDesenho::tomaSobOPick(QPointF tela, QVector<Handle> sob)
{
    const QPointF distancia = tela - (m_ciclo ? m_ciclo->tela : tela);
    // A repeat needs the same candidates and a click within kCaixaPick px, on each axis, of the
    // click that started the cycle, whose position is kept.
    if (m_ciclo && m_ciclo->candidatos == sob && std::abs(distancia.x()) <= kCaixaPick
        && std::abs(distancia.y()) <= kCaixaPick) {
        // the same place again: the next candidate instead of the one taken
        if (m_ciclo->acrescentou)
            m_selecao.removeOne(m_ciclo->candidatos[m_ciclo->indice]);
        // The index wraps: with 3 candidates, 2 goes back to 0. Only a candidate that this cycle
        // added was taken out above, so one picked before the cycle stays.
        m_ciclo->indice = (m_ciclo->indice + 1) % int(sob.size());
    } else {
        m_ciclo = Ciclo {tela, std::move(sob), 0, false};
    }
    const Handle h = m_ciclo->candidatos[m_ciclo->indice];
    // This is remembered so that the next repeat knows whether to take the handle out.
    m_ciclo->acrescentou = !m_selecao.contains(h);
    if (m_ciclo->acrescentou)
        m_selecao.append(h);
    if (m_ciclo->candidatos.size() > 1) {
        m_estado.interpretador().mostra(
            QStringLiteral("%1 de %2").arg(m_ciclo->indice + 1).arg(m_ciclo->candidatos.size()));
        m_estado.notifica();
    }
    update();
}

bool VistaDesenho::conclui()
{
    if (!selecionando())
        return false;
    // The view's state is cleared before handing on, so a new selection starts empty.
    const QVector<Handle> selecao = m_selecao;
    m_selecao.clear();
    m_canto.reset();
    m_ciclo.reset();
    // The queue gets the handles even when none were picked; the interpreter gets them only if
    // there are any, then an empty line as the Enter.
    if (m_estado.pickPendente()) {
        EntradaFila e;
        e.tipo = EntradaFila::Tipo::Selecao;
        e.handles = selecao;
        m_estado.enfileira(e);
    } else {
        if (!selecao.isEmpty())
            m_estado.interpretador().seleciona(selecao);
        m_estado.interpretador().entrada(QString());
        m_estado.notifica();
    }
    redesenha();
    return true;
}

void VistaDesenho::cancela()
{
    m_selecao.clear();
    m_canto.reset();
    m_ciclo.reset();
    if (m_estado.pickPendente())
        m_estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    else {
        m_estado.interpretador().cancela();
        m_estado.notifica();
    }
    redesenha();
}
