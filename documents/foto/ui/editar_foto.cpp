/*
 * Shows an EdicaoFoto's picture in a zoomable view and wraps it in a modal dialog whose buttons
 * forward to that edit object. VisaoFoto keeps only view state: the zoom, the widget position of
 * the picture's corner, the drag anchor and whether it is fitted. It reads the picture and the
 * selection from the EdicaoFoto it holds by reference, which is the dialog's member. Mouse drags
 * convert widget points to picture pixels and write the selection back. Each dialog action calls
 * the edit, then refits or repaints the view and refreshes the undo button. EditaImagem loads a
 * picture, runs the dialog and hands back the result.
 */
#include "documents/foto/ui/editar_foto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

VisaoFoto::VisaoFoto(EdicaoFoto& edicao, QWidget* pai)
    : QWidget(pai)
    , m_edicao(edicao)
{
    setObjectName(QStringLiteral("ImageEnVect1"));
    setMinimumSize(400, 300);
    // Without tracking, move events arrive only while a button is held, so mouseMoveEvent sees
    // drags only.
    setMouseTracking(false);
    setAutoFillBackground(true);
}

void VisaoFoto::enquadra()
{
    // Marking the view as fitted makes every later resize refit it, until a wheel zoom clears the
    // flag.
    m_ajustado = true;
    const QSize tamanho = m_edicao.imagem().size();
    // An empty picture leaves zoom 1 and the origin at zero, so paraImagem never divides by zero.
    if (tamanho.isEmpty()) {
        m_zoom = 1;
        m_origem = {};
    } else {
        // The smaller ratio keeps the whole picture inside the widget. For example, a 1000×300
        // picture in a 400×300 widget gives min(0.4, 1.0) = 0.4 and an origin of (0, (300 − 120) /
        // 2) = (0, 90).
        m_zoom = std::min(
            static_cast<double>(width()) / tamanho.width(), static_cast<double>(height()) / tamanho.height());
        m_origem = QPointF((width() - tamanho.width() * m_zoom) / 2, (height() - tamanho.height() * m_zoom) / 2);
    }
    update();
}

QPoint VisaoFoto::paraImagem(const QPointF& ponto) const
{
    const QPointF p = (ponto - m_origem) / m_zoom;
    // Floor rather than an int cast makes points left of or above the picture give negative
    // pixels. With origin (10, 10) and zoom 2, the widget point (9, 9) gives −0.5, which floors to
    // −1, where a cast would give 0.
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

void VisaoFoto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled first, so the area around a scaled-down picture shows the palette's
    // dark colour.
    p.fillRect(rect(), palette().dark());
    const QImage& imagem = m_edicao.imagem();
    if (imagem.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF alvo(m_origem, QSizeF(imagem.size()) * m_zoom);
    p.drawImage(alvo, imagem);
    const QRect s = m_edicao.selecao();
    if (!s.isEmpty()) {
        // The selection is stored in picture pixels and is mapped back with the same origin and
        // zoom as the picture.
        const QRectF r(m_origem + QPointF(s.topLeft()) * m_zoom, QSizeF(s.size()) * m_zoom);
        // A solid white outline under a dashed black one keeps the selection visible on both light
        // and dark pictures.
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(r);
    }
}

void VisaoFoto::resizeEvent(QResizeEvent*)
{
    // Only a fitted view refits on resize; a zoom chosen with the wheel survives window resizing.
    if (m_ajustado)
        enquadra();
}

void VisaoFoto::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_arrastando = true;
    // The anchor is kept in picture pixels, so a zoom during the drag does not move it.
    m_inicio = paraImagem(e->position());
    // A new press clears the previous selection before the drag defines the next one.
    m_edicao.limpaSelecao();
    update();
}

void VisaoFoto::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_arrastando)
        return;
    // The selection follows the cursor on each move, from the anchor to the current pixel.
    m_edicao.defineSelecao(QRect(m_inicio, paraImagem(e->position())));
    update();
}

void VisaoFoto::mouseReleaseEvent(QMouseEvent* e)
{
    // Releases of other buttons, and releases without a started drag, are ignored.
    if (!m_arrastando || e->button() != Qt::LeftButton)
        return;
    m_arrastando = false;
    m_edicao.defineSelecao(QRect(m_inicio, paraImagem(e->position())));
    update();
}

void VisaoFoto::wheelEvent(QWheelEvent* e)
{
    if (m_edicao.imagem().isNull())
        return;
    // One notch up multiplies the zoom by 1.25 and one down by 0.8, so one of each returns to the
    // same zoom. A zero vertical delta counts as a step down.
    const double fator = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    // The picture point under the cursor stays there.
    const QPointF cursor = e->position();
    // With the cursor at (100, 100), the origin at (0, 0) and factor 1.25, the new origin is (−25,
    // −25). The picture point under the cursor, 100/zoom before, is 125/(1.25·zoom) after, which
    // is the same point.
    m_origem = cursor - (cursor - m_origem) * fator;
    m_zoom *= fator;
    // Clearing the fitted flag stops resizeEvent from undoing this zoom.
    m_ajustado = false;
    update();
}

namespace
{

// The label is decoded as UTF-8 so texts such as "Girar 90°" keep their accents; the object name
// is Latin-1.
QPushButton* botao(const char* nome, const char* texto, QWidget* pai)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

TfEditarFoto::TfEditarFoto(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TfEditarFoto"));
    setWindowTitle(QStringLiteral("Editar Imagem"));
    resize(900, 700);
    auto* painel = new QWidget(this);
    auto* topo = new QHBoxLayout(painel);
    m_selecionar = botao("btnSelecionar", "Selecionar", painel);
    // The button toggles its checked state, but its handler only clears the selection.
    m_selecionar->setCheckable(true);
    auto* cortar = botao("btnCortar", "Cortar", painel);
    auto* girar = botao("btnGirar", "Girar 90°", painel);
    auto* enquadrar = botao("btnEnquadrar", "Enquadrar", painel);
    m_desfaz = botao("btnDesfaz", "Desfaz", painel);
    auto* melhorar = botao("btnMelhorar", "Melhorar Imagem", painel);
    for (QPushButton* b : {m_selecionar, cortar, girar, enquadrar, m_desfaz, melhorar})
        topo->addWidget(b);
    auto* proporcional = new QVBoxLayout;
    proporcional->addWidget(new QLabel(QStringLiteral("Selecionar Proporcional"), painel));
    m_proporcional = new QSlider(Qt::Horizontal, painel);
    m_proporcional->setObjectName(QStringLiteral("TrackBar1"));
    // The eleven positions 0–10 go straight to SelecaoProporcional through SelecionaProporcional.
    m_proporcional->setRange(0, 10);
    m_proporcional->setTickPosition(QSlider::TicksBelow);
    proporcional->addWidget(m_proporcional);
    topo->addLayout(proporcional);
    m_progresso = new QProgressBar(painel);
    m_progresso->setObjectName(QStringLiteral("ProgressBar1"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    m_progresso->setMaximumWidth(120);
    topo->addWidget(m_progresso);
    topo->addStretch();
    auto* cancelar = botao("btnCancelar", "Cancelar", painel);
    auto* ok = botao("btnOK", "OK", painel);
    topo->addWidget(cancelar);
    topo->addWidget(ok);

    // The view keeps a reference to this dialog's m_edicao, so both read and write the same
    // picture and selection.
    m_visao = new VisaoFoto(m_edicao, this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(painel);
    // Stretch factor 1 gives the view all extra height, while the button panel keeps its natural
    // size.
    l->addWidget(m_visao, 1);

    connect(m_selecionar, &QPushButton::clicked, this, &TfEditarFoto::Selecionar);
    connect(cortar, &QPushButton::clicked, this, &TfEditarFoto::Cortar);
    connect(girar, &QPushButton::clicked, this, &TfEditarFoto::Girar90);
    connect(enquadrar, &QPushButton::clicked, this, &TfEditarFoto::Enquadrar);
    connect(m_desfaz, &QPushButton::clicked, this, &TfEditarFoto::Desfaz);
    connect(melhorar, &QPushButton::clicked, this, &TfEditarFoto::MelhorarImagem);
    connect(m_proporcional, &QSlider::valueChanged, this, &TfEditarFoto::SelecionaProporcional);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel and OK only end exec with a result; EditaImagem decides what is returned.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TfEditarFoto::carrega(const QImage& imagem)
{
    m_edicao.carrega(imagem);
    m_progresso->setValue(0);
    // The fit comes after loading because it needs the new picture's size; atualiza then disables
    // undo if the edit allows none.
    m_visao->enquadra();
    atualiza();
}

void TfEditarFoto::Selecionar()
{
    m_edicao.limpaSelecao();
    m_visao->update();
}

void TfEditarFoto::Cortar()
{
    m_edicao.corta();
    // Cropping changes the picture's size, so the view is refitted before repainting.
    m_visao->enquadra();
    m_progresso->setValue(0);
    atualiza();
}

void TfEditarFoto::Girar90()
{
    m_edicao.gira90();
    m_progresso->setValue(0);
    // The view keeps its zoom and origin after the turn; Enquadrar refits it on request.
    atualiza();
}

void TfEditarFoto::Enquadrar()
{
    m_visao->enquadra();
}

void TfEditarFoto::Desfaz()
{
    m_edicao.desfaz();
    atualiza();
}

void TfEditarFoto::MelhorarImagem()
{
    m_edicao.melhora();
    m_progresso->setValue(0);
    atualiza();
}

void TfEditarFoto::SelecionaProporcional(int posicao)
{
    // The slider's new position replaces any selection drawn with the mouse.
    m_edicao.defineSelecao(SelecaoProporcional(posicao));
    m_visao->update();
}

void TfEditarFoto::atualiza()
{
    // The undo button follows the edit's own undo state after every change.
    m_desfaz->setEnabled(m_edicao.podeDesfazer());
    m_visao->update();
}

QImage EditaImagem(TfEditarFoto& formulario, const QImage& imagem)
{
    formulario.carrega(imagem);
    // Any result other than Accepted, including Cancel, Esc or closing the window, returns the
    // picture as given.
    if (formulario.exec() != QDialog::Accepted)
        return imagem;
    return formulario.imagem();
}
