#pragma once
// Ruler of the visible text control: the page's margins shaded, centimetre or inch marks, and on
// the horizontal ruler the tab stops and indents of the caret's paragraph.
#include <QWidget>

class VisaoTexto;

class ReguaTexto : public QWidget
{
public:
    ReguaTexto(VisaoTexto& visao, Qt::Orientation orientacao, QWidget* pai = nullptr);
    QSize sizeHint() const override;
    void defineCentimetros(bool cm)
    {
        m_centimetros = cm;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    VisaoTexto& m_visao;
    Qt::Orientation m_orientacao;
    bool m_centimetros = true;
};
