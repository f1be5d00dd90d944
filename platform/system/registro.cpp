/*
 * Keeps string values in registro.ini under the base folder, mapping a root, a backslash-separated
 * key path and a value name to one INI key.
 */
#include "platform/system/registro.h"

#include "common/pastas.h"

#include <QSettings>
#include <QStringList>

namespace
{

// Example: root "hkey_classes_root", key "\A\B" and an empty value name give
// "HKEY_CLASSES_ROOT/A/B/@". Empty parts from leading or doubled backslashes are dropped.
QString ChaveIni(const QString& raiz, const QString& chave, const QString& valor)
{
    QStringList partes {raiz.toUpper()};
    for (const QString& p : chave.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        partes << p;
    partes << (valor.isEmpty() ? QStringLiteral("@") : valor);
    return partes.join(QLatin1Char('/'));
}

} // namespace

QString LeRegistro(const QString& raiz, const QString& chave, const QString& valor)
{
    const QSettings s(CaminhoBase(QStringLiteral("registro.ini")), QSettings::IniFormat);
    return s.value(ChaveIni(raiz, chave, valor)).toString();
}

void GravaRegistro(const QString& raiz, const QString& chave, const QString& valor, const QString& dado)
{
    QSettings s(CaminhoBase(QStringLiteral("registro.ini")), QSettings::IniFormat);
    s.setValue(ChaveIni(raiz, chave, valor), dado);
}
