/*
 * Builds the property's two area pages: PaginaAreas, a register of areas with an edit group, and
 * PaginaAreaCompleta, the current area's vertex table. The register is edited through a Registro
 * and a ControladorRegistro; PaginaAreas checks a row in valida and, once applied, copies it into
 * the project's area list, where grid row r is area r-1 and row 1 is the general perimeter. It
 * then rebuilds the table from the polyline and runs the drawing routines. The polyline picked is
 * held in m_vertices and m_pontos until applied. PaginaAreaCompleta only emits signals;
 * PaginaAreas turns them into project and service calls.
 */
#include "app/ui/pagina_areas.h"
#include "areas/colunas_cadastro_area.h"

#include "areas/analise_vertices.h"
#include "areas/areas_liquidas.h"
#include "areas/consistencia_area.h"
#include "areas/ferramentas_planilha.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"
#include "platform/grade/ui/visao_grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace
{
// Order matters: positions 0 to 2 are the parcel types, 3 the gleba and 4 and 5 the two strips;
// tipoMudou, ilhaClicada and valida compare positions with the constants below, and
// MontaListaVinculo takes entries 0 and 1 as the types an area can be linked to.
const QStringList kTipos = {QStringLiteral("Matrícula"), QStringLiteral("Transcrição"), QStringLiteral("Posse"),
    QStringLiteral("Gleba"), FaixaDominio, FaixaServidao};
constexpr int kTipoGleba = 3;
constexpr int kTipoFaixaDominio = 4;
constexpr int kTipoFaixaServidao = 5;
// The link text stored for the general perimeter.
const QString kSemVinculo = QStringLiteral("Sem Vínculo");
const QString kUm = QStringLiteral("1");

// Names the widget and hands back the same pointer, so each control can be built and named inside
// one initializer.
template<class T> T* nomeado(const char* nome, T* w)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// An unticked box stores an empty text rather than "0".
QString marca(const QCheckBox* c)
{
    return c->isChecked() ? kUm : QString();
}
} // namespace

// Counts the perimeter's vertices whose code lacks one of the four type markers at positions 3 to
// 5: "ABC-M-01" gives "-M-" and is identified, while a three-letter code gives an empty middle and
// counts. Returns 0 while the register has no first row with a sequence.
int ContaVerticesNaoIdentificados(const GradeTexto& cadastro, const tArea& perimetro)
{
    if (cadastro.linhas() < 2 || cadastro.texto(1, ColunaCadastroArea::Seq).isEmpty())
        return 0;
    static const QStringList identificados
        = {QStringLiteral("-M-"), QStringLiteral("-P-"), QStringLiteral("-O-"), QStringLiteral("-V-")};
    int n = 0;
    for (const tLinhaPlanilha& l : perimetro.Linhas) {
        const QString tipo = l.Vertice.mid(3, 3).toUpper();
        if (tipo.isEmpty() || !identificados.contains(tipo))
            ++n;
    }
    return n;
}

bool ExisteAreaVinculada(const GradeTexto& cadastro, int linha)
{
    // Row 1 is the general perimeter; it counts as linked as soon as any later row has a type.
    if (linha == 1) {
        for (int r = 2; r < cadastro.linhas(); ++r)
            if (!cadastro.texto(r, ColunaCadastroArea::Tipo).isEmpty())
                return true;
        return false;
    }
    // Any other row is linked when another row's link holds the key built from this row's type and
    // name.
    const QString chave
        = ChaveArea(cadastro.texto(linha, ColunaCadastroArea::Tipo), cadastro.texto(linha, ColunaCadastroArea::Nome));
    for (int r = 2; r < cadastro.linhas(); ++r)
        if (r != linha && cadastro.texto(r, ColunaCadastroArea::Vinculo) == chave)
            return true;
    return false;
}

void RemoveAreaProjeto(tAreas& areas, int linha)
{
    // linha is a grid row, one above the list index; the last remaining area is never removed, and
    // rows outside the list are ignored: with three areas, row 3 removes index 2 and row 4 does
    // nothing.
    if (areas.size() <= 1 || linha < 1 || linha > areas.size())
        return;
    areas.removeAt(linha - 1);
}

std::optional<DiferencaArea> DiferencaAreaRegistro(const QString& calculada, const QString& registro)
{
    bool okA = false, okB = false;
    const double a = calculada.trimmed().toDouble(&okA);
    const double b = registro.trimmed().toDouble(&okB);
    // Both texts must be numbers and the registered area non-zero, or there is no difference to
    // show.
    if (!okA || !okB || b == 0)
        return std::nullopt;
    // The difference keeps its sign; the percentage is its size against the registered area: 1200
    // against 1000 gives 200 and 20%, flagged; 900 gives -100 and 10%, not flagged, since only
    // more than 10 counts.
    const double p = std::abs(a - b) / b * 100;
    return DiferencaArea {
        FormataCampo(TextoGeral(a - b), 15, 0, 2), FormataCampo(TextoGeral(p), 15, 0, 2) + u'%', p > 10};
}

namespace
{
// Headings of the vertex table: first and second line; the last eight columns have none.
const char* const kCabecalhosPlanilha[20][2]
    = {{"", "Seq"}, {"Código", "Vértice"}, {"Coord.", "Norte"}, {"Coord.", "Este"}, {"Método", "Aplicado"},
        {"", "Azimute"}, {"", "Distância"}, {"Arquivo", "Rinex"}, {"Tipo", "Divisa"}, {"Margem", "Dir/Esq"},
        {"Montante/", "Jusante"}, {"Nome do", "Confrontante"}, {"Código", "SNCR"}, {"", "Longitude"}, {"RMS", "Long"},
        {"", "Latitude"}, {"RMS", "Lat"}, {"Altitude", "Elipsoidal"}, {"RMS", "Alt"}, {"Fator de", "Escala"}};
// Thirty columns, one per field of CamposLinha; the ten after the twentieth have no heading and
// start hidden.
constexpr int kColunasPlanilha = 30;
constexpr int kLargurasPlanilha[20]
    = {40, 110, 110, 110, 60, 80, 80, 90, 50, 60, 70, 160, 110, 150, 50, 150, 50, 80, 50, 90};
// The neighbour's name column, tinted when ConfrontanteAusente reports the line's neighbour
// missing.
constexpr int kColunaConfrontante = 11;
// The columns that the table shows or hides together, at their design widths.
const QList<std::pair<int, int>> kLargurasOpcionais
    = {{4, 60}, {7, 90}, {8, 50}, {9, 60}, {10, 70}, {11, 160}, {12, 110}, {14, 50}, {16, 50}, {17, 80}, {18, 50}};

// The order is the grid's column order: the column constants further down (1 vertex, 2 north, 3
// east, 4 method, 20 and 21 computed north and east) and kColunaConfrontante depend on it.
QStringList CamposLinha(const tLinhaPlanilha& l)
{
    return {l.Sequencia, l.Vertice, l.Norte, l.Este, l.Metodo, l.Azimute, l.Distancia, l.ArquivoRinex, l.TipoDivisa,
        l.Margem, l.MontanteJusante, l.Confrontante, l.CodigoSncr, l.Longitude, l.RmsLongitude, l.Latitude,
        l.RmsLatitude, l.Altitude, l.RmsAltitude, l.FatorEscala, l.NorteCalculo, l.EsteCalculo, l.IdConfrontante,
        l.HandleDivisa, l.LadoDivisa, l.NomeDivisa, l.PavimentoDivisa, l.SentidoDivisa, l.TrechoDivisa,
        l.DominioDivisa};
}
} // namespace

bool PreenchePlanilha(GradeTexto& grade, const tArea& area)
{
    grade.limpaDados();
    // Two lines or fewer make no table: the grid stays cleared and false tells the caller to leave
    // the labels alone.
    if (area.Linhas.size() <= 2)
        return false;
    grade.defineLinhas(int(area.Linhas.size()) + 1);
    // Converted once and kept.
    static const std::uint32_t ausente = HexaParaCor(QStringLiteral("FFC6CE"));
    // Line r goes to grid row r+1, below the heading.
    for (int r = 0; r < area.Linhas.size(); ++r) {
        const tLinhaPlanilha& l = area.Linhas[r];
        grade.defineLinha(r + 1, CamposLinha(l));
        grade.defineCorCelula(r + 1, kColunaConfrontante, ConfrontanteAusente(l) ? ausente : CorBranca);
    }
    return true;
}

PaginaAreaCompleta::PaginaAreaCompleta(const ProjetoAberto& projeto, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaAreaCompleta"), folha)
    , m_projeto(projeto)
    , m_modelo(kColunasPlanilha, this)
    , m_visao(nomeado("sgAreas", new VisaoGrade))
    , m_nome(nomeado("lbArea_Comp_Nome", new QLabel))
    , m_area(nomeado("lbArea_Comp_Area", new QLabel))
    , m_perimetro(nomeado("lbArea_Comp_Perimetro", new QLabel))
    , m_sentido(nomeado("lbArea_Sentido", new QLabel))
    , m_menu(nomeado("pmPlanilhaArea", new QMenu(this)))
{
    QStringList cabecalhos;
    for (const auto& [primeira, segunda] : kCabecalhosPlanilha) {
        const QString p = QString::fromUtf8(primeira), s = QString::fromUtf8(segunda);
        cabecalhos << p + u'\n' + s; // an empty first line keeps the word on the second
    }
    while (cabecalhos.size() < kColunasPlanilha)
        cabecalhos << QString();
    GradeTexto& g = m_modelo.grade();
    g.defineCabecalho(cabecalhos);
    for (int c = 0; c < kColunasPlanilha; ++c)
        g.defineLarguraColuna(c, cabecalhos[c].isEmpty() ? -1 : kLargurasPlanilha[c]);
    // The optional columns' design widths, kept so showing them after hiding restores each width.
    m_larguras = kLargurasOpcionais;
    m_visao->setWordWrap(false);
    QFont negrito = m_nome->font();
    negrito.setBold(true);
    m_nome->setFont(negrito);
    MostraColunasAoClicar(m_nome, *m_visao, false);
    auto* rotulos = new QHBoxLayout;
    rotulos->addWidget(m_nome);
    rotulos->addStretch();
    for (QLabel* l : {m_area, m_perimetro, m_sentido})
        rotulos->addWidget(l);
    // The commands on lines of their own, so the labels keep their width: the checks, then the
    // drawings.
    auto* botoes = new QHBoxLayout;
    auto* desenhos = new QHBoxLayout;
    auto* analisar = nomeado("JvXPButton21", new QPushButton(QStringLiteral("Analisar Área")));
    connect(analisar, &QPushButton::clicked, this, &PaginaAreaCompleta::analisarArea);
    botoes->addWidget(analisar);
    auto* rinex = nomeado("Button14", new QPushButton(QStringLiteral("Localizar Arquivos Rinex")));
    connect(rinex, &QPushButton::clicked, this, &PaginaAreaCompleta::localizarRinex);
    botoes->addWidget(rinex);
    auto* divisas = nomeado("JvXPButton23", new QPushButton(QStringLiteral("Localizar Divisas e Confrontantes")));
    connect(divisas, &QPushButton::clicked, this, &PaginaAreaCompleta::localizarDivisas);
    botoes->addWidget(divisas);
    auto* tabela = nomeado("Button17", new QPushButton(QStringLiteral("Desenhar Tabela de Coordenadas no AutoCAD")));
    connect(tabela, &QPushButton::clicked, this, &PaginaAreaCompleta::desenharTabela);
    desenhos->addWidget(tabela);
    auto* desenhar = nomeado("JvXPButton45", new QPushButton(QStringLiteral("Desenhar Área no AutoCAD")));
    connect(desenhar, &QPushButton::clicked, this, &PaginaAreaCompleta::desenharArea);
    desenhos->addWidget(desenhar);
    auto* kml = nomeado("btGoogleEarth", new QPushButton(QStringLiteral("Desenhar Área no Google Earth")));
    connect(kml, &QPushButton::clicked, this, &PaginaAreaCompleta::desenharGoogleEarth);
    desenhos->addWidget(kml);
    // The documents of the area: generate and open.
    auto* documentos = new QHBoxLayout;
    // The four document commands as one table; the two open buttons are picked out by their signal
    // so HabilitaAbrirDocumentos below can reach them.
    const struct {
        const char* nome;
        const char* texto;
        void (PaginaAreaCompleta::*sinal)();
    } comandos[] = {
        {"Button13", "Gerar Memorial Descritivo", &PaginaAreaCompleta::gerarMemorial},
        {"btnAreas_VisualizarMemorial", "Abrir Memorial Descritivo", &PaginaAreaCompleta::abrirMemorial},
        {"Button19", "Gerar Planilha de Cálculo de Área", &PaginaAreaCompleta::gerarPlanilhaCalculo},
        {"btnAreas_VisualizarCalculo", "Abrir Planilha de Cálculo de Área", &PaginaAreaCompleta::abrirPlanilhaCalculo},
    };
    for (const auto& c : comandos) {
        auto* b = nomeado(c.nome, new QPushButton(QString::fromUtf8(c.texto)));
        connect(b, &QPushButton::clicked, this, c.sinal);
        documentos->addWidget(b);
        if (c.sinal == &PaginaAreaCompleta::abrirMemorial)
            m_abrirMemorial = b;
        if (c.sinal == &PaginaAreaCompleta::abrirPlanilhaCalculo)
            m_abrirPlanilha = b;
    }
    // Both open buttons start disabled until PaginaAreas finds the files.
    HabilitaAbrirDocumentos(false, false);
    auto* planilhas = new QHBoxLayout;
    // Returns the button so the one that opens the data sheet can be kept.
    const auto botao = [&](const char* nome, const char* texto, void (PaginaAreaCompleta::*sinal)()) {
        auto* b = nomeado(nome, new QPushButton(QString::fromUtf8(texto)));
        connect(b, &QPushButton::clicked, this, sinal);
        planilhas->addWidget(b);
        return b;
    };
    botao("btPlanilhaDados_Gerar", "Gerar Planilha de Dados Cartográficos", &PaginaAreaCompleta::gerarPlanilhaDados);
    m_abrirPlanilhaDados = botao(
        "btPlanilhaDados_Abrir", "Abrir Planilha de Dados Cartográficos", &PaginaAreaCompleta::abrirPlanilhaDados);
    // Enabled only through habilitaAbrirPlanilhaDados; the SIGEF buttons are not kept and stay
    // enabled.
    m_abrirPlanilhaDados->setEnabled(false);
    botao("btPlanilhaSigef_Gerar", "Gerar Planilha SIGEF", &PaginaAreaCompleta::gerarPlanilhaSigef);
    botao("btPlanilhaSigef_Abrir", "Abrir Planilha SIGEF", &PaginaAreaCompleta::abrirPlanilhaSigef);
    botoes->addStretch();
    desenhos->addStretch();
    documentos->addStretch();
    planilhas->addStretch();
    corpo()->addLayout(rotulos);
    corpo()->addLayout(botoes);
    corpo()->addLayout(desenhos);
    corpo()->addLayout(documentos);
    corpo()->addLayout(planilhas);
    corpo()->addWidget(m_visao, 1);
    m_visao->defineModelo(&m_modelo);
    // Called after the model is set, since it gives the view its column widths from the grid.
    AjustaColunasPlanilha(true);

    // Each action is named so the aboutToShow handler can find the two sense actions again by
    // name.
    const auto item = [this](const char* nome, const QString& texto, auto&& acao) {
        QAction* a = m_menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, acao);
    };
    item("miVisualizarPonto", QStringLiteral("Visualizar Ponto Selecionado no AutoCAD"),
        [this] { emit visualizarPonto(linhaEscolhida()); });
    item("miEditarPonto", QStringLiteral("Editar Ponto"), [this] { emit editarPonto(linhaEscolhida()); });
    m_menu->addSeparator();
    item("miIniciarNorte", QStringLiteral("Iniciar no Ponto mais ao Norte"), [this] { emit iniciarNoNorte(); });
    item("miIniciarSelecionado", QStringLiteral("Iniciar no ponto selecionado"),
        [this] { emit iniciarNaLinha(linhaEscolhida()); });
    m_menu->addSeparator();
    item("miSentidoHorario", QStringLiteral("Mudar área para Sentido Horário"), [this] { emit mudarParaHorario(); });
    item("miInverterSentido", QStringLiteral("Inverter Sentido da Área"), [this] { emit inverterSentido(); });
    m_menu->addSeparator();
    item("miExportarTxt", QStringLiteral("Exportar Arquivo TXT"), [this] { emit exportarTxt(); });
    // The sense actions are enabled afresh each time the menu opens, from m_sentidoAlteravel.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        const bool alteravel = m_sentidoAlteravel();
        for (const char* nome : {"miSentidoHorario", "miInverterSentido"})
            m_menu->findChild<QAction*>(QString::fromLatin1(nome))->setEnabled(alteravel);
    });
    m_visao->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right button takes the cell under the mouse first, so the menu acts on it.
    connect(m_visao, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex celula = m_visao->indexAt(p);
        if (celula.isValid())
            m_visao->setCurrentIndex(celula);
        m_menu->popup(m_visao->viewport()->mapToGlobal(p));
    });
}

void PaginaAreaCompleta::atualizaGrade()
{
    m_modelo.atualiza();
}

void PaginaAreaCompleta::habilitaAbrirPlanilhaDados(bool existe)
{
    m_abrirPlanilhaDados->setEnabled(existe);
}

// The first selected row, or 0 (the heading) when none; NumeroCelula rejects row 0, and
// IniciaNaLinha turns it into line -1.
int PaginaAreaCompleta::linhaEscolhida() const
{
    const QList<int> linhas = m_visao->linhasSelecionadas();
    return linhas.isEmpty() ? 0 : linhas.first();
}

void PaginaAreaCompleta::AjustaColunasPlanilha(bool mostra)
{
    GradeTexto& g = m_modelo.grade();
    // Shows the optional columns at their design widths or hides them with -1, then gives every
    // visible column its grid width in the view.
    for (const auto& [coluna, largura] : m_larguras)
        g.defineLarguraColuna(coluna, mostra ? largura : -1);
    m_visao->aplicaColunasOcultas();
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.colunaOculta(c))
            m_visao->setColumnWidth(c, g.larguraColuna(c));
}

void PaginaAreaCompleta::MostraPlanilha(int indice)
{
    // An index outside the project's areas leaves the page as it is.
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    const tArea& area = m_projeto.AreasProjeto()[indice];
    const bool mostra = PreenchePlanilha(m_modelo.grade(), area);
    m_modelo.atualiza();
    AjustaColunasPlanilha(true);
    // A table too short to show stops here: the grid is emptied but the labels keep their previous
    // texts.
    if (!mostra)
        return;
    // Area 0 is labelled as the general perimeter.
    const RotulosPlanilha r = TextosRotulosPlanilha(area, indice == 0, m_projeto.CasasPlanilha());
    m_nome->setText(r.nome);
    m_area->setText(r.area);
    m_perimetro->setText(r.perimetro);
    m_sentido->setText(r.sentido);
}

PaginaAreas::PaginaAreas(ProjetoAberto& projeto, ServicosAreas servicos, QWidget* folha, QWidget* completa)
    : PaginaTarvo(QStringLiteral("PaginaAreas"), folha)
    , m_projeto(projeto)
    , m_servicos(std::move(servicos))
    , m_rotinas(std::make_unique<RotinasAreas>())
    , m_modelo(kColunasCadastroArea, this)
    , m_visao(nomeado("sgCadastroArea", new VisaoGrade))
    , m_grupo(nomeado("gbArea_cadastro", new QGroupBox(QStringLiteral("Dados da Área"))))
    , m_remanescente(2, this)
    , m_visaoRemanescente(nomeado("sgArea_AreaRemanescente", new VisaoGrade))
    , m_completa(new PaginaAreaCompleta(projeto, completa))
{
    // The order matters: ligaRegistro connects widgets that criaCadastro and criaGrupoEdicao
    // create, and MostraArea needs the register built there.
    ligaAreaCompleta();
    criaCadastro();
    criaGrupoEdicao();
    ligaRegistro();
    MostraArea(1);
}

void PaginaAreas::ligaAreaCompleta()
{
    // Mode 0 of the analysis: the current area, with the message when nothing is found.
    connect(m_completa, &PaginaAreaCompleta::analisarArea, this,
        [this] { AnalisaVertices(m_projeto.AreaAtual(), false, Utilizados()); });
    // Rinex files of the current area only.
    connect(m_completa, &PaginaAreaCompleta::localizarRinex, this,
        [this] { m_rotinas->LocalizaRinex(m_projeto.AreaAtual()); });
    connect(m_completa, &PaginaAreaCompleta::visualizarPonto, this, &PaginaAreas::VisualizaPonto);
    connect(m_completa, &PaginaAreaCompleta::editarPonto, this, &PaginaAreas::EditaPonto);
    connect(m_completa, &PaginaAreaCompleta::iniciarNoNorte, this, &PaginaAreas::IniciaNoNorte);
    connect(m_completa, &PaginaAreaCompleta::iniciarNaLinha, this, &PaginaAreas::IniciaNaLinha);
    connect(m_completa, &PaginaAreaCompleta::mudarParaHorario, this, &PaginaAreas::MudaParaHorario);
    connect(m_completa, &PaginaAreaCompleta::inverterSentido, this, &PaginaAreas::InverteSentido);
    // The open buttons are rechecked only after a generation reports success.
    connect(m_completa, &PaginaAreaCompleta::gerarMemorial, this, [this] {
        if (m_servicos.geraMemorial(m_projeto.AreaAtual()))
            HabilitaDocumentos();
    });
    connect(m_completa, &PaginaAreaCompleta::gerarPlanilhaCalculo, this, [this] {
        if (m_servicos.geraPlanilhaCalculo(m_projeto.AreaAtual()))
            HabilitaDocumentos();
    });
    // Opens only a named file that exists.
    connect(m_completa, &PaginaAreaCompleta::abrirMemorial, this, [this] {
        if (const QString a = m_servicos.arquivoMemorial(m_projeto.AreaAtual()); !a.isEmpty() && QFileInfo::exists(a))
            m_servicos.abreDocumento(a);
    });
    connect(m_completa, &PaginaAreaCompleta::abrirPlanilhaCalculo, this, [this] {
        if (const QString a = m_servicos.arquivoPlanilhaCalculo(m_projeto.AreaAtual());
            !a.isEmpty() && QFileInfo::exists(a))
            m_servicos.abreDocumento(a);
    });
}

void PaginaAreas::criaCadastro()
{
    MostraColunasAoClicar(adicionaTitulo(QStringLiteral("Cadastro das Áreas da Propriedade")), *m_visao, true);
    auto* linhaGrade = new QHBoxLayout;
    linhaGrade->addWidget(m_visao, 1);
    auto* botoes = new QVBoxLayout;
    m_adicionar = nomeado("btnArea_Cadastro_Adicionar", new QPushButton(QStringLiteral("Adicionar")));
    m_editar = nomeado("btnArea_Cadastro_Editar", new QPushButton(QStringLiteral("Editar")));
    m_apagar = nomeado("btnArea_Cadastro_Apagar", new QPushButton(QStringLiteral("Apagar")));
    m_realcar = nomeado("btnRealcarArea", new QPushButton(QStringLiteral("Realçar Área Selecionada no AutoCAD")));
    m_realcarTodas
        = nomeado("btnArea_RealcarTodas", new QPushButton(QStringLiteral("Realçar Todas as Áreas no AutoCAD")));
    m_retirarRealce
        = nomeado("btnTirarRealceArea", new QPushButton(QStringLiteral("Retirar Realçe das Áreas no AutoCAD")));
    for (QPushButton* b : {m_adicionar, m_editar, m_apagar, m_realcar, m_realcarTodas, m_retirarRealce})
        botoes->addWidget(b);
    botoes->addStretch();
    linhaGrade->addLayout(botoes);
    auto* remanescente = new QVBoxLayout;
    remanescente->addWidget(new QLabel(QStringLiteral("Área Remanescente")));
    remanescente->addWidget(m_visaoRemanescente, 1);
    m_remanescente.grade().defineCabecalho({QStringLiteral("Área"), QStringLiteral("Remanescente (m2)")});
    m_visaoRemanescente->defineModelo(&m_remanescente);
    // Width capped so the register grid takes the spare room.
    m_visaoRemanescente->setMaximumWidth(260);
    linhaGrade->addLayout(remanescente);
    corpo()->addLayout(linhaGrade, 1);
}

void PaginaAreas::criaGrupoEdicao()
{
    // Each field's label is kept as a member so tipoMudou and MostraArea can hide a field and its
    // label together.
    auto* f = new QFormLayout(m_grupo);
    m_tipo = nomeado("edArea_Cadastro_Tipo", new QComboBox);
    m_tipo->addItems(kTipos);
    // Shown in place of the type list when the row is the general perimeter.
    m_rotuloPerimetro = nomeado("lbArea_PerimGeral", new QLabel(PerimetroGeral));
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(m_tipo);
    tipos->addWidget(m_rotuloPerimetro);
    m_rotuloTipo = new QLabel(QStringLiteral("Tipo de Área"));
    f->addRow(m_rotuloTipo, tipos);
    m_rotuloNome = nomeado("lbArea_NomeArea", new QLabel(QStringLiteral("Número")));
    m_nome = nomeado("edArea_Nome_Numero", new QLineEdit);
    f->addRow(m_rotuloNome, m_nome);
    m_rotuloVinculo = new QLabel(QStringLiteral("Vinculado à:"));
    m_vinculo = nomeado("edArea_Vinculado", new QComboBox);
    f->addRow(m_rotuloVinculo, m_vinculo);
    m_rotuloTrecho = new QLabel(QStringLiteral("Trecho:"));
    m_trecho = nomeado("edArea_Trecho", new QLineEdit);
    f->addRow(m_rotuloTrecho, m_trecho);
    m_rotuloRgi = new QLabel(QStringLiteral("Área Indicada no Registro de Imóveis"));
    m_rgi = nomeado("edArea_AreaRGI", new QLineEdit);
    f->addRow(m_rotuloRgi, m_rgi);
    m_rotuloDetalhes = new QLabel(QStringLiteral("Observações:"));
    m_detalhes = nomeado("edArea_Detalhes", new QPlainTextEdit);
    m_detalhes->setMaximumHeight(60);
    f->addRow(m_rotuloDetalhes, m_detalhes);
    m_handle = nomeado("edArea_HandlePolilinha", new QLineEdit);
    m_handle->setReadOnly(true);
    f->addRow(QStringLiteral("Identificação da Polilinha"), m_handle);
    m_area = nomeado("edArea_Area", new QLineEdit);
    m_area->setReadOnly(true);
    f->addRow(QStringLiteral("Área Calculada"), m_area);
    m_rotuloDiferenca = new QLabel(QStringLiteral("Diferença entre áreas"));
    m_diferenca = nomeado("edArea_Diferenca_area", new QLineEdit);
    m_diferenca->setReadOnly(true);
    m_percentual = nomeado("lbArea_Diferenca_perc", new QLabel);
    m_percentual->setMinimumWidth(80);
    auto* diferenca = new QHBoxLayout;
    diferenca->addWidget(m_diferenca);
    diferenca->addWidget(m_percentual);
    f->addRow(m_rotuloDiferenca, diferenca);
    m_ilha
        = nomeado("cbArea_Ilha", new QCheckBox(QStringLiteral("ILHA - Área sem confrontação com o Perímetro Geral")));
    m_publica = nomeado(
        "cbArea_Publica", new QCheckBox(QStringLiteral("Estrada municipal sem faixa de domínio ou Área Pública")));
    m_outro = nomeado("cbArea_Confront", new QCheckBox(QStringLiteral("Esta área ILHA pertence a outro proprietário")));
    for (QCheckBox* c : {m_ilha, m_publica, m_outro})
        f->addRow(c);
    m_selecionar
        = nomeado("btnArea_Cadastro_SelecionarArea", new QPushButton(QStringLiteral("Selecionar Área no AutoCAD")));
    m_criar = nomeado("JvXPButton6", new QPushButton(QStringLiteral("Criar Área no AutoCAD")));
    m_aplicar = nomeado("btnArea_Cadastro_Aplicar", new QPushButton(QStringLiteral("Aplicar")));
    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {m_selecionar, m_criar, m_aplicar})
        acoes->addWidget(b);
    f->addRow(acoes);
    // Shown while a call waits on the drawing, hidden otherwise.
    m_aguardando = new TTarvoPanel(QStringLiteral("pnAguardandoAutoCad6"), m_grupo);
    auto* aviso = new QVBoxLayout(m_aguardando);
    aviso->addWidget(new QLabel(QStringLiteral("Aguardando AutoCAD...")));
    f->addRow(m_aguardando);
    m_aguardando->hide();
    corpo()->addWidget(m_grupo);
}

void PaginaAreas::ligaRegistro()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgCadastroArea");
    // Thirteen headings; the eight after the area have none.
    d.cabecalhos = {QStringLiteral("Seq"), QStringLiteral("Tipo de Área"), QStringLiteral("Nome"),
        QStringLiteral("Vínculo"), QStringLiteral("Área (m2)"), {}, {}, {}, {}, {}, {}, {}, {}};
    d.perguntaApagar = [](const CamposRegistro& c) {
        return QStringLiteral("Deseja Realmente a apagar o registro da ") + c.value(ColunaCadastroArea::Tipo)
            + QStringLiteral(" - ") + c.value(ColunaCadastroArea::Nome);
    };
    // valida gives an empty text when the row may be applied, otherwise the refusal to show.
    d.valida = [this](const CamposRegistro&, const GradeTexto&, int linha) { return valida(linha); };
    // The perimeter row always gets the perimeter's type and name and the "Sem Vínculo" link; any
    // other row left without a link hangs from the general perimeter.
    d.completaLinha = [this](GradeTexto& g, int linha) {
        if (perimetro(linha)) {
            g.defineTexto(linha, ColunaCadastroArea::Tipo, PerimetroGeral);
            g.defineTexto(linha, ColunaCadastroArea::Nome, PerimetroGeral);
            g.defineTexto(linha, ColunaCadastroArea::Vinculo, kSemVinculo);
        } else if (g.texto(linha, ColunaCadastroArea::Vinculo).isEmpty()) {
            g.defineTexto(linha, ColunaCadastroArea::Vinculo, PerimetroGeral);
        }
    };
    m_registro = std::make_unique<Registro>(std::move(d), m_modelo.grade());
    m_visao->defineModelo(&m_modelo);
    m_visao->aplicaColunasOcultas();
    BotoesRegistro b;
    b.aplicar = m_aplicar;
    // The type first: its change fills the link list and unticks the boxes.
    const QList<CampoRegistro> campos = {
        {ColunaCadastroArea::Tipo, m_tipo, ModoCampo::ComboTexto},
        {ColunaCadastroArea::Ilha, m_ilha, ModoCampo::MarcaOuVazio},
        {ColunaCadastroArea::Publica, m_publica, ModoCampo::MarcaOuVazio},
        {ColunaCadastroArea::OutroProprietario, m_outro, ModoCampo::MarcaOuVazio},
        {ColunaCadastroArea::Vinculo, m_vinculo, ModoCampo::ComboTexto},
        {ColunaCadastroArea::Nome, m_nome},
        {ColunaCadastroArea::Area, m_area},
        {ColunaCadastroArea::Trecho, m_trecho},
        {ColunaCadastroArea::AreaRegistro, m_rgi},
        {ColunaCadastroArea::Polilinha, m_handle},
        {ColunaCadastroArea::Observacoes, m_detalhes},
    };
    // Connected before the controller is built, so on these signals these handlers run ahead of
    // any the controller connects.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &PaginaAreas::tipoMudou);
    connect(m_ilha, &QCheckBox::clicked, this, &PaginaAreas::ilhaClicada);
    connect(m_publica, &QCheckBox::clicked, this, &PaginaAreas::publicaClicada);
    connect(m_outro, &QCheckBox::clicked, this, &PaginaAreas::outroProprietarioClicado);
    m_controlador = std::make_unique<ControladorRegistro>(
        *m_registro, m_modelo, *m_visao, m_grupo, b, campos, m_servicos.dialogos);
    // After the controller's own handler: the layout of the row shown.
    connect(m_visao, &VisaoGrade::linhaSelecionada, this, [this](int linha) {
        // While a row is being edited, moving in the grid does not redo the edit group's layout.
        if (!m_registro->emEdicao()) {
            linhaEscolhida(linha);
            MostraArea(linha);
        }
    });
    connect(m_controlador.get(), &ControladorRegistro::aplicado, this, &PaginaAreas::aplicado);
    connect(m_controlador.get(), &ControladorRegistro::gradeAlterada, this, &PaginaAreas::cadastroAlterado);
    connect(m_adicionar, &QPushButton::clicked, this, &PaginaAreas::adicionar);
    connect(m_editar, &QPushButton::clicked, this, &PaginaAreas::editar);
    connect(m_apagar, &QPushButton::clicked, this, &PaginaAreas::apagar);
    connect(m_selecionar, &QPushButton::clicked, this, &PaginaAreas::selecionaArea);
    connect(m_criar, &QPushButton::clicked, this, &PaginaAreas::criaArea);
    connect(m_realcar, &QPushButton::clicked, this, &PaginaAreas::realcaArea);
    connect(m_realcarTodas, &QPushButton::clicked, this, [this] { m_rotinas->RealcaTodasAreas(); });
    connect(m_retirarRealce, &QPushButton::clicked, this, [this] { m_rotinas->RetiraRealceAreas(); });
    // The difference follows the registered area as it is typed.
    connect(m_rgi, &QLineEdit::textChanged, this, &PaginaAreas::atualizaDiferenca);
}

PaginaAreas::~PaginaAreas() = default;

void PaginaAreas::defineRotinas(std::unique_ptr<RotinasAreas> rotinas)
{
    // A null argument puts back the default routines, so m_rotinas is never null.
    m_rotinas = rotinas ? std::move(rotinas) : std::make_unique<RotinasAreas>();
}

void PaginaAreas::gradeLida()
{
    // After the register's grid was filled from outside: the view is refreshed with its hidden
    // columns and the first row is selected.
    m_modelo.atualiza();
    m_visao->aplicaColunasOcultas();
    selecionaLinha(1);
}

void PaginaAreas::selecionaLinha(int linha)
{
    m_controlador->selecionaLinha(linha);
    // The register may settle on another row than the one asked for, so the buttons and layout
    // follow linhaAtual, not the argument.
    if (!m_registro->emEdicao()) {
        linhaEscolhida(m_registro->linhaAtual());
        MostraArea(m_registro->linhaAtual());
    }
}

// The row argument is unused: the buttons depend on the perimeter row alone.
void PaginaAreas::linhaEscolhida(int)
{
    const GradeTexto& g = m_modelo.grade();
    // Highlighting needs at least the perimeter registered.
    m_realcar->setEnabled(!g.texto(1, ColunaCadastroArea::Tipo).isEmpty());
    // A "1" in the perimeter's observations locks the register's rows.
    if (g.texto(1, ColunaCadastroArea::Observacoes) == kUm) {
        m_adicionar->setEnabled(false);
        m_apagar->setEnabled(false);
    } else {
        m_adicionar->setEnabled(true);
        m_apagar->setEnabled(true);
    }
}

void PaginaAreas::realcaArea()
{
    // Grid row to area index.
    m_rotinas->RealcaArea(m_registro->linhaAtual() - 1);
}

void PaginaAreas::AreaRemanescente()
{
    ::AreaRemanescente(m_modelo.grade(), m_remanescente.grade());
    m_remanescente.atualiza();
}

VerticesUtilizados PaginaAreas::Utilizados() const
{
    // With no table of used vertices the analysis gets an empty point set.
    const GradeTexto* tabela = m_servicos.verticesUtilizados();
    return VerticesUtilizados(tabela ? VerticesUtilizadosParaPontos(*tabela) : tPontos {});
}

void PaginaAreas::AnalisaVertices(int indice, bool cadastro, const VerticesUtilizados& utilizados)
{
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    tArea& area = m_projeto.AreasProjeto()[indice];
    try {
        // Index 0 is analysed as the general perimeter.
        QStringList erros = ::AnalisaVertices(area, indice == 0, utilizados);
        // Asked for by the button, a clean table is said in the findings window itself.
        if (erros.isEmpty() && !cadastro)
            erros.append(MensagemNenhumErroTabela);
        if (!erros.isEmpty())
            m_servicos.listaErros(TituloAnaliseVertices(area, indice == 0), erros);
    } catch (const Erro& e) {
        // A failing analysis is shown as a warning and the page carries on.
        m_servicos.dialogos.aviso(e.mensagem());
    }
}

void PaginaAreaCompleta::HabilitaAbrirDocumentos(bool memorial, bool planilha)
{
    m_abrirMemorial->setEnabled(memorial);
    m_abrirPlanilha->setEnabled(planilha);
}

void PaginaAreas::HabilitaDocumentos()
{
    // A document counts only when its name is known and the file exists.
    const auto existe = [](const QString& arquivo) { return !arquivo.isEmpty() && QFileInfo::exists(arquivo); };
    m_completa->HabilitaAbrirDocumentos(existe(m_servicos.arquivoMemorial(m_projeto.AreaAtual())),
        existe(m_servicos.arquivoPlanilhaCalculo(m_projeto.AreaAtual())));
}

void PaginaAreas::AtivaPaginaAreas(int area)
{
    // A negative area keeps the current area and its table; the rest runs all the same.
    if (area >= 0) {
        m_projeto.AreaAtual() = area;
        m_completa->AjustaColunasPlanilha(true);
        m_completa->MostraPlanilha(area);
    }
    HabilitaDocumentos();
    AreaRemanescente();
    // The edit group stays disabled until an add or an edit opens it.
    m_grupo->setEnabled(false);
    emit areaAtivada(area);
}

void PaginaAreas::MostraArea(int linha)
{
    // Re-enabled here because editar disables them for an area others are linked to.
    m_tipo->setEnabled(true);
    m_nome->setEnabled(true);
    m_ilha->setEnabled(true);
    const GradeTexto& g = m_modelo.grade();
    // linha -1 is a new row; it counts as the general perimeter only when the grid has two rows
    // and the register is on row 1.
    const bool pg = linha == 1 || (linha == -1 && g.linhas() == 2 && m_registro->linhaAtual() == 1);
    for (QWidget* w : {static_cast<QWidget*>(m_tipo), static_cast<QWidget*>(m_rotuloTipo)})
        w->setVisible(!pg);
    m_rotuloPerimetro->setVisible(pg);
    for (QWidget* w : {static_cast<QWidget*>(m_rotuloVinculo), static_cast<QWidget*>(m_vinculo),
             static_cast<QWidget*>(m_rotuloTrecho), static_cast<QWidget*>(m_trecho), static_cast<QWidget*>(m_rotuloRgi),
             static_cast<QWidget*>(m_rgi), static_cast<QWidget*>(m_rotuloNome), static_cast<QWidget*>(m_nome),
             static_cast<QWidget*>(m_rotuloDetalhes), static_cast<QWidget*>(m_detalhes),
             static_cast<QWidget*>(m_rotuloDiferenca), static_cast<QWidget*>(m_diferenca),
             static_cast<QWidget*>(m_percentual)})
        w->setVisible(!pg);
    // The perimeter has no boxes: they are unticked and hidden.
    if (pg) {
        for (QCheckBox* c : {m_ilha, m_publica, m_outro}) {
            c->setChecked(false);
            c->hide();
        }
    } else {
        // Lays the fields out for the type shown and unticks every box; the stored values are put
        // back below.
        tipoMudou();
        // The controller put the row's texts in; the boxes and the link follow the type rules.
        const int r = linha == -1 ? 10000 : linha;
        // A new row was mapped to 10000 just above, so for a grid under 10000 rows no stored
        // values are read.
        if (r < g.linhas()) {
            // Each box as stored, its click handler run, in this order.
            const std::tuple<QCheckBox*, int, void (PaginaAreas::*)()> caixas[] = {
                {m_ilha, ColunaCadastroArea::Ilha, &PaginaAreas::ilhaClicada},
                {m_publica, ColunaCadastroArea::Publica, &PaginaAreas::publicaClicada},
                {m_outro, ColunaCadastroArea::OutroProprietario, &PaginaAreas::outroProprietarioClicado},
            };
            for (const auto& [caixa, coluna, clicada] : caixas) {
                // Each box is set as stored and its click handler run as if clicked, in this
                // order: the island first, since it reveals the other-owner box, then the two
                // boxes that untick each other.
                caixa->setChecked(g.texto(r, coluna) == kUm);
                (this->*clicada)();
            }
            // The link list is rebuilt after the boxes because a ticked island can add the general
            // perimeter to it; then the stored link is chosen, or none when it is not in the list.
            MontaListaVinculo();
            m_vinculo->setCurrentIndex(m_vinculo->findText(g.texto(r, ColunaCadastroArea::Vinculo)));
        }
    }
    // Cleared first, since atualizaDiferenca leaves the fields untouched when it cannot compute.
    m_diferenca->clear();
    m_percentual->clear();
    atualizaDiferenca();
}

void PaginaAreas::tipoMudou()
{
    const int t = m_tipo->currentIndex();
    // Positions 0 to 2 are parcels; -1 (no type) is not a parcel, so it shows the link and hides
    // the registered area.
    const bool parcela = t >= 0 && t < kTipoGleba;
    m_rotuloNome->setText(parcela || t < 0 ? QStringLiteral("Número") : QStringLiteral("Nome"));
    m_vinculo->setVisible(!parcela);
    m_rotuloVinculo->setVisible(!parcela);
    // Any link chosen before is dropped on a type change.
    m_vinculo->setCurrentIndex(-1);
    const bool trecho = t == kTipoFaixaDominio || t == kTipoFaixaServidao;
    m_trecho->setVisible(trecho);
    m_rotuloTrecho->setVisible(trecho);
    for (QWidget* w :
        {static_cast<QWidget*>(m_rgi), static_cast<QWidget*>(m_rotuloRgi), static_cast<QWidget*>(m_diferenca),
            static_cast<QWidget*>(m_rotuloDiferenca), static_cast<QWidget*>(m_percentual)})
        w->setVisible(parcela);
    m_nome->show();
    m_rotuloNome->show();
    m_area->show();
    // Island box for every type but the servitude strip; public box for the gleba only; the
    // other-owner box waits for a ticked island.
    m_ilha->setVisible(t != kTipoFaixaServidao);
    m_publica->setVisible(t == kTipoGleba);
    m_outro->hide();
    for (QCheckBox* c : {m_ilha, m_publica, m_outro})
        c->setChecked(false);
    // Non-parcels need the link list now; parcels get it only when ticked as islands.
    if (!parcela)
        MontaListaVinculo();
}

void PaginaAreas::MontaListaVinculo()
{
    m_vinculo->clear();
    const int t = m_tipo->currentIndex();
    // The general perimeter is a choice for strips and for ticked islands that are not glebas.
    if (t == kTipoFaixaDominio || t == kTipoFaixaServidao || (m_ilha->isChecked() && t != kTipoGleba))
        m_vinculo->addItem(PerimetroGeral);
    const GradeTexto& g = m_modelo.grade();
    for (int r = 1; r < g.linhas(); ++r)
        if (g.texto(r, ColunaCadastroArea::Tipo) == kTipos[0] || g.texto(r, ColunaCadastroArea::Tipo) == kTipos[1])
            m_vinculo->addItem(ChaveArea(g.texto(r, ColunaCadastroArea::Tipo), g.texto(r, ColunaCadastroArea::Nome)));
    // A single choice is picked at once: a strip in a register holding only the perimeter gets the
    // general perimeter.
    m_vinculo->setCurrentIndex(m_vinculo->count() == 1 ? 0 : -1);
}

void PaginaAreas::ilhaClicada()
{
    const int t = m_tipo->currentIndex();
    if (m_ilha->isChecked()) {
        // An island parcel or gleba is linked, and may belong to another owner.
        if (t <= kTipoGleba) {
            // t <= kTipoGleba also takes in -1, no type chosen.
            for (QWidget* w : {static_cast<QWidget*>(m_outro), static_cast<QWidget*>(m_rotuloVinculo),
                     static_cast<QWidget*>(m_vinculo)})
                w->show();
            MontaListaVinculo();
        }
        return;
    }
    // Unticking the island also unticks and hides the other-owner box.
    m_outro->setChecked(false);
    m_outro->hide();
    // Glebas and strips keep the link their type asks for.
    if (t < kTipoGleba) {
        m_rotuloVinculo->hide();
        m_vinculo->hide();
    }
}

void PaginaAreas::publicaClicada()
{
    excluiCaixa(m_publica, m_outro);
}

void PaginaAreas::outroProprietarioClicado()
{
    excluiCaixa(m_outro, m_publica);
}

void PaginaAreas::excluiCaixa(QCheckBox* caixa, QCheckBox* outra)
{
    // The public and other-owner boxes exclude each other; ticking either hides the stretch field,
    // and unticking one on a gleba shows the link again.
    if (caixa->isChecked()) {
        m_rotuloTrecho->hide();
        m_trecho->hide();
        outra->setChecked(false);
    } else if (m_tipo->currentIndex() == kTipoGleba) {
        m_rotuloVinculo->show();
        m_vinculo->show();
    }
}

void PaginaAreas::atualizaDiferenca()
{
    const auto d = DiferencaAreaRegistro(m_area->text(), m_rgi->text());
    // When the difference cannot be computed or the registered area is blank, the fields keep what
    // they show.
    if (!d || m_rgi->text().trimmed().isEmpty())
        return;
    m_diferenca->setText(d->diferenca);
    m_percentual->setText(d->percentual);
    QFont fonte = m_percentual->font();
    // A difference over 10% is drawn larger, bold and red.
    fonte.setBold(d->excede);
    fonte.setPointSize(d->excede ? 10 : 8);
    m_percentual->setFont(fonte);
    QPalette p = m_percentual->palette();
    p.setColor(QPalette::WindowText, d->excede ? Qt::red : Qt::black);
    m_percentual->setPalette(p);
}

void PaginaAreas::adicionar()
{
    const GradeTexto& g = m_modelo.grade();
    // Counted on area 0, the general perimeter; with no areas nothing blocks.
    const int n
        = m_projeto.AreasProjeto().isEmpty() ? 0 : ContaVerticesNaoIdentificados(g, m_projeto.AreasProjeto().first());
    if (n > 0) {
        m_servicos.dialogos.mensagem(QStringLiteral("ATENÇÃO: Existem ") + QString::number(n)
            + QStringLiteral(" vértices na tabela ") + PerimetroGeral
            + QStringLiteral(" onde os dados ainda não foram identificados.") + u'\r'
            + QStringLiteral("É necessário corrigir estes dados para utilizar esta função") + u'\r'
            + QStringLiteral("Abortando inclusão de novas áreas."));
        return;
    }
    // A new area starts from an empty edit area and no picked polyline.
    m_projeto.AreaEdicao() = tArea {};
    m_vertices.clear();
    m_pontos.reset();
    m_controlador->adicionar();
    MostraArea(-1);
    // The perimeter's layout hides the type list, so the focus goes to the select button instead.
    if (m_tipo->isVisible())
        m_tipo->setFocus();
    else
        m_selecionar->setFocus();
}

void PaginaAreas::editar()
{
    const int linha = m_registro->linhaAtual();
    // A row with no type has no area to edit.
    if (m_modelo.grade().texto(linha, ColunaCadastroArea::Tipo).isEmpty())
        return;
    m_controlador->editar();
    // The edit starts from a copy of the stored area, or an empty one when the row has none yet.
    m_projeto.AreaEdicao()
        = linha - 1 < m_projeto.AreasProjeto().size() ? m_projeto.AreasProjeto()[linha - 1] : tArea {};
    m_vertices.clear();
    m_pontos.reset();
    // Type, name and the island box are locked when another area is linked to this one, so the key
    // of type and name that others hold stays as it is.
    const bool vinculada = ExisteAreaVinculada(m_modelo.grade(), linha);
    for (QWidget* w : {static_cast<QWidget*>(m_tipo), static_cast<QWidget*>(m_nome), static_cast<QWidget*>(m_ilha)})
        w->setEnabled(!vinculada);
}

void PaginaAreas::apagar()
{
    const int linha = m_registro->linhaAtual();
    // An area with others linked to it cannot be deleted.
    if (ExisteAreaVinculada(m_modelo.grade(), linha)) {
        m_servicos.dialogos.mensagem(QStringLiteral("Não é possível apagar esta área porque existe outra área "
                                                    "vinculada a ela. Apague primeiro a área vinculada."));
        return;
    }
    // Row count and type are taken before deleting, so the project's list changes only when the
    // grid did.
    const int antes = m_modelo.grade().linhas();
    const bool unica = antes == 2 && linha == 1;
    const QString chave = m_modelo.grade().texto(linha, ColunaCadastroArea::Tipo);
    m_controlador->apagar();
    // The only row is emptied rather than removed, so its type going from some text to none is the
    // sign; otherwise a drop in the row count is.
    if (unica ? m_modelo.grade().texto(1, ColunaCadastroArea::Tipo).isEmpty() && !chave.isEmpty()
              : m_modelo.grade().linhas() < antes) {
        // Deleting the only row resets all the project's areas; otherwise area linha-1 goes.
        if (unica)
            m_projeto.ReiniciaAreasProjeto();
        else
            RemoveAreaProjeto(m_projeto.AreasProjeto(), linha);
    }
    // Shows whatever row the register settled on.
    MostraArea(m_registro->linhaAtual());
}

void PaginaAreas::recebePolilinha(const PolilinhaArea& p)
{
    // No vertices means nothing was picked; the page is left as it is.
    if (p.Vertices.isEmpty())
        return;
    // A polyline that does not close is refused with the size of its gap.
    if (const double abertura = AberturaPolilinha(p.Vertices); abertura > 0) {
        m_servicos.dialogos.aviso(MensagemPolilinhaAberta(p.Handle, abertura) + u'.');
        return;
    }
    // Kept for valida and aplicado, which otherwise read the polyline again by its handle.
    m_vertices = p.Vertices;
    m_pontos = p.Pontos;
    // The edit area is emptied before taking the new polyline's lines.
    LimpaArea(m_projeto.AreaEdicao());
    m_projeto.AreaEdicao().Linhas = FiltraLinhasPlanilha(LinhasDosVertices(p.Vertices), PontosDosVertices(p.Vertices));
    m_handle->setText(p.Handle);
    m_area->setText(
        FormataCampo(QString::number(double(AreaPoligono(m_projeto.AreaEdicao().Linhas)), 'f', 10), 15, 0, 2));
    atualizaDiferenca();
}

void PaginaAreas::selecionaArea()
{
    m_servicos.ativaDesenho();
    // The waiting panel is shown only for the blocking selection.
    m_aguardando->show();
    const PolilinhaArea p = m_servicos.selecionaPolilinha();
    m_aguardando->hide();
    recebePolilinha(p);
}

void PaginaAreas::criaArea()
{
    m_servicos.ativaDesenho();
    m_aguardando->show();
    const PolilinhaArea p = m_rotinas->CriaAreaPorPontoInterno();
    m_aguardando->hide();
    recebePolilinha(p);
}

QString PaginaAreas::valida(int linha)
{
    // Checks run in order and the first failure is returned; an empty text means the row may be
    // applied.
    const auto recusa = [](const QString& texto) { return texto + QStringLiteral(". Registro não atualizado"); };
    // A row is only valid with a polyline handle.
    if (m_handle->text().isEmpty())
        return recusa(QStringLiteral("É necessário selecionar uma Polilinha"));
    // Editing without picking again: the stored polyline is read by its handle.
    if (m_vertices.isEmpty()) {
        m_servicos.ativaDesenho();
        const PolilinhaArea p = m_servicos.lePolilinha(m_handle->text());
        if (const double abertura = AberturaPolilinha(p.Vertices); abertura > 0)
            return recusa(MensagemPolilinhaAberta(p.Handle, abertura));
        if (!p.Vertices.isEmpty()) {
            m_vertices = p.Vertices;
            m_pontos = p.Pontos;
            m_projeto.AreaEdicao().Linhas
                = FiltraLinhasPlanilha(LinhasDosVertices(p.Vertices), PontosDosVertices(p.Vertices));
        }
    }
    // The edit area takes the form's values even if a later check fails.
    const bool pg = perimetro(linha);
    const int t = m_tipo->currentIndex();
    tArea& edicao = m_projeto.AreaEdicao();
    edicao.Tipo = pg ? PerimetroGeral : m_tipo->currentText();
    edicao.Nome = pg ? PerimetroGeral : m_nome->text();
    edicao.Ilha = pg ? QString() : marca(m_ilha);
    const bool semVinculo = m_vinculo->currentIndex() < 0;
    // Perimeter: "Sem Vínculo". A parcel that is not an island, or any area with no link chosen,
    // hangs from the general perimeter; otherwise the chosen link is kept.
    edicao.Vinculo = pg                                          ? kSemVinculo
        : (t < kTipoGleba && !m_ilha->isChecked()) || semVinculo ? PerimetroGeral
                                                                 : m_vinculo->currentText();

    // Vertices are named from the drawing's points, the sibling areas' too.
    const IndicePontos daPolilinha = m_pontos ? IndicePontos() : PontosDosVertices(m_vertices);
    // The points picked with the polyline are preferred; only without them is an index built from
    // its vertices.
    const IndicePontos& pontos = m_pontos ? *m_pontos : daPolilinha;
    // The area being replaced, or -1 for a row beyond the list, so a new area is checked against
    // all the others.
    const InsercaoArea insercao {
        m_projeto.AreasProjeto(), edicao, linha - 1 < m_projeto.AreasProjeto().size() ? linha - 1 : -1, pontos};
    QStringList erros;
    // Vertex problems are collected for every row, the perimeter included, and listed together
    // below.
    VerificaVerticesEdicao(insercao, erros);
    if (!pg) {
        if (m_nome->text().trimmed().isEmpty())
            return recusa(QStringLiteral("É necessário indicar o número/nome da ") + m_tipo->currentText());
        // A link is required for glebas, servitude strips, and ticked islands of any type below
        // the domain strip.
        if ((semVinculo && (t == kTipoGleba || t == kTipoFaixaServidao))
            || (semVinculo && m_ilha->isChecked() && t < kTipoFaixaDominio))
            return recusa(QStringLiteral("É necessário selecionar um Vínculo para este tipo de área"));
        // Type and name together must be unique in the register.
        if (AreaJaCadastrada(m_modelo.grade(), linha, edicao.Tipo, edicao.Nome))
            return recusa(
                QStringLiteral("Já existe uma área cadastrada com este nome. Por favor mude o nome antes de aplicar"));
        VerificaPosicaoEdicao(insercao, erros);
    }
    // Collected inconsistencies open the findings window and refuse the row with the general
    // message.
    if (!erros.isEmpty()) {
        m_servicos.listaErros(TituloInsercaoAreas, erros);
        return MensagemInconsistencias;
    }
    // Even a valid form is refused when the polyline gave no table lines.
    if (edicao.Linhas.isEmpty())
        return recusa(QStringLiteral("É necessário selecionar uma Polilinha"));
    return {};
}

void PaginaAreas::aplicado(int linha)
{
    GradeTexto& g = m_modelo.grade();
    tAreas& areas = m_projeto.AreasProjeto();
    // The list is grown so row linha has its area at index linha-1.
    if (areas.size() < linha)
        areas.resize(linha);
    const int k = linha - 1;
    m_projeto.AreaAtual() = k;
    tArea& area = areas[k];
    // Type and name come from the edit area; every other field is read back from the grid row the
    // controller wrote.
    const tArea edicao = m_projeto.AreaEdicao();
    area.Tipo = edicao.Tipo;
    area.Nome = edicao.Nome;
    area.Vinculo = g.texto(linha, ColunaCadastroArea::Vinculo); // "Sem Vínculo" for the general perimeter
    area.Trecho = g.texto(linha, ColunaCadastroArea::Trecho);
    area.AreaRegistro = g.texto(linha, ColunaCadastroArea::AreaRegistro);
    area.Polilinha = g.texto(linha, ColunaCadastroArea::Polilinha);
    area.Observacoes = g.texto(linha, ColunaCadastroArea::Observacoes);
    area.Ilha = g.texto(linha, ColunaCadastroArea::Ilha);
    area.Publica = g.texto(linha, ColunaCadastroArea::Publica);
    area.OutroProprietario = g.texto(linha, ColunaCadastroArea::OutroProprietario);
    // The lines are those filtered from the polyline in recebePolilinha or valida.
    area.Linhas = edicao.Linhas;
    // Without the polyline (the CAD gone during an edit) the stored table stays as it was.
    const auto monta = [&] {
        // The calculation runs under calculaPlanilha, so an error becomes a warning and applying
        // goes on.
        calculaPlanilha(int(area.Linhas.size()), [&] {
            // The perimeter is built with no reference sense; any other area gets the perimeter's.
            const QString sentidoPg = k == 0 ? QString() : areas.first().Sentido;
            MontaPlanilha(area, m_vertices, k == 0, m_servicos.opcoes(), sentidoPg, m_servicos.projeto(),
                m_projeto.CasasPlanilha());
        });
    };
    // The table is rebuilt only from a polyline held since selection or validation.
    if (!m_vertices.isEmpty())
        monta();
    // Vertices snapped onto certified ones moved the polyline: the table follows what it now is.
    const VerticesUtilizados utilizados = Utilizados();
    // When the comparison reports moved vertices, the polyline is read again by its stored handle
    // and the table rebuilt from it.
    if (m_rotinas->ComparaVerticesExistentes(k, utilizados) > 0) {
        const PolilinhaArea p = m_servicos.lePolilinha(area.Polilinha);
        if (!p.Vertices.isEmpty()) {
            m_vertices = p.Vertices;
            m_pontos = p.Pontos;
            monta();
        }
    }
    // The computed area goes to both the grid and the field.
    g.defineTexto(linha, ColunaCadastroArea::Area, area.Area);
    m_area->setText(area.Area);
    m_modelo.atualiza();
    m_grupo->setEnabled(false);
    // Cleared so the next edit reads the polyline again by its handle in valida.
    m_vertices.clear();
    m_pontos.reset();
    try {
        // An area drawn on the perimeter's polyline keeps the polyline made for it.
        const QString handle = m_rotinas->DesenhaArea(k);
        // A new handle replaces the stored one in the area, the grid and the field.
        if (!handle.isEmpty() && handle != area.Polilinha) {
            area.Polilinha = handle;
            g.defineTexto(linha, ColunaCadastroArea::Polilinha, handle);
            m_handle->setText(handle);
            m_modelo.atualiza();
        }
    } catch (const Erro&) {
        // The area is registered all the same.
    }
    // Then, in order: Rinex files, boundaries, neighbours, the table, the remaining areas and a
    // silent analysis with the vertices gathered before drawing.
    emit cadastroAlterado();
    m_rotinas->LocalizaRinex(k);
    m_rotinas->AtribuiDivisas(k);
    m_rotinas->AtribuiConfrontantes();
    m_completa->MostraPlanilha(k);
    AreaRemanescente();
    AnalisaVertices(k, true, utilizados);
}

namespace
{
// The number in a cell of the vertex table; nothing for a row outside it or a text that is not
// a number.
std::optional<double> NumeroCelula(const GradeTexto& g, int linha, int coluna)
{
    // Row 0, the heading, is out of range too, so no selection (0) yields nothing.
    if (linha < 1 || linha >= g.linhas())
        return std::nullopt;
    bool ok = false;
    const double v = g.texto(linha, coluna).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Grid columns of the vertex table: north and east as shown, and as computed.
constexpr int kColunaVertice = 1;
constexpr int kColunaNorte = 2;
constexpr int kColunaEste = 3;
constexpr int kColunaMetodo = 4;
constexpr int kColunaNorteCalculo = 20;
constexpr int kColunaEsteCalculo = 21;
} // namespace

void PaginaAreas::VisualizaPonto(int linha)
{
    const GradeTexto& g = m_completa->grade();
    // Visualizing uses the coordinates shown; editing below uses the computed ones in columns 20
    // and 21.
    const auto este = NumeroCelula(g, linha, kColunaEste), norte = NumeroCelula(g, linha, kColunaNorte);
    if (este && norte)
        m_servicos.visualizaPonto(*este, *norte);
}

void PaginaAreas::EditaPonto(int linha)
{
    const GradeTexto& g = m_completa->grade();
    const auto este = NumeroCelula(g, linha, kColunaEsteCalculo);
    const auto norte = NumeroCelula(g, linha, kColunaNorteCalculo);
    if (!este || !norte)
        return;
    // Only a completed edit renames the point in every area.
    if (const std::optional<EdicaoPonto> r = m_servicos.editaPonto(*este, *norte))
        PropagaNomePonto(r->antigo, r->novo);
}

void PaginaAreas::PropagaNomePonto(const tPto& antigo, const tPto& novo)
{
    const QList<LinhaRenomeada> linhas = ::PropagaNomePonto(m_projeto.AreasProjeto(), antigo, novo);
    GradeTexto& g = m_completa->grade();
    for (const LinhaRenomeada& l : linhas) {
        // Only lines of the area shown are updated in its grid: line l.linha sits in grid row
        // l.linha+1, and rows past the grid's end are skipped.
        if (l.area != m_projeto.AreaAtual() || l.linha + 1 >= g.linhas())
            continue;
        g.defineTexto(l.linha + 1, kColunaVertice, novo.Nome);
        g.defineTexto(l.linha + 1, kColunaMetodo, novo.Metodo);
    }
    m_completa->atualizaGrade();
}

void PaginaAreas::IniciaNoNorte()
{
    const int k = m_projeto.AreaAtual();
    // The table is redrawn only when the call reports the area's start moved.
    if (k >= 0 && k < m_projeto.AreasProjeto().size() && ::IniciaNoNorte(m_projeto.AreasProjeto()[k]))
        m_completa->MostraPlanilha(k);
}

void PaginaAreas::IniciaNaLinha(int linha)
{
    const int k = m_projeto.AreaAtual();
    if (k >= 0 && k < m_projeto.AreasProjeto().size() && ::IniciaNaLinha(m_projeto.AreasProjeto()[k], linha - 1))
        m_completa->MostraPlanilha(k);
}

void PaginaAreas::MudaParaHorario()
{
    const int k = m_projeto.AreaAtual();
    // Nothing is recalculated unless the area was actually turned.
    if (k < 0 || k >= m_projeto.AreasProjeto().size() || !::MudaParaHorario(m_projeto.AreasProjeto()[k]))
        return;
    recalculaAtual();
}

void PaginaAreas::InverteSentido()
{
    const int k = m_projeto.AreaAtual();
    if (k < 0 || k >= m_projeto.AreasProjeto().size())
        return;
    // Inverting always changes the area, so it is always recalculated.
    InverteSentidoArea(m_projeto.AreasProjeto()[k]);
    recalculaAtual();
}

void PaginaAreas::recalculaAtual()
{
    // The callers have already checked that k is a valid index.
    const int k = m_projeto.AreaAtual();
    tArea& area = m_projeto.AreasProjeto()[k];
    // The vertex names and data as the drawing has them now.
    const std::shared_ptr<const IndicePontos> pontos = m_servicos.pontosDesenho();
    // With the drawing's points the table is computed from them; without, it is recomputed from
    // what the area holds.
    calculaPlanilha(int(area.Linhas.size()), [&] {
        if (pontos)
            CalculaPlanilha(area, m_servicos.projeto(), m_projeto.CasasPlanilha(), *pontos);
        else
            RecalculaPlanilha(area, m_servicos.projeto(), m_projeto.CasasPlanilha());
    });
    m_completa->MostraPlanilha(k);
}

// Runs the calculation inside a progress scope sized to the area's line count; an Erro becomes a
// warning and the caller goes on.
void PaginaAreas::calculaPlanilha(int linhas, const std::function<void()>& calcula)
{
    const ProgressoEscopo progresso(m_servicos.progresso(), linhas, QStringLiteral("Calculando Planilha ..."));
    try {
        calcula();
    } catch (const Erro& e) {
        m_servicos.dialogos.aviso(e.mensagem());
    }
}
