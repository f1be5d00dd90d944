#pragma once
// "Desenhar Texto Confrontante": a neighbour's label written as a multiline text on the layer
// "CONFRONTANTES" at the neighbour's start (or its island's first vertex), then moved by the user
// with the CAD's MOVE of the last entity.
#include "areas/registros_area.h"
#include "cad/cliente/conexao_cad.h"
#include "cad/comandos_vertice.h"
#include "cad/escala_desenho.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline const QString kLayerConfrontantes = QStringLiteral("CONFRONTANTES");
inline const QString kAguardandoTexto = QStringLiteral("Aguardando posicionamento do Texto...");

// The text taken literally by a multiline text: "\", "{" and "}" escaped with a backslash (line
// breaks are kept).
QString EscapaMText(const QString& texto);

// What the neighbours page hands over.
struct PedidoTextoConfrontante {
    QStringList linha; // the neighbour's row of the register, index = column
    QString texto; // the label, as the user wrote its values
    // The vertex rows of the island area named in column 29; empty when the row names none, or
    // the area is missing or has no vertex.
    tLinhasPlanilha verticesIlha;
    int escala = kSemEscala;
    bool centralizado = false; // "Centralizado" (middle centre), else "Esquerda" (top left)
};

// Where the label goes: the island's first vertex (shown east and north) when column 29 names an
// island, else the row's start east (column 6) and north (column 5); nullopt when that point is
// not known.
std::optional<PontoCad> PontoTextoConfrontante(const PedidoTextoConfrontante& pedido);

// Draws the label: without a defined scale, or without an insertion point, `mensagem` tells why
// and nothing is drawn. Otherwise the layer "CONFRONTANTES" (colour 7) is made current, the
// panel shows kAguardandoTexto, and in one undo mark the text goes in (style "ARIAL", height
// scale × 0.0025, width the longest line × height, colour by layer, horizontal); the CAD comes to
// the front and "_.move _l  x,y,0" lets the user drag it. A CAD call that fails ends the command
// quietly. The text drawn, or nullopt.
std::optional<EntidadeCad> DesenhaTextoConfrontante(const LigacaoCad& cad, PainelAguardandoCad& painel,
    const PedidoTextoConfrontante& pedido,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem);
