// The main window's side of the boundary register and of locating boundaries and neighbours
// along the sides of every area.
#include "app/ui/janela_frente.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_divisas.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/localiza_confrontantes.h"
#include "projeto/modelo_projeto.h"
#include "projeto/textos_proprietarios.h"
#include "registros/ui/pagina_registro.h"

#include "cad/conexao_cad.h"
#include "cad/divisas_cad.h"
#include "cad/entidades_desenho.h"
#include "cad/escala_desenho.h"
#include "cad/realces_cad.h"
#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"

#include <QLabel>

namespace
{

// The boundary register page works through RotinasDivisasTarvo, which TfTarvo installs when the
// page is first built. It forwards each read, write, delete, highlight and text request to the
// main window's CAD link. Picks made in the CAD keep a waiting panel up for their whole span
// through AguardandoEscopo, and they bring the main window back afterwards. The TfTarvo methods
// below read every boundary from the drawing and match the boundaries against the areas. They then
// assign neighbours to every area and write a location summary to the status bar.
constexpr int kOsmodeNo = 8;
const QString kAguardandoSelecao = QStringLiteral("Aguardando finalizar Seleção no AutoCAD ...");

// Hides the waiting panel however the pick ends.
class AguardandoEscopo
{
public:
    // The second text given to the panel is always empty here. The destructor runs on every exit
    // from the scope, a thrown Erro included, so no caller path needs a hide of its own.
    AguardandoEscopo(PainelAguardandoCad& painel, const QString& texto)
        : m_painel(painel)
    {
        m_painel.mostra(texto, QString());
    }
    ~AguardandoEscopo() { m_painel.esconde(); }
    // Copying is barred so that each show is paired with exactly one hide.
    AguardandoEscopo(const AguardandoEscopo&) = delete;
    AguardandoEscopo& operator=(const AguardandoEscopo&) = delete;

private:
    PainelAguardandoCad& m_painel;
};

// Each call reaches the CAD through a fresh m_tarvo.ligacaoCad(). Whether an Erro reaches the page
// differs by method: LeDivisas, Grava, Apaga and DesenhaTexto let it pass, while the reads by
// handle, the picks and the highlights catch it.
class RotinasDivisasTarvo : public RotinasDivisas
{
public:
    RotinasDivisasTarvo(TfTarvo& tarvo, QWidget* painel)
        : m_tarvo(tarvo)
        , m_painel(painel)
    {
    }
    tDivisas LeDivisas() override { return LeDivisasCad(m_tarvo.ligacaoCad()); }
    // A handle that cannot be read comes back as an empty optional instead of an Erro.
    std::optional<tDivisa> LeDivisa(const QString& handle) override
    {
        try {
            return LeDivisaCad(m_tarvo.ligacaoCad(), handle);
        } catch (const Erro&) {
            return std::nullopt;
        }
    }
    QString SelecionaPolilinha(const QString& mensagem) override
    {
        const AguardandoEscopo aguardando(m_painel, kAguardandoSelecao);
        try {
            // The callback raises the main window when the pick ends. If an Erro is thrown, the
            // caller gets an empty handle.
            return ::SelecionaPolilinha(m_tarvo.ligacaoCad(), mensagem, [this] { trazFrente(); }).Handle;
        } catch (const Erro&) {
            return {};
        }
    }
    // Builds a boundary from two vertices of the first area, which serves as the perimeter. The
    // user picks a start point and an end point, each must land on a perimeter vertex, and the
    // polyline is inserted along the stretch between them. An empty string means nothing was made:
    // no link, no CAD application, no areas, a cancelled pick, a point off the vertices or an
    // Erro.
    QString CriaPorInicioFim() override
    {
        const LigacaoCad cad = m_tarvo.ligacaoCad();
        if (!cad.Conecta() || !cad.params.Aplicacao || m_tarvo.projeto().AreasProjeto().isEmpty())
            return {};
        try {
            const AplicacaoCad& app = *cad.params.Aplicacao;
            app.TrazFrente();
            // osmode is taken over the document before OSMODE is set to kOsmodeNo for the two
            // picks. Locals are destroyed in reverse order, so the waiting panel hides before
            // osmode goes.
            const VariavelEscopo osmode(app.ActiveDocument(), QStringLiteral("OSMODE"));
            app.ActiveDocument().SetVariable(QStringLiteral("OSMODE"), kOsmodeNo);
            const AguardandoEscopo aguardando(m_painel, kAguardandoSelecao);
            const tArea& perimetro = m_tarvo.projeto().AreasProjeto().first();
            // A negative index means not yet found, the same sign that IndiceVerticePorCoordenada
            // gives for a point off the vertices.
            int indices[2] = {-1, -1};
            const QString mensagens[2] = {QStringLiteral("Selecione o ponto do início da divisa na Poligonal Geral: "),
                QStringLiteral("Selecione o ponto do fim da divisa na Poligonal Geral: ")};
            for (int i = 0; i < 2; ++i) {
                const std::optional<PontoCad> p = ObtemPontoCad(app, mensagens[i]);
                if (!p)
                    return {};
                // The coordinates go in as y first, then x.
                indices[i] = IndiceVerticePorCoordenada(perimetro, p->y, p->x);
                // A point off the vertices aborts the whole command, even when the first point was
                // good. The window is raised first so the message appears over the CAD.
                if (indices[i] < 0) {
                    trazFrente();
                    MostraMensagem(QStringLiteral("Erro"),
                        QStringLiteral("O ponto deve estar sobre um ponto da Poligonal Geral. Seleção Abortada!!!"));
                    return {};
                }
            }
            // The stretch runs from indices[0] to indices[1] in pick order. The main window comes
            // forward only after the insert returns.
            const QString handle = InserePolilinhaDivisa(cad, TrechoPerimetro(perimetro, indices[0], indices[1]));
            trazFrente();
            return handle;
        } catch (const Erro&) {
            return {};
        }
    }
    void Grava(const QString& handle, const DadosDivisa& dados) override
    {
        GravaDivisaCad(m_tarvo.ligacaoCad(), handle, dados);
    }
    void Apaga(const QString& handle, bool apagaPolilinha) override
    {
        ApagaDivisaCad(m_tarvo.ligacaoCad(), handle, apagaPolilinha);
    }
    // Unlike RealcaTodas, a failed highlight of a single boundary is silent.
    void Realca(const QString& handle) override
    {
        try {
            RealcaDivisa(m_tarvo.ligacaoCad(), handle);
        } catch (const Erro&) {
            // the highlight is a help only
        }
    }
    // Makes the link first and returns quietly when the link or the CAD application is missing. An
    // Erro from the highlight is shown to the user.
    void RealcaTodas() override
    {
        if (!m_tarvo.ligacaoCad().Conecta() || !m_tarvo.AcadParams().Aplicacao)
            return;
        try {
            RealcaDivisas(m_tarvo.AcadParams());
        } catch (const Erro& e) {
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        }
    }
    // Called on every row shown: only over a link already made, and silent.
    void RetiraRealces() override
    {
        if (!m_tarvo.AcadParams().Aplicacao)
            return;
        try {
            RetiraRealceDivisas(m_tarvo.AcadParams());
        } catch (const Erro&) {
        }
    }
    void DesenhaTexto(const QString& handle, const DadosDivisa& dados) override
    {
        PainelAguardandoTarvo painel(m_painel);
        DesenhaTextoDivisa(m_tarvo.ligacaoCad(), painel, handle, dados, m_tarvo.EscalaDesenhoAtual());
    }

private:
    // Restores a minimized window before bringing it to the front, so the result of a pick is
    // visible.
    void trazFrente()
    {
        if (m_tarvo.isMinimized())
            m_tarvo.showNormal();
        TrazJanelaFrente(&m_tarvo);
    }
    // Held by reference, so the routines must not outlive the main window that installs them.
    TfTarvo& m_tarvo;
    PainelAguardandoTarvo m_painel;
};

} // namespace

// The page is built on demand. When it is built, its routines receive the first waiting panel,
// pnAguardandoAutoCad[0].
void TfTarvo::criaPaginaDivisas()
{
    sobDemanda<PaginaDivisas>(
        m_paginaDivisas, {QStringLiteral("tbDivisas")},
        [this] { return new PaginaDivisas(dialogosRegistro(), pagina(QStringLiteral("tbDivisas"))); },
        [this](PaginaDivisas& p) {
            p.defineRotinas(std::make_unique<RotinasDivisasTarvo>(*this, pnAguardandoAutoCad[0]));
        });
    // The register command switches to the page and reloads the list from the drawing.
    connect(m_paginaFerramentasCad, &PaginaFerramentasCad::cadastroDivisas, this, [this] {
        MostraPagina(QStringLiteral("tbDivisas"));
        MostraDivisas();
    });
    connect(m_paginaFerramentasCad, &PaginaFerramentasCad::realcarDivisas, this,
        [this] { m_paginaDivisas->RealcaDivisas(); });
    // Leaving the register takes every boundary highlight away.
    aoSairDaPagina(QStringLiteral("tbDivisas"), [this] {
        if (m_paginaDivisas.criada())
            m_paginaDivisas->RetiraRealceDivisas();
    });
    // Pressed by the user: the link is made first.
    connect(m_paginaFerramentasCad, &PaginaFerramentasCad::retirarRealceDivisas, this, [this] {
        if (ligacaoCad().Conecta())
            m_paginaDivisas->RetiraRealceDivisas();
    });
}

// The project's drawing, when one is named, is opened before the page reads the boundaries.
void TfTarvo::MostraDivisas()
{
    if (!m_paginaProjeto->nomeDesenho().isEmpty())
        AbreDesenho(m_paginaProjeto->nomeDesenho());
    m_paginaDivisas->MostraDivisas();
}

// Assigns boundaries to one area. An index outside the area list does nothing. Otherwise every
// boundary is read from the drawing, its polylines are indexed, and ::AtribuiDivisas matches them
// against that area. Any Erro, from the read or from the match, shows as a message.
void TfTarvo::AtribuiDivisas(int indice)
{
    if (indice < 0 || indice >= m_projeto->AreasProjeto().size())
        return;
    if (!m_paginaProjeto->nomeDesenho().isEmpty())
        AbreDesenho(m_paginaProjeto->nomeDesenho());
    try {
        const tDivisas divisas = LeDivisasCad(ligacaoCad());
        ::AtribuiDivisas(m_projeto->AreasProjeto()[indice], divisas, IndicePolilinhas(PolilinhasDivisas(divisas)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

// Gathers the owner name (trimmed), the SNCR and the owners text, leaving each empty when
// MarcaDoControle finds no control for it. Neighbours are then assigned area by area. The first
// Erro is shown and stops the loop, so later areas are not processed.
void TfTarvo::AtribuiConfrontantes()
{
    const ModeloProjeto modelo = ModeloDoFormulario();
    DadosImovelConfrontantes imovel;
    const int nome = MarcaDoControle(QStringLiteral("edDados_Proprietario_Nome"));
    imovel.nomeProprietario = nome < 0 ? QString() : modelo.valor(nome).trimmed();
    const int sncr = MarcaDoControle(QStringLiteral("edDados_Imovel_SNCR"));
    imovel.sncr = sncr < 0 ? QString() : modelo.valor(sncr);
    imovel.proprietariosSemConjuges = TextoProprietariosImovel(m_paginaProprietarios->grade(), kDescreveTodos, true);
    for (int k = 0; k < m_projeto->AreasProjeto().size(); ++k) {
        try {
            ::AtribuiConfrontantes(k, m_projeto->AreasProjeto(), m_paginaConfrontantes->grade(),
                GradeCadastroAreaDoModelo(*m_projeto), imovel);
        } catch (const Erro& e) {
            MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
            return;
        }
    }
}

// Locates boundaries and neighbours for every area. A failed read shows its message, and the
// matching goes on with an empty set of boundaries. The polyline index is built once and shared by
// all areas. An Erro in one area's match skips the remaining areas, but the neighbours, the
// current area's sheet and the summary are still refreshed.
void TfTarvo::JvXPButton23Click()
{
    if (!m_paginaProjeto->nomeDesenho().isEmpty())
        AbreDesenho(m_paginaProjeto->nomeDesenho());
    tDivisas divisas;
    try {
        divisas = LeDivisasCad(ligacaoCad());
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    const IndicePolilinhas indice(PolilinhasDivisas(divisas));
    try {
        for (tArea& area : m_projeto->AreasProjeto())
            ::AtribuiDivisas(area, divisas, indice);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    AtribuiConfrontantes();
    m_paginaAreas->completa().MostraPlanilha(m_projeto->AreaAtual());
    // The wider second panel says it; docked beside the CAD only the first one shows.
    const QString resumo = ResumoLocalizacao(m_projeto->AreasProjeto());
    QLabel* painel = sbGeralPaineis[1]->isVisible() ? sbGeralPaineis[1] : sbGeralPaineis[0];
    painel->setText(resumo);
    painel->setToolTip(resumo);
}
