// TfTarvo: the CAD commands built with the services they take, and wired to the pages' buttons.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/core/paginas.h"
#include "app/ui/cadastros_tarvo.h"
#include "app/ui/comandos_divisas.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/comandos_vertices.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pagina_divisas.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_ferramentas_cad.h"
#include "app/ui/pagina_formato.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/progresso.h"
#include "app/ui/realce_areas_cad.h"
#include "projeto/modelo_projeto.h"
#include "registros/ui/pagina_registro.h"

#include "cad/escala_desenho.h"

#include <QLabel>

// `ativaDesenho` is true when no drawing is named, since there is nothing to activate, or when the
// named drawing opens. Each bundle gets its own progress object.
ServicosCad TfTarvo::servicosCad(QWidget* aguardando)
{
    ServicosCad s;
    s.ligacao = [this] { return ligacaoCad(); };
    s.conecta = [this] { return ConectaCad(); };
    s.ativaDesenho = [this] {
        const QString desenho = m_paginaProjeto->nomeDesenho();
        return desenho.isEmpty() || AbreDesenho(desenho);
    };
    s.progresso = std::make_shared<ProgressoCadTarvo>(*this);
    s.aguardando = aguardando;
    // A minimized window is restored first so that bringing it forward shows it.
    s.trazFrente = [this] {
        if (isMinimized())
            showNormal();
        TrazJanelaFrente(this);
    };
    s.trazCadFrente = [this] { trazCadFrente(); };
    return s;
}

// Order matters. `m_escala` is built first because the sheet, vertex and boundary commands take
// `*m_escala`, and `m_comandosFolha` must exist before its raw pointer is captured at the end. The
// scale commands wait on panel 4; the others wait on panel 0.
void TfTarvo::criaComandosCad()
{
    const ServicosComandos comuns = servicosComandos();
    ServicosEscala servicosEscala;
    servicosEscala.cad = servicosCad(pnAguardandoAutoCad[4]);
    for (const QString& nome : PaginasEscala())
        servicosEscala.paginas.append(pagina(nome));
    servicosEscala.botaoCad = autocad;
    servicosEscala.mostraProjeto = [this] { SelecionaNoArvore(QStringLiteral("Projeto")); };
    m_escala = std::make_unique<ComandosEscala>(m_paginaEscala, *m_projeto, std::move(servicosEscala));

    ServicosFolha servicosFolha;
    servicosFolha.cad = servicosCad(pnAguardandoAutoCad[0]);
    // This calls `m_documentos`, so `criaComandos` must have run before the check is used. Only
    // the call, not the construction, needs it.
    servicosFolha.verificaCondicoes = [this] { return m_documentos->VerificaCondicoesDocumento(true, true); };
    servicosFolha.modelo = comuns.modelo;
    m_comandosFolha = std::make_unique<ComandosFolha>(*m_projeto, *m_escala, m_paginaEscala, *m_paginaProjeto,
        m_cadastros->proprietarios.grade(), configuracao(), m_casasDecimais, std::move(servicosFolha));

    ServicosVertices servicosVertices;
    servicosVertices.cad = servicosCad(pnAguardandoAutoCad[0]);
    // The vertex commands' two-argument error list always opens modal.
    servicosVertices.listaErros
        = [lista = comuns.listaErros](const QString& titulo, const QStringList& erros) { lista(titulo, erros, true); };
    // No starting file name is given; the dialog starts empty.
    servicosVertices.salvaArquivo = [this](const QString& titulo, const QString& filtro, const QString& extensao) {
        return m_escolhaArquivo->salva(this, titulo, QString(), filtro, extensao);
    };
    servicosVertices.propagaNomePonto
        = [this](const tPto& antigo, const tPto& novo) { m_paginaAreas->PropagaNomePonto(antigo, novo); };
    m_comandosVertices = std::make_unique<ComandosVertices>(*m_projeto, *m_escala, *m_paginaProjeto,
        m_paginaFerramentasCad, m_cadastros->verticesUtilizados.grade(), configuracao(), std::move(servicosVertices));

    m_realceAreas = std::make_unique<RealceAreasCad>(*m_projeto, m_paginaAreas, servicosCad(pnAguardandoAutoCad[0]));

    ServicosDivisas servicosDivisas;
    servicosDivisas.cad = servicosCad(pnAguardandoAutoCad[0]);
    servicosDivisas.modelo = comuns.modelo;
    servicosDivisas.estiloProprietarios = [this] { return configuracao().inteiro("rgMemorial_TipoDescProp"); };
    servicosDivisas.mostraResumo = [this](const QString& resumo) {
        // The wider second panel says it; docked beside the CAD only the first one shows.
        QLabel* painel = sbGeralPaineis[1]->isVisible() ? sbGeralPaineis[1] : sbGeralPaineis[0];
        painel->setText(resumo);
        painel->setToolTip(resumo);
    };
    m_comandosDivisas = std::make_unique<ComandosDivisas>(*m_projeto, *m_escala,
        PaginasDivisas {m_paginaDivisas, m_paginaAreas, m_paginaConfrontantes, m_cadastros->proprietarios.grade()},
        std::move(servicosDivisas));

    // The raw pointer stays valid only while `m_comandosFolha` is not replaced. The connection
    // ends with `this`, its context object.
    ComandosFolha* folha = m_comandosFolha.get();
    connect(m_paginaProjeto, &PaginaProjeto::carregarPadroes, this, [folha] { folha->CarregaPadroesCad(); });
}

void TfTarvo::defineDialogoCriaPonto(FormularioSobDemanda<DialogoCriaPonto> dialogo)
{
    m_comandosVertices->defineDialogoCriaPonto(std::move(dialogo));
}

void TfTarvo::defineDialogoSelVertice(FormularioSobDemanda<DialogoSelVertice> dialogo)
{
    m_comandosFolha->defineDialogoSelVertice(std::move(dialogo));
}

void TfTarvo::defineDialogoEditaPonto(FormularioSobDemanda<DialogoEditaPonto> dialogo)
{
    // The point edit of the areas' vertex table takes it too: both ask this one holder, so the
    // form is made once.
    m_editaPonto = std::move(dialogo);
    // The vertex commands get a getter of `m_editaPonto`, not the holder itself. Both users
    // therefore reach one form; an empty holder passes `nullptr`.
    m_comandosVertices->defineDialogoEditaPonto(m_editaPonto
            ? FormularioSobDemanda<DialogoEditaPonto>(
                std::function<DialogoEditaPonto*()>([this] { return m_editaPonto.get(); }))
            : nullptr);
}

// Sets the sheet size texts from the settings and wires the page's three signals to the scale
// commands.
void TfTarvo::ligaEscala(PaginaEscala& p)
{
    p.defineTextosTamanhosFolha(configuracao());
    // A click while a project is loading does not recalculate, so loading the saved sheet size
    // leaves the scale as saved.
    connect(&p, &PaginaEscala::tamanhoFolhaClicado, this, [this] {
        if (!m_projeto->CarregandoProjeto)
            m_escala->CalculaEscala(false);
    });
    connect(&p, &PaginaEscala::selecionaExtensao, this, [this] { m_escala->CalculaEscala(true); });
    // The scale tabs are enabled only while the text parses as a drawing scale.
    connect(&p, &PaginaEscala::escalaDesenhoMudou, this,
        [this](const QString& texto) { m_escala->HabilitaAbasEscala(EscalaDefinida(texto).has_value()); });
}

// The boundaries page is built on demand, and its routines come from the boundary commands.
void TfTarvo::criaPaginaDivisas()
{
    sobDemanda<PaginaDivisas>(
        m_paginaDivisas, {QStringLiteral("tbDivisas")},
        [this] { return new PaginaDivisas(dialogosRegistro(), pagina(QStringLiteral("tbDivisas"))); },
        [this](PaginaDivisas& p) { p.defineRotinas(m_comandosDivisas->rotinas()); });
    // Leaving the register takes every boundary highlight away.
    aoSairDaPagina(QStringLiteral("tbDivisas"), [this] {
        // Checking `criada` avoids building the page only to clear highlights it never drew.
        if (m_paginaDivisas.criada())
            m_paginaDivisas->RetiraRealceDivisas();
    });
}

// Each pair's signal is connected to its command in the loop below. The lambdas hold raw pointers,
// so `criaComandosCad` must have run first and the commands must not be replaced afterwards.
void TfTarvo::ligaFerramentasCad(PaginaFerramentasCad& p)
{
    ComandosFolha* folha = m_comandosFolha.get();
    ComandosVertices* vertices = m_comandosVertices.get();
    // The buttons of the CAD tools and what they run.
    const std::pair<void (PaginaFerramentasCad::*)(), std::function<void()>> botoes[] = {
        {&PaginaFerramentasCad::carregarPadroes, [folha] { folha->CarregaPadroesCad(); }},
        {&PaginaFerramentasCad::criarVertices, [vertices] { vertices->CriaVertices(true); }},
        {&PaginaFerramentasCad::renomearVertices, [vertices] { vertices->RenomeiaVertices(true); }},
        {&PaginaFerramentasCad::rotacionarBlocos, [vertices] { vertices->Button48Click(); }},
        {&PaginaFerramentasCad::copiarRotacao, [vertices] { vertices->CopiaRotacaoBlocoCad(); }},
        {&PaginaFerramentasCad::copiarAtributosParalelas, [vertices] { vertices->CopiaAtributosParalelasCad(); }},
        {&PaginaFerramentasCad::criarVerticePonto, [vertices] { vertices->CriaVertices(false); }},
        {&PaginaFerramentasCad::renomearVerticePonto, [vertices] { vertices->RenomeiaVertices(false); }},
        {&PaginaFerramentasCad::editarPonto, [vertices] { vertices->EditaPontoKeldara(); }},
        {&PaginaFerramentasCad::esconderNomeVertice, [vertices] { vertices->MostraNomeVerticeCad(false); }},
        {&PaginaFerramentasCad::mostrarNomeVertice, [vertices] { vertices->MostraNomeVerticeCad(true); }},
        {&PaginaFerramentasCad::rotacionarBissetriz, [vertices] { vertices->RotacionaBlocosBissetrizCad(); }},
        {&PaginaFerramentasCad::redesenharVertices, [vertices] { vertices->RedesenhaVerticesCad(); }},
    };
    for (const auto& [sinal, comando] : botoes)
        connect(&p, sinal, this, comando);
    // The register is shown before the boundaries are filled in.
    connect(&p, &PaginaFerramentasCad::cadastroDivisas, this, [this] {
        MostraPagina(QStringLiteral("tbDivisas"));
        m_comandosDivisas->MostraDivisas();
    });
    connect(&p, &PaginaFerramentasCad::realcarDivisas, this, [this] { m_paginaDivisas->RealcaDivisas(); });
    // Pressed by the user: the link is made first.
    connect(&p, &PaginaFerramentasCad::retirarRealceDivisas, this, [this] {
        if (ligacaoCad().Conecta())
            m_paginaDivisas->RetiraRealceDivisas();
    });
}
