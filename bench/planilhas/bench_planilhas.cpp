// The workbook layer at 5,000, 20,000 and 50,000 rows: the cartographic data workbook filled
// from the template and written as .xlsx bytes; a sheet of that many rows opened from an .xlsx
// (shared and inline texts, numbers) and from the .xls reading program's output. The time
// should grow about linearly; the page faults show large buffers taken and handed back.
#include "documents/planilhas/planilha_dados_cartograficos.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/saida_leitor_xls.h"

#include "bench/pacote_xlsx.h"
#include "bench/tamanhos_leitor.h"

#include <benchmark/benchmark.h>

namespace
{

// The path is built by joining adjacent string literals, so KELDARA_FIXTURES must expand to a
// string literal.
const QString kModelo = QStringLiteral(KELDARA_FIXTURES "/planilhas/modelo_dados_cartograficos.xlsx");
// The columns A to J that Xlsx and SaidaXls write for each row and that Confere requires on
// reading.
constexpr int kColunas = 10;

// Fills the first area with `vertices` rows that differ only in Sequencia and Vertice. The vertex
// name is padded to five digits, so 42 gives ABC-M-00042.
ModeloProjeto Projeto(int vertices)
{
    ModeloProjeto m;
    tArea& pg = m.Areas[0];
    pg.Tipo = PerimetroGeral;
    pg.Area = QStringLiteral("123456.789");
    for (int i = 1; i <= vertices; ++i) {
        tLinhaPlanilha l;
        l.Sequencia = QString::number(i);
        l.Vertice = QStringLiteral("ABC-M-%1").arg(i, 5, 10, QChar(u'0'));
        l.Longitude = QStringLiteral(" 47°55'10.12345\" W");
        l.Latitude = QStringLiteral(" 15°47'12.34567\" S");
        l.Altitude = QStringLiteral("1034.5678");
        l.RmsLongitude = l.RmsLatitude = l.RmsAltitude = QStringLiteral("0.0123");
        l.Metodo = QStringLiteral("PG1");
        l.TipoDivisa = QStringLiteral("LA1");
        l.Confrontante = QStringLiteral("Estrada municipal");
        pg.Linhas.append(l);
    }
    return m;
}

void PreencheEGrava(benchmark::State& estado)
{
    const ModeloProjeto projeto = Projeto(int(estado.range(0)));
    const FaltasPagina faltas;
    for (auto _ : estado) {
        PlanilhaGerada g = GeraPlanilhaDadosCartograficos(projeto, 0, kModelo, OpcoesPlanilhas {});
        benchmark::DoNotOptimize(g.pasta.bytesXlsx().size());
    }
    faltas.registra(estado);
    // Multiplying by range(0) makes the reported rate rows per second.
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(PreencheEGrava)->Apply(TamanhosLeitor);

// An .xlsx of one sheet of `linhas` rows of kColunas cells: a name and two repeated texts shared,
// two coordinates inline, five numbers.
QByteArray Xlsx(int linhas)
{
    // The dimension A1:J<linhas> matches the ten columns of each row.
    QByteArray folha = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1:J"
        + QByteArray::number(linhas) + "\"/><sheetData>";
    QByteArray sst = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>PG1</t></si><si><t>"
                     "Estrada municipal</t></si>";
    for (int i = 1; i <= linhas; ++i) {
        const QByteArray r = QByteArray::number(i);
        sst += "<si><t>ABC-M-" + r + "</t></si>";
        folha += "<row r=\"" + r + "\" spans=\"1:10\"><c r=\"A" + r + "\"><v>" + r + "</v></c><c r=\"B" + r
            + "\" t=\"s\"><v>" + QByteArray::number(i + 1) + "</v></c><c r=\"C" + r
            + "\" t=\"inlineStr\"><is><t>47°55'10.12345\" W</t></is></c><c r=\"D" + r
            + "\" t=\"inlineStr\"><is><t>15°47'12.34567\" S</t></is></c><c r=\"E" + r
            + "\" s=\"3\"><v>1034.5678</v></c>";
        // With A and E, these give the five numeric cells of each row.
        for (const char* c : {"F", "G", "H"})
            folha += QByteArray("<c r=\"") + c + r + "\" s=\"3\"><v>0.0123</v></c>";
        folha += "<c r=\"I" + r + "\" t=\"s\"><v>0</v></c><c r=\"J" + r + "\" t=\"s\"><v>1</v></c></row>";
    }
    folha += "</sheetData></worksheet>";
    sst += "</sst>";
    return PacoteXlsx({folha}, sst);
}

// This requires the exact row and column counts and a non-empty text at (0, 1, linhas - 1). Any
// shortfall marks the run as failed rather than timing a partial read.
bool Confere(benchmark::State& estado, const PastaTrabalho& p)
{
    const int linhas = int(estado.range(0));
    if (p.linhas(0) == linhas && p.colunas(0) == kColunas && !p.texto(0, 1, linhas - 1).isEmpty())
        return true;
    estado.SkipWithError("células a menos");
    return false;
}

// The package is built once, outside the timing. The loop stops at the first failed check, because
// SkipWithError has already been raised.
void AbreXlsx(benchmark::State& estado)
{
    const QByteArray bytes = Xlsx(int(estado.range(0)));
    const QString nome = QStringLiteral("vertices.xlsx");
    const FaltasPagina faltas;
    for (auto _ : estado)
        if (!Confere(estado, PastaTrabalho::DeBytes(bytes, nome)))
            break;
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(AbreXlsx)->Apply(TamanhosLeitor);

// The .xls reading program's output for the same cells.
QByteArray SaidaXls(int linhas)
{
    using namespace SaidaLeitorXls;
    QByteArray saida(kAssinatura);
    AcrescentaRegistro(saida, kPlanilha, "Planilha1");
    for (int l = 0; l < linhas; ++l)
        for (std::uint16_t c = 0; c < kColunas; ++c) {
            const bool texto = c == 1 || c == 2 || c == 3 || c > 7;
            AcrescentaRegistro(saida, kCelula,
                Celula(std::uint32_t(l), c, texto ? TipoCelula::Texto : TipoCelula::Numero,
                    texto ? "ABC-M-" + QByteArray::number(l) : QByteArray("1034.5678")));
        }
    AcrescentaRegistro(saida, kFim, {});
    return saida;
}

void LeSaidaXls(benchmark::State& estado)
{
    const QByteArray saida = SaidaXls(int(estado.range(0)));
    const FaltasPagina faltas;
    // A fresh Dados is used in each iteration, so sheets never pile up across runs.
    for (auto _ : estado) {
        PastaTrabalho::Dados d;
        LeSaidaLeitorXls(saida, d);
        benchmark::DoNotOptimize(d.planilhas.data());
    }
    faltas.registra(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(LeSaidaXls)->Apply(TamanhosLeitor);

} // namespace
