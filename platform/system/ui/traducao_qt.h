#pragma once
// Qt's own texts (the buttons of its dialogs, the file dialogs) in Brazilian Portuguese.
class QCoreApplication;

// Installs Qt's Brazilian Portuguese translation (Debian's qt6-translations-l10n) into the
// application; false when it is not installed, and Qt's texts stay in English.
bool InstalaTraducaoQt(QCoreApplication& aplicacao);
