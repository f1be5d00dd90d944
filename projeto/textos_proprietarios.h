#pragma once
// The fixed forms in which documents, spreadsheets and drawing texts name the owners of the
// property (the owners' grid sgProprietarios) and of each neighbour (ProprietariosConfrontantes).
#include "common/grade_texto.h"
#include "projeto/proprietarios_confrontantes.h"

#include <QString>
#include <QStringList>

// The description style of the settings "Memorial descritivo" (its item index): 0 names everyone,
// 1 names the first and then "outro" / "outros". Any other index is taken as 0.
inline constexpr int kDescreveTodos = 0;
inline constexpr int kDescrevePrimeiroEOutros = 1;

// Longest line of the title block's owner lines, and how many lines it has.
inline constexpr int kLarguraLinhaPlanta = 47;
inline constexpr int kLinhasPlanta = 5;

// The names joined in the style: "A", "A e B", "A, B e C" (style 0); "A", "A e outro",
// "A e outros" (style 1); empty for no name.
QString JuntaNomesEstilo(const QStringList& nomes, int estilo);

// The owner list of one neighbour: each name ("Espólio de " + name for an estate), then its
// spouse's name when there is one; an owner without a name still gives its spouse.
QStringList ListaProprietariosConfrontante(const tNomePropConfronts& donos);

// The owner list of neighbour row `linha` (the text of a row number) joined by ", " whatever the
// style; empty when the text is not a number or names no element of `donos` ("-1", "100000" for
// the property itself, "100001" on for its areas).
QString NomesProprietariosConfrontante(const tNomePropConfrontantes& donos, const QString& linha);

// The owner list of element `indice` (row − 1) in the style; empty when there is no such element.
QString TextoProprietariosConfrontante(const tNomePropConfrontantes& donos, int indice, int estilo);

// The owner list of the property from the owners' grid (type in column 1, name in column 2,
// spouse in column 17), rows 1 to the last, in the style; spouses left out when asked.
QString TextoProprietariosImovel(const GradeTexto& proprietarios, int estilo, bool excluiConjuges);

// The property's owners for the sheet's title block: five lines of at most 47 characters, each
// broken after its last blank within the first 47 (so it ends with that blank). A word longer
// than 47 characters is cut at 47; text left over after the fifth line ends it with "...".
QStringList LinhasProprietariosPlanta(const GradeTexto& proprietarios, int estilo, bool excluiConjuges);

// The text, or the text + CR LF + label + value when the value, trimmed, is not empty.
QString AcrescentaLinhaTexto(const QString& texto, const QString& rotulo, const QString& valor);

// The label "Desenhar Texto Confrontante" writes for a neighbour row (`linha`: its cells, index =
// column of the neighbours register): property name, SNCR, document, registry office, each owner
// with (when `incluiDocumentos`) its documents, and the notes, one per line (CR LF).
QString TextoConfrontantePlanta(const QStringList& linha, const tNomePropConfronts& donos, bool incluiDocumentos);
