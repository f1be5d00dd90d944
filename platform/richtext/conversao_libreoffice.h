#pragma once
// Conversions by LibreOffice headless: program and argument list (no shell), a private profile
// folder and a time-out.
#include <QByteArray>
#include <QString>

// The soffice program found on the PATH (or $KELDARA_SOFFICE); empty when not installed.
QString ProgramaLibreOffice();

// Converts the bytes of a file of extension `deExtensao` into `paraFiltro` ("docx",
// "rtf", "doc:MS Word 97", "pdf", "txt:Text (encoded):UTF8"); raises Erro naming `arquivo` when
// LibreOffice is missing, fails or exceeds the time-out.
QByteArray ConverteComLibreOffice(const QByteArray& bytes, const QString& deExtensao, const QString& paraFiltro,
    const QString& arquivo, int limiteSegundos = 120);
