#pragma once
// The error-list window that checks and imports fill.
#include "app/core/lista_erros.h"
#include <QDialog>

class QPlainTextEdit;

class TfTelaErros : public QDialog
{
    Q_OBJECT
public:
    explicit TfTelaErros(QWidget* pai = nullptr);

    ListaErros& lista() { return m_lista; }
    // Shows the list's lines under its title, modally or not.
    void exibe(bool modal);

    QPlainTextEdit* mErros = nullptr;

private:
    ListaErros m_lista;
};
