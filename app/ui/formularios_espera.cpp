/*
 * Builds a dialog with the given object name and caption, plus an empty vertical layout for its
 * content.
 */
#include "app/ui/formularios_espera.h"

#include <QVBoxLayout>

FormularioEspera::FormularioEspera(const char* nome, const char* legenda, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QString::fromUtf8(legenda));
    new QVBoxLayout(this);
}
