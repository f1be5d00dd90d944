#pragma once
// A drawing: header variables, tables, blocks, the entities of model and paper space, named
// selection sets, the undo journal and the point index.
#include "prancheta/engine/dados_estendidos.h"
#include "prancheta/engine/entidade.h"
#include "prancheta/engine/filtro_selecao.h"
#include "prancheta/engine/grupo_dxf.h"
#include "prancheta/engine/indice_espacial.h"
#include "prancheta/engine/lote_entidades.h"
#include "prancheta/engine/tabelas.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// A header variable as stored: "$NAME" and its groups.
struct VariavelCabecalho {
    QString nome;
    GruposDxf grupos;
};

struct ConjuntoSelecao {
    QString nome;
    QVector<Handle> handles;
};

class Documento
{
public:
    Documento();

    QString nome = QStringLiteral("Desenho1.dxf");
    QString caminho; // empty until saved or opened

    // ---- header and system variables
    QList<VariavelCabecalho> cabecalho;
    QVariant variavel(const QString& nome) const;
    void defineVariavel(const QString& nome, const QVariant& valor);

    // ---- handles: unique, never reused
    // The next free handle, never one of an entity; raises Erro when none is left.
    Handle novoHandle();
    Handle semente() const { return m_semente; }
    // Keeps `h`, and every handle below it, from being given out.
    void reservaHandle(Handle h)
    {
        if (h >= m_semente)
            m_semente = h == kHandleLimite ? h : h + 1;
    }
    bool handlesEsgotados() const { return m_semente == kHandleLimite; }

    // ---- entities of model and paper space
    // Gives handles to the entity and its parts when it has none (a new entity: new handles for
    // all its parts); drawn last.
    Handle adiciona(Entidade e);
    Handle adiciona(PonteiroEntidade e); // the same, keeping the entity where it is
    const Entidade* entidade(Handle h) const;
    // Changes an entity through `f`, with undo and index kept; raises Erro when it does not exist.
    void altera(Handle h, const std::function<void(Entidade&)>& f);
    void apaga(Handle h);
    int quantidade() const { return int(m_entidades.size()); }
    // Room for `n` entities in all, so that adding them does not rebuild the tables.
    void reservaEntidades(qsizetype n)
    {
        m_entidades.reserve(size_t(n));
        m_indicePontos.reserva(n);
    }
    QVector<Handle> emOrdem(std::optional<Espaco> espaco = std::nullopt) const;
    // The most recently created entity that still exists ("last"); 0 when none.
    Handle ultima() const;
    // Changes on every change of an entity or table, so that views know when to rebuild their caches.
    quint64 revisao() const { return m_revisao; }
    // A change the entity operations do not see (a table record changed in place).
    void marcaAlterado();
    // ---- saved state: no change since the drawing was read, saved or created
    bool gravado() const { return m_revisao == m_revisaoGravada; }
    void marcaGravado() { m_revisaoGravada = m_revisao; }
    // The POINT entity nearest to `p` within `raio` (plan distance); nullopt when none.
    std::optional<Ponto3> pontoProximo(Ponto3 p, double raio) const;
    void paraTras(Handle h);
    void paraFrente(Handle h);

    QVector<Handle> seleciona(const FiltroSelecao& filtro, std::optional<Espaco> espaco = std::nullopt) const;

    // ---- extended data
    // Applies records in the automation form; a record with only the 1001 group removes that
    // application's data. Raises Erro for an application that is not registered.
    void defineXData(Handle h, const ListaGrupos& grupos);
    // The application's record, or every record when `aplicacao` is empty; 1001 opens each.
    ListaGrupos leXData(Handle h, const QString& aplicacao) const;

    // ---- tables (names compare without case)
    QList<Layer> layers;
    QList<TipoLinha> tiposLinha;
    QList<EstiloTexto> estilos;
    QList<AplicacaoRegistrada> aplicacoes;
    QList<Bloco> blocos;
    QList<GrupoEntidades> grupos;
    Layer* layer(const QString& nome);
    Layer& adicionaLayer(const QString& nome); // returns the existing one
    TipoLinha* tipoLinha(const QString& nome);
    EstiloTexto* estilo(const QString& nome);
    EstiloTexto& adicionaEstilo(const QString& nome);
    AplicacaoRegistrada* aplicacao(const QString& nome);
    AplicacaoRegistrada& registraAplicacao(const QString& nome);
    Bloco* bloco(const QString& nome);
    Bloco& defineBloco(Bloco b); // replaces a block of the same name
    QString layerAtivo = QStringLiteral("0");
    // Makes `nome` the layer new entities go to, kept in $CLAYER; raises Erro when the layer
    // does not exist or is frozen.
    void defineLayerAtivo(const QString& nome);
    // Freezes or thaws a layer; raises Erro when it does not exist or is the current one.
    void congelaLayer(const QString& nome, bool congelada);
    // Changes of table records that the entity operations do not see: each marks the drawing
    // changed.
    // Turns a layer on or off (its colour kept positive); false when it does not exist.
    bool ligaLayer(const QString& nome, bool ligada);
    GrupoEntidades& adicionaGrupo(const QString& nome); // returns the existing one
    void apagaGrupo(const QString& nome);
    void acrescentaAoGrupo(GrupoEntidades& grupo, const QList<Handle>& membros);
    void carregaTipoLinha(TipoLinha t); // given a new handle
    // Removes the layers and blocks nothing refers to: "0", the current layer, "Defpoints" and
    // the layouts stay.
    void purga();
    QString estiloAtivo = QStringLiteral("Standard");

    // ---- named selection sets
    ConjuntoSelecao* conjunto(const QString& nome);
    ConjuntoSelecao& adicionaConjunto(const QString& nome); // raises Erro when it exists
    void apagaConjunto(const QString& nome);
    QStringList nomesConjuntos() const;

    // ---- undo: nested marks group the changes made between the outermost pair
    void iniciaMarca();
    void terminaMarca();
    bool desfaz();
    void limpaDesfazer()
    {
        m_desfazer.clear();
        m_grupoAberto = false;
    }
    // Loading a file: changes are not journaled.
    void defineDesfazer(bool ativo) { m_journal = ativo; }
    int profundidadeMarcas() const { return m_profundidade; }

    // Objects, classes and sections the engine does not model, kept for the writer.
    GruposDxf classesBrutas;
    GruposDxf objetosBrutos;
    QList<QPair<QString, GruposDxf>> tabelasBrutas; // table name → records, for tables not modelled
    QHash<QString, GruposDxf> cabecalhosTabelas; // modelled table name → its TABLE groups
    QList<QPair<QString, GruposDxf>> secoesBrutas; // sections other than the six known ones
    QString versaoLida; // $ACADVER of the file read

    // Empties every table, block, variable and entity (and the handle seed) before a file is read.
    void limpaParaLeitura();
    // Adds the records every drawing needs (layer 0, Continuous, Standard, ACAD, the two layout
    // blocks) and the header variables the program reads, when the file read lacks them.
    void completaTabelas();

private:
    struct Mudanca {
        Handle handle;
        std::optional<Entidade> antes;
    };
    void registra(Handle h);
    void daHandles(Entidade& e, bool nova);
    void substitui(Handle h, std::optional<Entidade> nova);
    void substitui(Handle h, PonteiroEntidade nova);
    void indexa(const Entidade& e);
    void desindexa(const Entidade& e);

    Handle m_semente = 0x30;
    quint64 m_revisao = 0;
    quint64 m_revisaoGravada = 0;
    // each in a slot of the entity store (lote_entidades.h)
    std::unordered_map<Handle, PonteiroEntidade> m_entidades;
    std::map<qint64, Handle> m_porOrdem;
    qint64 m_proximaOrdem = 1;
    qint64 m_menorOrdem = 0;
    Handle m_ultima = 0;
    IndiceEspacial m_indicePontos;
    QMap<QString, ConjuntoSelecao> m_conjuntos; // key: upper-case name
    QList<QList<Mudanca>> m_desfazer;
    int m_profundidade = 0;
    bool m_grupoAberto = false;
    bool m_journal = true;
    QSet<Handle> m_noGrupo; // handles already journaled in the open group
    QHash<QString, QVariant> m_sistema;
    // Open addressing over the names without case: index + 1 in aplicacoes, 0 for an empty slot.
    std::vector<int> m_indiceAplicacoes;
    qsizetype m_aplicacoesIndexadas = -1;
    void indexaAplicacoes();
    void insereIndiceAplicacao(int i);
    int procuraAplicacao(const QString& nome) const;
};
