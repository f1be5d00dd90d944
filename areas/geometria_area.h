#pragma once
// Plane geometry over an area's vertex rows: the rows' points, bounding rectangle and centroid.
#include "areas/registros_area.h"
#include "geodesy/geometria_plana.h"

// One point per row: name = Vertice, E and N from EsteCalculo and NorteCalculo. Raises
// ErroConversao for a coordinate that is not a number.
tPontos LinhasParaPontos(const tLinhasPlanilha& linhas);
// The same as plain points.
PontosPlanos PontosDasLinhas(const tLinhasPlanilha& linhas);
Retangulo RetanguloEnvolvente(const tLinhasPlanilha& linhas);
PontoPlano CentroRetangulo(const tLinhasPlanilha& linhas);
PontoPlano CentroidePoligono(const tLinhasPlanilha& linhas);
