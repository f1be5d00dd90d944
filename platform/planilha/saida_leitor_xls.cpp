/*
 * Turns the reading program's output, fed in pieces, into the sheets of a PastaTrabalho::Dados.
 * acrescenta takes off the signature first, then finishes any record cut at the end of the
 * previous piece, then hands each whole record to registro. registro decodes records by tag into
 * the sheet list held in Estado, keeps cells in strictly increasing (row, column) order, and marks
 * the state damaged on any fault. termina must come last: it turns damage, leftover bytes or a
 * missing final record into ErroArquivo, and only moves the sheets into d when none of these
 * apply.
 */
#include "platform/planilha/saida_leitor_xls.h"

#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"

#include <string>
#include <vector>

namespace
{

using namespace SaidaLeitorXls;

// Little-endian: the last byte is the most significant, so the bytes 0x02 0x01 with `bytes` = 2
// give 0x0102 = 258.
std::uint64_t Inteiro(const char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

// Only the four non-empty types pass; Vazia and any byte outside the enum fail, because the output
// never holds empty cells.
bool TipoValido(std::uint8_t tipo)
{
    switch (TipoCelula(tipo)) {
    case TipoCelula::Texto:
    case TipoCelula::Numero:
    case TipoCelula::Logico:
    case TipoCelula::Formula:
        return true;
    case TipoCelula::Vazia:
        break;
    }
    return false;
}

} // namespace

struct LeituraSaidaXls::Estado {
    PastaTrabalho::Dados& d;
    std::vector<PlanilhaLida> planilhas;
    std::string assinatura; // the first bytes, until they are whole
    std::string parcial; // a record cut between two pieces
    // Starts at -1 so that A1, packed as 0, still passes the strictly-increasing check.
    std::int64_t ultima = -1; // the last cell of the current sheet, (row, column) packed
    char final = 0; // kErro or kFim once read
    QString motivo; // the program's reason (kErro)
    bool danificada = false;
};

LeituraSaidaXls::LeituraSaidaXls(PastaTrabalho::Dados& d)
    : m(new Estado {d, {}, {}, {}, -1, 0, {}, false})
{
}

LeituraSaidaXls::~LeituraSaidaXls() = default;

// The record at `p` when the `n` bytes hold it whole: its length (0 when they do not), read.
size_t LeituraSaidaXls::registro(const char* p, size_t n)
{
    // Five bytes are the tag and the length; with fewer, the caller keeps the bytes as a partial
    // record.
    if (n < 5)
        return 0;
    const std::uint64_t tamanho = Inteiro(p + 1, 4);
    if (n - 5 < tamanho)
        return 0;
    const char tag = p[0];
    const char* const conteudo = p + 5;
    Estado& e = *m;
    // Returning all `n` bytes as read makes the caller's loop end, since danificada is now set.
    if (e.final) { // nothing may follow the last record
        e.danificada = true;
        return n;
    }
    switch (tag) {
    case kPlanilha:
        e.planilhas.emplace_back();
        e.planilhas.back().nome = QString::fromUtf8(conteudo, qsizetype(tamanho));
        e.ultima = -1;
        break;
    case kCelula: {
        // A cell needs 7 header bytes plus at least one byte of text.
        if (e.planilhas.empty() || tamanho < 8) {
            e.danificada = true;
            break;
        }
        const std::uint64_t linha = Inteiro(conteudo, 4);
        const std::uint64_t coluna = Inteiro(conteudo + 4, 2);
        const std::uint8_t tipo = std::uint8_t(conteudo[6]);
        // With 16384 columns, B12 packs as 11 × 16384 + 1 = 180225. Requiring each position to be
        // above the last one rejects cells out of order and duplicates.
        const std::int64_t posicao = std::int64_t(linha) * kColunasMax + std::int64_t(coluna);
        if (linha >= std::uint64_t(kLinhasMax) || coluna >= std::uint64_t(kColunasMax) || posicao <= e.ultima
            || !TipoValido(tipo)) {
            e.danificada = true;
            break;
        }
        e.ultima = posicao;
        PlanilhaLida& planilha = e.planilhas.back();
        planilha.linhas.acrescenta(
            size_t(linha), int(coluna), {QString::fromUtf8(conteudo + 7, qsizetype(tamanho) - 7), TipoCelula(tipo)});
        planilha.colunas = std::max(planilha.colunas, int(coluna) + 1);
        break;
    }
    case kErro:
        e.final = kErro;
        // An error record with no reason counts as damage.
        e.danificada = tamanho == 0;
        e.motivo = QString::fromUtf8(conteudo, qsizetype(tamanho));
        break;
    case kFim:
        e.final = kFim;
        e.danificada = tamanho != 0;
        break;
    default:
        e.danificada = true;
    }
    // The record's full length is returned even when it set danificada, so the caller steps past
    // it and then stops.
    return 5 + size_t(tamanho);
}

void LeituraSaidaXls::acrescenta(const char* bytes, size_t n)
{
    Estado& e = *m;
    // The count leaves out the terminating NUL of kAssinatura.
    constexpr size_t kTamanhoAssinatura = sizeof kAssinatura - 1;
    // The signature can be split across pieces, so its bytes are collected before any record is
    // read.
    if (e.assinatura.size() < kTamanhoAssinatura) {
        const size_t falta = std::min(n, kTamanhoAssinatura - e.assinatura.size());
        e.assinatura.append(bytes, falta);
        bytes += falta;
        n -= falta;
        if (e.assinatura.size() == kTamanhoAssinatura && e.assinatura != std::string_view(kAssinatura))
            e.danificada = true;
    }
    if (e.danificada || n == 0)
        return;
    // the record cut at the end of the last piece, made whole first
    while (!e.parcial.empty()) {
        // The 5-byte header is completed first, then the body whose length it gives. For example,
        // 3 bytes held need 2 more; once the header is whole with length 10, the 10 body bytes are
        // needed. The loop recomputes after each append.
        const size_t precisa = e.parcial.size() < 5 ? 5 - e.parcial.size()
                                                    : size_t(5 + Inteiro(e.parcial.data() + 1, 4)) - e.parcial.size();
        if (precisa == 0) {
            registro(e.parcial.data(), e.parcial.size());
            e.parcial.clear();
            break;
        }
        if (n == 0)
            return;
        const size_t toma = std::min(n, precisa);
        e.parcial.append(bytes, toma);
        bytes += toma;
        n -= toma;
    }
    while (n > 0 && !e.danificada) {
        const size_t lido = registro(bytes, n);
        if (lido == 0) {
            // The bytes of a cut record are kept until the next piece completes it.
            e.parcial.assign(bytes, n);
            return;
        }
        bytes += lido;
        n -= lido;
    }
}

void LeituraSaidaXls::termina()
{
    Estado& e = *m;
    // Built once here and thrown in any of the three cases below.
    const ErroArquivo danificada(
        e.d.arquivo, QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada e não pôde ser lida."));
    // cut short: the program stopped before the end
    if (e.danificada || !e.parcial.empty() || !e.final)
        throw danificada;
    if (e.final == kErro)
        throw ErroArquivo(e.d.arquivo, e.motivo);
    for (PlanilhaLida& planilha : e.planilhas)
        planilha.linhas.apara();
    // d.planilhas is replaced only on success; each failure above throws before reaching this
    // line.
    e.d.planilhas = std::move(e.planilhas);
}

void LeSaidaLeitorXls(const QByteArray& saida, PastaTrabalho::Dados& d)
{
    LeituraSaidaXls leitura(d);
    leitura.acrescenta(saida.constData(), size_t(saida.size()));
    leitura.termina();
}
