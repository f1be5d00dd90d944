// The main window's side of the area register: the page bound to the project's areas, the tree
// and the CAD.
#include "app/ui/cadastros_tarvo.h"
#include "app/ui/comandos_divisas.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/comandos_pontos.h"
#include "app/ui/comandos_vertices.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/formularios_espera.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/lista_confrontantes.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_comparacao.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "app/ui/planilhas_imovel.h"
#include "app/ui/progresso.h"
#include "app/ui/realce_areas_cad.h"
#include "app/ui/servicos_cad.h"
#include "app/ui/tarvo.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/modelo_projeto.h"
#include "projeto/textos_proprietarios.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_pessoas.h"

#include "areas/geometria_area.h"
#include "cad/analise_vertices_cad.h"
#include "cad/area_ponto_interno.h"
#include "cad/conexao_cad.h"
#include "cad/desenho_area.h"
#include "cad/ferramentas_pontos.h"
#include "cad/pontos_vertice.h"
#include "cad/realces_cad.h"
#include "cad/texto_confrontante.h"
#include "documents/geradores/declaracoes_limites.h"
#include "documents/geradores/memorial.h"
#include "documents/geradores/planilha_calculo_area.h"
#include "documents/geradores/ui/gera_no_editor.h"
#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"

#include "common/pastas.h"
#include "geodesy/datum.h"
#include <QCheckBox>
#include <QSet>

#include <QScopeGuard>

namespace
{
// The snapping dialogue's boxes, the main window in front of the question.
class PerguntasTarvo : public PerguntasCaptura
{
public:
    // The callback runs before every question, so the main window is in front when the box
    // appears.
    explicit PerguntasTarvo(std::function<void()> trazFrente)
        : m_trazFrente(std::move(trazFrente))
    {
    }
    bool pergunta(const QString& titulo, const QString& texto) override
    {
        m_trazFrente();
        // Only IDYES counts as agreement. Any other answer, including closing the box, gives
        // false.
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
    // The highlight and boundary objects are held by reference, so both must outlive this object.
    // The CAD services and the three callbacks are stored as copies.
    RotinasAreasTarvo(RealceAreasCad& realces, ComandosDivisas& divisas, ServicosCad cad, Compara compara,
        CriaArea criaArea, std::function<void()> localizaRinex)
        : m_realces(realces)
        , m_divisas(divisas)
        , m_cad(std::move(cad))
        , m_compara(std::move(compara))
        , m_criaArea(std::move(criaArea))
        , m_localizaRinex(std::move(localizaRinex))
    {
    }
    // These defaults draw nothing (returning an empty string) and highlight nothing. They stay in
    // effect until ligaPaginaAreas replaces them.
    std::function<QString(int)> desenhaArea = [](int) { return QString(); };
    std::function<void(int)> realcaArea = [](int) {};
    QString DesenhaArea(int indice) override { return desenhaArea(indice); }
    void RealcaArea(int indice) override { realcaArea(indice); }
    void RealcaTodasAreas() override { m_realces.RealcaTodasAreasCad(); }
    void RetiraRealceAreas() override
    {
        // Highlights are removed only when the CAD link can be made. RealcaTodasAreas makes no
        // such check.
        if (m_cad.ligacao().Conecta())
            m_realces.RetiraRealceAreasCad();
    }
    PolilinhaArea CriaAreaPorPontoInterno() override { return m_criaArea(); }
    int ComparaVerticesExistentes(int indice, const VerticesUtilizados& utilizados) override
    {
        return m_compara(indice, utilizados);
    }
    // The area index is ignored; one locating routine serves every area.
    void LocalizaRinex(int /*indice*/) override { m_localizaRinex(); }
    void AtribuiDivisas(int indice) override { m_divisas.AtribuiDivisas(indice); }
    void AtribuiConfrontantes() override { m_divisas.AtribuiConfrontantes(); }

private:
    RealceAreasCad& m_realces;
    ComandosDivisas& m_divisas;
    ServicosCad m_cad;
    Compara m_compara;
    CriaArea m_criaArea;
    std::function<void()> m_localizaRinex;
};
// The neighbours' drawing routines: each row's highlight drawn once until all are taken away.
class RotinasConfrontantesTarvo : public RotinasConfrontantes
{
public:
    RotinasConfrontantesTarvo(TfTarvo& tarvo, ServicosCad cad)
        : m_tarvo(tarvo)
        , m_cad(std::move(cad))
    {
    }
    // A row already in m_realcadas is skipped, so repeated calls draw each highlight only once. A
    // row is recorded only when ::RealcaConfrontante returns true, so a row that failed or threw
    // is tried again on the next call.
    void RealcaConfrontante(int linha) override
    {
        if (m_realcadas.contains(linha) || !m_cad.ligacao().Conecta())
            return;
        const GradeTexto& g = m_tarvo.paginaConfrontantes().grade();
        try {
            if (::RealcaConfrontante(m_cad.ligacao().params,
                    PontosConfrontante(g, linha, m_tarvo.projeto().AreasProjeto(), m_tarvo.paginaAreas().grade())))
                m_realcadas.insert(linha);
        } catch (const Erro& e) {
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        }
    }
    void RealcaConfrontantes() override
    {
        const GradeTexto& g = m_tarvo.paginaConfrontantes().grade();
        // The loop starts at row 1, skipping the header row. Only rows with both a start and an
        // end filled in are highlighted.
        for (int r = 1; r < g.linhas(); ++r)
            if (!g.texto(r, ColunaConfrontante::Inicio).isEmpty() && !g.texto(r, ColunaConfrontante::Fim).isEmpty())
                RealcaConfrontante(r);
    }
    void RetiraRealceConfrontantes() override
    {
        // The set is cleared before the connection check. Even when the CAD cannot be reached,
        // later highlight calls will therefore draw every row again.
        m_realcadas.clear();
        if (!m_cad.ligacao().Conecta())
            return;
        try {
            ::RetiraRealceConfrontantes(m_cad.ligacao().params);
        } catch (const Erro& e) {
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        }
    }
    void DesenhaTextoConfrontante() override
    {
        PaginaConfrontantes& pagina = m_tarvo.paginaConfrontantes();
        // The scale first: the list is not shown for a label that could not be drawn.
        const int escala = m_tarvo.escala().EscalaDesenhoAtual();
        // The scale is checked before a row is chosen, so the user is never asked to pick a row
        // for a label that cannot be drawn.
        if (escala == kSemEscala) {
            MostraMensagem(QStringLiteral("Erro!!"), kMensagemSemEscala);
            return;
        }
        // Any row outside 1 to linhas()-1 ends the command without drawing anything.
        const int linha = pagina.EscolheConfrontante(1);
        const GradeTexto& g = pagina.grade();
        if (linha < 1 || linha >= g.linhas())
            return;
        PedidoTextoConfrontante pedido;
        for (int c = 0; c < g.colunas(); ++c)
            pedido.linha << g.texto(linha, c);
        const TfConfrontantes* lista = pagina.listaConfrontantes();
        const bool documentos = lista && lista->cbIncluirCpfRg && lista->cbIncluirCpfRg->isChecked();
        pedido.texto
            = TextoConfrontantePlanta(pedido.linha, pagina.proprietarios().value(linha - 1).Proprietarios, documentos);
        const QString ilha = g.texto(linha, ColunaConfrontante::Ilha).trimmed();
        if (!ilha.isEmpty()) {
            // The island is found by its name in the area register. Its index is checked against
            // the project's areas before their vertex rows are copied, because the register and
            // the model may differ in size.
            const int k = ProcuraAreaCadastrada(m_tarvo.paginaAreas().grade(), ilha);
            if (k >= 0 && k < m_tarvo.projeto().AreasProjeto().size())
                pedido.verticesIlha = m_tarvo.projeto().AreasProjeto()[k].Linhas;
        }
        pedido.escala = escala;
        // The label is centred only when the list's justification is 1. Without a list it is never
        // centred.
        pedido.centralizado = lista && lista->justificacao() == 1;
        PainelAguardandoTarvo painel(m_cad.aguardando);
        try {
            // The CAD stays busy until the user has placed the label.
            if (::DesenhaTextoConfrontante(m_cad.ligacao(), painel, pedido,
                    [](const QString& titulo, const QString& texto) { MostraMensagem(titulo, texto); }))
                AguardaDocumentoCad(m_cad.ligacao().params);
        } catch (const Erro& e) {
            // On error the waiting panel is hidden before the message appears, so it does not stay
            // over the box.
            painel.esconde();
            MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
        }
        // Whether drawing succeeded or was caught as an Erro, the highlights are removed and the
        // set is cleared.
        RetiraRealceConfrontantes();
    }
    std::optional<QPointF> ObtemPontoCad(const QString& mensagem) override
    {
        // Without a link or an application object there is no point to ask for.
        if (!m_cad.ligacao().Conecta() || !m_cad.ligacao().params.Aplicacao)
            return std::nullopt;
        try {
            const std::optional<PontoCad> p = ::ObtemPontoCad(*m_cad.ligacao().params.Aplicacao, mensagem);
            if (p)
                return QPointF(p->x, p->y);
        } catch (const Erro&) {
        }
        return std::nullopt;
    }
    QString TextoProprietariosConfrontante(const tNomePropConfrontante& donos) override
    {
        // The single owner entry is wrapped in a one-item list. The description type is read from
        // the memorial setting in the configuration.
        return ::TextoProprietariosConfrontante(
            tNomePropConfrontantes {donos}, 0, m_tarvo.configuracao().inteiro("rgMemorial_TipoDescProp"));
    }

private:
    TfTarvo& m_tarvo;
    ServicosCad m_cad;
    // These are the grid rows whose highlight is currently drawn in the CAD.
    QSet<int> m_realcadas;
};

} // namespace

void TfTarvo::criaPaginaAreas()
{
    ServicosAreas s;
    s.dialogos = dialogosRegistro();
    // Every error is added to one list, which is shown once after the last one.
    s.listaErros = [this](const QString& titulo, const QStringList& erros) {
        IniciaListaErros(titulo);
        for (const QString& e : erros)
            AdicionaErro(e);
        MostraListaErros(true, true);
    };
    s.selecionaPolilinha = [this] {
        ProgressoCadTarvo progresso(*this);
        try {
            // The callback restores the window if it is minimised and brings it to the front after
            // the pick. On Erro the message is shown and an empty polyline is returned.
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
    // Over a link already made only: without the CAD the rows keep their own vertex data.
    s.pontosDesenho = [this]() -> std::shared_ptr<const IndicePontos> {
        const LigacaoCad cad {*m_acad, *m_conectorCad, *m_janelaCad};
        if (!m_acad->Aplicacao || !cad.Conecta())
            return nullptr;
        // The points of the project's drawing, not of whichever drawing is active.
        if (!servicosCad(nullptr).ativaDesenho())
            return nullptr;
        ProgressoCadTarvo progresso(*this);
        try {
            // The index is shared as const, so several holders can read the same points without
            // copying them.
            return std::make_shared<const IndicePontos>(LePontosDesenho(cad, &progresso));
        } catch (const Erro&) {
            return nullptr;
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
    s.verticesUtilizados = [this]() -> const GradeTexto* { return &m_cadastros->verticesUtilizados.grade(); };
    // The activation function is copied out of a CAD services object created now. Calls made later
    // use that copy.
    s.ativaDesenho = [ativa = servicosCad(nullptr).ativaDesenho] { ativa(); };
    s.progresso
        = [progresso = std::make_shared<ProgressoCadTarvo>(*this)]() -> ProgressoCad* { return progresso.get(); };
    s.visualizaPonto = [this](double este, double norte) {
        VisualizaPontoCad({*m_acad, *m_conectorCad, *m_janelaCad}, este, norte, m_escala->EscalaDesenhoAtual());
    };
    s.editaPonto = [this](double este, double norte) -> std::optional<EdicaoPonto> {
        if (!m_editaPonto)
            return std::nullopt;
        try {
            return ::EditaPonto({*m_acad, *m_conectorCad, *m_janelaCad}, *m_editaPonto, este, norte,
                m_escala->EscalaDesenhoAtual(), &m_projeto->VertExist());
        } catch (const Erro&) {
            // The occupied-vertices table is passed so the point edit can consult it. Any Erro
            // yields no edit.
            return std::nullopt; // the menu's edit shows no error
        }
    };
    s.arquivoMemorial = [this](int area) {
        const OpcoesDocumentos o = m_documentos->OpcoesDocumentosProjeto();
        // An empty memorials folder means no file name, and the empty string tells the page there
        // is no document to look for. The calculation sheet below follows the same rule.
        return o.pastas.memoriais.isEmpty() ? QString() : ArquivoMemorialDescritivo(m_projeto->AreasProjeto(), area, o);
    };
    s.arquivoPlanilhaCalculo = [this](int area) {
        const OpcoesDocumentos o = m_documentos->OpcoesDocumentosProjeto();
        return o.pastas.calculoArea.isEmpty() ? QString()
                                              : ArquivoPlanilhaCalculoArea(m_projeto->AreasProjeto(), area, o);
    };
    s.geraMemorial = [this](int area) {
        return m_documentos->GeraDocumento(
            GeraMemorial(ModeloDoFormulario(), area, m_documentos->OpcoesDocumentosProjeto()));
    };
    s.geraPlanilhaCalculo = [this](int area) {
        return m_documentos->GeraDocumento(
            GeraPlanilhaCalculoArea(ModeloDoFormulario(), area, m_documentos->OpcoesDocumentosProjeto()));
    };
    s.abreDocumento = [](const QString& arquivo) { AbreDocumentoGerado(arquivo); };
    // The services are moved into the factory, so they outlive this function and are copied into
    // the page when it is built. Once the page exists, the second callback wires it through
    // ligaPaginaAreas.
    sobDemanda<PaginaAreas>(
        m_paginaAreas, {QStringLiteral("tbCapaAreas"), QStringLiteral("tbAreaCompleta")},
        [this, s = std::move(s)] {
            return new PaginaAreas(
                *m_projeto, s, pagina(QStringLiteral("tbCapaAreas")), pagina(QStringLiteral("tbAreaCompleta")));
        },
        [this](PaginaAreas&) { ligaPaginaAreas(); });
    // Leaving the areas cover page removes the area highlights from the CAD.
    aoSairDaPagina(QStringLiteral("tbCapaAreas"), [this] { m_realceAreas->RetiraRealceAreasCad(); });
}

void TfTarvo::ligaPaginaAreas()
{
    // The area's vertices near a certified vertex of the used-codes table, offered for snapping.
    auto rotinas = std::make_unique<RotinasAreasTarvo>(
        *m_realceAreas, *m_comandosDivisas, servicosCad(pnAguardandoAutoCad[0]),
        [this](int indice, const VerticesUtilizados& utilizados) {
            // An invalid area index, or a table with at most one used point, compares nothing and
            // reports 0.
            if (indice < 0 || indice >= m_projeto->AreasProjeto().size() || utilizados.pontos().size() <= 1)
                return 0;
            ContextoCaptura contexto;
            contexto.meridiano = MeridianoCentralProjeto();
            contexto.datum = NomeDatum(m_paginaProjeto->itemDatum());
            try {
                // If MeridianoCentral throws, contexto.meridianoCentral keeps its default value.
                contexto.meridianoCentral = MeridianoCentral(MeridianoCentralProjeto());
            } catch (const Erro&) {
                // a meridian that is not a number leaves 0 in the points
            }
            contexto.escala = m_escala->EscalaDesenhoAtual();
            contexto.acuracia = &projeto().grade(kSecaoAcuracia);
            contexto.ocupacao = &m_projeto->VertExist();
            PerguntasTarvo perguntas([this] {
                if (isMinimized())
                    showNormal();
                TrazJanelaFrente(this);
            });
            // The rows appended to the accuracy table are shown, whatever stopped the comparison.
            const auto mostraAcuracia = qScopeGuard([this] { m_paginaComparacao->atualiza(); });
            try {
                return ::ComparaVerticesExistentes({*m_acad, *m_conectorCad, *m_janelaCad},
                    m_projeto->AreasProjeto()[indice], utilizados, contexto, perguntas);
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
                // The user picks a point inside a closed region, and the CAD draws a polyline
                // around it. The window is brought forward afterwards, and messages go to the
                // usual box.
                const tPolilinhaCad nova = ::CriaAreaPorPontoInterno(
                    cad, &progresso,
                    [this] {
                        if (isMinimized())
                            showNormal();
                        TrazJanelaFrente(this);
                    },
                    [](const QString& titulo, const QString& texto) { MostraMensagem(titulo, texto); });
                // An empty handle means no polyline was created, so an empty area is returned.
                // Otherwise the new polyline is read back by its handle.
                return nova.Handle.isEmpty() ? PolilinhaArea {} : LePolilinhaArea(cad, nova.Handle, &progresso);
            } catch (const Erro& e) {
                MostraMensagemSistema(QStringLiteral("Erro!!!"), e.mensagem());
                return PolilinhaArea {};
            }
        },
        [this] { m_pontos->LocalizaRinex(); });
    // The area just registered on its layer with its label; a CAD that cannot be reached draws
    // nothing.
    rotinas->desenhaArea = [this](int indice) {
        // Without a CAD application object the lambda returns an empty string and draws nothing.
        return m_acad->Aplicacao
            ? AplicaAreaCad(*m_acad, m_projeto->AreasProjeto(), indice, m_escala->EscalaDesenhoAtual())
            : QString();
    };
    // The page passes the register row less one.
    rotinas->realcaArea = [this](int indice) { m_realceAreas->RealcaAreaCad(indice + 1); };
    // Both callbacks are assigned before the move, because after it the local pointer is null.
    m_paginaAreas->defineRotinas(std::move(rotinas));
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::localizarDivisas, this,
        [this] { m_comandosDivisas->JvXPButton23Click(); });
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::desenharArea, this, [this] {
        if (ligacaoCad().Conecta() && m_acad->Aplicacao)
            DesenhaAreaCad(*m_acad, m_projeto->AreasProjeto(), m_projeto->AreaAtual(), m_escala->EscalaDesenhoAtual());
    });
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::exportarTxt, this,
        [this] { m_comandosVertices->ExportaVerticesTxtArea(m_projeto->AreaAtual()); });
    m_paginaAreas->completa().defineSentidoAlteravel(
        [this] { return SentidoAreaAlteravel(m_paginaConfrontantes->grade(), int(m_projeto->AreasProjeto().size())); });
    // Each register change is copied back into the model and the project tree is rebuilt. The
    // neighbours' coverage is re-analysed only if that page already exists, so this never forces
    // it to be built.
    connect(&*m_paginaAreas, &PaginaAreas::cadastroAlterado, this, [this] {
        GradeCadastroAreaDoModelo(*m_projeto) = m_paginaAreas->grade();
        MontaArvoreProjeto();
        if (m_paginaConfrontantes.criada())
            m_paginaConfrontantes->AnalisaCobertura();
    });
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::desenharTabela, this,
        [this] { m_comandosFolha->Button17Click(); });
    connect(&m_paginaAreas->completa(), &PaginaAreaCompleta::desenharGoogleEarth, this,
        [this] { m_documentos->ExportaKml(m_projeto->AreaAtual()); });
    m_planilhas->liga(*m_paginaAreas);
    // Fills the newly built page from the register already held in the model.
    cadastroAreaLido();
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
            // The CAD's vertex coordinates are converted to double, and each vertex's third field
            // is left empty.
            PolilinhaArea r {p.Handle, {}};
            for (const tPto& v : p.Vertices)
                r.Vertices.append({double(v.Este), double(v.Norte), std::nullopt});
            return r;
        } catch (const Erro&) {
            return PolilinhaArea {}; // a CAD that cannot be reached ends the pick without changes
        }
    };
    // These services carry no waiting panel. The routines below use the first waiting panel
    // instead.
    const ServicosCad cad = servicosCad(nullptr);
    s.ativaDesenho = [ativa = cad.ativaDesenho] { ativa(); };
    s.trazCadFrente = cad.trazCadFrente;
    s.trazProgramaFrente = cad.trazFrente;
    s.cadastroArea = [this] { return &GradeCadastroAreaDoModelo(*m_projeto); };
    s.autoPessoas = [this] { return configuracao().marcado("cnConf_AutoPessoas"); };
    s.acrescentaPessoa = [this](int linha, GradeTexto& proprietarios) {
        AcrescentaPessoaCadastro(
            m_cadastros->pessoas, MapaProprietariosConfrontante(), linha, proprietarios, dialogosRegistro());
    };
    // Without a people list, no person can be chosen and the lambda returns -1.
    s.escolhePessoa = [this] { return m_listaPessoas ? EscolhePessoa(*m_listaPessoas) : -1; };
    s.pessoas = [this] { return &m_cadastros->pessoas.grade(); };
    s.pastaDeclaracoes = [this] {
        // A property with no folder gets no declarations folder, returned as an empty string.
        if (m_projeto->PastaImovel.isEmpty())
            return QString();
        // The path is the resolved projects folder, then the property folder, then the fixed
        // declarations subfolder.
        return ResolveCaminho(m_paginaProjeto->pastaProjetos()) + m_projeto->PastaImovel
            + QStringLiteral("1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/");
    };
    s.geraDeclaracao = [this] {
        return m_documentos->GeraDocumento(
            GeraDeclaracaoLimites(ModeloDoFormulario(), m_documentos->OpcoesDocumentosProjeto()));
    };
    s.geraDeclaracaoIndividual = [this](int linha) {
        return m_documentos->GeraDocumento(
            GeraDeclaracoesIndividuais(ModeloDoFormulario(), linha, m_documentos->OpcoesDocumentosProjeto()));
    };
    s.abreDocumento = [](const QString& arquivo) { AbreDocumentoGerado(arquivo); };
    sobDemanda<PaginaConfrontantes>(
        m_paginaConfrontantes, {QStringLiteral("tbConfrontantes")},
        [this, s = std::move(s)] {
            return new PaginaConfrontantes(m_projeto->AreasProjeto(), s, pagina(QStringLiteral("tbConfrontantes")));
        },
        [this](PaginaConfrontantes& p) {
            p.defineRotinas(std::make_unique<RotinasConfrontantesTarvo>(*this, servicosCad(pnAguardandoAutoCad[0])));
            if (m_listaConfrontantes)
                p.defineListaConfrontantes(m_listaConfrontantes);
            p.defineListaIlhas(m_listaIlhas);
            // Saved neighbour data is loaded into the page only once a model has been applied.
            if (m_modeloAplicado)
                p.defineDados(m_projeto->grade(kSecaoConfrontantes), m_projeto->ProprietariosConfrontantes);
        });
}

void TfTarvo::ativaPaginaAreas(const NiveisArvore& niveis)
{
    // The second tree level decides the page: boundaries, all neighbours, or the areas tabs.
    if (niveis[1] == u"Divisas") {
        MostraPagina(QStringLiteral("tbDivisas"));
        m_comandosDivisas->MostraDivisas();
        return;
    }
    if (niveis[1] == u"Confrontantes Geral") {
        MostraPagina(QStringLiteral("tbConfrontantes"));
        return;
    }
    // The tree's selection already chose the current area.
    MostraPagina(QStringLiteral("tbAreas"),
        niveis[1].isEmpty() ? QStringLiteral("tbCapaAreas") : QStringLiteral("tbAreaCompleta"));
    m_paginaAreas->AtivaPaginaAreas(m_projeto->AreaAtual());
}

void TfTarvo::cadastroAreaLido()
{
    // Before the page is built, nothing needs updating.
    if (!m_paginaAreas.criada())
        return; // the page takes the register from the model when it is built
    GradeTexto& g = m_paginaAreas->grade();
    // A copy of the page's grid keeps its header row and column widths. The model's grid then
    // replaces the page grid, the column count is set to the copy's, and header row 0 and the
    // widths are restored. For example, a 5-column header survives a model grid that has a
    // different number of columns.
    const GradeTexto cabecalho = g;
    g = GradeCadastroAreaDoModelo(*m_projeto);
    g.defineColunas(cabecalho.colunas());
    for (int c = 0; c < cabecalho.colunas(); ++c) {
        g.defineTexto(0, c, cabecalho.texto(0, c));
        g.defineLarguraColuna(c, cabecalho.larguraColuna(c));
    }
    // The page is told its grid has been reloaded.
    m_paginaAreas->gradeLida();
}
