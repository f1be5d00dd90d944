#pragma once
// What a workbook holds in memory, shared by its readers and its writer.
#include "platform/planilha/pasta_trabalho.h"
#include "platform/richtext/zip_memoria.h"

#include <vector>

struct CelulaEm {
    int coluna = 0;
    CelulaPlanilha celula;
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
    std::vector<std::vector<CelulaEm>> linhas; // each row's filled cells, by column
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
// Puts a cell into a row kept in column order.
void DefineNaLinha(std::vector<CelulaEm>& linha, int coluna, CelulaPlanilha celula);
