#pragma once
// Whether the program may close: never while a program waits for input, and only once each
// drawing with changes not saved was saved or left as it is. The window supplies the question,
// the save and the messages; the decision is here, without widgets.
#include "prancheta/estado/estado_prancheta.h"

#include <QString>
#include <functional>

enum class RespostaSalvar { Sim, Nao, Cancela };

struct PassosFechamento {
    // The drawing asked about was made the active one: the window shows it.
    std::function<void()> mostraAtivo;
    // "Salvar alterações em gleba.dxf?"
    std::function<RespostaSalvar(const QString& pergunta)> pergunta;
    // Saves the active drawing (asking for a name when it has none); false when the save failed,
    // its message already shown.
    std::function<bool()> grava;
    std::function<void(const QString& mensagem)> avisa;
};

// Asks about the drawings not saved in turn: Cancel stops the close, No leaves the drawing as it
// is, Yes saves it, and a save that fails or is refused (no name given) stops the close. True
// when the program may close.
bool PodeFechar(EstadoPrancheta& estado, const PassosFechamento& passos);
