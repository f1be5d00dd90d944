#pragma once
// A radio group: a titled box of exclusive options with an item index.
#include <QGroupBox>

class QButtonGroup;

class GrupoOpcoes : public QGroupBox
{
    Q_OBJECT
public:
    GrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai = nullptr);

    int indice() const; // -1 when none is chosen
    void defineIndice(int indice);
    void defineItem(int indice, const QString& texto);

signals:
    void indiceMudou(int indice);

private:
    QButtonGroup* m_botoes;
};
