#pragma once
// The file dialogs of the main window behind one small interface, so that tests can answer them.
#include <QString>

class QWidget;

class EscolhaArquivo
{
public:
    virtual ~EscolhaArquivo() = default;
    // The file chosen to be opened; empty when the dialog was cancelled.
    virtual QString abre(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    // The file chosen to be written, with `extensao` added when typed without one; empty when
    // cancelled (what an implementation without save dialogs answers).
    virtual QString salva(
        QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro, const QString& extensao);
};

// The file dialogs of the desktop.
class EscolhaArquivoDialogo : public EscolhaArquivo
{
public:
    QString abre(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString salva(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro,
        const QString& extensao) override;
};
