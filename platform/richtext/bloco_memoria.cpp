#include "platform/richtext/bloco_memoria.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// From this size on malloc maps every block anew (below it, it keeps a block freed for the next
// one, which is cheaper still): from it on a block is a mapping of its own, with the advice.
constexpr std::size_t kMapeado = std::size_t(32) << 20;
} // namespace

void* ReservaBloco(std::size_t bytes)
{
    if (bytes < kMapeado) {
        if (void* p = std::malloc(bytes ? bytes : 1))
            return p;
        throw std::bad_alloc();
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // only advice: without huge pages the block is faulted in as malloc's would be
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void LiberaBloco(void* bloco, std::size_t bytes) noexcept
{
    if (!bloco)
        return;
    if (bytes < kMapeado)
        std::free(bloco);
    else
        munmap(bloco, bytes);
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
