/*
 * Installs Qt's own Brazilian Portuguese texts from Qt's translations folder into the application.
 */
#include "platform/system/ui/traducao_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstalaTraducaoQt(QCoreApplication& aplicacao)
{
    // Parented to the application, so it lives as long as the application that uses it.
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
