// keldara-le-xls <arquivo.xls>: reads the workbook through freexl and writes its sheets and cells
// on the standard output as saida_leitor_xls.h describes. The programs run it apart, because
// freexl can crash on a damaged file.
#include "common/formatacao.h"
#include "platform/planilha/saida_leitor_xls.h"

#include <freexl.h>

#include <cstdio>

namespace
{

using namespace SaidaLeitorXls;

// Turns a freexl status into a reason in words; codes without a case are shown with their number.
QString Motivo(int codigo)
{
    switch (codigo) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente para ler a pasta de trabalho");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("o arquivo não é uma pasta de trabalho do Excel (.xls)");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("o arquivo não contém uma pasta de trabalho do Excel");
    default:
        return QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada (código %1)").arg(codigo);
    }
}

// Closes the handle on every way out.
struct ManipuladorXls {
    // Starts null; the destructor closes only a handle that freexl_open stored.
    const void* h = nullptr;
    ~ManipuladorXls()
    {
        if (h)
            freexl_close(h);
    }
};

// The cell's type and text; Vazia for an empty one.
std::pair<TipoCelula, QByteArray> Valor(const FreeXL_CellValue& v)
{
    // Integers are written as they are, and doubles go through TextoGeral, as numbers do in the
    // .xlsx reader. Dates and times are kept as the text freexl gives for them. A null or empty
    // text, and any other type, make the cell Vazia.
    switch (v.type) {
    case FREEXL_CELL_INT:
        return {TipoCelula::Numero, QByteArray::number(v.value.int_value)};
    case FREEXL_CELL_DOUBLE:
        return {TipoCelula::Numero, TextoGeral(v.value.double_value).toUtf8()};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (v.value.text_value && *v.value.text_value)
            return {TipoCelula::Texto, QByteArray(v.value.text_value)};
        return {TipoCelula::Vazia, {}};
    default:
        return {TipoCelula::Vazia, {}};
    }
}

// Output in blocks: a large sheet is not held whole.
class Saida
{
public:
    // False once the output passes its cap: the workbook is then refused.
    bool registro(char tag, const QByteArray& conteudo)
    {
        // Each record counts as its content plus 5 bytes, the refused one included. Only cell
        // records are refused past kSaidaMax, so sheet names and the closing record are always
        // kept.
        m_total += 5 + conteudo.size();
        if (tag == kCelula && m_total > kSaidaMax)
            return false;
        AcrescentaRegistro(m_bytes, tag, conteudo);
        // Written out at every mebibyte, so about that much is held at a time.
        if (m_bytes.size() >= (1 << 20))
            esvazia();
        return true;
    }
    // A failed write sticks in m_ok, so the last call also reports any earlier failed block;
    // registro ignores the result.
    bool esvazia()
    {
        const bool ok = std::fwrite(m_bytes.constData(), 1, size_t(m_bytes.size()), stdout) == size_t(m_bytes.size())
            && std::fflush(stdout) == 0;
        m_bytes.clear();
        m_ok = m_ok && ok;
        return m_ok;
    }

private:
    // The signature opens the output only once, since the buffer is cleared after each write.
    QByteArray m_bytes = QByteArray(kAssinatura);
    qsizetype m_total = 0;
    bool m_ok = true;
};

// The sheets and cells; the reason the workbook is refused, or empty.
QString Le(const char* caminho, Saida& saida)
{
    ManipuladorXls x;
    int r = freexl_open(caminho, &x.h);
    if (r != FREEXL_OK)
        return Motivo(r) + u'.';
    unsigned int info = 0;
    // Refused only when the query succeeds and reports something besides 0 and FREEXL_BIFF_PLAIN;
    // a failed query lets the reading go on.
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != 0 && info != FREEXL_BIFF_PLAIN)
        return QStringLiteral("a pasta de trabalho está protegida por senha.");
    unsigned int planilhas = 0;
    if ((r = freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &planilhas)) != FREEXL_OK)
        return Motivo(r) + u'.';
    if (planilhas == 0)
        return QStringLiteral("a pasta de trabalho não tem planilhas.");
    // The index is passed as unsigned short, hence the stop below 0xFFFF.
    for (unsigned int i = 0; i < planilhas && i < 0xFFFF; ++i) {
        QString nome;
        const char* n = nullptr;
        // A name that cannot be read leaves the sheet unnamed, not refused.
        if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &n) == FREEXL_OK && n)
            nome = QString::fromUtf8(n);
        unsigned int linhas = 0;
        unsigned short colunas = 0;
        if ((r = freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i))) != FREEXL_OK
            || (r = freexl_worksheet_dimensions(x.h, &linhas, &colunas)) != FREEXL_OK)
            return QStringLiteral("planilha \"%1\": %2.").arg(nome, Motivo(r));
        // Checked before any cell is read, so a sheet past the limits is refused whole rather than
        // cut.
        if (linhas > unsigned(kLinhasMax) || colunas > kColunasMax)
            return QStringLiteral("planilha \"%1\": células demais.").arg(nome);
        saida.registro(kPlanilha, nome.toUtf8());
        for (unsigned int l = 0; l < linhas; ++l) {
            for (unsigned short c = 0; c < colunas; ++c) {
                FreeXL_CellValue v;
                // One unreadable cell refuses the whole workbook; the records already written
                // stay, and the error record follows them.
                if ((r = freexl_get_cell_value(x.h, l, c, &v)) != FREEXL_OK)
                    return QStringLiteral("planilha \"%1\", célula %2: %3.")
                        .arg(nome, NomeCelula(c, int(l)), Motivo(r));
                const auto [tipo, texto] = Valor(v);
                // Empty cells are not written; l and c are zero-based.
                if (tipo != TipoCelula::Vazia && !saida.registro(kCelula, Celula(l, c, tipo, texto)))
                    return QStringLiteral("a pasta de trabalho tem dados demais (mais de %1 MB de células e textos).")
                        .arg(kSaidaMax >> 20);
            }
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: keldara-le-xls <arquivo.xls>\n");
        return 2;
    }
    Saida saida;
    const QString recusa = Le(argv[1], saida);
    if (recusa.isEmpty())
        saida.registro(kFim, {});
    else
        saida.registro(kErro, recusa.toUtf8());
    return saida.esvazia() ? 0 : 1;
}
