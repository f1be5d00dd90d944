#pragma once
// The registry stand-in: values kept in "registro.ini" of the base folder, by root
// ("HKEY_CLASSES_ROOT"), key path ("\LeicaGeoOffice.Application\CLSID") and value name (empty for
// the key's default value).
#include <QString>

// Empty when the key or the value is absent.
QString LeRegistro(const QString& raiz, const QString& chave, const QString& valor = {});
void GravaRegistro(const QString& raiz, const QString& chave, const QString& valor, const QString& dado);
