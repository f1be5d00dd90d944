#pragma once
// The page "Escala do Desenho": the scale in force, the sheet size and the suggested scale.
#include "app/ui/pagina_tarvo.h"

class Configuracao;
class GrupoOpcoes;
class QLineEdit;

class PaginaEscala : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaEscala(QWidget* folha);

    // The denominator of the scale in force; "999" while none is set.
    QString escalaDesenho() const;
    // A new project: no scale set, no scale suggested.
    void limpaEscalas();
    // The sheet list rebuilt from the drawing areas of the settings, no item chosen.
    void PreencheTamanhosFolha(const Configuracao& configuracao);

private:
    QLineEdit* m_escalaDesenho;
    QLineEdit* m_escalaCalculada;
    GrupoOpcoes* m_tamanhoFolha;
};
