/*
 * Reads an ASCII DXF drawing into a Documento by walking its sections through a CursorDxf. The
 * header, the modelled tables (layers, linetypes, styles, applications and block records), the
 * blocks and the entities become engine objects. Other tables, the classes, the objects and
 * unknown sections are kept as raw groups to be written back. Blocks and entities are held aside
 * until every handle in the file has been reserved, so new handles are then given from outside
 * those read. Afterwards, repeated handles are dropped, raw records without handles get new ones,
 * R12 records are rebuilt, tables are completed and image files resolved, all with undo off. An
 * Erro raised along the way becomes an ErroArquivo naming the file.
 */
#include "prancheta/dxf/leitura_dxf.h"

#include "common/erros.h"
#include "prancheta/dxf/cursor_dxf.h"
#include "prancheta/dxf/entidades_dxf.h"
#include "prancheta/dxf/texto_dxf.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace
{

bool E(const CursorDxf& c, int codigo, const char* valor)
{
    // The code and the trimmed value must both match.
    return c.codigo() == codigo && c.valor().trimmed() == QLatin1String(valor);
}

// Groups up to (not including) the next group 0, into a reused list.
void GruposAteZero(CursorDxf& c, GruposDxf& g)
{
    g.clear();
    while (c.proximo()) {
        // The cursor steps back, so the group 0 is read again by the caller as the start of the
        // next record.
        if (c.codigo() == 0) {
            c.volta();
            break;
        }
        // An empty application name in a 1001 group stops the reading here.
        if (c.codigo() == 1001 && c.valor().trimmed().isEmpty())
            c.falha(QStringLiteral("nome de aplicação vazio nos dados estendidos (grupo 1001)."));
        g.append({c.codigo(), c.valor()});
    }
}

// A list of its own, allocated once at its size, of groups read into a reused one.
GruposDxf Copia(const GruposDxf& g)
{
    return GruposDxf(g.cbegin(), g.cend());
}

// The same into a list of its own (table records keep theirs).
GruposDxf GruposAteZero(CursorDxf& c)
{
    // The thread-local list keeps its capacity between calls; the copy is sized exactly, and
    // clearing the list afterwards drops its strings.
    static thread_local GruposDxf reusado;
    GruposAteZero(c, reusado);
    GruposDxf g = Copia(reusado);
    reusado.clear();
    return g;
}

QString Valor(const GruposDxf& g, int codigo)
{
    // This returns the first group with that code, or an empty string when there is none; callers
    // then read the empty string as 0 or as absent.
    for (const GrupoDxf& x : g)
        if (x.codigo == codigo)
            return x.valor;
    return {};
}

// Reads entities until the group 0 `fim`, handing each to `recebe`.
template<typename Recebe> void LeEntidades(CursorDxf& c, const char* fim, Recebe&& recebe)
{
    // The loop ends only at the group 0 `fim`; reaching the end of the file first raises.
    while (true) {
        if (!c.proximo())
            c.falha(QStringLiteral("fim do arquivo antes de %1.").arg(QLatin1String(fim)));
        if (c.codigo() != 0)
            c.falha(QStringLiteral("grupo %1 fora de uma entidade.").arg(c.codigo()));
        const QString tipo = c.valor().trimmed();
        static thread_local GruposDxf reusado;
        // ENDSEC is accepted only when it is `fim` itself; inside a block, ENDSEC before ENDBLK
        // raises.
        if (tipo == QLatin1String(fim) || tipo == QLatin1String("ENDSEC")) {
            if (tipo != QLatin1String(fim))
                c.falha(QStringLiteral("seção terminada antes de %1.").arg(QLatin1String(fim)));
            return;
        }
        // `grupos` refers to this function's thread-local list, which the inner reads do not touch
        // because GruposAteZero(c) has its own list; it stays valid until the next entity.
        GruposAteZero(c, reusado);
        const GruposDxf& grupos = reusado;
        // A POLYLINE is followed by VERTEX records up to SEQEND, and all of them are also gathered
        // into `seguintes`, group 0s included; when LePolilinhaAntiga refuses them, the polyline
        // is read generically and the sequence is written back raw.
        if (tipo == QLatin1String("POLYLINE")) {
            QList<GruposDxf> vertices;
            GruposDxf seguintes, fim;
            while (c.proximo()) {
                const QString sub = c.valor().trimmed();
                GruposDxf g = GruposAteZero(c);
                seguintes.append({0, sub});
                seguintes += g;
                if (sub == QLatin1String("SEQEND")) {
                    fim = std::move(g);
                    break;
                }
                // A record other than VERTEX before SEQEND raises.
                if (sub != QLatin1String("VERTEX"))
                    c.falha(QStringLiteral("POLYLINE sem SEQEND."));
                vertices.append(std::move(g));
            }
            Entidade e;
            if (!LePolilinhaAntiga(grupos, vertices, fim, e)) {
                e = EntidadeDeGrupos(tipo, grupos);
                e.seguintes = seguintes;
            }
            recebe(std::move(e));
            continue;
        }
        Entidade e = EntidadeDeGrupos(tipo, grupos);
        // An INSERT with 66 = 1 is followed by ATTRIB records up to SEQEND, whose handle is kept
        // in handleFim.
        if (e.tipo == TipoEntidade::Insercao && Valor(grupos, 66).trimmed() == QLatin1String("1")) {
            while (c.proximo()) {
                const QString sub = c.valor().trimmed();
                const GruposDxf g = GruposAteZero(c);
                if (sub == QLatin1String("SEQEND")) {
                    e.handleFim = LeHandle(Valor(g, 5));
                    break;
                }
                if (sub != QLatin1String("ATTRIB"))
                    c.falha(QStringLiteral("INSERT com atributos sem SEQEND."));
                e.atributos.append(AtributoDeGrupos(g));
            }
        }
        recebe(std::move(e));
    }
}

// Header variable groups: up to the next 9 or 0 group.
GruposDxf GruposAteZeroOuNove(CursorDxf& c)
{
    GruposDxf g;
    while (c.proximo()) {
        if (c.codigo() == 0 || c.codigo() == 9) {
            c.volta();
            break;
        }
        g.append({c.codigo(), c.valor()});
    }
    return g;
}

void LeCabecalho(CursorDxf& c, Documento& d)
{
    // Each variable starts with a 9 group holding its name, followed by its value groups.
    while (c.proximo()) {
        if (E(c, 0, "ENDSEC"))
            return;
        if (c.codigo() != 9)
            c.falha(QStringLiteral("variável de cabeçalho esperada."));
        VariavelCabecalho v {c.valor().trimmed(), GruposAteZeroOuNove(c)};
        if (v.grupos.isEmpty())
            continue; // a name without a value: the default stands
        // From $ACADVER on, the cursor decodes text as UTF-8 or not, as VersaoUtf8 decides for
        // that version.
        if (v.nome == QLatin1String("$ACADVER")) {
            d.versaoLida = v.grupos.first().valor.trimmed();
            c.defineUtf8(VersaoUtf8(d.versaoLida));
        }
        d.cabecalho.append(v);
    }
    // The groups ran out without an ENDSEC.
    c.falha(QStringLiteral("seção HEADER sem ENDSEC."));
}

GruposDxf SecaoBruta(CursorDxf& c)
{
    GruposDxf g;
    while (c.proximo()) {
        // ENDSEC ends the list and is not kept in it.
        if (E(c, 0, "ENDSEC"))
            return g;
        g.append({c.codigo(), c.valor()});
    }
    c.falha(QStringLiteral("seção sem ENDSEC."));
}

// The handle of a table as the writer reads it: its last handle group.
Handle HandleTabela(const GruposDxf& cabeca)
{
    // The last 5 group wins, and with none the result is 0.
    Handle h = 0;
    for (const GrupoDxf& x : cabeca)
        if (x.codigo == 5)
            h = LeHandle(x.valor);
    return h;
}

// The groups the writer makes for an application record of the table `dono`.
GruposDxf GruposAplicacao(Handle h, const QString& nome, Handle dono)
{
    // These are exactly six groups in a fixed order; AplicacaoComoGerada compares against this
    // same form.
    return {{5, TextoHandle(h)}, {330, TextoHandle(dono)}, {100, QStringLiteral("AcDbSymbolTableRecord")},
        {100, QStringLiteral("AcDbRegAppTableRecord")}, {2, nome}, {70, QStringLiteral("0")}};
}

// True when `g` holds exactly those groups.
bool AplicacaoComoGerada(const GruposDxf& g, Handle h, const QString& nome, Handle dono)
{
    // A record without a handle, or in a table without one, does not count as generated, so its
    // groups are kept raw.
    return dono != 0 && h != 0 && g.size() == 6 && g[0].codigo == 5 && g[0].valor == TextoHandle(h)
        && g[1].codigo == 330 && g[1].valor == TextoHandle(dono) && g[2].codigo == 100
        && g[2].valor == QLatin1String("AcDbSymbolTableRecord") && g[3].codigo == 100
        && g[3].valor == QLatin1String("AcDbRegAppTableRecord") && g[4].codigo == 2 && g[4].valor == nome
        && g[5].codigo == 70 && g[5].valor == QLatin1String("0");
}

// `dono`: the handle of the table.
void LeRegistroTabela(Documento& d, const QString& tabela, const GruposDxf& g, Handle dono)
{
    const QString nome = Valor(g, 2);
    const Handle h = LeHandle(Valor(g, 5));
    if (tabela == QLatin1String("LAYER")) {
        Layer l;
        l.handle = h;
        l.nome = nome;
        l.brutos = Copia(g);
        for (const GrupoDxf& x : g) {
            // A negative colour means the layer is off: -7 gives colour 7 with ligada false.
            if (x.codigo == 62) {
                const int cor = x.valor.trimmed().toInt();
                l.cor = std::abs(cor);
                l.ligada = cor >= 0;
            } else if (x.codigo == 6)
                l.tipoLinha = x.valor;
            else if (x.codigo == 370)
                l.espessura = x.valor.trimmed().toInt();
            else if (x.codigo == 70) {
                // Bit 1 of flag 70 marks the layer frozen and bit 4 marks it locked: 5 sets both.
                const int f = x.valor.trimmed().toInt();
                l.congelada = f & 1;
                l.travada = f & 4;
            }
        }
        d.layers.append(l);
    } else if (tabela == QLatin1String("LTYPE")) {
        TipoLinha t;
        t.handle = h;
        t.nome = nome;
        t.descricao = Valor(g, 3);
        t.brutos = Copia(g);
        for (const GrupoDxf& x : g)
            if (x.codigo == 49)
                t.elementos.append(x.valor.trimmed().toDouble());
        d.tiposLinha.append(t);
    } else if (tabela == QLatin1String("STYLE")) {
        EstiloTexto e;
        e.handle = h;
        e.nome = nome;
        e.arquivoFonte = Valor(g, 3);
        e.altura = Valor(g, 40).trimmed().toDouble();
        // A missing 41 gives a width factor of 1, while an explicit "0" gives 0.
        e.fatorLargura = Valor(g, 41).isEmpty() ? 1 : Valor(g, 41).trimmed().toDouble();
        e.brutos = Copia(g);
        d.estilos.append(e);
    } else if (tabela == QLatin1String("APPID")) {
        // a record in the form the writer makes is not kept raw: drawings of survey points
        // register one application per vertex
        d.aplicacoes.append({h, nome, AplicacaoComoGerada(g, h, nome, dono) ? GruposDxf() : Copia(g)});
    }
}

void LeTabelas(CursorDxf& c, Documento& d, QHash<QString, GruposDxf>& registrosBloco)
{
    static const QStringList modeladas {QStringLiteral("LAYER"), QStringLiteral("LTYPE"), QStringLiteral("STYLE"),
        QStringLiteral("APPID"), QStringLiteral("BLOCK_RECORD")};
    while (c.proximo()) {
        if (E(c, 0, "ENDSEC"))
            return;
        if (!E(c, 0, "TABLE"))
            c.falha(QStringLiteral("TABLE esperado na seção TABLES."));
        // The table's own groups are those after TABLE up to its first record.
        GruposDxf cabeca = GruposAteZero(c);
        const QString nome = Valor(cabeca, 2).trimmed();
        const bool modelada = modeladas.contains(nome);
        const Handle dono = HandleTabela(cabeca);
        // A second APPID table replaces the first one's header in cabecalhosTabelas, so
        // applications read in the generated form get back raw groups that name the first table.
        // The reserve uses the count in 70, clamped to 0 through restante()/32: a stated 10^9 with
        // 3,200 bytes left reserves 100.
        if (nome == QLatin1String("APPID")) {
            // a second table takes the first one's place: its records keep the owner they had
            if (d.cabecalhosTabelas.contains(nome))
                for (AplicacaoRegistrada& a : d.aplicacoes)
                    if (a.brutos.isEmpty())
                        a.brutos = GruposAplicacao(a.handle, a.nome, HandleTabela(d.cabecalhosTabelas[nome]));
            // the count the table states, within what the bytes left can hold
            d.aplicacoes.reserve(
                d.aplicacoes.size() + std::clamp<qsizetype>(Valor(cabeca, 70).trimmed().toInt(), 0, c.restante() / 32));
        }
        // An unmodelled table keeps its header and every record with its group 0, to be written
        // back as it was.
        GruposDxf bruta = cabeca;
        GruposDxf registro;
        while (true) {
            if (!c.proximo())
                c.falha(QStringLiteral("tabela %1 sem ENDTAB.").arg(nome));
            if (E(c, 0, "ENDTAB"))
                break;
            if (c.codigo() != 0)
                c.falha(QStringLiteral("registro esperado na tabela %1.").arg(nome));
            const QString tipoRegistro = c.valor();
            GruposAteZero(c, registro);
            const GruposDxf& g = registro;
            if (!modelada) {
                bruta.append({0, tipoRegistro});
                bruta += g;
            } else if (nome == QLatin1String("BLOCK_RECORD")) {
                // Block records are keyed by their uppercased name for LeBlocos, so TABLES must
                // come before BLOCKS for a block to find its record; a repeated name replaces the
                // earlier one.
                registrosBloco.insert(Valor(g, 2).toUpper(), Copia(g));
            } else {
                LeRegistroTabela(d, nome, g, dono);
            }
        }
        // For a modelled table, only its header groups are kept; its records were taken apart
        // above.
        if (modelada)
            d.cabecalhosTabelas.insert(nome, cabeca);
        else
            d.tabelasBrutas.append({nome, bruta});
    }
    c.falha(QStringLiteral("seção TABLES sem ENDSEC."));
}

void LeBlocos(CursorDxf& c, QList<Bloco>& blocos, const QHash<QString, GruposDxf>& registrosBloco)
{
    while (c.proximo()) {
        if (E(c, 0, "ENDSEC"))
            return;
        if (!E(c, 0, "BLOCK"))
            c.falha(QStringLiteral("BLOCK esperado na seção BLOCKS."));
        Bloco b;
        b.brutosBloco = GruposAteZero(c);
        b.nome = Valor(b.brutosBloco, 2);
        // R12 names the two spaces "$MODEL_SPACE" and "$PAPER_SPACE"
        for (const char* espaco : {"Model_Space", "Paper_Space"})
            if (b.nome.compare(QLatin1Char('$') + QLatin1String(espaco), Qt::CaseInsensitive) == 0)
                b.nome = QLatin1Char('*') + QLatin1String(espaco);
        // The handle, flags and base point are parsed from the BLOCK groups, with each absent
        // value read as 0.
        b.handle = LeHandle(Valor(b.brutosBloco, 5));
        b.flags = Valor(b.brutosBloco, 70).trimmed().toInt();
        b.base = {Valor(b.brutosBloco, 10).trimmed().toDouble(), Valor(b.brutosBloco, 20).trimmed().toDouble(),
            Valor(b.brutosBloco, 30).trimmed().toDouble()};
        // The entities run up to ENDBLK, and then ENDBLK's own groups are read for the end handle.
        LeEntidades(c, "ENDBLK", [&b](Entidade&& e) { b.entidades.append(std::move(e)); });
        b.brutosFim = GruposAteZero(c);
        b.handleFim = LeHandle(Valor(b.brutosFim, 5));
        // The record is looked up by the uppercased name, after any R12 space name has been
        // renamed.
        const auto it = registrosBloco.constFind(b.nome.toUpper());
        if (it != registrosBloco.constEnd()) {
            b.brutosRegistro = *it;
            b.handleRegistro = LeHandle(Valor(*it, 5));
        }
        blocos.append(std::move(b));
    }
    c.falha(QStringLiteral("seção BLOCKS sem ENDSEC."));
}

void ResolveImagens(Documento& d)
{
    // IMAGEDEF handle → file name, from the raw objects
    QHash<Handle, QString> arquivos;
    const GruposDxf& o = d.objetosBrutos;
    for (qsizetype i = 0; i < o.size(); ++i) {
        // Each IMAGEDEF record runs from its group 0 to the next one, giving its handle in 5 and
        // its file name in 1.
        if (o[i].codigo != 0 || o[i].valor.trimmed() != QLatin1String("IMAGEDEF"))
            continue;
        Handle h = 0;
        for (qsizetype k = i + 1; k < o.size() && o[k].codigo != 0; ++k) {
            if (o[k].codigo == 5)
                h = LeHandle(o[k].valor);
            else if (o[k].codigo == 1)
                arquivos.insert(h, o[k].valor);
        }
    }
    if (arquivos.isEmpty())
        return;
    // Each image entity with a 340 extra that names a known IMAGEDEF gets that file name through
    // altera.
    for (Handle h : d.emOrdem()) {
        const Entidade* e = d.entidade(h);
        if (e->tipo != TipoEntidade::Imagem)
            continue;
        for (const GrupoExtra& x : e->extras)
            if (x.codigo == 340 && arquivos.contains(LeHandle(x.valor))) {
                const QString arquivo = arquivos.value(LeHandle(x.valor));
                d.altera(h, [&](Entidade& m) { m.arquivoImagem = arquivo; });
            }
    }
}

// Every handle of the file, tables and raw records included, is kept from being given out again.
// Raises ErroArquivo when they leave no handle for new objects.
void ReservaHandlesLidos(Documento& d, const QList<Bloco>& blocos, const std::vector<PonteiroEntidade>& entidades,
    const QHash<QString, GruposDxf>& registrosBloco, const QString& arquivo)
{
    // This covers the handles of an entity and its parts, plus the 5 groups of any raw records
    // that follow it.
    const auto reservaEntidade = [&d](const Entidade& e) {
        ParaCadaHandle(e, [&d](Handle h) { d.reservaHandle(h); });
        for (const GrupoDxf& g : e.seguintes)
            if (g.codigo == 5)
                d.reservaHandle(LeHandle(g.valor));
    };
    for (const auto& e : entidades)
        reservaEntidade(*e);
    for (const Bloco& b : blocos) {
        for (Handle h : {b.handle, b.handleRegistro, b.handleFim})
            d.reservaHandle(h);
        for (const Entidade& e : b.entidades)
            reservaEntidade(e);
    }
    for (const GruposDxf& g : registrosBloco)
        d.reservaHandle(LeHandle(Valor(g, 5)));
    for (const Layer& l : d.layers)
        d.reservaHandle(l.handle);
    for (const TipoLinha& t : d.tiposLinha)
        d.reservaHandle(t.handle);
    for (const EstiloTexto& t : d.estilos)
        d.reservaHandle(t.handle);
    for (const AplicacaoRegistrada& t : d.aplicacoes)
        d.reservaHandle(t.handle);
    for (const VariavelCabecalho& v : d.cabecalho)
        if (v.nome == QLatin1String("$HANDSEED") && !v.grupos.isEmpty()) {
            const Handle semente = LeHandle(v.grupos.first().valor);
            // The handle just below the seed is reserved: for a seed of 2A0, that is 29F.
            if (semente > 0) // 0 is no seed: the handles read decide
                d.reservaHandle(semente - 1);
        }
    for (const GruposDxf* g : {&d.objetosBrutos, &d.classesBrutas})
        for (const GrupoDxf& x : *g)
            if (x.codigo == 5)
                d.reservaHandle(LeHandle(x.valor));
    for (const auto& [nome, g] : d.tabelasBrutas)
        for (const GrupoDxf& x : g)
            if (x.codigo == 5 || x.codigo == 105)
                d.reservaHandle(LeHandle(x.valor));
    for (const auto& [nome, g] : d.secoesBrutas)
        for (const GrupoDxf& x : g)
            if (x.codigo == 5)
                d.reservaHandle(LeHandle(x.valor));
    for (auto it = d.cabecalhosTabelas.cbegin(); it != d.cabecalhosTabelas.cend(); ++it)
        d.reservaHandle(LeHandle(Valor(*it, 5)));
    // This check runs once every handle has been reserved, before any new handle is asked for.
    if (d.handlesEsgotados())
        throw ErroArquivo(arquivo,
            QStringLiteral("os handles do desenho chegam ao limite (%1): não sobra nenhum para novos objetos.")
                .arg(TextoHandle(kHandleLimite)));
}

// Records kept raw without a handle (as R12 writes them) get one: each record opened by a group 0,
// and, with `cabeca`, the groups before the first 0 (a table's own). DIMSTYLE records carry it
// in 105.
void DaHandlesBrutos(Documento& d, GruposDxf& g, bool cabeca)
{
    // With `cabeca`, i starts at -1, so the groups before the first 0 form a record of their own.
    // Each record runs from a 0 to the next 0, and its new handle goes right after the 0: [0
    // LTYPE][2 X] becomes [0 LTYPE][5 h][2 X]. After an insertion, the loop lands on the record's
    // last group rather than a 0, and the check above moves on to the next 0.
    for (qsizetype i = cabeca ? -1 : 0; i < g.size(); ++i) {
        if (i >= 0 && g[i].codigo != 0)
            continue;
        qsizetype fim = i + 1;
        while (fim < g.size() && g[fim].codigo != 0)
            ++fim;
        if (std::none_of(g.cbegin() + i + 1, g.cbegin() + fim,
                [](const GrupoDxf& x) { return x.codigo == 5 || x.codigo == 105; })) {
            const int codigo = i >= 0 && g[i].valor.trimmed() == QLatin1String("DIMSTYLE") ? 105 : 5;
            g.insert(i + 1, {codigo, TextoHandle(d.novoHandle())});
        }
        i = fim - 1;
    }
}

// Handles met so far: one bit each below the file's seed when the handles are that dense, else a
// set of them.
class HandlesVistos
{
public:
    HandlesVistos(Handle semente, qsizetype entidades)
    {
        // Bits are used when they cost no more 64-bit words than the entity count plus 4096. Seed
        // 1,000,000 with 10,000 entities gives 15,625 words, more than 14,096, so the hash set is
        // used instead.
        if (semente / 64 <= Handle(entidades) + 4096)
            m_bits.resize(size_t(semente) + 1);
        else
            m_conjunto.reserve(entidades);
    }
    // True the first time `h` is met.
    bool primeira(Handle h)
    {
        // Handles above the bit range (or every handle, when no bits were made) go to the set;
        // exchange returns the earlier mark, which is false by default.
        if (h >= m_bits.size())
            return !std::exchange(m_conjunto[h], true);
        const bool visto = m_bits[h];
        m_bits[h] = true;
        return !visto;
    }

private:
    std::vector<bool> m_bits;
    QHash<Handle, bool> m_conjunto;
};

// A handle repeated in the file (of an entity or of one of its parts) is dropped, for a new one.
void DescartaRepetidos(Entidade& e, HandlesVistos& vistos)
{
    // The first occurrence keeps its handle, and each later one is set to 0; zero handles are left
    // as they are.
    ParaCadaHandle(e, [&vistos](Handle& h) {
        if (h != 0 && !vistos.primeira(h))
            h = 0;
    });
}

// Records of an R12 file have no subclass markers (and may have no handles): they are written
// anew from what the engine models.
template<typename Registro> void Moderniza(Documento& d, Handle& handle, Registro& brutos)
{
    if (handle == 0)
        handle = d.novoHandle();
    // A record without any 100 group loses its raw groups, so it is written from the modelled
    // fields.
    if (std::none_of(brutos.cbegin(), brutos.cend(), [](const GrupoDxf& g) { return g.codigo == 100; }))
        brutos.clear();
}

void ModernizaRegistros(Documento& d)
{
    for (Layer& l : d.layers)
        Moderniza(d, l.handle, l.brutos);
    for (TipoLinha& t : d.tiposLinha)
        Moderniza(d, t.handle, t.brutos);
    for (EstiloTexto& e : d.estilos)
        Moderniza(d, e.handle, e.brutos);
    for (AplicacaoRegistrada& a : d.aplicacoes)
        Moderniza(d, a.handle, a.brutos);
    for (Bloco& b : d.blocos) {
        Moderniza(d, b.handle, b.brutosBloco);
        Moderniza(d, b.handleFim, b.brutosFim);
    }
}

// Refuses, from its first bytes, a file that is not an ASCII DXF drawing.
void ConfereFormato(const QByteArray& inicio, const QString& arquivo)
{
    // These prefixes start a DWG file, so it is refused before any parsing.
    if (inicio.startsWith("AC10") || inicio.startsWith("AC1.") || inicio.startsWith("AC2."))
        throw ErroArquivo(arquivo, QStringLiteral("Arquivo DWG não suportado: salve o desenho no formato DXF."));
    if (inicio.startsWith("AutoCAD Binary DXF"))
        throw ErroArquivo(arquivo, QStringLiteral("DXF binário não suportado: salve o desenho como DXF ASCII."));
}

std::unique_ptr<Documento> Le(CursorDxf& c, const QString& arquivo)
{
    auto d = std::make_unique<Documento>();
    d->limpaParaLeitura();
    d->nome = QFileInfo(arquivo).fileName();
    d->caminho = arquivo;
    QHash<QString, GruposDxf> registrosBloco;
    // blocks and entities go into the drawing once every handle of the file is known
    QList<Bloco> blocos;
    // each in the allocation the drawing keeps
    std::vector<PonteiroEntidade> entidades;
    // as many as the bytes could hold (up to a limit): only the part used is ever touched
    entidades.reserve(size_t(std::min<qsizetype>(c.restante() / 32, qsizetype(1) << 24)));
    const auto recebe = [&entidades](Entidade&& e) { entidades.push_back(NovaEntidade(std::move(e))); };
    bool temFim = false;
    while (c.proximo()) {
        if (E(c, 0, "EOF")) {
            temFim = true;
            break;
        }
        // Comment groups between sections are skipped.
        if (c.codigo() == 999)
            continue;
        if (!E(c, 0, "SECTION"))
            c.falha(QStringLiteral("SECTION esperado."));
        if (!c.proximo() || c.codigo() != 2)
            c.falha(QStringLiteral("nome de seção esperado."));
        const QString secao = c.valor().trimmed();
        if (secao == QLatin1String("HEADER"))
            LeCabecalho(c, *d);
        else if (secao == QLatin1String("CLASSES"))
            d->classesBrutas = SecaoBruta(c);
        else if (secao == QLatin1String("TABLES"))
            LeTabelas(c, *d, registrosBloco);
        else if (secao == QLatin1String("BLOCKS"))
            LeBlocos(c, blocos, registrosBloco);
        else if (secao == QLatin1String("ENTITIES")) {
            LeEntidades(c, "ENDSEC", recebe);
        } else if (secao == QLatin1String("OBJECTS"))
            d->objetosBrutos = SecaoBruta(c);
        else
            d->secoesBrutas.append({secao, SecaoBruta(c)});
    }
    // A file without EOF is still accepted when it gave a header or entities.
    if (!temFim && d->cabecalho.isEmpty() && entidades.empty())
        throw ErroArquivo(arquivo, QStringLiteral("O arquivo não é um desenho DXF."));
    try {
        // Every handle read is reserved before any novoHandle call below, so none of them is given
        // again.
        ReservaHandlesLidos(*d, blocos, entidades, registrosBloco, arquivo);
        // Undo is turned off so the loading is not recorded; it is turned back on after the last
        // step.
        d->defineDesfazer(false);
        // One set covers blocks and entities, so a handle repeated across them is dropped in the
        // entity read later, and block entities are checked first.
        HandlesVistos vistos(d->semente(), qsizetype(entidades.size()));
        for (Bloco& b : blocos) {
            for (Entidade& e : b.entidades) {
                DescartaRepetidos(e, vistos);
                DaHandlesBrutos(*d, e.seguintes, false);
            }
            d->defineBloco(std::move(b));
        }
        d->reservaEntidades(d->quantidade() + qsizetype(entidades.size()));
        // The last name is cached, so a run of entities with the same application skips the
        // lookup.
        QString ultimaAplicacao; // most entities of a drawing carry the same application's data
        for (PonteiroEntidade& e : entidades) {
            DescartaRepetidos(*e, vistos);
            DaHandlesBrutos(*d, e->seguintes, false);
            e->xdata.visita([&d, &ultimaAplicacao](const GrupoXDataGuardado& g) {
                if (!g.ehAplicacao())
                    return;
                // The stored form is compared directly, with no conversion made for ASCII names.
                if (g.tipo == GrupoXDataGuardado::Tipo::Ascii
                        ? QLatin1String(g.ascii.data(), g.ascii.size()) == ultimaAplicacao
                        : g.texto == ultimaAplicacao)
                    return;
                ultimaAplicacao = g.textoValor();
                if (!d->aplicacao(ultimaAplicacao))
                    d->registraAplicacao(ultimaAplicacao); // data of an unregistered application is kept
            });
            d->adiciona(std::move(e));
        }
        // The pointers moved out above are released.
        entidades.clear();
        ModernizaRegistros(*d);
        // Raw tables give their own header groups a handle as well.
        for (auto& [nome, g] : d->tabelasBrutas)
            DaHandlesBrutos(*d, g, true);
        d->completaTabelas();
        ResolveImagens(*d);
        d->defineDesfazer(true);
        // The new document starts as saved, with no pending changes.
        d->marcaGravado();
    } catch (const ErroArquivo&) {
        // An ErroArquivo passes through unchanged; any other Erro is rethrown with the file's
        // name.
        throw;
    } catch (const Erro& e) {
        throw ErroArquivo(arquivo, e.mensagem());
    }
    return d;
}

} // namespace

std::unique_ptr<Documento> LeDxfDados(const QByteArray& dados, const QString& arquivo)
{
    ConfereFormato(dados, arquivo);
    CursorDxf c(dados, arquivo);
    return Le(c, arquivo);
}

std::unique_ptr<Documento> LeDxf(const QString& caminho)
{
    QFile f(caminho);
    // The file is read unbuffered; the cursor does its own reading.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ErroArquivo(caminho, QStringLiteral("Não foi possível abrir o desenho: %1").arg(f.errorString()));
    // The first 64 KiB serve the format check and are then handed to the cursor, so they are not
    // read twice.
    QByteArray inicio = f.read(64 * 1024);
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivo(caminho, QStringLiteral("Não foi possível ler o desenho: %1").arg(f.errorString()));
    ConfereFormato(inicio, caminho);
    CursorDxf c(f, std::move(inicio), caminho);
    return Le(c, caminho);
}
