#pragma once
// The neighbour of every side of an area: the neighbours register's rows (their runs along the
// general perimeter or their island rings) and the project's other areas are the candidates; a
// side takes the candidate that has it as one of its segments.
#include "areas/divisas.h"
#include "areas/registros_area.h"
#include "common/grade_texto.h"

// One neighbour candidate.
struct tConfrontante {
    QString Denominacao; // the neighbouring property's name, or the other area's name
    QString Nome; // what the side's neighbour cell shows
    QString Sncr;
    QString Reserva; // never written
    QString Codigo; // register row number, or 100001 + area index
    bool Preferencial = false; // register rows and public areas: the first such match wins
    PontosPlanos Vertices; // only the plane coordinates are used
};
using tConfrontantes = QList<tConfrontante>;

// The property's own values that the candidates and the island sides take.
struct DadosImovelConfrontantes {
    QString nomeProprietario; // edDados_Proprietario_Nome
    QString sncr; // edDados_Imovel_SNCR as shown (the bare mask when empty)
    QString proprietariosSemConjuges; // the owners' text without the spouses' names
};

inline const QString kIdProprioImovel = QStringLiteral("100000");
inline constexpr int kBaseIdArea = 100001;

// Whether the register holds no neighbour at all: no data row with any text. A row that is no
// property ("NÃO CONFRONTA") is a neighbour all the same.
bool SemConfrontantesCadastrados(const GradeTexto& confrontantes);

// The candidates of area a: the register rows but those describing a itself as an island, then
// the other areas from the last to the first but those linked to a. Empty when the register holds
// no neighbour.
tConfrontantes MontaConfrontantes(int a, const tAreas& areas, const GradeTexto& confrontantes,
    const GradeTexto& cadastroArea, const DadosImovelConfrontantes& imovel);

// The candidate that carries the side p1–p2: the first preferential one having it as a segment,
// else the last such candidate; −1 when none.
int ProcuraConfrontante(const tConfrontantes& candidatos, const IndicePolilinhas& indice, PontoPlano p1, PontoPlano p2);
int ProcuraConfrontante(const tConfrontantes& candidatos, PontoPlano p1, PontoPlano p2);

// Fills the neighbour fields of every side of area a (in `areas` itself). A side without a
// candidate of an island or a right-of-way strip faces the property ("100000").
void AtribuiConfrontantes(int a, tAreas& areas, const GradeTexto& confrontantes, const GradeTexto& cadastroArea,
    const DadosImovelConfrontantes& imovel);

// What "Localizar Divisas e Confrontantes" found over every side of every area: sides with a
// boundary, with a neighbour (the property itself counts) and with neither, as one short line.
QString ResumoLocalizacao(const tAreas& areas);
