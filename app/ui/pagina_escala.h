#pragma once
// The page "Escala do Desenho": the scale in force, the sheet size and the suggested scale.
#include "app/ui/pagina_tarvo.h"

class Configuracao;
class GrupoOpcoes;
class QLineEdit;
class QPushButton;

class PaginaEscala : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaEscala(QWidget* folha);

    // The scale text while none is set.
    static QString semEscala();

    // The denominator of the scale in force; "999" while none is set.
    QString escalaDesenho() const;
    // The suggested scale; empty while none was computed.
    QString escalaCalculada() const;
    void defineEscalaCalculada(int escala);
    // The item chosen in "Tamanho da Folha" and its text; -1 and empty while none is.
    int tamanhoFolha() const;
    QString itemTamanhoFolha() const;
    // A new project: no scale set, no scale suggested.
    void limpaEscalas();
    // The sheet texts rebuilt from the drawing areas of the settings, no sheet chosen.
    void PreencheTamanhosFolha(const Configuracao& configuracao);
    // The same texts for a page built after a project was read: the project's sheet stays chosen.
    void defineTextosTamanhosFolha(const Configuracao& configuracao);

signals:
    // The user clicked an item of the sheet list (not when a project sets it).
    void tamanhoFolhaClicado();
    // "Selecionar extensões do desenho".
    void selecionaExtensao();
    void escalaDesenhoMudou(const QString& texto);

private:
    QLineEdit* m_escalaDesenho;
    QLineEdit* m_escalaCalculada;
    GrupoOpcoes* m_tamanhoFolha;
    QPushButton* m_selecionaExtensao;
};
