/*
 * Implements the drawing document: header and system variables, the named tables (layers,
 * linetypes, text styles, registered applications, blocks, groups), the entity store with its
 * draw-order map and point grid, extended data, selection sets and undo. adiciona, altera and
 * apaga each call registra first, to journal the entity's prior state, and then substitui, which
 * swaps the stored pointer, keeps m_porOrdem and the point grid in step and takes a fresh
 * revision. desfaz restores a journaled step through substitui alone, so an undo is never itself
 * journaled. Handles come from one rising seed shared by tables, blocks and entities;
 * limpaParaLeitura resets it along with the tables, and completaTabelas puts back the entries a
 * drawing must have.
 */
#include "prancheta/engine/documento.h"

#include "common/erros.h"
#include "prancheta/engine/curinga.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace
{

// Linear search that returns the first entry whose name matches without regard to case. The
// pointer aims into the list, so any later append to that list may leave it dangling.
template<typename T> T* ProcuraNome(QList<T>& lista, const QString& nome)
{
    for (T& item : lista)
        if (item.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

// Header groups hold text; the group code chooses the type returned. A text that does not parse as
// a number gives 0, since Qt's conversions return 0 on failure.
QVariant ValorGrupo(const GrupoDxf& g)
{
    switch (TipoCodigo(g.codigo)) {
    case TipoValorDxf::Real:
        return g.valor.trimmed().toDouble();
    case TipoValorDxf::Inteiro:
        return g.valor.trimmed().toInt();
    case TipoValorDxf::Texto:
        break;
    }
    return g.valor;
}

// Doubles are written with 17 significant digits so they read back bit for bit: 0.1 becomes
// "0.10000000000000001".
QString TextoValor(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// Header variables the program reads: a drawing that lacks one gets it with this value.
const QList<VariavelCabecalho>& CabecalhoPadrao()
{
    // Built once on first use and shared by the constructor and completaTabelas.
    static const QList<VariavelCabecalho> padrao {
        {QStringLiteral("$ACADVER"), {{1, QStringLiteral("AC1015")}}},
        {QStringLiteral("$DWGCODEPAGE"), {{3, QStringLiteral("ANSI_1252")}}},
        {QStringLiteral("$INSBASE"),
            {{10, QStringLiteral("0.0")}, {20, QStringLiteral("0.0")}, {30, QStringLiteral("0.0")}}},
        {QStringLiteral("$EXTMIN"),
            {{10, QStringLiteral("0.0")}, {20, QStringLiteral("0.0")}, {30, QStringLiteral("0.0")}}},
        {QStringLiteral("$EXTMAX"),
            {{10, QStringLiteral("1000.0")}, {20, QStringLiteral("1000.0")}, {30, QStringLiteral("0.0")}}},
        {QStringLiteral("$CLAYER"), {{8, QStringLiteral("0")}}},
        {QStringLiteral("$CECOLOR"), {{62, QStringLiteral("256")}}},
        {QStringLiteral("$TEXTSTYLE"), {{7, QStringLiteral("Standard")}}},
        {QStringLiteral("$OSMODE"), {{70, QStringLiteral("0")}}},
        {QStringLiteral("$LTSCALE"), {{40, QStringLiteral("1.0")}}},
        {QStringLiteral("$TILEMODE"), {{70, QStringLiteral("1")}}},
        {QStringLiteral("$LWDISPLAY"), {{290, QStringLiteral("0")}}},
        {QStringLiteral("$INSUNITS"), {{70, QStringLiteral("6")}}},
        {QStringLiteral("$MEASUREMENT"), {{70, QStringLiteral("1")}}},
    };
    return padrao;
}

} // namespace

Documento::Documento()
{
    // m_sistema holds values that are not part of the header and are not saved with the file;
    // variavel falls back to it when the header lacks a name.
    cabecalho = CabecalhoPadrao();
    m_sistema.insert(QStringLiteral("VIEWSIZE"), 1000.0);
    m_sistema.insert(QStringLiteral("VIEWCTR"), QVariantList {500.0, 500.0, 0.0});
    m_sistema.insert(QStringLiteral("VSMAX"), QVariantList {6000.0, 3500.0, 0.0});
    m_sistema.insert(QStringLiteral("VSMIN"), QVariantList {-5000.0, -2500.0, 0.0});
    m_sistema.insert(QStringLiteral("CMDECHO"), 1);
    m_sistema.insert(QStringLiteral("FILEDIA"), 1);

    // Layers, styles and applications go through their adicionar functions, which take handles
    // from the seed and mark the drawing changed; the marcaGravado at the end clears that mark.
    adicionaLayer(QStringLiteral("0"));
    for (const char* nome : {"ByBlock", "ByLayer", "Continuous"}) {
        TipoLinha t;
        t.nome = QString::fromLatin1(nome);
        t.descricao = t.nome == QLatin1String("Continuous") ? QStringLiteral("Solid line") : QString();
        t.handle = novoHandle();
        tiposLinha.append(t);
    }
    adicionaEstilo(QStringLiteral("Standard")).arquivoFonte = QStringLiteral("arial.ttf");
    registraAplicacao(QStringLiteral("ACAD"));
    for (const char* nome : {"*Model_Space", "*Paper_Space"}) {
        Bloco b;
        b.nome = QString::fromLatin1(nome);
        defineBloco(b);
    }
    marcaGravado(); // a new drawing has nothing to save
}

void Documento::limpaParaLeitura()
{
    // m_sistema and the selection sets survive a read. m_indiceAplicacoes is left as it is:
    // aplicacao rebuilds it once the count of applications differs from the count indexed.
    cabecalho.clear();
    layers.clear();
    tiposLinha.clear();
    estilos.clear();
    aplicacoes.clear();
    blocos.clear();
    grupos.clear();
    m_entidades.clear();
    m_porOrdem.clear();
    m_indicePontos.limpa();
    m_desfazer.clear();
    // Handles restart at 1, so the entities and tables read next must reserve the handles they
    // bring.
    m_semente = 1;
}

void Documento::completaTabelas()
{
    // Only the header variables that are missing are added, matched without case, so values read
    // from the file win over the defaults.
    for (const VariavelCabecalho& padrao : CabecalhoPadrao())
        if (std::none_of(cabecalho.cbegin(), cabecalho.cend(), [&padrao](const VariavelCabecalho& v) {
                return v.nome.compare(padrao.nome, Qt::CaseInsensitive) == 0;
            }))
            cabecalho.append(padrao);
    // adicionaLayer, adicionaEstilo and registraAplicacao return an existing entry of that name,
    // so each of these calls adds one only when the drawing lacks it.
    adicionaLayer(QStringLiteral("0"));
    for (const char* nome : {"ByBlock", "ByLayer", "Continuous"})
        if (!tipoLinha(QString::fromLatin1(nome))) {
            TipoLinha t;
            t.nome = QString::fromLatin1(nome);
            t.handle = novoHandle();
            tiposLinha.append(t);
        }
    adicionaEstilo(QStringLiteral("Standard"));
    registraAplicacao(QStringLiteral("ACAD"));
    for (const char* nome : {"*Model_Space", "*Paper_Space"})
        if (!bloco(QString::fromLatin1(nome))) {
            Bloco b;
            b.nome = QString::fromLatin1(nome);
            defineBloco(b);
        }
    // An error from variavel becomes an invalid value, so layerAtivo stays as it was; otherwise it
    // takes the layer's own spelling, so a $CLAYER of "walls" selects a layer named "Walls".
    const QVariant clayer = [this] {
        try {
            return variavel(QStringLiteral("CLAYER"));
        } catch (const Erro&) {
            return QVariant();
        }
    }();
    if (clayer.isValid() && layer(clayer.toString()))
        layerAtivo = layer(clayer.toString())->nome;
}

// ---------------------------------------------------------------- variables

QVariant Documento::variavel(const QString& nome) const
{
    // " insbase " becomes "INSBASE" and matches "$INSBASE", which has three groups, so the result
    // is a list of three doubles. A single-group variable such as $LTSCALE yields a scalar.
    const QString chave = nome.trimmed().toUpper();
    for (const VariavelCabecalho& v : cabecalho) {
        if (v.nome.compare(QLatin1Char('$') + chave, Qt::CaseInsensitive) != 0)
            continue;
        if (v.grupos.size() == 1)
            return ValorGrupo(v.grupos.first());
        QVariantList l;
        for (const GrupoDxf& g : v.grupos)
            l.append(ValorGrupo(g));
        return l;
    }
    // DWGNAME is computed from the document's name, after the header and before the system
    // variables.
    if (chave == QLatin1String("DWGNAME"))
        return this->nome;
    const auto it = m_sistema.constFind(chave);
    if (it == m_sistema.constEnd())
        throw Erro(QStringLiteral("Variável de sistema desconhecida: %1").arg(nome));
    return *it;
}

void Documento::defineVariavel(const QString& nome, const QVariant& valorDado)
{
    const QString chave = nome.trimmed().toUpper();
    QVariant valor = valorDado;
    // The current layer must exist and not be frozen, and the stored value takes the layer's own
    // spelling of its name.
    if (chave == QLatin1String("CLAYER")) {
        const QString nomeLayer = TextoValor(valor);
        const Layer* l = layer(nomeLayer);
        if (!l)
            throw Erro(QStringLiteral("O layer %1 não existe.").arg(nomeLayer));
        if (l->congelada)
            throw Erro(QStringLiteral("O layer %1 está congelado e não pode ser o atual.").arg(l->nome));
        valor = l->nome;
    }
    for (VariavelCabecalho& v : cabecalho) {
        if (v.nome.compare(QLatin1Char('$') + chave, Qt::CaseInsensitive) != 0)
            continue;
        if (v.grupos.size() == 1) {
            const QString t = TextoValor(valor);
            // Non-text codes must hold a number, so "abc" for $LTSCALE (code 40) throws and the
            // header stays as it was.
            if (TipoCodigo(v.grupos[0].codigo) != TipoValorDxf::Texto) {
                bool ok = false;
                t.trimmed().toDouble(&ok);
                if (!ok)
                    throw Erro(QStringLiteral("Valor inválido para a variável %1: %2").arg(nome, t));
            }
            v.grupos[0].valor = t;
            if (chave == QLatin1String("CLAYER"))
                layerAtivo = t;
            // Any other header change marks the drawing changed, even when the value is the same.
            if (chave != QLatin1String("OSMODE")) // the user's object snap, not the drawing
                marcaAlterado();
            return;
        }
        // A multi-group variable needs a list at least as long as its groups; extra entries are
        // ignored.
        const QVariantList l = valor.toList();
        if (l.size() < v.grupos.size())
            throw Erro(QStringLiteral("Valor inválido para a variável %1.").arg(nome));
        for (int i = 0; i < v.grupos.size(); ++i)
            v.grupos[i].valor = TextoValor(l[i]);
        marcaAlterado();
        return;
    }
    // Names absent from the header are created or replaced in m_sistema with the value as given,
    // and the drawing is not marked changed.
    m_sistema.insert(chave, valor); // not stored in the file
}

void Documento::defineLayerAtivo(const QString& nome)
{
    defineVariavel(QStringLiteral("CLAYER"), nome);
}

void Documento::congelaLayer(const QString& nome, bool congelada)
{
    Layer* l = layer(nome);
    if (!l)
        throw Erro(QStringLiteral("O layer %1 não existe.").arg(nome));
    // Only freezing is refused for the current layer; thawing any layer is allowed.
    if (congelada && l->nome.compare(layerAtivo, Qt::CaseInsensitive) == 0)
        throw Erro(QStringLiteral("O layer atual não pode ser congelado."));
    l->congelada = congelada;
    marcaAlterado();
}

// Unlike congelaLayer, an unknown name returns false instead of throwing.
bool Documento::ligaLayer(const QString& nome, bool ligada)
{
    Layer* l = layer(nome);
    if (!l)
        return false;
    l->ligada = ligada;
    // cor is made non-negative whether the layer is turned on or off.
    l->cor = std::abs(l->cor);
    marcaAlterado();
    return true;
}

GrupoEntidades& Documento::adicionaGrupo(const QString& nome)
{
    // The drawing is marked changed even when an existing group of that name is returned. The
    // reference returned aims into grupos and may be left dangling by a later append.
    marcaAlterado();
    for (GrupoEntidades& g : grupos)
        if (g.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return g;
    grupos.append({novoHandle(), nome, {}, {}});
    return grupos.last();
}

void Documento::apagaGrupo(const QString& nome)
{
    // Removes every group matching the name without case; an unknown name is not an error.
    grupos.removeIf([&nome](const GrupoEntidades& g) { return g.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    marcaAlterado();
}

void Documento::acrescentaAoGrupo(GrupoEntidades& grupo, const QList<Handle>& membros)
{
    grupo.membros.append(membros);
    marcaAlterado();
}

void Documento::carregaTipoLinha(TipoLinha t)
{
    // Whatever handle the linetype brings is replaced with a fresh one from the seed.
    t.handle = novoHandle();
    tiposLinha.append(std::move(t));
    marcaAlterado();
}

void Documento::purga()
{
    // Layer "0" and the current layer are always kept; names are compared in upper case.
    QSet<QString> usados {QStringLiteral("0"), layerAtivo.toUpper()};
    QSet<QString> referidos; // blocks
    const auto usa = [&](const Entidade& e) {
        usados.insert(e.layer.toUpper());
        if (e.tipo == TipoEntidade::Insercao)
            referidos.insert(e.nomeBloco.toUpper());
    };
    // Both the drawing's entities and the entities inside blocks count as uses of layers and
    // blocks.
    for (Handle h : emOrdem())
        usa(*entidade(h));
    for (const Bloco& b : blocos)
        for (const Entidade& e : b.entidades)
            usa(e);
    // Defpoints is kept even when nothing uses it; the match on it is case-sensitive.
    layers.removeIf(
        [&](const Layer& l) { return !usados.contains(l.nome.toUpper()) && l.nome != QLatin1String("Defpoints"); });
    // Purging takes one pass: a block inserted only by a block removed here was already counted as
    // referenced, so it is kept until the next purge.
    blocos.removeIf([&](const Bloco& b) { return !b.ehLayout() && !referidos.contains(b.nome.toUpper()); });
    marcaAlterado();
}

// ---------------------------------------------------------------- entities

void Documento::indexa(const Entidade& e)
{
    // most often drawn last: placed without a search
    m_porOrdem.insert_or_assign(m_porOrdem.end(), e.ordem, e.handle);
    // Only point entities enter the grid, keyed by the x and y of p0.
    if (e.tipo == TipoEntidade::Ponto)
        m_indicePontos.insere(e.handle, e.p0.x, e.p0.y);
}

// The entity passed must be the one stored, since both the ordem key and the grid cell come from
// its fields.
void Documento::desindexa(const Entidade& e)
{
    m_porOrdem.erase(e.ordem);
    if (e.tipo == TipoEntidade::Ponto)
        m_indicePontos.remove(e.handle, e.p0.x, e.p0.y);
}

namespace
{

// Unique across drawings: a cache keyed by address cannot mistake one for another.
quint64 NovaRevisao()
{
    // Atomic and process-wide, so every document in any thread gets distinct, rising revisions.
    static std::atomic<quint64> contador {0};
    return ++contador;
}

} // namespace

void Documento::marcaAlterado()
{
    m_revisao = NovaRevisao();
}

void Documento::substitui(Handle h, std::optional<Entidade> nova)
{
    // An empty optional removes the entity, just as a null pointer does.
    substitui(h, nova ? NovaEntidade(std::move(*nova)) : nullptr);
}

void Documento::substitui(Handle h, PonteiroEntidade nova)
{
    // A new revision is taken even when nothing is stored for h and nova is null. No journal entry
    // is made here: callers call registra first.
    m_revisao = NovaRevisao();
    const auto it = m_entidades.find(h);
    if (it != m_entidades.end()) {
        desindexa(*it->second);
        m_entidades.erase(it);
    }
    if (!nova)
        return;
    indexa(*nova);
    m_entidades.emplace(h, std::move(nova));
}

void Documento::registra(Handle h)
{
    // The state saved is the entity as it was before the change; it is empty when h is not stored
    // yet, so undoing an addition removes the entity.
    if (!m_journal)
        return;
    std::optional<Entidade> antes;
    const auto it = m_entidades.find(h);
    if (it != m_entidades.end())
        antes = *it->second;
    // Inside a mark, only the first change to each handle enters the open step, and that first
    // state is the one undo restores.
    if (m_profundidade > 0 && m_grupoAberto) {
        if (m_noGrupo.contains(h))
            return; // the group already holds the state before its first change
        m_noGrupo.insert(h);
        m_desfazer.last().append({h, std::move(antes)});
        return;
    }
    // Outside a mark, each change becomes its own undo step. Inside a mark with no step open, this
    // one opens it for the changes that follow.
    m_desfazer.append({{h, std::move(antes)}});
    if (m_profundidade > 0) {
        m_grupoAberto = true;
        m_noGrupo = {h};
    }
}

Handle Documento::novoHandle()
{
    // every handle in use was reserved, so all are below the seed
    if (m_semente >= kHandleLimite)
        throw Erro(QStringLiteral("Não há mais handles livres no desenho."));
    // The seed only rises, so a handle is never given out twice until limpaParaLeitura resets it.
    return m_semente++;
}

void Documento::daHandles(Entidade& e, bool nova)
{
    // An old-style polyline gets one vertex handle per x,y pair: 8 coordinates give 4 vertices.
    // Other entities keep none.
    if (e.tipo == TipoEntidade::Polilinha && e.polilinhaAntiga)
        e.handlesVertices.resize(e.coordenadas.size() / 2);
    else
        e.handlesVertices.clear();
    if (!e.temFimSequencia())
        e.handleFim = 0;
    // A new entity gets fresh handles everywhere; an existing one keeps its handles and has only
    // the zeros filled, for example vertices added by a change. Every handle is then reserved.
    ParaCadaHandle(e, [this, nova](Handle& h) {
        if (nova || h == 0)
            h = novoHandle();
        reservaHandle(h);
    });
}

Handle Documento::adiciona(Entidade e)
{
    return adiciona(NovaEntidade(std::move(e)));
}

Handle Documento::adiciona(PonteiroEntidade e)
{
    // A zero handle means the entity is new and all its handles come from the seed; a nonzero one,
    // such as a handle read from a file, is kept but must not already be in use.
    if (e->handle != 0 && m_entidades.count(e->handle))
        throw Erro(QStringLiteral("Handle %1 repetido no desenho.").arg(TextoHandle(e->handle)));
    daHandles(*e, e->handle == 0);
    // Each addition takes the next draw order, so it is drawn above everything present.
    e->ordem = m_proximaOrdem++;
    const Handle h = e->handle;
    // registra has to run before substitui, to capture the empty state that undo returns to.
    registra(h);
    substitui(h, std::move(e));
    m_ultima = h;
    return h;
}

const Entidade* Documento::entidade(Handle h) const
{
    const auto it = m_entidades.find(h);
    return it == m_entidades.end() ? nullptr : it->second.get();
}

void Documento::altera(Handle h, const std::function<void(Entidade&)>& f)
{
    const auto it = m_entidades.find(h);
    if (it == m_entidades.end())
        throw Erro(QStringLiteral("A entidade %1 não existe no desenho.").arg(TextoHandle(h)));
    // f works on a copy, so if it throws the stored entity and the journal are untouched.
    Entidade nova = *it->second;
    f(nova);
    // The handle is forced back to h, so f cannot move the entity to another key.
    nova.handle = h;
    daHandles(nova, false);
    registra(h);
    substitui(h, std::move(nova));
}

void Documento::apaga(Handle h)
{
    if (!m_entidades.count(h))
        throw Erro(QStringLiteral("A entidade %1 não existe no desenho.").arg(TextoHandle(h)));
    registra(h);
    substitui(h, std::nullopt);
}

// Handles come in ascending draw order; a given espaco keeps only the entities in that space.
QVector<Handle> Documento::emOrdem(std::optional<Espaco> espaco) const
{
    QVector<Handle> r;
    r.reserve(int(m_porOrdem.size()));
    for (const auto& [ordem, h] : m_porOrdem)
        if (!espaco || m_entidades.at(h)->espaco == *espaco)
            r.append(h);
    return r;
}

Handle Documento::ultima() const
{
    // When the last entity added has since been removed, the largest handle present is returned
    // instead, and 0 when the drawing has none.
    if (m_entidades.count(m_ultima))
        return m_ultima;
    Handle maior = 0;
    for (const auto& [h, e] : m_entidades)
        maior = std::max(maior, h);
    return maior;
}

std::optional<Ponto3> Documento::pontoProximo(Ponto3 p, double raio) const
{
    std::optional<Ponto3> melhor;
    double d2 = raio * raio;
    const auto testa = [&](const Entidade& e) {
        const double dx = e.p0.x - p.x, dy = e.p0.y - p.y;
        // Only point entities count. Using <= keeps the later of two points at the same distance
        // and also accepts a point exactly at raio.
        if (e.tipo == TipoEntidade::Ponto && dx * dx + dy * dy <= d2) {
            d2 = dx * dx + dy * dy;
            melhor = e.p0;
        }
    };
    const double x0 = p.x - raio, y0 = p.y - raio, x1 = p.x + raio, y1 = p.y + raio;
    // The grid is used only when the square of side 2·raio covers at most 4096 cells; a larger
    // radius scans every entity.
    if (m_indicePontos.celulasNaCaixa(x0, y0, x1, y1) <= 4096) {
        for (Handle h : m_indicePontos.consulta(x0, y0, x1, y1))
            if (const auto it = m_entidades.find(h); it != m_entidades.end())
                testa(*it->second);
        return melhor;
    }
    for (const auto& [h, e] : m_entidades)
        testa(*e);
    return melhor;
}

void Documento::paraTras(Handle h)
{
    // The new order is one below the lowest given so far; going through altera makes the move
    // undoable and reindexes the entity.
    altera(h, [this](Entidade& e) { e.ordem = --m_menorOrdem; });
}

void Documento::paraFrente(Handle h)
{
    altera(h, [this](Entidade& e) { e.ordem = m_proximaOrdem++; });
}

QVector<Handle> Documento::seleciona(const FiltroSelecao& filtro, std::optional<Espaco> espaco) const
{
    QVector<Handle> r;
    const CaixaFiltro c = filtro.caixa();
    // The grid path is used only when the filter requires POINT entities inside a bounded box of
    // at most 64 cells. Sorting by ordem gives the same order as the full scan below.
    if (filtro.tipoExigido() == QLatin1String("POINT") && c.limitada()
        && m_indicePontos.celulasNaCaixa(c.xMin, c.yMin, c.xMax, c.yMax) <= 64) {
        QVector<std::pair<qint64, Handle>> achados;
        for (Handle h : m_indicePontos.consulta(c.xMin, c.yMin, c.xMax, c.yMax)) {
            const Entidade& e = *m_entidades.at(h);
            if ((!espaco || e.espaco == *espaco) && filtro.aceita(e))
                achados.append({e.ordem, h});
        }
        std::sort(achados.begin(), achados.end());
        for (const auto& [o, h] : achados)
            r.append(h);
        return r;
    }
    for (const auto& [ordem, h] : m_porOrdem) {
        const Entidade& e = *m_entidades.at(h);
        if ((!espaco || e.espaco == *espaco) && filtro.aceita(e))
            r.append(h);
    }
    return r;
}

// ---------------------------------------------------------------- extended data

void Documento::defineXData(Handle h, const ListaGrupos& grupos)
{
    // The whole list is parsed and every application checked before anything changes, so a bad
    // list leaves the entity untouched.
    const QList<RegistroXData> registros = RegistrosDeGrupos(grupos);
    for (const RegistroXData& r : registros)
        if (!aplicacao(r.aplicacao))
            throw Erro(QStringLiteral("A aplicação %1 não está registrada no desenho.").arg(r.aplicacao));
    // Records for applications absent from the list stay as they were.
    altera(h, [&](Entidade& e) {
        for (const RegistroXData& r : registros)
            e.xdata.define(r);
    });
}

ListaGrupos Documento::leXData(Handle h, const QString& aplicacao) const
{
    const Entidade* e = entidade(h);
    if (!e)
        throw Erro(QStringLiteral("A entidade %1 não existe no desenho.").arg(TextoHandle(h)));
    // A blank name returns every record; otherwise the name is a wildcard pattern matched against
    // each application.
    if (aplicacao.trimmed().isEmpty())
        return GruposDeRegistros(e->xdata.registros());
    QList<RegistroXData> um;
    for (const RegistroXData& r : e->xdata.registros())
        if (CorrespondeCuringa(r.aplicacao, aplicacao))
            um.append(r);
    return GruposDeRegistros(um);
}

// ---------------------------------------------------------------- tables

Layer* Documento::layer(const QString& nome)
{
    return ProcuraNome(layers, nome);
}

Layer& Documento::adicionaLayer(const QString& nome)
{
    // An existing layer is returned before the name is checked; only a new layer takes a handle
    // and marks the drawing changed.
    if (Layer* l = layer(nome))
        return *l;
    if (nome.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nome de layer vazio."));
    Layer l;
    l.nome = nome;
    l.handle = novoHandle();
    layers.append(l);
    marcaAlterado();
    return layers.last();
}

TipoLinha* Documento::tipoLinha(const QString& nome)
{
    return ProcuraNome(tiposLinha, nome);
}
EstiloTexto* Documento::estilo(const QString& nome)
{
    return ProcuraNome(estilos, nome);
}

EstiloTexto& Documento::adicionaEstilo(const QString& nome)
{
    if (EstiloTexto* e = estilo(nome))
        return *e;
    if (nome.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nome de estilo de texto vazio."));
    EstiloTexto e;
    e.nome = nome;
    e.handle = novoHandle();
    estilos.append(e);
    marcaAlterado();
    return estilos.last();
}

namespace
{

// A hash of the name that agrees with comparing without case.
size_t ChaveSemCaixa(QStringView nome)
{
    // FNV-1a-style mixing over one case-folded code point per step, with surrogate pairs joined
    // first so each character folds as a whole.
    size_t h = 14695981039346656037ull;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        char32_t u = nome[i].unicode();
        if (nome[i].isHighSurrogate() && i + 1 < nome.size() && nome[i + 1].isLowSurrogate())
            u = QChar::surrogateToUcs4(nome[i], nome[++i]);
        h = (h ^ QChar::toCaseFolded(u)) * 1099511628211ull;
    }
    return h;
}

} // namespace

void Documento::insereIndiceAplicacao(int i)
{
    // Open addressing with linear probing. The table size is a power of two, so masking wraps the
    // slot; each slot holds index+1, so 0 marks it empty.
    const size_t mascara = m_indiceAplicacoes.size() - 1;
    size_t k = ChaveSemCaixa(aplicacoes[i].nome) & mascara;
    while (m_indiceAplicacoes[k] != 0)
        k = (k + 1) & mascara;
    m_indiceAplicacoes[k] = i + 1;
}

void Documento::indexaAplicacoes()
{
    // At least 64 slots, doubled until the table is no more than half full: 100 applications give
    // 64, 128, then 256.
    size_t tamanho = 64;
    while (tamanho < size_t(aplicacoes.size()) * 2)
        tamanho *= 2;
    m_indiceAplicacoes.assign(tamanho, 0);
    for (int i = 0; i < int(aplicacoes.size()); ++i)
        insereIndiceAplicacao(i);
    m_aplicacoesIndexadas = aplicacoes.size();
}

// The first application of that name in the index; -1 when none.
int Documento::procuraAplicacao(const QString& nome) const
{
    if (m_indiceAplicacoes.empty())
        return -1;
    const size_t mascara = m_indiceAplicacoes.size() - 1;
    int achada = -1;
    // The probe goes on to the first empty slot and keeps the lowest matching index, so among
    // duplicate names the first in the list wins. The i < size test skips slots left by a list
    // that has since shrunk.
    for (size_t k = ChaveSemCaixa(nome) & mascara; m_indiceAplicacoes[k] != 0; k = (k + 1) & mascara) {
        const int i = m_indiceAplicacoes[k] - 1;
        if (i < aplicacoes.size() && (achada < 0 || i < achada)
            && aplicacoes[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            achada = i;
    }
    return achada;
}

// Drawings of survey points register one application per vertex: the lookup is indexed.
AplicacaoRegistrada* Documento::aplicacao(const QString& nome)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        // When the list's size differs from the size indexed, for example after limpaParaLeitura,
        // the index is rebuilt before the lookup.
        if (m_aplicacoesIndexadas != aplicacoes.size() || tentativa == 1)
            indexaAplicacoes();
        const int i = procuraAplicacao(nome);
        if (i >= 0)
            return &aplicacoes[i];
        if (tentativa == 0 && m_aplicacoesIndexadas == aplicacoes.size())
            return nullptr;
    }
    return nullptr;
}

AplicacaoRegistrada& Documento::registraAplicacao(const QString& nome)
{
    if (AplicacaoRegistrada* a = aplicacao(nome))
        return *a;
    if (nome.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nome de aplicação vazio."));
    AplicacaoRegistrada a;
    a.nome = nome;
    a.handle = novoHandle();
    aplicacoes.append(a);
    marcaAlterado();
    // The index is updated in place only when it was current before this append; once two slots
    // per application would exceed the table, as with the 33rd application in 64 slots, it is
    // rebuilt at double size. A stale index is left for aplicacao to rebuild.
    if (m_aplicacoesIndexadas == aplicacoes.size() - 1) {
        if (size_t(aplicacoes.size()) * 2 > m_indiceAplicacoes.size()) {
            indexaAplicacoes();
        } else {
            insereIndiceAplicacao(int(aplicacoes.size() - 1));
            m_aplicacoesIndexadas = aplicacoes.size();
        }
    }
    return aplicacoes.last();
}

Bloco* Documento::bloco(const QString& nome)
{
    return ProcuraNome(blocos, nome);
}

Bloco& Documento::defineBloco(Bloco b)
{
    // The block's own three handles are filled from the seed when zero and reserved either way.
    for (Handle* h : {&b.handle, &b.handleRegistro, &b.handleFim}) {
        if (*h == 0)
            *h = novoHandle();
        reservaHandle(*h);
    }
    for (Entidade& e : b.entidades)
        daHandles(e, e.handle == 0);
    marcaAlterado();
    // A block of the same name, matched without case, is replaced whole, handles included.
    if (Bloco* existente = bloco(b.nome)) {
        *existente = std::move(b);
        return *existente;
    }
    blocos.append(std::move(b));
    return blocos.last();
}

// ---------------------------------------------------------------- selection sets

ConjuntoSelecao* Documento::conjunto(const QString& nome)
{
    // Sets are keyed by the upper-case name; the name as given is kept in the set itself.
    const auto it = m_conjuntos.find(nome.toUpper());
    return it == m_conjuntos.end() ? nullptr : &*it;
}

ConjuntoSelecao& Documento::adicionaConjunto(const QString& nome)
{
    const QString chave = nome.toUpper();
    if (nome.trimmed().isEmpty())
        throw Erro(QStringLiteral("Nome de conjunto de seleção vazio."));
    // Unlike the tables, a repeated name is an error rather than returning the existing set.
    if (m_conjuntos.contains(chave))
        throw Erro(QStringLiteral("O conjunto de seleção %1 já existe.").arg(nome));
    return *m_conjuntos.insert(chave, ConjuntoSelecao {nome, {}});
}

void Documento::apagaConjunto(const QString& nome)
{
    m_conjuntos.remove(nome.toUpper());
}

QStringList Documento::nomesConjuntos() const
{
    QStringList r;
    for (const ConjuntoSelecao& c : m_conjuntos)
        r.append(c.nome);
    return r;
}

// ---------------------------------------------------------------- undo

void Documento::iniciaMarca()
{
    // Marks nest: only the outermost begin closes any open step, so the next change opens a new
    // step that every nested change joins.
    if (m_profundidade++ == 0)
        m_grupoAberto = false;
}

void Documento::terminaMarca()
{
    // An end with no begin is ignored, so the depth never goes below zero.
    if (m_profundidade == 0)
        return;
    if (--m_profundidade == 0)
        m_grupoAberto = false;
}

bool Documento::desfaz()
{
    if (m_desfazer.isEmpty())
        return false;
    const QList<Mudanca> grupo = m_desfazer.takeLast();
    // The step is replayed from its last change to its first.
    for (auto it = grupo.crbegin(); it != grupo.crend(); ++it)
        substitui(it->handle, it->antes);
    // The step just undone is gone from the list, so inside a mark the next change must open a new
    // step and not append to the one below it.
    if (m_profundidade > 0)
        m_grupoAberto = false;
    return true;
}
