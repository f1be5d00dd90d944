#pragma once
// A workbook read into memory: its sheets, and the text of each cell. Reads .xls (freexl) and
// .xlsx (zip + XML); writes back an .xlsx by rewriting only the sheets whose cells were written,
// every other part kept byte for byte, and an .xls through LibreOffice headless.
//
// Addresses: sheets from 0, columns from 0 (column A) and rows from 0 (row 1 of the sheet), so
// that cell "B12" is column 1, row 11. NomeCelula and ColunaDoNome translate.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Column letters: 0 → "A", 25 → "Z", 26 → "AA", 701 → "ZZ", 702 → "AAA".
QString NomeColuna(int coluna);
// The column of its letters ("aa" as "AA"); -1 when the text is not letters.
int ColunaDoNome(QStringView letras);
// The cell reference: (1, 11) → "B12".
QString NomeCelula(int coluna, int linha);
// Column and row of a reference ("B12" → 1, 11); false when it is not one.
bool LeNomeCelula(QStringView referencia, int& coluna, int& linha);

enum class TipoCelula : unsigned char { Vazia, Texto, Numero, Logico, Formula };

struct CelulaPlanilha {
    QString texto; // as read: numbers in the shortest form with '.', formulas without "="
    TipoCelula tipo = TipoCelula::Vazia;
};

class PastaTrabalho
{
public:
    PastaTrabalho();
    ~PastaTrabalho();
    PastaTrabalho(PastaTrabalho&&) noexcept;
    PastaTrabalho& operator=(PastaTrabalho&&) noexcept;

    // Reads an .xls or .xlsx file (told apart by its first bytes). Raises ErroArquivo naming the
    // file, and the sheet and cell where it applies, when it cannot be read.
    static PastaTrabalho Abre(const QString& arquivo);
    // The same from bytes already read; `arquivo` names them in messages.
    static PastaTrabalho DeBytes(const QByteArray& bytes, const QString& arquivo);

    QString arquivo() const;
    bool vazia() const { return planilhas() == 0; }

    int planilhas() const;
    QString nomePlanilha(int planilha) const;
    // -1 when no sheet has that name (case ignored).
    int indicePlanilha(const QString& nome) const;
    // Rows up to the last one with a filled cell; columns up to the last filled one of any row.
    int linhas(int planilha) const;
    int colunas(int planilha) const;

    // The cell's text; empty outside the sheet.
    QString texto(int planilha, int coluna, int linha) const;
    QString texto(int planilha, QStringView referencia) const;
    const CelulaPlanilha* celula(int planilha, int coluna, int linha) const;
    // The column of the first filled cell right of `coluna` in the row, within `largura` columns;
    // -1 when there is none.
    int proximaPreenchida(int planilha, int coluna, int linha, int largura = 100) const;

    // The first cell, row by row and left to right, whose text contains `texto` ignoring case
    // (`inteiro`: equals it ignoring case). False, with -1 and -1, when there is none.
    bool procura(int planilha, QStringView texto, int& coluna, int& linha, bool inteiro = false) const;

    // Writes the cell; an empty text clears it. The cell keeps its style.
    void defineCelula(int planilha, int coluna, int linha, CelulaPlanilha valor);
    // Writes a text cell; empty clears the cell. The cell keeps its style.
    void defineTexto(int planilha, int coluna, int linha, const QString& texto);
    void defineNumero(int planilha, int coluna, int linha, double valor);
    // A formula without its "=".
    void defineFormula(int planilha, int coluna, int linha, const QString& formula);
    // As a user types it: from "=" on, a formula; else a number when it reads as one (with '.');
    // else a text.
    void defineDigitado(int planilha, int coluna, int linha, const QString& digitado);
    // Copies row `de` over row `para`, cells and styles, leaving nothing of what `para` held.
    void copiaLinha(int planilha, int de, int para);

    // Writes the workbook: .xlsx (the file read as .xlsx, or LibreOffice's conversion of an .xls,
    // with the written cells) or, for a name ending in ".xls", that converted by LibreOffice.
    // Written to a temporary file renamed over `arquivo`. Raises ErroArquivo (also when an .xls
    // is involved and LibreOffice is not installed); the old file is then left as it was.
    void grava(const QString& arquivo) const;
    // The .xlsx bytes that grava would write.
    QByteArray bytesXlsx() const;

    struct Dados;

private:
    std::unique_ptr<Dados> d;
};
