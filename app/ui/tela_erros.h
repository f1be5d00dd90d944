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

    const ListaErros& lista() const { return m_lista; }
    // Empties the list and the memo and sets the caption (also on a window showing already).
    void inicia(const QString& titulo);
    void adiciona(const QString& linha);
    bool preparaExibicao(bool semAvisoVazio);
    // Shows the list's lines under its title, modally or not.
    void exibe(bool modal);

    QPlainTextEdit* mErros = nullptr;

private:
    ListaErros m_lista;
};
