#pragma once
// The DXF groups every entity kind shares, read and written in one place: number values, the
// common codes (handle, layer, colour, lineweight, linetype, space, owner), an application's 102
// groups and the subclass markers, a point by its three codes, the AcDbText fields of texts,
// attribute definitions and attributes, groups kept as extras, and extended data.
#include "prancheta/dxf/escritor_dxf.h"
#include "prancheta/engine/entidade.h"
#include "prancheta/engine/grupo_dxf.h"

// ---------------------------------------------------------------- reading

// Numbers of group values, parsed without a temporary string.
double RealDxf(const QString& v);
int InteiroDxf(const QString& v);

// Where the extended data (the first 1001 group) starts; the size when there is none.
qsizetype InicioXData(const GruposDxf& grupos);
// The extended data from `inicio` on.
DadosEstendidos ExtraiXData(const GruposDxf& grupos, qsizetype inicio);

// What the groups read so far of one entity say about the next.
struct LeituraGrupos {
    QString subclasse; // of the last marker (100): extras are written back after it
    bool em102 = false; // inside an application's 102 group
    bool temDono = false; // the owner (the first 330) was read: it is written anew
};

// The common fields of an entity or attribute; the last three are absent from an attribute.
struct CamposComuns {
    Handle& handle;
    QString& layer;
    int& cor;
    int* espessura = nullptr;
    QString* tipoLinha = nullptr;
    Espaco* espaco = nullptr;
};

// The groups before an entity's own (an application's 102 groups, kept as read, and the subclass
// marker) and the common codes; true when `g` was one of them.
bool ConsomeComum(const GrupoDxf& g, LeituraGrupos& l, QList<GrupoExtra>& extras, CamposComuns campos);
// A point by its codes `x`, `x` + 10 and `x` + 20; true when `g` is one of them.
bool LePontoDxf(const GrupoDxf& g, int x, Ponto3& p);

// The AcDbText fields a text, an attribute definition and an attribute share.
struct CamposTexto {
    Ponto3& posicao;
    Ponto3& alinhamento;
    QString& texto;
    double& altura;
    double& rotacao; // radians
    QString& estilo;
    int& alinhH;
};
bool LeCampoTexto(const GrupoDxf& g, CamposTexto t);

// ---------------------------------------------------------------- writing

// The extras kept after the subclass marker `subclasse`; with `principal`, also those read
// before any marker.
void EscreveExtras(EscritorDxf& w, const QList<GrupoExtra>& extras, const QString& subclasse, bool principal);
// Group 0 to the AcDbEntity part.
void EscreveCabecaEntidade(EscritorDxf& w, const char* tipo, Handle h, Handle dono, const QList<GrupoExtra>& extras,
    const QString& layer, int cor, int espessura, const QString& tipoLinha, Espaco espaco);
// The AcDbText part shared by texts, attribute definitions and attributes.
void EscreveCorpoTexto(EscritorDxf& w, Ponto3 posicao, double altura, const QString& texto, double rotacao,
    const QString& estilo, int alinhH, int alinhV, Ponto3 alinhamento);
// Writes extended data records.
void EscreveXData(EscritorDxf& w, const DadosEstendidos& x);
// The end of most kinds: the extras of the main subclass and the extended data.
void FechaEntidade(EscritorDxf& w, const Entidade& e, const QString& principal);
