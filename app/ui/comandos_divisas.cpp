/*
 * Connects the main window's division commands to the CAD drawing. RotinasDivisasTarvo implements
 * RotinasDivisas over the CAD services: it reads divisions, picks or creates a division polyline,
 * writes and erases division data, highlights and draws text, turning most CAD errors into empty
 * results. ComandosDivisas hands out these routines, reads the divisions from the drawing and
 * assigns them, and then the neighbours, to the project's areas, showing CAD errors in a message.
 * JvXPButton23Click runs the whole chain: divisions for every area, then neighbours, the area
 * sheet and the summary.
 */
#include "app/ui/comandos_divisas.h"

#include "app/ui/comandos_escala.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_divisas.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "common/grade_texto.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/localiza_confrontantes.h"
#include "projeto/modelo_projeto.h"
#include "projeto/textos_proprietarios.h"

#include "cad/conexao_cad.h"
#include "cad/divisas_cad.h"
#include "cad/entidades_desenho.h"
#include "cad/escala_desenho.h"
#include "cad/realces_cad.h"
#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"

namespace
{

constexpr int kOsmodeNo = 8;
const QString kAguardandoSelecao = QStringLiteral("Aguardando finalizar Seleção no AutoCAD ...");

// Hides the waiting panel however the pick ends.
class AguardandoEscopo
{
public:
    // The panel is shown on construction and hidden in the destructor, so every return and every
    // exception path hides it.
    AguardandoEscopo(PainelAguardandoCad& painel, const QString& texto)
        : m_painel(painel)
    {
        m_painel.mostra(texto, QString());
    }
    ~AguardandoEscopo() { m_painel.esconde(); }
    AguardandoEscopo(const AguardandoEscopo&) = delete;
    AguardandoEscopo& operator=(const AguardandoEscopo&) = delete;

private:
    PainelAguardandoCad& m_painel;
};

class RotinasDivisasTarvo : public RotinasDivisas
{
public:
    RotinasDivisasTarvo(const ProjetoAberto& projeto, ComandosEscala& escala, ServicosCad cad)
        : m_projeto(projeto)
        , m_escala(escala)
        , m_cad(std::move(cad))
        , m_painel(m_cad.aguardando)
    {
    }
    tDivisas LeDivisas() override { return LeDivisasCad(m_cad.ligacao()); }
    std::optional<tDivisa> LeDivisa(const QString& handle) override
    {
        try {
            return LeDivisaCad(m_cad.ligacao(), handle);
        } catch (const Erro&) {
            // A division whose handle cannot be read comes back empty instead of raising.
            return std::nullopt;
        }
    }
    QString SelecionaPolilinha(const QString& mensagem) override
    {
        const AguardandoEscopo aguardando(m_painel, kAguardandoSelecao);
        try {
            // The lambda lets the pick bring this window forward; any Erro gives an empty handle.
            return ::SelecionaPolilinha(m_cad.ligacao(), mensagem, [this] { trazFrente(); }).Handle;
        } catch (const Erro&) {
            return {};
        }
    }
    QString CriaPorInicioFim() override
    {
        const LigacaoCad cad = m_cad.ligacao();
        // This needs a connected CAD, its application object and at least one area, because the
        // first area is taken as the general perimeter.
        if (!cad.Conecta() || !cad.params.Aplicacao || m_projeto.AreasProjeto().isEmpty())
            return {};
        try {
            const AplicacaoCad& app = *cad.params.Aplicacao;
            app.TrazFrente();
            // osmode is created before OSMODE is set to kOsmodeNo and lives until the function
            // returns.
            const VariavelEscopo osmode(app.ActiveDocument(), QStringLiteral("OSMODE"));
            app.ActiveDocument().SetVariable(QStringLiteral("OSMODE"), kOsmodeNo);
            // The panel is declared after osmode, so it is hidden before osmode is destroyed.
            const AguardandoEscopo aguardando(m_painel, kAguardandoSelecao);
            const tArea& perimetro = m_projeto.AreasProjeto().first();
            int indices[2] = {-1, -1};
            const QString mensagens[2] = {QStringLiteral("Selecione o ponto do início da divisa na Poligonal Geral: "),
                QStringLiteral("Selecione o ponto do fim da divisa na Poligonal Geral: ")};
            for (int i = 0; i < 2; ++i) {
                const std::optional<PontoCad> p = ObtemPontoCad(app, mensagens[i]);
                if (!p)
                    return {};
                // Each point must fall on a vertex of the general perimeter, passed as y then x; a
                // miss aborts with a message and inserts no polyline.
                indices[i] = IndiceVerticePorCoordenada(perimetro, p->y, p->x);
                if (indices[i] < 0) {
                    trazFrente();
                    MostraMensagem(QStringLiteral("Erro"),
                        QStringLiteral("O ponto deve estar sobre um ponto da Poligonal Geral. Seleção Abortada!!!"));
                    return {};
                }
            }
            // The division polyline follows the perimeter from the start vertex to the end vertex
            // found.
            const QString handle = InserePolilinhaDivisa(cad, TrechoPerimetro(perimetro, indices[0], indices[1]));
            trazFrente();
            return handle;
        } catch (const Erro&) {
            return {};
        }
    }
    void Grava(const QString& handle, const DadosDivisa& dados) override
    {
        GravaDivisaCad(m_cad.ligacao(), handle, dados);
    }
    void Apaga(const QString& handle, bool apagaPolilinha) override
    {
        ApagaDivisaCad(m_cad.ligacao(), handle, apagaPolilinha);
    }
    void Realca(const QString& handle) override
    {
        try {
            RealcaDivisa(m_cad.ligacao(), handle);
        } catch (const Erro&) {
            // the highlight is a help only
        }
    }
    void RealcaTodas() override
    {
        const LigacaoCad cad = m_cad.ligacao();
        if (!cad.Conecta() || !cad.params.Aplicacao)
            return;
        try {
            RealcaDivisas(cad.params);
        } catch (const Erro& e) {
            // Unlike the single highlight, a failure highlighting all divisions is shown to the
            // user.
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        }
    }
    // Called on every row shown: only over a link already made, and silent.
    void RetiraRealces() override
    {
        tAcadParams& acad = m_cad.ligacao().params;
        if (!acad.Aplicacao)
            return;
        try {
            RetiraRealceDivisas(acad);
        } catch (const Erro&) {
        }
    }
    void DesenhaTexto(const QString& handle, const DadosDivisa& dados) override
    {
        // The text drawing gets a local panel wrapping m_painel.
        PainelAguardandoTarvo painel(m_painel);
        DesenhaTextoDivisa(m_cad.ligacao(), painel, handle, dados, m_escala.EscalaDesenhoAtual());
    }

private:
    void trazFrente() { m_cad.trazFrente(); }
    const ProjetoAberto& m_projeto;
    ComandosEscala& m_escala;
    ServicosCad m_cad;
    // m_painel is built from m_cad.aguardando, so m_cad must stay declared before it.
    PainelAguardandoTarvo m_painel;
};

} // namespace

ComandosDivisas::ComandosDivisas(
    ProjetoAberto& projeto, ComandosEscala& escala, PaginasDivisas paginas, ServicosDivisas servicos)
    : m_projeto(projeto)
    , m_escala(escala)
    , m_paginas(paginas)
    , m_servicos(std::move(servicos))
{
}

std::unique_ptr<RotinasDivisas> ComandosDivisas::rotinas()
{
    // Each call builds new routines with their own copy of the CAD services, while the project and
    // scale are held by reference and must outlive the routines.
    return std::make_unique<RotinasDivisasTarvo>(m_projeto, m_escala, m_servicos.cad);
}

void ComandosDivisas::MostraDivisas()
{
    m_servicos.cad.ativaDesenho();
    m_paginas.divisas->MostraDivisas();
}

std::optional<tDivisas> ComandosDivisas::LeDivisasDesenho()
{
    m_servicos.cad.ativaDesenho();
    const LigacaoCad cad = m_servicos.cad.ligacao();
    // Without the CAD (its absence already told) the sides keep what they hold.
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    try {
        return LeDivisasCad(cad);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return std::nullopt;
    }
}

void ComandosDivisas::AtribuiDivisas(int indice)
{
    // An index outside the project's areas returns before the drawing is read.
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    const std::optional<tDivisas> divisas = LeDivisasDesenho();
    if (!divisas)
        return;
    try {
        ::AtribuiDivisas(m_projeto.AreasProjeto()[indice], *divisas, IndicePolilinhas(PolilinhasDivisas(*divisas)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

DadosImovelConfrontantes DadosImovelLocalizacao(
    const ModeloProjeto& modelo, const GradeTexto& proprietarios, int estilo)
{
    DadosImovelConfrontantes imovel;
    const int nome = MarcaDoControle(QStringLiteral("edDados_Proprietario_Nome"));
    // A control with no mark (below zero) gives an empty name or SNCR.
    imovel.nomeProprietario = nome < 0 ? QString() : modelo.valor(nome).trimmed();
    const int sncr = MarcaDoControle(QStringLiteral("edDados_Imovel_SNCR"));
    imovel.sncr = sncr < 0 ? QString() : modelo.valor(sncr);
    imovel.proprietariosSemConjuges = TextoProprietariosImovel(proprietarios, estilo, true);
    return imovel;
}

void ComandosDivisas::AtribuiConfrontantes()
{
    const DadosImovelConfrontantes imovel = DadosImovelLocalizacao(m_servicos.modelo(), m_paginas.proprietarios,
        m_servicos.estiloProprietarios ? m_servicos.estiloProprietarios() : kDescreveTodos);
    // Neighbours are assigned area by area; the first error is shown and stops the loop, and the
    // areas already done keep their assignment.
    for (int k = 0; k < m_projeto.AreasProjeto().size(); ++k) {
        try {
            ::AtribuiConfrontantes(k, m_projeto.AreasProjeto(), m_paginas.confrontantes->grade(),
                GradeCadastroAreaDoModelo(m_projeto), imovel);
        } catch (const Erro& e) {
            MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
            return;
        }
    }
}

void ComandosDivisas::JvXPButton23Click()
{
    const std::optional<tDivisas> divisas = LeDivisasDesenho();
    if (!divisas)
        return;
    // The polyline index is built once and shared by every area.
    const IndicePolilinhas indice(PolilinhasDivisas(*divisas));
    try {
        for (tArea& area : m_projeto.AreasProjeto())
            ::AtribuiDivisas(area, *divisas, indice);
    } catch (const Erro& e) {
        // A division error is shown, but the neighbours, sheet and summary still run afterwards.
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    AtribuiConfrontantes();
    m_paginas.areas->completa().MostraPlanilha(m_projeto.AreaAtual());
    m_servicos.mostraResumo(ResumoLocalizacao(m_projeto.AreasProjeto()));
}
