#pragma once
// The delivery folder tree that the certification norm expects below "IMOVEL_" + project name.
#include <QString>
#include <QStringList>

// The delivery root of a project: projects folder / name / IMOVEL_name. Raises Erro with the
// user's message when the name is empty or cannot be a folder name (ProblemaNomeProjeto).
QString PastaEntrega(const QString& pastaProjetos, const QString& nomeProjeto);
// Every folder of the tree relative to the delivery root, '/'-separated, parents first.
QStringList EstruturaPastas();
// Creates the root and every missing folder of the tree; existing ones are left as they are.
// Raises ErroArquivo naming the folder that cannot be created.
void CriaEstruturaPastas(const QString& raiz);

// The eight delivery folders in which the documents are written, relative to the root, each
// ending in '/': memorials, technical report, support-mark monographs, area calculation sheet,
// cartographic data, certification request, limits declarations, GNSS files.
enum class PastaNorma {
    Memoriais,
    RelatorioTecnico,
    Monografias,
    CalculoArea,
    DadosCartograficos,
    Requerimento,
    DeclaracaoLimite,
    ArquivosGnss,
};
QString PastasNorma(PastaNorma pasta);
