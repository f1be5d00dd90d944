/*
 * Moves the project's scalar values between a ModeloProjeto and the widgets under a root by
 * walking CamposEscalares(): each field gives its control's name and the mark under which the
 * model keeps its text. mostra puts a text into a widget and valorDe reads one back, choosing by
 * widget type. The field's type decides path conversion and whether a combo stores an item's
 * position or its text. aplicaEm can skip marks the model lacks and calls the caller's per-control
 * hooks around each write. Controls are looked up by name on every call.
 */
#include "app/ui/ligacao_projeto.h"

#include "app/ui/grupo_opcoes.h"
#include "registros/itens_pessoa.h"
#include "registros/ui/data_opcional.h"

#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"

#include "common/pastas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{

// Lists whose change handler must run even when the item read is the one already shown: the
// owner's person type and civil state.
constexpr int kReexecutaMudanca[] = {20, 27};
// The owner's civil state: older files hold texts that are no longer items.
constexpr int kMarcaEstadoCivil = 27;

// Linear search of the short list above.
bool reexecuta(int marca)
{
    for (int m : kReexecutaMudanca)
        if (m == marca)
            return true;
    return false;
}

int indiceDoItem(const QComboBox* c, int marca, const QString& valor)
{
    // An exact, case-sensitive match is tried first; only a civil-state text that matches no item
    // goes on to IndiceEstadoCivil, and an empty text stays unmatched (-1).
    const int i = c->findText(valor, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0 || marca != kMarcaEstadoCivil || valor.isEmpty())
        return i;
    return IndiceEstadoCivil(valor);
}

// A masked edit's value is the text it shows, its literals and blanks included.
QString textoEdicao(const QLineEdit* e)
{
    return e->inputMask().isEmpty() ? e->text() : e->displayText();
}

void mostra(QWidget* w, const CampoEscalar& campo, const QString& valor)
{
    if (auto* d = qobject_cast<DataOpcional*>(w)) {
        d->defineTexto(valor);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // An empty path stays empty instead of being resolved.
        e->setText(campo.tipo == TipoCampo::Caminho && !valor.isEmpty() ? ResolveCaminho(valor) : valor);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(valor);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // True only for the exact text "1".
        c->setChecked(valor == u'1');
    } else if (auto* g = qobject_cast<GrupoOpcoes*>(w)) {
        bool ok = false;
        const int i = valor.toInt(&ok);
        // A text that is not a number clears the choice (-1).
        g->defineIndice(ok ? i : -1);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        int i = -1;
        // Index fields store the item's position: "2" in a three-item list picks the third item,
        // while "3" or a non-number gives -1.
        if (campo.tipo == TipoCampo::Indice) {
            bool ok = false;
            i = valor.toInt(&ok);
            if (!ok || i >= c->count())
                i = -1;
        } else {
            i = indiceDoItem(c, campo.marca, valor);
        }
        // Clearing first makes the next setCurrentIndex a real change even when the same item is
        // read again, so the list's change handlers run.
        if (reexecuta(campo.marca))
            c->setCurrentIndex(-1);
        // An editable combo keeps a text that matches no item as typed; a fixed list shows no
        // choice instead.
        if (i < 0 && c->isEditable()) {
            c->setCurrentIndex(-1);
            c->setCurrentText(valor); // a text of no item is kept as typed
        } else {
            c->setCurrentIndex(i);
        }
    }
}

QString valorDe(const QWidget* w, const CampoEscalar& campo)
{
    if (auto* d = qobject_cast<const DataOpcional*>(w))
        return d->texto();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        const QString t = textoEdicao(e);
        return campo.tipo == TipoCampo::Caminho && !t.isEmpty() ? CaminhoParaGravar(t) : t;
    }
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) // lines end in CR LF, as the files hold them
        return p->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* g = qobject_cast<const GrupoOpcoes*>(w))
        return QString::number(g->indice());
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (campo.tipo == TipoCampo::Indice)
            return QString::number(c->currentIndex());
        // A fixed list with no choice reads as an empty text rather than whatever currentText
        // holds.
        return c->isEditable() || c->currentIndex() >= 0 ? c->currentText() : QString();
    }
    return {};
}

} // namespace

LigacaoProjeto::LigacaoProjeto(QWidget* raiz)
    : m_raiz(raiz)
{
}

QWidget* LigacaoProjeto::controle(const QWidget* raiz, const char* nome)
{
    // findChild searches the whole subtree, so a control may sit on any page under the root.
    return raiz->findChild<QWidget*>(QString::fromLatin1(nome));
}

void LigacaoProjeto::aplica(const ModeloProjeto& modelo, bool soPresentes, const EfeitosLigacao& efeitos) const
{
    aplicaEm(m_raiz, modelo, soPresentes, efeitos);
}

void LigacaoProjeto::aplicaEm(
    const QWidget* raiz, const ModeloProjeto& modelo, bool soPresentes, const EfeitosLigacao& efeitos) const
{
    for (const CampoEscalar& campo : CamposEscalares()) {
        if (soPresentes && !modelo.presente(campo.marca))
            continue; // what the file does not hold keeps what the form shows
        QWidget* w = controle(raiz, campo.controle);
        if (!w)
            continue;
        // With soPresentes the marks the model lacks were skipped above; otherwise their value is
        // applied like any other.
        const QString& valor = modelo.valor(campo.marca);
        const QString nome = QString::fromLatin1(campo.controle);
        // Hooks are found by control name: antes runs before the control takes the value, depois
        // after it has.
        if (auto f = efeitos.antes.find(nome); f != efeitos.antes.end())
            (*f)(valor);
        mostra(w, campo, valor);
        if (auto f = efeitos.depois.find(nome); f != efeitos.depois.end())
            (*f)(valor);
    }
}

void LigacaoProjeto::le(ModeloProjeto& modelo) const
{
    // Every control found is written back, whether or not the file held its mark; marks with no
    // control keep what the model had.
    for (const CampoEscalar& campo : CamposEscalares())
        if (const QWidget* w = controle(m_raiz, campo.controle))
            modelo.defineValor(campo.marca, valorDe(w, campo));
}

// Reported in table order.
QStringList LigacaoProjeto::semControle() const
{
    QStringList faltam;
    for (const CampoEscalar& campo : CamposEscalares())
        if (!controle(m_raiz, campo.controle))
            faltam.append(QString::fromLatin1(campo.controle));
    return faltam;
}
