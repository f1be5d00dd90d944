#pragma once
// A drawing entity. The kinds the engine models have typed fields; any other kind keeps its
// DXF groups as read and is written back unchanged.
#include "prancheta/engine/dados_estendidos.h"
#include "prancheta/engine/grupo_dxf.h"
#include "prancheta/engine/handle.h"
#include "prancheta/engine/ponto3.h"

#include <QList>
#include <QString>
#include <QVector>

enum class TipoEntidade {
    Ponto,
    Linha,
    Polilinha, // LWPOLYLINE
    Texto,
    TextoM,
    Insercao,
    DefAtributo, // ATTDEF, only inside blocks
    Hachura, // solid fill with one polyline loop
    Imagem,
    Circulo,
    Arco,
    Bruta, // any other kind: raw groups
};

// DXF type name ("POINT") and automation object name ("AcDbPoint") of a modelled kind.
QString NomeDxf(TipoEntidade tipo);
QString NomeObjeto(TipoEntidade tipo);

enum class Espaco { Modelo = 0, Papel = 1 };

// An attribute of a block reference.
struct Atributo {
    Handle handle = 0;
    QString etiqueta;
    QString texto;
    bool visivel = true;
    Ponto3 posicao;
    Ponto3 alinhamento;
    double altura = 1;
    double rotacao = 0; // radians
    QString estilo = QStringLiteral("Standard");
    QString layer = QStringLiteral("0");
    int cor = 256;
    int alinhH = 0, alinhV = 0; // DXF 72 and 74
    QList<GrupoExtra> extras;
    bool operator==(const Atributo&) const = default;
};

struct Entidade {
    Handle handle = 0;
    TipoEntidade tipo = TipoEntidade::Ponto;
    Espaco espaco = Espaco::Modelo;
    QString layer = QStringLiteral("0");
    int cor = 256; // colour index; 256 by layer, 0 by block
    int espessura = -1; // lineweight, hundredths of mm; -1 by layer
    QString tipoLinha; // empty: by layer

    Ponto3 p0; // point, line start, text insertion, insert point, centre, image corner
    Ponto3 p1; // line end, text alignment point
    QVector<double> coordenadas; // polyline and hatch loop: x, y pairs
    QVector<double> curvaturas; // polyline bulges, one per vertex (empty: all zero)
    bool fechada = false;
    double elevacao = 0;
    // A polyline read as an old-style 2D POLYLINE keeps that form, and the handles of its VERTEX
    // records (one per vertex), in the file.
    bool polilinhaAntiga = false;
    QVector<Handle> handlesVertices;
    Handle handleFim = 0; // SEQEND after the vertices or the attributes

    QString texto;
    double altura = 1;
    double rotacao = 0; // radians
    double largura = 0; // MTEXT reference width
    QString estilo = QStringLiteral("Standard");
    int alinhH = 0, alinhV = 0; // TEXT 72 and 73
    int pontoFixacao = 1; // MTEXT attachment 1..9

    QString nomeBloco; // INSERT
    double escX = 1, escY = 1, escZ = 1;
    QList<Atributo> atributos;

    QString etiqueta; // ATTDEF tag
    QString prompt; // ATTDEF
    int flagsAtributo = 0; // ATTDEF 70: 1 invisible, 2 constant, 4 verify, 8 preset

    double raio = 0, anguloInicial = 0, anguloFinal = 0; // radians

    QString arquivoImagem; // IMAGE
    Ponto3 vetorU {1, 0, 0}, vetorV {0, 1, 0};
    double pixelsU = 1, pixelsV = 1;

    QString tipoBruto; // DXF type name of a raw entity
    GruposDxf brutos; // raw groups after group 0 (without extended data)
    GruposDxf seguintes; // raw sub-entities after the extended data (VERTEX … SEQEND)

    DadosEstendidos xdata;
    QList<GrupoExtra> extras;
    bool destacada = false;
    qint64 ordem = 0; // drawing order; lower draws first

    QString nomeDxf() const;
    QString nomeObjeto() const;
    // SEQEND follows the entity in the file.
    bool temFimSequencia() const
    {
        return (tipo == TipoEntidade::Polilinha && polilinhaAntiga)
            || (tipo == TipoEntidade::Insercao && !atributos.isEmpty());
    }
    // The point filters on group 10 test.
    Ponto3 pontoPrincipal() const;
    bool operator==(const Entidade&) const = default;
};

// Calls `f` on the handle of the entity and on those of its parts (attributes, vertices, SEQEND);
// `E` is Entidade or const Entidade.
template<typename E, typename F> void ParaCadaHandle(E& e, F&& f)
{
    f(e.handle);
    for (auto& a : e.atributos)
        f(a.handle);
    for (auto& h : e.handlesVertices)
        f(h);
    if (e.temFimSequencia())
        f(e.handleFim);
}

// AutoCAD's Alignment number of a text from its DXF 72/73 pair, and back.
int AlinhamentoTexto(int alinhH, int alinhV);
void AlinhamentoParaDxf(int alinhamento, int& alinhH, int& alinhV);
