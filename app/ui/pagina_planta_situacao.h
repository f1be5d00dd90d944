#pragma once
// The page "Planta de Situação": the rectangle picked in the drawing for the site plan, the
// picture made by the croqui form from the general perimeter with its scale and corner
// coordinates, and its insertion into the drawing with the coordinate grid.
#include "app/ui/pagina_tarvo.h"

#include "areas/registros_area.h"
#include "cad/cliente/conexao_cad.h"
#include "documents/croqui/croqui.h"
#include "geodesy/datum.h"

#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the page asks of the main window.
struct ServicosPlanta {
    std::function<LigacaoCad()> cad;
    // The drawing scale in force (999 when none) and the chosen sheet's item text.
    std::function<int()> escalaDesenho = [] { return 999; };
    std::function<QString()> folha = [] { return QString(); };
    std::function<ProjetoGeodesico()> projeto = [] { return ProjetoGeodesico {}; };
    // The general perimeter; none while the project has no areas.
    std::function<const tArea*()> perimetro = [] { return nullptr; };
    std::function<ConfiguracaoFonteTiles()> fonteTiles = [] { return ConfiguracaoFonteTiles {}; };
    // Shows or hides the waiting panel of a pick in the CAD.
    std::function<void(bool)> aguardando = [](bool) {};
    // Brings the program back to the front after a pick.
    std::function<void()> trazFrente = [] {};
    // The file a new picture is saved to; empty when the user gave none.
    std::function<QString(const QString& sugestao)> arquivoImagem;
    // The picture edited in the photo editor: the result, or the picture as it was.
    std::function<QImage(const QImage&)> editaImagem;
};

// The latitude and longitude in decimal degrees of a vertex row's degree texts (their first 20
// characters); 0 for an empty text.
LatLong LatLongDaLinha(const tLinhaPlanilha& linha);

class PaginaPlantaSituacao : public PaginaTarvo
{
    Q_OBJECT
public:
    explicit PaginaPlantaSituacao(QWidget* folha);
    void defineServicos(ServicosPlanta servicos) { m_servicos = std::move(servicos); }

    // The picture of the file, or none when the file is missing or not a picture; one too large to
    // open is refused with a message and the picture shown stays.
    void MostraPlantaSituacao(const QString& arquivo);
    // No picture file and no picture.
    void limpaArquivo();
    // The picture's file as a local path; empty when none.
    QString arquivoPlanta() const;

    // "Selecione o local da Planta de Situação", "Criar P. Situação", "Salvar Imagem" and
    // "Inserir Planta de Situação no AutoCAD".
    void SelecionaLocal();
    void CriaPlantaSituacao();
    void SalvaImagem();
    // "Editar Imagem": the picture shown is edited in the photo editor and the result shown.
    void EditaImagem();
    void InserePlanta();
    void HabilitaInserirPlanta();

protected:
    // The sheet passes its state down to every control; the panel and the insert button keep
    // their own rules.
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void habilitaPainel();
    void mostraImagem(const QImage& imagem);

    ServicosPlanta m_servicos;
    QLineEdit* m_emenor;
    QLineEdit* m_emaior;
    QLineEdit* m_nmenor;
    QLineEdit* m_nmaior;
    QComboBox* m_espaco;
    QLineEdit* m_tamX;
    QLineEdit* m_tamY;
    QWidget* m_painel; // edPlanta_PainelSituacao: what needs the rectangle
    QLineEdit* m_arquivo;
    QLabel* m_imagem;
    QImage m_figura;
    QLineEdit* m_escala;
    QLineEdit* m_e1;
    QLineEdit* m_n1;
    QLineEdit* m_e2;
    QLineEdit* m_n2;
    QCheckBox* m_malha;
    QPushButton* m_insere;
    QPushButton* m_salva;
    QPushButton* m_edita;
};
