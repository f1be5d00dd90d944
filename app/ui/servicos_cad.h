#pragma once
// What the CAD commands of the main window ask of it: the link to the running CAD, the project's
// drawing, the gauge, the waiting panel and the way back to the front after a pick in the CAD.
#include "cad/conexao_cad.h"

#include <functional>
#include <memory>

class ProgressoCad;
class QWidget;

struct ServicosCad {
    // The link as the drawing routines take it.
    std::function<LigacaoCad()> ligacao;
    // Attaches to the running CAD, the status panel and the CAD button following it; false, with
    // the connection message, when no CAD answers.
    std::function<bool()> conecta;
    // The project's drawing made the active one; true when the project names none.
    std::function<bool()> ativaDesenho;
    // The window's gauge behind the CAD routines.
    std::shared_ptr<ProgressoCad> progresso;
    // The panel shown while the user works in the CAD (`lbTextoCad`, `lbTextoCad2`).
    QWidget* aguardando = nullptr;
    // The program in front again after a pick in the CAD, restored when minimised.
    std::function<void()> trazFrente;
    // The CAD in front, best effort.
    std::function<void()> trazCadFrente;
};
