#pragma once
// "Importar Marcos de Apoio de Outro Projeto": the support marks and reference stations of
// another project file, and the monographs of those marks copied into this project's delivery
// tree.
#include "common/grade_texto.h"

#include <QList>
#include <QString>
#include <optional>

struct ApoioOutroProjeto {
    std::optional<GradeTexto> marcos; // section #0100, when the file has it
    std::optional<GradeTexto> estacoes; // section #0160
};
// Reads only the two sections; the version is not tested. Raises ErroArquivo with the
// "não é um arquivo de Projeto" message on a wrong header, and naming the line on a bad row number.
ApoioOutroProjeto LeApoioOutroProjeto(const QString& caminho);

struct CopiaMonografia {
    QString origem;
    QString destino;
};
// For each mark with a name, its monograph "MONOGRAFIA_" + name + ".docx" in `pastaMonografias`
// (relative, as the delivery tree names it) below the other project's delivery root (its file's
// folder + "IMOVEL_" + its file name without extension), and the same relative path below
// `raizEntrega`. The file name is made one safe component, so no copy leaves either tree.
QList<CopiaMonografia> MonografiasApoio(
    const QString& arquivoOutro, const GradeTexto& marcos, const QString& raizEntrega, const QString& pastaMonografias);
// Copies every monograph whose source exists, overwriting an existing target (each written
// through a temporary file); creates the target folders. Returns how many were copied; raises
// ErroArquivo naming the file that cannot be read or written.
int CopiaMonografiasApoio(const QList<CopiaMonografia>& copias);
// "As estações da RBMC e os Marcos de Apoio foram importados do Projeto " + file name.
QString MensagemApoioImportado(const QString& arquivoOutro);
