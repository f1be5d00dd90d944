#pragma once
// The page "Bases de Apoio": the support-mark register with the photo and croqui of the selected
// mark, the mark taken from a vertex point of the drawing, the monograph buttons and the import
// from another project.
#include "app/ui/pagina_tarvo.h"
#include "common/ponto_vertice.h"
#include "registros/ui/pagina_registro.h"

#include <QImage>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QLabel;
class QLineEdit;

// What the page asks of the main window; tests give their own.
struct ServicosMarcosApoio {
    // A value of the settings (the default texts).
    std::function<QString(const QString& chave)> configuracao;
    // The monographs' delivery folder of the project; empty (and said why) when there is none.
    std::function<QString()> pastaMonografias;
    // The open and save dialogs of a picture; empty when cancelled.
    std::function<QString(const QString& inicial)> abreImagem;
    std::function<QString(const QString& inicial)> salvaImagem;
    // The picture edited in "Editar Imagem": the given one when cancelled.
    std::function<QImage(const QImage&)> editaImagem;
    // The croqui around the mark's latitude and longitude (decimal degrees, south and west
    // negative) with its name as the label; none when the form was closed.
    std::function<std::optional<QImage>(const QString& rotulo, double latitude, double longitude)> geraCroqui;
    // Latitude and longitude of plane coordinates in the project's zone (a mark without them).
    std::function<std::pair<double, double>(double este, double norte)> geograficas;
    std::function<void(const QString& titulo, const QString& texto)> mensagem;
    // Opens a monograph in the document editor.
    std::function<void(const QString& arquivo)> abreArquivo;
};

class PaginaMarcosApoio : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaMarcosApoio(const GradeTexto& equipamentos, const DialogosRegistro& dialogos, QWidget* folha);
    void defineServicos(ServicosMarcosApoio servicos) { m_servicos = std::move(servicos); }

    PaginaRegistro& registro() const { return *m_registro; }
    GradeTexto& grade() const { return m_registro->grade(); }
    // The grid's cells from a project (the column widths kept), shown from the first row.
    void defineGrade(const GradeTexto& origem);
    // The page entered: the equipment list from the equipment register.
    void atualizaEquipamentos();
    // The fields from a vertex point picked in the drawing, with the latitude and longitude of the
    // picked place.
    void preencheDoPonto(const tPto& ponto, const QString& latitude, const QString& longitude);

    const QImage& foto() const { return m_foto; }
    const QImage& croqui() const { return m_croqui; }
    // The open dialog: the chosen file into the path field and the view.
    void abreImagem(bool croqui);
    // "Editar Imagem": the edited picture written into the delivery folder and shown.
    void editaImagem(bool croqui);
    // "Salvar Imagem": the view's picture saved under the chosen name, which the path takes.
    void salvaImagem(bool croqui);
    // "Criar Croqui": the croqui of the mark written into the delivery folder and shown.
    void criaCroqui();
    // The monograph buttons' states for the current row.
    void atualizaBotoesMonografia();

protected:
    void showEvent(QShowEvent* e) override;

signals:
    void importarDeOutroProjeto();
    void selecionarNoCad(); // "Selecionar no AutoCAD"
    void gerarMonografia(); // "Gerar Monografia Selecionada"

private:
    QWidget* painelImagem(bool croqui);
    QLineEdit* caminho(bool croqui) const;
    QLabel* visao(bool croqui) const { return croqui ? m_visaoCroqui : m_visaoFoto; }
    QImage& imagem(bool croqui) { return croqui ? m_croqui : m_foto; }
    QString& arquivoMostrado(bool croqui) { return croqui ? m_arquivoCroqui : m_arquivoFoto; }
    // Loads the path's file into the view (unless it is the one shown); clears both when the file
    // does not exist.
    void carregaImagem(bool croqui);
    void mostraImagem(bool croqui);
    // Writes the picture into the delivery folder through a temporary file; the path and the view
    // take it. False, with the message, when it cannot be written (nothing changed).
    bool entregaImagem(bool croqui, const QImage& nova);
    void preencheEquipamento(const QString& identificacao);
    void textosPadrao();
    // The PPP service's address from the settings, the institute's page when none is set.
    QString enderecoPpp() const;
    void avisa(const QString& titulo, const QString& texto) const;

    const GradeTexto& m_equipamentos;
    PaginaRegistro* m_registro;
    ServicosMarcosApoio m_servicos;
    QImage m_foto, m_croqui;
    QString m_arquivoFoto, m_arquivoCroqui;
    QLabel* m_visaoFoto = nullptr;
    QLabel* m_visaoCroqui = nullptr;
    QAbstractButton* m_gerarMonografia;
    QAbstractButton* m_abrirMonografia;
    QAbstractButton* m_importar;
};
