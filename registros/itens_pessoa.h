#pragma once
// The items of the person lists that the project file stores as text, and their indexes as the
// owner grids store them.
#include <QString>
#include <QStringList>

// "PESSOA FISICA", "PESSOA JURIDICA", "ESPÓLIO".
const QStringList& ItensTipoPessoa();
// The six civil states; only item 1 has a spouse.
const QStringList& ItensEstadoCivil();

// Index of the equal item, -1 when none is equal.
int IndiceTipoPessoa(const QString& texto);
// Index of the equal item; a text of older versions that begins with "Casado(a) em regime de com"
// is item 1; -1 otherwise.
int IndiceEstadoCivil(const QString& texto);
// Index of a state abbreviation, -1 when none is equal.
int IndiceUF(const QString& texto);
