#pragma once
// What every fuzz target shares: the input as a file where a reader wants a path, the outcome
// rules (our Erro is a clean refusal; anything else is a fault) and the record of faults that do
// not crash (kept under KELDARA_FUZZ_FALHAS, named by category and the input's SHA-1).
#include "common/grade_texto.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// Faults a target finds without crashing; crashes, hangs and memory blow-ups are the engine's.
namespace CategoriaFalha
{
inline constexpr const char* Impuro = "unclean"; // an exception other than Erro, or a bad result
inline constexpr const char* Releitura = "reread"; // our own saved file refused on reading it back
inline constexpr const char* Alterado = "changed"; // read back with other values than were saved
} // namespace CategoriaFalha

// Silences Qt's messages, points the base and socket folders at a scratch folder, and creates the
// application object (a QGuiApplication when the reader lays out text or images).
void IniciaAlvo(int* argc, char*** argv, bool comGui);

// The input as a file in the target's scratch folder (the same name every time).
QString GravaEntrada(const std::uint8_t* dados, std::size_t tamanho, const QString& nome);
QString GravaEntrada(const QByteArray& bytes, const QString& nome);
// A path in the scratch folder for the writer's output.
QString CaminhoTemporario(const QString& nome);

// Records a fault of the current input: prints it and, under KELDARA_FUZZ_FALHAS, keeps the
// input as "<categoria>-<sha1>" with the reason beside it in "<categoria>-<sha1>.txt".
void RegistraFalha(const char* categoria, const QString& motivo);

// Runs the reader on the current input: our Erro is a clean refusal; any other exception is an
// unclean error. Without KELDARA_FUZZ_FALHAS (replaying an input) prints "lido" or the refusal.
// Always returns 0 (libFuzzer's convention).
int ExecutaAlvo(const std::uint8_t* dados, std::size_t tamanho, const std::function<void()>& leitura);

// Reads back what the writer saved: our Erro there is a refusal of our own file.
// Returns false when the read back failed (already recorded).
bool Rele(const std::function<void()>& releitura);

// The text with control characters shown as \xNN and cut at 80 characters, for fault reports.
QString Visivel(const QString& texto);
// The first difference between two grids ("linha 3, coluna 1: \"a\" ≠ \"b\""); empty when equal.
QString DiferencaGrades(const GradeTexto& a, const GradeTexto& b);

// How often the structural mutations take the place of libFuzzer's own: one in `aninhamento` nests
// an opening ("(" or a start tag) with its closing many times over, one in `repeticao` of the rest
// repeats a slice of the input.
struct ProporcoesMutacao {
    int aninhamento = 8;
    int repeticao = 8;
};

// Mutation shared by the text targets: libFuzzer's own mutations, now and then deep nesting or a
// long run of records, up to `maximo` bytes.
std::size_t MutaComRepeticao(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente, ProporcoesMutacao p = {});

// The entry points of a target over a text format: its start-up and the shared mutation.
#define KELDARA_ALVO_TEXTO(comGui)                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                       \
    {                                                                                                                  \
        IniciaAlvo(argc, argv, comGui);                                                                                \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" std::size_t LLVMFuzzerCustomMutator(                                                                    \
        std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente)                                \
    {                                                                                                                  \
        return MutaComRepeticao(dados, tamanho, maximo, semente);                                                      \
    }
