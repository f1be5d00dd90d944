/*
 * Reads and writes the groups that every entity kind shares. While reading, an entity's loop
 * offers each group to ConsomeComum, LePontoDxf and LeCampoTexto. These fill fields through the
 * references they were given and return whether they took the group. LeituraGrupos carries state
 * between calls: whether an application's 102 block is open, the last subclass marker, and whether
 * the owner was already seen. Groups kept for writing back are GrupoExtra records tagged with a
 * subclass name ("{" for 102 blocks). EscreveCabecaEntidade and FechaEntidade put them back after
 * their markers, and EscreveXData writes extended data by code range.
 */
#include "prancheta/dxf/grupos_entidade_dxf.h"

#include <QtMath>
#include <charconv>
#include <cmath>

double RealDxf(const QString& v)
{
    char buf[64];
    qsizetype n = 0;
    // Spaces and tabs are dropped wherever they occur, not only at the ends, so " 1 .5" is parsed
    // as "1.5".
    for (const QChar c : v) {
        if (c.unicode() == ' ' || c.unicode() == '\t')
            continue;
        if (c.unicode() > 0x7F || n == qsizetype(sizeof buf))
            return v.trimmed().toDouble();
        buf[n++] = char(c.unicode());
    }
    const char* inicio = buf;
    // from_chars does not accept a leading '+', so it is stepped over: "+2.5" gives 2.5.
    if (n > 0 && buf[0] == '+')
        ++inicio;
    double d = 0;
    const auto r = std::from_chars(inicio, buf + n, d);
    return r.ec == std::errc() ? d : v.trimmed().toDouble();
}

int InteiroDxf(const QString& v)
{
    // lround rounds halves away from zero: "2.5" gives 3, "-2.5" gives -3, and "7" gives 7.
    return int(std::lround(RealDxf(v)));
}

qsizetype InicioXData(const GruposDxf& grupos)
{
    for (qsizetype i = 0; i < grupos.size(); ++i)
        if (grupos[i].codigo == 1001)
            return i;
    return grupos.size();
}

DadosEstendidos ExtraiXData(const GruposDxf& grupos, qsizetype inicio)
{
    DadosEstendidos x;
    const auto texto = [](int codigo) { return TipoCodigo(codigo) == TipoValorDxf::Texto; };
    qsizetype bytes = 0; // packed in one allocation of its size
    // First pass: the total size of every group from `inicio` on, so that reserva makes one
    // allocation before anything is appended.
    for (qsizetype i = inicio; i < grupos.size(); ++i)
        bytes += texto(grupos[i].codigo) ? DadosEstendidos::bytesTexto(grupos[i].valor) : DadosEstendidos::kBytesNumero;
    x.reserva(bytes);
    bool temAtual = false;
    for (qsizetype i = inicio; i < grupos.size(); ++i) {
        const GrupoDxf& g = grupos[i];
        // Each 1001 group opens a record under its trimmed name; groups before the first 1001 are
        // skipped through temAtual.
        if (g.codigo == 1001) {
            x.abreRegistro(QStringView(g.valor).trimmed());
            temAtual = true;
            continue;
        }
        if (!temAtual)
            continue;
        // A point takes y and z only from the groups right after it: 1010, 1020, 1030 make one
        // point, while a lone 1011 gives (x, 0, 0); a consumed y or z advances i, so it is not
        // read again.
        if (g.codigo >= 1010 && g.codigo <= 1013) {
            Ponto3 p {RealDxf(g.valor), 0, 0};
            if (i + 1 < grupos.size() && grupos[i + 1].codigo == g.codigo + 10)
                p.y = RealDxf(grupos[++i].valor);
            if (i + 1 < grupos.size() && grupos[i + 1].codigo == g.codigo + 20)
                p.z = RealDxf(grupos[++i].valor);
            x.acrescentaPonto(g.codigo, p);
        } else if (g.codigo >= 1040 && g.codigo <= 1042) {
            x.acrescentaReal(g.codigo, RealDxf(g.valor));
        } else if (g.codigo == 1070 || g.codigo == 1071) {
            x.acrescentaInteiro(g.codigo, InteiroDxf(g.valor));
        } else {
            x.acrescentaTexto(g.codigo, g.valor);
        }
    }
    return x;
}

bool ConsomeComum(const GrupoDxf& g, LeituraGrupos& l, QList<GrupoExtra>& extras, CamposComuns campos)
{
    // A 102 group starting with "{" opens an application block, and any other 102 closes it; the
    // 102 groups and everything between them are kept under "{", which EscreveCabecaEntidade
    // writes after the handle.
    if (g.codigo == 102) {
        l.em102 = g.valor.startsWith(QLatin1Char('{'));
        extras.append({QStringLiteral("{"), g.codigo, g.valor});
        return true;
    }
    if (l.em102) {
        extras.append({QStringLiteral("{"), g.codigo, g.valor});
        return true;
    }
    switch (g.codigo) {
    case 100:
        // The marker itself is not added to extras; only its name is remembered, and the writers
        // emit the markers again.
        l.subclasse = g.valor.trimmed();
        return true;
    case 5:
        campos.handle = LeHandle(g.valor);
        return true;
    case 8:
        campos.layer = g.valor;
        return true;
    case 62:
        campos.cor = InteiroDxf(g.valor);
        return true;
    // Only the first 330 is consumed and dropped, since the writer gives the owner; any later 330
    // returns false, so the caller can keep it.
    case 330:
        if (l.temDono)
            return false;
        l.temDono = true; // the owner is written anew
        return true;
    // These three codes are taken only when the caller gave a place for them; with a null pointer
    // they return false and the caller handles them, as for an attribute.
    case 370:
        if (campos.espessura)
            *campos.espessura = InteiroDxf(g.valor);
        return campos.espessura != nullptr;
    case 6:
        if (campos.tipoLinha)
            *campos.tipoLinha = g.valor;
        return campos.tipoLinha != nullptr;
    case 67:
        // A value of 1 means paper space; any other value means model space.
        if (campos.espaco)
            *campos.espaco = InteiroDxf(g.valor) == 1 ? Espaco::Papel : Espaco::Modelo;
        return campos.espaco != nullptr;
    default:
        return false;
    }
}

bool LePontoDxf(const GrupoDxf& g, int x, Ponto3& p)
{
    // With x = 10, the codes taken are 10, 20 and 30; any other code leaves p untouched.
    if (g.codigo == x)
        p.x = RealDxf(g.valor);
    else if (g.codigo == x + 10)
        p.y = RealDxf(g.valor);
    else if (g.codigo == x + 20)
        p.z = RealDxf(g.valor);
    else
        return false;
    return true;
}

bool LeCampoTexto(const GrupoDxf& g, CamposTexto t)
{
    // The insertion point (10/20/30) and the alignment point (11/21/31) are tried before the
    // scalar fields.
    if (LePontoDxf(g, 10, t.posicao) || LePontoDxf(g, 11, t.alinhamento))
        return true;
    switch (g.codigo) {
    case 1:
        t.texto = g.valor;
        return true;
    case 40:
        t.altura = RealDxf(g.valor);
        return true;
    case 50:
        // The file gives degrees, while the field holds radians.
        t.rotacao = qDegreesToRadians(RealDxf(g.valor));
        return true;
    case 7:
        t.estilo = g.valor;
        return true;
    case 72:
        t.alinhH = InteiroDxf(g.valor);
        return true;
    default:
        return false;
    }
}

void EscreveExtras(EscritorDxf& w, const QList<GrupoExtra>& extras, const QString& subclasse, bool principal)
{
    // Groups read before any subclass marker have an empty tag, and they go out only with the main
    // subclass.
    for (const GrupoExtra& x : extras)
        if (x.subclasse == subclasse || (principal && x.subclasse.isEmpty()))
            w.texto(x.codigo, x.valor);
}

void EscreveCabecaEntidade(EscritorDxf& w, const char* tipo, Handle h, Handle dono, const QList<GrupoExtra>& extras,
    const QString& layer, int cor, int espessura, const QString& tipoLinha, Espaco espaco)
{
    // The fixed order is type, handle, kept 102 blocks, owner and AcDbEntity marker; then come the
    // optional common codes and the extras kept after AcDbEntity.
    w.latin(0, tipo);
    w.handle(5, h);
    EscreveExtras(w, extras, QStringLiteral("{"), false);
    w.handle(330, dono);
    w.latin(100, "AcDbEntity");
    // Values at their defaults are left out: 67 only for paper space, 6 only when not empty, 62
    // unless the colour is 256, and 370 unless it is -1.
    if (espaco == Espaco::Papel)
        w.inteiro(67, 1);
    w.texto(8, layer);
    if (!tipoLinha.isEmpty())
        w.texto(6, tipoLinha);
    if (cor != 256)
        w.inteiro(62, cor);
    if (espessura != -1)
        w.inteiro(370, espessura);
    EscreveExtras(w, extras, QStringLiteral("AcDbEntity"), false);
}

void EscreveCorpoTexto(EscritorDxf& w, Ponto3 posicao, double altura, const QString& texto, double rotacao,
    const QString& estilo, int alinhH, int alinhV, Ponto3 alinhamento)
{
    w.latin(100, "AcDbText");
    w.ponto(10, posicao);
    w.real(40, altura);
    w.texto(1, texto);
    // A zero rotation is omitted; any other rotation is converted back to degrees.
    if (rotacao != 0)
        w.real(50, qRadiansToDegrees(rotacao));
    w.texto(7, estilo);
    if (alinhH != 0)
        w.inteiro(72, alinhH);
    // Point 11 is written when either alignment is non-zero, even though alinhV itself is not
    // written here.
    if (alinhH != 0 || alinhV != 0)
        w.ponto(11, alinhamento);
}

void EscreveXData(EscritorDxf& w, const DadosEstendidos& x)
{
    // each group as its code asks, from the stored kind when it is that one
    using Tipo = GrupoXDataGuardado::Tipo;
    // The code decides the form of each group. The stored value is used when its kind matches;
    // otherwise it is converted from valor(), and a point that does not convert is written as the
    // origin.
    x.visita([&w](const GrupoXDataGuardado& g) {
        const int c = g.codigo;
        if (c >= 1010 && c <= 1013) {
            w.ponto(c, g.tipo == Tipo::Ponto ? g.ponto : VariantParaPonto(g.valor()).value_or(Ponto3 {}));
        } else if (c >= 1040 && c <= 1042) {
            w.real(c, g.tipo == Tipo::Real ? g.real : g.valor().toDouble());
        } else if (c == 1070 || c == 1071) {
            w.inteiro(c, g.tipo == Tipo::Inteiro ? g.inteiro : g.valor().toLongLong());
        } else if (g.tipo == Tipo::Ascii) {
            w.ascii(c, g.ascii);
        } else if (g.tipo == Tipo::Texto) {
            w.texto(c, g.texto);
        } else {
            w.texto(c, g.valor().toString());
        }
    });
}

void FechaEntidade(EscritorDxf& w, const Entidade& e, const QString& principal)
{
    // The extended data comes last, after the main subclass's extras.
    EscreveExtras(w, e.extras, principal, true);
    EscreveXData(w, e.xdata);
}
