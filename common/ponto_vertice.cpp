#include "common/ponto_vertice.h"

#include "common/formatacao.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace
{
struct Escape {
    QChar caractere;
    QChar letra;
};
constexpr Escape kEscapes[] = {{u'+', u'M'}, {u'.', u'P'}, {u'/', u'B'}, {u'=', u'I'}, {u' ', u'E'}};
// The same text and the same nullness: a null text and an empty one are written alike, but a
// block keeps what it was given.
bool Igual(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}
} // namespace

// A block of a batch is preceded by its batch, one on its own by null: 16 bytes, so that the block
// stays aligned as the heap aligns.
namespace
{
constexpr std::size_t Cabecalho = 16;
constexpr std::size_t Vaga = Cabecalho + (sizeof(tGnssPto) + 15) / 16 * 16;
constexpr qsizetype MaximoVagasGuardadas = (qsizetype(512) << 20) / qsizetype(Vaga);
thread_local LoteBlocosGnss::Armazem* tLoteAberto = nullptr;
} // namespace

// The storage of a batch: the counts, then the slots. Once its last block is freed it is kept for
// the next batch (the larger one, as the report's buffer is): storage as large as a large report's
// blocks is above glibc's mmap threshold, and mapped afresh it costs a page fault per 4 KiB page.
struct LoteBlocosGnss::Armazem {
    static constexpr std::size_t Inicio = 64; // the slots after the counts, aligned
    std::atomic<qsizetype> vivos {1}; // the blocks not yet freed, and the open batch
    qsizetype usadas = 0;
    qsizetype vagas = 0;

    static Armazem* cria(qsizetype vagas)
    {
        if (Armazem* g = guardado().exchange(nullptr)) {
            if (g->vagas >= vagas) {
                g->vivos.store(1);
                g->usadas = 0;
                return g;
            }
            libera(g);
        }
        auto* a = new (::operator new(Inicio + std::size_t(vagas) * Vaga)) Armazem;
        a->vagas = vagas;
        return a;
    }
    char* vaga() { return reinterpret_cast<char*>(this) + Inicio + std::size_t(usadas++) * Vaga; }
    void solta()
    {
        if (vivos.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        Armazem* atual = guardado().load();
        if (vagas <= MaximoVagasGuardadas && (!atual || atual->vagas < vagas)
            && guardado().compare_exchange_strong(atual, this))
            libera(atual);
        else
            libera(this);
    }
    static void libera(Armazem* a)
    {
        if (!a)
            return;
        a->~Armazem();
        ::operator delete(a);
    }
    // never destroyed: blocks of a static list may be freed after any static destructor
    static std::atomic<Armazem*>& guardado()
    {
        static std::atomic<Armazem*> g {nullptr};
        return g;
    }
};
static_assert(sizeof(LoteBlocosGnss::Armazem) <= LoteBlocosGnss::Armazem::Inicio);

LoteBlocosGnss::LoteBlocosGnss(qsizetype vagas)
    : m_armazem(vagas > 0 ? Armazem::cria(vagas) : nullptr)
    , m_anterior(tLoteAberto)
{
    if (m_armazem)
        tLoteAberto = m_armazem;
}

LoteBlocosGnss::~LoteBlocosGnss()
{
    if (!m_armazem)
        return;
    tLoteAberto = m_anterior;
    m_armazem->solta();
}

void* tGnssPto::operator new(std::size_t tamanho)
{
    LoteBlocosGnss::Armazem* a = tLoteAberto;
    char* p = nullptr;
    if (a && tamanho + Cabecalho <= Vaga && a->usadas < a->vagas) {
        a->vivos.fetch_add(1, std::memory_order_relaxed);
        p = a->vaga();
    } else {
        a = nullptr;
        p = static_cast<char*>(::operator new(Cabecalho + tamanho));
    }
    std::memcpy(p, &a, sizeof a);
    return p + Cabecalho;
}

void tGnssPto::operator delete(void* bloco) noexcept
{
    if (!bloco)
        return;
    char* p = static_cast<char*>(bloco) - Cabecalho;
    LoteBlocosGnss::Armazem* a = nullptr;
    std::memcpy(&a, p, sizeof a);
    if (a)
        a->solta();
    else
        ::operator delete(p);
}

BlocoGnss::BlocoGnss()
{
    // never from a batch, which it would keep forever
    static const QSharedDataPointer<tGnssPto> vazio = [] {
        LoteBlocosGnss::Armazem* const aberto = std::exchange(tLoteAberto, nullptr);
        QSharedDataPointer<tGnssPto> v(new tGnssPto);
        tLoteAberto = aberto;
        return v;
    }();
    m_d = vazio;
}

void BlocoGnss::define(QString tGnssPto::*campo, const QString& valor)
{
    if (!Igual(m_d.constData()->*campo, valor))
        edita().*campo = valor;
}

void DefineGnssTodos(tPontos& pontos, QString tGnssPto::*campo, const QString& valor)
{
    BlocoGnss antes; // the block the previous point had, and the one it has now
    BlocoGnss depois;
    bool primeiro = true;
    for (tPto& p : pontos) {
        if (Igual((*p.Gnss).*campo, valor))
            continue;
        if (!primeiro && p.Gnss.compartilhaCom(antes)) {
            p.Gnss = depois;
            continue;
        }
        primeiro = false;
        antes = p.Gnss;
        p.Gnss.edita().*campo = valor;
        depois = p.Gnss;
    }
}

namespace
{
std::u16string_view Escrito(QStringView texto)
{
    return {texto.utf16(), std::size_t(texto.size())};
}
} // namespace

QString TextosRepetidos::compartilha(const QString& texto)
{
    if (texto.isEmpty())
        return texto;
    return m_textos.campo(Escrito(texto), [&] { return texto; });
}

QString TextosRepetidos::compartilha(QStringView texto)
{
    if (texto.isEmpty())
        return texto.toString();
    return m_textos.campo(Escrito(texto), [&] { return texto.toString(); });
}

QString CodificaNomeXData(const QString& nome)
{
    QString r;
    r.reserve(nome.size() + 8);
    for (const QChar c : nome) {
        bool escapado = false;
        for (const Escape& e : kEscapes)
            if (c == e.caractere) {
                r += QLatin1Char('$');
                r += e.letra;
                escapado = true;
                break;
            }
        if (!escapado)
            r += c;
    }
    return r;
}

QString DecodificaNomeXData(const QString& nome)
{
    QString r = nome;
    for (qsizetype i = r.size() - 2; i >= 0; --i) {
        if (r[i] != QLatin1Char('$'))
            continue;
        for (const Escape& e : kEscapes)
            if (r[i + 1] == e.letra) {
                r.replace(i, 2, e.caractere);
                break;
            }
    }
    return r;
}

QString TextoCotaVertice(long double cota)
{
    return FormataCampo(TextoGeral(double(cota)), 15, 0, 4).trimmed();
}

GruposCad XDataVertice(const tPto& p)
{
    GruposCad g;
    g.codigos.append(1001);
    g.valores.append(CodificaNomeXData(p.Nome).trimmed());
    const tGnssPto& d = *p.Gnss;
    const QString valores[] = {TextoCotaVertice(p.Cota), p.Descricao, d.ArquivoBruto, p.NomeOriginal, p.SigmaEste,
        p.SigmaNorte, p.SigmaCota, p.Metodo, d.DataOcupacao, d.PontoOrigem, d.Datum, d.MeridianoCentral, d.Imagem};
    for (const QString& v : valores) {
        g.codigos.append(1000);
        g.valores.append(v.trimmed());
    }
    return g;
}
