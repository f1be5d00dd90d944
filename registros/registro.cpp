/*
 * Edits one row at a time over a grid the class does not own. The constructor sets the columns and
 * headings from the description. seleciona, adiciona and edita switch between showing, adding and
 * editing, and aplica, apaga and apagaFaixa write the grid and then save the table file when one
 * is named. Optional callbacks in the description validate fields, complete a row, word the delete
 * question and hear of removed rows. Row 0 is the heading, and the current row is kept within
 * 1..linhas()-1.
 */
#include "registros/registro.h"

#include "common/pastas.h"
#include "common/tabela_arquivo.h"

#include <algorithm>

Registro::Registro(DescricaoRegistro descricao, GradeTexto& grade)
    : m_descricao(std::move(descricao))
    , m_grade(grade)
{
    m_grade.defineColunas(static_cast<int>(m_descricao.cabecalhos.size()));
    m_grade.defineCabecalho(m_descricao.cabecalhos);
    OcultaColunasVazias(m_grade);
}

CamposRegistro Registro::campos(int linha) const
{
    CamposRegistro r;
    for (int c = 1; c < m_grade.colunas(); ++c)
        r.insert(c, linha >= 1 && linha < m_grade.linhas() ? m_grade.texto(linha, c) : QString());
    return r;
}

void Registro::seleciona(int linha)
{
    m_estado = EstadoRegistro::Mostrando;
    // Clamped to the data rows, so 0 or a number past the end selects the first or the last row.
    m_linhaAtual = std::clamp(linha, 1, m_grade.linhas() - 1);
}

bool Registro::linhaVazia(int linha) const
{
    // A row number alone is no record: an emptied row that kept its number is free again.
    if (m_grade.soNumero(linha))
        return true;
    if (!m_grade.texto(linha, kColunaSeq).isEmpty())
        return false;
    // Otherwise the row is free only when Seq and every presence column are empty; other columns
    // are not looked at.
    for (int c : m_descricao.colunasPresenca)
        if (!m_grade.texto(linha, c).isEmpty())
            return false;
    return true;
}

void Registro::renumera()
{
    // Empty rows are removed from the bottom up, so rows not yet visited keep their indexes; row 1
    // is never removed.
    for (int l = m_grade.linhas() - 1; l >= 2; --l)
        if (linhaVazia(l))
            removeLinha(l);
    for (int l = 1; l < m_grade.linhas(); ++l)
        m_grade.defineTexto(l, kColunaSeq, linhaVazia(l) ? QString() : QString::number(l));
}

int Registro::adiciona()
{
    // Only a row that holds no record is reused.
    if (!linhaVazia(m_linhaAtual)) {
        // Otherwise a row is appended and becomes current; it stays unfilled until aplica.
        m_grade.defineLinhas(m_grade.linhas() + 1);
        m_linhaAtual = m_grade.linhas() - 1;
    }
    m_estado = EstadoRegistro::Adicionando;
    return m_linhaAtual;
}

void Registro::edita()
{
    m_estado = EstadoRegistro::Editando;
}

QString Registro::aplica(const CamposRegistro& campos)
{
    if (m_descricao.valida) {
        // A non-empty validator message returns at once, leaving the grid and the state unchanged.
        const QString erro = m_descricao.valida(campos, m_grade, m_linhaAtual);
        if (!erro.isEmpty())
            return erro;
    }
    m_grade.defineTexto(m_linhaAtual, kColunaSeq, QString::number(m_linhaAtual));
    // Key 0 would be Seq, which is already set above, so it is skipped.
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        if (it.key() > 0)
            m_grade.defineTexto(m_linhaAtual, it.key(), it.value());
    if (m_descricao.completaLinha)
        m_descricao.completaLinha(m_grade, m_linhaAtual);
    m_estado = EstadoRegistro::Mostrando;
    // Saved after completaLinha so the completed cells reach the file.
    salvaTabela();
    return {};
}

QString Registro::perguntaApagar(const CamposRegistro& campos) const
{
    return m_descricao.perguntaApagar ? m_descricao.perguntaApagar(campos) : QString();
}

void Registro::apaga()
{
    // The only data row is cleared rather than removed, so the grid keeps a heading and one row.
    if (m_grade.linhas() == 2 && m_linhaAtual == 1)
        LimpaLinhaGrade(m_grade, 1);
    else
        removeLinha(m_linhaAtual);
    renumera();
    m_estado = EstadoRegistro::Mostrando;
    // The row after the removed one, or the new last row.
    m_linhaAtual = std::clamp(m_linhaAtual, 1, m_grade.linhas() - 1);
    salvaTabela();
}

bool Registro::recusaApagar()
{
    // Refuses only for descriptions with renumeraSempre, outside editing, and renumbers instead.
    // With current row 5 and empty rows 2 and 4 above it, antes is 2, and the same record ends at
    // row 3.
    if (!m_descricao.renumeraSempre || emEdicao())
        return false;
    int antes = 0; // rows without a record above the current one
    for (int l = 2; l < m_linhaAtual && l < m_grade.linhas(); ++l)
        if (linhaVazia(l))
            ++antes;
    renumera();
    m_linhaAtual = std::clamp(m_linhaAtual - antes, 1, m_grade.linhas() - 1);
    return true;
}

void Registro::apagaFaixa(int topo, int base)
{
    topo = std::clamp(topo, 1, m_grade.linhas() - 1);
    base = std::clamp(base, topo, m_grade.linhas() - 1);
    // Removed from the bottom up so lower indexes still name the rows chosen.
    for (int l = base; l >= topo; --l)
        if (!removeLinha(l))
            LimpaLinhaGrade(m_grade, l); // all records went: one empty row stays
    for (int l = 1; l < m_grade.linhas(); ++l)
        m_grade.defineTexto(l, kColunaSeq, linhaVazia(l) ? QString() : QString::number(l));
    m_estado = EstadoRegistro::Mostrando;
    m_linhaAtual = std::clamp(topo, 1, m_grade.linhas() - 1);
    salvaTabela();
}

void Registro::abandona()
{
    renumera();
    m_estado = EstadoRegistro::Mostrando;
    m_linhaAtual = std::clamp(m_linhaAtual, 1, m_grade.linhas() - 1);
}

bool Registro::removeLinha(int linha)
{
    // linhaRemovida hears only of rows the grid actually removed.
    if (!m_grade.removeLinha(linha))
        return false;
    if (m_descricao.linhaRemovida)
        m_descricao.linhaRemovida(linha);
    return true;
}

QString Registro::caminhoTabela() const
{
    // An empty file name means no table file: the path is empty and salvaTabela writes nothing.
    return m_descricao.arquivoTabela.isEmpty() ? QString() : CaminhoBase(m_descricao.arquivoTabela);
}

void Registro::salvaTabela()
{
    if (!m_descricao.arquivoTabela.isEmpty())
        SalvaTabela(m_grade, caminhoTabela());
}

void RenumeraGrade(GradeTexto& grade)
{
    // Emptiness is judged by the first data column alone. A row kept with that column empty, such
    // as row 1, keeps its old Seq.
    for (int l = grade.linhas() - 1; l >= 2; --l)
        if (grade.texto(l, kColunaPrimeiroDado).isEmpty())
            grade.removeLinha(l);
    for (int l = 1; l < grade.linhas(); ++l)
        if (!grade.texto(l, kColunaPrimeiroDado).isEmpty())
            grade.defineTexto(l, kColunaSeq, QString::number(l));
}

void LimpaLinhaGrade(GradeTexto& grade, int linha)
{
    // Every column is cleared, Seq included.
    for (int c = 0; c < grade.colunas(); ++c)
        grade.defineTexto(linha, c, QString());
}
