/*
 * Builds the CAD tools page: a fixed-width panel holding one button for loading the standards, a
 * "Vértices" group and a "Divisas" group. Each button's click is wired straight to a page signal,
 * so the page does no work itself and its owner carries out every command. The only value it keeps
 * is the angle edit used by "Rotacionar Blocos", read and set through anguloBlocos and
 * defineAnguloBlocos. One long caption uses a local button class that wraps its text and reports a
 * height for a given width, so the layout gives it the lines it needs.
 */
#include "app/ui/pagina_ferramentas_cad.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The object name lets the button be found by name; the caption is the text shown.
QPushButton* Botao(const char* nome, const QString& legenda, QWidget* pai)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A button whose caption, longer than the panel is wide, wraps onto more lines.
class BotaoQuebraLinha : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // Returning true makes layouts ask heightForWidth, so the button grows taller when the caption
    // wraps onto more lines.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        // The text is measured in the width less a margin on each side; std::max(1, ...) keeps the
        // rectangle at least one pixel wide when the width is 12 or less.
        const QRect texto = fontMetrics().boundingRect(
            QRect(0, 0, std::max(1, largura - 2 * kMargem), 0), Qt::AlignCenter | Qt::TextWordWrap, text());
        // Never shorter than a plain button; for example, at width 200 the text wraps in 188
        // pixels, and three lines of 15 pixels give 45 + 12 = 57.
        return std::max(QPushButton::sizeHint().height(), texto.height() + 2 * kMargem);
    }
    // The hint is the height the caption needs when wrapped at 200 pixels.
    QSize sizeHint() const override { return {kLargura, heightForWidth(kLargura)}; }
    // Equal to the hint, so the layout never squeezes the button below its wrapped height.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // The caption is cleared so the style draws only the frame; the text is then drawn wrapped
        // inside the margins instead of on one line.
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.drawText(rect().adjusted(kMargem, 0, -kMargem, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
    }

private:
    static constexpr int kMargem = 6;
    static constexpr int kLargura = 200;
};

} // namespace

PaginaFerramentasCad::PaginaFerramentasCad(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaFerramentasCad"), folha)
    , m_painel(new TTarvoPanel(QStringLiteral("PainelCAD"), this))
{
    // Every group inherits this width through the panel's vertical layout.
    m_painel->setFixedWidth(300);
    auto* l = new QVBoxLayout(m_painel);
    QPushButton* padroes = Botao("JvXPButton5", QStringLiteral("Carregar Padrões do Tarvo no AutoCAD"), m_painel);
    l->addWidget(padroes);

    auto* vertices = new QGroupBox(QStringLiteral("Vértices"), m_painel);
    auto* lv = new QVBoxLayout(vertices);
    QPushButton* criar = Botao("Button47", QStringLiteral("Criar Vértices por Polilinha"), vertices);
    QPushButton* renomear = Botao("Button46", QStringLiteral("Renomear Vértices por Polilinha"), vertices);
    QPushButton* criarPonto = Botao("JvXPButton17", QStringLiteral("Criar Vértice no Ponto"), vertices);
    QPushButton* renomearPonto = Botao("JvXPButton18", QStringLiteral("Renomear Vértice no Ponto"), vertices);
    QPushButton* editarPonto = Botao("JvXPButton20", QStringLiteral("Editar Ponto Keldara"), vertices);
    QPushButton* bissetriz = Botao("JvXPButton16", QStringLiteral("Rotacionar Blocos Bissetriz Polilinha"), vertices);
    QPushButton* rotacionar = Botao("Button48", QStringLiteral("Rotacionar Blocos"), vertices);
    QPushButton* copiarRotacao = Botao("JvXPButton10", QStringLiteral("Copiar Rotação de Bloco"), vertices);
    // The caption wraps: the panel is narrower than it.
    QPushButton* copiarParalelas
        = new BotaoQuebraLinha(QStringLiteral("Copiar atributos de vértices de polilinhas paralelas"), vertices);
    copiarParalelas->setObjectName(QStringLiteral("JvXPButton36"));
    // The angle is kept as text with no validator; anguloBlocos returns whatever is typed.
    m_edRotBloco = new QLineEdit(QStringLiteral("90"), vertices);
    m_edRotBloco->setObjectName(QStringLiteral("edRotBloco"));
    m_edRotBloco->setMaximumWidth(60);
    auto* rotacao = new QHBoxLayout;
    // Stretch 1 gives the button the spare width, leaving the label and the 60-pixel edit at their
    // own size.
    rotacao->addWidget(rotacionar, 1);
    rotacao->addWidget(new QLabel(QStringLiteral("p/ Ângulo"), vertices));
    rotacao->addWidget(m_edRotBloco);
    // The order of these adds, not of creation, sets the order on screen: the rotation row comes
    // after the point buttons.
    lv->addWidget(criar);
    lv->addWidget(renomear);
    lv->addWidget(criarPonto);
    lv->addWidget(renomearPonto);
    lv->addWidget(editarPonto);
    lv->addLayout(rotacao);
    lv->addWidget(bissetriz);
    lv->addWidget(copiarRotacao);
    lv->addWidget(copiarParalelas);
    QPushButton* esconderNome = Botao("JvXPButton11", QStringLiteral("Esconder nome do vértice"), vertices);
    QPushButton* mostrarNome = Botao("JvXPButton12", QStringLiteral("Mostrar nome do vértice"), vertices);
    QPushButton* redesenhar = Botao("Button32", QStringLiteral("Apagar e Redesenhar Vértices no AutoCAD"), vertices);
    lv->addWidget(esconderNome);
    lv->addWidget(mostrarNome);
    lv->addWidget(redesenhar);
    l->addWidget(vertices);

    auto* divisas = new QGroupBox(QStringLiteral("Divisas"), m_painel);
    auto* ld = new QVBoxLayout(divisas);
    QPushButton* cadastro = Botao("JvXPButton7", QStringLiteral("Cadastro de Divisas"), divisas);
    QPushButton* realcar = Botao("JvXPButton8", QStringLiteral("Realçar Divisas Cadastradas"), divisas);
    QPushButton* retirar = Botao("JvXPButton9", QStringLiteral("Retirar realce das Divisas"), divisas);
    // The three "Divisas" buttons are stacked in this order.
    for (QPushButton* b : {cadastro, realcar, retirar})
        ld->addWidget(b);
    l->addWidget(divisas);
    // The stretch keeps the groups at the top of the panel.
    l->addStretch(1);
    // The panel goes into the page body; painel() hands out the same widget.
    corpo()->addWidget(m_painel);

    // Each connection forwards the click straight to a page signal, with nothing done in between.
    connect(padroes, &QPushButton::clicked, this, &PaginaFerramentasCad::carregarPadroes);
    connect(criar, &QPushButton::clicked, this, &PaginaFerramentasCad::criarVertices);
    connect(renomear, &QPushButton::clicked, this, &PaginaFerramentasCad::renomearVertices);
    connect(rotacionar, &QPushButton::clicked, this, &PaginaFerramentasCad::rotacionarBlocos);
    connect(copiarRotacao, &QPushButton::clicked, this, &PaginaFerramentasCad::copiarRotacao);
    connect(copiarParalelas, &QPushButton::clicked, this, &PaginaFerramentasCad::copiarAtributosParalelas);
    connect(bissetriz, &QPushButton::clicked, this, &PaginaFerramentasCad::rotacionarBissetriz);
    connect(criarPonto, &QPushButton::clicked, this, &PaginaFerramentasCad::criarVerticePonto);
    connect(renomearPonto, &QPushButton::clicked, this, &PaginaFerramentasCad::renomearVerticePonto);
    connect(editarPonto, &QPushButton::clicked, this, &PaginaFerramentasCad::editarPonto);
    connect(esconderNome, &QPushButton::clicked, this, &PaginaFerramentasCad::esconderNomeVertice);
    connect(mostrarNome, &QPushButton::clicked, this, &PaginaFerramentasCad::mostrarNomeVertice);
    connect(redesenhar, &QPushButton::clicked, this, &PaginaFerramentasCad::redesenharVertices);
    connect(cadastro, &QPushButton::clicked, this, &PaginaFerramentasCad::cadastroDivisas);
    connect(realcar, &QPushButton::clicked, this, &PaginaFerramentasCad::realcarDivisas);
    connect(retirar, &QPushButton::clicked, this, &PaginaFerramentasCad::retirarRealceDivisas);
}

QString PaginaFerramentasCad::anguloBlocos() const
{
    return m_edRotBloco->text();
}

void PaginaFerramentasCad::defineAnguloBlocos(const QString& angulo)
{
    m_edRotBloco->setText(angulo);
}
