#pragma once
// How documents name the title of the property, of one area and of a neighbour: the registry
// label ("Matrícula", "Transcrição", "Documentação") and the registry numbers.
#include "areas/registros_area.h"
#include "common/grade_texto.h"

#include <QString>

// The last comma of the text replaced by " e" ("1, 2, 3" gives "1, 2 e 3"); a text without a
// comma comes back unchanged.
QString UltimaVirgulaPorE(const QString& texto);

// The title of element `indice` of the areas. An area other than the general perimeter gives its
// type and name. The general perimeter gives the registry areas of the property (public areas and
// areas of another owner left out): "Matrículas" / "10, 20 e 30", "Matrícula" / "5 e Posse Sítio",
// and "Documentação:" / "MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA" when there are none. With both
// transcriptions and possessions, and for an index out of range, the outputs stay as they were.
void TextoDocumentacao(const tAreas& areas, int indice, QString& rotulo, QString& texto);

// The title of neighbour row `linha` of sgConfrontantes by its kind (column 17): "0" Matrícula and
// the number, "1" Transcrição and the number, "2" Documentação and "Posse " + the number; any other
// kind leaves the outputs as they were.
void DocumentoConfrontante(const GradeTexto& confrontantes, int linha, QString& rotulo, QString& texto);

// The decimals of the seconds of an angle text (45°30'12.345") set to `casas` places; a text
// without both "." and '"' stays as it is.
QString AjustaDecimaisSegundos(const QString& angulo, int casas);

// The suffix of an area's memorial and area sheet: empty for the general perimeter (index 0),
// "_" + type + "_" + name without accents for the others.
QString SufixoArea(const tAreas& areas, int indice);
