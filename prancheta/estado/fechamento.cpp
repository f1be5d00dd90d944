/*
 * Asks about each drawing with changes not saved, in the order ids() gives, and stops at the first
 * Cancel or failed save; the window's callbacks do the showing, asking and saving.
 */
#include "prancheta/estado/fechamento.h"

bool PodeFechar(EstadoPrancheta& estado, const PassosFechamento& passos)
{
    if (estado.pickPendente()) {
        passos.avisa(QStringLiteral("Um programa aguarda a entrada: conclua-a ou cancele-a (Esc) antes."));
        return false;
    }
    for (int id : estado.ids()) {
        Documento* d = estado.documento(id);
        if (!d || d->gravado())
            continue;
        if (id != estado.idAtivo()) {
            estado.ativa(id); // the drawing asked about is the one shown
            passos.mostraAtivo();
        }
        const RespostaSalvar r = passos.pergunta(QStringLiteral("Salvar alterações em %1?").arg(d->nome));
        if (r == RespostaSalvar::Cancela)
            return false;
        if (r == RespostaSalvar::Nao)
            continue;
        // The drawing must also read as saved afterwards, which a save with no name given does
        // not.
        if (!passos.grava() || !d->gravado()) // failed, or no name given
            return false;
    }
    return true;
}
