/*
 * Tells the user in a message box that the program is ending, adding the report's path when one
 * was written.
 */
#include "platform/system/ui/aviso_falha.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>

void AvisaFalha(const QString& programa, const QString& arquivo)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Shows nothing outside the GUI thread of a QApplication, or on the offscreen platform.
    const bool visivel
        = app && QThread::currentThread() == app->thread() && QGuiApplication::platformName() != u"offscreen";
    if (!visivel)
        return;
    QString mensagem = QStringLiteral("O programa encontrou um erro inesperado e será fechado.");
    if (!arquivo.isEmpty())
        mensagem += QStringLiteral("\n\nUm relatório foi gravado em:\n") + QDir::toNativeSeparators(arquivo);
    QMessageBox::critical(nullptr, programa, mensagem);
}
