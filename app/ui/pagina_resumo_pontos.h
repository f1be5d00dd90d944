#pragma once
// The page "Resumo dos Pontos do Projeto": how many distinct vertex codes of each type the areas
// use, their total and the points of the project's drawing; counted again each time it is shown.
#include "app/ui/pagina_tarvo.h"
#include "import/resumo_pontos.h"

class QLabel;

class PaginaResumoPontos : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaResumoPontos(QWidget* folha);

    void mostra(const ResumoPontos& resumo);
    // The counts shown.
    const ResumoPontos& resumo() const { return m_resumo; }

signals:
    // The page came into view: the counts are due.
    void mostrada();

protected:
    void showEvent(QShowEvent* e) override;

private:
    ResumoPontos m_resumo;
    QLabel* lbPontos_qt_m;
    QLabel* lbPontos_qt_p;
    QLabel* lbPontos_qt_o;
    QLabel* lbPontos_qt_v;
    QLabel* lbPontos_qt_tot;
    QLabel* lbPontos_qt_tot_cad;
};
