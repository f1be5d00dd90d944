#pragma once
// Everything a project file holds, without widgets: scalars by tag, the seven register grids, the
// areas with their vertex rows, the owners of every neighbour row; the reader fills and checks one
// before the form sees it. The open project, with its run-time state, is ProjetoAberto.
#include "areas/registros_area.h"
#include "common/grade_texto.h"
#include "projeto/proprietarios_confrontantes.h"

#include <QString>
#include <QStringList>
#include <vector>

class ModeloProjeto
{
public:
    // A new project: every scalar at its default, every grid with one empty row, the general
    // perimeter alone.
    ModeloProjeto();

    // The scalar value of a tag as stored (a multi-line value already decoded).
    const QString& valor(int marca) const;
    void defineValor(int marca, const QString& valor);
    bool booleano(int marca) const { return valor(marca) == u'1'; }
    void defineBooleano(int marca, bool v) { defineValor(marca, v ? QStringLiteral("1") : QStringLiteral("0")); }
    // An Indice value; -1 when none is chosen.
    int indice(int marca) const;
    void defineIndice(int marca, int v) { defineValor(marca, QString::number(v)); }
    // Whether the file read held the tag (a file of an older version may lack some; the form
    // keeps what it shows for those).
    bool presente(int marca) const;
    void definePresente(int marca, bool presente);

    GradeTexto& grade(int secao);
    const GradeTexto& grade(int secao) const;
    bool gradePresente(int secao) const;
    void defineGradePresente(int secao, bool presente);

    // Version text of the file's header ("a.b.c.d"); empty for a new project.
    QString Versao;
    // AreasProjeto: element k belongs to row k + 1 of the area register; element 0 is the
    // general perimeter.
    tAreas Areas;
    // Element r − 1: the owners of neighbour row r.
    tNomePropConfrontantes ProprietariosConfrontantes;
    // What the file read lacks of what its sections declare, the end line included (a file cut
    // short); empty for a whole file. A save over such a file asks first.
    QStringList Faltas;

    bool operator==(const ModeloProjeto&) const = default;

private:
    std::vector<QString> m_valores;
    std::vector<bool> m_presentes;
    std::vector<GradeTexto> m_grades;
    std::vector<bool> m_gradesPresentes;
};

// "Novo Projeto": empties the project's name and paths, the property, owner, process,
// professional, survey-date and site-plan fields, and the support-mark, neighbour and area
// registers; the datum goes back to "SIRGAS2000" and the folder to `pastaProjetosPadrao`. The
// accuracy, equipment, station and property-owner grids stay. The neighbours' owners are emptied
// with their register, so none is carried into the new project.
void LimpaProjeto(ModeloProjeto& modelo, const QString& pastaProjetosPadrao);

// Whether precise point positioning stands in for the reference stations: cell (1, 1) of the
// stations-used grid is "PPP" (its "Adicionar" and the report copy are then disabled).
bool UsaPpp(const GradeTexto& estacoes);
