#pragma once
// What a workbook holds in memory, shared by its readers and its writer.
#include "platform/planilha/pasta_trabalho.h"
#include "platform/richtext/bloco_memoria.h"
#include "platform/richtext/zip_memoria.h"

#include <span>
#include <vector>

struct CelulaEm {
    int coluna = 0;
    CelulaPlanilha celula;
};

// The filled cells of a sheet, row after row in one array, each row's by column: a sheet of a
// million rows is one allocation, not a million, and a large one a block of huge pages.
class CelulasPlanilha
{
public:
    size_t linhas() const { return m_inicio.size() - 1; }
    std::span<const CelulaEm> linha(size_t l) const
    {
        return l < linhas() ? std::span<const CelulaEm>(m_celulas).subspan(m_inicio[l], m_inicio[l + 1] - m_inicio[l])
                            : std::span<const CelulaEm>();
    }
    void reserva(size_t linhas) { m_inicio.reserve(linhas + 1); }
    void reservaCelulas(size_t celulas) { m_celulas.reserve(celulas); }
    // A cell as read: quick when it comes after every cell held, else as define.
    void acrescenta(size_t l, int coluna, CelulaPlanilha c);
    // Writes the cell (an empty one is removed).
    void define(size_t l, int coluna, CelulaPlanilha c);
    // Row `l` becomes these cells (in column order).
    void substituiLinha(size_t l, std::vector<CelulaEm> novas);
    // Drops the empty rows at the end.
    void apara();

private:
    void estende(size_t l);
    std::vector<CelulaEm, AlocadorBloco<CelulaEm>> m_celulas;
    std::vector<size_t, AlocadorBloco<size_t>> m_inicio {0}; // row l is [m_inicio[l], m_inicio[l + 1])
};

// A cell written, or a row copied over another, in the order they were made.
struct EdicaoPlanilha {
    enum Tipo { Celula, CopiaLinha } tipo = Celula;
    int coluna = 0, linha = 0, de = 0;
    CelulaPlanilha valor;
};

struct PlanilhaLida {
    QString nome;
    QString parte; // its member in the .xlsx ("xl/worksheets/sheet1.xml"); empty for a chart sheet
    CelulasPlanilha linhas;
    int colunas = 0;
    std::vector<EdicaoPlanilha> edicoes;
};

struct PastaTrabalho::Dados {
    QString arquivo;
    bool xls = false;
    QByteArray bytes; // the file as read
    ZipLido zip; // of an .xlsx
    std::vector<PlanilhaLida> planilhas;
};

// Fill `d.planilhas` from `d.bytes`; raise ErroArquivo naming d.arquivo.
void LeXlsx(PastaTrabalho::Dados& d);
void LeXls(PastaTrabalho::Dados& d);
// The .xlsx package of `zip` with the edits of `planilhas` applied to their sheets.
QByteArray GravaEdicoesXlsx(const ZipLido& zip, const std::vector<PlanilhaLida>& planilhas, const QString& arquivo);
// The member name of each sheet of an .xlsx, in workbook order, with the sheet names.
std::vector<std::pair<QString, QString>> PlanilhasDoPacote(const ZipLido& zip, const QString& arquivo);
