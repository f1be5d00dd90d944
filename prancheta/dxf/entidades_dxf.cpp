/*
 * Converts the grouped records of DXF entities into Entidade values and back. kTipos maps each
 * modelled DXF type name to its kind, a per-group reader and a writer. EntidadeDeGrupos gives
 * every group before the extended data first to ConsomeComum, then to the kind's reader, and keeps
 * each group that neither takes as an extra tagged with the current subclass. An unknown type, or
 * a form the engine does not model, becomes a raw entity that keeps its groups as read. Old-style
 * POLYLINE records with their VERTEX and SEQEND records are read by LePolilinhaAntiga and written
 * back in that same form.
 */
#include "prancheta/dxf/entidades_dxf.h"

#include "prancheta/dxf/grupos_entidade_dxf.h"
#include "prancheta/dxf/texto_dxf.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace
{

using T = TipoEntidade;

// ---------------------------------------------------------------- reading, one function per kind

// What a kind's reader keeps across the groups of one entity.
struct LeituraEntidade {
    // The common groups' state, including the current subclass that each extra is tagged with.
    LeituraGrupos comum;
    QString partesM; // MTEXT: chunks in 3, the last part in 1
    bool textoM = false;
    bool bruta = false; // a form the engine does not model: the entity is kept raw
};

// Each reads one of the kind's own groups; false for a group it does not model (kept as an extra).
using LeGrupo = bool (*)(Entidade& e, const GrupoDxf& g, LeituraEntidade& l);

bool LePonto(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    return LePontoDxf(g, 10, e.p0);
}

bool LeLinha(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    return LePontoDxf(g, 10, e.p0) || LePontoDxf(g, 11, e.p1);
}

bool LePolilinha(Entidade& e, const GrupoDxf& g, LeituraEntidade& l)
{
    const int c = g.codigo;
    if (c == 10) {
        // Each 10 starts a vertex with x and a placeholder y of 0, and the next 20 overwrites that
        // y. A 20 before any 10 falls through to the last branch and is kept as an extra.
        e.coordenadas.append(RealDxf(g.valor));
        e.coordenadas.append(0);
    } else if (c == 20 && !e.coordenadas.isEmpty()) {
        e.coordenadas.last() = RealDxf(g.valor);
    } else if (c == 42) {
        // A 42 applies to the last vertex read, and the list is padded with zeros. For example, 10
        // 20 10 20 42=0.5 gives n 2 and curvaturas [0, 0.5].
        const int n = int(e.coordenadas.size() / 2);
        if (e.curvaturas.size() < n)
            e.curvaturas.resize(n);
        if (n > 0)
            e.curvaturas[n - 1] = RealDxf(g.valor);
    } else if (c == 70) {
        // Bit 1 is the closed flag. The other bits are kept as an extra 70, which FlagsPolilinha
        // merges back. For example, 129 gives fechada true and the extra "128".
        e.fechada = InteiroDxf(g.valor) & 1;
        if (InteiroDxf(g.valor) & ~1)
            e.extras.append({l.comum.subclasse, c, QString::number(InteiroDxf(g.valor) & ~1)});
    } else if (c == 38) {
        e.elevacao = RealDxf(g.valor);
    } else if ((c == 40 || c == 41) && RealDxf(g.valor) != 0) {
        // A nonzero width cannot be modelled, so EntidadeDeGrupos makes the whole entity raw.
        l.bruta = true; // widths
    } else if (c != 90 && c != 40 && c != 41 && c != 91) { // the count and zero widths are written anew
        return false;
    }
    return true;
}

CamposTexto TextoDe(Entidade& e)
{
    // Gathers the text fields of e for LeCampoTexto to fill.
    return {e.p0, e.p1, e.texto, e.altura, e.rotacao, e.estilo, e.alinhH};
}

bool LeTexto(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    if (LeCampoTexto(g, TextoDe(e)))
        return true;
    // TEXT keeps its vertical alignment in 73, while ATTDEF uses 74.
    if (g.codigo != 73)
        return false;
    e.alinhV = InteiroDxf(g.valor);
    return true;
}

bool LeDefAtributo(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    if (LeCampoTexto(g, TextoDe(e)))
        return true;
    switch (g.codigo) {
    case 74:
        e.alinhV = InteiroDxf(g.valor);
        return true;
    case 2:
        e.etiqueta = g.valor;
        return true;
    case 3:
        e.prompt = g.valor;
        return true;
    case 70:
        e.flagsAtributo = InteiroDxf(g.valor);
        return true;
    default:
        return false;
    }
}

bool LeTextoM(Entidade& e, const GrupoDxf& g, LeituraEntidade& l)
{
    if (LePontoDxf(g, 10, e.p0))
        return true;
    switch (g.codigo) {
    case 3:
    case 1:
        // The 3 chunks and the closing 1 are joined in file order. textoM records that any text
        // part was read, so an MTEXT without one leaves e.texto untouched.
        l.partesM += g.valor;
        l.textoM = true;
        return true;
    case 40:
        e.altura = RealDxf(g.valor);
        return true;
    case 41:
        e.largura = RealDxf(g.valor);
        return true;
    case 71:
        e.pontoFixacao = InteiroDxf(g.valor);
        return true;
    case 72:
        // Only the value 1 is consumed, since the writer always writes 72 as 1. Any other value is
        // kept as an extra.
        return InteiroDxf(g.valor) == 1; // left to right, written anew
    case 50:
        e.rotacao = RealDxf(g.valor); // radians in MTEXT
        return true;
    case 7:
        e.estilo = g.valor;
        return true;
    default:
        return false;
    }
}

bool LeInsercao(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    if (LePontoDxf(g, 10, e.p0))
        return true;
    switch (g.codigo) {
    case 2:
        e.nomeBloco = g.valor;
        return true;
    case 41:
        e.escX = RealDxf(g.valor);
        return true;
    case 42:
        e.escY = RealDxf(g.valor);
        return true;
    case 43:
        e.escZ = RealDxf(g.valor);
        return true;
    case 50:
        // INSERT angles are read in degrees and kept in radians, while MTEXT's 50 is stored as
        // read.
        e.rotacao = qDegreesToRadians(RealDxf(g.valor));
        return true;
    case 66: // attributes follow: written anew from them
        return true;
    default:
        return false;
    }
}

// The groups of the modelled form are written anew (its loop was read by LeHachura).
bool LeHachuraGrupo(Entidade&, const GrupoDxf& g, LeituraEntidade&)
{
    // Every hatch group that LeHachura accepted is dropped here, because EscreveHachura writes the
    // form anew. Only a group 1000 is kept as an extra.
    return g.codigo != 1000;
}

bool LeImagem(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    if (LePontoDxf(g, 10, e.p0) || LePontoDxf(g, 11, e.vetorU) || LePontoDxf(g, 12, e.vetorV))
        return true;
    switch (g.codigo) {
    case 13:
        e.pixelsU = RealDxf(g.valor);
        return true;
    case 23:
        e.pixelsV = RealDxf(g.valor);
        return true;
    case 90: // class version, written anew
        return true;
    default:
        return false;
    }
}

bool LeCirculo(Entidade& e, const GrupoDxf& g, LeituraEntidade&)
{
    if (LePontoDxf(g, 10, e.p0))
        return true;
    if (g.codigo != 40)
        return false;
    e.raio = RealDxf(g.valor);
    return true;
}

bool LeArco(Entidade& e, const GrupoDxf& g, LeituraEntidade& l)
{
    // An arc reuses the circle reader for its centre and radius. Its angles are read in degrees
    // and kept in radians.
    if (LeCirculo(e, g, l))
        return true;
    if (g.codigo == 50)
        e.anguloInicial = qDegreesToRadians(RealDxf(g.valor));
    else if (g.codigo == 51)
        e.anguloFinal = qDegreesToRadians(RealDxf(g.valor));
    else
        return false;
    return true;
}

// Reads a hatch in the one form the engine models: solid, one polyline loop without bulges.
bool LeHachura(const GruposDxf& grupos, qsizetype fim, Entidade& e)
{
    // Scans the groups once for the pattern name, the loop count, a boundary flagged as a
    // polyline, bulges, the vertex count and the vertices. It gives up as soon as the form cannot
    // be modelled.
    bool solida = false, emLaco = false, temVertices = false;
    int lacos = 0, vertices = -1;
    for (qsizetype i = 0; i < fim; ++i) {
        const GrupoDxf& g = grupos[i];
        if (g.codigo == 2)
            solida = g.valor.trimmed().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
        else if (g.codigo == 91)
            lacos = InteiroDxf(g.valor);
        else if (g.codigo == 92) {
            // A boundary without the polyline bit (2) cannot be modelled.
            if (!(InteiroDxf(g.valor) & 2))
                return false;
            emLaco = true;
        } else if (emLaco && g.codigo == 72 && InteiroDxf(g.valor) != 0)
            return false;
        else if (emLaco && g.codigo == 73)
            e.fechada = InteiroDxf(g.valor) != 0;
        else if (emLaco && g.codigo == 93) {
            vertices = InteiroDxf(g.valor);
            temVertices = true;
        } else if (emLaco && temVertices && g.codigo == 10 && e.coordenadas.size() / 2 < vertices) {
            e.coordenadas.append(RealDxf(g.valor));
            if (i + 1 < fim && grupos[i + 1].codigo == 20)
                e.coordenadas.append(RealDxf(grupos[++i].valor));
            else
                return false;
        } else if (g.codigo == 97)
            emLaco = false;
        else if (g.codigo == 450 && InteiroDxf(g.valor) != 0)
            return false; // gradient
        else if (!emLaco && !temVertices && g.codigo == 30)
            e.elevacao = RealDxf(g.valor);
    }
    // For example, a SOLID hatch with one loop, 93 set to 3 and three 10/20 pairs has 6
    // coordinates and is accepted. The same hatch with two loops, or with fewer pairs than the
    // count, is not.
    return solida && lacos == 1 && vertices >= 3 && e.coordenadas.size() == vertices * 2;
}

Entidade Bruta(const QString& tipo, const GruposDxf& grupos, qsizetype fimXData)
{
    Entidade e;
    e.tipo = T::Bruta;
    e.tipoBruto = tipo;
    // The groups before the extended data are kept. The handle, layer, colour and space are copied
    // out of them so that the engine can select and draw the entity.
    e.brutos = grupos.mid(0, fimXData);
    for (const GrupoDxf& g : e.brutos) {
        if (g.codigo == 5)
            e.handle = LeHandle(g.valor);
        else if (g.codigo == 8)
            e.layer = g.valor;
        else if (g.codigo == 62)
            e.cor = InteiroDxf(g.valor);
        else if (g.codigo == 67)
            e.espaco = InteiroDxf(g.valor) == 1 ? Espaco::Papel : Espaco::Modelo;
    }
    e.xdata = ExtraiXData(grupos, fimXData);
    return e;
}

// ---------------------------------------------------------------- writing, one function per kind

// Each writes what follows the common AcDbEntity part: its own subclass, the extras and the
// extended data, and what comes after the entity (attributes, vertices, SEQEND).
using EscreveTipo = void (*)(EscritorDxf& w, const Entidade& e, Handle definicaoImagem);

void EscrevePonto(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbPoint");
    w.ponto(10, e.p0);
    FechaEntidade(w, e, QStringLiteral("AcDbPoint"));
}

void EscreveLinha(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbLine");
    w.ponto(10, e.p0);
    w.ponto(11, e.p1);
    FechaEntidade(w, e, QStringLiteral("AcDbLine"));
}

// The SEQEND closing the attributes or the vertices of `e`.
void EscreveFimSequencia(EscritorDxf& w, const Entidade& e)
{
    w.latin(0, "SEQEND");
    // A SEQEND handle read from the file is reused, and a new one is taken from the writer
    // otherwise.
    w.handle(5, e.handleFim != 0 ? e.handleFim : w.novoHandle());
    w.handle(330, e.handle);
    w.latin(100, "AcDbEntity");
    if (e.espaco == Espaco::Papel)
        w.inteiro(67, 1);
    w.texto(8, e.layer);
}

// The 70 flags of a polyline: closed, and those read that the engine does not model.
int FlagsPolilinha(const Entidade& e, const QString& principal, bool soDaPrincipal)
{
    // The closed bit, ORed with the 70 extras. With soDaPrincipal, only extras of the main
    // subclass or of no subclass count.
    int flags = e.fechada ? 1 : 0;
    for (const GrupoExtra& x : e.extras)
        if (x.codigo == 70 && (!soDaPrincipal || x.subclasse == principal || x.subclasse.isEmpty()))
            flags |= x.valor.toInt();
    return flags;
}

// The extras of the main subclass but its 70 flags, already merged.
void EscreveExtrasSem70(EscritorDxf& w, const Entidade& e, const QString& principal)
{
    for (const GrupoExtra& x : e.extras)
        if ((x.subclasse == principal || x.subclasse.isEmpty()) && x.codigo != 70)
            w.texto(x.codigo, x.valor);
}

// An old-style 2D polyline: its own groups, VERTEX records and SEQEND.
void EscrevePolilinhaAntiga(EscritorDxf& w, const Entidade& e)
{
    const QString principal = QStringLiteral("AcDb2dPolyline");
    w.latin(100, "AcDb2dPolyline");
    w.inteiro(66, 1);
    // The elevation travels in the z of the polyline's 10 point, and the vertices are written with
    // z 0.
    w.ponto(10, {0, 0, e.elevacao});
    w.inteiro(70, FlagsPolilinha(e, principal, true));
    EscreveExtrasSem70(w, e, principal);
    EscreveXData(w, e.xdata);
    const int n = int(e.coordenadas.size() / 2);
    for (int i = 0; i < n; ++i) {
        w.latin(0, "VERTEX");
        // A vertex handle read from the file is reused by index when it is nonzero, and a new one
        // is taken otherwise.
        w.handle(5, i < e.handlesVertices.size() && e.handlesVertices[i] != 0 ? e.handlesVertices[i] : w.novoHandle());
        w.handle(330, e.handle);
        w.latin(100, "AcDbEntity");
        if (e.espaco == Espaco::Papel)
            w.inteiro(67, 1);
        w.texto(8, e.layer);
        w.latin(100, "AcDbVertex");
        w.latin(100, "AcDb2dVertex");
        w.ponto(10, {e.coordenadas[2 * i], e.coordenadas[2 * i + 1], 0});
        if (i < e.curvaturas.size() && e.curvaturas[i] != 0)
            w.real(42, e.curvaturas[i]);
        w.inteiro(70, 0);
    }
    EscreveFimSequencia(w, e);
}

void EscrevePolilinha(EscritorDxf& w, const Entidade& e, Handle)
{
    if (e.polilinhaAntiga) {
        EscrevePolilinhaAntiga(w, e);
        return;
    }
    const QString principal = QStringLiteral("AcDbPolyline");
    w.latin(100, "AcDbPolyline");
    const int n = int(e.coordenadas.size() / 2);
    // The vertex count is written from the coordinates, which is why the reader drops the 90 it
    // reads.
    w.inteiro(90, n);
    w.inteiro(70, FlagsPolilinha(e, principal, false));
    // Elevation 38 and bulges 42 are written only when nonzero.
    if (e.elevacao != 0)
        w.real(38, e.elevacao);
    for (int i = 0; i < n; ++i) {
        w.real(10, e.coordenadas[2 * i]);
        w.real(20, e.coordenadas[2 * i + 1]);
        if (i < e.curvaturas.size() && e.curvaturas[i] != 0)
            w.real(42, e.curvaturas[i]);
    }
    EscreveExtrasSem70(w, e, principal);
    EscreveXData(w, e.xdata);
}

void EscreveTexto(EscritorDxf& w, const Entidade& e, Handle)
{
    EscreveCorpoTexto(w, e.p0, e.altura, e.texto, e.rotacao, e.estilo, e.alinhH, e.alinhV, e.p1);
    EscreveExtras(w, e.extras, QStringLiteral("AcDbText"), true);
    w.latin(100, "AcDbText");
    // 73 is written only when it is nonzero.
    if (e.alinhV != 0)
        w.inteiro(73, e.alinhV);
    EscreveXData(w, e.xdata);
}

void EscreveDefAtributo(EscritorDxf& w, const Entidade& e, Handle)
{
    EscreveCorpoTexto(w, e.p0, e.altura, e.texto, e.rotacao, e.estilo, e.alinhH, e.alinhV, e.p1);
    EscreveExtras(w, e.extras, QStringLiteral("AcDbText"), false);
    w.latin(100, "AcDbAttributeDefinition");
    w.texto(3, e.prompt);
    w.texto(2, e.etiqueta);
    w.inteiro(70, e.flagsAtributo);
    if (e.alinhV != 0)
        w.inteiro(74, e.alinhV);
    FechaEntidade(w, e, QStringLiteral("AcDbAttributeDefinition"));
}

void EscreveTextoM(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbMText");
    w.ponto(10, e.p0);
    w.real(40, e.altura);
    w.real(41, e.largura);
    w.inteiro(71, e.pontoFixacao);
    w.inteiro(72, 1);
    // chunks of 250 characters, never splitting a \U+XXXX escape
    const QByteArray bytes = CodificaTextoDxf(e.texto);
    qsizetype i = 0;
    while (bytes.size() - i > 250) {
        qsizetype n = 250;
        // Looks for a backslash in the last 6 bytes of the 250-byte window that starts "\U+". When
        // found, the chunk ends before it so that the 7-byte escape goes whole into the next
        // chunk. An escape at offset 244 would cross the boundary and is moved, while one at 243
        // fits. barra > i keeps a chunk from being empty.
        const qsizetype barra = bytes.lastIndexOf('\\', i + n - 1);
        if (barra >= i + n - 6 && barra > i && bytes.mid(barra, 3).toUpper() == "\\U+")
            n = barra - i;
        w.latin(3, bytes.mid(i, n).constData());
        i += n;
    }
    // The last part, possibly empty, is always written as group 1.
    w.latin(1, bytes.mid(i).constData());
    w.texto(7, e.estilo);
    if (e.rotacao != 0)
        w.real(50, e.rotacao);
    FechaEntidade(w, e, QStringLiteral("AcDbMText"));
}

void EscreveAtributo(EscritorDxf& w, const Atributo& a, Handle dono)
{
    EscreveCabecaEntidade(w, "ATTRIB", a.handle, dono, a.extras, a.layer, a.cor, -1, {}, Espaco::Modelo);
    EscreveCorpoTexto(w, a.posicao, a.altura, a.texto, a.rotacao, a.estilo, a.alinhH, a.alinhV, a.alinhamento);
    EscreveExtras(w, a.extras, QStringLiteral("AcDbText"), false);
    w.latin(100, "AcDbAttribute");
    w.texto(2, a.etiqueta);
    // Bit 1 marks an invisible attribute. The other bits come back from the extras of
    // AcDbAttribute, where AtributoDeGrupos put them.
    int flags = a.visivel ? 0 : 1;
    for (const GrupoExtra& x : a.extras)
        if (x.codigo == 70 && x.subclasse == QLatin1String("AcDbAttribute"))
            flags |= x.valor.toInt();
    w.inteiro(70, flags);
    if (a.alinhV != 0)
        w.inteiro(74, a.alinhV);
    // The remaining extras of AcDbAttribute, or of no subclass, are written after the flags.
    for (const GrupoExtra& x : a.extras)
        if ((x.subclasse == QLatin1String("AcDbAttribute") || x.subclasse.isEmpty()) && x.codigo != 70)
            w.texto(x.codigo, x.valor);
}

void EscreveInsercao(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbBlockReference");
    // 66 is written only when attributes follow, and the attributes are closed by a SEQEND.
    if (!e.atributos.isEmpty())
        w.inteiro(66, 1);
    w.texto(2, e.nomeBloco);
    w.ponto(10, e.p0);
    // Scales of 1 and a zero rotation are left out. The rotation is written in degrees.
    if (e.escX != 1)
        w.real(41, e.escX);
    if (e.escY != 1)
        w.real(42, e.escY);
    if (e.escZ != 1)
        w.real(43, e.escZ);
    if (e.rotacao != 0)
        w.real(50, qRadiansToDegrees(e.rotacao));
    FechaEntidade(w, e, QStringLiteral("AcDbBlockReference"));
    if (e.atributos.isEmpty())
        return;
    for (const Atributo& a : e.atributos)
        EscreveAtributo(w, a, e.handle);
    EscreveFimSequencia(w, e);
}

void EscreveHachura(EscritorDxf& w, const Entidade& e, Handle)
{
    // Always writes the one form LeHachura accepts: a solid hatch with one polyline loop, no
    // bulges and a closed flag.
    w.latin(100, "AcDbHatch");
    w.ponto(10, {0, 0, e.elevacao});
    w.ponto(210, {0, 0, 1});
    w.latin(2, "SOLID");
    w.inteiro(70, 1);
    w.inteiro(71, 0);
    w.inteiro(91, 1);
    w.inteiro(92, 3);
    w.inteiro(72, 0);
    w.inteiro(73, 1);
    const int n = int(e.coordenadas.size() / 2);
    w.inteiro(93, n);
    for (int i = 0; i < n; ++i) {
        w.real(10, e.coordenadas[2 * i]);
        w.real(20, e.coordenadas[2 * i + 1]);
    }
    w.inteiro(97, 0);
    w.inteiro(75, 0);
    w.inteiro(76, 1);
    w.inteiro(98, 0);
    FechaEntidade(w, e, QStringLiteral("AcDbHatch"));
}

void EscreveImagem(EscritorDxf& w, const Entidade& e, Handle definicaoImagem)
{
    w.latin(100, "AcDbRasterImage");
    w.inteiro(90, 0);
    w.ponto(10, e.p0);
    w.ponto(11, e.vetorU);
    w.ponto(12, e.vetorV);
    w.real(13, e.pixelsU);
    w.real(23, e.pixelsV);
    // An IMAGE read with its own 340 keeps it among its extras. Otherwise, when a definition
    // handle is given, the 340 is written together with fixed display groups.
    const bool temDef
        = std::any_of(e.extras.cbegin(), e.extras.cend(), [](const GrupoExtra& x) { return x.codigo == 340; });
    if (!temDef && definicaoImagem != 0) {
        w.handle(340, definicaoImagem);
        w.inteiro(70, 7);
        w.inteiro(280, 0);
        w.inteiro(281, 50);
        w.inteiro(282, 50);
        w.inteiro(283, 0);
    }
    FechaEntidade(w, e, QStringLiteral("AcDbRasterImage"));
}

void EscreveCirculo(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbCircle");
    w.ponto(10, e.p0);
    w.real(40, e.raio);
    FechaEntidade(w, e, QStringLiteral("AcDbCircle"));
}

void EscreveArco(EscritorDxf& w, const Entidade& e, Handle)
{
    w.latin(100, "AcDbCircle");
    w.ponto(10, e.p0);
    w.real(40, e.raio);
    EscreveExtras(w, e.extras, QStringLiteral("AcDbCircle"), false);
    w.latin(100, "AcDbArc");
    w.real(50, qRadiansToDegrees(e.anguloInicial));
    w.real(51, qRadiansToDegrees(e.anguloFinal));
    FechaEntidade(w, e, QStringLiteral("AcDbArc"));
}

// A kind the engine does not model: its groups as read, with the handle the engine gave (also to
// an entity read without one or with a repeated one).
void EscreveBruta(EscritorDxf& w, const Entidade& e)
{
    w.texto(0, e.tipoBruto);
    // The handle is always e.handle, and the 5 read with the groups is skipped.
    w.handle(5, e.handle);
    for (const GrupoDxf& g : e.brutos)
        if (g.codigo != 5)
            w.grupo(g);
    EscreveXData(w, e.xdata);
    // sub-entities are owned by the entity, also when read without an owner (R12)
    for (const GrupoDxf& g : e.seguintes) {
        // Sub-entities lose the owner they were read with, and each 5 of a sub-entity is followed
        // by a 330 naming this entity.
        if (g.codigo == 330)
            continue;
        w.grupo(g);
        if (g.codigo == 5)
            w.handle(330, e.handle);
    }
}

// ---------------------------------------------------------------- the kinds

struct TipoDxf {
    const char* nome; // DXF type name read
    TipoEntidade tipo;
    LeGrupo le;
    EscreveTipo escreve;
};

// The old-style POLYLINE has no entry, so EntidadeDeGrupos keeps it raw, while LePolilinhaAntiga
// models it separately. TipoDe returns the first entry of a kind.
constexpr TipoDxf kTipos[] = {
    {"POINT", T::Ponto, LePonto, EscrevePonto},
    {"LINE", T::Linha, LeLinha, EscreveLinha},
    {"LWPOLYLINE", T::Polilinha, LePolilinha, EscrevePolilinha},
    {"TEXT", T::Texto, LeTexto, EscreveTexto},
    {"MTEXT", T::TextoM, LeTextoM, EscreveTextoM},
    {"INSERT", T::Insercao, LeInsercao, EscreveInsercao},
    {"ATTDEF", T::DefAtributo, LeDefAtributo, EscreveDefAtributo},
    {"HATCH", T::Hachura, LeHachuraGrupo, EscreveHachura},
    {"IMAGE", T::Imagem, LeImagem, EscreveImagem},
    {"CIRCLE", T::Circulo, LeCirculo, EscreveCirculo},
    {"ARC", T::Arco, LeArco, EscreveArco},
};

const TipoDxf* TipoDeNome(const QString& nome)
{
    // Type names are matched exactly and are case-sensitive.
    for (const TipoDxf& t : kTipos)
        if (nome == QLatin1String(t.nome))
            return &t;
    return nullptr;
}

const TipoDxf& TipoDe(TipoEntidade tipo)
{
    for (const TipoDxf& t : kTipos)
        if (t.tipo == tipo)
            return t;
    // EscreveEntidade handles raw entities before it calls TipoDe.
    Q_UNREACHABLE();
}

CamposComuns ComunsDe(Entidade& e)
{
    // Binds e's common fields for ConsomeComum to fill.
    return {e.handle, e.layer, e.cor, &e.espessura, &e.tipoLinha, &e.espaco};
}

} // namespace

Entidade EntidadeDeGrupos(const QString& tipo, const GruposDxf& grupos)
{
    // Groups from fimXData on are extended data: the readers never see them, and ExtraiXData takes
    // them.
    const qsizetype fimXData = InicioXData(grupos);
    const TipoDxf* t = TipoDeNome(tipo);
    if (!t)
        return Bruta(tipo, grupos, fimXData);
    Entidade e;
    e.tipo = t->tipo;
    // A hatch is checked as a whole first, and a form that cannot be modelled goes raw before any
    // group is read.
    if (e.tipo == T::Hachura && !LeHachura(grupos, fimXData, e))
        return Bruta(tipo, grupos, fimXData);
    LeituraEntidade l;
    for (qsizetype i = 0; i < fimXData; ++i) {
        const GrupoDxf& g = grupos[i];
        // The common groups take precedence over the kind's reader.
        if (ConsomeComum(g, l.comum, e.extras, ComunsDe(e)))
            continue;
        if (!t->le(e, g, l))
            e.extras.append({l.comum.subclasse, g.codigo, g.valor});
        // Checked after each group, so a nonzero width anywhere makes the whole entity raw.
        if (l.bruta)
            return Bruta(tipo, grupos, fimXData);
    }
    if (l.textoM)
        e.texto = l.partesM;
    // When any bulge was read, the list is cut or padded to one per vertex. For example, 3
    // vertices with a 42 only on the first give curvaturas [b, 0, 0].
    if (e.tipo == T::Polilinha && !e.curvaturas.isEmpty())
        e.curvaturas.resize(e.coordenadas.size() / 2);
    e.xdata = ExtraiXData(grupos, fimXData);
    return e;
}

Atributo AtributoDeGrupos(const GruposDxf& grupos)
{
    Atributo a;
    LeituraGrupos l;
    const CamposTexto texto {a.posicao, a.alinhamento, a.texto, a.altura, a.rotacao, a.estilo, a.alinhH};
    const qsizetype fim = InicioXData(grupos); // extended data of attributes are not kept
    for (qsizetype i = 0; i < fim; ++i) {
        const GrupoDxf& g = grupos[i];
        const int c = g.codigo;
        if (ConsomeComum(g, l, a.extras, {a.handle, a.layer, a.cor}) || LeCampoTexto(g, texto))
            continue;
        if (c == 2)
            a.etiqueta = g.valor;
        else if (c == 70) {
            // The same split as LePolilinha: bit 1 marks the attribute invisible, and the other
            // bits go to an extra 70.
            a.visivel = !(InteiroDxf(g.valor) & 1);
            if (InteiroDxf(g.valor) & ~1)
                a.extras.append({l.subclasse, c, QString::number(InteiroDxf(g.valor) & ~1)});
        } else if (c == 74)
            a.alinhV = InteiroDxf(g.valor);
        else
            a.extras.append({l.subclasse, c, g.valor});
    }
    return a;
}

bool LePolilinhaAntiga(const GruposDxf& cabeca, const QList<GruposDxf>& vertices, const GruposDxf& fim, Entidade& e)
{
    const qsizetype fimXData = InicioXData(cabeca);
    // e is cleared first. The result is false for a form that cannot be modelled.
    e = Entidade {};
    e.tipo = T::Polilinha;
    e.polilinhaAntiga = true;
    LeituraGrupos l;
    for (qsizetype i = 0; i < fimXData; ++i) {
        const GrupoDxf& g = cabeca[i];
        const int c = g.codigo;
        if (ConsomeComum(g, l, e.extras, ComunsDe(e)))
            continue;
        if (c == 70) {
            const int flags = InteiroDxf(g.valor);
            if (flags & (8 | 16 | 64))
                return false; // 3D polyline, mesh, polyface
            e.fechada = flags & 1;
            if (flags & ~1)
                e.extras.append({l.subclasse, c, QString::number(flags & ~1)});
        } else if (c == 30)
            e.elevacao = RealDxf(g.valor);
        else if ((c == 40 || c == 41) && RealDxf(g.valor) != 0)
            return false; // widths
        else if (c != 10 && c != 20 && c != 40 && c != 41 && c != 66)
            e.extras.append({l.subclasse, c, g.valor});
    }
    bool temCurva = false;
    for (const GruposDxf& v : vertices) {
        double x = 0, y = 0, b = 0;
        Handle h = 0;
        // Only the handle, x, y and bulge of a vertex are kept. Vertex flags in bits 16 to 128, or
        // a nonzero width, make the polyline unmodelled.
        for (const GrupoDxf& g : v) {
            if (g.codigo == 5)
                h = LeHandle(g.valor);
            else if (g.codigo == 10)
                x = RealDxf(g.valor);
            else if (g.codigo == 20)
                y = RealDxf(g.valor);
            else if (g.codigo == 42)
                b = RealDxf(g.valor);
            else if (g.codigo == 70 && (InteiroDxf(g.valor) & (16 | 32 | 64 | 128)))
                return false;
            else if ((g.codigo == 40 || g.codigo == 41) && RealDxf(g.valor) != 0)
                return false;
        }
        // Each vertex adds two coordinates, a bulge and a handle. The handle is 0 when the vertex
        // has none, and the writer then takes a new one.
        e.coordenadas << x << y;
        e.curvaturas << b;
        e.handlesVertices << h;
        temCurva = temCurva || b != 0;
    }
    // When every bulge is zero, the list is dropped so that no 42 is written.
    if (!temCurva)
        e.curvaturas.clear();
    // The SEQEND's handle is kept, for EscreveFimSequencia to reuse.
    for (const GrupoDxf& g : fim)
        if (g.codigo == 5)
            e.handleFim = LeHandle(g.valor);
    e.xdata = ExtraiXData(cabeca, fimXData);
    return true;
}

void EscreveEntidade(EscritorDxf& w, const Entidade& e, Handle dono, Handle definicaoImagem)
{
    if (e.tipo == T::Bruta) {
        EscreveBruta(w, e);
        return;
    }
    const QByteArray nome = e.nomeDxf().toLatin1(); // POLYLINE for an old-style one
    // The common AcDbEntity head is written first, then the kind's own writer follows.
    EscreveCabecaEntidade(
        w, nome.constData(), e.handle, dono, e.extras, e.layer, e.cor, e.espessura, e.tipoLinha, e.espaco);
    TipoDe(e.tipo).escreve(w, e, definicaoImagem);
}
