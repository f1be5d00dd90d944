#pragma once
// The bounding box of an entity in drawing units; texts are measured from the installed font
// file that stands for their style's font (LarguraEmMaiusculas), the same with or without a
// display.
#include "prancheta/engine/documento.h"

#include <QStringList>

struct Caixa {
    Ponto3 minimo, maximo;
};

// Raises Erro for a raw entity, whose extent the engine does not know.
Caixa CaixaEntidade(Documento& d, const Entidade& e);

// Width in drawing units of one line of text of cap height `altura` in a style of `d`, by default
// stretched by the style's width factor; the one measure of texts for boxes and view extents.
double LarguraTexto(
    const Documento& d, const QString& estilo, const QString& texto, double altura, bool fatorDoEstilo = true);
// The lines of an MTEXT as shown: formatting codes gone, one item per paragraph.
QStringList LinhasMText(const QString& mtext);

// An MTEXT as shown: the widest line, no wider than the box width when one is set; the lines once
// the paragraphs wider than the box are wrapped into it; the height of those lines.
struct MedidaMText {
    double largura = 0;
    int linhas = 1;
    double altura = 0;
};
MedidaMText MedeMText(const Documento& d, const Entidade& e);
