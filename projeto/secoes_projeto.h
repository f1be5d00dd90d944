#pragma once
// The record sections of the project file: one area record (header "#0130# " and one "#0131# "
// line per vertex row) per area register row, and one owners record (header "#0170# " and one
// "#0171# " line per owner) per neighbour row.
#include "areas/registros_area.h"
#include "common/grade_texto.h"
#include "projeto/proprietarios_confrontantes.h"

#include <QStringList>

class LinhasBytes;
#include <functional>

// Receives the written lines one at a time (the line may be reused after the call).
using SaidaLinhas = std::function<void(const QString&)>;

// LeSecaoGrade after checking that no row number lies beyond the file's line count (the grid
// grows to the row number, so a corrupt one would size it from nonsense). Raises ErroArquivo
// without a file name.
// Every reader appends to `faltas` (when given) what a section lacks of the count its header
// declares, as a file cut short leaves it.
int LeSecaoGradeProjeto(GradeTexto& grade, int h, const QStringList& linhas, QStringList* faltas = nullptr);
// The readers also take the lines over the file's bytes, decoded one at a time.
int LeSecaoGradeProjeto(GradeTexto& grade, int h, const LinhasBytes& linhas, QStringList* faltas = nullptr);

// Appends the area record of AreasProjeto[indice].
void GravaSecaoAreas(const tArea& area, int indice, const SaidaLinhas& saida);
// Reads the area record whose header is linhas[h] into `areas` (grown to hold its index) and
// returns the index of the first line after it. Raises ErroArquivo without a file name on an
// index or row count that is not an integer in range.
int LeSecaoAreas(tAreas& areas, int h, const QStringList& linhas, QStringList* faltas = nullptr);
int LeSecaoAreas(tAreas& areas, int h, const LinhasBytes& linhas, QStringList* faltas = nullptr);

// Appends the owners record of neighbour row indice + 1.
void GravaSecaoProprietarios(const tNomePropConfrontante& donos, int indice, const SaidaLinhas& saida);
int LeSecaoProprietarios(
    tNomePropConfrontantes& donos, int h, const QStringList& linhas, QStringList* faltas = nullptr);
int LeSecaoProprietarios(
    tNomePropConfrontantes& donos, int h, const LinhasBytes& linhas, QStringList* faltas = nullptr);
