#include "prancheta/engine/lote_entidades.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

// Under AddressSanitizer each entity is an allocation of its own, so that a use after its end
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define LOTE_ENTIDADES_SEPARADAS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOTE_ENTIDADES_SEPARADAS 1
#endif
#endif

namespace
{

#ifndef LOTE_ENTIDADES_SEPARADAS

constexpr std::size_t kPaginaGrande = std::size_t(2) << 20;
constexpr std::size_t kVaga = (sizeof(Entidade) + alignof(Entidade) - 1) / alignof(Entidade) * alignof(Entidade);
// The first block holds a small drawing; each next one doubles, up to this size.
constexpr std::size_t kPrimeiroBloco = 64 * kVaga;
constexpr std::size_t kMaiorBloco = 8 * kPaginaGrande;

class Lote
{
public:
    void* vaga()
    {
        std::lock_guard trava(m_trava);
        if (!m_livres.empty()) {
            void* v = m_livres.back();
            m_livres.pop_back();
            return v;
        }
        if (m_proximo + kVaga > m_fim)
            novoBloco();
        void* v = m_proximo;
        m_proximo += kVaga;
        return v;
    }
    void devolve(void* v)
    {
        std::lock_guard trava(m_trava);
        m_livres.push_back(v);
    }

private:
    void novoBloco()
    {
        m_tamanho = m_tamanho == 0 ? kPrimeiroBloco : std::min(2 * m_tamanho, kMaiorBloco);
        char* bloco = nullptr;
        if (m_tamanho < kPaginaGrande) {
            bloco = static_cast<char*>(std::malloc(m_tamanho));
        } else {
            m_tamanho = m_tamanho / kPaginaGrande * kPaginaGrande;
            bloco = static_cast<char*>(std::aligned_alloc(kPaginaGrande, m_tamanho));
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
            if (bloco)
                madvise(bloco, m_tamanho, MADV_HUGEPAGE); // a hint: without it, ordinary pages
#endif
        }
        if (!bloco)
            throw std::bad_alloc();
        m_proximo = bloco;
        m_fim = bloco + m_tamanho;
    }

    std::mutex m_trava;
    std::vector<void*> m_livres;
    char* m_proximo = nullptr;
    char* m_fim = nullptr;
    std::size_t m_tamanho = 0; // of the last block
};

// Never destroyed: entities of drawings kept until the end of the program give their slots back
// after every static object is gone.
Lote& LoteDoPrograma()
{
    static Lote* lote = new Lote;
    return *lote;
}

#endif

} // namespace

void DevolveEntidade::operator()(Entidade* e) const
{
#ifdef LOTE_ENTIDADES_SEPARADAS
    delete e;
#else
    e->~Entidade();
    LoteDoPrograma().devolve(e);
#endif
}

PonteiroEntidade NovaEntidade(Entidade&& e)
{
#ifdef LOTE_ENTIDADES_SEPARADAS
    return PonteiroEntidade(new Entidade(std::move(e)));
#else
    void* v = LoteDoPrograma().vaga();
    try {
        return PonteiroEntidade(new (v) Entidade(std::move(e)));
    } catch (...) {
        LoteDoPrograma().devolve(v);
        throw;
    }
#endif
}
