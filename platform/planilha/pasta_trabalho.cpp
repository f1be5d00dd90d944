/*
 * PastaTrabalho holds a workbook read from .xlsx or .xls bytes, with each sheet's cells, its
 * column count and a log of edits. CelulasPlanilha keeps all cells of a sheet in one vector,
 * ordered by row and then column, and the code reads row l as the range from m_inicio[l] to
 * m_inicio[l+1]. The queries find a cell by binary search within its row. The edits update both
 * that store and the sheet's edit list, which is passed to GravaEdicoesXlsx when the workbook is
 * saved.
 */
#include "platform/planilha/pasta_trabalho.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/richtext/conversao_libreoffice.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Adds empty rows up to l, each new boundary being the current cell count. Example: with 10 cells
// and boundaries {0,4,10}, estende(3) gives {0,4,10,10,10}, so rows 2 and 3 are empty.
void CelulasPlanilha::estende(size_t l)
{
    while (m_inicio.size() < l + 2)
        m_inicio.push_back(m_celulas.size());
}

// Fast path for cells given in reading order. A cell in the last row or a later one, past the last
// cell's column, or on an empty last row, is pushed at the end. Any other cell, and any Vazia one,
// goes through define.
void CelulasPlanilha::acrescenta(size_t l, int coluna, CelulaPlanilha c)
{
    const bool noFim = l + 1 >= linhas()
        && (m_celulas.empty() || l + 1 > linhas() || m_inicio[l] == m_celulas.size()
            || m_celulas.back().coluna < coluna);
    if (!noFim || c.tipo == TipoCelula::Vazia)
        return define(l, coluna, std::move(c));
    estende(l);
    m_celulas.push_back({coluna, std::move(c)});
    // After estende, row l is the last row, so only its end boundary, the last entry, moves.
    ++m_inicio.back();
}

// Binary search within the row: a value replaces the cell or is inserted, and Vazia erases it.
// Every later boundary then moves by one. Clearing a cell past the last row does nothing, so it
// never adds rows.
void CelulasPlanilha::define(size_t l, int coluna, CelulaPlanilha c)
{
    if (l >= linhas() && c.tipo == TipoCelula::Vazia)
        return;
    estende(l);
    const auto inicio = m_celulas.begin() + qsizetype(m_inicio[l]);
    const auto fim = m_celulas.begin() + qsizetype(m_inicio[l + 1]);
    const auto it = std::lower_bound(inicio, fim, coluna, [](const CelulaEm& e, int col) { return e.coluna < col; });
    if (it != fim && it->coluna == coluna) {
        if (c.tipo != TipoCelula::Vazia) {
            it->celula = std::move(c);
            return;
        }
        m_celulas.erase(it);
        for (size_t k = l + 1; k < m_inicio.size(); ++k)
            --m_inicio[k];
    } else if (c.tipo != TipoCelula::Vazia) {
        m_celulas.insert(it, {coluna, std::move(c)});
        for (size_t k = l + 1; k < m_inicio.size(); ++k)
            ++m_inicio[k];
    }
}

// Later boundaries move by the size difference: 3 cells replaced by 5 add 2 to each. Column order
// holds only if novas is sorted.
void CelulasPlanilha::substituiLinha(size_t l, std::vector<CelulaEm> novas)
{
    if (l >= linhas() && novas.empty())
        return;
    estende(l);
    const size_t antes = m_inicio[l + 1] - m_inicio[l];
    m_celulas.erase(m_celulas.begin() + qsizetype(m_inicio[l]), m_celulas.begin() + qsizetype(m_inicio[l + 1]));
    m_celulas.insert(m_celulas.begin() + qsizetype(m_inicio[l]), std::make_move_iterator(novas.begin()),
        std::make_move_iterator(novas.end()));
    for (size_t k = l + 1; k < m_inicio.size(); ++k)
        m_inicio[k] = m_inicio[k] - antes + novas.size();
}

// Drops trailing empty rows: {0,4,4,4} becomes {0,4}, one row.
void CelulasPlanilha::apara()
{
    while (linhas() > 0 && m_inicio[linhas() - 1] == m_inicio[linhas()])
        m_inicio.pop_back();
}

PastaTrabalho::PastaTrabalho()
    : d(std::make_unique<Dados>())
{
}
PastaTrabalho::~PastaTrabalho() = default;
PastaTrabalho::PastaTrabalho(PastaTrabalho&&) noexcept = default;
PastaTrabalho& PastaTrabalho::operator=(PastaTrabalho&&) noexcept = default;

PastaTrabalho PastaTrabalho::Abre(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            arquivo, QStringLiteral("não foi possível abrir a pasta de trabalho (%1).").arg(f.errorString()));
    return DeBytes(f.readAll(), arquivo);
}

// "PK" starts a zip package, and D0 CF 11 E0 the compound file of .xls. The bytes are kept for
// saving, and xls tells bytesXlsx which path to take.
PastaTrabalho PastaTrabalho::DeBytes(const QByteArray& bytes, const QString& arquivo)
{
    PastaTrabalho p;
    p.d->arquivo = arquivo;
    p.d->bytes = bytes;
    if (bytes.startsWith("PK")) {
        LeXlsx(*p.d);
    } else if (bytes.startsWith("\xD0\xCF\x11\xE0")) {
        p.d->xls = true;
        LeXls(*p.d);
    } else {
        throw ErroArquivo(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho do Excel (.xls ou .xlsx)."));
    }
    return p;
}

QString PastaTrabalho::arquivo() const
{
    return d->arquivo;
}

int PastaTrabalho::planilhas() const
{
    return int(d->planilhas.size());
}

QString PastaTrabalho::nomePlanilha(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? d->planilhas[size_t(planilha)].nome : QString();
}

int PastaTrabalho::indicePlanilha(const QString& nome) const
{
    for (int i = 0; i < planilhas(); ++i)
        if (d->planilhas[size_t(i)].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int PastaTrabalho::linhas(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? int(d->planilhas[size_t(planilha)].linhas.linhas()) : 0;
}

int PastaTrabalho::colunas(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? d->planilhas[size_t(planilha)].colunas : 0;
}

// Null for an empty cell or an index out of range. The pointer points into the store, so an edit
// that inserts or erases a cell can leave it dangling.
const CelulaPlanilha* PastaTrabalho::celula(int planilha, int coluna, int linha) const
{
    if (planilha < 0 || planilha >= planilhas() || linha < 0 || linha >= linhas(planilha))
        return nullptr;
    const std::span<const CelulaEm> l = d->planilhas[size_t(planilha)].linhas.linha(size_t(linha));
    const auto it
        = std::lower_bound(l.begin(), l.end(), coluna, [](const CelulaEm& c, int col) { return c.coluna < col; });
    return it != l.end() && it->coluna == coluna ? &it->celula : nullptr;
}

QString PastaTrabalho::texto(int planilha, int coluna, int linha) const
{
    const CelulaPlanilha* c = celula(planilha, coluna, linha);
    return c ? c->texto : QString();
}

QString PastaTrabalho::texto(int planilha, QStringView referencia) const
{
    int coluna = 0, linha = 0;
    return LeNomeCelula(referencia, coluna, linha) ? texto(planilha, coluna, linha) : QString();
}

// Returns the first column after coluna, up to coluna + largura, whose cell has text, or -1.
// Example: coluna 2 with largura 3 looks at columns 3 to 5.
int PastaTrabalho::proximaPreenchida(int planilha, int coluna, int linha, int largura) const
{
    if (planilha < 0 || planilha >= planilhas() || linha < 0 || linha >= linhas(planilha))
        return -1;
    const std::span<const CelulaEm> l = d->planilhas[size_t(planilha)].linhas.linha(size_t(linha));
    auto it = std::upper_bound(l.begin(), l.end(), coluna, [](int col, const CelulaEm& c) { return col < c.coluna; });
    for (; it != l.end() && it->coluna <= coluna + largura; ++it)
        if (!it->celula.texto.isEmpty())
            return it->coluna;
    return -1;
}

// Rows in order, left to right within each row: the first cell whose text equals texto (inteiro)
// or contains it, ignoring case. Both outputs are -1 when none is found.
bool PastaTrabalho::procura(int planilha, QStringView texto, int& coluna, int& linha, bool inteiro) const
{
    coluna = linha = -1;
    if (planilha < 0 || planilha >= planilhas())
        return false;
    const auto& ls = d->planilhas[size_t(planilha)].linhas;
    for (size_t l = 0; l < ls.linhas(); ++l)
        for (const CelulaEm& c : ls.linha(l)) {
            const bool acha = inteiro ? c.celula.texto.compare(texto, Qt::CaseInsensitive) == 0
                                      : c.celula.texto.contains(texto, Qt::CaseInsensitive);
            if (acha) {
                coluna = c.coluna;
                linha = int(l);
                return true;
            }
        }
    return false;
}

namespace
{
// A negative coordinate shows as "?" in the message.
void Confere(int planilha, int total, int coluna, int linha)
{
    if (planilha < 0 || planilha >= total || coluna < 0 || coluna >= 16384 || linha < 0 || linha >= 1048576)
        throw Erro(QStringLiteral("A célula %1 da planilha %2 está fora da pasta de trabalho.")
                       .arg(coluna >= 0 && linha >= 0 ? NomeCelula(coluna, linha) : QStringLiteral("?"))
                       .arg(planilha));
}
} // namespace

void PastaTrabalho::defineCelula(int planilha, int coluna, int linha, CelulaPlanilha valor)
{
    Confere(planilha, planilhas(), coluna, linha);
    // Empty text clears the cell, whatever type was asked for.
    if (valor.texto.isEmpty())
        valor.tipo = TipoCelula::Vazia;
    PlanilhaLida& p = d->planilhas[size_t(planilha)];
    p.edicoes.push_back({EdicaoPlanilha::Celula, coluna, linha, 0, valor});
    // colunas only grows: clearing the rightmost cell leaves it as it was.
    if (valor.tipo != TipoCelula::Vazia)
        p.colunas = std::max(p.colunas, coluna + 1);
    p.linhas.define(size_t(linha), coluna, std::move(valor));
    p.linhas.apara();
}

void PastaTrabalho::defineTexto(int planilha, int coluna, int linha, const QString& texto)
{
    defineCelula(planilha, coluna, linha, {texto, TipoCelula::Texto});
}

void PastaTrabalho::defineNumero(int planilha, int coluna, int linha, double valor)
{
    defineCelula(planilha, coluna, linha, {TextoGeral(valor), TipoCelula::Numero});
}

void PastaTrabalho::defineFormula(int planilha, int coluna, int linha, const QString& formula)
{
    defineCelula(planilha, coluna, linha, {formula, TipoCelula::Formula});
}

// A leading '=' makes a formula stored without it ("=A1+1" gives "A1+1"). A trimmed text that
// LeReal accepts becomes a number. Anything else stays text as typed, spaces kept.
void PastaTrabalho::defineDigitado(int planilha, int coluna, int linha, const QString& digitado)
{
    if (digitado.startsWith(u'='))
        return defineFormula(planilha, coluna, linha, digitado.mid(1));
    const QString numero = digitado.trimmed(); // '.' is the decimal separator: "12,5" is a text
    if (const std::optional<double> v = LeReal(numero); v && !numero.isEmpty())
        return defineNumero(planilha, coluna, linha, *v);
    defineTexto(planilha, coluna, linha, digitado);
}

// The source row is copied into a vector first, because substituiLinha rewrites the cells that the
// span points into.
void PastaTrabalho::copiaLinha(int planilha, int de, int para)
{
    Confere(planilha, planilhas(), 0, de);
    Confere(planilha, planilhas(), 0, para);
    PlanilhaLida& p = d->planilhas[size_t(planilha)];
    p.edicoes.push_back({EdicaoPlanilha::CopiaLinha, 0, para, de, {}});
    const std::span<const CelulaEm> origem = p.linhas.linha(size_t(de));
    p.linhas.substituiLinha(size_t(para), std::vector<CelulaEm>(origem.begin(), origem.end()));
    p.linhas.apara();
}

// For .xls, the original bytes go through LibreOffice to .xlsx on each call, and the edits are
// then written on that package.
QByteArray PastaTrabalho::bytesXlsx() const
{
    if (!d->xls)
        return GravaEdicoesXlsx(d->zip, d->planilhas, d->arquivo);
    const QByteArray convertida
        = ConverteComLibreOffice(d->bytes, QStringLiteral("xls"), QStringLiteral("xlsx"), d->arquivo);
    const ZipLido zip(convertida, d->arquivo);
    return GravaEdicoesXlsx(zip, d->planilhas, d->arquivo);
}

// Always built as .xlsx; a .xls target is converted back through LibreOffice before it is written.
void PastaTrabalho::grava(const QString& arquivo) const
{
    QByteArray bytes = bytesXlsx();
    if (arquivo.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        bytes = ConverteComLibreOffice(bytes, QStringLiteral("xlsx"), QStringLiteral("xls:MS Excel 97"), arquivo);
    GravaArquivoSeguro(arquivo, bytes, QStringLiteral("não foi possível gravar a pasta de trabalho"));
}
