#pragma once
// The large inputs every file benchmark measures, built the same way by the in-process benchmarks
// and by the whole-process measurements.
#include "common/grade_texto.h"
#include "prancheta/engine/documento.h"
#include "projeto/modelo_projeto.h"

// 100,000 POINTs on layer "Ponto", each with its own registered application and the 13 groups of
// a vertex's extended data.
constexpr int kPontosDesenho = 100000;
Documento DesenhoPontos();

// A project of 50 areas × 2,000 vertex rows.
constexpr int kAreasProjeto = 50;
constexpr int kVerticesArea = 2000;
ModeloProjeto ProjetoGrande();

// A table of 200,000 rows × 22 columns.
constexpr int kLinhasTabela = 200000;
constexpr int kColunasTabela = 22;
GradeTexto TabelaGrande();
