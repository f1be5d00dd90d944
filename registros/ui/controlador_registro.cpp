/*
 * Binds a Registro to its page: the grid view, the edit group and its fields, the buttons and the
 * dialogs. Clicks and button presses move the register between showing, adding and editing. Field
 * values are read from and written to the widgets according to each field's mode. An
 * application-wide focus watch asks the leave question whenever focus leaves the group during an
 * open edit. The group is coloured, and marked with a property, while an edit is open.
 */
#include "registros/ui/controlador_registro.h"

#include "common/erros.h"
#include "platform/grade/modelo_grade.h"
#include "platform/grade/ui/visao_grade.h"
#include "registros/ui/data_opcional.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{
const QString kTituloApagar = QStringLiteral("Apagar Registro");
const QString kTituloSair = QStringLiteral("Sair sem aplicar Alterações");
} // namespace

bool EmEdicaoAberta(const QWidget* widget)
{
    // Walks up from the widget through its parents and is true when any of them is a group that
    // pintaGrupo marked as holding an open edit.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->property(kEdicaoAberta).toBool())
            return true;
    return false;
}

ControladorRegistro::ControladorRegistro(Registro& registro, ModeloGrade& modelo, VisaoGrade& visao, QWidget* grupo,
    BotoesRegistro botoes, QList<CampoRegistro> campos, DialogosRegistro dialogos, QObject* pai)
    : QObject(pai)
    , m_registro(registro)
    , m_modelo(modelo)
    , m_visao(visao)
    , m_grupo(grupo)
    , m_botoes(botoes)
    , m_campos(std::move(campos))
    , m_dialogos(std::move(dialogos))
{
    connect(&m_visao, &VisaoGrade::linhaSelecionada, this, &ControladorRegistro::aoClicarLinha);
    // A click on the row already selected selects it again: the row is shown once more.
    connect(&m_visao, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        // View rows count from 0 while register rows start at 1 below the headings, so view row 0
        // is register row 1.
        if (i.row() + 1 == m_registro.linhaAtual())
            aoClicarLinha(i.row() + 1);
    });
    // Selecting a range is allowed only for registers that describe a range-delete question.
    m_visao.permiteFaixa(static_cast<bool>(m_registro.descricao().perguntaApagarFaixa));
    if (m_botoes.adicionar)
        connect(m_botoes.adicionar, &QAbstractButton::clicked, this, &ControladorRegistro::adicionar);
    if (m_botoes.editar)
        connect(m_botoes.editar, &QAbstractButton::clicked, this, &ControladorRegistro::editar);
    if (m_botoes.apagar)
        connect(m_botoes.apagar, &QAbstractButton::clicked, this, &ControladorRegistro::apagar);
    if (m_botoes.aplicar) {
        connect(m_botoes.aplicar, &QAbstractButton::clicked, this, &ControladorRegistro::aplicar);
        m_botoes.aplicar->setVisible(false);
    }
    if (m_botoes.cancelar)
        connect(m_botoes.cancelar, &QAbstractButton::clicked, this, &ControladorRegistro::cancelar);
    // Watches focus across the whole application, not only this page; aoMudarFoco filters out the
    // moves that don't matter.
    connect(qApp, &QApplication::focusChanged, this, &ControladorRegistro::aoMudarFoco);
    m_grupo->setEnabled(false);
    m_grupo->setAutoFillBackground(true);
    m_modelo.atualiza();
    m_registro.seleciona(1);
    SelecionaLinhaGrade(m_visao, 1);
    mostra(1);
}

void ControladorRegistro::mostra(int linha)
{
    const CamposRegistro valores = m_registro.campos(linha);
    // Any row outside 1 to linhas()-1, such as the -1 used to clear, shows empty fields and counts
    // as having no record.
    const bool semRegistro = linha < 1 || linha >= m_registro.grade().linhas();
    for (const CampoRegistro& c : m_campos)
        defineCampo(c, valores.value(c.coluna), semRegistro);
}

// Fills the fields from a row of another grid without touching the register's state or its current
// row.
void ControladorRegistro::mostraValores(const GradeTexto& origem, int linha)
{
    for (const CampoRegistro& c : m_campos)
        defineCampo(c, origem.texto(linha, c.coluna));
}

CamposRegistro ControladorRegistro::camposDoGrupo() const
{
    CamposRegistro r;
    // Keyed by grid column, so if two fields share a column the later one's text wins.
    for (const CampoRegistro& c : m_campos)
        r.insert(c.coluna, textoCampo(c));
    return r;
}

void ControladorRegistro::selecionaLinha(int linha)
{
    // Moves the selection first, then goes through aoSelecionar so the leave question still guards
    // an open edit.
    SelecionaLinhaGrade(m_visao, linha);
    aoSelecionar(linha);
}

void ControladorRegistro::aoClicarLinha(int linha)
{
    // The click took the focus out of an open edit first: the guard asked then, and the focus
    // that came back into the group ("Não") keeps the row without a second question.
    if (m_registro.emEdicao() && m_grupo->isAncestorOf(QApplication::focusWidget())) {
        SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
        return;
    }
    aoSelecionar(linha);
}

void ControladorRegistro::aoSelecionar(int linha)
{
    // A "Não" to the leave question puts the selection back on the row being edited and keeps the
    // edit open.
    if (m_registro.emEdicao() && !podeSair()) {
        SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
        return;
    }
    for (QAbstractButton* b : {m_botoes.adicionar, m_botoes.editar, m_botoes.apagar})
        if (b)
            b->setEnabled(true);
    m_registro.seleciona(linha);
    m_grupo->setEnabled(false);
    pintaGrupo(false);
    mostra(m_registro.linhaAtual());
}

void ControladorRegistro::adicionar()
{
    const int linha = m_registro.adiciona();
    m_modelo.atualiza();
    SelecionaLinhaGrade(m_visao, linha);
    // Clears the fields for the new record; the grid row chosen by adiciona stays empty until the
    // edit is applied.
    mostra(-1);
    m_grupo->setEnabled(true);
    pintaGrupo(true);
    focaPrimeiroCampo();
}

void ControladorRegistro::editar()
{
    m_registro.edita();
    m_grupo->setEnabled(true);
    pintaGrupo(true);
    focaPrimeiroCampo();
}

void ControladorRegistro::apagar()
{
    const QList<int> selecao = m_visao.linhasSelecionadas();
    const auto& faixa = m_registro.descricao().perguntaApagarFaixa;
    // The range path is taken only when the register supports it and more than one row is
    // selected; topo and base are the first and last selected rows.
    if (faixa && selecao.size() > 1) {
        const int topo = selecao.first();
        const int base = selecao.last();
        // The flag stops aoMudarFoco from treating the focus that moves into the dialog as leaving
        // the edit.
        m_perguntando = true;
        const bool sim = m_dialogos.pergunta(kTituloApagar, faixa(m_registro.grade(), topo, base));
        m_perguntando = false;
        if (!sim)
            return;
        try {
            m_registro.apagaFaixa(topo, base);
        } catch (const Erro& e) {
            m_dialogos.aviso(e.mensagem());
        }
        atualizaGrade();
        m_grupo->setEnabled(false);
        pintaGrupo(false);
        SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
        mostra(m_registro.linhaAtual());
        return;
    }
    // The question is built from the fields on screen, not from the grid row.
    const QString texto = m_registro.perguntaApagar(camposDoGrupo());
    m_perguntando = true;
    const bool sim = m_dialogos.pergunta(kTituloApagar, texto);
    m_perguntando = false;
    if (!sim) {
        // Only registers that renumber whatever the answer change the grid on "Não", so the view
        // is refreshed only then.
        if (m_registro.recusaApagar()) {
            atualizaGrade();
            SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
            mostra(m_registro.linhaAtual());
        }
        return;
    }
    try {
        m_registro.apaga();
    } catch (const Erro& e) {
        // The rows are already gone from the grid, so the view is refreshed and the rest runs even
        // when the write fails.
        m_dialogos.aviso(e.mensagem()); // the grid keeps the change
    }
    atualizaGrade();
    m_grupo->setEnabled(false);
    pintaGrupo(false);
    SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
    mostra(m_registro.linhaAtual());
}

void ControladorRegistro::aplicar()
{
    QString erro;
    try {
        erro = m_registro.aplica(camposDoGrupo());
    } catch (const Erro& e) {
        // A failed write leaves the new fields in the grid, so the view is refreshed and the group
        // uncoloured before the message is shown.
        erro = e.mensagem();
        atualizaGrade();
        pintaGrupo(false);
    }
    if (!erro.isEmpty()) {
        (m_dialogos.erro ? m_dialogos.erro : m_dialogos.aviso)(erro);
        return;
    }
    atualizaGrade();
    pintaGrupo(false);
    SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
    emit aplicado(m_registro.linhaAtual());
}

void ControladorRegistro::cancelar()
{
    m_registro.abandona();
    pintaGrupo(false);
    atualizaGrade();
    selecionaLinha(m_registro.linhaAtual());
}

// Returns true at once when no edit is open. "Não" sends focus back to the first field and returns
// false. "Sim" drops the edit, clears the fields and reselects the current row.
bool ControladorRegistro::podeSair()
{
    if (!m_registro.emEdicao())
        return true;
    m_perguntando = true;
    const bool sim = m_dialogos.pergunta(kTituloSair, m_registro.descricao().perguntaSair);
    m_perguntando = false;
    if (!sim) {
        focaPrimeiroCampo();
        return false;
    }
    m_registro.abandona();
    mostra(-1);
    pintaGrupo(false);
    atualizaGrade();
    SelecionaLinhaGrade(m_visao, m_registro.linhaAtual());
    return true;
}

void ControladorRegistro::aoMudarFoco(QWidget* antes, QWidget* agora)
{
    // Ignored while a question is open, for moves from or to nothing, and when no edit is open.
    if (m_perguntando || !m_grupo || !antes || !agora || !m_registro.emEdicao())
        return;
    // Only a move from inside the group to another control of the same window leaves it.
    if (!m_grupo->isAncestorOf(antes) || m_grupo->isAncestorOf(agora) || agora == m_grupo)
        return;
    // A move into another window, such as a dialog, does not count as leaving.
    if (agora->window() != m_grupo->window())
        return;
    podeSair();
}

void ControladorRegistro::pintaGrupo(bool edicao)
{
    // Navigation asks this before leaving the page: an open edit keeps it.
    m_grupo->setProperty(kEdicaoAberta, edicao);
    if (m_botoes.aplicar)
        m_botoes.aplicar->setVisible(edicao);
    QPalette p = m_grupo->palette();
    if (edicao) {
        const auto cor = m_registro.descricao().corEdicao;
        // The colour is stored as 0x00BBGGRR, so 0x00FF9F40 gives red 64, green 159 and blue 255.
        p.setColor(QPalette::Window, QColor(int(cor & 0xFF), int((cor >> 8) & 0xFF), int((cor >> 16) & 0xFF)));
    } else {
        // Outside an edit the group takes the application's button colour rather than the colour
        // it had before.
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    }
    m_grupo->setPalette(p);
}

void ControladorRegistro::focaPrimeiroCampo()
{
    // Focus goes to the page's chosen widget, then the first field, then the group itself.
    if (m_botoes.foco)
        m_botoes.foco->setFocus(Qt::OtherFocusReason);
    else if (!m_campos.isEmpty())
        m_campos.first().widget->setFocus(Qt::OtherFocusReason);
    else
        m_grupo->setFocus(Qt::OtherFocusReason);
}

void ControladorRegistro::atualizaGrade()
{
    m_modelo.atualiza();
    emit gradeAlterada();
}

void ControladorRegistro::defineCampo(const CampoRegistro& campo, const QString& texto, bool semRegistro)
{
    QWidget* w = campo.widget;
    switch (campo.modo) {
    case ModoCampo::Texto:
    case ModoCampo::TextoExibido:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(texto);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setPlainText(texto);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setPlainText(texto);
        break;
    case ModoCampo::ComboTexto:
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // On a combo that is not editable, findText gives -1 for an absent text, which clears
            // the selection.
            if (c->isEditable())
                c->setCurrentText(texto);
            else
                c->setCurrentIndex(c->findText(texto));
        }
        break;
    case ModoCampo::ComboIndice:
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            bool ok = false;
            const int i = texto.toInt(&ok);
            // A number such as "2" selects item 2. A non-number, or a value at or above the item
            // count, clears the selection.
            c->setCurrentIndex(ok && i < c->count() ? i : -1);
        }
        break;
    case ModoCampo::ComboPrefixo:
    case ModoCampo::ComboPrefixoMantem:
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // ComboPrefixo clears on empty text. ComboPrefixoMantem clears only when there is no
            // record. Otherwise the first item whose first three characters equal the text is
            // chosen, and when none matches the previous selection stays.
            if (campo.modo == ModoCampo::ComboPrefixo ? texto.isEmpty() : semRegistro) {
                c->setCurrentIndex(-1);
                break;
            }
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).left(3) == texto) {
                    c->setCurrentIndex(i);
                    break;
                }
        }
        break;
    case ModoCampo::ComboMantem:
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A text not found among the items leaves the current selection as it was.
            const int i = c->findText(texto);
            if (i >= 0)
                c->setCurrentIndex(i);
        }
        break;
    case ModoCampo::Marca:
    case ModoCampo::MarcaOuVazio:
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setChecked(texto == QStringLiteral("1"));
        break;
    case ModoCampo::Data:
        if (auto* d = qobject_cast<DataOpcional*>(w))
            d->defineTexto(texto);
        break;
    }
}

QString ControladorRegistro::textoCampo(const CampoRegistro& campo) const
{
    QWidget* w = campo.widget;
    // This is the reverse of defineCampo for each mode. A widget of the wrong type gives empty
    // text.
    switch (campo.modo) {
    case ModoCampo::Texto:
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return p->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->toPlainText();
        break;
    case ModoCampo::TextoExibido:
        // Returns the text as the line edit displays it, not its underlying value.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->displayText();
        break;
    case ModoCampo::ComboTexto:
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->isEditable() || c->currentIndex() >= 0 ? c->currentText() : QString();
        break;
    case ModoCampo::ComboIndice:
        if (auto* c = qobject_cast<QComboBox*>(w))
            return QString::number(c->currentIndex());
        break;
    case ModoCampo::ComboPrefixo:
    case ModoCampo::ComboPrefixoMantem:
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentIndex() < 0 ? QString() : c->currentText().left(3);
        break;
    case ModoCampo::ComboMantem:
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentIndex() < 0 ? QString() : c->currentText();
        break;
    case ModoCampo::Marca:
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case ModoCampo::MarcaOuVazio:
        // Unchecked gives empty text here, unlike Marca, which gives "0".
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->isChecked() ? QStringLiteral("1") : QString();
        break;
    case ModoCampo::Data:
        if (auto* d = qobject_cast<DataOpcional*>(w))
            return d->texto();
        break;
    }
    return {};
}
