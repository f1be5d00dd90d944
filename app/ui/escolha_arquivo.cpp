/*
 * Implements the file dialogs: the base save answers empty, as if cancelled, while the desktop
 * class opens a Qt file dialog.
 */
#include "app/ui/escolha_arquivo.h"

#include <QFileDialog>

QString EscolhaArquivoDialogo::abre(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro)
{
    return QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
}

QString EscolhaArquivo::salva(QWidget*, const QString&, const QString&, const QString&, const QString&)
{
    return QString();
}

QString EscolhaArquivoDialogo::salva(
    QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro, const QString& extensao)
{
    QFileDialog dlg(pai, titulo, pasta, filtro);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(extensao);
    // Only the first selected file is returned; value(0) gives an empty string if the list is
    // empty.
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
}
