#pragma once
// The attribute values of the sheet format's title block: the north data of the general
// perimeter's first vertex, the property, its owners, the areas, the professional and the scale
// bar, matched by tag when the block is inserted.
#include "cad/folhas/dados_norte.h"

#include <QStringList>

// The areas a sheet lists beside the general perimeter.
inline constexpr int kAreasNaFolha = 11;

// What the title block shows, as the project holds it. The owner texts come from the owners'
// routines of the project.
struct DadosFolha {
    tAreas areas; // element 0 is the general perimeter
    QString meridiano; // central-meridian combo text, "45° W"
    int itemDatum = 0; // 0 SIRGAS2000, otherwise SAD69
    QString datum; // datum combo text
    QDate hoje;
    DadosNorte norte; // of the general perimeter's first vertex, for today
    QString imovelNome, imovelMunicipio, imovelComarca, imovelCartorio, imovelUf, imovelSncr;
    // The five lines of the owners' text for drawings.
    QStringList linhasProprietarios;
    // The owners' name signed under the drawing.
    QString proprietarioAssinatura;
    // The general perimeter's document kind ("Matrícula") and number.
    QString documento, matricula;
    QString dataLevantamento;
    QString escala; // the scale text, "1000"
    QString profissional, profissao, crea, credenciamento, art;
    int casasAreaha = 4;
    int casasDistancia = 2;
};

// The scale-bar unit: the nearest whole number to scale / 100.
long UnidadeBarraEscala(double escala);

// The 76 pairs of the title block (two of them with an empty tag). Raises Erro when the project
// has no general perimeter with a vertex.
EtiquetasBloco AtributosFolha(const DadosFolha& dados);
