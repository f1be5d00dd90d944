#pragma once
// Memory for large buffers: the cells of a large sheet. A block of a huge page (2 MiB) or more is
// mapped on its own, aligned and marked for huge pages, so that the kernel fills it 2 MiB at a time
// instead of faulting it in 4 KiB pages (several times the cost of the work done on it), whatever
// malloc would do with a block that size; smaller blocks come from malloc.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// A block of `bytes`, aligned for any type; raises std::bad_alloc.
void* ReservaBloco(std::size_t bytes);
// Gives back a block of ReservaBloco with the same size.
void LiberaBloco(void* bloco, std::size_t bytes) noexcept;
// The same advice for a buffer that malloc made (a QByteArray's) before it is written, when it is
// that large.
void AconselhaPaginasGrandes(void* inicio, std::size_t bytes) noexcept;

// A standard allocator over ReservaBloco. Elements made without a value are left uninitialized
// (a byte buffer resized is not cleared first).
template<class T> struct AlocadorBloco {
    using value_type = T;
    AlocadorBloco() = default;
    template<class U> AlocadorBloco(const AlocadorBloco<U>&) noexcept { }
    T* allocate(std::size_t n) { return static_cast<T*>(ReservaBloco(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { LiberaBloco(p, n * sizeof(T)); }
    template<class U> void construct(U* p) noexcept(noexcept(::new (static_cast<void*>(p)) U))
    {
        ::new (static_cast<void*>(p)) U;
    }
    template<class U, class... A> void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template<class U> bool operator==(const AlocadorBloco<U>&) const noexcept { return true; }
};

// Bytes that grow without being cleared: where a member is inflated to be read in place.
using BytesBloco = std::vector<char, AlocadorBloco<char>>;
