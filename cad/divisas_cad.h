#pragma once
// The boundaries kept in the drawing: polylines carrying the extended data of the application
// "DIVISA". Reading them all, writing one record, removing it, the polyline along a stretch of
// the general perimeter, the highlight of one boundary and the label handed to the user to place.
#include "areas/divisas.h"
#include "cad/cliente/conexao_cad.h"
#include "cad/comandos_vertice.h"

#include <QString>
#include <optional>

// Every line or polyline of the active drawing carrying boundary data, in selection order (a
// closed polyline ends with its first vertex again). Raises ErroAutomacao when the CAD refuses.
tDivisas LeDivisasCad(const LigacaoCad& cad);

// The boundary data of one polyline; nullopt when it carries none or there is no such entity.
std::optional<tDivisa> LeDivisaCad(const LigacaoCad& cad, const QString& handle);

// Writes the whole record in one call (registering the application first), then puts the
// polyline on its layer with colour and lineweight by layer. Raises Erro, writing nothing, for an
// empty handle, a handle without entity, a polyline of fewer than two vertices, a text over the
// 255-byte limit.
void GravaDivisaCad(const LigacaoCad& cad, const QString& handle, const DadosDivisa& dados);

// Deletes the polyline (and regenerates the view), or only removes its boundary data; errors of
// the CAD are ignored.
void ApagaDivisaCad(const LigacaoCad& cad, const QString& handle, bool apagaPolilinha);

// An open lightweight polyline through the points; its handle.
QString InserePolilinhaDivisa(const LigacaoCad& cad, const tPontos& pontos);

// Colour 6, lineweight 100 and highlight on the polyline, lineweights shown; nothing for an empty
// handle.
void RealcaDivisa(const LigacaoCad& cad, const QString& handle);

inline const QString kAguardandoTextoDivisa = QStringLiteral("Aguardando posicionamento do Texto\r\nno AutoCAD ...");

// The label of a boundary as a multiline text at the polyline's first vertex on the label's layer
// (RotuloMTextDivisa), then "_.move _l" and "_.rotate _l" for the user to place and turn it. The
// panel shows the wait and is hidden however it ends. Nothing for a type without label. The text
// drawn, or nullopt when it could not be.
std::optional<EntidadeCad> DesenhaTextoDivisa(
    const LigacaoCad& cad, PainelAguardandoCad& painel, const QString& handle, const DadosDivisa& dados, int escala);

// The text of a point in a command line: "x,y,0".
QString TextoPontoComando(double x, double y);
