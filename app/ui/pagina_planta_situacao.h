#pragma once
// The page "Planta de Situação": the site plan's extent, its picture file and its scale and
// corner coordinates.
#include "app/ui/pagina_tarvo.h"

class QLabel;
class QLineEdit;

class PaginaPlantaSituacao : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaPlantaSituacao(QWidget* folha);

    // The picture of the file, or none when the file is missing or not a picture.
    void MostraPlantaSituacao(const QString& arquivo);
    // No picture file and no picture.
    void limpaArquivo();

private:
    QLineEdit* m_arquivo;
    QLabel* m_imagem;
};
