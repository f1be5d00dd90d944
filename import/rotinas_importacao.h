#pragma once
// What every survey reader shares: the errors of a reading, the point list looked up and
// extended, the central meridian of a longitude, and the point file written beside the report.
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/ponto_vertice.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// One fault of a report: where it is and what is wrong. Every reader collects the same record.
struct ErroLeitura {
    QString arquivo;
    int linha = 0; // 1-based; 0 when the fault is not on a line (or a cell names it)
    QString campo;
    QString valor;
    QString motivo;
    bool mensagemPropria = false; // `motivo` is the whole message, as the program words it
    // "Arquivo "x", linha 7, campo Coordenada Este ("12,3"): não é um número."; `motivo` alone when
    // it is a message of its own
    QString mensagem() const;
};

// The faults a refusal lists one per line; the rest are only counted.
inline constexpr int ErrosListados = 20;

// What a reader makes of a report: its points in order, or the faults that stop the import.
struct LeituraPontos {
    tPontos pontos;
    QList<ErroLeitura> erros; // the first ErrosListados faults
    qsizetype errosAlem = 0; // faults after those

    // Records a fault: kept while fewer than ErrosListados are, else counted.
    void falha(ErroLeitura erro);
    bool temErros() const { return !erros.isEmpty(); }
};

// The faults of a reading as one error; its message lists each of the first ErrosListados on its
// own line, then "… e mais N linhas" for the rest.
class ErroImportacao : public Erro
{
public:
    explicit ErroImportacao(const QList<ErroLeitura>& erros, qsizetype errosAlem = 0);
    explicit ErroImportacao(const LeituraPontos& leitura);
    // The same faults under a first line that sums them up.
    ErroImportacao(const QString& cabecalho, const ErroImportacao& erro);
    const QList<ErroLeitura>& erros() const { return m_erros; }

private:
    QList<ErroLeitura> m_erros;
};

// 0-based index of the first point named exactly `nome` (case counts), or -1.
int ProcuraPonto(const tPontos& pontos, const QString& nome);
// Index of the point named `nome`, appended with every other field empty when there is none.
int AdicionaPonto(const QString& nome, tPontos& pontos);
// AdicionaPonto through an index by name kept beside the list: constant time for large reports.
int AdicionaPontoIndexado(const QString& nome, tPontos& pontos, QHash<QString, int>& indice);
// Sets `alvo` to `valor` only while `alvo` is empty.
void AtribuiSeVazio(QString& alvo, const QString& valor);

// A report's datum as the point file names it: "SAD-69" for any SAD, "SIRGAS2000" for any SIRGAS,
// else the name upper-cased.
QString NormalizaDatum(const QString& nome);

// The lines of a text split at CR LF, CR or LF, as views into it.
QList<QStringView> LinhasTexto(QStringView texto);

// The lines of a report file as TextoRelatorio and LinhasTexto give them, asked for in order: a
// UTF-8 or Windows-1252 report is read in blocks and never held whole (a UTF-16 one, rare, is
// decoded whole). Raises ErroArquivo when the file cannot be read.
class LinhasRelatorio
{
public:
    explicit LinhasRelatorio(const QString& caminho);
    qsizetype size() const { return m_arquivo ? m_arquivo->size() : m_linhas.size(); }
    bool isEmpty() const { return size() == 0; }
    // Valid until another line is asked for; an earlier line may not be asked for then.
    const QString& operator[](qsizetype i) const;

private:
    std::optional<LinhasArquivo> m_arquivo;
    QString m_texto; // a UTF-16 report
    QList<QStringView> m_linhas;
    mutable QString m_linha;
};

// The point file beside the report: the name's last four characters replaced by ".xyz"
// ("rel.cst" → "rel.xyz", "rel.xlsx" → "rel..xyz", "a.cs" → ".xyz"); a name of fewer than four
// characters gets ".xyz" appended; a name that would be the report itself (it ends in ".xyz") gets "_pontos.xyz".
QString ArquivoXyz(const QString& relatorio);
// Writes the point file; raises ErroArquivo and leaves any older file as it was on failure.
void GravaXyz(const tPontos& pontos, const QString& caminho);
