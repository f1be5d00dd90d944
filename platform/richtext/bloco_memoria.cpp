#include "platform/richtext/bloco_memoria.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// A huge page. From this size on a block is a mapping of its own, aligned to huge pages and
// advised to use them: malloc would map a block this large anew every time (past its threshold,
// which it moves up to 32 MiB) or keep it in its heap only while the heap does not shrink, and a
// block faulted in 4 KiB pages costs far more than the work done on it.
constexpr std::size_t kMapeado = std::size_t(2) << 20;

std::size_t Arredondado(std::size_t bytes)
{
    return (bytes + kMapeado - 1) & ~(kMapeado - 1);
}
} // namespace

void* ReservaBloco(std::size_t bytes)
{
    if (bytes < kMapeado) {
        if (void* p = std::malloc(bytes ? bytes : 1))
            return p;
        throw std::bad_alloc();
    }
    const std::size_t tamanho = Arredondado(bytes);
    if (tamanho < bytes)
        throw std::bad_alloc();
    // mapped one huge page larger, then cut to a huge-page boundary at both ends
    void* p = mmap(nullptr, tamanho + kMapeado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto inicio = std::uintptr_t(p);
    const std::uintptr_t alinhado = (inicio + kMapeado - 1) & ~std::uintptr_t(kMapeado - 1);
    if (alinhado > inicio)
        munmap(p, alinhado - inicio);
    if (const std::size_t sobra = kMapeado - (alinhado - inicio))
        munmap(reinterpret_cast<void*>(alinhado + tamanho), sobra);
    // only advice: without huge pages the block is faulted in as malloc's would be
    madvise(reinterpret_cast<void*>(alinhado), tamanho, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(alinhado);
}

void LiberaBloco(void* bloco, std::size_t bytes) noexcept
{
    if (!bloco)
        return;
    if (bytes < kMapeado)
        std::free(bloco);
    else
        munmap(bloco, Arredondado(bytes));
}

void AconselhaPaginasGrandes(void* inicio, std::size_t bytes) noexcept
{
    if (bytes < kMapeado)
        return;
    // the whole pages inside the buffer
    const auto pagina = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t de = (std::uintptr_t(inicio) + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t ate = (std::uintptr_t(inicio) + bytes) & ~(pagina - 1);
    if (ate > de)
        madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
}
