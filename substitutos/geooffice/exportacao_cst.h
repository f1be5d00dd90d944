#pragma once
// ExportCustomAscii of the stand-in: the template names the layout of the .cst file as data, one
// "<tag> <first column> <width> <field>" line per column ('#' starts a comment); it is read, never
// run. The points are projected to the asked coordinate system and filtered by class and active
// flag.
#include "substitutos/geooffice/projeto_lgo.h"

#include <QList>
#include <QString>

struct SistemaLgo {
    QString nome, transformacao, elipsoide, projecao, geoide;
};

struct ConfiguracaoLgo {
    QString nome;
    QString modelo; // the template file
    int classe = 100; // PointClass
    int tipo = 0; // PointType: 1 filters by the manual list; a PointClass put sets it back to 0
    bool excluiDesativados = false;
    QList<int> manuais;
};

struct ColunaModelo {
    QString marca; // "P:"
    int inicio = 0;
    int largura = 0;
    QString campo;
};

// Raises Erro naming the file and the line for a line that is not a column of a known field.
QList<ColunaModelo> LeModeloExportacao(const QString& arquivo);

// Whether the point goes into an export with these settings.
bool PontoExportado(const PontoLgo& p, const ConfiguracaoLgo& c);

// The .cst lines of the project. Raises Erro for an ellipsoid or projection it does not know, or a
// value wider than its column.
QStringList LinhasCst(const ProjetoArquivoLgo& projeto, const SistemaLgo& sistema, const ConfiguracaoLgo& c,
    const QList<ColunaModelo>& modelo);
