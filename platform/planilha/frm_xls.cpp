#include "platform/planilha/frm_xls.h"

void TfrmXLS::AbrePlanilha(const QString& arquivo)
{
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
