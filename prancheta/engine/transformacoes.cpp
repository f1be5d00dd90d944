/*
 * Moves and rotates entities in place, builds block references with attributes and explodes
 * references into standalone entities. Building and exploding share one Transformacao: offset from
 * the block base, scale per axis, rotate, then move to the insertion point. Exploding reads the
 * reference through the Documento, deletes it and adds the transformed content, returning the new
 * handles.
 */
#include "prancheta/engine/transformacoes.h"

#include "common/erros.h"

#include <cmath>

namespace
{

void MovePontos(QVector<double>& xy, Ponto3 d)
{
    // Coordinates are flat x,y pairs; an odd trailing value is left alone.
    for (qsizetype i = 0; i + 1 < xy.size(); i += 2) {
        xy[i] += d.x;
        xy[i + 1] += d.y;
    }
}

Ponto3 Gira(Ponto3 p, Ponto3 base, double a)
{
    // Shift to the origin, rotate, shift back: base (1,0) and a quarter turn take (2,0) to (1,1).
    return GiraPonto(p - base, a) + base;
}

void GiraPontos(QVector<double>& xy, Ponto3 base, double a)
{
    for (qsizetype i = 0; i + 1 < xy.size(); i += 2) {
        const Ponto3 p = Gira({xy[i], xy[i + 1], 0}, base, a);
        xy[i] = p.x;
        xy[i + 1] = p.y;
    }
}

// The block-to-world transform of a reference: scale, rotate, move.
struct Transformacao {
    Ponto3 base, ponto, escala;
    double rotacao;
    Ponto3 aplica(Ponto3 p) const
    {
        // Base (0,0), scale 2, rotation π/2, insertion (10,0): point (1,0) becomes (2,0), then
        // (0,2), then (10,2).
        Ponto3 q {(p.x - base.x) * escala.x, (p.y - base.y) * escala.y, (p.z - base.z) * escala.z};
        return GiraPonto(q, rotacao) + ponto;
    }
};

void TransformaEntidade(Entidade& e, const Transformacao& t)
{
    // Lengths scale by the x factor alone, so under a non-uniform scale radius, height and width
    // still follow x.
    const double s = std::abs(t.escala.x);
    switch (e.tipo) {
    case TipoEntidade::Polilinha:
    case TipoEntidade::Hachura:
        // Polylines and hatches hold 2D coordinates, so the z part of the transform does not reach
        // them.
        for (qsizetype i = 0; i + 1 < e.coordenadas.size(); i += 2) {
            const Ponto3 p = t.aplica({e.coordenadas[i], e.coordenadas[i + 1], 0});
            e.coordenadas[i] = p.x;
            e.coordenadas[i + 1] = p.y;
        }
        break;
    // Every other type has both p0 and p1 transformed as points.
    default:
        e.p0 = t.aplica(e.p0);
        e.p1 = t.aplica(e.p1);
        break;
    }
    e.rotacao += t.rotacao;
    e.altura *= s;
    e.raio *= s;
    e.largura *= s;
    e.anguloInicial += t.rotacao;
    e.anguloFinal += t.rotacao;
    // A nested reference multiplies its own scales by the outer ones.
    if (e.tipo == TipoEntidade::Insercao) {
        e.escX *= t.escala.x;
        e.escY *= t.escala.y;
        e.escZ *= t.escala.z;
    }
}

} // namespace

void MoveEntidade(Entidade& e, Ponto3 d)
{
    e.p0 = e.p0 + d;
    e.p1 = e.p1 + d;
    MovePontos(e.coordenadas, d);
    for (Atributo& a : e.atributos) {
        a.posicao = a.posicao + d;
        a.alinhamento = a.alinhamento + d;
    }
}

void GiraEntidade(Entidade& e, Ponto3 base, double angulo)
{
    e.p0 = Gira(e.p0, base, angulo);
    e.p1 = Gira(e.p1, base, angulo);
    GiraPontos(e.coordenadas, base, angulo);
    // Image vectors are directions, so they rotate about the origin rather than the base.
    if (e.tipo == TipoEntidade::Imagem) {
        e.vetorU = GiraPonto(e.vetorU, angulo);
        e.vetorV = GiraPonto(e.vetorV, angulo);
    }
    e.rotacao += angulo;
    e.anguloInicial += angulo;
    e.anguloFinal += angulo;
    for (Atributo& a : e.atributos) {
        a.posicao = Gira(a.posicao, base, angulo);
        a.alinhamento = Gira(a.alinhamento, base, angulo);
        a.rotacao += angulo;
    }
}

Entidade NovaInsercao(Documento& d, const QString& nomeBloco, Ponto3 ponto, Ponto3 escala, double rotacao)
{
    const Bloco* b = d.bloco(nomeBloco);
    if (!b)
        throw Erro(QStringLiteral("O bloco %1 não existe no desenho.").arg(nomeBloco));
    Entidade e;
    e.tipo = TipoEntidade::Insercao;
    e.nomeBloco = b->nome;
    e.p0 = ponto;
    e.escX = escala.x;
    e.escY = escala.y;
    e.escZ = escala.z;
    e.rotacao = rotacao;
    e.layer = d.layerAtivo;
    const Transformacao t {b->base, ponto, escala, rotacao};
    for (const Entidade& def : b->entidades) {
        // Definitions with flag 2 produce no attribute; flag 1 makes the attribute invisible.
        if (def.tipo != TipoEntidade::DefAtributo || (def.flagsAtributo & 2))
            continue;
        Atributo a;
        a.etiqueta = def.etiqueta;
        a.texto = def.texto;
        a.visivel = !(def.flagsAtributo & 1);
        a.posicao = t.aplica(def.p0);
        a.alinhamento = t.aplica(def.p1);
        a.altura = def.altura * std::abs(escala.x);
        a.rotacao = def.rotacao + rotacao;
        a.estilo = def.estilo;
        // A definition on layer "0" takes the reference's layer, here the active layer.
        a.layer = def.layer == QLatin1String("0") ? e.layer : def.layer;
        a.cor = def.cor;
        a.alinhH = def.alinhH;
        a.alinhV = def.alinhV;
        e.atributos.append(a);
    }
    return e;
}

QVector<Handle> ExplodeInsercao(Documento& d, Handle insercao)
{
    const Entidade* ref = d.entidade(insercao);
    if (!ref || ref->tipo != TipoEntidade::Insercao)
        throw Erro(QStringLiteral("A entidade não é uma referência de bloco."));
    // A copy, because the reference is deleted below before the new entities are added.
    const Entidade ins = *ref;
    const Bloco* b = d.bloco(ins.nomeBloco);
    if (!b)
        throw Erro(QStringLiteral("O bloco %1 não existe no desenho.").arg(ins.nomeBloco));
    const Transformacao t {b->base, ins.p0, {ins.escX, ins.escY, ins.escZ}, ins.rotacao};
    QList<Entidade> novas;
    for (Entidade e : b->entidades) {
        // Attribute definitions and raw entities are left out; each copy loses its handle, moves
        // to the reference's space, and takes the reference's layer when on "0" and its colour
        // when colour is 0.
        if (e.tipo == TipoEntidade::DefAtributo || e.tipo == TipoEntidade::Bruta)
            continue;
        e.handle = 0;
        e.espaco = ins.espaco;
        if (e.layer == QLatin1String("0"))
            e.layer = ins.layer;
        if (e.cor == 0)
            e.cor = ins.cor;
        TransformaEntidade(e, t);
        novas.append(e);
    }
    // Attributes already hold their placement in drawing coordinates, so visible ones are copied
    // into texts as they stand.
    for (const Atributo& a : ins.atributos) {
        if (!a.visivel)
            continue;
        Entidade txt;
        txt.tipo = TipoEntidade::Texto;
        txt.espaco = ins.espaco;
        txt.layer = a.layer;
        txt.cor = a.cor;
        txt.texto = a.texto;
        txt.p0 = a.posicao;
        txt.p1 = a.alinhamento;
        txt.altura = a.altura;
        txt.rotacao = a.rotacao;
        txt.estilo = a.estilo;
        txt.alinhH = a.alinhH;
        txt.alinhV = a.alinhV;
        novas.append(txt);
    }
    d.apaga(insercao);
    // Handles come in block order, then the attribute texts.
    QVector<Handle> r;
    for (const Entidade& e : novas)
        r.append(d.adiciona(e));
    return r;
}
