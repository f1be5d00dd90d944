/*
 * Creates each form widget and sets its object name. The text, list and memo builders add the
 * widget as a labelled row of the form, which takes ownership of it. The date builder only parents
 * the widget to the one it is given and does not add a row.
 */
#include "app/ui/campos_formulario.h"

#include "registros/ui/data_opcional.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

QLineEdit* CampoTexto(QFormLayout* formulario, const char* nome, const char* rotulo, const QString& mascara)
{
    auto* e = new QLineEdit;
    // Names are Latin-1 widget identifiers, while labels are read as UTF-8 for their accented
    // text.
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    formulario->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

QComboBox* CampoLista(
    QFormLayout* formulario, const char* nome, const char* rotulo, const QStringList& itens, bool editavel)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setEditable(editavel);
    // The list starts with no item chosen, even when items are given.
    c->setCurrentIndex(-1);
    formulario->addRow(QString::fromUtf8(rotulo), c);
    return c;
}

QPlainTextEdit* CampoMemo(QFormLayout* formulario, const char* nome, const char* rotulo)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(QString::fromLatin1(nome));
    formulario->addRow(QString::fromUtf8(rotulo), m);
    return m;
}

DataOpcional* CampoData(QWidget* pai, const char* nome)
{
    auto* d = new DataOpcional(pai);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}
