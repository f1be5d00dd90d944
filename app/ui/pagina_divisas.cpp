/*
 * Builds the boundaries page: the grid of registered boundaries on the left and, on the right, the
 * form that creates or edits one from a polyline picked in the drawing. A Registro over the grid,
 * driven by a ControladorRegistro, runs adding, editing, deleting and applying. The page hooks its
 * own valida and completaLinha into that register, so applying writes the data into the polyline
 * through RotinasDivisas before the grid row's derived columns are filled. Every drawing action
 * goes through m_rotinas, which starts as the default RotinasDivisas and can be replaced with
 * defineRotinas. A new record runs Add, then a polyline pick that opens the form, then Apply,
 * which calls valida, completaLinha and aplicado in that order.
 */
#include "app/ui/pagina_divisas.h"

#include "common/erros.h"
#include "platform/grade/ui/visao_grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace C = ColunaDivisa;

namespace
{

// Names the widget and returns the same pointer, so a widget can be named inside the constructor's
// initializer list.
template<class T> T* nomeado(const char* nome, T* w)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QComboBox* Escolha(const char* nome, const QStringList& itens)
{
    auto* c = nomeado(nome, new QComboBox);
    c->addItems(itens);
    // Starts with no item chosen (-1), so a choice is empty until the user or a row sets it.
    c->setCurrentIndex(-1);
    return c;
}

// The items of the LA3 description combo, in the order the index descricaoLA3 counts them (0
// "Linha Seca", 1 "Cerca", 2 "Muro").
const QStringList kDescricoesLA3 {QStringLiteral("Linha Seca"), QStringLiteral("Cerca"), QStringLiteral("Muro")};

} // namespace

DescricaoRegistro RegistroDivisas()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgDivisas");
    d.cabecalhos = QStringList(kColunasDivisas);
    // The header row starts from kColunasDivisas, and only these three titles are replaced.
    d.cabecalhos[C::Seq] = QStringLiteral("Seq");
    d.cabecalhos[C::Tipo] = QStringLiteral("Tipo");
    d.cabecalhos[C::Descricao] = QStringLiteral("Descrição");
    d.colunasPresenca = {C::Tipo};
    d.perguntaApagar = [](const CamposRegistro&) {
        return QStringLiteral("Deseja Realmente apagar o registro da divisa selecionada?");
    };
    return d;
}

void PreencheGradeDivisas(GradeTexto& grade, const tDivisas& divisas)
{
    // Row 0 is the header and there are always at least two rows. An empty list leaves one blank
    // data row, and three boundaries give four rows.
    grade.defineLinhas(std::max<int>(2, int(divisas.size()) + 1));
    grade.limpaDados();
    for (int k = 0; k < divisas.size(); ++k) {
        const tDivisa& d = divisas[k];
        const int l = k + 1;
        // Seq is the 1-based position in the list and is not read from the boundary.
        grade.defineTexto(l, C::Seq, QString::number(l));
        grade.defineTexto(l, C::Tipo, d.Tipo);
        grade.defineTexto(l, C::Nome, d.Nome);
        grade.defineTexto(l, C::Trecho, d.Trecho);
        grade.defineTexto(l, C::Pavimento, d.Pavimento);
        grade.defineTexto(l, C::Lado, d.Lado);
        grade.defineTexto(l, C::Sentido, d.Sentido);
        grade.defineTexto(l, C::Handle, d.Handle);
        grade.defineTexto(l, C::Agua, d.Agua);
        // Descricao is derived from the type each time the grid is filled, not stored with the
        // boundary.
        grade.defineTexto(l, C::Descricao, DescricaoTipoDivisa(IndiceTipo(d.Tipo)));
        grade.defineTexto(l, C::Dominio, d.Dominio);
    }
}

PaginaDivisas::PaginaDivisas(DialogosRegistro dialogos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaDivisas"), folha)
    , m_dialogos(std::move(dialogos))
    , m_rotinas(std::make_unique<RotinasDivisas>())
    , m_modelo(kColunasDivisas, this)
    , m_visao(nomeado("sgDivisas", new VisaoGrade))
    , m_grupo(nomeado("pnDivisas", new QGroupBox(QStringLiteral("Cadastro de Divisas"))))
    , m_dados(nomeado("pnDados", new QWidget))
    , m_tipo(Escolha("edTipo_Divisa", ItensTipoDivisa()))
    , m_rotuloNome(new QLabel(QStringLiteral("Nome")))
    , m_nome(nomeado("edNome_Divisa", new QLineEdit))
    , m_rotuloTrecho(new QLabel(QStringLiteral("Trecho")))
    , m_trecho(nomeado("edTrecho_Divisa", new QLineEdit))
    , m_pavimento(Escolha("rgPavimento", {QStringLiteral("Não Pavimentada"), QStringLiteral("Pavimentada")}))
    , m_rotuloPavimento(new QLabel(QStringLiteral("Pavimentação")))
    , m_lado(Escolha("rgLado", {QStringLiteral("Direito"), QStringLiteral("Esquerdo")}))
    , m_rotuloLado(new QLabel(QStringLiteral("Lado")))
    , m_sentido(Escolha("rgSentido", {QStringLiteral("Jusante"), QStringLiteral("Montante")}))
    , m_rotuloSentido(new QLabel(QStringLiteral("Sentido da Água")))
    , m_la3(Escolha("rgLA3", kDescricoesLA3))
    , m_rotuloLA3(new QLabel(QStringLiteral("Descrição da Divisa LA3")))
    , m_linhaSeca(nomeado("cbLinhaSecaLN9", new QCheckBox(QStringLiteral("Descrever como linha seca de divisa"))))
    , m_dominio(nomeado("cbFaixaDominio", new QCheckBox(QStringLiteral("Estrada Municipal com Faixa de Domínio"))))
    , m_handle(nomeado("edHandle_Divisa", new QLineEdit))
    , m_adicionar(nomeado("btnAdicionar", new QPushButton(QStringLiteral("Adicionar"))))
    , m_editar(nomeado("btnEditar", new QPushButton(QStringLiteral("Editar"))))
    , m_apagar(nomeado("btnApagar", new QPushButton(QStringLiteral("Apagar"))))
    , m_aplicar(nomeado("btnAplicar", new QPushButton(QStringLiteral("Aplicar e Desenhar"))))
    , m_cancelar(nomeado("btnCancelar", new QPushButton(QStringLiteral("Cancelar"))))
    , m_porPolilinha(nomeado("btnSelecionaPolilinha", new QPushButton(QStringLiteral("Criar Divisa por Polilinha"))))
    , m_porInicioFim(
          nomeado("btnInicioFim", new QPushButton(QStringLiteral("Criar por Início e Fim no Perímetro Geral"))))
    , m_realcar(nomeado("cbRealcar", new QCheckBox(QStringLiteral("Realçar Divisa"))))
    , m_realcarTodas(nomeado("cbRealcarTodas", new QCheckBox(QStringLiteral("Realçar todas ao adicionar registro"))))
    , m_botaoRealcarTodas(nomeado("btnDesenharTexto", new QPushButton(QStringLiteral("Realçar Todas"))))
{
    // Highlighting the selected boundary, and all of them on Add, are both on by default.
    m_realcar->setChecked(true);
    m_realcarTodas->setChecked(true);
    // The handle is set only by a polyline pick or by the selected row, never typed.
    m_handle->setReadOnly(true);

    auto* linha = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(m_visao, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_adicionar, m_editar, m_apagar})
        botoes->addWidget(b);
    esquerda->addLayout(botoes);
    esquerda->addWidget(m_realcar);
    esquerda->addWidget(m_realcarTodas);
    esquerda->addWidget(m_botaoRealcarTodas);
    linha->addLayout(esquerda, 1);

    auto* grupo = new QVBoxLayout(m_grupo);
    grupo->addWidget(m_porPolilinha);
    grupo->addWidget(m_porInicioFim);
    auto* handle = new QFormLayout;
    handle->addRow(QStringLiteral("Handle"), m_handle);
    grupo->addLayout(handle);
    auto* campos = new QFormLayout(m_dados);
    campos->addRow(QStringLiteral("Tipo"), m_tipo);
    campos->addRow(m_rotuloLA3, m_la3);
    campos->addRow(m_rotuloNome, m_nome);
    campos->addRow(QString(), m_linhaSeca);
    campos->addRow(m_rotuloTrecho, m_trecho);
    campos->addRow(m_rotuloPavimento, m_pavimento);
    campos->addRow(QString(), m_dominio);
    campos->addRow(m_rotuloLado, m_lado);
    campos->addRow(m_rotuloSentido, m_sentido);
    grupo->addWidget(m_dados);
    auto* aplicarLinha = new QHBoxLayout;
    aplicarLinha->addStretch();
    aplicarLinha->addWidget(m_aplicar);
    aplicarLinha->addWidget(m_cancelar);
    grupo->addLayout(aplicarLinha);
    grupo->addStretch();
    linha->addWidget(m_grupo, 1);
    corpo()->addLayout(linha, 1);

    DescricaoRegistro d = RegistroDivisas();
    // A non-empty message from valida refuses the apply. The data is written to the polyline
    // inside valida, so a failed write refuses it too.
    d.valida = [this](const CamposRegistro&, const GradeTexto&, int) { return valida(); };
    d.completaLinha = [this](GradeTexto& g, int l) { completaLinha(g, l); };
    m_registro = std::make_unique<Registro>(std::move(d), m_modelo.grade());
    m_modelo.grade().defineCabecalho(m_registro->descricao().cabecalhos);
    // Columns with no data are hidden before the view takes the model, so the view can apply the
    // hidden set.
    OcultaColunasVazias(m_modelo.grade());
    m_visao->defineModelo(&m_modelo);
    m_visao->aplicaColunasOcultas();
    BotoesRegistro b;
    b.adicionar = m_adicionar;
    b.editar = m_editar;
    b.apagar = m_apagar;
    b.aplicar = m_aplicar;
    b.cancelar = m_cancelar;
    b.foco = m_porPolilinha;
    // Seq, Agua and Descricao are not form fields; completaLinha and PreencheGradeDivisas fill
    // them. The LA3 choice and the LN9 box are not fields either: mostraCamposDaLinha derives them
    // from the name.
    const QList<CampoRegistro> camposRegistro = {
        {C::Tipo, m_tipo, ModoCampo::ComboPrefixo},
        {C::Nome, m_nome},
        {C::Trecho, m_trecho},
        {C::Pavimento, m_pavimento, ModoCampo::ComboIndice},
        {C::Lado, m_lado, ModoCampo::ComboIndice},
        {C::Sentido, m_sentido, ModoCampo::ComboIndice},
        {C::Handle, m_handle},
        {C::Dominio, m_dominio, ModoCampo::Marca},
    };
    m_controlador = std::make_unique<ControladorRegistro>(
        *m_registro, m_modelo, *m_visao, m_grupo, b, camposRegistro, m_dialogos);
    // Selection changes during an edit do not reload the form or move the highlight.
    connect(m_visao, &VisaoGrade::linhaSelecionada, this, [this](int l) {
        if (!emEdicao())
            linhaEscolhida(l);
    });
    connect(m_controlador.get(), &ControladorRegistro::aplicado, this, &PaginaDivisas::aplicado);
    connect(m_controlador.get(), &ControladorRegistro::gradeAlterada, this, &PaginaDivisas::gradeAlterada);
    // The fields open only once a polyline is chosen; the highlights follow "Realçar todas ao
    // adicionar registro" as if it were clicked.
    connect(m_adicionar, &QPushButton::clicked, this, [this] {
        // Until the new record is applied or dropped.
        for (QPushButton* b : {m_adicionar, m_editar, m_apagar})
            b->setEnabled(false);
        // The form stays locked until recebePolilinha receives a handle.
        m_dados->setEnabled(false);
        if (m_realcarTodas->isChecked())
            m_rotinas->RealcaTodas();
        else
            m_rotinas->RetiraRealces();
    });
    // An existing row already has its handle, so editing opens the form at once.
    connect(m_editar, &QPushButton::clicked, this, [this] { m_dados->setEnabled(true); });
    // Cancelling shows the current row again, which resets LA3, LN9 and the highlight from the
    // grid.
    connect(m_cancelar, &QPushButton::clicked, this, [this] { linhaEscolhida(m_registro->linhaAtual()); });
    // The polyline question follows only the deletion of this press.
    connect(m_apagar, &QPushButton::pressed, this,
        [this] { m_handleApagado = grade().texto(m_registro->linhaAtual(), C::Handle); });
    // Cleared on click, so a handle recorded by a press that deleted nothing is not picked up by a
    // later grid change.
    connect(m_apagar, &QPushButton::clicked, this, [this] { m_handleApagado.clear(); });
    connect(m_tipo, &QComboBox::currentIndexChanged, this, &PaginaDivisas::tipoMudou);
    connect(m_la3, &QComboBox::currentIndexChanged, this, &PaginaDivisas::descricaoLA3Mudou);
    connect(m_linhaSeca, &QCheckBox::clicked, this, &PaginaDivisas::linhaSecaMudou);
    connect(m_porPolilinha, &QPushButton::clicked, this, &PaginaDivisas::criaPorPolilinha);
    connect(m_porInicioFim, &QPushButton::clicked, this, &PaginaDivisas::criaPorInicioFim);
    connect(m_botaoRealcarTodas, &QPushButton::clicked, this, [this] { m_rotinas->RealcaTodas(); });
    connect(m_realcarTodas, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            m_rotinas->RealcaTodas();
        else
            m_rotinas->RetiraRealces();
    });
    // Sets the visibility for the empty type before anything is shown.
    tipoMudou();
}

PaginaDivisas::~PaginaDivisas() = default;

void PaginaDivisas::defineRotinas(std::unique_ptr<RotinasDivisas> rotinas)
{
    m_rotinas = std::move(rotinas);
}

DadosDivisa PaginaDivisas::dados() const
{
    DadosDivisa d;
    d.tipo = m_tipo->currentIndex();
    d.nome = m_nome->text();
    d.trecho = m_trecho->text();
    const CamposDivisa c = CamposTipoDivisa(d.tipo);
    // A choice the type does not show counts as -1 and a hidden box as unticked, whatever the
    // widget still holds.
    d.pavimento = c.pavimento ? m_pavimento->currentIndex() : -1;
    d.lado = c.lado ? m_lado->currentIndex() : -1;
    d.sentido = c.sentido ? m_sentido->currentIndex() : -1;
    d.descricaoLA3 = c.descricaoLA3 ? m_la3->currentIndex() : -1;
    d.linhaSecaLN9 = c.linhaSeca && m_linhaSeca->isChecked();
    d.dominio = c.dominio && m_dominio->isChecked();
    return d;
}

void PaginaDivisas::MostraDivisas()
{
    // Refilling the grid during an edit would discard the row being edited.
    if (emEdicao())
        return;
    tDivisas divisas;
    try {
        // When the read throws, the warning is shown and divisas stays empty, so the grid is left
        // with its one blank row.
        divisas = m_rotinas->LeDivisas();
    } catch (const Erro& e) {
        m_dialogos.aviso(e.mensagem());
    }
    PreencheGradeDivisas(grade(), divisas);
    m_modelo.atualiza();
    m_rotinas->RetiraRealces();
    // The controller and the page are both told, so the selection and the highlight agree on row
    // 1.
    m_controlador->selecionaLinha(1);
    linhaEscolhida(1);
}

void PaginaDivisas::tipoMudou()
{
    const CamposDivisa c = CamposTipoDivisa(m_tipo->currentIndex());
    const std::pair<QWidget*, bool> visiveis[] = {
        {m_rotuloNome, c.nome},
        {m_nome, c.nome},
        {m_rotuloTrecho, c.trecho},
        {m_trecho, c.trecho},
        {m_rotuloPavimento, c.pavimento},
        {m_pavimento, c.pavimento},
        {m_rotuloLado, c.lado},
        {m_lado, c.lado},
        {m_rotuloSentido, c.sentido},
        {m_sentido, c.sentido},
        {m_rotuloLA3, c.descricaoLA3},
        {m_la3, c.descricaoLA3},
        {m_linhaSeca, c.linhaSeca},
        {m_dominio, c.dominio},
    };
    // Labels hide together with their fields, so the form shows only rows the type uses.
    for (const auto& [w, v] : visiveis)
        w->setVisible(v);
    // A box kept hidden is unticked; the LA5 and LN9 boxes keep their state when shown.
    if (!c.linhaSeca)
        m_linhaSeca->setChecked(false);
    if (!c.dominio)
        m_dominio->setChecked(false);
    // The LA3 description starts from none; a shown row sets it again from its name.
    m_la3->setCurrentIndex(-1);
}

void PaginaDivisas::LimpaCampos()
{
    m_tipo->setCurrentIndex(-1);
    // Runs after the type is emptied, so the fields and boxes follow the empty type's visibility.
    tipoMudou();
    m_nome->clear();
    m_trecho->clear();
    for (QComboBox* c : {m_lado, m_sentido, m_pavimento})
        c->setCurrentIndex(-1);
}

void PaginaDivisas::descricaoLA3Mudou()
{
    const int i = m_la3->currentIndex();
    // Only a chosen description of a type that shows LA3 rewrites the name, built by NomeDivisa
    // from the type and that index.
    if (!CamposTipoDivisa(m_tipo->currentIndex()).descricaoLA3 || i < 0)
        return;
    DadosDivisa d;
    d.tipo = m_tipo->currentIndex();
    d.descricaoLA3 = i;
    m_nome->setText(NomeDivisa(d));
}

void PaginaDivisas::linhaSecaMudou(bool marcado)
{
    // Connected to clicked, which only the user's click emits. Calls to setChecked in
    // mostraCamposDaLinha or recebePolilinha leave the name alone.
    m_nome->setText(marcado ? kLinhaSeca : QString());
}

void PaginaDivisas::mostraCamposDaLinha(int linha)
{
    // The LA3 description and the LN9 box follow the name the row holds.
    tDivisa d;
    d.Tipo = grade().texto(linha, C::Tipo);
    d.Nome = grade().texto(linha, C::Nome);
    // Only the type and name are filled, since DadosDaDivisa reads LA3 and LN9 from them here.
    const DadosDivisa dados = DadosDaDivisa(d);
    m_la3->setCurrentIndex(dados.descricaoLA3);
    m_linhaSeca->setChecked(dados.linhaSecaLN9);
}

void PaginaDivisas::linhaEscolhida(int linha)
{
    mostraCamposDaLinha(linha);
    // With "Realçar Divisa" unticked, the previous highlights stay as they were.
    if (!m_realcar->isChecked())
        return;
    m_rotinas->RetiraRealces();
    const QString handle = grade().texto(linha, C::Handle);
    if (!handle.isEmpty())
        m_rotinas->Realca(handle);
}

void PaginaDivisas::recebePolilinha(const QString& handle)
{
    // An empty handle means the pick gave nothing, so the form stays locked and cleared.
    if (handle.isEmpty())
        return;
    m_handle->setText(handle);
    // A polyline that is already a boundary shows its data.
    if (const std::optional<tDivisa> d = m_rotinas->LeDivisa(handle)) {
        const DadosDivisa dados = DadosDaDivisa(*d);
        // The type is set first because its change runs tipoMudou, which resets LA3; LA3 is then
        // set again further down.
        m_tipo->setCurrentIndex(dados.tipo);
        m_nome->setText(d->Nome);
        m_trecho->setText(d->Trecho);
        m_pavimento->setCurrentIndex(dados.pavimento);
        m_lado->setCurrentIndex(dados.lado);
        m_sentido->setCurrentIndex(dados.sentido);
        // A valid index here runs descricaoLA3Mudou, which rebuilds the name from the type and
        // this description.
        m_la3->setCurrentIndex(dados.descricaoLA3);
        m_linhaSeca->setChecked(dados.linhaSecaLN9);
        m_dominio->setChecked(dados.dominio);
    }
    m_dados->setEnabled(true);
}

void PaginaDivisas::criaPorPolilinha()
{
    // Clearing comes before the pick, so a cancelled pick leaves an empty, locked form.
    LimpaCampos();
    recebePolilinha(m_rotinas->SelecionaPolilinha(kMensagemPolilinhaDivisa));
}

void PaginaDivisas::criaPorInicioFim()
{
    LimpaCampos();
    recebePolilinha(m_rotinas->CriaPorInicioFim());
}

QString PaginaDivisas::valida()
{
    const DadosDivisa d = dados();
    const QString erro = ValidaDivisa(d);
    if (!erro.isEmpty())
        return erro;
    // Highlights are removed before the write; aplicado highlights the applied boundary again
    // afterwards.
    m_rotinas->RetiraRealces();
    try {
        m_rotinas->Grava(m_handle->text(), d);
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}

void PaginaDivisas::completaLinha(GradeTexto& g, int linha)
{
    const DadosDivisa d = dados();
    // The name is rebuilt from the form data rather than copied from the name field.
    g.defineTexto(linha, C::Nome, NomeDivisa(d));
    g.defineTexto(linha, C::Trecho, d.trecho.trimmed());
    // The choices as written into the polyline: none for a choice the type does not show.
    g.defineTexto(linha, C::Pavimento, QString::number(d.pavimento));
    g.defineTexto(linha, C::Lado, QString::number(d.lado));
    g.defineTexto(linha, C::Sentido, QString::number(d.sentido));
    // Agua holds "1" only when the boundary's layer is the water courses layer; otherwise it is
    // empty.
    g.defineTexto(linha, C::Agua, CamadaDivisa(d) == kCamadaCursosDagua ? QStringLiteral("1") : QString());
    g.defineTexto(linha, C::Descricao, DescricaoTipoDivisa(d.tipo));
    g.defineTexto(linha, C::Dominio, d.dominio ? QStringLiteral("1") : QString());
}

void PaginaDivisas::aplicado(int linha)
{
    const QString handle = grade().texto(linha, C::Handle);
    m_rotinas->Realca(handle);
    // Draws the text from the form's current data, which this apply has just written to the
    // polyline.
    m_rotinas->DesenhaTexto(handle, dados());
    // The row selected again: the panels closed until the next edit.
    m_controlador->selecionaLinha(linha);
    linhaEscolhida(linha);
}

void PaginaDivisas::gradeAlterada()
{
    // An edit left in any way gives the buttons back.
    if (!emEdicao())
        for (QPushButton* b : {m_adicionar, m_editar, m_apagar})
            b->setEnabled(true);
    if (m_handleApagado.isEmpty())
        return;
    // Clears the handle before asking, so a further grid change during the question cannot ask a
    // second time.
    const QString handle = std::exchange(m_handleApagado, QString());
    // If another row still holds this handle, no row with it was removed, and the polyline is left
    // alone without asking.
    for (int l = 1; l < grade().linhas(); ++l)
        if (grade().texto(l, C::Handle) == handle)
            return; // not deleted
    const bool apagaPolilinha = m_dialogos.pergunta(
        QStringLiteral("Apagar Polilinha"), QStringLiteral("Deseja também apagar a polilinha da divisa selecionada?"));
    // The record in the drawing is removed either way; the answer decides only whether the
    // polyline itself goes too.
    m_rotinas->Apaga(handle, apagaPolilinha);
}
