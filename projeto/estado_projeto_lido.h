#pragma once
// What the main form derives from a project file once it has been read and checked: the lists it
// fills on the side and the state of the project pages.
#include "common/grade_texto.h"
#include "projeto/caminhos_projeto.h"
#include "projeto/modelo_projeto.h"

#include <QString>
#include <QStringList>

// The credential-code list: column 1 of the professionals' rows 1 to the last.
QStringList ItensCredenciamento(const GradeTexto& profissionais);
// Index of `codigo` in the list, appending it when missing (a project of a professional no longer
// in the table keeps its code); -1 for an empty code.
int IncluiCodigoCredenciado(QStringList& itens, const QString& codigo);

struct EstadoProjetoLido {
    QString pastaProjetos; // the file's folder, or its parent when named after the project
    AtualizacaoCaminhos caminhos; // from that folder, the name, the credential code and the meridian
    bool usaPpp = false; // the stations' "Adicionar" and the report copy are disabled
    bool paginasHabilitadas = false; // folder, name and credential code all set: pages enabled,
                                     // name fields disabled; otherwise the reverse
};
// From what the form shows once the file is read (a tag the file lacks keeps the form's value): the
// project name, the credential code of the list cbCCI, the central meridian and the stations used.
EstadoProjetoLido EstadoAposLeitura(const QString& caminho, const QString& nome, const QString& codigo,
    const QString& meridiano, const GradeTexto& estacoes);
