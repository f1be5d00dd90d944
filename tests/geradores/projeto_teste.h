#pragma once
// Projects and templates built in the tests of the document generators (and their benchmark).
#include "documents/geradores/opcoes_documentos.h"

#include "projeto/modelo_projeto.h"

#include <QString>
#include <QStringList>
#include <map>

// One vertex row and the side that starts at it.
struct LadoTeste {
    QString vertice;
    double norte = 0, este = 0;
    QString azimute; // packed DDD.MMSS
    QString distancia;
    QString tipo; // LA1..LN9
    QString id; // neighbour id
    QString nome; // boundary name
    QString margem, sentido, trecho, dominio;
    QString gps; // former name; the code when empty
};

tArea AreaTeste(const QString& tipo, const QString& nome, const QList<LadoTeste>& lados);
// Row `linha` of the neighbours register by column.
void DefineConfrontante(ModeloProjeto& p, int linha, const std::map<int, QString>& colunas);
void DefineValor(ModeloProjeto& p, const char* controle, const QString& valor);
// Row `linha` of the owners' grid by column.
void DefineProprietario(ModeloProjeto& p, int linha, const std::map<int, QString>& colunas);

// The end-to-end fixture: a perimeter of 8 vertices with a river and a road, two parcels
// (Matrícula 1.234 west, 5.678 east), four neighbours with owners and the road, two owners.
ModeloProjeto ProjetoFazenda();
// A perimeter of n vertices on a circle with a neighbour every 50 sides (the benchmark).
ModeloProjeto ProjetoGrande(int vertices);

// A property whose vertex rows carry the texts of a real table (ragged decimals, seconds that
// round up into the next second, a negative altitude): a perimeter of four vertices, a Matrícula
// and a Posse that share vertices with it, GPS names that differ from the codes but for M-0102,
// two owners (one with a spouse) and an estate; the confrontation complete.
ModeloProjeto ProjetoTresBarras();

// Options writing into `pasta` (delivery folders below it), dated 15/12/2026, with the shipped
// templates of data/Modelos.
OpcoesDocumentos OpcoesTeste(const QString& pasta);
// The shipped template folder of the repository.
QString PastaModelosRepositorio();

// A property of two areas for reading a whole memorial: a perimeter of eight vertices (M-, P- and
// V- codes) with a fence, a river, a right-of-way road, one neighbour on two stretches, a
// neighbour that changes along one fence and a fence that turns into a wall under one neighbour;
// and an island of another owner inside it by a lake, facing the perimeter.
ModeloProjeto ProjetoRecanto();
