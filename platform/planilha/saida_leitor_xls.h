#pragma once
// What the .xls reading program (keldara-le-xls, freexl run apart from the programs) writes on its
// standard output, and how the programs read it back.
//
// The output is "KXLS1" and then records, each a tag byte, its length (4 bytes, little-endian)
// and that many bytes:
//   'P' a sheet: its name in UTF-8; the cells after it are its own;
//   'C' a cell: row (4 bytes), column (2 bytes), TipoCelula (1 byte), text in UTF-8 (the rest);
//       cells come row by row, left to right, never empty;
//   'E' the workbook refused: the reason, in UTF-8; the last record;
//   'F' the end of a workbook read whole; the last record.
#include "platform/planilha/pasta_trabalho.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

namespace SaidaLeitorXls
{
inline constexpr char kAssinatura[] = "KXLS1";
inline constexpr char kPlanilha = 'P';
inline constexpr char kCelula = 'C';
inline constexpr char kErro = 'E';
inline constexpr char kFim = 'F';
inline constexpr int kLinhasMax = 1048576;
inline constexpr int kColunasMax = 16384;
// The most output a workbook may give (cells × text): a small .xls whose cells all point at one
// long text would otherwise take gigabytes. The program refuses past it; the caller stops reading.
inline constexpr qsizetype kSaidaMax = qsizetype(128) << 20;

inline void AcrescentaInteiro(QByteArray& saida, std::uint64_t valor, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        saida.append(char((valor >> (8 * i)) & 0xFF));
}

inline void AcrescentaRegistro(QByteArray& saida, char tag, const QByteArray& conteudo)
{
    saida.append(tag);
    AcrescentaInteiro(saida, std::uint64_t(conteudo.size()), 4);
    saida.append(conteudo);
}

inline QByteArray Celula(std::uint32_t linha, std::uint16_t coluna, TipoCelula tipo, const QByteArray& texto)
{
    QByteArray c;
    AcrescentaInteiro(c, linha, 4);
    AcrescentaInteiro(c, coluna, 2);
    c.append(char(tipo));
    return c + texto;
}
} // namespace SaidaLeitorXls

// The reading program's output read as it comes, in pieces of any size: each cell goes to its sheet
// when its record is whole, so that the output is never held whole.
class LeituraSaidaXls
{
public:
    explicit LeituraSaidaXls(PastaTrabalho::Dados& d);
    ~LeituraSaidaXls();
    // The next bytes of the output. After a fault the rest is only looked over; termina tells it.
    void acrescenta(const char* bytes, size_t n);
    // The output ended: fills `d.planilhas`. Raises ErroArquivo naming d.arquivo: with the program's
    // reason when it refused the workbook, else as a damaged workbook when the output was not
    // whole and well formed.
    void termina();

private:
    size_t registro(const char* p, size_t n);
    struct Estado;
    std::unique_ptr<Estado> m;
};

// The same for an output held whole.
void LeSaidaLeitorXls(const QByteArray& saida, PastaTrabalho::Dados& d);

// The reading program: $KELDARA_LE_XLS, else beside the running program, else the one this build
// made, else on the path; empty when there is none.
QString ProgramaLeitorXls();
// Runs the reading program on the .xls at `caminho`, giving its output to `recebe` in pieces as it
// comes. Raises ErroArquivo naming `arquivo` when the program is missing, fails, crashes, runs over
// its time, gives more than kSaidaMax, or the wait is cancelled.
void ExecutaLeitorXls(
    const QString& caminho, const QString& arquivo, const std::function<void(const char*, size_t)>& recebe);
// The same with the output returned whole.
QByteArray ExecutaLeitorXls(const QString& caminho, const QString& arquivo);

// The wait for the reading program, as a window shows it: `continua` is called every few tens of
// milliseconds on the thread that waits (the window repaints, its gauge moves; false cancels the
// reading), `termina` once when the wait ends. None by default.
class EsperaLeitorXls
{
public:
    virtual ~EsperaLeitorXls() = default;
    virtual bool continua() = 0;
    virtual void termina() = 0;
};
void DefineEsperaLeitorXls(std::shared_ptr<EsperaLeitorXls> espera);
