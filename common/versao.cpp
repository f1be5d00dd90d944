/*
 * Returns the version text that the build supplies as a macro.
 */
#include "common/versao.h"

QString VersaoArquivo()
{
    return QStringLiteral(KELDARA_VERSAO);
}
