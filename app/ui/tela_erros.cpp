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
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(mErros);
    resize(600, 400);
}

void TfTelaErros::exibe(bool modal)
{
    setWindowTitle(m_lista.titulo());
    mErros->setPlainText(m_lista.linhas().join(u'\n'));
    if (modal) {
        exec();
    } else {
        show();
        raise();
    }
}
