/*
 * Declares the field builders. The CampoTexto mask and the CampoLista editability are optional;
 * they default to no mask and a list that cannot be typed into.
 */
#pragma once
// Small builders of the labelled fields of the main form's pages.
#include <QString>
#include <QStringList>

class DataOpcional;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

QLineEdit* CampoTexto(
    QFormLayout* formulario, const char* nome, const char* rotulo, const QString& mascara = QString());
QComboBox* CampoLista(
    QFormLayout* formulario, const char* nome, const char* rotulo, const QStringList& itens, bool editavel = false);
QPlainTextEdit* CampoMemo(QFormLayout* formulario, const char* nome, const char* rotulo);
DataOpcional* CampoData(QWidget* pai, const char* nome);
