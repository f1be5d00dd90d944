// TfTarvo: the project lifecycle: new, create, open, save, close questions, the project paths.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/cadastros_tarvo.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_vertices.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/ligacao_configuracao.h"
#include "app/ui/ligacao_projeto.h"
#include "app/ui/pagina_comparacao.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_imovel.h"
#include "app/ui/pagina_levantamento.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pagina_processo.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "registros/ui/controlador_registro.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/profissional_projeto.h"

#include "app/core/faltas_projeto.h"
#include "app/core/legenda_tarvo.h"
#include "areas/registros_area.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/caminhos_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/estado_projeto_lido.h"
#include "projeto/mescla_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/nome_projeto.h"

#include "cad/escala_desenho.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "common/versao.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeWidget>

namespace
{

const QString kTituloSalvar = QStringLiteral("Salvar Projeto");
const QString kPerguntaSalvar = QStringLiteral("Deseja salvar as alterações deste projeto?");
const QString kErroSalvar = QStringLiteral("Erro ao Salvar Projeto");
const QString kSemNome = QStringLiteral("Por favor defina um nome para o projeto.");

// The cells of a grid read from a file; the columns keep their widths, so hidden ones stay
// hidden.
void AtribuiCelulas(GradeTexto& destino, const GradeTexto& origem)
{
    std::vector<int> larguras;
    for (int c = 0; c < destino.colunas(); ++c)
        larguras.push_back(destino.larguraColuna(c));
    destino = origem;
    for (int c = 0; c < destino.colunas() && c < static_cast<int>(larguras.size()); ++c)
        destino.defineLarguraColuna(c, larguras[static_cast<std::size_t>(c)]);
}

} // namespace

void TfTarvo::ligaProjeto()
{
    m_ligacaoProjeto = std::make_unique<LigacaoProjeto>(this);
    cadastroAreaLido();

    PaginaProjeto* p = m_paginaProjeto;
    connect(p, &PaginaProjeto::caminhosMudaram, this, &TfTarvo::AtualizaCaminhosProjeto);
    // The projects folder of the settings, whether its page is built or not.
    connect(m_ligacao, &LigacaoConfiguracao::mudou, this,
        [this, anterior = configuracao().valor("edConf_Dir_Ini")](const QString& controle) mutable {
            if (controle != u"edConf_Dir_Ini" || configuracao().valor("edConf_Dir_Ini") == anterior)
                return;
            anterior = configuracao().valor("edConf_Dir_Ini");
            AtualizaCaminhosProjeto();
        });
    // cbmcChange
    connect(p, &PaginaProjeto::escolhaMudou, this, [this] {
        if (m_paginaProjeto->nomeHabilitado())
            AtualizaCaminhosProjeto();
    });
    connect(p, &PaginaProjeto::criarProjeto, this, &TfTarvo::CriaProjeto);
    connect(p, &PaginaProjeto::desenhoDoProjeto, this, [this] {
        if (!confirmaDesenhoNovo())
            return;
        CriaDesenhoProjeto();
        trazCadFrente();
    });
    connect(p, &PaginaProjeto::criarEstruturaPastas, this, &TfTarvo::CriaEstruturaPastas);
    connect(p, &PaginaProjeto::escolherDesenho, this, &TfTarvo::escolheDesenho);
}

void TfTarvo::escolheDesenho()
{
    const QString atual = m_paginaProjeto->nomeDesenho();
    const QString pasta = atual.isEmpty() ? ResolveCaminho(m_paginaProjeto->pastaProjetos()) : atual;
    const QString arquivo = m_escolhaArquivo->abre(
        this, QStringLiteral("Desenho do Projeto"), pasta, QStringLiteral("Arquivos do AutoCAD (*.dxf)"));
    if (!arquivo.isEmpty())
        m_paginaProjeto->defineNomeDesenho(arquivo);
}

ProjetoAberto& TfTarvo::projeto()
{
    return *m_projeto;
}

QString TfTarvo::ArquivoProjeto() const
{
    return CaminhosDoProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()).ArquivoProjeto;
}

void TfTarvo::AtualizaCaminhosProjeto()
{
    const AtualizacaoCaminhos a = ::AtualizaCaminhosProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()),
        NomeProjeto(), m_paginaProjeto->codigoCredenciamento(), MeridianoCentralProjeto());
    if (a.atualizados) {
        m_projeto->PastaProjeto = a.caminhos.PastaProjeto;
        m_projeto->PastaImovel = a.caminhos.PastaImovel;
        // The drawing follows the name only while the project is being named; a project read or
        // made keeps its own.
        if (!m_projeto->CarregandoProjeto && m_paginaProjeto->nomeHabilitado())
            m_paginaProjeto->defineNomeDesenho(a.caminhos.Desenho);
    }
    // While no project is made, the page says what "Criar Projeto" still needs.
    const QString falta = m_paginaProjeto->nomeHabilitado()
        ? FaltaParaCriarProjeto(NomeProjeto(), m_paginaProjeto->pastaProjetos(),
            m_paginaProjeto->codigoCredenciamento(), MeridianoCentralProjeto())
        : QString();
    m_paginaProjeto->habilitaCriarProjeto(a.criarProjetoHabilitado, falta);
}

ModeloProjeto TfTarvo::ModeloDoFormulario() const
{
    ConstroiPaginas(); // a value never set is the default its control shows
    ModeloProjeto m = *m_projeto;
    m_ligacaoProjeto->le(m);
    GradeProprietariosDoModelo(m) = m_cadastros->proprietarios.grade();
    GradeMarcosApoioDoModelo(m) = m_paginaMarcosApoio->grade();
    m.grade(kSecaoConfrontantes) = m_paginaConfrontantes->grade();
    m.ProprietariosConfrontantes = m_paginaConfrontantes->proprietarios();
    // Rows without owners at the end are written the same way as no element at all.
    while (!m.ProprietariosConfrontantes.isEmpty() && m.ProprietariosConfrontantes.last().Proprietarios.isEmpty())
        m.ProprietariosConfrontantes.removeLast();
    return m;
}

EfeitosLigacao TfTarvo::efeitosLeitura()
{
    // Each reaches its page only when its control is there.
    EfeitosLigacao efeitos;
    efeitos.antes.insert(QStringLiteral("edDados_Processo_Regional"),
        [this](const QString&) { m_paginaProcesso->profissional().preencheLista(); });
    efeitos.depois.insert(QStringLiteral("edDados_Profissional_Nome"), [this](const QString& nome) {
        QComboBox* lista = m_paginaProcesso->profissional().cbDados_Profissional_Nome();
        const QSignalBlocker bloqueio(lista);
        lista->setCurrentIndex(lista->findText(nome));
    });
    efeitos.depois.insert(QStringLiteral("edDados_Profissional_CodigoCredenciado"),
        [this](const QString& codigo) { m_paginaProjeto->mostraCodigo(codigo); });
    // Files of older versions name a ".dwg" drawing.
    efeitos.depois.insert(QStringLiteral("edProjeto_NomeDesenho"), [this](const QString& desenho) {
        m_paginaProjeto->defineNomeDesenho(desenho.isEmpty() ? QString() : CaminhoDesenho(desenho));
    });
    // (The site-plan picture follows its own field's change.)
    return efeitos;
}

void TfTarvo::aplicaModelo(const ModeloProjeto& modelo, bool soPresentes)
{
    static const int marcaEscala = MarcaDoControle(QStringLiteral("edPlanta_EscalaDesenho"));
    const QString escalaAntes = escalaDesenho();
    // The side effects belong to reading a file; a new project only empties the fields.
    m_ligacaoProjeto->aplica(modelo, soPresentes, soPresentes ? efeitosLeitura() : EfeitosLigacao());
    // The project page's credential code follows the professional's read, also while the page
    // "Processo", where that field is, is not built.
    if (soPresentes && !m_paginaProcesso.criada() && modelo.presente(kMarcaCodigoCredenciado))
        m_paginaProjeto->mostraCodigo(modelo.valor(kMarcaCodigoCredenciado));
    // The scale page enables the pages that need a scale when its scale changes; while it is not
    // built, a scale read that changes it does.
    if (!m_paginaEscala.criada() && (!soPresentes || modelo.presente(marcaEscala))
        && modelo.valor(marcaEscala) != escalaAntes)
        m_escala->HabilitaAbasEscala(EscalaDefinida(modelo.valor(marcaEscala)).has_value());

    // The values stay in the model too, marked present: a page built later shows them.
    m_modeloAplicado = true;
    if (soPresentes) {
        MesclaLido(*m_projeto, modelo);
        for (const CampoEscalar& campo : CamposEscalares())
            if (modelo.presente(campo.marca)) {
                m_projeto->defineValor(campo.marca, modelo.valor(campo.marca));
                m_projeto->definePresente(campo.marca, true);
            }
    } else {
        m_projeto->defineModelo(modelo);
        for (const CampoEscalar& campo : CamposEscalares())
            m_projeto->definePresente(campo.marca, true);
    }
    if (m_paginaMarcosApoio.criada() && (!soPresentes || modelo.gradePresente(kSecaoMarcosApoio)))
        m_paginaMarcosApoio->defineGrade(GradeMarcosApoioDoModelo(*m_projeto));
    m_proprietariosAplicados = !soPresentes || ProprietariosPresentes(modelo);
    if (m_proprietariosAplicados) {
        AtribuiCelulas(m_cadastros->proprietarios.grade(), GradeProprietariosDoModelo(modelo));
        m_cadastros->proprietarios.modelo().atualiza();
        if (m_paginaProprietarios.criada())
            m_paginaProprietarios->controlador().selecionaLinha(1);
    }
    m_projeto->AreasProjeto() = modelo.Areas;
    m_projeto->AreaAtual() = 0;
    cadastroAreaLido();
    // A page not built yet shows the model when it is.
    if (m_paginaConfrontantes.criada())
        m_paginaConfrontantes->defineDados(
            m_projeto->grade(kSecaoConfrontantes), m_projeto->ProprietariosConfrontantes);
    aplicaRegraPpp();
    if (m_paginaComparacao.criada()) {
        if (!soPresentes || modelo.gradePresente(kSecaoAcuracia))
            m_paginaComparacao->recarrega();
        else
            m_paginaComparacao->atualiza();
    }
}

void TfTarvo::aplicaRegraPpp()
{
    if (m_paginaLevantamento.criada())
        m_paginaLevantamento->atualiza();
}

bool TfTarvo::GravaProjeto(const QString& caminho)
{
    // The name becomes the project's folder and file: one that could leave it is never written.
    if (const QString problema = ProblemaNomeProjeto(NomeProjeto()); !problema.isEmpty()) {
        MostraMensagem(kErroSalvar, problema);
        return false;
    }
    if (!m_arquivoIncompleto.isEmpty() && QFileInfo(m_arquivoIncompleto) == QFileInfo(caminho)) {
        TrazJanelaFrente(this);
        if (PerguntaSimNao(kTituloSalvar, PerguntaSalvarProjetoIncompleto(caminho)) != IDYES)
            return false;
    }
    sbGeralPaineis[0]->setText(QStringLiteral("Salvando Arquivo . . ."));
    sbGeralPaineis[0]->repaint();
    try {
        ::GravaProjeto(ModeloDoFormulario(), caminho);
    } catch (const Erro& e) {
        sbGeralPaineis[0]->clear();
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return false;
    }
    m_arquivoIncompleto.clear();
    setWindowTitle(LegendaComProjeto(VersaoArquivo(), NomeProjeto()));
    const QString desenho = gravaDesenhoProjeto();
    mostraAviso(desenho.isEmpty() ? QStringLiteral("Projeto salvo") : QStringLiteral("Projeto salvo. ") + desenho);
    m_paginaProjeto->habilitaNomeEPasta(false);
    m_paginaProjeto->habilitaCriarProjeto(false);
    AdicionaRecente(CaminhoParaGravar(caminho));
    return true;
}

bool TfTarvo::LeProjeto(const QString& caminho)
{
    ModeloProjeto lido;
    try {
        lido = ::LeProjeto(caminho); // read and checked whole before the form changes
    } catch (const Erro& e) {
        MostraMensagemSistema(QStringLiteral("Tarvo"), e.mensagem());
        return false;
    }
    // The site-plan picture file is emptied first: a file without its tag shows none. A refused
    // file empties nothing, so the open project is saved whole. (A page not built yet shows what
    // the project holds when it is.)
    if (m_paginaPlantaSituacao.criada())
        m_paginaPlantaSituacao->limpaArquivo();
    static const int marcaPlanta = MarcaDoControle(QStringLiteral("edPlanta_ArquivoPlantaSituacao"));
    m_projeto->defineValor(marcaPlanta, QString());
    m_projeto->CarregandoProjeto = true;
    m_paginaProjeto->habilitaOpcoes(true);
    aplicaModelo(lido, true);

    // What the file lacks the form kept: the state follows what the form shows.
    const EstadoProjetoLido estado = EstadoAposLeitura(caminho, NomeProjeto(), m_paginaProjeto->codigoCredenciamento(),
        MeridianoCentralProjeto(), m_projeto->grade(kSecaoEstacoes));
    m_paginaProjeto->definePastaProjetos(estado.pastaProjetos);
    AtualizaCaminhosProjeto();
    const QString desenhoProprio = desenhoProprioProjeto();
    const QString desenho = DesenhoDoProjetoLido(lido.valor(kMarcaNomeDesenho), NomeProjeto(), desenhoProprio);
    m_paginaProjeto->defineNomeDesenho(desenho);
    m_paginaProjeto->habilitaCriarProjeto(false);
    MontaArvoreProjeto();
    m_projeto->CarregandoProjeto = false;
    setWindowTitle(LegendaComProjeto(VersaoArquivo(), NomeProjeto()));
    sbGeralPaineis[0]->clear();
    SelecionaNoArvore(QStringLiteral("Projeto"));
    m_comandosVertices->MarcaCodigosUsados();
    AdicionaRecente(CaminhoParaGravar(caminho));
    HabilitaPaginasProjeto(estado.paginasHabilitadas);
    HabilitaCamposProjeto(!estado.paginasHabilitadas);
    // A drawing of its own not made yet is made by "Desenho do Projeto no AutoCAD"; another one
    // that is gone is named, never replaced.
    if (!desenho.isEmpty() && desenho != desenhoProprio && !QFileInfo::exists(desenho))
        MostraMensagem(QStringLiteral("AVISO!!!"),
            MensagemDesenhoNaoEncontrado(desenho)
                + QStringLiteral("\nEscolha o desenho pelo botão \"...\" do campo Desenho da página Projeto."));
    m_arquivoIncompleto = lido.Faltas.isEmpty() ? QString() : caminho;
    if (!lido.Faltas.isEmpty())
        MostraAviso(QStringLiteral("Tarvo"), MensagemProjetoIncompleto(caminho, lido.Faltas));
    return true;
}

QString TfTarvo::desenhoProprioProjeto() const
{
    if (NomeProjeto().isEmpty() || m_paginaProjeto->pastaProjetos().isEmpty())
        return {};
    return CaminhosDoProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()).Desenho;
}

bool TfTarvo::confirmaDesenhoNovo()
{
    const QString desenho = m_paginaProjeto->nomeDesenho();
    if (desenho.isEmpty() || desenho == desenhoProprioProjeto() || QFileInfo::exists(desenho))
        return true;
    return PerguntaSimNao(QStringLiteral("Desenho do Projeto"),
               MensagemDesenhoNaoEncontrado(desenho) + QStringLiteral("\nCriar um desenho novo com este nome?"))
        == IDYES;
}

bool TfTarvo::perguntaSalvar(bool fechando)
{
    TrazJanelaFrente(this);
    const int r = PerguntaSimNaoCancela(kTituloSalvar, kPerguntaSalvar);
    if (r == IDCANCEL)
        return false;
    if (r != IDYES)
        return true;
    if (m_paginaProjeto->pastaProjetos().isEmpty() || NomeProjeto().isEmpty()) {
        TrazJanelaFrente(this);
        MostraMensagemSistema(kErroSalvar, kSemNome);
        return fechando; // closing goes on without saving; the other commands stop
    }
    return GravaProjeto(ArquivoProjeto()); // a project that could not be saved is not given up
}

void TfTarvo::SalvarProjeto1Click()
{
    if (m_paginaProjeto->pastaProjetos().isEmpty() || NomeProjeto().isEmpty())
        return;
    GravaProjeto(ArquivoProjeto());
}

void TfTarvo::AbrirProjeto1Click()
{
    if (!NomeProjeto().isEmpty() && !perguntaSalvar(false))
        return;
    const QString arquivo = escolheArquivoProjeto();
    if (arquivo.isEmpty())
        return;
    LeProjeto(arquivo);
    LeCasasDecimais();
}

void TfTarvo::Novo1Click()
{
    TrazJanelaFrente(this);
    const int r = PerguntaSimNaoCancela(kTituloSalvar, kPerguntaSalvar);
    if (r == IDCANCEL)
        return;
    if (r == IDYES) {
        if (m_paginaProjeto->pastaProjetos().isEmpty() || NomeProjeto().isEmpty()) {
            MostraMensagemSistema(kErroSalvar, kSemNome);
            return;
        }
        if (!GravaProjeto(ArquivoProjeto()))
            return;
    }
    SelecionaNoArvore(QStringLiteral("Projeto"));
    m_arquivoIncompleto.clear();
    ModeloProjeto limpo = ModeloDoFormulario();
    LimpaProjeto(limpo, ResolveCaminho(configuracao().valor("edConf_Dir_Ini")));
    // A page not built yet takes the empty project when it is.
    if (m_paginaProcesso.criada())
        m_paginaProcesso->profissional().limpa();
    aplicaModelo(limpo, false);
    if (m_paginaPlantaSituacao.criada())
        m_paginaPlantaSituacao->MostraPlantaSituacao(QString());
    AtualizaCaminhosProjeto();
    m_paginaProjeto->defineNomeDesenho(QString());
    MontaArvoreProjeto();
    m_projeto->CarregandoProjeto = false;
    setWindowTitle(LegendaSemProjeto(VersaoArquivo()));
    sbGeralPaineis[0]->clear();
    m_paginaProjeto->habilitaCriarProjeto(false);
    tv->setEnabled(true);
    m_projeto->AreaAtual() = 0;
    m_projeto->AreasProjeto().resize(1);
    m_paginaProjeto->habilitaNomeProjeto(true);
    HabilitaCamposProjeto(true);
}

void TfTarvo::CriaProjeto()
{
    const QString nome = NomeProjeto();
    if (m_paginaProjeto->pastaProjetos().isEmpty() || nome.isEmpty())
        return;
    if (const QString problema = ProblemaNomeProjeto(nome); !problema.isEmpty()) {
        MostraMensagem(QStringLiteral("Erro!!!"), problema);
        return;
    }
    m_paginaProjeto->habilitaOpcoes(true);
    tv->setEnabled(true);
    if (!GravaProjeto(ArquivoProjeto()))
        return;
    m_paginaProjeto->habilitaCriarDesenho(!m_paginaProjeto->nomeDesenho().isEmpty());
    // The connection is checked first; without a CAD the project is still created, and one
    // warning says why and what to do.
    m_janelaCad->silenciosa = true;
    m_janelaCad->ultimoErro.clear();
    bool desenhoCriado = false;
    {
        const auto falaDeNovo = qScopeGuard([this] { m_janelaCad->silenciosa = false; });
        desenhoCriado = CriaDesenhoProjeto();
    }
    if (!desenhoCriado) {
        const QString motivo
            = m_janelaCad->ultimoErro.isEmpty() ? QStringLiteral("O CAD não está aberto.") : m_janelaCad->ultimoErro;
        MostraMensagem(QStringLiteral("AVISO!!!"),
            motivo
                + QStringLiteral("\nO projeto foi criado sem o desenho. O desenho do projeto "
                                 "poderá ser criado depois, com o CAD aberto, pelo botão "
                                 "\"Desenho do Projeto no AutoCAD\" da página Projeto."));
    }
    m_paginaEscala->limpaEscalas();
    m_paginaImovel->defineAcesso(configuracao().valor("mConfig_TextoPadraoApoio_Acesso"));
    HabilitaPaginasProjeto(true);
    GrupoProfissionalProjeto& profissional = m_paginaProcesso->profissional();
    profissional.preencheLista();
    // The professional whose credential code was chosen.
    const QString codigo = m_paginaProjeto->codigoCredenciamento();
    const QStringList codigos = ItensCredenciamento(m_cadastros->profissionais.grade());
    if (const auto i = codigos.indexOf(codigo); !codigo.isEmpty() && i >= 0) {
        profissional.cbDados_Profissional_Nome()->setCurrentIndex(static_cast<int>(i));
        profissional.escolheProfissional(static_cast<int>(i) + 1);
    }
    HabilitaCamposProjeto(false);
    TrazJanelaFrente(this);
    SalvarProjeto1Click();
}

bool TfTarvo::CriaDesenhoProjeto()
{
    CriaEstruturaPastas();
    // Opening or creating the drawing needs the CAD; without one the rest of the project stands.
    return desenhoProjetoNoCad();
}
