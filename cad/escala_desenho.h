#pragma once
// The drawing scale: the denominator N of 1:N from which blocks, texts, zooms and tables are
// sized, and the two corners of the drawing picked in the CAD for the suggested scale.
#include "cad/cliente/conexao_cad.h"

#include <QString>
#include <functional>
#include <optional>

// The scale in force when none is defined (also what an empty scale text means).
inline constexpr int kSemEscala = 999;
// What a command that needs the scale says without one (caption "Erro!!").
inline const QString kMensagemSemEscala = QStringLiteral("A escala do desenho ainda não foi definida. Favor definir.");

// The scale a text defines: a whole number above 0 other than 999; nothing for an empty text,
// "999", or any other text.
std::optional<int> EscalaDefinida(const QString& texto);

// Two corners picked in the CAD, in drawing units (metres); all zero when the pick failed.
struct CantosDesenho {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool vazio() const { return x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0; }
    // From the smaller to the larger coordinate, whichever corner came first.
    double faixaEste() const;
    double faixaNorte() const;
};

// SelecionaCantos / CantosDesenho: re-checks the link, brings the CAD to the front, picks the
// lower-left corner ("Selecione o canto inferior esquerdo do desenho:") and then the opposite
// corner of a window from it ("Selecione o canto superior direito do desenho:"); when both were
// picked `trazProgramaFrente` runs and the corners are returned. A cancelled pick, a CAD that
// does not answer or refuses a pick gives all zeros.
CantosDesenho SelecionaCantos(const LigacaoCad& cad, const std::function<void()>& trazProgramaFrente = {});
