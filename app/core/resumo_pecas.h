#pragma once
// The deliverables the certification norm asks for, one row each as the page "Peças Técnicas"
// lists them, with the file every generator writes.
#include "areas/registros_area.h"
#include "projeto/textos_documento.h"

#include <QList>
#include <QString>

class GradeTexto;

// The folders of a project's deliverables, each ending in '/'.
struct PastasPecas {
    QString imovel; // projects folder / name / IMOVEL_name /
    QString projeto; // projects folder / name /
    QString nome; // the project's name
};
PastasPecas PastasPecasProjeto(const QString& pastaProjetos, const QString& nomeProjeto);

QString ArquivoDeclaracaoLimites(const PastasPecas& p);
QString ArquivoMemorial(const PastasPecas& p, const QString& sufixo);
QString ArquivoPlanilhaArea(const PastasPecas& p, const QString& sufixo);
// The .xls; the .xlsx when only that one was written.
QString ArquivoDadosCartograficos(const PastasPecas& p);
QString ArquivoMonografia(const PastasPecas& p, const QString& marco);
QString ArquivoRelatorioTecnico(const PastasPecas& p);
QString ArquivoRequerimento(const PastasPecas& p);
QString ArquivoEquivalenciaGps(const PastasPecas& p); // in the project folder, outside the delivery tree
QString ArquivoDesenhoR14(const PastasPecas& p); // the "_R14.dwg" deliverable
QString ArquivoPerimetroR14(const PastasPecas& p); // the "_PERIMETRO_R14.dxf" deliverable

// One row of the summary. A separator row carries nothing.
struct LinhaResumoPecas {
    QString item; // group label, on a group's first row only
    QString documento;
    QString arquivo; // "..." when no support mark is registered
    bool separador = false;
    bool operator==(const LinhaResumoPecas&) const = default;
};

inline const QString kSemMonografia = QStringLiteral("Nenhuma monografia cadastrada. ");

// The rows in order: the joint limits declaration; per area a separator, its memorial and area
// sheet (and the cartographic data sheet after the general perimeter's); the support marks'
// monographs; the report, the certification request and the GPS equivalence; the two drawings.
QList<LinhaResumoPecas> LinhasResumoPecas(const PastasPecas& p, const tAreas& areas, const GradeTexto& marcosApoio);
