// Members of entities, block attributes and the two spaces.
#include "prancheta/servidor/membros_automacao.h"

#include "prancheta/dxf/bloco_arquivo.h"
#include "prancheta/engine/caixa_entidade.h"
#include "prancheta/engine/transformacoes.h"

#include <QImageReader>

namespace membros
{

namespace
{

// Only type, space, layer and style are set here; every other field keeps the Entidade default
// until the caller fills it in.
Entidade NovaEntidade(Documento& d, TipoEntidade tipo, Espaco espaco)
{
    Entidade e;
    e.tipo = tipo;
    e.espaco = espaco;
    e.layer = d.layerAtivo;
    e.estilo = d.estiloAtivo;
    return e;
}

// Only the exact call type "ps" selects paper space; any other value, including an empty one,
// gives model space.
Espaco EspacoDe(const Chamada& c)
{
    return c.tipo == QLatin1String("ps") ? Espaco::Papel : Espaco::Modelo;
}

// ---------------------------------------------------------------- entity properties

// A property read or put through the entity's copy; `put` receives the entity to change.
QCborValue Propriedade(Chamada& c, const std::function<QCborValue(const Entidade&)>& le,
    const std::function<void(Entidade&, const QCborValue&)>& grava)
{
    // A get returns le's value. A put with no grava function throws a read-only error that names
    // the requested member.
    if (!c.put())
        return le(c.entidade());
    if (!grava)
        throw Erro(QStringLiteral("A propriedade %1 é somente leitura.").arg(c.req.membro));
    // The lambda below captures v by reference, so the argument is taken from the call before
    // altera runs, and grava converts it inside the change.
    const QCborValue v = c.arg(0);
    c.entidade();
    c.doc->altera(c.handle(), [&](Entidade& e) { grava(e, v); });
    return {};
}

} // namespace

namespace
{

// Identity, layer, colour, line weight and linetype: every kind has them.
void MembrosComuns(QHash<QString, Membro>& m)
{
    // SoLeitura decides what happens when a put is attempted; the handle text comes from the
    // entity's current copy.
    m["handle"] = [](Chamada& c) { return SoLeitura(c, TextoHandle(c.entidade().handle)); };
    m["objectname"] = [](Chamada& c) { return SoLeitura(c, c.entidade().nomeObjeto()); };
    // entityname shares the objectname handler, so both names always return the same value.
    m["entityname"] = m["objectname"];
    m["layer"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.layer); },
            [&c](Entidade& e, const QCborValue& v) {
                // The layer must already exist. The stored name is l->nome, the table's own
                // spelling, not the argument as typed.
                const Layer* l = c.doc->layer(ArgTexto(v));
                if (!l)
                    throw Erro(QStringLiteral("O layer %1 não existe.").arg(ArgTexto(v)));
                e.layer = l->nome;
                // Raw DXF groups with code 8 hold the layer name, so they are rewritten to keep
                // the raw copy in step with e.layer.
                for (GrupoDxf& g : e.brutos)
                    if (g.codigo == 8)
                        g.valor = l->nome;
            });
    };
    m["color"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.cor); },
            [](Entidade& e, const QCborValue& v) {
                const qint64 cor = ArgInteiro(v);
                // Accepted values are 0 to 256 inclusive: 256 is stored, while 257 or -1 throws.
                if (cor < 0 || cor > 256)
                    throw Erro(QStringLiteral("Cor %1 inválida.").arg(cor));
                e.cor = int(cor);
            });
    };
    m["lineweight"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.espessura); },
            [](Entidade& e, const QCborValue& v) { e.espessura = int(ArgInteiro(v)); });
    };
    m["linetype"] = [](Chamada& c) {
        return Propriedade(
            c,
            [](const Entidade& e) {
                // An empty tipoLinha is reported as "ByLayer".
                return QCborValue(e.tipoLinha.isEmpty() ? QStringLiteral("ByLayer") : e.tipoLinha);
            },
            [&c](Entidade& e, const QCborValue& v) {
                const QString t = ArgTexto(v);
                if (!c.doc->tipoLinha(t))
                    throw Erro(QStringLiteral("O tipo de linha %1 não está carregado.").arg(t));
                // The name must be loaded, even for ByLayer. ByLayer in any letter case is stored
                // as empty, so "bylayer" later reads back as "ByLayer". Any other name is stored
                // exactly as typed.
                e.tipoLinha = t.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0 ? QString() : t;
            });
    };
}

// Vertices, points, closing and rotation.
void MembrosGeometria(QHash<QString, Membro>& m)
{
    using T = TipoEntidade;
    m["coordinates"] = [](Chamada& c) {
        return Propriedade(
            c,
            [](const Entidade& e) {
                // A get on a kind that has no coordinates throws instead of returning an empty
                // array.
                const std::optional<QVector<double>> xy = CoordenadasEntidade(e);
                if (!xy)
                    throw Erro(QStringLiteral("A entidade não tem coordenadas."));
                return CborReais(*xy);
            },
            [](Entidade& e, const QCborValue& v) {
                const QVector<double> xy = ArgReais(v);
                // A polyline needs an even count of at least 4 values, that is two or more x, y
                // vertices; 6 values make 3 vertices, while 5 values throw.
                if (e.tipo == T::Polilinha) {
                    if (xy.size() % 2 != 0 || xy.size() < 4)
                        throw Erro(QStringLiteral("Coordenadas de polilinha inválidas."));
                    // Bulges are kept only when their count equals the new vertex count: replacing
                    // 3 vertices with 3 keeps them, and replacing them with 4 clears them.
                    if (e.curvaturas.size() != xy.size() / 2)
                        e.curvaturas.clear();
                    e.coordenadas = xy;
                } else if (e.tipo == T::Ponto && xy.size() == 3) {
                    e.p0 = {xy[0], xy[1], xy[2]};
                } else {
                    throw Erro(QStringLiteral("Coordenadas não podem ser alteradas nesta entidade."));
                }
            });
    };
    m["startpoint"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return CborPonto(e.p0); },
            [](Entidade& e, const QCborValue& v) { e.p0 = ArgPonto(v); });
    };
    // center reads and writes p0 through the same handler as startpoint.
    m["center"] = m["startpoint"];
    m["endpoint"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return CborPonto(e.p1); },
            [](Entidade& e, const QCborValue& v) { e.p1 = ArgPonto(v); });
    };
    m["closed"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.fechada); },
            [](Entidade& e, const QCborValue& v) { e.fechada = ArgLogico(v); });
    };
    m["insertionpoint"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return CborPonto(e.p0); },
            [](Entidade& e, const QCborValue& v) {
                // For a block insertion, MoveEntidade moves the entity by the difference, not just
                // p0. For example, p0 (1,1,0) moved to (4,5,0) moves it by (3,4,0). Other kinds
                // only get the new p0.
                const Ponto3 novo = ArgPonto(v);
                const Ponto3 d = novo - e.p0;
                if (e.tipo == T::Insercao)
                    MoveEntidade(e, d);
                else
                    e.p0 = novo;
            });
    };
    m["rotation"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.rotacao); },
            [](Entidade& e, const QCborValue& v) {
                // An insertion is turned about p0 by the difference, so going from 30 to 45 turns
                // it by 15. Other kinds store the value directly.
                const double novo = ArgReal(v);
                if (e.tipo == T::Insercao)
                    GiraEntidade(e, e.p0, novo - e.rotacao);
                else
                    e.rotacao = novo;
            });
    };
}

// Text height, width, string, style and alignment.
void MembrosTexto(QHash<QString, Membro>& m)
{
    m["height"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.altura); },
            [](Entidade& e, const QCborValue& v) {
                // Zero or negative heights are rejected.
                const double h = ArgReal(v);
                if (h <= 0)
                    throw Erro(QStringLiteral("Altura de texto deve ser positiva."));
                e.altura = h;
            });
    };
    m["width"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.largura); },
            [](Entidade& e, const QCborValue& v) { e.largura = ArgReal(v); });
    };
    m["textstring"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.texto); },
            [](Entidade& e, const QCborValue& v) { e.texto = ArgTexto(v); });
    };
    m["stylename"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.estilo); },
            [&c](Entidade& e, const QCborValue& v) {
                // The style must exist, and its table spelling is stored.
                const EstiloTexto* s = c.doc->estilo(ArgTexto(v));
                if (!s)
                    throw Erro(QStringLiteral("O estilo de texto %1 não existe.").arg(ArgTexto(v)));
                e.estilo = s->nome;
            });
    };
    m["alignment"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(AlinhamentoTexto(e.alinhH, e.alinhV)); },
            [](Entidade& e, const QCborValue& v) {
                // If the text was at the default alignment (both codes 0), p1 is seeded from p0
                // after the change. The alignment point then starts at the insertion point, as
                // addtext sets it.
                const bool antes = e.alinhH != 0 || e.alinhV != 0;
                AlinhamentoParaDxf(int(ArgInteiro(v)), e.alinhH, e.alinhV);
                if (!antes)
                    e.p1 = e.p0;
            });
    };
    m["textalignmentpoint"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return CborPonto(e.p1); },
            [](Entidade& e, const QCborValue& v) {
                // Setting the alignment point is refused while both alignment codes are 0.
                if (e.alinhH == 0 && e.alinhV == 0)
                    throw Erro(QStringLiteral("O ponto de alinhamento só vale para textos não alinhados à esquerda."));
                e.p1 = ArgPonto(v);
            });
    };
    m["attachmentpoint"] = [](Chamada& c) {
        return Propriedade(
            c, [](const Entidade& e) { return QCborValue(e.pontoFixacao); },
            [](Entidade& e, const QCborValue& v) {
                const qint64 p = ArgInteiro(v);
                // Only attachment points 1 through 9 are accepted.
                if (p < 1 || p > 9)
                    throw Erro(QStringLiteral("Ponto de fixação %1 inválido.").arg(p));
                e.pontoFixacao = int(p);
            });
    };
}

// Block name, highlight, update, deletion, extended data, extent, attributes and hatch loops.
void MembrosAcoes(QHash<QString, Membro>& m)
{
    using T = TipoEntidade;
    // The block name is read-only.
    m["name"] = [](Chamada& c) { return SoLeitura(c, c.entidade().nomeBloco); };
    m["highlight"] = [](Chamada& c) {
        // With no argument, the entity is highlighted (true).
        const bool v = c.args().isEmpty() ? true : ArgLogico(c.arg(0));
        c.entidade();
        c.doc->altera(c.handle(), [v](Entidade& e) { e.destacada = v; });
        return QCborValue();
    };
    // Only fetches the entity and changes nothing.
    m["update"] = [](Chamada& c) {
        c.entidade();
        return QCborValue();
    };
    m["delete"] = [](Chamada& c) {
        // Unlike the property writers, the entity is not fetched before c.doc->apaga is called.
        c.doc->apaga(c.handle());
        return QCborValue();
    };
    m["erase"] = m["delete"];
    m["getxdata"] = [](Chamada& c) {
        // With no argument, an empty application name is passed to leXData.
        const QString app = c.args().isEmpty() ? QString() : ArgTexto(c.arg(0));
        return CborGrupos(c.doc->leXData(c.handle(), app));
    };
    m["setxdata"] = [](Chamada& c) {
        // The groups are built from the first two arguments together.
        c.doc->defineXData(c.handle(), ArgGrupos(c.arg(0), c.arg(1)));
        return QCborValue();
    };
    m["getboundingbox"] = [](Chamada& c) {
        // Returns a two-element array: the minimum corner, then the maximum corner.
        const Caixa cx = CaixaEntidade(*c.doc, c.entidade());
        return QCborValue(QCborArray {CborPonto(cx.minimo), CborPonto(cx.maximo)});
    };
    m["getattributes"] = [](Chamada& c) {
        QCborArray r;
        // Each attribute reference has the path "ent/<chave>/att/<attribute handle>" and follows
        // the order of the entity's atributos.
        for (const Atributo& a : c.entidade().atributos)
            r.append(Referencia(c.ref(QStringLiteral("ent/%1/att/%2").arg(c.chave, TextoHandle(a.handle)))));
        return QCborValue(r);
    };
    m["hasattributes"] = [](Chamada& c) { return SoLeitura(c, !c.entidade().atributos.isEmpty()); };
    m["appendouterloop"] = [](Chamada& c) {
        QVector<double> xy;
        // An array of entities, or the polyline itself (BricsCAD's form).
        const QCborValue contorno = c.arg(0);
        // A single value is wrapped as a one-element array, so one polyline and an array of them
        // take the same path.
        const QCborArray itens = contorno.isArray() ? contorno.toArray() : QCborArray {contorno};
        for (const QCborValue& r : itens) {
            const std::optional<QString> ref = LeReferencia(r);
            // The handle is the text after the last '/'. A value that is not a reference, or has
            // no '/', gives no entity and throws the same polyline error.
            const qsizetype barra = ref ? ref->lastIndexOf(QLatin1Char('/')) : -1;
            const Entidade* e = barra >= 0 ? c.doc->entidade(LeHandle(ref->mid(barra + 1))) : nullptr;
            if (!e || e->tipo != T::Polilinha)
                throw Erro(QStringLiteral("O contorno da hachura deve ser uma polilinha."));
            // The vertices of all the polylines are joined in argument order; their closed flags
            // and bulges are not used.
            xy += e->coordenadas;
        }
        // Fewer than 6 values means fewer than three vertices. One two-vertex polyline (4 values)
        // throws.
        if (xy.size() < 6)
            throw Erro(QStringLiteral("Contorno de hachura com menos de três vértices."));
        c.doc->altera(c.handle(), [&](Entidade& h) {
            // The hatch type is checked only inside altera, after every boundary reference has
            // been resolved.
            if (h.tipo != T::Hachura)
                throw Erro(QStringLiteral("A entidade não é uma hachura."));
            h.coordenadas = xy;
            h.fechada = true;
        });
        return QCborValue();
    };
    // Like update, it only fetches the entity.
    m["evaluate"] = [](Chamada& c) {
        c.entidade();
        return QCborValue();
    };
}

} // namespace

// No key is set by more than one group, so the order of these calls does not change the table.
Tabela MembrosEntidade()
{
    QHash<QString, Membro> m;
    MembrosComuns(m);
    MembrosGeometria(m);
    MembrosTexto(m);
    MembrosAcoes(m);
    return m;
}

Tabela MembrosAtributo()
{
    QHash<QString, Membro> m;
    // acessa reads the attribute handle from c.sub. A write runs f inside altera on the stored
    // entity, while a read runs it on a local copy. If several attributes share the handle, each
    // is passed to f and r keeps the last result. Finding none throws.
    const auto acessa = [](Chamada& c, const std::function<QCborValue(Atributo&)>& f, bool altera) {
        const Handle alvo = LeHandle(c.sub);
        QCborValue r;
        bool achou = false;
        const auto procura = [&](Entidade& e) {
            for (Atributo& a : e.atributos)
                if (a.handle == alvo) {
                    r = f(a);
                    achou = true;
                }
        };
        if (altera) {
            c.entidade();
            c.doc->altera(c.handle(), procura);
        } else {
            Entidade e = c.entidade();
            procura(e);
        }
        if (!achou)
            throw Erro(QStringLiteral("O atributo não existe mais."));
        return r;
    };
    m["tagstring"] = [acessa](Chamada& c) {
        return acessa(
            c,
            [&c](Atributo& a) {
                if (c.put())
                    a.etiqueta = ArgTexto(c.arg(0)).toUpper();
                return QCborValue(a.etiqueta);
            },
            c.put());
    };
    m["textstring"] = [acessa](Chamada& c) {
        return acessa(
            c,
            [&c](Atributo& a) {
                if (c.put())
                    a.texto = ArgTexto(c.arg(0));
                return QCborValue(a.texto);
            },
            c.put());
    };
    m["visible"] = [acessa](Chamada& c) {
        return acessa(
            c,
            [&c](Atributo& a) {
                if (c.put())
                    a.visivel = ArgLogico(c.arg(0));
                return QCborValue(a.visivel);
            },
            c.put());
    };
    // Returns c.sub as given, without checking that the attribute still exists.
    m["handle"] = [](Chamada& c) { return QCborValue(c.sub); };
    // A fixed name, returned without looking up the entity.
    m["objectname"] = [](Chamada&) { return QCborValue(QStringLiteral("AcDbAttribute")); };
    return m;
}

// ---------------------------------------------------------------- spaces

Tabela MembrosEspaco()
{
    using T = TipoEntidade;
    QHash<QString, Membro> m;
    // Adds the entity to the document and returns a reference to the handle that adiciona gives
    // back.
    const auto adiciona = [](Chamada& c, Entidade e) { return RefEntidade(c, c.doc->adiciona(std::move(e))); };
    m["addtext"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::Texto, EspacoDe(c));
        e.texto = ArgTexto(c.arg(0));
        e.p0 = ArgPonto(c.arg(1));
        // p1 starts equal to p0, matching the seeding rule in alignment.
        e.p1 = e.p0;
        e.altura = ArgReal(c.arg(2));
        return adiciona(c, e);
    };
    m["addmtext"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::TextoM, EspacoDe(c));
        e.p0 = ArgPonto(c.arg(0));
        e.largura = ArgReal(c.arg(1));
        e.texto = ArgTexto(c.arg(2));
        // The height comes from the active style when that is positive, otherwise 2.5.
        if (const EstiloTexto* s = c.doc->estilo(e.estilo); s && s->altura > 0)
            e.altura = s->altura;
        else
            e.altura = 2.5;
        return adiciona(c, e);
    };
    m["addpoint"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::Ponto, EspacoDe(c));
        e.p0 = ArgPonto(c.arg(0));
        return adiciona(c, e);
    };
    m["addline"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::Linha, EspacoDe(c));
        e.p0 = ArgPonto(c.arg(0));
        e.p1 = ArgPonto(c.arg(1));
        return adiciona(c, e);
    };
    m["addcircle"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::Circulo, EspacoDe(c));
        e.p0 = ArgPonto(c.arg(0));
        e.raio = ArgReal(c.arg(1));
        return adiciona(c, e);
    };
    m["addlightweightpolyline"] = [adiciona](Chamada& c) {
        Entidade e = NovaEntidade(*c.doc, T::Polilinha, EspacoDe(c));
        e.coordenadas = ArgReais(c.arg(0));
        // Same rule as the coordinates put: an even count of at least 4 values.
        if (e.coordenadas.size() < 4 || e.coordenadas.size() % 2 != 0)
            throw Erro(QStringLiteral("Uma polilinha precisa de pelo menos dois vértices (x, y)."));
        return adiciona(c, e);
    };
    m["insertblock"] = [adiciona](Chamada& c) {
        const Ponto3 p = ArgPonto(c.arg(0));
        const QString nome = ArgTexto(c.arg(1));
        // A name with '/', '\\' or '.' is treated as a file and loaded as a block, so "porta" is
        // used as a block name, while "porta.dxf" is read from a file.
        const bool arquivo
            = nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('.'));
        const QString bloco = arquivo ? CarregaBlocoDeArquivo(*c.doc, nome).nome : nome;
        Entidade e = NovaInsercao(
            *c.doc, bloco, p, {ArgReal(c.arg(2)), ArgReal(c.arg(3)), ArgReal(c.arg(4))}, ArgReal(c.arg(5)));
        // The space is set after NovaInsercao, so the call type decides the insertion's space.
        e.espaco = EspacoDe(c);
        return adiciona(c, e);
    };
    m["addraster"] = [adiciona](Chamada& c) {
        const QString arquivo = ArgTexto(c.arg(0));
        QImageReader leitor(arquivo);
        const QSize tamanho = leitor.size();
        // An unreadable file or unknown size throws before any entity is built.
        if (!tamanho.isValid())
            throw Erro(QStringLiteral("Não foi possível ler a imagem %1.").arg(arquivo));
        Entidade e = NovaEntidade(*c.doc, T::Imagem, EspacoDe(c));
        e.arquivoImagem = arquivo;
        e.p0 = ArgPonto(c.arg(1));
        const double escala = ArgReal(c.arg(2));
        // Rotation is an optional fourth argument and defaults to 0.
        const double rotacao = c.args().size() > 3 ? ArgReal(c.arg(3)) : 0;
        e.pixelsU = tamanho.width();
        e.pixelsV = tamanho.height();
        // an image without a resolution is one unit wide: its width is the scale factor
        const double pixel = escala / e.pixelsU;
        e.vetorU = GiraPonto({pixel, 0, 0}, rotacao);
        e.vetorV = GiraPonto({0, pixel, 0}, rotacao);
        return adiciona(c, e);
    };
    m["addhatch"] = [adiciona](Chamada& c) {
        // Only the second argument, the pattern, is read here, and it defaults to SOLID. The hatch
        // is added without a boundary; appendouterloop supplies one.
        const QString padrao = c.args().size() > 1 ? ArgTexto(c.arg(1)) : QStringLiteral("SOLID");
        if (padrao.compare(QLatin1String("SOLID"), Qt::CaseInsensitive) != 0)
            throw Erro(QStringLiteral("Somente hachuras sólidas são suportadas."));
        return adiciona(c, NovaEntidade(*c.doc, T::Hachura, EspacoDe(c)));
    };
    // Counts the handles that emOrdem lists for the chosen space.
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->emOrdem(EspacoDe(c)).size())); };
    m["item"] = [](Chamada& c) {
        const QVector<Handle> hs = c.doc->emOrdem(EspacoDe(c));
        const qint64 i = ArgInteiro(c.arg(0));
        // The index is zero-based: i equal to the count throws.
        if (i < 0 || i >= hs.size())
            throw Erro(QStringLiteral("Índice %1 fora do espaço.").arg(i));
        return RefEntidade(c, hs[i]);
    };
    return m;
}

} // namespace membros
