// The libzip functions the zip routines call, each handing over to libzip loaded on the first call:
// libzip pulls in the crypto library, whose relocations a program that starts without reading or
// writing a zip need not wait for. A libzip function called elsewhere needs its line here.
#include "common/erros.h"

#include <dlfcn.h>
#include <zip.h>

namespace
{

// The handle is kept in a function-local static, initialised once even across threads. A failed
// load is remembered too, so later calls raise Erro again without retrying the load.
void* Libzip()
{
    static void* const biblioteca = [] {
        // The library's own name first, then the file the build linked against.
        void* b = ::dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the library's symbols at load, so a missing dependency fails here
        // rather than inside a later zip call. RTLD_LOCAL keeps its symbols out of global lookup.
        return b ? b : ::dlopen(KELDARA_LIBZIP, RTLD_NOW | RTLD_LOCAL);
    }();
    if (!biblioteca)
        throw Erro(QStringLiteral("A biblioteca libzip não pôde ser carregada: %1. Instale o pacote libzip4.")
                       .arg(QString::fromLocal8Bit(::dlerror())));
    return biblioteca;
}

// The first argument only carries the function's type, so the cast yields a pointer of exactly
// that signature: Funcao(&zip_close, "zip_close") gives int(*)(zip_t*). A name the library lacks
// raises Erro instead of returning null.
template<class F> F Funcao(F, const char* nome)
{
    // dlsym on the library handle searches that library and its dependencies, so it finds libzip's
    // own function rather than the same-named wrapper defined below.
    void* f = ::dlsym(Libzip(), nome);
    if (!f)
        throw Erro(QStringLiteral("A biblioteca libzip não tem a função %1.").arg(QLatin1String(nome)));
    return reinterpret_cast<F>(f);
}

} // namespace

// Each keeps the function found on its first call.
#define KELDARA_LIBZIP_FUNCAO(retorno, nome, parametros, argumentos)                                                   \
    retorno nome parametros                                                                                            \
    {                                                                                                                  \
        static const auto real = Funcao(&nome, #nome);                                                                 \
        return real argumentos;                                                                                        \
    }

extern "C" {
// Each line defines, with C linkage, a function with libzip's name and signature. Its static
// resolves the real function on the first call and forwards every call's arguments to it. A
// failure to load or find the function reaches the calling C++ code as an Erro thrown from that
// first call. The parameter lists must agree with zip.h, which declares the same names.
KELDARA_LIBZIP_FUNCAO(int, zip_close, (zip_t * a), (a))
KELDARA_LIBZIP_FUNCAO(zip_int64_t, zip_dir_add, (zip_t * a, const char* n, zip_flags_t f), (a, n, f))
KELDARA_LIBZIP_FUNCAO(void, zip_discard, (zip_t * a), (a))
KELDARA_LIBZIP_FUNCAO(void, zip_error_fini, (zip_error_t * e), (e))
KELDARA_LIBZIP_FUNCAO(void, zip_error_init, (zip_error_t * e), (e))
KELDARA_LIBZIP_FUNCAO(const char*, zip_error_strerror, (zip_error_t * e), (e))
KELDARA_LIBZIP_FUNCAO(int, zip_fclose, (zip_file_t * f), (f))
KELDARA_LIBZIP_FUNCAO(
    zip_int64_t, zip_file_add, (zip_t * a, const char* n, zip_source_t* s, zip_flags_t f), (a, n, s, f))
KELDARA_LIBZIP_FUNCAO(zip_file_t*, zip_fopen_index, (zip_t * a, zip_uint64_t i, zip_flags_t f), (a, i, f))
KELDARA_LIBZIP_FUNCAO(zip_int64_t, zip_fread, (zip_file_t * f, void* b, zip_uint64_t n), (f, b, n))
KELDARA_LIBZIP_FUNCAO(const char*, zip_get_name, (zip_t * a, zip_uint64_t i, zip_flags_t f), (a, i, f))
KELDARA_LIBZIP_FUNCAO(zip_int64_t, zip_get_num_entries, (zip_t * a, zip_flags_t f), (a, f))
KELDARA_LIBZIP_FUNCAO(zip_t*, zip_open_from_source, (zip_source_t * s, int f, zip_error_t* e), (s, f, e))
KELDARA_LIBZIP_FUNCAO(
    int, zip_set_file_compression, (zip_t * a, zip_uint64_t i, zip_int32_t m, zip_uint32_t n), (a, i, m, n))
KELDARA_LIBZIP_FUNCAO(zip_source_t*, zip_source_buffer, (zip_t * a, const void* d, zip_uint64_t n, int l), (a, d, n, l))
KELDARA_LIBZIP_FUNCAO(
    zip_source_t*, zip_source_buffer_create, (const void* d, zip_uint64_t n, int l, zip_error_t* e), (d, n, l, e))
KELDARA_LIBZIP_FUNCAO(int, zip_source_close, (zip_source_t * s), (s))
KELDARA_LIBZIP_FUNCAO(void, zip_source_free, (zip_source_t * s), (s))
KELDARA_LIBZIP_FUNCAO(void, zip_source_keep, (zip_source_t * s), (s))
KELDARA_LIBZIP_FUNCAO(int, zip_source_open, (zip_source_t * s), (s))
KELDARA_LIBZIP_FUNCAO(zip_int64_t, zip_source_read, (zip_source_t * s, void* b, zip_uint64_t n), (s, b, n))
KELDARA_LIBZIP_FUNCAO(int, zip_source_seek, (zip_source_t * s, zip_int64_t o, int w), (s, o, w))
KELDARA_LIBZIP_FUNCAO(zip_int64_t, zip_source_tell, (zip_source_t * s), (s))
KELDARA_LIBZIP_FUNCAO(zip_source_t*, zip_source_zip,
    (zip_t * a, zip_t* o, zip_uint64_t i, zip_flags_t f, zip_uint64_t p, zip_int64_t n), (a, o, i, f, p, n))
KELDARA_LIBZIP_FUNCAO(int, zip_stat_index, (zip_t * a, zip_uint64_t i, zip_flags_t f, zip_stat_t* s), (a, i, f, s))
}
