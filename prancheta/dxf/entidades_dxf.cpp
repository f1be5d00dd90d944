#include "prancheta/dxf/entidades_dxf.h"

#include "prancheta/dxf/texto_dxf.h"

#include <QtMath>
#include <charconv>
#include <cmath>

namespace
{

// Numbers of group values, parsed without a temporary string.
double Real(const QString& v)
{
    char buf[64];
    qsizetype n = 0;
    for (const QChar c : v) {
        if (c.unicode() == ' ' || c.unicode() == '\t')
            continue;
        if (c.unicode() > 0x7F || n == qsizetype(sizeof buf))
            return v.trimmed().toDouble();
        buf[n++] = char(c.unicode());
    }
    const char* inicio = buf;
    if (n > 0 && buf[0] == '+')
        ++inicio;
    double d = 0;
    const auto r = std::from_chars(inicio, buf + n, d);
    return r.ec == std::errc() ? d : v.trimmed().toDouble();
}
int Inteiro(const QString& v)
{
    return int(std::lround(Real(v)));
}

// Splits off the extended data (from the first 1001 on) of an entity's groups.
DadosEstendidos ExtraiXData(const GruposDxf& grupos, qsizetype inicio)
{
    DadosEstendidos x;
    const auto texto = [](int codigo) { return TipoCodigo(codigo) == TipoValorDxf::Texto; };
    qsizetype bytes = 0; // packed in one allocation of its size
    for (qsizetype i = inicio; i < grupos.size(); ++i)
        bytes += texto(grupos[i].codigo) ? DadosEstendidos::bytesTexto(grupos[i].valor) : DadosEstendidos::kBytesNumero;
    x.reserva(bytes);
    bool temAtual = false;
    for (qsizetype i = inicio; i < grupos.size(); ++i) {
        const GrupoDxf& g = grupos[i];
        if (g.codigo == 1001) {
            x.abreRegistro(QStringView(g.valor).trimmed());
            temAtual = true;
            continue;
        }
        if (!temAtual)
            continue;
        if (g.codigo >= 1010 && g.codigo <= 1013) {
            Ponto3 p {Real(g.valor), 0, 0};
            if (i + 1 < grupos.size() && grupos[i + 1].codigo == g.codigo + 10)
                p.y = Real(grupos[++i].valor);
            if (i + 1 < grupos.size() && grupos[i + 1].codigo == g.codigo + 20)
                p.z = Real(grupos[++i].valor);
            x.acrescentaPonto(g.codigo, p);
        } else if (g.codigo >= 1040 && g.codigo <= 1042) {
            x.acrescentaReal(g.codigo, Real(g.valor));
        } else if (g.codigo == 1070 || g.codigo == 1071) {
            x.acrescentaInteiro(g.codigo, Inteiro(g.valor));
        } else {
            x.acrescentaTexto(g.codigo, g.valor);
        }
    }
    return x;
}

qsizetype InicioXData(const GruposDxf& grupos)
{
    for (qsizetype i = 0; i < grupos.size(); ++i)
        if (grupos[i].codigo == 1001)
            return i;
    return grupos.size();
}

// Codes common to every entity; true when consumed.
// The groups every entity may carry before its own: an application's 102 group, kept as read, and
// the subclass marker 100. True when `g` was one of them.
bool ConsomePrologo(const GrupoDxf& g, bool& em102, QString& subclasse, QList<GrupoExtra>& extras)
{
    if (g.codigo == 102) {
        em102 = g.valor.startsWith(QLatin1Char('{'));
        extras.append({QStringLiteral("{"), g.codigo, g.valor});
        return true;
    }
    if (em102) {
        extras.append({QStringLiteral("{"), g.codigo, g.valor});
        return true;
    }
    if (g.codigo == 100) {
        subclasse = g.valor.trimmed();
        return true;
    }
    return false;
}

bool ConsomeComum(Entidade& e, const GrupoDxf& g, bool& temDono)
{
    switch (g.codigo) {
    case 5:
        e.handle = LeHandle(g.valor);
        return true;
    case 8:
        e.layer = g.valor;
        return true;
    case 62:
        e.cor = Inteiro(g.valor);
        return true;
    case 370:
        e.espessura = Inteiro(g.valor);
        return true;
    case 6:
        e.tipoLinha = g.valor;
        return true;
    case 67:
        e.espaco = Inteiro(g.valor) == 1 ? Espaco::Papel : Espaco::Modelo;
        return true;
    case 330:
        if (temDono)
            return false;
        temDono = true; // the owner is written anew
        return true;
    default:
        return false;
    }
}

// Reads a hatch in the one form the engine models: solid, one polyline loop without bulges.
bool LeHachura(const GruposDxf& grupos, qsizetype fim, Entidade& e)
{
    bool solida = false, emLaco = false, temVertices = false;
    int lacos = 0, vertices = -1;
    for (qsizetype i = 0; i < fim; ++i) {
        const GrupoDxf& g = grupos[i];
        if (g.codigo == 2)
            solida = g.valor.trimmed().compare(QLatin1String("SOLID"), Qt::CaseInsensitive) == 0;
        else if (g.codigo == 91)
            lacos = Inteiro(g.valor);
        else if (g.codigo == 92) {
            if (!(Inteiro(g.valor) & 2))
                return false;
            emLaco = true;
        } else if (emLaco && g.codigo == 72 && Inteiro(g.valor) != 0)
            return false;
        else if (emLaco && g.codigo == 73)
            e.fechada = Inteiro(g.valor) != 0;
        else if (emLaco && g.codigo == 93) {
            vertices = Inteiro(g.valor);
            temVertices = true;
        } else if (emLaco && temVertices && g.codigo == 10 && e.coordenadas.size() / 2 < vertices) {
            e.coordenadas.append(Real(g.valor));
            if (i + 1 < fim && grupos[i + 1].codigo == 20)
                e.coordenadas.append(Real(grupos[++i].valor));
            else
                return false;
        } else if (g.codigo == 97)
            emLaco = false;
        else if (g.codigo == 450 && Inteiro(g.valor) != 0)
            return false; // gradient
        else if (!emLaco && !temVertices && g.codigo == 30)
            e.elevacao = Real(g.valor);
    }
    return solida && lacos == 1 && vertices >= 3 && e.coordenadas.size() == vertices * 2;
}

Entidade Bruta(const QString& tipo, const GruposDxf& grupos, qsizetype fimXData)
{
    Entidade e;
    e.tipo = TipoEntidade::Bruta;
    e.tipoBruto = tipo;
    e.brutos = grupos.mid(0, fimXData);
    for (const GrupoDxf& g : e.brutos) {
        if (g.codigo == 5)
            e.handle = LeHandle(g.valor);
        else if (g.codigo == 8)
            e.layer = g.valor;
        else if (g.codigo == 62)
            e.cor = Inteiro(g.valor);
        else if (g.codigo == 67)
            e.espaco = Inteiro(g.valor) == 1 ? Espaco::Papel : Espaco::Modelo;
    }
    e.xdata = ExtraiXData(grupos, fimXData);
    return e;
}

TipoEntidade TipoDeNome(const QString& tipo, bool& conhecido)
{
    static const QList<QPair<QString, TipoEntidade>> tabela = {
        {QStringLiteral("POINT"), TipoEntidade::Ponto},
        {QStringLiteral("LINE"), TipoEntidade::Linha},
        {QStringLiteral("LWPOLYLINE"), TipoEntidade::Polilinha},
        {QStringLiteral("TEXT"), TipoEntidade::Texto},
        {QStringLiteral("MTEXT"), TipoEntidade::TextoM},
        {QStringLiteral("INSERT"), TipoEntidade::Insercao},
        {QStringLiteral("ATTDEF"), TipoEntidade::DefAtributo},
        {QStringLiteral("HATCH"), TipoEntidade::Hachura},
        {QStringLiteral("IMAGE"), TipoEntidade::Imagem},
        {QStringLiteral("CIRCLE"), TipoEntidade::Circulo},
        {QStringLiteral("ARC"), TipoEntidade::Arco},
    };
    for (const auto& [nome, t] : tabela)
        if (nome == tipo) {
            conhecido = true;
            return t;
        }
    conhecido = false;
    return TipoEntidade::Bruta;
}

} // namespace

Entidade EntidadeDeGrupos(const QString& tipo, const GruposDxf& grupos)
{
    const qsizetype fimXData = InicioXData(grupos);
    bool conhecido = false;
    Entidade e;
    e.tipo = TipoDeNome(tipo, conhecido);
    if (!conhecido)
        return Bruta(tipo, grupos, fimXData);
    if (e.tipo == TipoEntidade::Hachura) {
        Entidade h;
        h.tipo = TipoEntidade::Hachura;
        if (!LeHachura(grupos, fimXData, h))
            return Bruta(tipo, grupos, fimXData);
        e = h;
    }
    using T = TipoEntidade;
    QString subclasse;
    bool temDono = false;
    bool em102 = false;
    bool textoM = false; // MTEXT: chunks in 3, last part in 1
    QString partesM;
    for (qsizetype i = 0; i < fimXData; ++i) {
        const GrupoDxf& g = grupos[i];
        if (ConsomePrologo(g, em102, subclasse, e.extras))
            continue;
        if (ConsomeComum(e, g, temDono))
            continue;
        const int c = g.codigo;
        bool usado = true;
        switch (e.tipo) {
        case T::Ponto:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else
                usado = false;
            break;
        case T::Linha:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 11)
                e.p1.x = Real(g.valor);
            else if (c == 21)
                e.p1.y = Real(g.valor);
            else if (c == 31)
                e.p1.z = Real(g.valor);
            else
                usado = false;
            break;
        case T::Polilinha:
            if (c == 10) {
                e.coordenadas.append(Real(g.valor));
                e.coordenadas.append(0);
            } else if (c == 20 && !e.coordenadas.isEmpty())
                e.coordenadas.last() = Real(g.valor);
            else if (c == 42) {
                const int n = int(e.coordenadas.size() / 2);
                if (e.curvaturas.size() < n)
                    e.curvaturas.resize(n);
                if (n > 0)
                    e.curvaturas[n - 1] = Real(g.valor);
            } else if (c == 70) {
                e.fechada = Inteiro(g.valor) & 1;
                if (Inteiro(g.valor) & ~1)
                    e.extras.append({subclasse, c, QString::number(Inteiro(g.valor) & ~1)});
            } else if (c == 38)
                e.elevacao = Real(g.valor);
            else if (c == 90) {
            } else if ((c == 40 || c == 41) && Real(g.valor) != 0)
                return Bruta(tipo, grupos, fimXData);
            else if (c == 40 || c == 41 || c == 91) {
            } else
                usado = false;
            break;
        case T::Texto:
        case T::DefAtributo:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 11)
                e.p1.x = Real(g.valor);
            else if (c == 21)
                e.p1.y = Real(g.valor);
            else if (c == 31)
                e.p1.z = Real(g.valor);
            else if (c == 1)
                e.texto = g.valor;
            else if (c == 40)
                e.altura = Real(g.valor);
            else if (c == 50)
                e.rotacao = qDegreesToRadians(Real(g.valor));
            else if (c == 7)
                e.estilo = g.valor;
            else if (c == 72)
                e.alinhH = Inteiro(g.valor);
            else if (c == 73 && e.tipo == T::Texto)
                e.alinhV = Inteiro(g.valor);
            else if (c == 74 && e.tipo == T::DefAtributo)
                e.alinhV = Inteiro(g.valor);
            else if (c == 2 && e.tipo == T::DefAtributo)
                e.etiqueta = g.valor;
            else if (c == 3 && e.tipo == T::DefAtributo)
                e.prompt = g.valor;
            else if (c == 70 && e.tipo == T::DefAtributo)
                e.flagsAtributo = Inteiro(g.valor);
            else
                usado = false;
            break;
        case T::TextoM:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 3) {
                partesM += g.valor;
                textoM = true;
            } else if (c == 1) {
                partesM += g.valor;
                textoM = true;
            } else if (c == 40)
                e.altura = Real(g.valor);
            else if (c == 41)
                e.largura = Real(g.valor);
            else if (c == 71)
                e.pontoFixacao = Inteiro(g.valor);
            else if (c == 72 && Inteiro(g.valor) == 1) {
            } else if (c == 50)
                e.rotacao = Real(g.valor);
            else if (c == 7)
                e.estilo = g.valor;
            else
                usado = false;
            break;
        case T::Insercao:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 2)
                e.nomeBloco = g.valor;
            else if (c == 41)
                e.escX = Real(g.valor);
            else if (c == 42)
                e.escY = Real(g.valor);
            else if (c == 43)
                e.escZ = Real(g.valor);
            else if (c == 50)
                e.rotacao = qDegreesToRadians(Real(g.valor));
            else if (c == 66) {
            } else
                usado = false;
            break;
        case T::Hachura:
            usado = c != 1000; // groups of the modelled form are written anew
            break;
        case T::Imagem:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 11)
                e.vetorU.x = Real(g.valor);
            else if (c == 21)
                e.vetorU.y = Real(g.valor);
            else if (c == 31)
                e.vetorU.z = Real(g.valor);
            else if (c == 12)
                e.vetorV.x = Real(g.valor);
            else if (c == 22)
                e.vetorV.y = Real(g.valor);
            else if (c == 32)
                e.vetorV.z = Real(g.valor);
            else if (c == 13)
                e.pixelsU = Real(g.valor);
            else if (c == 23)
                e.pixelsV = Real(g.valor);
            else if (c == 90) {
                // class version, written anew
            } else
                usado = false;
            break;
        case T::Circulo:
        case T::Arco:
            if (c == 10)
                e.p0.x = Real(g.valor);
            else if (c == 20)
                e.p0.y = Real(g.valor);
            else if (c == 30)
                e.p0.z = Real(g.valor);
            else if (c == 40)
                e.raio = Real(g.valor);
            else if (c == 50 && e.tipo == T::Arco)
                e.anguloInicial = qDegreesToRadians(Real(g.valor));
            else if (c == 51 && e.tipo == T::Arco)
                e.anguloFinal = qDegreesToRadians(Real(g.valor));
            else
                usado = false;
            break;
        case T::Bruta:
            usado = false;
            break;
        }
        if (!usado)
            e.extras.append({subclasse, c, g.valor});
    }
    if (textoM)
        e.texto = partesM;
    if (e.tipo == T::Polilinha && !e.curvaturas.isEmpty())
        e.curvaturas.resize(e.coordenadas.size() / 2);
    e.xdata = ExtraiXData(grupos, fimXData);
    return e;
}

Atributo AtributoDeGrupos(const GruposDxf& grupos)
{
    Atributo a;
    QString subclasse;
    bool em102 = false;
    bool temDono = false;
    for (const GrupoDxf& g : grupos) {
        const int c = g.codigo;
        if (c == 1001)
            break; // extended data of attributes are not kept
        if (ConsomePrologo(g, em102, subclasse, a.extras))
            continue;
        if (c == 5)
            a.handle = LeHandle(g.valor);
        else if (c == 330 && !temDono)
            temDono = true;
        else if (c == 8)
            a.layer = g.valor;
        else if (c == 62)
            a.cor = Inteiro(g.valor);
        else if (c == 10)
            a.posicao.x = Real(g.valor);
        else if (c == 20)
            a.posicao.y = Real(g.valor);
        else if (c == 30)
            a.posicao.z = Real(g.valor);
        else if (c == 11)
            a.alinhamento.x = Real(g.valor);
        else if (c == 21)
            a.alinhamento.y = Real(g.valor);
        else if (c == 31)
            a.alinhamento.z = Real(g.valor);
        else if (c == 1)
            a.texto = g.valor;
        else if (c == 2)
            a.etiqueta = g.valor;
        else if (c == 40)
            a.altura = Real(g.valor);
        else if (c == 50)
            a.rotacao = qDegreesToRadians(Real(g.valor));
        else if (c == 7)
            a.estilo = g.valor;
        else if (c == 70) {
            a.visivel = !(Inteiro(g.valor) & 1);
            if (Inteiro(g.valor) & ~1)
                a.extras.append({subclasse, c, QString::number(Inteiro(g.valor) & ~1)});
        } else if (c == 72)
            a.alinhH = Inteiro(g.valor);
        else if (c == 74)
            a.alinhV = Inteiro(g.valor);
        else
            a.extras.append({subclasse, c, g.valor});
    }
    return a;
}

bool LePolilinhaAntiga(const GruposDxf& cabeca, const QList<GruposDxf>& vertices, const GruposDxf& fim, Entidade& e)
{
    const qsizetype fimXData = InicioXData(cabeca);
    e = Entidade {};
    e.tipo = TipoEntidade::Polilinha;
    e.polilinhaAntiga = true;
    QString subclasse;
    bool temDono = false;
    bool em102 = false;
    for (qsizetype i = 0; i < fimXData; ++i) {
        const GrupoDxf& g = cabeca[i];
        const int c = g.codigo;
        if (ConsomePrologo(g, em102, subclasse, e.extras) || ConsomeComum(e, g, temDono))
            continue;
        if (c == 70) {
            const int flags = Inteiro(g.valor);
            if (flags & (8 | 16 | 64))
                return false; // 3D polyline, mesh, polyface
            e.fechada = flags & 1;
            if (flags & ~1)
                e.extras.append({subclasse, c, QString::number(flags & ~1)});
        } else if (c == 30)
            e.elevacao = Real(g.valor);
        else if ((c == 40 || c == 41) && Real(g.valor) != 0)
            return false; // widths
        else if (c != 10 && c != 20 && c != 40 && c != 41 && c != 66)
            e.extras.append({subclasse, c, g.valor});
    }
    bool temCurva = false;
    for (const GruposDxf& v : vertices) {
        double x = 0, y = 0, b = 0;
        Handle h = 0;
        for (const GrupoDxf& g : v) {
            if (g.codigo == 5)
                h = LeHandle(g.valor);
            else if (g.codigo == 10)
                x = Real(g.valor);
            else if (g.codigo == 20)
                y = Real(g.valor);
            else if (g.codigo == 42)
                b = Real(g.valor);
            else if (g.codigo == 70 && (Inteiro(g.valor) & (16 | 32 | 64 | 128)))
                return false;
            else if ((g.codigo == 40 || g.codigo == 41) && Real(g.valor) != 0)
                return false;
        }
        e.coordenadas << x << y;
        e.curvaturas << b;
        e.handlesVertices << h;
        temCurva = temCurva || b != 0;
    }
    if (!temCurva)
        e.curvaturas.clear();
    for (const GrupoDxf& g : fim)
        if (g.codigo == 5)
            e.handleFim = LeHandle(g.valor);
    e.xdata = ExtraiXData(cabeca, fimXData);
    return true;
}

// ---------------------------------------------------------------- writing

namespace
{

void EscreveExtras(EscritorDxf& w, const QList<GrupoExtra>& extras, const QString& subclasse, bool principal)
{
    for (const GrupoExtra& x : extras)
        if (x.subclasse == subclasse || (principal && x.subclasse.isEmpty()))
            w.texto(x.codigo, x.valor);
}

void EscreveCabecaEntidade(EscritorDxf& w, const char* tipo, Handle h, Handle dono, const QList<GrupoExtra>& extras,
    const QString& layer, int cor, int espessura, const QString& tipoLinha, Espaco espaco)
{
    w.latin(0, tipo);
    w.handle(5, h);
    EscreveExtras(w, extras, QStringLiteral("{"), false);
    w.handle(330, dono);
    w.latin(100, "AcDbEntity");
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

// The AcDbText part shared by texts, attribute definitions and attributes.
void EscreveCorpoTexto(EscritorDxf& w, Ponto3 posicao, double altura, const QString& texto, double rotacao,
    const QString& estilo, int alinhH, int alinhV, Ponto3 alinhamento)
{
    w.latin(100, "AcDbText");
    w.ponto(10, posicao);
    w.real(40, altura);
    w.texto(1, texto);
    if (rotacao != 0)
        w.real(50, qRadiansToDegrees(rotacao));
    w.texto(7, estilo);
    if (alinhH != 0)
        w.inteiro(72, alinhH);
    if (alinhH != 0 || alinhV != 0)
        w.ponto(11, alinhamento);
}

void EscreveAtributo(EscritorDxf& w, const Atributo& a, Handle dono)
{
    EscreveCabecaEntidade(w, "ATTRIB", a.handle, dono, a.extras, a.layer, a.cor, -1, {}, Espaco::Modelo);
    EscreveCorpoTexto(w, a.posicao, a.altura, a.texto, a.rotacao, a.estilo, a.alinhH, a.alinhV, a.alinhamento);
    EscreveExtras(w, a.extras, QStringLiteral("AcDbText"), false);
    w.latin(100, "AcDbAttribute");
    w.texto(2, a.etiqueta);
    int flags = a.visivel ? 0 : 1;
    for (const GrupoExtra& x : a.extras)
        if (x.codigo == 70 && x.subclasse == QLatin1String("AcDbAttribute"))
            flags |= x.valor.toInt();
    w.inteiro(70, flags);
    if (a.alinhV != 0)
        w.inteiro(74, a.alinhV);
    for (const GrupoExtra& x : a.extras)
        if ((x.subclasse == QLatin1String("AcDbAttribute") || x.subclasse.isEmpty()) && x.codigo != 70)
            w.texto(x.codigo, x.valor);
}

// The SEQEND closing the attributes or the vertices of `e`.
void EscreveFimSequencia(EscritorDxf& w, const Entidade& e)
{
    w.latin(0, "SEQEND");
    w.handle(5, e.handleFim != 0 ? e.handleFim : w.novoHandle());
    w.handle(330, e.handle);
    w.latin(100, "AcDbEntity");
    if (e.espaco == Espaco::Papel)
        w.inteiro(67, 1);
    w.texto(8, e.layer);
}

} // namespace

void EscreveXData(EscritorDxf& w, const DadosEstendidos& x)
{
    // each group as its code asks, from the stored kind when it is that one
    using Tipo = GrupoXDataGuardado::Tipo;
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

namespace
{

// What follows the common part of an old-style 2D polyline: its own groups, VERTEX records and SEQEND.
void EscreveCorpoPolilinhaAntiga(EscritorDxf& w, const Entidade& e)
{
    const QString principal = QStringLiteral("AcDb2dPolyline");
    w.latin(100, "AcDb2dPolyline");
    w.inteiro(66, 1);
    w.ponto(10, {0, 0, e.elevacao});
    int flags = e.fechada ? 1 : 0;
    for (const GrupoExtra& x : e.extras)
        if (x.codigo == 70 && (x.subclasse == principal || x.subclasse.isEmpty()))
            flags |= x.valor.toInt();
    w.inteiro(70, flags);
    for (const GrupoExtra& x : e.extras)
        if ((x.subclasse == principal || x.subclasse.isEmpty()) && x.codigo != 70)
            w.texto(x.codigo, x.valor);
    EscreveXData(w, e.xdata);
    const int n = int(e.coordenadas.size() / 2);
    for (int i = 0; i < n; ++i) {
        w.latin(0, "VERTEX");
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

} // namespace

void EscreveEntidade(EscritorDxf& w, const Entidade& e, Handle dono, Handle definicaoImagem)
{
    using T = TipoEntidade;
    if (e.tipo == T::Bruta) {
        // the handle the engine gave, also to an entity read without one or with a repeated one
        w.texto(0, e.tipoBruto);
        w.handle(5, e.handle);
        for (const GrupoDxf& g : e.brutos)
            if (g.codigo != 5)
                w.grupo(g);
        EscreveXData(w, e.xdata);
        // sub-entities are owned by the entity, also when read without an owner (R12)
        for (qsizetype i = 0; i < e.seguintes.size(); ++i) {
            const GrupoDxf& g = e.seguintes[i];
            if (g.codigo == 330)
                continue;
            w.grupo(g);
            if (g.codigo == 5)
                w.handle(330, e.handle);
        }
        return;
    }
    const QByteArray tipo = e.nomeDxf().toLatin1();
    EscreveCabecaEntidade(
        w, tipo.constData(), e.handle, dono, e.extras, e.layer, e.cor, e.espessura, e.tipoLinha, e.espaco);
    QString principal;
    switch (e.tipo) {
    case T::Ponto:
        principal = QStringLiteral("AcDbPoint");
        w.latin(100, "AcDbPoint");
        w.ponto(10, e.p0);
        break;
    case T::Linha:
        principal = QStringLiteral("AcDbLine");
        w.latin(100, "AcDbLine");
        w.ponto(10, e.p0);
        w.ponto(11, e.p1);
        break;
    case T::Polilinha: {
        if (e.polilinhaAntiga) {
            EscreveCorpoPolilinhaAntiga(w, e);
            return;
        }
        principal = QStringLiteral("AcDbPolyline");
        w.latin(100, "AcDbPolyline");
        const int n = int(e.coordenadas.size() / 2);
        w.inteiro(90, n);
        int flags = e.fechada ? 1 : 0;
        for (const GrupoExtra& x : e.extras)
            if (x.codigo == 70)
                flags |= x.valor.toInt();
        w.inteiro(70, flags);
        if (e.elevacao != 0)
            w.real(38, e.elevacao);
        for (int i = 0; i < n; ++i) {
            w.real(10, e.coordenadas[2 * i]);
            w.real(20, e.coordenadas[2 * i + 1]);
            if (i < e.curvaturas.size() && e.curvaturas[i] != 0)
                w.real(42, e.curvaturas[i]);
        }
        for (const GrupoExtra& x : e.extras)
            if ((x.subclasse == principal || x.subclasse.isEmpty()) && x.codigo != 70)
                w.texto(x.codigo, x.valor);
        EscreveXData(w, e.xdata);
        return;
    }
    case T::Texto:
    case T::DefAtributo:
        principal = e.tipo == T::Texto ? QStringLiteral("AcDbText") : QStringLiteral("AcDbAttributeDefinition");
        EscreveCorpoTexto(w, e.p0, e.altura, e.texto, e.rotacao, e.estilo, e.alinhH, e.alinhV, e.p1);
        if (e.tipo == T::Texto) {
            EscreveExtras(w, e.extras, QStringLiteral("AcDbText"), true);
            w.latin(100, "AcDbText");
            if (e.alinhV != 0)
                w.inteiro(73, e.alinhV);
            EscreveXData(w, e.xdata);
            return;
        }
        EscreveExtras(w, e.extras, QStringLiteral("AcDbText"), false);
        w.latin(100, "AcDbAttributeDefinition");
        w.texto(3, e.prompt);
        w.texto(2, e.etiqueta);
        w.inteiro(70, e.flagsAtributo);
        if (e.alinhV != 0)
            w.inteiro(74, e.alinhV);
        break;
    case T::TextoM: {
        principal = QStringLiteral("AcDbMText");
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
            const qsizetype barra = bytes.lastIndexOf('\\', i + n - 1);
            if (barra >= i + n - 6 && barra > i && bytes.mid(barra, 3).toUpper() == "\\U+")
                n = barra - i;
            w.latin(3, bytes.mid(i, n).constData());
            i += n;
        }
        w.latin(1, bytes.mid(i).constData());
        w.texto(7, e.estilo);
        if (e.rotacao != 0)
            w.real(50, e.rotacao);
        break;
    }
    case T::Insercao:
        principal = QStringLiteral("AcDbBlockReference");
        w.latin(100, "AcDbBlockReference");
        if (!e.atributos.isEmpty())
            w.inteiro(66, 1);
        w.texto(2, e.nomeBloco);
        w.ponto(10, e.p0);
        if (e.escX != 1)
            w.real(41, e.escX);
        if (e.escY != 1)
            w.real(42, e.escY);
        if (e.escZ != 1)
            w.real(43, e.escZ);
        if (e.rotacao != 0)
            w.real(50, qRadiansToDegrees(e.rotacao));
        EscreveExtras(w, e.extras, principal, true);
        EscreveXData(w, e.xdata);
        if (!e.atributos.isEmpty()) {
            for (const Atributo& a : e.atributos)
                EscreveAtributo(w, a, e.handle);
            EscreveFimSequencia(w, e);
        }
        return;
    case T::Hachura: {
        principal = QStringLiteral("AcDbHatch");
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
        break;
    }
    case T::Imagem: {
        principal = QStringLiteral("AcDbRasterImage");
        w.latin(100, "AcDbRasterImage");
        w.inteiro(90, 0);
        w.ponto(10, e.p0);
        w.ponto(11, e.vetorU);
        w.ponto(12, e.vetorV);
        w.real(13, e.pixelsU);
        w.real(23, e.pixelsV);
        bool temDef = false;
        for (const GrupoExtra& x : e.extras)
            temDef = temDef || x.codigo == 340;
        if (!temDef && definicaoImagem != 0) {
            w.handle(340, definicaoImagem);
            w.inteiro(70, 7);
            w.inteiro(280, 0);
            w.inteiro(281, 50);
            w.inteiro(282, 50);
            w.inteiro(283, 0);
        }
        break;
    }
    case T::Circulo:
    case T::Arco:
        principal = QStringLiteral("AcDbCircle");
        w.latin(100, "AcDbCircle");
        w.ponto(10, e.p0);
        w.real(40, e.raio);
        if (e.tipo == T::Arco) {
            EscreveExtras(w, e.extras, principal, false);
            principal = QStringLiteral("AcDbArc");
            w.latin(100, "AcDbArc");
            w.real(50, qRadiansToDegrees(e.anguloInicial));
            w.real(51, qRadiansToDegrees(e.anguloFinal));
        }
        break;
    case T::Bruta:
        break;
    }
    EscreveExtras(w, e.extras, principal, true);
    EscreveXData(w, e.xdata);
}
