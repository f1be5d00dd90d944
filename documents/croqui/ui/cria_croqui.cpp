/*
 * Runs the dialog in which the user frames the croqui on the map and then finishes it. The
 * constructor builds the bar and the map view, gives the map its tile source and a corner label in
 * the project's UTM, and loads it through CarregaMapaCroqui. For a site plan, "Finaliza Croqui"
 * stays disabled until AplicaEscala has applied a chosen scale, and the frame is fitted again
 * after recentring and after each left-button release. Finaliza hands the map to FinalizaCroqui
 * and accepts; GeraCroqui runs the dialog with exec and returns the stored result only when it was
 * accepted.
 */
#include "documents/croqui/ui/cria_croqui.h"

#include "platform/mapa/ui/visao_mapa.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfCriaCroqui::TfCriaCroqui(
    const EntradaCroqui& entrada, std::shared_ptr<FonteTiles> fonte, const QString& aviso, QWidget* pai)
    : QDialog(pai)
    , m_entrada(entrada)
    , m_escala(new QComboBox(this))
    , m_centraliza(new QPushButton(QStringLiteral("Centraliza mapa"), this))
    , m_finaliza(new QPushButton(QStringLiteral("Finaliza Croqui"), this))
    , m_visao(new VisaoMapa(this))
{
    setObjectName(QStringLiteral("fCriaCroqui"));
    setWindowTitle(QStringLiteral("Cria Croqui"));
    resize(960, 720);
    m_escala->setObjectName(QStringLiteral("cbEscalaPlanta"));
    m_escala->addItems(ItensEscalaPlanta());
    // No item is selected, so escalaEscolhida returns 0 until the user picks one.
    m_escala->setCurrentIndex(-1);
    m_escala->setEnabled(entrada.plantaSituacao());
    m_escala->setMinimumWidth(130);
    m_centraliza->setObjectName(QStringLiteral("btnCentraliza"));
    m_finaliza->setObjectName(QStringLiteral("btnFinaliza"));
    // A monograph croqui can be finished at once; a site plan needs a scale first.
    m_finaliza->setEnabled(!entrada.plantaSituacao());
    m_finaliza->installEventFilter(this);

    auto* barra = new QHBoxLayout;
    auto* rotuloEscala = new QLabel(QStringLiteral("Escala da Planta"), this);
    rotuloEscala->setBuddy(m_escala);
    barra->addWidget(rotuloEscala);
    barra->addWidget(m_escala);
    barra->addWidget(m_centraliza);
    barra->addStretch();
    barra->addWidget(m_finaliza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_visao, 1);
    if (!aviso.isEmpty()) {
        auto* rotuloAviso = new QLabel(aviso, this);
        rotuloAviso->setObjectName(QStringLiteral("lbAvisoFonte"));
        rotuloAviso->setWordWrap(true);
        // The notice is shown as plain text, so any markup in it is not interpreted.
        rotuloAviso->setTextFormat(Qt::PlainText);
        layout->addWidget(rotuloAviso);
    }

    MapaCroqui& mapa = m_visao->mapa();
    mapa.defineFonte(std::move(fonte));
    // The project is copied into the lambda, so the label does not depend on the dialog's members.
    const ProjetoGeodesico projeto = entrada.projeto;
    mapa.defineRotuloCanto([projeto](const LatLong& ll) {
        const PontoUtm p = CantoUtm(projeto, ll.latitude, ll.longitude);
        // Easting and northing are shown rounded to whole metres.
        return QStringLiteral("E=%1  N=%2").arg(p.este, 0, 'f', 0).arg(p.norte, 0, 'f', 0);
    });
    CarregaMapaCroqui(mapa, entrada);

    connect(m_centraliza, &QPushButton::clicked, this, &TfCriaCroqui::CentralizaMapa);
    connect(m_escala, &QComboBox::activated, this, &TfCriaCroqui::AplicaEscala);
    // After a drag, the frame is fitted again around the new view centre at the chosen scale.
    connect(m_visao, &VisaoMapa::botaoEsquerdoSolto, this, [this] {
        if (escalaEscolhida() > 0)
            AplicaEscala();
    });
    connect(m_finaliza, &QPushButton::clicked, this, &TfCriaCroqui::Finaliza);
}

bool TfCriaCroqui::eventFilter(QObject* objeto, QEvent* evento)
{
    // the frame leaves the map as soon as "Finaliza Croqui" takes the focus, before its click
    // (not when the dialog is only activated again with the focus already there)
    if (objeto == m_finaliza && evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason) {
        m_visao->mapa().DesenhaBounds(5, 5, 5, 5);
        m_visao->redesenha();
    }
    return QDialog::eventFilter(objeto, evento);
}

int TfCriaCroqui::escalaEscolhida() const
{
    // 0 when the list is disabled (monograph croqui) or nothing is chosen; FinalizaCroqui then
    // takes the monograph path.
    return m_escala->isEnabled() && m_escala->currentIndex() >= 0 ? DenominadorEscalaPlanta(m_escala->currentText())
                                                                  : 0;
}

void TfCriaCroqui::CentralizaMapa()
{
    m_visao->mapa().GotoLatLng(m_entrada.latitude, m_entrada.longitude);
    if (escalaEscolhida() > 0)
        AplicaEscala();
    m_visao->redesenha();
}

void TfCriaCroqui::AplicaEscala()
{
    const int escala = escalaEscolhida();
    if (escala <= 0)
        return;
    AplicaEscalaCroqui(m_visao->mapa(), m_entrada, escala);
    // For a site plan this is the only place the button is enabled, once a scale has been applied.
    m_finaliza->setEnabled(true);
    m_visao->redesenha();
}

void TfCriaCroqui::Finaliza()
{
    // Finaliza is public and can be called directly, so the disabled state is checked here as
    // well.
    if (!m_finaliza->isEnabled())
        return;
    m_resultado = FinalizaCroqui(m_visao->mapa(), m_entrada, escalaEscolhida());
    accept();
}

std::optional<ResultadoCroqui> GeraCroqui(
    QWidget* pai, const EntradaCroqui& entrada, std::shared_ptr<FonteTiles> fonte, const QString& aviso)
{
    TfCriaCroqui f(entrada, std::move(fonte), aviso, pai);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.resultado();
}
