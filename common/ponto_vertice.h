#pragma once
// The vertex point record and the layout of its extended data, shared by Tarvo, Ostrim and the
// CAD program's import routine.
#include "common/valores_repetidos.h"

#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>
#include <cstddef>

// The GNSS metadata of a vertex point: the report it came from, its occupation and its reference,
// and what a drawing gave it (its entity, whether its extended data was ours).
// Most points of one file agree on all of it, so it lives in a block that points share.
struct tGnssPto : QSharedData {
    QString ArquivoBruto;
    QString TipoSolucao, TempoRastreio;
    QString DataOcupacao;
    QString Datum;
    QString MeridianoCentral;
    QString PontoOrigem;
    QString Imagem;
    QString Controle;
    QString Entidade;
    QString CodigoFeicao, LinhaBase, Satelites, MetodoGps, UidSitio, UidOcupacao;
    bool SemAtributos = false; // a drawing's point whose extended data is missing or not ours

    // From the batch open on this thread (LoteBlocosGnss) while it has room, else from the heap.
    static void* operator new(std::size_t tamanho);
    static void operator delete(void* bloco) noexcept;
};

// While it lives, the blocks made on this thread come from one piece of storage with room for
// `vagas` blocks (any beyond from the heap): a reader that gives most of its points a block of
// their own makes them in one piece instead of one allocation each. The piece is given back with
// the last of its blocks and kept for the next batch.
class LoteBlocosGnss
{
public:
    explicit LoteBlocosGnss(qsizetype vagas);
    ~LoteBlocosGnss();
    LoteBlocosGnss(const LoteBlocosGnss&) = delete;
    LoteBlocosGnss& operator=(const LoteBlocosGnss&) = delete;

    struct Armazem;

private:
    Armazem* m_armazem;
    Armazem* m_anterior; // the batch open before this one
};

// A point's handle on its block, copy on write: `->` reads and never copies; `edita()` gives the
// point a block of its own (copied only while shared) to write. A new handle holds the one shared
// empty block.
class BlocoGnss
{
public:
    BlocoGnss();
    const tGnssPto* operator->() const { return m_d.constData(); }
    const tGnssPto& operator*() const { return *m_d.constData(); }
    tGnssPto& edita() { return *m_d.data(); }
    // Sets one field, copying the block only when the value differs (text or nullness), so that
    // points that share a block and a value go on sharing.
    void define(QString tGnssPto::*campo, const QString& valor);
    bool compartilhaCom(const BlocoGnss& outro) const { return m_d.constData() == outro.m_d.constData(); }

private:
    QSharedDataPointer<tGnssPto> m_d;
};

// One vertex point (tPto): the fields nearly every point has, and its GNSS block (`Gnss->Datum` to
// read, `Gnss.edita().Datum` to write). `Entidade` holds the CAD entity's handle when read from a
// drawing. 224 bytes: a list of 50,000 points stays under glibc's mmap threshold.
struct tPto {
    QString Nome;
    QString Descricao;
    long double Este = 0; // at 48: no padding before the 16-byte numbers
    long double Norte = 0;
    long double Cota = 0;
    QString NomeOriginal;
    QString SigmaEste, SigmaNorte, SigmaCota;
    QString Metodo;
    BlocoGnss Gnss;
};
using tPontos = QList<tPto>;

// The texts that many points of one report repeat (solution, method, sigmas, base names): each
// distinct text is kept once and the points share it instead of a copy each.
class TextosRepetidos
{
public:
    // The kept copy of `texto`; `texto` itself when empty (its nullness kept) or once the table
    // holds its limit of distinct texts.
    QString compartilha(const QString& texto);
    // The same for a text cut from a line: copied only when the table does not hold it yet.
    QString compartilha(QStringView texto);

private:
    ValoresRepetidos<char16_t> m_textos;
};

// Sets one GNSS field of every point to the same value: points that shared a block before still
// share one (runs of points that share a block, as the readers make them).
void DefineGnssTodos(tPontos& pontos, QString tGnssPto::*campo, const QString& valor);

// Vertex name to registered application name: '+' → "$M", '.' → "$P", '/' → "$B", '=' → "$I",
// ' ' → "$E"; '$' itself is not escaped.
QString CodificaNomeXData(const QString& nome);
// The reverse, scanning from the last character to the first.
QString DecodificaNomeXData(const QString& nome);

// XDataVertice: 14 groups, 1001 with the escaped and trimmed name, then 13 strings (altitude
// with 4 decimals, description, origin, former name, the three sigmas, method, occupation date,
// origin point, datum, central meridian, photo), each trimmed.
// A DXF-style group list as the CAD takes it: parallel codes and values (filters, extended data).
struct GruposCad {
    QList<int> codigos;
    QVariantList valores;
};
GruposCad XDataVertice(const tPto& p);
// The altitude as stored: 4 decimals, trimmed ("812.3000").
QString TextoCotaVertice(long double cota);
