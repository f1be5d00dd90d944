// TfTarvo: the project lifecycle: new, create, open, save, close questions, the project paths.
#include "app/ui/tarvo.h"

#include "app/registros/ui/pagina_registro.h"
#include "app/registros/ui/profissional_projeto.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/janela_tarvo_cad.h"
#include "app/ui/ligacao_projeto.h"
#include "app/ui/pergunta.h"

#include "app/core/legenda_tarvo.h"
#include "app/projeto/arquivo_projeto.h"
#include "app/projeto/caminhos_projeto.h"
#include "app/projeto/estado_projeto_lido.h"
#include "app/projeto/mescla_projeto.h"
#include "app/projeto/modelo_projeto.h"
#include "app/projeto/nome_projeto.h"
#include "geodesy/registros_area.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "common/versao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace
{

const QString kTituloSalvar = QStringLiteral("Salvar Projeto");
const QString kPerguntaSalvar = QStringLiteral("Deseja salvar as alterações deste projeto?");
const QString kErroSalvar = QStringLiteral("Erro ao Salvar Projeto");
const QString kSemNome = QStringLiteral("Por favor defina um nome para o projeto.");

} // namespace

void TfTarvo::ligaProjeto()
{
    m_projeto = std::make_unique<ModeloProjeto>();
    m_ligacaoProjeto = std::make_unique<LigacaoProjeto>(this);
    sgCadastroArea = GradeCadastroAreaDoModelo(*m_projeto);

    ganchos.novoProjeto = [this] { Novo1Click(); };
    ganchos.abrirProjeto = [this] { AbrirProjeto1Click(); };
    ganchos.salvarProjeto = [this] { SalvarProjeto1Click(); };
    ganchos.leProjeto = [this](const QString& caminho) { LeProjeto(caminho); };
    ganchos.gravaProjeto = [this](const QString& caminho) { GravaProjeto(caminho); };

    auto atualiza = [this] { AtualizaCaminhosProjeto(); };
    connect(edProjeto_NomeProjeto, &QLineEdit::textChanged, this, atualiza);
    connect(edProjeto_Diretorio, &QLineEdit::textChanged, this, atualiza);
    if (auto* dirIni = findChild<QLineEdit*>(QStringLiteral("edConf_Dir_Ini")))
        connect(dirIni, &QLineEdit::textChanged, this, atualiza);
    auto cbmcChange = [this] {
        if (edProjeto_NomeProjeto->isEnabled())
            AtualizaCaminhosProjeto();
    };
    connect(cbmc, &QComboBox::currentIndexChanged, this, cbmcChange);
    connect(cbCCI, &QComboBox::currentIndexChanged, this, cbmcChange);
    connect(edProjeto_Diretorio, &QLineEdit::editingFinished, this, [this] {
        const QString semBarra = SemSeparadorFinal(edProjeto_Diretorio->text());
        if (semBarra != edProjeto_Diretorio->text())
            edProjeto_Diretorio->setText(semBarra);
    });
    connect(edProjeto_NomeDesenho, &QLineEdit::textChanged, this, [this](const QString& desenho) {
        btnProjeto_CriarDesenho->setEnabled(!desenho.isEmpty() && pnProjeto->isEnabled());
    });
    connect(btnCriaProjeto, &QPushButton::clicked, this, &TfTarvo::CriaProjeto);
    connect(btnProjeto_CriarDesenho, &QPushButton::clicked, this, [this] {
        CriaDesenhoProjeto();
        trazCadFrente();
    });
}

ModeloProjeto& TfTarvo::projeto()
{
    return *m_projeto;
}

QString TfTarvo::ArquivoProjeto() const
{
    return CaminhosDoProjeto(ResolveCaminho(edProjeto_Diretorio->text()), NomeProjeto()).ArquivoProjeto;
}

void TfTarvo::AtualizaCaminhosProjeto()
{
    const AtualizacaoCaminhos a = ::AtualizaCaminhosProjeto(
        ResolveCaminho(edProjeto_Diretorio->text()), NomeProjeto(), cbCCI->currentText(), MeridianoCentralProjeto());
    if (a.atualizados) {
        PastaProjeto = a.caminhos.PastaProjeto;
        PastaImovel = a.caminhos.PastaImovel;
        edProjeto_NomeDesenho->setText(a.caminhos.Desenho);
    }
    btnCriaProjeto->setEnabled(a.criarProjetoHabilitado);
}

void TfTarvo::cbCCIEnter()
{
    const QString atual = cbCCI->currentText();
    QStringList itens = ItensCredenciamento(PaginaProfissionais->grade());
    const int i = IncluiCodigoCredenciado(itens, atual);
    const QSignalBlocker bloqueio(cbCCI);
    cbCCI->clear();
    cbCCI->addItems(itens);
    cbCCI->setCurrentIndex(i);
}

ModeloProjeto TfTarvo::ModeloDoFormulario() const
{
    ModeloProjeto m = *m_projeto;
    m_ligacaoProjeto->le(m);
    GradeProprietariosDoModelo(m) = PaginaProprietarios->grade();
    GradeCadastroAreaDoModelo(m) = sgCadastroArea;
    m.Areas = AreasProjeto();
    return m;
}

void TfTarvo::aplicaModelo(const ModeloProjeto& modelo, bool soPresentes)
{
    EfeitosLigacao efeitos;
    efeitos.antes.insert(
        QStringLiteral("edDados_Processo_Regional"), [this](const QString&) { gbDados_Profissional->preencheLista(); });
    efeitos.depois.insert(QStringLiteral("edDados_Profissional_Nome"), [this](const QString& nome) {
        QComboBox* lista = gbDados_Profissional->cbDados_Profissional_Nome();
        const QSignalBlocker bloqueio(lista);
        lista->setCurrentIndex(lista->findText(nome));
    });
    efeitos.depois.insert(QStringLiteral("edDados_Profissional_CodigoCredenciado"), [this](const QString& codigo) {
        QStringList itens = ItensCredenciamento(PaginaProfissionais->grade());
        const int i = IncluiCodigoCredenciado(itens, codigo);
        cbCCI->clear();
        cbCCI->addItems(itens);
        cbCCI->setCurrentIndex(i);
    });
    // Files of older versions name a ".dwg" drawing.
    efeitos.depois.insert(QStringLiteral("edProjeto_NomeDesenho"), [this](const QString& desenho) {
        edProjeto_NomeDesenho->setText(desenho.isEmpty() ? QString() : CaminhoDesenho(desenho));
    });
    efeitos.depois.insert(QStringLiteral("edPlanta_ArquivoPlantaSituacao"), [this](const QString& arquivo) {
        MostraPlantaSituacao(arquivo.isEmpty() ? QString() : ResolveCaminho(arquivo));
    });
    // The side effects belong to reading a file; a new project only empties the fields.
    m_ligacaoProjeto->aplica(modelo, soPresentes, soPresentes ? efeitos : EfeitosLigacao());

    if (soPresentes)
        MesclaLido(*m_projeto, modelo);
    else
        *m_projeto = modelo;
    if (!soPresentes || CadastroAreaPresente(modelo))
        sgCadastroArea = GradeCadastroAreaDoModelo(modelo);
    if (!soPresentes || ProprietariosPresentes(modelo)) {
        PaginaProprietarios->grade() = GradeProprietariosDoModelo(modelo);
        PaginaProprietarios->modelo().atualiza();
        PaginaProprietarios->controlador().selecionaLinha(1);
    }
    AreasProjeto() = modelo.Areas;
    AreaAtual() = 0;
    aplicaRegraPpp();
}

void TfTarvo::aplicaRegraPpp()
{
    const bool ppp = UsaPpp(GradeEstacoesDoModelo(*m_projeto));
    for (const char* nome : {"btnDados_Lev_Adic_rbmc", "btnDados_Levant_CopiarRelat"})
        if (auto* b = findChild<QWidget*>(QString::fromLatin1(nome)))
            b->setEnabled(!ppp);
}

bool TfTarvo::GravaProjeto(const QString& caminho)
{
    m_falhaGravacao = false;
    // The name becomes the project's folder and file: one that could leave it is never written.
    if (const QString problema = ProblemaNomeProjeto(NomeProjeto()); !problema.isEmpty()) {
        m_falhaGravacao = true;
        MostraMensagem(kErroSalvar, problema);
        return false;
    }
    sbGeralPaineis[0]->setText(QStringLiteral("Salvando Arquivo . . ."));
    sbGeralPaineis[0]->repaint();
    try {
        ::GravaProjeto(ModeloDoFormulario(), caminho);
    } catch (const Erro& e) {
        m_falhaGravacao = true;
        sbGeralPaineis[0]->clear();
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return false;
    }
    setWindowTitle(LegendaComProjeto(VersaoArquivo(), NomeProjeto()));
    sbGeralPaineis[0]->clear();
    edProjeto_NomeProjeto->setEnabled(false);
    edProjeto_Diretorio->setEnabled(false);
    btnCriaProjeto->setEnabled(false);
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
    if (auto* arquivo = findChild<QLineEdit*>(QStringLiteral("edPlanta_ArquivoPlantaSituacao"))) {
        arquivo->clear();
        MostraPlantaSituacao(QString());
    }
    CarregandoProjeto = true;
    pnProjeto->setEnabled(true);
    aplicaModelo(lido, true);

    const EstadoProjetoLido estado = EstadoAposLeitura(lido, caminho);
    edProjeto_Diretorio->setText(estado.pastaProjetos);
    AtualizaCaminhosProjeto();
    btnCriaProjeto->setEnabled(false);
    MontaArvoreProjeto();
    CarregandoProjeto = false;
    setWindowTitle(LegendaComProjeto(VersaoArquivo(), NomeProjeto()));
    sbGeralPaineis[0]->clear();
    SelecionaNoArvore(QStringLiteral("Projeto"));
    if (ganchos.marcaCodigosUsados)
        ganchos.marcaCodigosUsados();
    AdicionaRecente(CaminhoParaGravar(caminho));
    HabilitaPaginasProjeto(estado.paginasHabilitadas);
    HabilitaCamposProjeto(!estado.paginasHabilitadas);
    return true;
}

bool TfTarvo::perguntaSalvar(bool fechando)
{
    TrazJanelaFrente(this);
    const int r = PerguntaSimNaoCancela(kTituloSalvar, kPerguntaSalvar);
    if (r == IDCANCEL)
        return false;
    if (r != IDYES)
        return true;
    const QString pasta = edProjeto_Diretorio->text();
    const QString nome = edProjeto_NomeProjeto->text();
    if (pasta.isEmpty() || nome.isEmpty()) {
        TrazJanelaFrente(this);
        MostraMensagemSistema(kErroSalvar, kSemNome);
        return fechando; // closing goes on without saving; the other commands stop
    }
    m_falhaGravacao = false;
    if (ganchos.gravaProjeto)
        ganchos.gravaProjeto(ArquivoProjeto());
    return !m_falhaGravacao; // a project that could not be saved is not given up
}

void TfTarvo::SalvarProjeto1Click()
{
    if (edProjeto_Diretorio->text().isEmpty() || NomeProjeto().isEmpty())
        return;
    if (ganchos.gravaProjeto)
        ganchos.gravaProjeto(ArquivoProjeto());
}

void TfTarvo::AbrirProjeto1Click()
{
    if (!NomeProjeto().isEmpty() && !perguntaSalvar(false))
        return;
    const QString arquivo = escolheArquivoProjeto();
    if (arquivo.isEmpty())
        return;
    if (ganchos.leProjeto)
        ganchos.leProjeto(arquivo);
    LeCasasDecimais();
}

void TfTarvo::Novo1Click()
{
    TrazJanelaFrente(this);
    const int r = PerguntaSimNaoCancela(kTituloSalvar, kPerguntaSalvar);
    if (r == IDCANCEL)
        return;
    if (r == IDYES) {
        if (edProjeto_Diretorio->text().isEmpty() || NomeProjeto().isEmpty()) {
            MostraMensagemSistema(kErroSalvar, kSemNome);
            return;
        }
        m_falhaGravacao = false;
        if (ganchos.gravaProjeto)
            ganchos.gravaProjeto(ArquivoProjeto());
        if (m_falhaGravacao)
            return;
    }
    SelecionaNoArvore(QStringLiteral("Projeto"));
    ModeloProjeto limpo = ModeloDoFormulario();
    LimpaProjeto(limpo, configuracao().valor("edConf_Dir_Ini"));
    gbDados_Profissional->limpa();
    aplicaModelo(limpo, false);
    MostraPlantaSituacao(QString());
    AtualizaCaminhosProjeto();
    edProjeto_NomeDesenho->clear();
    MontaArvoreProjeto();
    CarregandoProjeto = false;
    setWindowTitle(LegendaSemProjeto(VersaoArquivo()));
    sbGeralPaineis[0]->clear();
    btnCriaProjeto->setEnabled(false);
    tv->setEnabled(true);
    AreaAtual() = 0;
    AreasProjeto().resize(1);
    pnNomeProjeto->setEnabled(true);
    HabilitaCamposProjeto(true);
}

void TfTarvo::CriaProjeto()
{
    const QString pasta = edProjeto_Diretorio->text();
    const QString nome = NomeProjeto();
    if (pasta.isEmpty() || nome.isEmpty())
        return;
    if (const QString problema = ProblemaNomeProjeto(nome); !problema.isEmpty()) {
        MostraMensagem(QStringLiteral("Erro!!!"), problema);
        return;
    }
    pnProjeto->setEnabled(true);
    tv->setEnabled(true);
    m_falhaGravacao = false;
    SalvarProjeto1Click();
    if (m_falhaGravacao)
        return;
    btnProjeto_CriarDesenho->setEnabled(!edProjeto_NomeDesenho->text().isEmpty());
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
    edPlanta_EscalaDesenho->setText(QStringLiteral("999"));
    if (auto* calculada = findChild<QLineEdit*>(QStringLiteral("edPlanta_EscalaCalculada")))
        calculada->clear();
    if (auto* acesso = findChild<QPlainTextEdit*>(QStringLiteral("edDados_Imovel_Acesso")))
        acesso->setPlainText(configuracao().valor("mConfig_TextoPadraoApoio_Acesso"));
    HabilitaPaginasProjeto(true);
    gbDados_Profissional->preencheLista();
    // The professional whose credential code was chosen.
    const QStringList codigos = ItensCredenciamento(PaginaProfissionais->grade());
    if (const auto i = codigos.indexOf(cbCCI->currentText()); !cbCCI->currentText().isEmpty() && i >= 0) {
        gbDados_Profissional->cbDados_Profissional_Nome()->setCurrentIndex(static_cast<int>(i));
        gbDados_Profissional->escolheProfissional(static_cast<int>(i) + 1);
    }
    HabilitaCamposProjeto(false);
    TrazJanelaFrente(this);
    SalvarProjeto1Click();
}

bool TfTarvo::CriaDesenhoProjeto()
{
    CriaEstruturaPastas();
    // Opening or creating the drawing needs the CAD; without one the rest of the project stands.
    return ganchos.desenhoProjeto && ganchos.desenhoProjeto();
}
