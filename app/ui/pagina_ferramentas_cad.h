#pragma once
// The page "Ferramentas CAD": the panel of CAD commands shown while the window is docked beside
// the CAD.
#include "app/ui/pagina_tarvo.h"

class QLineEdit;

class PaginaFerramentasCad : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaFerramentasCad(QWidget* folha);

    // The panel at the page's left; it takes the progress gauge while docked.
    TTarvoPanel* painel() const { return m_painel; }
    // The angle typed for "Rotacionar Blocos" (`edRotBloco`), "90" at first.
    QString anguloBlocos() const;
    void defineAnguloBlocos(const QString& angulo);

signals:
    void carregarPadroes(); // "Carregar Padrões do Tarvo no AutoCAD"
    void criarVertices(); // "Criar Vértices por Polilinha"
    void renomearVertices(); // "Renomear Vértices por Polilinha"
    void rotacionarBlocos(); // "Rotacionar Blocos"
    void copiarRotacao(); // "Copiar Rotação de Bloco"
    void copiarAtributosParalelas(); // "Copiar atributos de vértices de polilinhas paralelas"
    void rotacionarBissetriz(); // "Rotacionar Blocos Bissetriz Polilinha"
    void criarVerticePonto(); // "Criar Vértice no Ponto"
    void renomearVerticePonto(); // "Renomear Vértice no Ponto"
    void editarPonto(); // "Editar Ponto Keldara"
    void esconderNomeVertice(); // "Esconder nome do vértice"
    void mostrarNomeVertice(); // "Mostrar nome do vértice"
    void redesenharVertices(); // "Apagar e Redesenhar Vértices no AutoCAD"
    void cadastroDivisas(); // "Cadastro de Divisas"
    void realcarDivisas(); // "Realçar Divisas Cadastradas"
    void retirarRealceDivisas(); // "Retirar realce das Divisas"

private:
    TTarvoPanel* m_painel;
    QLineEdit* m_edRotBloco;
};
