#pragma once
// The wizard's text page: for each of the 19 point fields the number of the file's field that
// holds it ("Ordem"), the heading lines to skip and the separator; the file, "Importar" and
// "Sair" are the wizard's to act on.
#include "import/leitor_texto_usuario.h"

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableWidget;

class PaginaTextoUsuario : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaTextoUsuario(QWidget* pai = nullptr);

    ConfigTxtUsuario config() const;
    void defineConfig(const ConfigTxtUsuario& config);
    // "Importar" is enabled while a file is named.
    void habilitaImportar(bool habilitado);

    QTableWidget* sgImp;
    QLineEdit* edCabecalho;
    QButtonGroup* rgSeparador;
    QLineEdit* edOutro;
    QPushButton* btnProcurar; // names the file in the wizard's edit
    QPushButton* btnImportar;
    QPushButton* btnSair;
};
