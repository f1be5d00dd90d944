// The main window's side of the area register: the page bound to the project's areas, the tree
// and the CAD.
#include "app/projeto/campos_projeto.h"
#include "app/projeto/modelo_projeto.h"
#include "app/registros/ui/dialogos_busca.h"
#include "app/registros/ui/pagina_registro.h"
#include "app/registros/ui/paginas_pessoas.h"
#include "app/ui/formularios_espera.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/progresso.h"
#include "app/ui/tarvo.h"
#include "cad/analise_vertices_cad.h"
#include "cad/area_ponto_interno.h"
#include "cad/conexao_cad.h"
#include "common/pastas.h"
#include "geodesy/datum.h"

namespace
{
// The snapping dialogue's boxes, the main window in front of the question.
class PerguntasTarvo : public PerguntasCaptura
{
public:
    explicit PerguntasTarvo(std::function<void()> trazFrente)
        : m_trazFrente(std::move(trazFrente))
    {
    }
    bool pergunta(const QString& titulo, const QString& texto) override
    {
        m_trazFrente();
        return PerguntaSimNao(titulo, texto) == IDYES;
    }
    void aviso(const QString& titulo, const QString& texto) override { MostraAviso(titulo, texto); }

private:
    std::function<void()> m_trazFrente;
};

// The register's routines the main window provides.
class RotinasAreasTarvo : public RotinasAreas
{
public:
    using Compara = std::function<int(int, const VerticesUtilizados&)>;
    using CriaArea = std::function<PolilinhaArea()>;
    RotinasAreasTarvo(TfTarvo& tarvo, Compara compara, CriaArea criaArea, std::function<void()> localizaRinex)
        : m_tarvo(tarvo)
        , m_compara(std::move(compara))
        , m_criaArea(std::move(criaArea))
        , m_localizaRinex(std::move(localizaRinex))
    {
    }
    PolilinhaArea CriaAreaPorPontoInterno() override { return m_criaArea(); }
    int ComparaVerticesExistentes(int indice, const VerticesUtilizados& utilizados) override
    {
        return m_compara(indice, utilizados);
    }
    void LocalizaRinex(int /*indice*/) override { m_localizaRinex(); }
    void AtribuiDivisas(int indice) override { m_tarvo.AtribuiDivisas(indice); }
    void AtribuiConfrontantes() override { m_tarvo.AtribuiConfrontantes(); }

private:
    TfTarvo& m_tarvo;
    Compara m_compara;
    CriaArea m_criaArea;
    std::function<void()> m_localizaRinex;
};
} // namespace

void TfTarvo::criaPaginaAreas()
{
    ServicosAreas s;
    s.dialogos = dialogosRegistro();
    s.listaErros = [this](const QString& titulo, const QStringList& erros) {
        IniciaListaErros(titulo);
        for (const QString& e : erros)
            AdicionaErro(e);
        MostraListaErros(true, true);
    };
    s.selecionaPolilinha = [this] {
        ProgressoCadTarvo progresso(*this);
        try {
            return SelecionaPolilinhaArea({*m_acad, *m_conectorCad, *m_janelaCad}, &progresso, [this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
        } catch (const Erro& e) {
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
            return PolilinhaArea {};
        }
    };
    s.lePolilinha = [this](const QString& handle) {
        ProgressoCadTarvo progresso(*this);
        try {
            return LePolilinhaArea({*m_acad, *m_conectorCad, *m_janelaCad}, handle, &progresso);
        } catch (const Erro&) {
            return PolilinhaArea {};
        }
    };
    s.projeto = [this] { return ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()}; };
    s.opcoes = [this] {
        return OpcoesPlanilha {
            configuracao().marcado("cbConf_Iniciar_Mais_ao_Norte"), configuracao().marcado("cbConf_Sentido_Horario")};
    };
    s.verticesUtilizados = [this]() -> const GradeTexto* {
        return m_paginaVerticesUtilizados ? &m_paginaVerticesUtilizados->grade() : nullptr;
    };
    s.ativaDesenho = [this] {
        if (!m_paginaProjeto->nomeDesenho().isEmpty())
            AbreDesenho(m_paginaProjeto->nomeDesenho());
    };
    m_paginaAreas = new PaginaAreas(
        std::move(s), pagina(QStringLiteral("tbCapaAreas")), pagina(QStringLiteral("tbAreaCompleta")));
    // The area's vertices near a certified vertex of the used-codes table, offered for snapping.
    m_paginaAreas->defineRotinas(std::make_unique<RotinasAreasTarvo>(
        *this,
        [this](int indice, const VerticesUtilizados& utilizados) {
            if (indice < 0 || indice >= AreasProjeto().size() || utilizados.pontos().size() <= 1)
                return 0;
            ContextoCaptura contexto;
            contexto.meridiano = MeridianoCentralProjeto();
            contexto.datum = NomeDatum(m_paginaProjeto->itemDatum());
            try {
                contexto.meridianoCentral = MeridianoCentral(MeridianoCentralProjeto());
            } catch (const Erro&) {
                // a meridian that is not a number leaves 0 in the points
            }
            contexto.escala = EscalaDesenhoAtual();
            contexto.acuracia = &projeto().grade(kSecaoAcuracia);
            PerguntasTarvo perguntas([this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
            try {
                return ::ComparaVerticesExistentes(
                    {*m_acad, *m_conectorCad, *m_janelaCad}, AreasProjeto()[indice], utilizados, contexto, perguntas);
            } catch (const Erro& e) {
                MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
                return 0;
            }
        },
        // The polyline drawn around a picked point, read back with the drawing's points.
        [this] {
            ProgressoCadTarvo progresso(*this);
            const LigacaoCad cad {*m_acad, *m_conectorCad, *m_janelaCad};
            try {
                const tPolilinhaCad nova = ::CriaAreaPorPontoInterno(
                    cad, &progresso,
                    [this] {
                        if (isMinimized())
                            showNormal();
                        TrazJanelaFrente(this);
                    },
                    [](const QString& titulo, const QString& texto) { MostraMensagem(titulo, texto); });
                return nova.Handle.isEmpty() ? PolilinhaArea {} : LePolilinhaArea(cad, nova.Handle, &progresso);
            } catch (const Erro& e) {
                MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
                return PolilinhaArea {};
            }
        },
        [this] { LocalizaRinex(); }));
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::localizarDivisas, this, &TfTarvo::JvXPButton23Click);
    connect(m_paginaAreas, &PaginaAreas::cadastroAlterado, this, [this] {
        sgCadastroArea = m_paginaAreas->grade();
        MontaArvoreProjeto();
        if (m_paginaConfrontantes)
            m_paginaConfrontantes->AnalisaCobertura();
    });
}

void TfTarvo::criaPaginaConfrontantes()
{
    ServicosConfrontantes s;
    s.dialogos = dialogosRegistro();
    s.selecionaPolilinha = [this](const QString& mensagem) {
        try {
            const tPolilinhaCad p = SelecionaPolilinha({*m_acad, *m_conectorCad, *m_janelaCad}, mensagem, [this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
            PolilinhaArea r {p.Handle, {}};
            for (const tPto& v : p.Vertices)
                r.Vertices.append({double(v.Este), double(v.Norte), std::nullopt});
            return r;
        } catch (const Erro&) {
            return PolilinhaArea {}; // a CAD that cannot be reached ends the pick without changes
        }
    };
    s.ativaDesenho = [this] {
        if (!m_paginaProjeto->nomeDesenho().isEmpty())
            AbreDesenho(m_paginaProjeto->nomeDesenho());
    };
    s.cadastroArea = [this] { return &sgCadastroArea; };
    s.autoPessoas = [this] { return configuracao().marcado("cnConf_AutoPessoas"); };
    s.acrescentaPessoa = [this](int linha, GradeTexto& proprietarios) {
        AcrescentaPessoaCadastro(
            *m_paginaPessoas, MapaProprietariosConfrontante(), linha, proprietarios, dialogosRegistro());
    };
    s.escolhePessoa = [this] { return m_listaPessoas ? EscolhePessoa(*m_listaPessoas) : -1; };
    s.pessoas = [this] { return &m_paginaPessoas->grade(); };
    s.pastaDeclaracoes = [this] {
        if (PastaImovel.isEmpty())
            return QString();
        return ResolveCaminho(m_paginaProjeto->pastaProjetos()) + PastaImovel
            + QStringLiteral("1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/");
    };
    m_paginaConfrontantes = new PaginaConfrontantes(std::move(s), pagina(QStringLiteral("tbConfrontantes")));
}

void TfTarvo::ativaPaginaAreas(const NiveisArvore& niveis)
{
    if (niveis[1] == u"Divisas") {
        MostraPagina(QStringLiteral("tbDivisas"));
        MostraDivisas();
        return;
    }
    if (niveis[1] == u"Confrontantes Geral") {
        MostraPagina(QStringLiteral("tbConfrontantes"));
        return;
    }
    // The tree's selection already chose the current area.
    MostraPagina(QStringLiteral("tbAreas"),
        niveis[1].isEmpty() ? QStringLiteral("tbCapaAreas") : QStringLiteral("tbAreaCompleta"));
    m_paginaAreas->AtivaPaginaAreas(AreaAtual());
}

void TfTarvo::cadastroAreaLido()
{
    GradeTexto& g = m_paginaAreas->grade();
    const GradeTexto cabecalho = g;
    g = sgCadastroArea;
    g.defineColunas(cabecalho.colunas());
    for (int c = 0; c < cabecalho.colunas(); ++c) {
        g.defineTexto(0, c, cabecalho.texto(0, c));
        g.defineLarguraColuna(c, cabecalho.larguraColuna(c));
    }
    m_paginaAreas->gradeLida();
}
