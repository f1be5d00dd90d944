#pragma once
// The project's vertices copied into the register of used vertex codes.
#include "areas/registros_area.h"
#include "common/grade_texto.h"

// Appends a register row for every vertex code of the areas that the register does not hold yet
// (compared in upper case), numbers column 0 and returns how many were added.
int AdicionaVerticesProjeto(
    const tAreas& areas, GradeTexto& cadastro, const QString& nomeProjeto, const QString& meridianoCentral);
// The message shown after the copy.
QString MensagemVerticesAdicionados(int quantidade);
