// Members of documents, their tables, selection sets and Utility.
#include "prancheta/servidor/membros_automacao.h"

#include "prancheta/comandos/interpretador.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/engine/fonte_estilo.h"
#include "prancheta/engine/tipos_linha_arquivo.h"

#include <QFileInfo>

namespace membros
{

namespace
{

// The save types of SaveAs that the callers name.
constexpr qint64 kTipoGravacaoDwgR14 = 8;
// The only save type SaveAs accepts besides giving none; any other given type throws.
constexpr qint64 kTipoGravacaoDxf2000 = 13;

// Looks the set up again by the call's key on each member, so every set member throws the same way
// once the set is deleted.
ConjuntoSelecao& Conjunto(Chamada& c)
{
    ConjuntoSelecao* s = c.doc->conjunto(c.chave);
    if (!s)
        throw Erro(QStringLiteral("O conjunto de seleção %1 não existe.").arg(c.chave));
    return *s;
}

// Builds GetPoint (canto false) and GetCorner (canto true), whose reply is deferred until the
// input queue serves the pick.
Membro Pick(bool canto)
{
    return [canto](Chamada& c) {
        PedidoPick pedido;
        if (canto) {
            pedido.tipo = PedidoPick::Tipo::Canto;
            pedido.base = ArgPonto(c.arg(0));
        }
        // The prompt is the last argument when there are more arguments than the base corner:
        // GetCorner(p, "Canto:") shows "Canto:", while GetPoint with no argument shows nothing.
        const QString prompt = c.args().size() > (canto ? 1 : 0) ? ArgTexto(c.args().last()) : QString();
        if (!prompt.isEmpty())
            c.estado.interpretador().mostra(prompt);
        // adiado marks the reply as deferred; the request id and responde are copied because the
        // pick may run after this call has returned.
        c.adiado = true;
        const quint64 id = c.req.id;
        const Responde responde = c.responde;
        c.estado.aguardaEntrada(
            [id, responde](const EntradaFila& e) {
                // A point entry answers with the point, text only when LePontoDigitado reads a
                // point from it; a cancel, a selection or unreadable text fails the call.
                if (e.tipo == EntradaFila::Tipo::Ponto) {
                    responde(Resposta::ok(id, CborPonto(e.ponto)));
                    return;
                }
                if (e.tipo == EntradaFila::Tipo::Texto) {
                    if (const std::optional<Ponto3> p = LePontoDigitado(e.texto)) {
                        responde(Resposta::ok(id, CborPonto(*p)));
                        return;
                    }
                }
                responde(Resposta::falha(id, QStringLiteral("Entrada cancelada pelo usuário.")));
            },
            pedido);
        return QCborValue();
    };
}

} // namespace

// ---------------------------------------------------------------- tables

namespace
{

// The members of a table record: a property put on it changes the record in place, which the
// drawing does not see by itself, so the drawing is marked changed once the put went through.
Tabela PropriedadesDeRegistro(Tabela m)
{
    // Each member is replaced by a wrapper that runs it and, only for a put that returned without
    // throwing, marks the drawing changed; gets and failed puts leave the mark as it was.
    for (Membro& membro : m)
        membro = [f = std::move(membro)](Chamada& c) {
            QCborValue v = f(c);
            if (c.put())
                c.doc->marcaAlterado();
            return v;
        };
    return m;
}

} // namespace

Tabela MembrosLayers()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) {
        // The name goes into the reference percent-encoded, so "Cotas 1/2" becomes "Cotas%201%2F2"
        // and stays one path segment.
        return Ref(c, QStringLiteral("layer/") + Codifica(c.doc->adicionaLayer(ArgTexto(c.arg(0))).nome));
    };
    m["item"] = [](Chamada& c) {
        // The reference uses the stored name, so item("COTAS") refers to the layer as the drawing
        // spells it.
        return Ref(c, QStringLiteral("layer/") + Codifica(PorNomeOuIndice(c.doc->layers, c.arg(0), "O layer").nome));
    };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->layers.size())); };
    return m;
}

Tabela MembrosLayer()
{
    QHash<QString, Membro> m;
    const auto layer = [](Chamada& c) -> Layer& {
        // The key is the name taken from the reference; a layer no longer found by it throws on
        // every member.
        Layer* l = c.doc->layer(c.chave);
        if (!l)
            throw Erro(QStringLiteral("O layer %1 não existe.").arg(c.chave));
        return *l;
    };
    m["name"] = [layer](Chamada& c) { return SoLeitura(c, layer(c).nome); };
    m["color"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        if (c.put()) {
            const qint64 cor = ArgInteiro(c.arg(0));
            // Layer colours must be from 1 to 255; the value is stored only after the check.
            if (cor < 1 || cor > 255)
                throw Erro(QStringLiteral("Cor de layer %1 inválida.").arg(cor));
            l.cor = int(cor);
        }
        return QCborValue(l.cor);
    };
    m["linetype"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        if (c.put()) {
            // The type must already be loaded, and the layer keeps the loaded type's own spelling
            // of the name.
            const TipoLinha* t = c.doc->tipoLinha(ArgTexto(c.arg(0)));
            if (!t)
                throw Erro(QStringLiteral("O tipo de linha %1 não está carregado.").arg(ArgTexto(c.arg(0))));
            l.tipoLinha = t->nome;
        }
        return QCborValue(l.tipoLinha);
    };
    m["lineweight"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        if (c.put())
            l.espessura = int(ArgInteiro(c.arg(0)));
        return QCborValue(l.espessura);
    };
    m["layeron"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        if (c.put())
            l.ligada = ArgLogico(c.arg(0));
        return QCborValue(l.ligada);
    };
    m["freeze"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        // Freezing goes through the document's congelaLayer rather than the field, and the get
        // then reads congelada.
        if (c.put())
            c.doc->congelaLayer(l.nome, ArgLogico(c.arg(0)));
        return QCborValue(l.congelada);
    };
    m["lock"] = [layer](Chamada& c) {
        Layer& l = layer(c);
        if (c.put())
            l.travada = ArgLogico(c.arg(0));
        return QCborValue(l.travada);
    };
    // Wrapped so that each put that went through marks the drawing changed.
    return PropriedadesDeRegistro(std::move(m));
}

Tabela MembrosEstilos()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) {
        return Ref(c, QStringLiteral("style/") + Codifica(c.doc->adicionaEstilo(ArgTexto(c.arg(0))).nome));
    };
    m["item"] = [](Chamada& c) {
        return Ref(c,
            QStringLiteral("style/") + Codifica(PorNomeOuIndice(c.doc->estilos, c.arg(0), "O estilo de texto").nome));
    };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->estilos.size())); };
    return m;
}

Tabela MembrosEstilo()
{
    QHash<QString, Membro> m;
    const auto estilo = [](Chamada& c) -> EstiloTexto& {
        EstiloTexto* s = c.doc->estilo(c.chave);
        if (!s)
            throw Erro(QStringLiteral("O estilo de texto %1 não existe.").arg(c.chave));
        return *s;
    };
    m["name"] = [estilo](Chamada& c) { return SoLeitura(c, estilo(c).nome); };
    m["fontfile"] = [estilo](Chamada& c) {
        EstiloTexto& s = estilo(c);
        if (c.put())
            s.arquivoFonte = NomeArquivoFonte(ArgTexto(c.arg(0))); // a Windows path keeps its file name
        return QCborValue(s.arquivoFonte);
    };
    m["height"] = [estilo](Chamada& c) {
        EstiloTexto& s = estilo(c);
        if (c.put())
            s.altura = ArgReal(c.arg(0));
        return QCborValue(s.altura);
    };
    m["width"] = [estilo](Chamada& c) {
        EstiloTexto& s = estilo(c);
        if (c.put())
            s.fatorLargura = ArgReal(c.arg(0));
        return QCborValue(s.fatorLargura);
    };
    return PropriedadesDeRegistro(std::move(m));
}

Tabela MembrosTiposLinha()
{
    QHash<QString, Membro> m;
    m["load"] = [](Chamada& c) {
        const QString nome = ArgTexto(c.arg(0));
        // The file given is first located through LocalizaArquivoTiposLinha; an empty result means
        // it was not found.
        const QString arquivo = LocalizaArquivoTiposLinha(ArgTexto(c.arg(1)));
        if (arquivo.isEmpty())
            throw Erro(QStringLiteral("Arquivo de tipos de linha %1 não encontrado.").arg(ArgTexto(c.arg(1))));
        // A type already loaded is refused before the file is read.
        if (c.doc->tipoLinha(nome))
            throw Erro(QStringLiteral("O tipo de linha %1 já está carregado.").arg(nome));
        // The whole file is read and the first type whose name matches without case is moved into
        // the document; a file without it throws after the loop.
        for (TipoLinha t : LeArquivoTiposLinha(arquivo))
            if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) {
                c.doc->carregaTipoLinha(std::move(t));
                return QCborValue();
            }
        throw Erro(QStringLiteral("O tipo de linha %1 não existe em %2.").arg(nome, ArgTexto(c.arg(1))));
    };
    m["item"]
        = [](Chamada& c) { return QCborValue(PorNomeOuIndice(c.doc->tiposLinha, c.arg(0), "O tipo de linha").nome); };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->tiposLinha.size())); };
    return m;
}

Tabela MembrosAplicacoes()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) { return QCborValue(c.doc->registraAplicacao(ArgTexto(c.arg(0))).nome); };
    m["item"] = [](Chamada& c) { return QCborValue(PorNomeOuIndice(c.doc->aplicacoes, c.arg(0), "A aplicação").nome); };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->aplicacoes.size())); };
    return m;
}

Tabela MembrosGrupos()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) {
        const QString nome = ArgTexto(c.arg(0));
        c.doc->adicionaGrupo(nome);
        // The reference is built from the name as given, not from the record adicionaGrupo made.
        return Ref(c, QStringLiteral("group/") + Codifica(nome));
    };
    m["item"] = [](Chamada& c) {
        return Ref(c, QStringLiteral("group/") + Codifica(PorNomeOuIndice(c.doc->grupos, c.arg(0), "O grupo").nome));
    };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->grupos.size())); };
    return m;
}

Tabela MembrosGrupo()
{
    QHash<QString, Membro> m;
    const auto grupo
        = [](Chamada& c) -> GrupoEntidades& { return PorNomeOuIndice(c.doc->grupos, QCborValue(c.chave), "O grupo"); };
    m["name"] = [grupo](Chamada& c) { return QCborValue(grupo(c).nome); };
    m["count"] = [grupo](Chamada& c) { return QCborValue(qint64(grupo(c).membros.size())); };
    m["appenditems"] = [grupo](Chamada& c) {
        GrupoEntidades& g = grupo(c);
        QList<Handle> membros;
        for (const QCborValue& r : c.arg(0).toArray()) {
            const std::optional<QString> ref = LeReferencia(r);
            if (!ref)
                throw Erro(QStringLiteral("Entidade esperada."));
            // The handle is read from the text after the last slash of each entity reference.
            membros.append(LeHandle(ref->mid(ref->lastIndexOf(QLatin1Char('/')) + 1)));
        }
        c.doc->acrescentaAoGrupo(g, membros);
        return QCborValue();
    };
    m["item"] = [grupo](Chamada& c) {
        const GrupoEntidades& g = grupo(c);
        const qint64 i = ArgInteiro(c.arg(0));
        // Members are indexed from 0 in the group's stored order.
        if (i < 0 || i >= g.membros.size())
            throw Erro(QStringLiteral("Índice %1 fora do grupo.").arg(i));
        return RefEntidade(c, g.membros[i]);
    };
    m["delete"] = [](Chamada& c) {
        c.doc->apagaGrupo(c.chave);
        return QCborValue();
    };
    return PropriedadesDeRegistro(std::move(m));
}

// ---------------------------------------------------------------- selection sets

Tabela MembrosConjuntos()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) {
        return Ref(c, QStringLiteral("set/") + Codifica(c.doc->adicionaConjunto(ArgTexto(c.arg(0))).nome));
    };
    m["item"] = [](Chamada& c) {
        const QCborValue v = c.arg(0);
        // An integer picks from nomesConjuntos() by position; any other value is read as a set
        // name.
        if (v.isInteger()) {
            const QStringList nomes = c.doc->nomesConjuntos();
            if (v.toInteger() < 0 || v.toInteger() >= nomes.size())
                throw Erro(QStringLiteral("Índice fora da coleção de conjuntos de seleção."));
            return Ref(c, QStringLiteral("set/") + Codifica(nomes[v.toInteger()]));
        }
        const ConjuntoSelecao* s = c.doc->conjunto(ArgTexto(v));
        if (!s)
            throw Erro(QStringLiteral("O conjunto de seleção %1 não existe.").arg(ArgTexto(v)));
        return Ref(c, QStringLiteral("set/") + Codifica(s->nome));
    };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.doc->nomesConjuntos().size())); };
    return m;
}

Tabela MembrosConjunto()
{
    QHash<QString, Membro> m;
    m["name"] = [](Chamada& c) { return QCborValue(Conjunto(c).nome); };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(Conjunto(c).handles.size())); };
    m["item"] = [](Chamada& c) {
        const ConjuntoSelecao& s = Conjunto(c);
        const qint64 i = ArgInteiro(c.arg(0));
        if (i < 0 || i >= s.handles.size())
            throw Erro(QStringLiteral("Índice %1 fora do conjunto de seleção.").arg(i));
        // A handle whose entity was deleted stays in the set, and item refuses it rather than
        // return a reference to nothing.
        if (!c.doc->entidade(s.handles[i]))
            throw Erro(QStringLiteral("A entidade %1 do conjunto foi apagada.").arg(TextoHandle(s.handles[i])));
        return RefEntidade(c, s.handles[i]);
    };
    // One call for what a reader of many entities would otherwise ask item by item.
    m["getitemsdata"] = [](Chamada& c) {
        const QString app = c.args().isEmpty() ? QString() : ArgTexto(c.arg(0));
        const ConjuntoSelecao& s = Conjunto(c);
        QCborArray r;
        // Each row is [handle text, object name, coordinates, xdata codes, xdata values]; a kind
        // without coordinates gives an empty array, and one deleted entity fails the whole call.
        for (Handle h : s.handles) {
            const Entidade* e = c.doc->entidade(h);
            if (!e)
                throw Erro(QStringLiteral("A entidade %1 do conjunto foi apagada.").arg(TextoHandle(h)));
            // CborGrupos always returns two elements, so at(0) and at(1) are the codes and the
            // values.
            const QCborArray xdata = CborGrupos(c.doc->leXData(h, app)).toArray();
            r.append(QCborArray {TextoHandle(h), e->nomeObjeto(),
                CborReais(CoordenadasEntidade(*e).value_or(QVector<double> {})), xdata.at(0), xdata.at(1)});
        }
        return QCborValue(r);
    };
    m["clear"] = [](Chamada& c) {
        // Only the set is emptied; its entities stay in the drawing.
        Conjunto(c).handles.clear();
        return QCborValue();
    };
    m["delete"] = [](Chamada& c) {
        // Called for its check alone, so deleting a set that no longer exists throws.
        Conjunto(c);
        c.doc->apagaConjunto(c.chave);
        return QCborValue();
    };
    m["update"] = [](Chamada& c) {
        // Update only checks that the set still exists.
        Conjunto(c);
        return QCborValue();
    };
    m["highlight"] = [](Chamada& c) {
        // Highlight defaults to on; only entities whose flag differs go through altera, and
        // deleted ones are skipped.
        const bool v = c.args().isEmpty() ? true : ArgLogico(c.arg(0));
        for (Handle h : Conjunto(c).handles)
            if (const Entidade* e = c.doc->entidade(h); e && e->destacada != v)
                c.doc->altera(h, [v](Entidade& x) { x.destacada = v; });
        return QCborValue();
    };
    m["erase"] = [](Chamada& c) {
        ConjuntoSelecao& s = Conjunto(c);
        // Entities already deleted are skipped, and the set is emptied afterwards so it keeps no
        // handles of erased entities.
        for (Handle h : s.handles)
            if (c.doc->entidade(h))
                c.doc->apaga(h);
        s.handles.clear();
        return QCborValue();
    };
    m["select"] = [](Chamada& c) {
        ConjuntoSelecao& s = Conjunto(c);
        const qint64 modo = ArgInteiro(c.arg(0));
        // Only mode 5 is taken; the second and third arguments are not read, and the filter comes
        // from the fourth and fifth when both are given.
        if (modo != 5)
            throw Erro(QStringLiteral("Modo de seleção %1 não suportado.").arg(modo));
        FiltroSelecao filtro;
        if (c.args().size() >= 5)
            filtro = FiltroSelecao(ArgGrupos(c.arg(3), c.arg(4)));
        for (Handle h : c.doc->seleciona(filtro))
            if (!s.handles.contains(h))
                s.handles.append(h);
        return QCborValue();
    };
    m["selectonscreen"] = [](Chamada& c) {
        Conjunto(c);
        FiltroSelecao filtro;
        if (c.args().size() >= 2)
            filtro = FiltroSelecao(ArgGrupos(c.arg(0), c.arg(1)));
        c.adiado = true;
        // Only the document and the set's name are captured; the set is looked up again when the
        // answer arrives, since it may have been deleted meanwhile.
        Documento* doc = c.doc;
        const QString nome = c.chave;
        const quint64 id = c.req.id;
        const Responde responde = c.responde;
        c.estado.aguardaEntrada(
            [doc, nome, id, responde, filtro](const EntradaFila& e) {
                ConjuntoSelecao* s = doc->conjunto(nome);
                if (!s) {
                    responde(Resposta::falha(id, QStringLiteral("O conjunto de seleção foi apagado.")));
                    return;
                }
                // Only a selection entry adds handles; each must still exist, pass the filter,
                // which passes everything when empty, and not be in the set already.
                if (e.tipo == EntradaFila::Tipo::Selecao)
                    for (Handle h : e.handles) {
                        const Entidade* ent = doc->entidade(h);
                        if (ent && (filtro.vazio() || filtro.aceita(*ent)) && !s->handles.contains(h))
                            s->handles.append(h);
                    }
                responde(Resposta::ok(id, {})); // a cancelled selection leaves the set as it was
            },
            PedidoPick {PedidoPick::Tipo::Selecao, {}, filtro});
        return QCborValue();
    };
    return m;
}

// ---------------------------------------------------------------- utility

Tabela MembrosUtilidade()
{
    QHash<QString, Membro> m;
    m["prompt"] = [](Chamada& c) {
        c.estado.interpretador().mostra(ArgTexto(c.arg(0)));
        return QCborValue();
    };
    m["getpoint"] = Pick(false);
    m["getcorner"] = Pick(true);
    return m;
}

// ---------------------------------------------------------------- document

Tabela MembrosDocumento()
{
    QHash<QString, Membro> m;
    // Each "member:path" pair makes a read-only property that returns a fixed sub-reference of the
    // document: "layers:layers" makes Layers answer doc/N/layers.
    for (const char* colecao :
        {"modelspace:ms", "paperspace:ps", "layers:layers", "linetypes:ltypes", "textstyles:styles", "groups:groups",
            "selectionsets:sets", "registeredapplications:apps", "utility:util", "preferences:prefs"}) {
        const QString s = QString::fromLatin1(colecao);
        const QString resto = s.section(QLatin1Char(':'), 1);
        m[s.section(QLatin1Char(':'), 0, 0)] = [resto](Chamada& c) { return SoLeitura(c, Ref(c, resto)); };
    }
    m["name"] = [](Chamada& c) { return SoLeitura(c, c.doc->nome); };
    m["fullname"] = [](Chamada& c) { return SoLeitura(c, c.doc->caminho); };
    // no change since the drawing was opened or saved
    m["saved"] = [](Chamada& c) { return SoLeitura(c, c.doc->gravado()); };
    m["path"] = [](Chamada& c) {
        // The folder of the full name; a drawing without a path gives an empty string.
        return SoLeitura(c, c.doc->caminho.isEmpty() ? QString() : QFileInfo(c.doc->caminho).absolutePath());
    };
    m["activespace"] = [](Chamada& c) {
        // Any value other than 1 is stored as TILEMODE 0.
        if (c.put())
            c.doc->defineVariavel(QStringLiteral("TILEMODE"), ArgInteiro(c.arg(0)) == 1 ? 1 : 0);
        QVariant v;
        // When TILEMODE cannot be read the answer is 1; it is 0 only when TILEMODE is 0.
        try {
            v = c.doc->variavel(QStringLiteral("TILEMODE"));
        } catch (const Erro&) {
            v = 1;
        }
        return QCborValue(v.toInt() == 0 ? 0 : 1);
    };
    m["activelayer"] = [](Chamada& c) {
        if (c.put()) {
            const std::optional<QString> ref = LeReferencia(c.arg(0));
            // Takes a layer reference, whose last segment is decoded back to the name, or the name
            // itself as text.
            const QString nome = ref ? Decodifica(ref->section(QLatin1Char('/'), -1)) : ArgTexto(c.arg(0));
            c.doc->defineLayerAtivo(nome);
        }
        // Answered as a reference with the name encoded, as Layers.Item builds it.
        return Ref(c, QStringLiteral("layer/") + Codifica(c.doc->layerAtivo));
    };
    m["activetextstyle"] = [](Chamada& c) {
        if (c.put()) {
            const std::optional<QString> ref = LeReferencia(c.arg(0));
            const QString nome = ref ? Decodifica(ref->section(QLatin1Char('/'), -1)) : ArgTexto(c.arg(0));
            const EstiloTexto* s = c.doc->estilo(nome);
            if (!s)
                throw Erro(QStringLiteral("O estilo de texto %1 não existe.").arg(nome));
            // The stored name takes the style's own spelling, whatever case the caller used.
            c.doc->estiloAtivo = s->nome;
        }
        return Ref(c, QStringLiteral("style/") + Codifica(c.doc->estiloAtivo));
    };
    m["handletoobject"] = [](Chamada& c) {
        const Handle h = LeHandle(ArgTexto(c.arg(0)));
        if (!c.doc->entidade(h))
            throw Erro(QStringLiteral("Nenhum objeto com o handle %1.").arg(ArgTexto(c.arg(0))));
        return RefEntidade(c, h);
    };
    m["getvariable"] = [](Chamada& c) {
        const QString nome = ArgTexto(c.arg(0)).toUpper();
        // VIEWSIZE and VIEWCTR come from the program's zoom state, not the document, and are
        // answered before any document variable is read.
        if (nome == QLatin1String("VIEWSIZE"))
            return QCborValue(c.estado.zoomTamanho);
        if (nome == QLatin1String("VIEWCTR"))
            return CborPonto(c.estado.zoomCentro);
        const QVariant v = c.doc->variavel(nome);
        // A list-valued variable is answered as a point; one VariantParaPonto cannot read gives
        // Ponto3{}.
        if (v.typeId() == QMetaType::QVariantList)
            return CborPonto(VariantParaPonto(v).value_or(Ponto3 {}));
        return QCborValue::fromVariant(v);
    };
    m["setvariable"] = [](Chamada& c) {
        const QString nome = ArgTexto(c.arg(0));
        const QCborValue v = c.arg(1);
        c.doc->defineVariavel(nome, v.isArray() ? QVariant(VariantDeCbor(v)) : VariantDeCbor(v));
        return QCborValue();
    };
    m["sendcommand"] = [](Chamada& c) {
        c.estado.interpretador().envia(ArgTexto(c.arg(0)));
        return QCborValue();
    };
    m["regen"] = [](Chamada&) { return QCborValue(); };
    m["startundomark"] = [](Chamada& c) {
        c.doc->iniciaMarca();
        return QCborValue();
    };
    m["endundomark"] = [](Chamada& c) {
        c.doc->terminaMarca();
        return QCborValue();
    };
    // The result of desfaz is returned as the call's value.
    m["undo"] = [](Chamada& c) { return QCborValue(c.doc->desfaz()); };
    m["save"] = [](Chamada& c) {
        // Save needs a path already, which a drawing made by Add has not until SaveAs.
        if (c.doc->caminho.isEmpty())
            throw Erro(QStringLiteral("O desenho ainda não tem nome: use SaveAs."));
        GravaDxf(*c.doc, c.doc->caminho);
        // Marked saved only after GravaDxf returns, so Saved stays false if the write throws.
        c.doc->marcaGravado();
        return QCborValue();
    };
    m["saveas"] = [](Chamada& c) {
        QString caminho = ArgTexto(c.arg(0));
        // The save type, when given, is the CAD's: only the DXF of the 2000 format is written.
        const std::optional<qint64> tipo = c.args().size() > 1 ? std::optional(ArgInteiro(c.arg(1))) : std::nullopt;
        // A .dwg name or type 8 gets its own message before the general check, which refuses any
        // other given type but 13.
        if (caminho.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) || tipo == kTipoGravacaoDwgR14)
            throw Erro(QStringLiteral("Não é possível gravar em DWG: grave o desenho como DXF."));
        if (tipo && *tipo != kTipoGravacaoDxf2000)
            throw Erro(QStringLiteral("Tipo de gravação %1 não suportado: o desenho é gravado como DXF 2000 (tipo %2).")
                           .arg(*tipo)
                           .arg(kTipoGravacaoDxf2000));
        GravaDxf(*c.doc, caminho);
        // Path and name change only after GravaDxf returns, so if it throws they stay as they
        // were.
        c.doc->caminho = caminho;
        c.doc->nome = QFileInfo(caminho).fileName();
        c.doc->marcaGravado();
        return QCborValue();
    };
    m["close"] = [](Chamada& c) {
        // With a true first argument the drawing is written to the second argument or to its own
        // path; neither the path nor the saved mark is updated, since the drawing is closed next.
        if (!c.args().isEmpty() && ArgLogico(c.arg(0))) {
            const QString caminho = c.args().size() > 1 ? ArgTexto(c.arg(1)) : c.doc->caminho;
            if (caminho.isEmpty())
                throw Erro(QStringLiteral("O desenho ainda não tem nome."));
            GravaDxf(*c.doc, caminho);
        }
        // fecha also cancels a command under way when this drawing was active and makes another
        // one active.
        c.estado.fecha(c.idDoc);
        return QCborValue();
    };
    m["activate"] = [](Chamada& c) {
        c.estado.ativa(c.idDoc);
        return QCborValue();
    };
    m["purgeall"] = [](Chamada& c) {
        c.doc->purga();
        return QCborValue();
    };
    return m;
}

Tabela MembrosPreferencias()
{
    QHash<QString, Membro> m;
    m["lineweightdisplay"] = [](Chamada& c) {
        if (c.put())
            c.doc->defineVariavel(QStringLiteral("LWDISPLAY"), ArgLogico(c.arg(0)) ? 1 : 0);
        return QCborValue(c.doc->variavel(QStringLiteral("LWDISPLAY")).toInt() != 0);
    };
    return m;
}

} // namespace membros
