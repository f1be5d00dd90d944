#pragma once
// The page "Formato" of "Planta AutoCAD": the sheet format with its coordinate grid and the north
// block, drawn on the sheet chosen on the drawing-scale page.
#include "app/ui/pagina_tarvo.h"

class PaginaFormato : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaFormato(QWidget* folha);

signals:
    void inserirFormato(); // "Inserir Formato Padrão Tarvo"
    void desenharMalha(); // "Desenhar Malha de Coordenadas"
    void inserirNorte(); // "Inserir bloco de Norte"
};
