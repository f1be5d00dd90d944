/*
 * Wraps one PastaTrabalho and the list of its sheet names, and turns the form's search, replace
 * and write requests into calls on it. The loops here walk rows and columns through texto() and
 * celula(), bounded by linhas().
 */
#include "platform/planilha/frm_xls.h"

#include <algorithm>

void TfrmXLS::AbrePlanilha(const QString& arquivo)
{
    // The new workbook and its names are built first, so when Abre throws, m_pasta and m_nomes
    // stay as they were.
    PastaTrabalho nova = PastaTrabalho::Abre(arquivo);
    QStringList nomes;
    for (int i = 0; i < nova.planilhas(); ++i)
        nomes << nova.nomePlanilha(i);
    m_pasta = std::move(nova);
    m_nomes = nomes;
}

void TfrmXLS::SalvaPlanilha(const QString& arquivo) const
{
    m_pasta.grava(arquivo);
}

void TfrmXLS::ProcuraTexto(int planilha, const QString& texto, int& linha, int& coluna) const
{
    // procura takes the column before the row, the reverse of this method's order.
    m_pasta.procura(planilha, texto, coluna, linha);
}

void TfrmXLS::SubstituiTexto(int planilha, const QString& texto, const QString& novo)
{
    int linha = -1, coluna = -1;
    if (m_pasta.procura(planilha, texto, coluna, linha))
        m_pasta.defineTexto(planilha, coluna, linha, novo);
}

int TfrmXLS::ProcuraNaColuna(int planilha, int coluna, const QString& texto, int ultima, int primeira) const
{
    for (int l = std::max(primeira, 0); l <= ultima && l < m_pasta.linhas(planilha); ++l)
        if (m_pasta.texto(planilha, coluna, l) == texto)
            return l;
    return -1;
}

int TfrmXLS::ProcuraNaFaixa(int planilha, int coluna, int& achada, const QString& texto, int ultima, int primeira,
    int largura, int margem) const
{
    achada = -1;
    const int fim = std::min(ultima, m_pasta.linhas(planilha) - 1);
    // The margin is clamped to [0, coluna], so coluna 2 with margem 5 starts at column 0.
    for (int c = coluna - std::clamp(margem, 0, std::max(coluna, 0)); c <= coluna + largura; ++c)
        for (int l = std::max(primeira, 0); l <= fim; ++l)
            if (m_pasta.texto(planilha, c, l).compare(texto, Qt::CaseInsensitive) == 0) {
                achada = c;
                return l;
            }
    return -1;
}

int TfrmXLS::ProximaCelulaPreenchida(int coluna, int linha) const
{
    // A negative result from proximaPreenchida becomes 0.
    return std::max(m_pasta.proximaPreenchida(1, coluna, linha, 100), 0);
}

void TfrmXLS::JuntaPlanilhas()
{
    constexpr int ColunaAE = 30;
    // Rows land below sheet 1's last row; with one sheet or none, nothing is copied.
    int destino = m_pasta.planilhas() > 1 ? m_pasta.linhas(1) : 0;
    for (int p = 2; p < m_pasta.planilhas(); ++p) {
        const int linhas = m_pasta.linhas(p);
        // Every source row advances destino, empty ones too, so gaps between rows stay. Column 30
        // is AE, and after the first call the column bound shrinks by c, which keeps the search
        // within A to AE.
        for (int l = 0; l < linhas; ++l, ++destino)
            for (int c = m_pasta.proximaPreenchida(p, -1, l, ColunaAE + 1); c >= 0;
                 c = m_pasta.proximaPreenchida(p, c, l, ColunaAE - c))
                m_pasta.defineCelula(1, c, destino, *m_pasta.celula(p, c, l));
    }
}

int TfrmXLS::ContaOcorrencias(int planilha, int coluna, const QString& texto) const
{
    int n = 0;
    for (int l = 1; l < m_pasta.linhas(planilha); ++l) // the heading row is not counted
        n += m_pasta.texto(planilha, coluna, l).compare(texto, Qt::CaseInsensitive) == 0;
    return n;
}

void TfrmXLS::GravaCelula(int planilha, int coluna, int linha, const QString& digitado)
{
    m_pasta.defineDigitado(planilha, coluna, linha, digitado);
}
