#pragma once
// The form "Cria Croqui": the map around the croqui's centre, the scale list of a site plan,
// "Centraliza mapa" and "Finaliza Croqui", which makes the picture and closes the form.
#include "documents/croqui/croqui.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class VisaoMapa;

class TfCriaCroqui : public QDialog
{
    Q_OBJECT
public:
    // `fonte` may be null: the map is then the schematic; `aviso` says why, under the map.
    TfCriaCroqui(const EntradaCroqui& entrada, std::shared_ptr<FonteTiles> fonte, const QString& aviso = {},
        QWidget* pai = nullptr);

    // The picture, scale and corners after "Finaliza Croqui".
    const ResultadoCroqui& resultado() const { return m_resultado; }
    VisaoMapa* visao() const { return m_visao; }

    void CentralizaMapa();
    // The chosen item of "Escala da Planta", applied around the view's centre.
    void AplicaEscala();
    void Finaliza();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int escalaEscolhida() const;

    EntradaCroqui m_entrada;
    ResultadoCroqui m_resultado;
    QComboBox* m_escala;
    QPushButton* m_centraliza;
    QPushButton* m_finaliza;
    VisaoMapa* m_visao;
};

// Shows the form modally; the croqui when the user finished it, nothing when they closed it.
std::optional<ResultadoCroqui> GeraCroqui(
    QWidget* pai, const EntradaCroqui& entrada, std::shared_ptr<FonteTiles> fonte, const QString& aviso = {});
