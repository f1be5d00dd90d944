// TfTarvo: the link to the CAD: connection at first show, the project drawing, docking.
#include "app/ui/tarvo.h"

#include "app/ui/containers_tarvo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pergunta.h"

#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "cad/desenho_projeto.h"

#include "common/erros.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

void JanelaTarvoCad::TrazJanelaFrente()
{
    m_tarvo.TrazJanelaFrente(&m_tarvo);
}

void JanelaTarvoCad::MostraErro(const QString& titulo, const QString& texto)
{
    QString linhas = texto;
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (silenciosa) {
        ultimoErro = linhas;
        return;
    }
    MostraMensagemSistema(titulo, linhas);
}

void JanelaTarvoCad::MostraStatusCad(const QString& texto)
{
    m_tarvo.sbGeralPaineis[2]->setText(texto);
}

void JanelaTarvoCad::DefineBotaoCad(const QImage& glifo, const QString& dica)
{
    m_tarvo.autocad->setIcon(QPixmap::fromImage(glifo));
    m_tarvo.autocad->setToolTip(dica);
}

void TfTarvo::ligaCad()
{
    m_acad = std::make_unique<tAcadParams>();
    m_conectorCad = std::make_unique<ConectorSoquete>();
    m_janelaCad = std::make_unique<JanelaTarvoCad>(*this);
    ganchos.conectaCad = [this] { ConectaCad(); };
    ganchos.desenhoProjeto = [this] { return desenhoProjetoNoCad(); };
    ganchos.mostrarAutoCad = [this](bool acopla) { return acoplaCad(acopla); };

    Button3 = new QPushButton(QStringLiteral("Carregar Layers, Tipos de  Linha e Textos no AutoCAD"), pnProjeto);
    Button3->setObjectName(QStringLiteral("Button3"));
    if (auto* l = qobject_cast<QFormLayout*>(pnProjeto->layout()))
        l->addRow(Button3);
    JvXPButton5 = new QPushButton(QStringLiteral("Carregar Padrões do Tarvo no AutoCAD"), PainelCAD);
    JvXPButton5->setObjectName(QStringLiteral("JvXPButton5"));
    PainelCAD->layout()->addWidget(JvXPButton5);
    for (QPushButton* b : {Button3, JvXPButton5})
        connect(b, &QPushButton::clicked, this, &TfTarvo::CarregaPadroesCad);
}

void TfTarvo::CarregaPadroesCad()
{
    if (!ConectaCad())
        return;
    try {
        ::CarregaPadroesCad(m_acad->Aplicacao->ActiveDocument(), m_acad->EhBricscad);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    cbProjeto_LayersCarregados->setChecked(true);
}

bool TfTarvo::ConectaCad()
{
    return ::ConectaCad(*m_acad, *m_conectorCad, *m_janelaCad);
}

bool TfTarvo::AbreDesenho(const QString& caminho)
{
    try {
        return ::AbreDesenho({*m_acad, *m_conectorCad, *m_janelaCad}, caminho);
    } catch (const Erro&) {
        return false; // the calling command decides what to show
    }
}

bool TfTarvo::FechaDesenho(const QString& caminho)
{
    try {
        return ::FechaDesenho({*m_acad, *m_conectorCad, *m_janelaCad}, caminho);
    } catch (const Erro&) {
        return false;
    }
}

bool TfTarvo::desenhoProjetoNoCad()
{
    try {
        if (!::CriaDesenhoProjeto({*m_acad, *m_conectorCad, *m_janelaCad}, edProjeto_NomeDesenho->text()))
            return false;
    } catch (const Erro& e) {
        m_janelaCad->MostraErro(QStringLiteral("Erro!!!"), e.mensagem());
        return false;
    }
    cbProjeto_LayersCarregados->setChecked(true);
    return true;
}

bool TfTarvo::acoplaCad(bool acopla)
{
    const GeometriaAcoplamento g = acopla
        ? GeometriaAcoplada(screen()->availableGeometry(), screen()->geometry().width())
        : GeometriaLiberada(screen()->availableGeometry(), screen()->geometry().width());
    if (!acopla) {
        if (m_acad->Aplicacao)
            PosicionaJanelaCad(*m_acad->Aplicacao, g.cad);
        return true;
    }
    if (!ConectaCad())
        return false;
    if (!edProjeto_NomeDesenho->text().isEmpty())
        AbreDesenho(edProjeto_NomeDesenho->text());
    PosicionaJanelaCad(*m_acad->Aplicacao, g.cad);
    try {
        m_acad->Aplicacao->ActiveDocument().Regen(0);
    } catch (const Erro&) {
    }
    return true;
}

void TfTarvo::trazCadFrente()
{
    if (!m_acad->Aplicacao)
        return;
    try {
        m_acad->Aplicacao->TrazFrente();
    } catch (const Erro&) {
    }
}
