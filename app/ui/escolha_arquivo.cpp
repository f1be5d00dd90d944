#include "app/ui/escolha_arquivo.h"

#include <QFileDialog>

QString EscolhaArquivoDialogo::abre(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro)
{
    return QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
}
