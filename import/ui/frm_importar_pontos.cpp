/*
 * Runs the point import wizard as a modal dialog with two pages: a text-file settings page and a
 * grid of points backed by ModeloPontosImportados through a colouring proxy. ConfirmaPontos and
 * ConfirmaTexto load the model and call Executa, which resets the controls, may skip the dialog,
 * and otherwise shows it and blocks. The hidden cbContinua checkbox carries the outcome: it is
 * checked only by continuar or by Executa's skip, and podeFechar lets the dialog close without
 * asking once it is checked. Buttons and menus change the model and then recheck whether Continuar
 * may be pressed; every question and warning goes through the pergunta and avisa members.
 */
#include "import/ui/frm_importar_pontos.h"

#include "common/fuso_pontos.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"
#include "import/ui/pagina_texto_usuario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

// Reads the value's low byte as red, the next as green and the third as blue, so Cor(255) gives
// pure red (255, 0, 0).
QColor Cor(std::uint32_t valor) // red + 256 green + 65536 blue
{
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

// The grid's colours: a row without a method in the colour FFC6CE, a standardised name in red.
class CoresPontos : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // A standardised row wins over a row with no method: it gets white text on red. Roles other
    // than foreground and background pass through unchanged.
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel == Qt::ForegroundRole && indice.data(ModeloPontosImportados::PadronizadoRole).toBool())
            return QColor(Qt::white); // legible on the red
        if (papel != Qt::BackgroundRole)
            return QIdentityProxyModel::data(indice, papel);
        if (indice.data(ModeloPontosImportados::PadronizadoRole).toBool())
            return Cor(255);
        if (indice.data(ModeloPontosImportados::SemMetodoRole).toBool())
            return Cor(HexaParaCor(QStringLiteral("FFC6CE")));
        return QColor(Qt::white);
    }
};

// No is the default button, and any answer other than Yes gives false.
bool PerguntaSimNao(QWidget* pai, const QString& titulo, const QString& texto)
{
    return QMessageBox::question(pai, titulo, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

// m_modelo is built in the initialiser because criaPaginas and criaPainelBotoes use it. ligaSinais
// runs last because it connects widgets that the create steps make.
TfrmImportarPontos::TfrmImportarPontos(QWidget* pai)
    : QDialog(pai)
    , m_modelo(new ModeloPontosImportados(this))
{
    setObjectName(QStringLiteral("TfrmImportarPontos"));
    setWindowTitle(QStringLiteral("Assistente de Importação de Pontos"));
    setWindowFlag(Qt::Window); // a taskbar button of its own
    setModal(true);
    // Every question and warning the dialog raises goes through these two members.
    pergunta = [this](const QString& titulo, const QString& texto) { return PerguntaSimNao(this, titulo, texto); };
    avisa = [this](const QString& titulo, const QString& texto) { QMessageBox::warning(this, titulo, texto); };

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(criaTopo());
    raiz->addWidget(criaPaginas(), 1);
    raiz->addWidget(criaPainelBotoes());
    criaMenus();
    ligaSinais();
}

QHBoxLayout* TfrmImportarPontos::criaTopo()
{
    auto* topo = new QHBoxLayout;
    // The file type is set by Executa and only shown here, so the box stays disabled.
    edTipoArquivo = new QComboBox(this);
    edTipoArquivo->setObjectName(QStringLiteral("edTipoArquivo"));
    edTipoArquivo->addItems(TextosTiposArquivo());
    edTipoArquivo->setEnabled(false);
    edNomeArquivo = new QLineEdit(this);
    edNomeArquivo->setObjectName(QStringLiteral("edNomeArquivo"));
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Arquivo"), this));
    topo->addWidget(edTipoArquivo);
    topo->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    topo->addWidget(edNomeArquivo, 1);
    return topo;
}

// the text-file page, then the points page
QStackedWidget* TfrmImportarPontos::criaPaginas()
{
    // Page 0 is the text-file page and page 1 is the points page; Executa, importaTexto and
    // showEvent switch pages by these indices.
    m_paginas = new QStackedWidget(this);
    m_paginaTexto = new PaginaTextoUsuario(m_paginas);
    m_paginas->addWidget(m_paginaTexto);
    auto* paginaPontos = new QWidget(m_paginas);
    paginaPontos->setObjectName(QStringLiteral("tsPontos"));
    auto* layoutPontos = new QVBoxLayout(paginaPontos);
    layoutPontos->setContentsMargins(0, 0, 0, 0);
    sgPontos = new QTableView(paginaPontos);
    sgPontos->setObjectName(QStringLiteral("sgPontos"));
    // An identity proxy keeps the model's rows and columns, so a row number taken from the view
    // indexes the model directly.
    auto* cores = new CoresPontos(this);
    cores->setSourceModel(m_modelo);
    sgPontos->setModel(cores);
    sgPontos->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPontos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing in a selected cell starts editing it.
    sgPontos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    sgPontos->verticalHeader()->hide();
    sgPontos->verticalHeader()->setDefaultSectionSize(sgPontos->fontMetrics().height() + 6);
    sgPontos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Right clicks are handled in ligaSinais, which picks a menu per cell.
    sgPontos->setContextMenuPolicy(Qt::CustomContextMenu);
    layoutPontos->addWidget(sgPontos);
    lbAvisos = new QLabel(paginaPontos);
    lbAvisos->setObjectName(QStringLiteral("lbAvisos"));
    lbAvisos->setWordWrap(true);
    lbAvisos->setStyleSheet(QStringLiteral("color: #a00000"));
    // Hidden until mostraAvisos has warnings; Executa skips the dialog only while it stays hidden.
    lbAvisos->hide();
    layoutPontos->addWidget(lbAvisos);
    m_paginas->addWidget(paginaPontos);
    return m_paginas;
}

QWidget* TfrmImportarPontos::criaPainelBotoes()
{
    m_painelBotoes = new QWidget(this);
    m_painelBotoes->setObjectName(QStringLiteral("pnBotoes"));
    auto* painel = new QHBoxLayout(m_painelBotoes);
    auto* colunaMetodo = new QVBoxLayout;
    cmSemMetodo = new QCheckBox(QStringLiteral("Manter os campos Método Aplicado (Tarvo) em branco"), this);
    cmSemMetodo->setObjectName(QStringLiteral("cmSemMetodo"));
    colunaMetodo->addWidget(cmSemMetodo);
    m_grupoSemMetodo = new QGroupBox(QStringLiteral("Pontos SEM Método Aplicado (Tarvo) Definido"), this);
    auto* grupoMetodo = new QHBoxLayout(m_grupoSemMetodo);
    cbMetodo = new QComboBox(m_grupoSemMetodo);
    cbMetodo->setObjectName(QStringLiteral("cbMetodo"));
    // An entry whose brancoNaLista is set gets a trailing blank in its text, and that text is what
    // CodigoDoTextoMetodo receives from the box.
    for (const MetodoLevantamento& m : MetodosLevantamento)
        cbMetodo->addItem(QString::fromUtf8(m.texto) + (m.brancoNaLista ? QStringLiteral(" ") : QString()));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar a Todos em Branco"), m_grupoSemMetodo);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    grupoMetodo->addWidget(cbMetodo, 1);
    grupoMetodo->addWidget(btnAplicar);
    colunaMetodo->addWidget(m_grupoSemMetodo);
    painel->addLayout(colunaMetodo, 2);

    auto* grupoNome = new QGroupBox(QStringLiteral("Padronização do Nome dos Pontos"), this);
    auto* layoutNome = new QHBoxLayout(grupoNome);
    layoutNome->addWidget(new QLabel(QStringLiteral("Código do Credenciado"), grupoNome));
    edCodigo = new QLineEdit(grupoNome);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Three characters: the standardise button is enabled only when the code has exactly three.
    edCodigo->setMaxLength(3);
    edCodigo->setMaximumWidth(60);
    layoutNome->addWidget(edCodigo);
    btnPadroniza = new QPushButton(QStringLiteral("Padronizar nome dos Pontos"), grupoNome);
    btnPadroniza->setObjectName(QStringLiteral("btnPadroniza"));
    layoutNome->addWidget(btnPadroniza);
    cbNaoPadronizasemCod = new QCheckBox(QStringLiteral("Não padronizar nomes sem código"), grupoNome);
    cbNaoPadronizasemCod->setObjectName(QStringLiteral("cbNaoPadronizasemCod"));
    cbNaoPadronizasemCod->setChecked(true);
    layoutNome->addWidget(cbNaoPadronizasemCod);
    painel->addWidget(grupoNome, 2);

    auto* colunaBotoes = new QVBoxLayout;
    auto* usarDescricao = new QPushButton(QStringLiteral("Usar Descrição como nome do ponto"), this);
    usarDescricao->setObjectName(QStringLiteral("btnUsarDescricao"));
    colunaBotoes->addWidget(usarDescricao);
    btnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    colunaBotoes->addWidget(btnContinuar);
    // Never shown; it carries the wizard's outcome, which Executa returns and podeFechar checks.
    cbContinua = new QCheckBox(QStringLiteral("Continuado"), this);
    cbContinua->setObjectName(QStringLiteral("cbContinua"));
    cbContinua->hide();
    painel->addLayout(colunaBotoes, 1);
    // Goes straight to the model without rechecking Continuar.
    connect(usarDescricao, &QPushButton::clicked, m_modelo, &ModeloPontosImportados::usaDescricaoComoNome);
    return m_painelBotoes;
}

void TfrmImportarPontos::criaMenus()
{
    popPontos = new QMenu(this);
    popPontos->setObjectName(QStringLiteral("popPontos"));
    // One action per method; each sets that method on every selected row.
    for (const MetodoLevantamento& m : MetodosLevantamento) {
        const QString texto = QString::fromUtf8(m.texto);
        connect(
            popPontos->addAction(texto), &QAction::triggered, this, [this, texto] { defineMetodoSelecionadas(texto); });
    }
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("Desfazer Padronização")), &QAction::triggered, this,
        &TfrmImportarPontos::desfazPadronizacao);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    connect(PopupMenu2->addAction(QStringLiteral("Remover Ponto da Importação")), &QAction::triggered, this,
        &TfrmImportarPontos::removePonto);
    // a standardised name offers both: the undo would be out of reach otherwise
    m_popupNomePadronizado = new QMenu(this);
    // addActions shares the same QAction objects, so the triggered connections made above for
    // PopupMenu1 and PopupMenu2 also serve this menu.
    m_popupNomePadronizado->addActions(PopupMenu1->actions());
    m_popupNomePadronizado->addActions(PopupMenu2->actions());
}

void TfrmImportarPontos::ligaSinais()
{
    // A click outside any cell opens nothing. A click on a row outside the selection selects just
    // that row first, so the menu acts on it; a click inside the selection keeps every selected
    // row.
    connect(sgPontos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = sgPontos->indexAt(p);
        if (!i.isValid())
            return;
        if (!sgPontos->selectionModel()->isRowSelected(i.row(), {}))
            selecionaLinha(i.row());
        popupDaCelula(i)->popup(sgPontos->viewport()->mapToGlobal(p));
    });
    // PreparaAssistente sets the index to -1, which leaves Aplicar disabled until a method is
    // chosen.
    connect(cbMetodo, &QComboBox::currentIndexChanged, this, [this](int i) { btnAplicar->setEnabled(i >= 0); });
    // Only rows with a blank method get the chosen code; Continuar may become enabled afterwards.
    connect(btnAplicar, &QPushButton::clicked, this, [this] {
        m_modelo->aplicaMetodoEmBranco(CodigoDoTextoMetodo(cbMetodo->currentText()));
        AtualizaContinuar();
    });
    // Keeping blanks disables the apply group and alone lets Continuar be pressed.
    connect(cmSemMetodo, &QCheckBox::toggled, this, [this](bool marcado) {
        m_grupoSemMetodo->setEnabled(!marcado);
        AtualizaContinuar();
    });
    // setText re-emits textChanged with the upper-cased text, so the button is updated on that
    // second call: typing "ab1" gives "AB1", which enables it.
    connect(edCodigo, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            edCodigo->setText(maiusculas);
            return;
        }
        btnPadroniza->setEnabled(t.size() == 3);
    });
    connect(btnPadroniza, &QPushButton::clicked, this, &TfrmImportarPontos::padroniza);
    connect(btnContinuar, &QPushButton::clicked, this, &TfrmImportarPontos::continuar);
    // Import is offered only while the file name is not blank.
    connect(edNomeArquivo, &QLineEdit::textChanged, this,
        [this](const QString& t) { m_paginaTexto->habilitaImportar(!t.trimmed().isEmpty()); });
    connect(m_paginaTexto->btnImportar, &QPushButton::clicked, this, &TfrmImportarPontos::importaTexto);
    connect(m_paginaTexto->btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(m_paginaTexto->btnProcurar, &QPushButton::clicked, this, [this] {
        const QString a = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), edNomeArquivo->text(),
            QStringLiteral("Arquivos de Texto (*.txt *.csv *.prn);;Todos os Arquivos (*)"));
        if (!a.isEmpty())
            edNomeArquivo->setText(a);
    });
}

TfrmImportarPontos::~TfrmImportarPontos() = default;

// On cancel it returns false without touching pontos. On continue the list is refilled from the
// model, naming the text file from the edit box for a text import, and the model is then emptied.
bool TfrmImportarPontos::ConfirmaPontos(
    tPontos& pontos, const QString& tipo, const QString& arquivo, const OpcoesAssistente& opcoes)
{
    m_modelo->carrega(pontos);
    if (!Executa(tipo, arquivo, opcoes))
        return false;
    pontos.clear(); // the model holds them: never two lists at once
    pontos
        = m_modelo->pontos(tipo, tipo == QString::fromUtf8(TiposArquivo::TxtUsuario) ? edNomeArquivo->text() : arquivo);
    // The model is left empty for the next import.
    m_modelo->carrega(TabelaPontos());
    return true;
}

// The model starts empty; the points come from importaTexto, which reads the file named on the
// text page.
bool TfrmImportarPontos::ConfirmaTexto(TabelaPontos& pontos, const OpcoesAssistente& opcoes)
{
    const QString tipo = QString::fromUtf8(TiposArquivo::TxtUsuario);
    m_modelo->carrega(TabelaPontos());
    if (!Executa(tipo, QString(), opcoes))
        return false;
    pontos = m_modelo->entregaPontos(tipo, edNomeArquivo->text());
    return true;
}

bool TfrmImportarPontos::Executa(const QString& tipo, const QString& arquivo, const OpcoesAssistente& opcoes)
{
    // An empty meridian in the options keeps the one set earlier, by defineProjeto or an earlier
    // call.
    if (!opcoes.meridianoProjeto.isEmpty())
        m_meridianoProjeto = opcoes.meridianoProjeto;
    edTipoArquivo->setCurrentText(tipo);
    edNomeArquivo->setText(arquivo);
    const bool texto = tipo == QString::fromUtf8(TiposArquivo::TxtUsuario);
    m_paginas->setCurrentIndex(texto ? 0 : 1);
    edNomeArquivo->setEnabled(texto);
    m_paginaTexto->habilitaImportar(texto && !arquivo.trimmed().isEmpty());
    if (texto) {
        try {
            // The saved settings are read over the page's current ones; a read failure only warns,
            // and the page keeps what it had.
            m_paginaTexto->defineConfig(LeConfigTxt(ArquivoConfigTxt(), m_paginaTexto->config()));
        } catch (const Erro& e) {
            avisa(QStringLiteral("Erro!!!"), e.mensagem());
        }
    }
    // The reset must come before atribuiMetodos and AtualizaContinuar, since it clears the
    // warnings and disables Continuar.
    PreparaAssistente(tipo, opcoes);
    if (!texto) {
        mostraAvisos(m_modelo->atribuiMetodos(tipo));
        AtualizaContinuar();
    }
    // The dialog is skipped only when every point already has a method (the reset unchecked the
    // keep-blanks box), the caller asked for it and there is no warning. A text import always
    // shows the dialog, since its Continuar stays disabled after the reset.
    if (btnContinuar->isEnabled() && opcoes.mostrarSomenteSemMetodo && lbAvisos->isHidden())
        cbContinua->setChecked(true);
    else {
        setWindowState(windowState() | Qt::WindowMaximized);
        // Blocks until the dialog closes through continuar, closeEvent or reject.
        exec();
    }
    if (!cbContinua->isChecked())
        m_modelo->carrega(TabelaPontos()); // nothing kept for the next import
    return cbContinua->isChecked();
}

void TfrmImportarPontos::PreparaAssistente(const QString& tipo, const OpcoesAssistente& opcoes)
{
    // The dialog is reused between imports, so every control goes back to its starting state.
    cbContinua->setChecked(false);
    btnAplicar->setEnabled(false);
    btnContinuar->setEnabled(false);
    cbMetodo->setCurrentIndex(-1);
    cmSemMetodo->setChecked(false);
    edCodigo->setText(opcoes.codigoCredenciado);
    btnPadroniza->setEnabled(!edCodigo->text().isEmpty());
    lbAvisos->clear();
    lbAvisos->hide();
}

void TfrmImportarPontos::mostraAvisos(QStringList avisos)
{
    // The other-zone warning, when there is one, comes first.
    const QString fuso = m_modelo->avisoOutroFuso(m_meridianoProjeto);
    if (!fuso.isEmpty())
        avisos.prepend(fuso);
    lbAvisos->setText(avisos.join(QLatin1Char('\n')));
    // With no warnings the label is hidden, which lets Executa skip the dialog.
    lbAvisos->setVisible(!avisos.isEmpty());
    sgPontos->resizeColumnsToContents();
}

bool TfrmImportarPontos::confirmaOutroFuso(const QString& aviso)
{
    return pergunta(QString::fromUtf8(TituloOutroFuso), PerguntaOutroFuso(aviso));
}

QString TfrmImportarPontos::arquivoTexto() const
{
    return edNomeArquivo->text().trimmed();
}

// Used by importaTexto when reading the text file; Executa may replace the meridian but never the
// datum.
void TfrmImportarPontos::defineProjeto(const QString& meridiano, const QString& datum)
{
    m_meridianoProjeto = meridiano;
    m_datumProjeto = datum;
}

void TfrmImportarPontos::importaTexto()
{
    const ConfigTxtUsuario config = m_paginaTexto->config();
    TabelaPontos pontos;
    // The file is read into a table of its own, so a failed read leaves the model as it was.
    const LeituraPontos leitura
        = LeTxtUsuario(arquivoTexto(), config, MeridianoProjetoTexto(m_meridianoProjeto), m_datumProjeto, pontos);
    if (!leitura.erros.isEmpty()) {
        // The message lists the first faults one per line and counts the rest; the text page stays
        // open so the settings can be changed.
        avisa(QStringLiteral("Erro na importação dos pontos"), ErroImportacao(leitura).mensagem());
        return;
    }
    m_modelo->carrega(std::move(pontos), true); // the file's coordinates, every digit
    m_paginas->setCurrentIndex(1);
    // showEvent hid the button panel while the text page was shown.
    m_painelBotoes->show();
    mostraAvisos({});
    AtualizaContinuar();
    try {
        // The settings are saved only after a read that succeeded; a save failure only warns.
        GravaConfigTxt(ArquivoConfigTxt(), config);
    } catch (const Erro& e) {
        avisa(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

// True when every point has a method or the user chose to keep blanks.
bool TfrmImportarPontos::MarcaPontosSemMetodo()
{
    // the colours follow the model; only the answer is left
    return m_modelo->todosComMetodo() || cmSemMetodo->isChecked();
}

void TfrmImportarPontos::AtualizaContinuar()
{
    btnContinuar->setEnabled(MarcaPontosSemMetodo());
}

void TfrmImportarPontos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const bool texto = m_paginas->currentIndex() == 0;
    // The method and name panel belongs to the points page only.
    m_painelBotoes->setVisible(!texto);
    if (texto)
        return;
    // Opens on the first row without a method, when there is one.
    if (const int i = m_modelo->primeiraSemMetodo(); i >= 0)
        selecionaLinha(i);
    sgPontos->setFocus();
}

bool TfrmImportarPontos::podeFechar()
{
    // Once the wizard has continued, closing asks nothing.
    return cbContinua->isChecked()
        || pergunta(QStringLiteral("Cancelar Importação dos Pontos"),
            QStringLiteral("Deseja realmente cancelar a importação de pontos?"));
}

void TfrmImportarPontos::closeEvent(QCloseEvent* e)
{
    if (!podeFechar()) {
        e->ignore();
        return;
    }
    e->accept();
    // QDialog::reject is called directly, not this class's reject, so the question is not asked a
    // second time.
    QDialog::reject();
}

void TfrmImportarPontos::reject()
{
    // Escape reaches here; the dialog stays open unless the cancel is confirmed.
    if (podeFechar())
        QDialog::reject();
}

void TfrmImportarPontos::continuar()
{
    if (cmSemMetodo->isChecked()
        && !pergunta(QStringLiteral("Pontos Incompletos"),
            QStringLiteral("Deseja realmente manter os pontos SEM método de levantamento definido como estão?")))
        return;
    // Checked before accept so that Executa, once exec returns, reports the import as confirmed.
    cbContinua->setChecked(true);
    accept();
}

void TfrmImportarPontos::padroniza()
{
    // The model returns the first row it changed, or a negative number when it changed none, and
    // that row is then selected.
    const int primeira = m_modelo->padronizaNomes(edCodigo->text(), cbNaoPadronizasemCod->isChecked());
    sgPontos->resizeColumnToContents(ModeloPontosImportados::Nome);
    if (primeira >= 0)
        selecionaLinha(primeira);
}

QMenu* TfrmImportarPontos::popupDaCelula(const QModelIndex& indice) const
{
    // On the name column a standardised name offers undo and removal, and any other name offers
    // removal only; every other column offers the methods.
    if (indice.column() == ModeloPontosImportados::Nome)
        return indice.data(ModeloPontosImportados::PadronizadoRole).toBool() ? m_popupNomePadronizado : PopupMenu2;
    return popPontos;
}

void TfrmImportarPontos::removePonto()
{
    const QList<int> linhas = linhasSelecionadas();
    // Removes a single row, the lowest-numbered one of the selection.
    if (!linhas.isEmpty())
        m_modelo->removeLinha(linhas.first());
    AtualizaContinuar();
}

void TfrmImportarPontos::desfazPadronizacao()
{
    m_modelo->desfazPadronizacao(linhasSelecionadas());
}

void TfrmImportarPontos::defineMetodoSelecionadas(const QString& texto)
{
    m_modelo->defineMetodo(linhasSelecionadas(), CodigoDoTextoMetodo(texto));
    AtualizaContinuar();
}

QList<int> TfrmImportarPontos::linhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex& i : sgPontos->selectionModel()->selectedRows())
        linhas << i.row();
    // Ascending, so the first entry is the topmost selected row.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TfrmImportarPontos::selecionaLinha(int linha)
{
    const QModelIndex i = sgPontos->model()->index(linha, ModeloPontosImportados::Nome);
    // The name cell becomes current and its whole row replaces the previous selection.
    sgPontos->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    sgPontos->scrollTo(i);
}
