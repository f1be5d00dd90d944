#pragma once
// The technical report: property and owners, process type, survey dates, the positioning (PPP
// or reference stations), the support marks, the accuracy comparison, the equipment, the counts
// of vertices by type, the support-mark monographs inserted in register order and, optionally,
// the station reports as annexed pictures. Written as "RELATORIO_TECNICO.docx" in the technical
// report's delivery folder.
#include "documents/geradores/gerador_documento.h"

#include "common/grade_texto.h"
#include "projeto/modelo_projeto.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The first row r >= 1 of the reference-station table sgRBMC whose identifier (col 2) is
// `identificador`; -1 if none.
int LinhaRbmcPorIdent(const GradeTexto& estacoes, const QString& identificador);
// The first row r >= 1 of the equipment table sgEquipamentos whose identification (col 1) is
// `identificacao`; -1 if none.
int LinhaEquipamentoPorIdent(const GradeTexto& equipamentos, const QString& identificacao);

QString ArquivoDoRelatorioTecnico(const OpcoesDocumentos& opcoes);

inline constexpr int kPaginasAnexo = 5; // pages of a station report annexed at most

// The pictures of a station report's pages that exist: the report's file less its extension +
// "_0001.jpg" … "_0005.jpg", in page order.
QStringList AnexosEstacao(const QString& relatorioEstacao);
// The annexed pages of a station: those pictures; when there is none and the report is a PDF,
// its first pages rendered at 150 dpi.
QList<QImage> PaginasAnexo(const QString& relatorioEstacao);

// The shared tables the report looks stations and equipment up in.
struct TabelasRelatorio {
    const GradeTexto& estacoes; // sgRBMC
    const GradeTexto& equipamentos; // sgEquipamentos
};

GeradorDocumento GeraRelatorioTecnico(
    const ModeloProjeto& projeto, const TabelasRelatorio& tabelas, const OpcoesDocumentos& o);
