#pragma once
// The order in which a layout's lines and texts go into the drawing: the layouts keep their lines
// and texts in two lists and record here which one comes next.
#include <QList>

struct PassoDesenho {
    enum Tipo { Linha, Texto } tipo;
    int indice; // in the layout's list of that kind
};

using OrdemDesenho = QList<PassoDesenho>;

// Walks the steps in order, handing each line or text of the two lists to its drawer.
template<typename Linhas, typename Textos, typename FazLinha, typename FazTexto>
void PercorreOrdem(
    const OrdemDesenho& ordem, const Linhas& linhas, const Textos& textos, FazLinha fazLinha, FazTexto fazTexto)
{
    for (const PassoDesenho& p : ordem) {
        if (p.tipo == PassoDesenho::Linha)
            fazLinha(linhas[p.indice]);
        else
            fazTexto(textos[p.indice]);
    }
}
