/*
 * Counts each distinct vertex code of all areas once, sorting it by its letter at index 4 into the
 * M, P, O or V count; total sums only those four.
 */
#include "import/resumo_pontos.h"

#include <QSet>

ResumoPontos ContaVertices(const tAreas& areas)
{
    ResumoPontos r;
    QSet<QString> vistos;
    for (const tArea& area : areas) {
        for (const tLinhaPlanilha& linha : area.Linhas) {
            const QString& codigo = linha.Vertice;
            if (codigo.isEmpty() || vistos.contains(codigo))
                continue;
            vistos.insert(codigo);
            // A code of four characters or fewer gives 0 and counts nowhere; for "ABC-M-0001" the
            // letter at index 4 is 'M', so ++r.m.
            switch (codigo.size() > 4 ? codigo[4].unicode() : 0) {
            case u'M':
                ++r.m;
                break;
            case u'P':
                ++r.p;
                break;
            case u'O':
                ++r.o;
                break;
            case u'V':
                ++r.v;
                break;
            default:
                break;
            }
        }
    }
    r.total = r.m + r.p + r.o + r.v;
    return r;
}
