#pragma once
// An area as a KML 2.2 document for Google Earth: the area as a red semi-transparent polygon
// seen from above its first vertex, and its vertices as named circle placemarks in the folder
// "Vértices". Longitudes and latitudes in decimal degrees, west and south negative.
#include "areas/registros_area.h"

#include <QByteArray>
#include <QString>

inline const QString kNamespaceKml = QStringLiteral("http://www.opengis.net/kml/2.2");

// Decimal degrees of a degree text (" 22°30'15.12345\" S" is -22.50420095...); 0 for a text that
// is no angle.
double GrausDecimaisTexto(const QString& angulo);

// The document's name for the file chosen: its file name less its three-letter extension
// (".kml", or another one typed in the dialog).
QString NomeDocumentoKml(const QString& arquivo);

// The UTF-8 KML text of the area, named `nome`. Names are escaped as XML. Raises Erro when the
// area has fewer than two vertices.
QByteArray DocumentoKml(const tArea& area, const QString& nome);

// Writes the area's document to `arquivo` through a temporary file renamed over it, so a failure
// leaves any old file untouched. Raises Erro for fewer than two vertices and ErroArquivo when the
// file cannot be written.
void ExportaKml(const tArea& area, const QString& arquivo);
