/*
 * Keeps a settings record and the widgets that show it in step, both indexed by position in
 * TabelaConfiguracao(). registra finds each table entry's widget by object name, connects its
 * change signal to leControle and shows the stored value at once. leControle turns a widget's
 * state into the stored text and emits mudou; mostraControle and aplica go the other way. While
 * mostraControle writes into a widget, m_aplicando is raised, so the change signal that write
 * fires is not read back into the record.
 */
#include "app/ui/ligacao_configuracao.h"

#include "app/ui/grupo_opcoes.h"
#include "common/pastas.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

// Sized to the table up front so every index is valid; a slot stays null until registra finds a
// widget of that name.
LigacaoConfiguracao::LigacaoConfiguracao(QObject* pai)
    : QObject(pai)
    , m_controles(TabelaConfiguracao().size())
{
}

void LigacaoConfiguracao::registra(QWidget* raiz)
{
    // One walk of the tree, not one per setting.
    QHash<QString, QObject*> porNome;
    const QList<QObject*> filhos = raiz->findChildren<QObject*>();
    // Walked backwards because insert replaces: when two descendants share a name, the one first
    // in findChildren's order is the one kept.
    for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
        if (!(*it)->objectName().isEmpty())
            porNome.insert((*it)->objectName(), *it);
    // findChildren does not return the root itself, so it is added by hand; inserted last, it wins
    // over a descendant of the same name.
    porNome.insert(raiz->objectName(), raiz);
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        // value() gives null for a name with no widget; that slot stays empty and is what
        // semControle reports.
        QObject* c = porNome.value(QString::fromLatin1(tabela[i].controle));
        if (!c)
            continue;
        m_controles[i] = c;
        // Captures the index, not the widget, so leControle looks the control up through
        // m_controles when the signal fires.
        auto le = [this, i] { leControle(i); };
        // A widget of any other type is kept in m_controles but connected to nothing, and the read
        // and show branches ignore it too.
        if (auto* x = qobject_cast<QCheckBox*>(c))
            connect(x, &QCheckBox::toggled, this, le);
        else if (auto* x = qobject_cast<QLineEdit*>(c))
            connect(x, &QLineEdit::textChanged, this, le);
        else if (auto* x = qobject_cast<QPlainTextEdit*>(c))
            connect(x, &QPlainTextEdit::textChanged, this, le);
        else if (auto* x = qobject_cast<QSpinBox*>(c))
            connect(x, &QSpinBox::valueChanged, this, le);
        else if (auto* x = qobject_cast<GrupoOpcoes*>(c))
            connect(x, &GrupoOpcoes::indiceMudou, this, le);
        // Shows the current record at once; m_aplicando is raised inside, so the signal just
        // connected does not write the value back.
        mostraControle(i);
    }
}

QStringList LigacaoConfiguracao::semControle() const
{
    QStringList nomes;
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (!m_controles[i])
            nomes.append(QString::fromLatin1(tabela[i].controle));
    return nomes;
}

bool LigacaoConfiguracao::ehCaminho(std::size_t i)
{
    const TipoConfiguracao tipo = TabelaConfiguracao()[i].tipo;
    return tipo == TipoConfiguracao::Pasta || tipo == TipoConfiguracao::Arquivo;
}

QString LigacaoConfiguracao::caminhoGuardado(std::size_t i, const QString& mostrado) const
{
    const QString& guardado = m_configuracao.valorItem(i);
    // When the shown text is exactly what the stored value resolves to, the stored text is kept,
    // so showing a path never rewrites it; any other text counts as typed and goes through
    // CaminhoParaGravar.
    return mostrado == ResolveCaminho(guardado) ? guardado : CaminhoParaGravar(mostrado);
}

void LigacaoConfiguracao::leControle(std::size_t i)
{
    if (m_aplicando)
        return;
    QObject* c = m_controles[i];
    QString v;
    if (auto* x = qobject_cast<QCheckBox*>(c))
        v = x->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (auto* x = qobject_cast<QLineEdit*>(c))
        v = ehCaminho(i) ? caminhoGuardado(i, x->text()) : x->text();
    else if (auto* x = qobject_cast<QPlainTextEdit*>(c))
        v = x->toPlainText();
    else if (auto* x = qobject_cast<QSpinBox*>(c))
        v = QString::number(x->value());
    else if (auto* x = qobject_cast<GrupoOpcoes*>(c))
        v = QString::number(x->indice());
    else
        return;
    m_configuracao.defineItem(i, v);
    emit mudou(QString::fromLatin1(TabelaConfiguracao()[i].controle));
}

void LigacaoConfiguracao::mostraControle(std::size_t i)
{
    QObject* c = m_controles[i];
    const QString& v = m_configuracao.valorItem(i);
    // Raises m_aplicando for the rest of this call and restores the previous value on return, so a
    // nested call does not lower it early.
    const QScopedValueRollback guarda(m_aplicando, true);
    if (auto* x = qobject_cast<QCheckBox*>(c))
        x->setChecked(v == u"1");
    else if (auto* x = qobject_cast<QLineEdit*>(c))
        x->setText(ehCaminho(i) ? ResolveCaminho(v) : v);
    else if (auto* x = qobject_cast<QPlainTextEdit*>(c)) {
        // Only a differing text is written, so a record that already matches leaves the editor's
        // contents and cursor alone.
        if (x->toPlainText() != v)
            x->setPlainText(v);
    } else if (auto* x = qobject_cast<QSpinBox*>(c))
        x->setValue(v.toInt());
    else if (auto* x = qobject_cast<GrupoOpcoes*>(c))
        x->defineIndice(v.toInt());
}

void LigacaoConfiguracao::aplica(const Configuracao& configuracao)
{
    m_configuracao = configuracao;
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        // A slot without a widget does nothing here, as every qobject_cast of null fails; mudou is
        // still emitted for every entry, changed or not.
        mostraControle(i);
        emit mudou(QString::fromLatin1(tabela[i].controle));
    }
}
