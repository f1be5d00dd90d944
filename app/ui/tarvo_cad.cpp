// TfTarvo: the link to the CAD: connection at first show, the project drawing, docking.
#include "app/ui/tarvo.h"

#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

#include "cad/acoplamento_cad.h"
#include "cad/conexao_cad.h"
#include "cad/desenho_projeto.h"

#include "common/erros.h"

#include <QLabel>
#include <QPixmap>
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
    m_status->setText(texto);
}

void JanelaTarvoCad::DefineBotaoCad(const QImage& glifo, const QString& dica)
{
    m_botao->setIcon(QPixmap::fromImage(glifo));
    m_botao->setToolTip(dica);
}

void TfTarvo::ligaCad()
{
    m_acad = std::make_unique<tAcadParams>();
    m_conectorCad = std::make_unique<ConectorSoquete>();
    m_janelaCad = std::make_unique<JanelaTarvoCad>(*this, sbGeralPaineis[2], autocad);
    connect(m_paginaProjeto, &PaginaProjeto::carregarPadroes, this, &TfTarvo::CarregaPadroesCad);
    connect(m_paginaFerramentasCad, &PaginaFerramentasCad::carregarPadroes, this, &TfTarvo::CarregaPadroesCad);
}

void TfTarvo::defineConectorCad(std::unique_ptr<ConectorCad> conector)
{
    m_conectorCad = std::move(conector);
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
    m_paginaProjeto->marcaPadroesCarregados(true);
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
        if (!::CriaDesenhoProjeto({*m_acad, *m_conectorCad, *m_janelaCad}, m_paginaProjeto->nomeDesenho()))
            return false;
    } catch (const Erro& e) {
        m_janelaCad->MostraErro(QStringLiteral("Erro!!!"), e.mensagem());
        return false;
    }
    m_paginaProjeto->marcaPadroesCarregados(true);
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
    if (!m_paginaProjeto->nomeDesenho().isEmpty())
        AbreDesenho(m_paginaProjeto->nomeDesenho());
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
