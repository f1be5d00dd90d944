/*
 * Builds the drawing-scale page: an edit for the scale in force, a group of sheet-size options
 * filled from the settings, an edit for the suggested scale and a button to pick the drawing's
 * extents. Both scale edits come from one helper that lays out label, "1/" and edit on a grid row.
 * The page only raises signals: clicks on a sheet option, on the extents button and every change
 * of the drawing-scale text are forwarded, and the owner writes the suggested scale back through
 * defineEscalaCalculada. The drawing scale starts at, and is reset to, the no-scale text.
 */
#include "app/ui/pagina_escala.h"

#include "app/core/configuracao.h"
#include "app/core/tamanhos_folha.h"
#include "app/ui/grupo_opcoes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace
{

// A scale edit after its label and "1/", on one row of the grid.
QLineEdit* CampoEscala(QGridLayout* grade, int linha, const char* nome, const char* rotulo, QWidget* pai)
{
    // Columns 0 to 2 take label, "1/" and edit; the caller stretches column 3 so the row keeps to
    // the left, and the edit is capped at 120 pixels.
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(120);
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    grade->addWidget(new QLabel(QStringLiteral("1/"), pai), linha, 1, Qt::AlignRight);
    grade->addWidget(e, linha, 2);
    return e;
}

} // namespace

PaginaEscala::PaginaEscala(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaEscala"), folha)
{
    auto* grade = new QGridLayout;
    // Column 3 stays empty; stretching it holds columns 0 to 2 at their natural width.
    grade->setColumnStretch(3, 1);
    m_escalaDesenho = CampoEscala(grade, 0, "edPlanta_EscalaDesenho", "Escala do Desenho", this);
    // The starting text "999" also passes the validator set below.
    m_escalaDesenho->setText(semEscala());
    // Whole numbers only; a project file may still hold another text.
    m_escalaDesenho->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_escalaDesenho));
    corpo()->addLayout(grade);

    m_tamanhoFolha = new GrupoOpcoes(QStringLiteral("edPlanta_TamanhoFolha"), QStringLiteral("Tamanho da Folha"),
        ItensTamanhoFolha(Configuracao()), this);
    corpo()->addWidget(m_tamanhoFolha);

    auto* calculada = new QGridLayout;
    calculada->setColumnStretch(3, 1);
    m_escalaCalculada = CampoEscala(calculada, 0, "edPlanta_EscalaCalculada", "Escala Calculada", this);
    corpo()->addLayout(calculada);
    m_selecionaExtensao = new QPushButton(QStringLiteral("Selecionar extensões do desenho"), this);
    m_selecionaExtensao->setObjectName(QStringLiteral("btnProjeto_Seleciona_Extensao"));
    corpo()->addWidget(m_selecionaExtensao, 0, Qt::AlignLeft);

    // Only the radio buttons that exist now are connected; clicked is not emitted by setChecked,
    // so a project setting the index raises no signal.
    for (QRadioButton* b : m_tamanhoFolha->findChildren<QRadioButton*>())
        connect(b, &QAbstractButton::clicked, this, &PaginaEscala::tamanhoFolhaClicado);
    connect(m_selecionaExtensao, &QPushButton::clicked, this, &PaginaEscala::selecionaExtensao);
    // textChanged also fires on setText, so limpaEscalas resetting the field emits this signal as
    // well.
    connect(m_escalaDesenho, &QLineEdit::textChanged, this, &PaginaEscala::escalaDesenhoMudou);
}

QString PaginaEscala::semEscala()
{
    return QStringLiteral("999");
}

QString PaginaEscala::escalaDesenho() const
{
    return m_escalaDesenho->text();
}

QString PaginaEscala::escalaCalculada() const
{
    return m_escalaCalculada->text();
}

void PaginaEscala::defineEscalaCalculada(int escala)
{
    m_escalaCalculada->setText(QString::number(escala));
}

int PaginaEscala::tamanhoFolha() const
{
    return m_tamanhoFolha->indice();
}

QString PaginaEscala::itemTamanhoFolha() const
{
    const QList<QRadioButton*> itens = m_tamanhoFolha->findChildren<QRadioButton*>();
    const int i = tamanhoFolha();
    // No sheet chosen (-1) or an index past the buttons yields empty text rather than an
    // out-of-range access.
    return i >= 0 && i < itens.size() ? itens[i]->text() : QString();
}

void PaginaEscala::limpaEscalas()
{
    m_escalaDesenho->setText(semEscala());
    // The suggested scale goes back to empty, not to the no-scale text.
    m_escalaCalculada->clear();
}

void PaginaEscala::PreencheTamanhosFolha(const Configuracao& configuracao)
{
    defineTextosTamanhosFolha(configuracao);
    // Texts first, then the index, so the new list shows with nothing selected.
    m_tamanhoFolha->defineIndice(-1); // the list is new: no sheet is chosen
}

void PaginaEscala::defineTextosTamanhosFolha(const Configuracao& configuracao)
{
    const QStringList itens = ItensTamanhoFolha(configuracao);
    for (int i = 0; i < itens.size(); ++i)
        m_tamanhoFolha->defineItem(i, itens[i]);
}
