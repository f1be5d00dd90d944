/*
 * A modal dialog that collects a credential code, a vertex type and a start code, and checks them
 * against an occupancy table before it closes. escolhe resets the form through FormShow, runs it
 * modally and returns the choice that OK accepted. Clicking a type fills in the proposed start
 * code from the occupancy and enables OK. OK passes the three fields to ConfereCriaPonto and keeps
 * the dialog open with a message when the check yields no choice. The occupancy is held only by
 * pointer, so the caller's table must stay alive while the dialog shows.
 */
#include "cad/ui/cria_ponto.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// Typing shows upper case.
void MaiusculasAoDigitar(QLineEdit* e)
{
    // textEdited fires only on user edits, so the setText below does not fire it again; text
    // already in upper case returns early and is left as typed.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t == t.toUpper())
            return;
        // setText moves the cursor to the end, so the saved position is restored and typing in the
        // middle carries on in place.
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}

} // namespace

TfCriaPonto::TfCriaPonto(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_mostraErro([this](const QString& titulo, const QString& texto) { QMessageBox::warning(this, titulo, texto); })
{
    setObjectName(QStringLiteral("TfCriaPonto"));
    setWindowTitle(QStringLiteral("Criar/Renomear  Vértices - Padrão Tarvo"));
    auto* l = new QVBoxLayout(this);

    auto* f = new QFormLayout;
    edCod = new QLineEdit(this);
    edCod->setObjectName(QStringLiteral("edCod"));
    edCod->setReadOnly(true);
    edCod->setMaxLength(3);
    edCod->setMaximumWidth(80);
    f->addRow(QStringLiteral("Código de Credenciamento"), edCod);
    l->addLayout(f);

    auto* grupo = new QGroupBox(QStringLiteral("Tipo de Vértice"), this);
    grupo->setObjectName(QStringLiteral("rgTipo"));
    auto* lg = new QVBoxLayout(grupo);
    rgTipo = new QButtonGroup(this);
    // Each button's id is its index in ItensTipoVertice, so checkedId and rgTipoClick's item both
    // index that list.
    for (int i = 0; i < ItensTipoVertice().size(); ++i) {
        auto* b = new QRadioButton(ItensTipoVertice()[i], grupo);
        rgTipo->addButton(b, i);
        lg->addWidget(b);
    }
    l->addWidget(grupo);

    auto* fi = new QFormLayout;
    edInicio = new QLineEdit(this);
    edInicio->setObjectName(QStringLiteral("edInicio"));
    edInicio->setMaxLength(4);
    edInicio->setMaximumWidth(80);
    MaiusculasAoDigitar(edInicio);
    fi->addRow(QStringLiteral("Número Inicial"), edInicio);
    l->addLayout(fi);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // OK stays off until a type is clicked, because the start code is proposed only then.
    Button1->setEnabled(false);
    l->addWidget(Button1, 0, Qt::AlignRight);

    connect(rgTipo, &QButtonGroup::idClicked, this, &TfCriaPonto::rgTipoClick);
    connect(Button1, &QPushButton::clicked, this, &TfCriaPonto::Button1Click);
}

void TfCriaPonto::FormShow(const QString& credencial, bool primeiroVago, const tVertExist& ocupacao)
{
    m_primeiroVago = primeiroVago;
    m_ocupacao = &ocupacao;
    m_escolha.reset();
    Button1->setEnabled(false);
    // A checked button in an exclusive group cannot be unchecked directly, so exclusivity is
    // lifted for the uncheck and then restored, which leaves no type chosen.
    if (QAbstractButton* marcado = rgTipo->checkedButton()) {
        rgTipo->setExclusive(false);
        marcado->setChecked(false);
        rgTipo->setExclusive(true);
    }
    // read-only, so the limit only guards typing: a longer code shows whole for OK to refuse it
    edCod->setMaxLength(std::max(3, int(credencial.size())));
    edCod->setText(credencial);
    edInicio->clear();
    raise();
    activateWindow();
}

void TfCriaPonto::rgTipoClick(int item)
{
    // Before any FormShow the occupancy pointer is null, and clicks do nothing.
    if (!m_ocupacao)
        return;
    // the first gap with the option, else the code after the highest used one
    edInicio->setText(m_ocupacao->ProximoNumeroLivre(LetraTipoVertice(item), m_primeiroVago));
    Button1->setEnabled(true);
}

void TfCriaPonto::Button1Click()
{
    if (!m_ocupacao)
        return;
    // The code is upper-cased first, so both the check and the field see it in upper case.
    edCod->setText(edCod->text().toUpper());
    const ConferenciaCriaPonto c = ConfereCriaPonto(edCod->text(), rgTipo->checkedId(), edInicio->text(), *m_ocupacao);
    if (!c.escolha) {
        m_mostraErro(QStringLiteral("Erro!!!"), c.erro);
        return; // stays open for the correction
    }
    m_escolha = c.escolha;
    accept();
}

std::optional<EscolhaCriaPonto> TfCriaPonto::escolhe(
    const QString& credencial, bool primeiroVago, const tVertExist& ocupacao)
{
    FormShow(credencial, primeiroVago, ocupacao);
    // Esc or closing the window gives nullopt. FormShow resets m_escolha, so only an OK in this
    // showing yields a value.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_escolha;
}
