#pragma once
// Table records of a drawing: layers, linetypes, text styles, registered applications, blocks.
// A record read from a file keeps its groups (`brutos`); the writer updates the modelled values
// in them and writes the rest unchanged.
#include "prancheta/engine/entidade.h"
#include "prancheta/engine/grupo_dxf.h"
#include "prancheta/engine/handle.h"

#include <QList>
#include <QString>
#include <QVector>

struct Layer {
    Handle handle = 0;
    QString nome;
    int cor = 7;
    QString tipoLinha = QStringLiteral("Continuous");
    int espessura = -3; // default lineweight
    bool ligada = true;
    bool congelada = false;
    bool travada = false;
    GruposDxf brutos;
};

struct TipoLinha {
    Handle handle = 0;
    QString nome;
    QString descricao;
    QVector<double> elementos; // dash (+), gap (−), dot (0) lengths
    GruposDxf brutos;
};

struct EstiloTexto {
    Handle handle = 0;
    QString nome;
    QString arquivoFonte = QStringLiteral("txt");
    double altura = 0;
    double fatorLargura = 1;
    GruposDxf brutos;
};

struct AplicacaoRegistrada {
    Handle handle = 0;
    QString nome;
    GruposDxf brutos;
};

struct Bloco {
    QString nome;
    Handle handle = 0; // BLOCK
    Handle handleRegistro = 0; // BLOCK_RECORD
    Handle handleFim = 0; // ENDBLK
    Ponto3 base;
    int flags = 0; // 2: has attribute definitions
    QList<Entidade> entidades;
    GruposDxf brutosBloco, brutosRegistro, brutosFim;
    bool ehLayout() const
    {
        return nome.startsWith(QLatin1Char('*'))
            && (nome.startsWith(QStringLiteral("*Model_Space"), Qt::CaseInsensitive)
                || nome.startsWith(QStringLiteral("*Paper_Space"), Qt::CaseInsensitive));
    }
};

struct GrupoEntidades {
    Handle handle = 0; // the GROUP object
    QString nome;
    QString descricao;
    QList<Handle> membros;
};
