// A Trimble Business Center baseline report of 5,000, 20,000 and 50,000 baselines as an .xlsx over two
// sheets: read into the point list that goes to the wizard.
#include "import/leitor_tbc.h"
#include "platform/planilha/pasta_trabalho.h"
#include "platform/richtext/zip_memoria.h"

#include "bench/pacote_xlsx.h"
#include "bench/tamanhos_leitor.h"
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

// Cells of one sheet as SpreadsheetML rows, every text a shared string.
class Folha
{
public:
    // All sheets of one workbook share the same text table, so each index refers to one entry of
    // the single shared-string list.
    explicit Folha(QHash<QString, int>& textos)
        : m_textos(textos)
    {
    }
    // A new row number closes the open row and starts another, so cells must arrive grouped by
    // row, in increasing order. A text not yet in the table gets the next index, the table's size,
    // and a known text keeps its own. With {"De:":0}, "Para:" gets 1 and a later "De:" stays 0.
    void poe(int linha, const char* coluna, const QString& texto)
    {
        if (linha != m_linha) {
            fecha();
            m_xml += "<row r=\"" + QByteArray::number(linha) + "\">";
            m_linha = linha;
        }
        const int i = m_textos.size();
        const auto it = m_textos.insert(texto, m_textos.value(texto, i));
        m_xml += QByteArray("<c r=\"") + coluna + QByteArray::number(linha) + "\" t=\"s\"><v>"
            + QByteArray::number(it.value()) + "</v></c>";
    }
    // Closes the row still open before wrapping the rows in a worksheet.
    QByteArray xml()
    {
        fecha();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            + m_xml + "</sheetData></worksheet>";
    }

private:
    void fecha()
    {
        // Row numbers start at 1, so m_linha at 0 means no row is open.
        if (m_linha > 0)
            m_xml += "</row>";
        m_linha = 0;
    }
    QHash<QString, int>& m_textos;
    QByteArray m_xml;
    int m_linha = 0;
};

QString Metros(double v)
{
    // Three decimals with a comma and a unit: 188000.5 gives "188000,500 m".
    return QString::number(v, 'f', 3).replace(u'.', u',') + QStringLiteral(" m");
}

// One baseline block from row r; returns the row after it.
int Bloco(Folha& f, int r, int i)
{
    const QString rover = QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
    // Bases cycle through BASE0 to BASE3, so any n of 4 or more uses only four base names.
    const QString base = QStringLiteral("BASE%1").arg(i % 4);
    f.poe(r, "A", QStringLiteral("Observação de linha de base:"));
    f.poe(r, "C", base + QStringLiteral(" --- ") + rover);
    const char* rotulos[] = {"Processado:", "Tipo de solução:", "Frequência utilizada:", "Precisão horizontal:",
        "Precisão vertical:", "RMS:", "PDOP máximo:", "Efemérides utilizadas:", "Modelo de antena:",
        "Hora de início do processamento:", "Hora de término do processamento:", "Duração do processamento:"};
    // Every seventh baseline, where i % 7 is 0, is "Flutuante" and the rest are "Fixo".
    const QString valores[] = {QStringLiteral("14/03/2024 10:12:00"),
        i % 7 ? QStringLiteral("Fixo") : QStringLiteral("Flutuante"), QStringLiteral("Frequência dupla (L1, L2)"),
        QStringLiteral("0,004 m"), QStringLiteral("0,007 m"), QStringLiteral("0,002 m"), QStringLiteral("1,8"),
        QStringLiteral("Transmitidas"), QStringLiteral("NGS absoluta"), QStringLiteral("13/03/2024 09:15:30 (UTC-3)"),
        QStringLiteral("13/03/2024 10:15:30 (UTC-3)"), QStringLiteral("01:00:00")};
    for (int k = 0; k < 12; ++k) {
        f.poe(r + 1 + k, "A", QString::fromUtf8(rotulos[k]));
        f.poe(r + 1 + k, "C", valores[k]);
    }
    // The header row and its 12 label rows take r to r+12. Two blank rows follow, so "De:" starts
    // at r+15.
    r += 15;
    // The base sits at offset 0 and the rover at 10 + 0.37·i. For i = 100 the rover is east
    // 188047,000 and north 7456000 + 23.5 = 7456023,500.
    const std::pair<QString, double> pontos[] = {{base, 0}, {rover, 10 + i * 0.37}};
    for (int k = 0; k < 2; ++k) {
        f.poe(r, "A", k ? QStringLiteral("Para:") : QStringLiteral("De:"));
        f.poe(r, "C", pontos[k].first);
        f.poe(r + 1, "A", QStringLiteral("Grade"));
        f.poe(r + 2, "A", QStringLiteral("Leste"));
        f.poe(r + 2, "C", Metros(188000 + pontos[k].second));
        f.poe(r + 3, "A", QStringLiteral("Norte"));
        f.poe(r + 3, "C", Metros(7456000 + pontos[k].second * 0.5));
        f.poe(r + 4, "A", QStringLiteral("Elevação"));
        f.poe(r + 4, "C", Metros(812 + (i % 100) * 0.01));
        // Each point takes five filled rows and one blank row.
        r += 6;
    }
    f.poe(r, "A", QStringLiteral("Vetor"));
    f.poe(r + 2, "A", QStringLiteral("Distância"));
    f.poe(r + 2, "C", Metros(100 + i % 900));
    r += 4;
    f.poe(r, "A", QStringLiteral("Erros de vetor:"));
    for (int k = 1; k <= 3; ++k) {
        f.poe(r + k, "A", QStringLiteral("σ"));
        f.poe(r + k, "C", Metros(0.001 * (k + i % 9)));
    }
    // The error rows end at r+3. With two blank rows the next block starts at r+6, so each block
    // spans 15 + 12 + 4 + 6 = 37 rows.
    return r + 6;
}

// The summary sheet holds one cell. The report sheet has a title and datum in rows 2 to 5 and the
// first n/2 baselines from row 7. The third sheet holds the rest from row 1, so n = 5000 puts
// 2,500 on each.
QString Relatorio(const QTemporaryDir& pasta, int n)
{
    QHash<QString, int> textos;
    Folha resumo(textos), relatorio(textos), seguinte(textos);
    resumo.poe(1, "A", QStringLiteral("Resumo do projeto"));
    relatorio.poe(2, "A", QStringLiteral("Relatório de processamento das linhas de base"));
    relatorio.poe(3, "A", QStringLiteral("Trimble Business Center"));
    relatorio.poe(4, "M", QStringLiteral("Datum:"));
    relatorio.poe(4, "O", QStringLiteral("SIRGAS 2000"));
    relatorio.poe(5, "O", QStringLiteral("UTM Zona 23 Sul (45W)"));
    int r = 7;
    for (int i = 0; i < n / 2; ++i)
        r = Bloco(relatorio, r, i);
    r = 1;
    for (int i = n / 2; i < n; ++i)
        r = Bloco(seguinte, r, i);
    // Cells refer to shared strings by position, so each text is placed at its own index before
    // the list is written.
    QStringList ordem(textos.size());
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        ordem[it.value()] = it.key();
    QByteArray sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString& t : ordem)
        sst += "<si><t>" + t.toHtmlEscaped().toUtf8() + "</t></si>";
    sst += "</sst>";
    const QString caminho = pasta.filePath(QStringLiteral("rel.xlsx"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(PacoteXlsx({resumo.xml(), relatorio.xml(), seguinte.xml()}, sst));
    return caminho;
}

void BM_LeTbcXls(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xlsx = Relatorio(pasta, int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado) {
        const LeituraPontos r = LeTbcXls(xlsx);
        // A correct read yields the n rovers plus the four recurring bases, BASE0 to BASE3. On any
        // error or other count the run is failed and the loop stops at once.
        if (!r.erros.isEmpty() || r.pontos.size() != estado.range(0) + 4) {
            estado.SkipWithError(r.erros.isEmpty() ? "pontos a menos" : qPrintable(r.erros.first().mensagem()));
            break;
        }
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
// the sheets are read on threads of their own: the CPU time is the process's
BENCHMARK(BM_LeTbcXls)->Apply(TamanhosLeitor)->MeasureProcessCPUTime()->UseRealTime();

// The stages apart: the package inflated as the workbook reads it (each member in pieces through
// one buffer), and the workbook read into cells.
void BM_InflaPacote(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xlsx = Relatorio(pasta, int(estado.range(0)));
    QFile f(xlsx);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    // One 64 KiB buffer (64 << 10 = 65536 bytes) is reused for every member and every iteration.
    std::vector<char> buffer(size_t(64) << 10);
    const FaltasPagina faltas;
    for (auto _ : estado) {
        const ZipLido zip(bytes, xlsx);
        size_t total = 0;
        for (const MembroZip& m : zip.membros()) {
            FluxoMembroZip fluxo(zip, m);
            // Each member is read until le returns 0. The byte total goes to DoNotOptimize, so the
            // inflation can't be skipped.
            while (const size_t n = fluxo.le(buffer.data(), buffer.size()))
                total += n;
        }
        benchmark::DoNotOptimize(total);
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_InflaPacote)->Apply(TamanhosLeitor);

void BM_AbrePlanilha(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xlsx = Relatorio(pasta, int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado)
        benchmark::DoNotOptimize(PastaTrabalho::Abre(xlsx));
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
// Timed like BM_LeTbcXls, by process CPU time and wall time.
BENCHMARK(BM_AbrePlanilha)->Apply(TamanhosLeitor)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
