#pragma once
// The holder of a workbook: the last one loaded, with the search and write operations its
// readers and generators use. The open project keeps one; a reader may use its own. Sheets, columns and rows are
// counted from 0. It has no window: the editing view of the workbook is shown by no command.
#include "platform/planilha/pasta_trabalho.h"

#include <QStringList>

class TfrmXLS
{
public:
    // Loads an .xls or .xlsx in place of the workbook held; raises ErroArquivo, and the workbook
    // held stays, when it cannot be read.
    void AbrePlanilha(const QString& arquivo);
    // Writes the workbook held (an .xls through LibreOffice); raises ErroArquivo.
    void SalvaPlanilha(const QString& arquivo) const;
    const QStringList& nomesPlanilhas() const { return m_nomes; }

    // The first cell, row by row, containing `texto` ignoring case; -1, -1 when none.
    void ProcuraTexto(int planilha, const QString& texto, int& linha, int& coluna) const;
    // Writes `novo` over the whole cell that ProcuraTexto finds; nothing when none.
    void SubstituiTexto(int planilha, const QString& texto, const QString& novo);
    // The first row from `primeira` to `ultima` whose cell in `coluna` equals `texto` exactly;
    // -1 when none.
    int ProcuraNaColuna(int planilha, int coluna, const QString& texto, int ultima, int primeira) const;
    // The first cell, column by column from `coluna` - `margem` (the margin at most the column)
    // to `coluna` + `largura`, and within a column row by row from `primeira` to `ultima`, equal
    // to `texto` ignoring case: its row, and its column in `achada`; -1 when none.
    int ProcuraNaFaixa(int planilha, int coluna, int& achada, const QString& texto, int ultima, int primeira,
        int largura, int margem) const;
    // On sheet 1: the column of the first filled cell right of `coluna` in the row, within 100
    // columns; 0 when none.
    int ProximaCelulaPreenchida(int coluna, int linha) const;
    // Every sheet from index 2 on read on below the rows of sheet 1, columns A to AE.
    void JuntaPlanilhas();
    // The cells of `coluna`, rows 1 to the last, equal to `texto` ignoring case.
    int ContaOcorrencias(int planilha, int coluna, const QString& texto) const;
    // Stores a typed text: from "=" on a formula, else a number when it reads as one, else a text.
    void GravaCelula(int planilha, int coluna, int linha, const QString& digitado);

    PastaTrabalho& pasta() { return m_pasta; }
    const PastaTrabalho& pasta() const { return m_pasta; }

private:
    PastaTrabalho m_pasta;
    QStringList m_nomes;
};
