#pragma once
// The main form keeps an open project partly in its pages (owners, area register, areas) and the
// rest in a ModeloProjeto; these move a project read from a file into that state.
#include "common/grade_texto.h"
#include "projeto/modelo_projeto.h"

// The grids that have a page of their own, by role.
GradeTexto& GradeProprietariosDoModelo(ModeloProjeto& modelo);
const GradeTexto& GradeProprietariosDoModelo(const ModeloProjeto& modelo);
GradeTexto& GradeCadastroAreaDoModelo(ModeloProjeto& modelo);
const GradeTexto& GradeCadastroAreaDoModelo(const ModeloProjeto& modelo);
GradeTexto& GradeMarcosApoioDoModelo(ModeloProjeto& modelo);
GradeTexto& GradeEstacoesDoModelo(ModeloProjeto& modelo);
bool ProprietariosPresentes(const ModeloProjeto& modelo);
bool CadastroAreaPresente(const ModeloProjeto& modelo);

// `atual` takes from `lido` the grids the file held (the others stay as they were), the areas,
// the neighbours' owners and the version.
void MesclaLido(ModeloProjeto& atual, const ModeloProjeto& lido);
