#pragma once
// "Edição de Ponto": the attributes of one vertex point, shown and edited.
#include "cad/dialogos_vertice.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEditaPonto : public QDialog, public DialogoEditaPonto
{
    Q_OBJECT
public:
    explicit TfrmEditaPonto(QWidget* pai = nullptr);

    // Shown modally over the point's fields.
    std::optional<tPto> edita(const tPto& ponto) override;

    // The fields of a point; a point of an older version shows the notice, and its sigmas
    // enabled (still read-only).
    void mostra(const CamposEditaPonto& campos);
    CamposEditaPonto campos() const;

    // The photo's file dialog; tests answer in its place. Empty: the photo stays.
    using EscolheArquivo = std::function<QString(QWidget* pai, const QString& titulo, const QString& filtro)>;
    void defineEscolheArquivo(EscolheArquivo escolhe) { m_escolheArquivo = std::move(escolhe); }
    void escolheImagem();

    QGroupBox* gbPonto = nullptr;
    QLabel* lbPonto = nullptr;
    QLineEdit *edNome = nullptr, *edNorte = nullptr, *edSigmaNorte = nullptr, *edEste = nullptr, *edSigmaEste = nullptr,
              *edCota = nullptr, *edSigmaCota = nullptr, *edNomeOriginal = nullptr, *edDescricao = nullptr,
              *edArquivoBruto = nullptr, *edPontoOrigem = nullptr, *edDatum = nullptr, *edMeridianoCentral = nullptr,
              *edImagem = nullptr, *edHandle = nullptr;
    QComboBox* edMetodoLevant = nullptr;
    QDateEdit* edData_Ocupacao = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    EscolheArquivo m_escolheArquivo;
};
