#pragma once
// The string grid behind every register and table: rows x columns of text, row 0 the heading,
// column 0 the row number. A column whose heading is empty is a hidden data column once
// OcultaColunasVazias ran (width -1). Cells may carry a colour (0x00BBGGRR).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class GradeTexto
{
public:
    explicit GradeTexto(int colunas = 1, int linhas = 2);

    int linhas() const { return m_linhas; }
    int colunas() const { return m_colunas; }
    // New rows or columns are empty; cells cut off are lost.
    void defineLinhas(int linhas);
    void defineColunas(int colunas);
    // Room for that many rows, so a grid read row by row grows without moving its rows.
    void reservaLinhas(int linhas);

    QString texto(int linha, int coluna) const;
    // The cell's text without a copy, valid until the grid changes; empty outside the grid.
    QStringView celula(int linha, int coluna) const;
    void defineTexto(int linha, int coluna, const QString& texto);
    QStringList linha(int linha) const;
    void defineLinha(int linha, const QStringList& textos);
    // The whole row at once from its cells written one after another in `textos`, cell c ending
    // at fins[c]; the columns past `fins` are emptied and cells past the grid's columns dropped.
    void defineLinha(int linha, QStringView textos, std::span<const std::uint32_t> fins);
    // No cell but the row number (column 0) holds a text: the row is no record.
    bool soNumero(int linha) const;
    // The heading row (row 0).
    void defineCabecalho(const QStringList& titulos) { defineLinha(0, titulos); }

    // Removes a data row; the last remaining data row is never removed (false then).
    bool removeLinha(int linha);
    void insereLinha(int linha);
    // Empties every data cell (rows 1 on) and their colours; the row count stays.
    void limpaDados();

    int larguraColuna(int coluna) const;
    void defineLarguraColuna(int coluna, int largura);
    bool colunaOculta(int coluna) const { return larguraColuna(coluna) < 0; }

    std::optional<std::uint32_t> corCelula(int linha, int coluna) const;
    void defineCorCelula(int linha, int coluna, std::optional<std::uint32_t> cor);

    bool operator==(const GradeTexto& outra) const;

private:
    // A row's cells in one heap block: how many cells it keeps (up to its last cell not empty),
    // the end of each, then their characters one after another. A row of empty cells holds no
    // block, so a large grid costs one allocation a row, not one a cell.
    class Linha
    {
    public:
        Linha() = default;
        explicit Linha(std::unique_ptr<char16_t[]> bloco)
            : m_bloco(std::move(bloco))
        {
        }
        Linha(const Linha& outra);
        Linha(Linha&&) noexcept = default;
        Linha& operator=(const Linha& outra);
        Linha& operator=(Linha&&) noexcept = default;

        int quantidade() const;
        QStringView celula(int coluna) const;
        // The same cells with `texto` in `coluna` (none when -1), and none from `limite` on.
        Linha com(int coluna, QStringView texto, int limite) const;

    private:
        std::size_t unidades() const;
        std::unique_ptr<char16_t[]> m_bloco;
    };

    int m_colunas;
    int m_linhas;
    std::vector<Linha> m_celulas;
    std::vector<int> m_larguras;
    std::unordered_map<std::uint64_t, std::uint32_t> m_cores;
};

// Hides (width -1) every column whose heading cell is empty.
void OcultaColunasVazias(GradeTexto& grade);
