/*
 * A tool window that stays on top shows the error list in a read-only memo with no line wrapping.
 * Lines are kept in the ListaErros as they arrive. inicia empties the memo and exibe fills it in
 * one go, so the calls go inicia, then adiciona, then preparaExibicao and exibe.
 */
#include "app/ui/tela_erros.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfTelaErros::TfTelaErros(QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfTelaErros"));
    setWindowTitle(QString::fromUtf8(TituloListaErrosPadrao));
    mErros = new QPlainTextEdit(this);
    mErros->setObjectName(QStringLiteral("mErros"));
    mErros->setReadOnly(true);
    mErros->setLineWrapMode(QPlainTextEdit::NoWrap);
    mErros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mErros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(mErros);
    resize(600, 400);
}

void TfTelaErros::inicia(const QString& titulo)
{
    m_lista.inicia(titulo);
    setWindowTitle(titulo);
    mErros->clear();
}

void TfTelaErros::adiciona(const QString& linha)
{
    // The memo is filled when shown: thousands of findings are not laid out one by one.
    m_lista.adiciona(linha);
}

bool TfTelaErros::preparaExibicao(bool semAvisoVazio)
{
    // Whether there is anything to show is decided by the list itself.
    return m_lista.preparaExibicao(semAvisoVazio);
}

void TfTelaErros::exibe(bool modal)
{
    setWindowTitle(m_lista.titulo());
    mErros->setPlainText(m_lista.linhas().join(u'\n'));
    // A modal window blocks until it is closed; otherwise it is shown and raised above the others.
    if (modal) {
        exec();
    } else {
        show();
        raise();
    }
}
