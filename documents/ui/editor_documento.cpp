/*
 * Builds and runs the document editor window: a main window holding the text control m_tx, its
 * page view with two rulers, the menus, two tool bars, a status bar and a wait panel. Most menu
 * items and buttons go through opera, which brackets an edit of m_tx between the view's
 * paraControle and depois, so rulers, buttons and status labels are refreshed after each change.
 * File, print and message dialogs go through the DialogosEditor set returned by DialogosDoEditor.
 * A QPointer tracks the open editor, and AbreEditorDocumento refuses to open a second one while it
 * is set. The modified flag is set by any content change and decides whether PodeFechar asks to
 * save before New, Open and close.
 */
#include "documents/ui/editor_documento.h"

#include "common/erros.h"
#include "documents/ui/dialogos_controle.h"
#include "documents/ui/dialogos_editor.h"
#include "platform/richtext/arquivo_documento.h"
#include "platform/richtext/impressao_paginas.h"
#include "platform/richtext/ui/regua_texto.h"
#include "platform/richtext/ui/visao_texto.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>

namespace
{

// QPointer turns null by itself when the window is destroyed, so EditorAberto never hands out a
// dangling pointer; the constructor sets it, and closeEvent and the destructor clear it early.
QPointer<TfrmEditor> g_editor; // the open editor

// The first description as the system shows it, then the patterns Qt reads.
const QString kFiltroAbrir
    = QStringLiteral("Documento do Word (*.docx,*.doc) (*.docx *.doc);;Formato Rich Text (*.rtf)");
// Both save filters hand the dialog a single pattern per entry; DialogoSalvarComo pairs this one
// with the default suffix "docx".
const QString kFiltroSalvar = QStringLiteral("Documento do Word (*.docx);;Arquivo RTF (*.rtf)");
// Used only by ExportarComDialogo, whose default suffix is "pdf", so a name typed without an
// extension gets ".pdf".
const QString kFiltroExportar = QStringLiteral("Portable Document Format (*.pdf);;Cascading Style Sheet (*.css)");
const QString kFiltroInserir
    = QStringLiteral("Arquivo Texto (*.txt);;Arquivo RTF  (*.rtf);;Arquivo HTML (*.htm), (*.html) (*.htm *.html)");

// Restores the cursor however the block ends.
struct CursorEspera {
    // Object lifetime sets the wait cursor: create one at the top of a block and the destructor
    // restores the cursor even when an Erro is thrown out of the block.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Builds the set of real dialogs behind the DialogosEditor callbacks; each member is a callable
// taking the parent widget first.
DialogosEditor DialogosReais()
{
    DialogosEditor d;
    // Three-button question box with the buttons relabelled in Portuguese; exec returns the
    // clicked standard button value, cast back here, and closing the box with Escape gives Cancel.
    d.pergunta = [](QWidget* pai, const QString& titulo, const QString& texto) {
        QMessageBox caixa(
            QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, pai);
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
        caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        return QMessageBox::StandardButton(caixa.exec());
    };
    d.erro
        = [](QWidget* pai, const QString& titulo, const QString& texto) { QMessageBox::critical(pai, titulo, texto); };
    d.informa = [](QWidget* pai, const QString& titulo, const QString& texto) {
        QMessageBox::information(pai, titulo, texto);
    };
    // Returns the chosen path, or an empty string when the user cancels; callers treat empty as
    // "do nothing".
    d.abrir = [](QWidget* pai, const QString& titulo, const QString& filtro) {
        return QFileDialog::getOpenFileName(pai, titulo, QString(), filtro);
    };
    // `extensao` becomes the default suffix, so typing "carta" with "docx" yields "carta.docx";
    // `inicial`, when not empty, preselects that file name.
    d.salvar = [](QWidget* pai, const QString& titulo, const QString& filtro, const QString& extensao,
                   const QString& inicial) {
        QFileDialog dlg(pai, titulo, QString(), filtro);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(extensao);
        if (!inicial.isEmpty())
            dlg.selectFile(inicial);
        // Cancelled dialogs, or an accepted one with no selection, give an empty string, which
        // every caller checks before writing.
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    // Fills `de`, `ate` and `copias` only when the user accepts and returns false on cancel,
    // leaving the caller's defaults untouched.
    d.impressao = [](QWidget* pai, QPrinter& impressora, int paginas, int& de, int& ate, int& copias) {
        // The printer is preset to one copy and the whole range, so the dialog opens showing pages
        // 1 to `paginas`.
        impressora.setCopyCount(1);
        impressora.setFromTo(1, paginas);
        QPrintDialog dlg(&impressora, pai);
        dlg.setMinMax(1, paginas);
        dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // Only an explicit page range narrows the output; any other print range prints everything.
        // With 5 pages and the user choosing 2–3 and 2 copies, de = 2, ate = 3, copias = 2.
        de = impressora.printRange() == QPrinter::PageRange ? impressora.fromPage() : 1;
        ate = impressora.printRange() == QPrinter::PageRange ? impressora.toPage() : paginas;
        // The copy count is clamped to at least 1, so a printer reporting 0 still prints once.
        copias = std::max(1, impressora.copyCount());
        return true;
    };
    return d;
}

// Returns the name unchanged; GravaDocumento builds its error message through it.
QString NomeErro(const QString& nome)
{
    return nome;
}

} // namespace

// One static set, built on the first call; because a reference is returned, assigning to its
// members changes the dialogs every later call in this file uses.
DialogosEditor& DialogosDoEditor()
{
    static DialogosEditor d = DialogosReais();
    return d;
}

// Null when no editor is open or the last one has closed.
TfrmEditor* EditorAberto()
{
    return g_editor.data();
}

TfrmEditor::TfrmEditor(QWidget* pai)
    : QMainWindow(pai)
{
    setObjectName(QStringLiteral("TfrmEditor"));
    // The window deletes itself when closed, which is why closeEvent clears g_editor before that
    // deletion happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // Registering here makes AbreEditorDocumento refuse a second editor while this one lives.
    g_editor = this;
    // Centimetres and A4 in a Portuguese (or other metric) locale, else inches and Letter.
    if (QLocale().measurementSystem() == QLocale::MetricSystem) {
        m_unidade = UnidadeDialogo::Centimetros;
        // The paper index stored next to the page size is passed to GravaArquivoDocumento and may
        // be replaced by the value a loaded file reports.
        m_tx.setPagina({11906, 16837, 1440, 1440, 1440, 1440});
        m_posicaoPapel = 0;
    } else {
        m_unidade = UnidadeDialogo::Polegadas;
        m_tx.setPagina({12240, 15840, 1440, 1440, 1440, 1440});
        m_posicaoPapel = 3;
    }
    auto* centro = new QWidget;
    auto* grade = new QGridLayout(centro);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(0);
    // The view and both rulers hold references to m_tx, so m_tx must outlive them; the destructor
    // deletes the central widget itself for that reason.
    m_visao = new VisaoTexto(m_tx);
    m_regua = new ReguaTexto(*m_visao, Qt::Horizontal);
    m_regua->setObjectName(QStringLiteral("TXRuler1"));
    m_reguaVertical = new ReguaTexto(*m_visao, Qt::Vertical);
    m_reguaVertical->setObjectName(QStringLiteral("TXRuler2"));
    // Both rulers follow the unit chosen above, centimetres only in the metric branch.
    m_regua->defineCentimetros(m_unidade == UnidadeDialogo::Centimetros);
    m_reguaVertical->defineCentimetros(m_unidade == UnidadeDialogo::Centimetros);
    grade->addWidget(m_regua, 0, 1);
    grade->addWidget(m_reguaVertical, 1, 0);
    grade->addWidget(m_visao, 1, 1);
    setCentralWidget(centro);

    // The dialogs are created once and kept; the page dialog receives the unit and paper index so
    // it shows and edits them in the same terms as the editor.
    m_dlgPagina = new TfrmPageDlg(m_tx, m_unidade, m_posicaoPapel, this);
    m_dlgPrevia = new TfrmPrintPreview(m_tx, this);
    m_dlgTabela = new TfrmInsertTab(m_tx, this);
    m_dlgPdf = new TfrmPDFOptions(m_tx, this);
    m_dlgQuadros = new TFramesDlg(m_tx, this);
    m_dlgCabecalho = new TfrmHeaderProp(m_tx, this);
    m_dlgHtml = new TfrmHTMLOptions(m_tx, this);
    // After a table is inserted from the non-modal table dialog the view and buttons are refreshed
    // exactly as after a menu edit.
    m_dlgTabela->aoInserir = [this] { depois(); };
    // Printing from the preview uses the same print dialog path as the menu, with its own message
    // prefix.
    m_dlgPrevia->imprime = [this] { ImprimeComDialogo(QStringLiteral("ERRO imprimindo ")); };

    // The tool bars must exist before the menus: the View menu's show/hide items capture m_barra
    // and m_barraParagrafo when they are made.
    criaBarras();
    criaMenus();
    statusBar()->setObjectName(QStringLiteral("TXStatusBar1"));
    // The status labels are created after the menus and bars; atualizaEstado checks m_stPagina for
    // null so calls made before this point do nothing.
    m_stPagina = new QLabel;
    m_stLinha = new QLabel;
    m_stColuna = new QLabel;
    m_stZoom = new QLabel;
    for (QLabel* l : {m_stPagina, m_stLinha, m_stColuna, m_stZoom})
        statusBar()->addPermanentWidget(l);

    // The wait panel covers the window while a document is generated.
    m_pnEsconder = new QWidget(this);
    m_pnEsconder->setObjectName(QStringLiteral("pnEsconder"));
    m_pnEsconder->setAutoFillBackground(true);
    m_mensagemEspera = new QLabel(m_pnEsconder);
    m_mensagemEspera->setAlignment(Qt::AlignCenter);
    QFont negrito = m_mensagemEspera->font();
    negrito.setBold(true);
    negrito.setPointSize(24);
    m_mensagemEspera->setFont(negrito);
    m_pb1 = new QProgressBar(m_pnEsconder);
    m_pb1->setObjectName(QStringLiteral("pb1"));
    m_pb1->setTextVisible(false);
    // Fixed at 300 pixels wide so the layout code can centre it with width() / 2 - 150.
    m_pb1->setFixedSize(300, 17);
    m_pnEsconder->hide();

    // Every caret move refreshes the tool buttons and the status labels.
    connect(m_visao, &VisaoTexto::cursorMudou, this, [this] { atualizaBotoes(); });
    connect(m_visao, &VisaoTexto::clicado, this, [this] {
        raise();
        activateWindow();
    });
    connect(m_visao, &VisaoTexto::menuObjeto, this, [this](const QPoint& p) { mostraMenuObjeto(p); });
    // When the view replaces its document the new one is hooked up the same way as the first.
    connect(m_visao, &VisaoTexto::documentoTrocado, this, [this](QTextDocument* d) { acompanhaDocumento(d); });
    acompanhaDocumento(m_tx.documento());
    defineLegenda(kSemNome);
    // Reset after setup so a fresh window starts unmodified and closing it asks nothing.
    m_modificado = false;
    resize(1000, 760);
    atualizaBotoes();
}

TfrmEditor::~TfrmEditor()
{
    // Cleared here as well as in closeEvent, covering an editor destroyed without being closed.
    if (g_editor == this)
        g_editor = nullptr;
    // The view, its rulers and the dialogs use the text controls, members that die before the
    // widget base deletes its children: those children go first, their signals to this window cut.
    m_tx.documento()->disconnect(this);
    m_visao->disconnect(this);
    for (QDialog* d : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        delete d;
    delete takeCentralWidget();
}

// Any edit marks the document modified and updates the status labels; undo and redo availability
// changes refresh the buttons.
void TfrmEditor::acompanhaDocumento(QTextDocument* doc)
{
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        m_modificado = true;
        atualizaEstado();
    });
    connect(doc, &QTextDocument::undoAvailable, this, [this] { atualizaBotoes(); });
    connect(doc, &QTextDocument::redoAvailable, this, [this] { atualizaBotoes(); });
}

void TfrmEditor::defineLegenda(const QString& legenda)
{
    // The title doubles as state: SalvaDocumento passes it to TituloSemArquivo to decide whether
    // to ask for a name.
    setWindowTitle(legenda);
}

// Runs `f` between paraControle and depois; if `f` throws, depois is skipped and the view, ruler
// and buttons are not refreshed.
template<typename F> void TfrmEditor::opera(F f)
{
    m_visao->paraControle();
    f();
    depois();
}

// Called after each edit: doControle on the view, a repaint of the horizontal ruler only, then the
// buttons and status labels.
void TfrmEditor::depois()
{
    m_visao->doControle();
    m_regua->update();
    atualizaBotoes();
}

// --- Menus ------------------------------------------------------------------------------------

namespace
{

// The menus' item maker: an action with its object name, its triggering running `f`.
auto ItemMenu(TfrmEditor* editor)
{
    // `f` may take the triggered signal's checked flag or nothing, since connect accepts a functor
    // with fewer arguments; callers that need a unique object name overwrite the one given here.
    return [editor](QMenu* m, const QString& texto, const char* nome, auto f) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        QObject::connect(a, &QAction::triggered, editor, f);
        return a;
    };
}

} // namespace

void TfrmEditor::criaMenus()
{
    // The menus are added in this order, so the menu bar shows them left to right as File, Edit,
    // View, Insert, Format, Options, Table.
    QMenuBar* mb = menuBar();
    mb->setObjectName(QStringLiteral("MainMenu1"));
    criaMenuArquivo(mb);
    criaMenuEditar(mb);
    criaMenuVisualizar(mb);
    criaMenuInserir(mb);
    criaMenuFormatar(mb);
    criaMenuOpcoes(mb);
    criaMenuTabela(mb);
}

void TfrmEditor::criaMenuArquivo(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    QMenu* arquivo = mb->addMenu(QStringLiteral("&Arquivo"));
    item(arquivo, QStringLiteral("&Novo"), "mnNovo", [this] { Novo(); });
    item(arquivo, QStringLiteral("&Abrir..."), "mnAbrir", [this] { Abrir(); });
    item(arquivo, QStringLiteral("&Salvar"), "mnSalvar", [this] { SalvaDocumento(); });
    item(arquivo, QStringLiteral("Salvar &Como..."), "mnSalvarComo", [this] { SalvaDocumentoComo(); });
    item(arquivo, QStringLiteral("&Exportar..."), "mnExportar", [this] { ExportarComDialogo(); });
    item(arquivo, QStringLiteral("&Fechar"), "mnFechar", [this] { close(); });
    arquivo->addSeparator();
    // Page setup marks the document modified and relayouts the page only when the dialog is
    // accepted; cancelling changes nothing.
    item(arquivo, QStringLiteral("Configuação da Página..."), "mnPagina", [this] {
        m_visao->paraControle();
        if (m_dlgPagina->exec() == QDialog::Accepted) {
            m_modificado = true;
            m_visao->atualizaPagina();
            depois();
        }
    });
    item(arquivo, QStringLiteral("&Imprimir..."), "mnImprimir", [this] { ImprimeComDialogo(); });
    item(arquivo, QStringLiteral("&Visualizar Impressão..."), "mnVisualizar", [this] {
        // The view's paraControle runs before the preview opens, as before every other action on
        // m_tx.
        m_visao->paraControle();
        m_dlgPrevia->ShowPreview();
    });
    arquivo->addSeparator();
    // The item is added with an empty handler.
    item(arquivo, QStringLiteral("E&xit"), "mnExit", [] {});
}

void TfrmEditor::criaMenuEditar(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    m_menuEditar = mb->addMenu(QStringLiteral("&Editar"));
    m_menuEditar->setObjectName(QStringLiteral("mnEditar"));
    // The Edit menu's actions are kept in members so atualizaMenuEditar can relabel and enable
    // them each time the menu opens.
    m_acDesfaz = item(m_menuEditar, QStringLiteral("&Desfaz"), "mnDesfaz", [this] { opera([this] { m_tx.undo(); }); });
    m_acRefaz = item(m_menuEditar, QStringLiteral("&Refaz"), "mnRefaz", [this] { opera([this] { m_tx.redo(); }); });
    m_menuEditar->addSeparator();
    m_acCortar
        = item(m_menuEditar, QStringLiteral("Cortar"), "mnCortar", [this] { opera([this] { m_tx.clipboard(1); }); });
    m_acCortar->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    m_acCopiar
        = item(m_menuEditar, QStringLiteral("Copiar"), "mnCopiar", [this] { opera([this] { m_tx.clipboard(2); }); });
    m_acCopiar->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    m_acColar
        = item(m_menuEditar, QStringLiteral("Colar"), "mnColar", [this] { opera([this] { m_tx.clipboard(3); }); });
    m_acColar->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    m_acApagar
        = item(m_menuEditar, QStringLiteral("Apagar"), "mnApagar", [this] { opera([this] { m_tx.clipboard(4); }); });
    m_menuEditar->addSeparator();
    // Opens a non-modal find dialog that deletes itself on close; each activation creates a new
    // one, and its callback refreshes the window after each find or replace.
    auto localizar = [this](bool substituir) {
        m_visao->paraControle();
        auto* d = new DialogoLocalizar(
            m_tx, substituir, [this] { depois(); }, this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    };
    item(m_menuEditar, QStringLiteral("&Localizar"), "mnLocalizar", [localizar] { localizar(false); });
    item(m_menuEditar, QStringLiteral("&Substituir"), "mnSubstituir", [localizar] { localizar(true); });
    item(m_menuEditar, QStringLiteral("Selecionar Tudo"), "mnSelecionarTudo", [this] {
        SelecionaTudo();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(m_menuEditar, &QMenu::aboutToShow, this, [this] { atualizaMenuEditar(); });

    // The plain-text context menu repeats the edit items with their own actions, so
    // atualizaMenuEditar sets both sets.
    m_popupEditar = new QMenu(this);
    m_popupEditar->setObjectName(QStringLiteral("PopupMenu1"));
    m_ppDesfaz
        = item(m_popupEditar, QStringLiteral("&Desfazer"), "ppDesfazer", [this] { opera([this] { m_tx.undo(); }); });
    m_ppCortar = item(
        m_popupEditar, QStringLiteral("Recortar"), "ppRecortar", [this] { opera([this] { m_tx.clipboard(1); }); });
    m_ppCopiar
        = item(m_popupEditar, QStringLiteral("Copiar"), "ppCopiar", [this] { opera([this] { m_tx.clipboard(2); }); });
    m_ppColar
        = item(m_popupEditar, QStringLiteral("Colar"), "ppColar", [this] { opera([this] { m_tx.clipboard(3); }); });
    m_ppApagar
        = item(m_popupEditar, QStringLiteral("Apagar"), "ppApagar", [this] { opera([this] { m_tx.clipboard(4); }); });
    item(m_popupEditar, QStringLiteral("Selecionar Tudo"), "ppSelecionarTudo", [this] { SelecionaTudo(); });
    connect(m_popupEditar, &QMenu::aboutToShow, this, [this] { atualizaMenuEditar(); });
}

void TfrmEditor::criaMenuVisualizar(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    m_menuVisualizar = mb->addMenu(QStringLiteral("&Visualizar"));
    m_menuVisualizar->setObjectName(QStringLiteral("mnVisualizarMenu"));
    // Three layout modes, indexed 0 to 2; the index is written straight into exibicao().modo.
    const char* const kModos[] = {"Layout Normal", "Layout de Página", "Layout de Página Centralizado"};
    for (int i = 0; i < 3; ++i) {
        // Each mode item stores its index in the display settings and then rechecks the three
        // items so only the chosen one stays checked.
        m_acModos[i] = item(m_menuVisualizar, QString::fromUtf8(kModos[i]), "mnModo", [this, i] {
            auto x = m_tx.exibicao();
            x.modo = i;
            m_tx.setExibicao(x);
            atualizaMenuVisualizar();
        });
        m_acModos[i]->setObjectName(QStringLiteral("mnModo%1").arg(i));
        m_acModos[i]->setCheckable(true);
    }
    // Enabled only outside mode 0, see atualizaMenuVisualizar.
    m_acCabecalho = item(
        m_menuVisualizar, QStringLiteral("Cabeçalho e Rodapé"), "mnCabecalho", [this] { alternaCabecalhoRodape(); });
    m_acCabecalho->setCheckable(true);
    m_menuVisualizar->addSeparator();
    // Each toggle item starts checked and shows or hides its widget from the triggered flag;
    // `item` is captured by reference, which holds because the lambda is used only inside this
    // function.
    auto alterna = [this, &item](const QString& texto, const char* nome, QWidget* barra) {
        QAction* a = item(m_menuVisualizar, texto, nome, [barra](bool v) { barra->setVisible(v); });
        a->setCheckable(true);
        a->setChecked(true);
        return a;
    };
    m_acBarra = alterna(QStringLiteral("&Barra de Ferramentas"), "mnBarra", m_barra);
    m_acBarraParagrafo = alterna(QStringLiteral("Barra de  &Parágrafo"), "mnBarraParagrafo", m_barraParagrafo);
    m_acRegua = alterna(QStringLiteral("&Régua"), "mnRegua", m_regua);
    m_acBarraEstado = alterna(QStringLiteral("Barra de &Estado"), "mnBarraEstado", statusBar());
    // Flips the control-character flag in the display settings; the check mark is set from the
    // same flag when the menu opens.
    m_acCaracteres = item(m_menuVisualizar, QStringLiteral("&Caracteres de Controle"), "mnCaracteres", [this] {
        auto x = m_tx.exibicao();
        x.caracteresControle = !x.caracteresControle;
        m_tx.setExibicao(x);
    });
    m_acCaracteres->setCheckable(true);
    QMenu* zoom = m_menuVisualizar->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnZoom"));
    // The zoom percentage is kept in each action's data; atualizaMenuVisualizar checks the item
    // whose data equals the current zoom, so a zoom not in this list leaves none checked.
    for (int z : {30, 50, 75, 100, 200}) {
        QAction* a = item(zoom, QStringLiteral("%1%").arg(z), "mnZoomItem", [this, z] { defineZoom(z); });
        a->setObjectName(QStringLiteral("mnZoom%1").arg(z));
        a->setCheckable(true);
        a->setData(z);
        m_acZoom << a;
    }
    connect(m_menuVisualizar, &QMenu::aboutToShow, this, [this] { atualizaMenuVisualizar(); });
    connect(zoom, &QMenu::aboutToShow, this, [this] { atualizaMenuVisualizar(); });
}

void TfrmEditor::criaMenuInserir(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    QMenu* inserir = mb->addMenu(QStringLiteral("&Inserir"));
    // An empty name from a cancelled dialog inserts nothing.
    item(inserir, QStringLiteral("&Arquivo Texto..."), "mnArquivoTexto", [this] {
        const QString nome = DialogosDoEditor().abrir(this, QStringLiteral("Inserir Texto"), kFiltroInserir);
        if (!nome.isEmpty())
            InsereArquivo(nome);
    });
    item(inserir, QStringLiteral("&Imagem"), "mnImagem", [this] { InsereImagem(); });
    // No OLE objects outside Windows: the item stays, disabled.
    item(inserir, QStringLiteral("Objeto &OLE"), "mnObjetoOle", [] {})->setEnabled(false);
    item(inserir, QStringLiteral("&Quadro de Texto"), "mnQuadroTexto", [this] { InsereQuadroTexto(); });
    // A form feed is inserted at the selection as the page break.
    item(inserir, QStringLiteral("Quebra de Página"), "mnQuebraPagina",
        [this] { opera([this] { m_tx.setSelText(QStringLiteral("\f")); }); });
}

void TfrmEditor::criaMenuFormatar(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    m_menuFormatar = mb->addMenu(QStringLiteral("F&ormatar"));
    item(m_menuFormatar, QStringLiteral("Fonte..."), "mnFonte", [this] {
        m_visao->paraControle();
        bool ok = false;
        // The dialog starts on the font at the cursor; cancelling leaves the text and the view
        // untouched, and depois is not called.
        const QFont f = QFontDialog::getFont(&ok, m_tx.cursor().charFormat().font(), this);
        if (!ok)
            return;
        QTextCharFormat cf;
        cf.setFont(f);
        QTextCursor c = m_tx.cursor();
        // Only the font is merged, so the selection's other character attributes are kept.
        c.mergeCharFormat(cf);
        depois();
    });
    item(m_menuFormatar, QStringLiteral("&Parágrafo..."), "mnParagrafo", [this] {
        m_visao->paraControle();
        DialogoParagrafo(m_tx, this);
        depois();
    });
    QMenu* listas = m_menuFormatar->addMenu(QStringLiteral("Marcadores e Numeração"));
    item(listas, QStringLiteral("Atributos..."), "mnAtributos", [this] {
        m_visao->paraControle();
        DialogoLista(m_tx, this);
        depois();
    });
    // Goes through the member MudaNivelLista, +1 deeper and -1 shallower.
    item(listas, QStringLiteral("Aumenta nível"), "mnAumentaNivel", [this] { MudaNivelLista(1); });
    item(listas, QStringLiteral("Diminui nível"), "mnDiminuiNivel", [this] { MudaNivelLista(-1); });
    listas->addSeparator();
    // Each numbering item passes its code to setNumberAttribute before switching the list type to
    // 4; the item is named from the code, mnNumeracao3 to mnNumeracao7.
    const std::pair<const char*, int> kNumeracoes[]
        = {{"1, 2, 3", 3}, {"A, B, C", 5}, {"a, b, c", 4}, {"I, II, III, IV", 6}, {"i, ii, iii, iv", 7}};
    for (const auto& [texto, codigo] : kNumeracoes) {
        item(listas, QString::fromLatin1(texto), "mnNumeracao", [this, codigo] {
            opera([this, codigo] {
                m_tx.setNumberAttribute(1, codigo);
                m_tx.setListType(4);
            });
        })->setObjectName(QStringLiteral("mnNumeracao%1").arg(codigo));
    }
    item(listas, QStringLiteral("Marcadores"), "mnMarcadores", [this] { opera([this] { m_tx.setListType(2); }); });
    item(m_menuFormatar, QStringLiteral("Tabulação..."), "mnTabulacao", [this] {
        m_visao->paraControle();
        DialogoTabulacao(m_tx, this);
        depois();
    });
    item(m_menuFormatar, QStringLiteral("Estilos..."), "mnEstilos", [this] {
        m_visao->paraControle();
        DialogoEstilos(m_tx, this);
        depois();
    });
    m_menuFormatar->addSeparator();
    // Image, OLE and frame formatting share one handler; which item is usable is decided in
    // atualizaMenuFormatar.
    auto objeto = [this] {
        m_visao->paraControle();
        DialogoObjeto(m_tx, this);
        depois();
    };
    m_acFmtImagem = item(m_menuFormatar, QStringLiteral("Imagem..."), "mnFmtImagem", objeto);
    m_acFmtOle = item(m_menuFormatar, QStringLiteral("Objeto OLE..."), "mnFmtOle", objeto);
    m_acFmtQuadro = item(m_menuFormatar, QStringLiteral("Quadro de Texto..."), "mnFmtQuadro", objeto);
    // A check item flipping the frame-line flag in the display settings; its check mark is set
    // when the Format menu opens.
    m_acLinhasQuadro
        = item(m_menuFormatar, QStringLiteral("Marcador de linha de quadro de texto"), "mnLinhasQuadro", [this] {
              auto x = m_tx.exibicao();
              x.linhasQuadro = !x.linhasQuadro;
              m_tx.setExibicao(x);
          });
    m_acLinhasQuadro->setCheckable(true);
    // The frames dialog is modal, and the view is refreshed whatever its result.
    item(m_menuFormatar, QStringLiteral("Quadro de Parágrafos..."), "mnQuadroParagrafos", [this] {
        m_visao->paraControle();
        m_dlgQuadros->exec();
        depois();
    });
    m_menuFormatar->addSeparator();
    item(m_menuFormatar, QStringLiteral("Cor do Texto..."), "mnCorTexto", [this] { escolheCor(false); });
    item(m_menuFormatar, QStringLiteral("Cor de Fundo..."), "mnCorFundo", [this] { escolheCor(true); });
    connect(m_menuFormatar, &QMenu::aboutToShow, this, [this] { atualizaMenuFormatar(); });

    // The object popup shows one of its three format items, chosen in mostraMenuObjeto, plus three
    // items added without handlers.
    m_popupObjeto = new QMenu(this);
    m_popupObjeto->setObjectName(QStringLiteral("PopupMenu2"));
    m_ppImagem = item(m_popupObjeto, QStringLiteral("Formatação da Imagem..."), "ppImagem", objeto);
    m_ppQuadro = item(m_popupObjeto, QStringLiteral("Formatação do Quadro de Texto..."), "ppQuadro", objeto);
    m_ppOle = item(m_popupObjeto, QStringLiteral("Formatação do Objeto..."), "ppObjeto", objeto);
    m_popupObjeto->addSeparator();
    for (const char* t : {"Recortar", "Copiar", "Colar"})
        m_popupObjeto->addAction(QString::fromLatin1(t));
}

void TfrmEditor::criaMenuOpcoes(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    QMenu* opcoes = mb->addMenu(QStringLiteral("O&pções"));
    // Both option dialogs are modal and leave the view alone; no paraControle or depois around
    // them.
    item(opcoes, QStringLiteral("HTML...."), "mnHtml", [this] { m_dlgHtml->exec(); });
    item(opcoes, QStringLiteral("PDF..."), "mnPdf", [this] { m_dlgPdf->exec(); });
}

void TfrmEditor::criaMenuTabela(QMenuBar* mb)
{
    const auto item = ItemMenu(this);
    m_menuTabela = mb->addMenu(QStringLiteral("&Tabela"));
    QMenu* tInserir = m_menuTabela->addMenu(QStringLiteral("Inserir"));
    // The table dialog is non-modal and kept; raising it brings an already open one to the front,
    // and its aoInserir callback refreshes after insertion.
    m_acInsTabela = item(tInserir, QStringLiteral("Tabela..."), "mnInsTabela", [this] {
        m_visao->paraControle();
        m_dlgTabela->show();
        m_dlgTabela->raise();
    });
    // Columns take side 1 for left and 2 for right; rows take 1 for above and 2 for below, one row
    // each time.
    m_acColEsq = item(tInserir, QStringLiteral("Coluna a esquerda"), "mnColEsq",
        [this] { opera([this] { m_tx.tableInsertColumn(1); }); });
    m_acColDir = item(tInserir, QStringLiteral("Coluna a direita"), "mnColDir",
        [this] { opera([this] { m_tx.tableInsertColumn(2); }); });
    m_acLinAcima = item(tInserir, QStringLiteral("Linha acima"), "mnLinAcima",
        [this] { opera([this] { m_tx.tableInsertLines(1, 1); }); });
    m_acLinAbaixo = item(tInserir, QStringLiteral("Linha Abaixo"), "mnLinAbaixo",
        [this] { opera([this] { m_tx.tableInsertLines(2, 1); }); });
    QMenu* tApagar = m_menuTabela->addMenu(QStringLiteral("Apagar"));
    // The whole table is deleted by selecting it and deleting its lines; nothing happens if the
    // selection fails.
    m_acApTabela = item(tApagar, QStringLiteral("Tabela"), "mnApTabela", [this] {
        opera([this] {
            if (m_tx.selectTable())
                m_tx.tableDeleteLines();
        });
    });
    m_acApColuna = item(
        tApagar, QStringLiteral("Coluna"), "mnApColuna", [this] { opera([this] { m_tx.tableDeleteColumn(); }); });
    m_acApLinha
        = item(tApagar, QStringLiteral("Linha"), "mnApLinha", [this] { opera([this] { m_tx.tableDeleteLines(); }); });
    QMenu* mesclar = m_menuTabela->addMenu(QStringLiteral("Mesclar"));
    // The Merge items call tableSplit with 1 for "Acima" and 2 for "Abaixo".
    m_acMesclarAcima
        = item(mesclar, QStringLiteral("Acima"), "mnMesclarAcima", [this] { opera([this] { m_tx.tableSplit(1); }); });
    m_acMesclarAbaixo
        = item(mesclar, QStringLiteral("Abaixo"), "mnMesclarAbaixo", [this] { opera([this] { m_tx.tableSplit(2); }); });
    m_menuSelecionar = m_menuTabela->addMenu(QStringLiteral("Selecionar"));
    m_acSelTabela = item(
        m_menuSelecionar, QStringLiteral("Tabela"), "mnSelTabela", [this] { opera([this] { m_tx.selectTable(); }); });
    m_acSelLinha = item(
        m_menuSelecionar, QStringLiteral("Linha"), "mnSelLinha", [this] { opera([this] { m_tx.selectTableRow(); }); });
    m_acSelCelula = item(m_menuSelecionar, QStringLiteral("Célula"), "mnSelCelula",
        [this] { opera([this] { m_tx.selectTableCell(); }); });
    // Flips the table grid flag in the display settings; atualizaMenuTabela sets the check mark
    // from it.
    m_acMostrarQuadro = item(m_menuTabela, QStringLiteral("Mostrar Quadro"), "mnMostrarQuadro", [this] {
        auto x = m_tx.exibicao();
        x.gradeTabelas = !x.gradeTabelas;
        m_tx.setExibicao(x);
    });
    m_acMostrarQuadro->setCheckable(true);
    m_acPropriedades = item(m_menuTabela, QStringLiteral("Properties..."), "mnPropriedades", [this] {
        m_visao->paraControle();
        DialogoTabela(m_tx, this);
        depois();
    });
    connect(m_menuTabela, &QMenu::aboutToShow, this, [this] { atualizaMenuTabela(); });
}

void TfrmEditor::criaBarras()
{
    m_barra = addToolBar(QStringLiteral("Barra de Ferramentas"));
    m_barra->setObjectName(QStringLiteral("ToolBar2"));
    m_barra->setIconSize(QSize(22, 22));
    // Makes a fixed 28-pixel auto-raise button with a standard style icon, connects its click and
    // appends it to the main tool bar.
    auto botao = [this](const char* nome, const QString& dica, QStyle::StandardPixmap icone, auto f) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icone));
        b->setFixedSize(28, 28);
        connect(b, &QToolButton::clicked, this, f);
        m_barra->addWidget(b);
        return b;
    };
    botao("btnNew", QStringLiteral("New"), QStyle::SP_FileIcon, [this] { Novo(); });
    botao("btnOpen", QStringLiteral("Open"), QStyle::SP_DialogOpenButton, [this] { Abrir(); });
    m_btnSave = botao("btnSave", QStringLiteral("Save"), QStyle::SP_DialogSaveButton, [this] { SalvaDocumento(); });
    m_barra->addSeparator();
    m_btnPrint = botao("btnPrint", QStringLiteral("Print"), QStyle::SP_ComputerIcon, [this] { ImprimeComDialogo(); });
    m_btnPreview = botao("btnPreview", QStringLiteral("Print Preview"), QStyle::SP_FileDialogContentsView, [this] {
        m_visao->paraControle();
        m_dlgPrevia->ShowPreview();
    });
    m_barra->addSeparator();
    m_btnCut = botao(
        "btnCut", QStringLiteral("Cut"), QStyle::SP_TrashIcon, [this] { opera([this] { m_tx.clipboard(1); }); });
    m_btnCopy = botao("btnCopy", QStringLiteral("Copy"), QStyle::SP_FileDialogDetailedView,
        [this] { opera([this] { m_tx.clipboard(2); }); });
    m_btnPaste = botao("btnPaste", QStringLiteral("Paste"), QStyle::SP_DialogApplyButton,
        [this] { opera([this] { m_tx.clipboard(3); }); });
    m_barra->addSeparator();
    m_btnUndo
        = botao("btnUndo", QStringLiteral("Undo"), QStyle::SP_ArrowBack, [this] { opera([this] { m_tx.undo(); }); });
    m_btnRedo
        = botao("btnRedo", QStringLiteral("Redo"), QStyle::SP_ArrowForward, [this] { opera([this] { m_tx.redo(); }); });
    m_barra->addSeparator();
    m_btnFind = botao("btnFind", QStringLiteral("Find"), QStyle::SP_FileDialogContentsView, [this] {
        m_visao->paraControle();
        auto* d = new DialogoLocalizar(
            m_tx, false, [this] { depois(); }, this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    });
    m_barra->addSeparator();
    m_btnHFProp = botao("btnHFProp", QStringLiteral("Header/Footer Properties"), QStyle::SP_FileDialogInfoView, [this] {
        // Enabled only while editing a header or footer; accepting marks the document modified and
        // relayouts the page.
        if (m_dlgCabecalho->exec() == QDialog::Accepted) {
            m_modificado = true;
            m_visao->atualizaPagina();
        }
    });
    // From state 4 or 8 the switch goes to 1, from any other state to 4.
    m_btnHFSwitch = botao("btnHFSwitch", QStringLiteral("Switch between header and footer"), QStyle::SP_BrowserReload,
        [this] { cabecalhoAtivado(m_estadoCabecalho == 4 || m_estadoCabecalho == 8 ? 1 : 4); });
    // From state 4 it goes to 8, otherwise to 2.
    m_btnHFFirstpage = botao("btnHFFirstpage", QStringLiteral("Go to first page header of footer"),
        QStyle::SP_MediaSkipBackward, [this] { cabecalhoAtivado(m_estadoCabecalho == 4 ? 8 : 2); });
    // From state 8 it goes to 4, otherwise to 1.
    m_btnHFDefault = botao("btnHFDefault", QStringLiteral("Go to default header or footer"),
        QStyle::SP_MediaSkipForward, [this] { cabecalhoAtivado(m_estadoCabecalho == 8 ? 4 : 1); });
    // The four header and footer buttons start disabled; cabecalhoAtivado enables them and
    // cabecalhoDesativado disables them again.
    for (QToolButton* b : {m_btnHFProp, m_btnHFSwitch, m_btnHFFirstpage, m_btnHFDefault})
        b->setEnabled(false);
    // The break puts the paragraph bar on a new row under the main bar.
    addToolBarBreak();
    criaBarraParagrafo();
}

void TfrmEditor::criaBarraParagrafo()
{
    m_barraParagrafo = addToolBar(QStringLiteral("Barra de Parágrafo"));
    m_barraParagrafo->setObjectName(QStringLiteral("TXButtonBar1"));
    auto* fonte = new QFontComboBox;
    fonte->setObjectName(QStringLiteral("cbFonte"));
    auto* tamanho = new QComboBox;
    tamanho->setObjectName(QStringLiteral("cbTamanho"));
    tamanho->setEditable(true);
    // The size box is editable, so sizes outside this list can be typed.
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        tamanho->addItem(QString::number(t));
    m_barraParagrafo->addWidget(fonte);
    m_barraParagrafo->addWidget(tamanho);
    // Applies one character attribute: the adjustment fills an empty format, which is merged into
    // the cursor's selection and the cursor set back into m_tx, all inside opera.
    auto formata = [this](auto ajuste) {
        opera([&] {
            QTextCharFormat f;
            ajuste(f);
            QTextCursor c = m_tx.cursor();
            c.mergeCharFormat(f);
            m_tx.setCursor(c);
        });
    };
    connect(
        fonte, &QFontComboBox::textActivated, this, [this](const QString& f) { opera([&] { m_tx.setFontName(f); }); });
    connect(tamanho, &QComboBox::textActivated, this, [formata](const QString& t) {
        // Text that does not parse gives 0 and is ignored, as is a negative size; "10.5" applies
        // 10.5 points.
        const double pt = t.toDouble();
        if (pt > 0)
            formata([pt](QTextCharFormat& f) { f.setFontPointSize(pt); });
    });
    auto acao = [this](const QString& texto, const char* nome, auto f, bool marcavel = false) {
        QAction* a = m_barraParagrafo->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setCheckable(marcavel);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    // Bold, italic and underline are checkable, and their triggered flag says whether to turn the
    // attribute on or off.
    QAction* negrito = acao(
        QStringLiteral("N"), "btnNegrito",
        [formata](bool v) { formata([v](QTextCharFormat& f) { f.setFontWeight(v ? QFont::Bold : QFont::Normal); }); },
        true);
    QAction* italico = acao(
        QStringLiteral("I"), "btnItalico",
        [formata](bool v) { formata([v](QTextCharFormat& f) { f.setFontItalic(v); }); }, true);
    QAction* sublinhado = acao(
        QStringLiteral("S"), "btnSublinhado",
        [formata](bool v) { formata([v](QTextCharFormat& f) { f.setFontUnderline(v); }); }, true);
    // Each letter is drawn in its own style so the button shows what it does.
    QFont f = negrito->font();
    f.setBold(true);
    negrito->setFont(f);
    f = italico->font();
    f.setItalic(true);
    italico->setFont(f);
    f = sublinhado->font();
    f.setUnderline(true);
    sublinhado->setFont(f);
    m_barraParagrafo->addSeparator();
    const std::tuple<const char*, const char*, Qt::Alignment> kAlinhamentos[]
        = {{"Esquerda", "btnEsquerda", Qt::AlignLeft}, {"Centro", "btnCentro", Qt::AlignHCenter},
            {"Direita", "btnDireita", Qt::AlignRight}, {"Justificado", "btnJustificado", Qt::AlignJustify}};
    for (const auto& [texto, nome, alinhamento] : kAlinhamentos) {
        // Copied into a local so the lambda captures a plain Qt::Alignment by value.
        const Qt::Alignment a = alinhamento;
        acao(QString::fromLatin1(texto), nome, [this, a] {
            opera([&] {
                QTextBlockFormat b;
                b.setAlignment(a);
                QTextCursor c = m_tx.cursor();
                c.mergeBlockFormat(b);
            });
        });
    }
    m_barraParagrafo->addSeparator();
    acao(QStringLiteral("Marcadores"), "btnMarcadores",
        [this] { opera([this] { m_tx.setListType(m_tx.listType() == 2 ? 0 : 2); }); });
    acao(QStringLiteral("Numeração"), "btnNumeracao",
        [this] { opera([this] { m_tx.setListType(m_tx.listType() == 4 ? 0 : 4); }); });
    acao(QStringLiteral("Recuo -"), "btnRecuoMenos", [this] {
        opera([this] {
            QTextCursor c = m_tx.cursor();
            QTextBlockFormat b = c.blockFormat();
            // Each step moves the left margin by 96 / 2.54, about 37.8; a margin of 50 becomes
            // 12.2, and one of 20 is clamped to 0 rather than going negative.
            b.setLeftMargin(std::max(0.0, b.leftMargin() - 96.0 / 2.54));
            c.setBlockFormat(b);
        });
    });
    acao(QStringLiteral("Recuo +"), "btnRecuoMais", [this] {
        opera([this] {
            QTextCursor c = m_tx.cursor();
            QTextBlockFormat b = c.blockFormat();
            // Increasing has no upper bound.
            b.setLeftMargin(b.leftMargin() + 96.0 / 2.54);
            c.setBlockFormat(b);
        });
    });
    m_barraParagrafo->addSeparator();
    acao(QStringLiteral("Cor"), "btnCorTexto", [this] { escolheCor(false); });
    acao(QStringLiteral("Fundo"), "btnCorFundo", [this] { escolheCor(true); });
    // Mirrors the cursor's format into the bar: an empty family or a zero size leaves the font or
    // size box unchanged. setChecked on these actions does not emit triggered, so syncing never
    // reformats the text.
    connect(m_visao, &VisaoTexto::cursorMudou, this, [this, fonte, tamanho, negrito, italico, sublinhado] {
        const QTextCharFormat cf = m_tx.cursor().charFormat();
        const QString nome = cf.fontFamilies().toStringList().value(0);
        if (!nome.isEmpty())
            fonte->setCurrentFont(QFont(nome));
        if (cf.fontPointSize() > 0)
            tamanho->setEditText(QString::number(cf.fontPointSize()));
        negrito->setChecked(cf.fontWeight() >= QFont::Bold);
        italico->setChecked(cf.fontItalic());
        sublinhado->setChecked(cf.fontUnderline());
    });
}

// --- State of the menus and buttons -----------------------------------------------------------

void TfrmEditor::atualizaMenuEditar()
{
    // Run when the Edit menu or the edit popup is about to show, so both sets of items reflect the
    // moment of opening.
    m_visao->paraControle();
    const QMimeData* dados = QGuiApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard holds text; other clipboard content leaves it
    // disabled.
    const bool colar = dados && dados->hasText();
    const bool selecao = m_tx.selLength() > 0;
    for (QAction* a : {m_acColar, m_ppColar})
        a->setEnabled(colar);
    for (QAction* a : {m_acCortar, m_acCopiar, m_acApagar, m_ppCortar, m_ppCopiar, m_ppApagar})
        a->setEnabled(selecao);
    // The undo and redo kinds set both the caption and the enabled state; 0 means nothing to undo
    // or redo.
    const int desfaz = m_tx.undoKind(), refaz = m_tx.redoKind();
    m_acDesfaz->setText(LegendaDesfazer(desfaz));
    m_ppDesfaz->setText(LegendaDesfazer(desfaz));
    m_acRefaz->setText(LegendaRefazer(refaz));
    m_acDesfaz->setEnabled(desfaz != 0);
    m_ppDesfaz->setEnabled(desfaz != 0);
    m_acRefaz->setEnabled(refaz != 0);
}

void TfrmEditor::atualizaMenuVisualizar()
{
    // Called when the View menu or its zoom submenu opens, and after a layout mode is chosen.
    const auto& x = m_tx.exibicao();
    for (int i = 0; i < 3; ++i)
        m_acModos[i]->setChecked(x.modo == i);
    m_acCaracteres->setChecked(x.caracteresControle);
    // The header and footer item is unusable in layout mode 0.
    m_acCabecalho->setEnabled(x.modo != 0);
    m_acCabecalho->setChecked(m_estadoCabecalho != 0);
    for (QAction* a : m_acZoom)
        a->setChecked(a->data().toInt() == x.zoom);
    // Each bar's own visibility, whether the window shows or not.
    m_acBarra->setChecked(!m_barra->isHidden());
    m_acBarraParagrafo->setChecked(!m_barraParagrafo->isHidden());
    m_acRegua->setChecked(!m_regua->isHidden());
    m_acBarraEstado->setChecked(!statusBar()->isHidden());
}

void TfrmEditor::atualizaMenuFormatar()
{
    m_visao->paraControle();
    // Each format item is enabled only for its object code: 4 for images, 16 for OLE objects and
    // 32 for text frames; any other code disables all three.
    const int objeto = m_tx.objectAtInputPos();
    m_acFmtImagem->setEnabled(objeto == 4);
    m_acFmtOle->setEnabled(objeto == 16);
    m_acFmtQuadro->setEnabled(objeto == 32);
    m_acLinhasQuadro->setChecked(m_tx.exibicao().linhasQuadro);
}

bool TfrmEditor::selecaoEmUmaTabela()
{
    // The table at the selection's start and at its last character, with updates held.
    auto x = m_tx.exibicao();
    // The lock stays on while the probing below moves the selection start, and the original
    // selection is restored before unlocking.
    x.travado = true;
    m_tx.setExibicao(x);
    const int inicio = m_tx.selStart(), tamanho = m_tx.selLength();
    m_tx.setSelStart(inicio);
    const int primeira = m_tx.tableAtInputPos();
    // The probe lands on the selection's last character; with start 10 and length 5 it checks 14,
    // and with length 0 it checks 10 twice.
    m_tx.setSelStart(inicio + std::max(0, tamanho - 1));
    const int ultima = m_tx.tableAtInputPos();
    m_tx.select(inicio, tamanho);
    x.travado = false;
    m_tx.setExibicao(x);
    // True only when both ends are inside the same table, which must be nonzero.
    return primeira != 0 && primeira == ultima;
}

void TfrmEditor::atualizaMenuTabela()
{
    m_visao->paraControle();
    m_acMostrarQuadro->setChecked(m_tx.exibicao().gradeTabelas);
    m_acInsTabela->setEnabled(m_tx.canInsertTable());
    // Insert and delete items follow canEditTable, while the select, merge and properties items
    // need the whole selection in one table.
    const bool dentro = m_tx.canEditTable();
    for (QAction* a : {m_acColEsq, m_acColDir, m_acLinAcima, m_acLinAbaixo, m_acApTabela, m_acApColuna, m_acApLinha})
        a->setEnabled(dentro);
    const bool umaTabela = selecaoEmUmaTabela();
    m_acApagar->setEnabled(umaTabela);
    for (QAction* a :
        {m_acSelTabela, m_acSelLinha, m_acSelCelula, m_acMesclarAcima, m_acMesclarAbaixo, m_acPropriedades})
        a->setEnabled(umaTabela);
    m_menuSelecionar->setEnabled(umaTabela);
}

void TfrmEditor::atualizaBotoes()
{
    // Cut and Copy follow canCopy; Paste is left as it is.
    m_btnCut->setEnabled(m_tx.canCopy());
    m_btnCopy->setEnabled(m_tx.canCopy());
    m_btnUndo->setEnabled(m_tx.undoKind() != 0);
    m_btnRedo->setEnabled(m_tx.redoKind() != 0);
    atualizaEstado();
}

void TfrmEditor::atualizaEstado()
{
    // Called from constructor code that runs before the status labels exist; the null check makes
    // those calls harmless.
    if (!m_stPagina)
        return;
    m_stPagina->setText(QStringLiteral("Página %1").arg(m_visao->paginaCursor()));
    m_stLinha->setText(QStringLiteral("Linha %1").arg(m_visao->linhaCursor()));
    m_stColuna->setText(QStringLiteral("Coluna %1").arg(m_visao->colunaCursor()));
    m_stZoom->setText(QStringLiteral("%1%").arg(m_tx.exibicao().zoom));
}

void TfrmEditor::HabilitaBotoes(bool habilitado)
{
    // These seven buttons follow `habilitado`, but Undo and Redo always follow the undo and redo
    // state instead.
    for (QToolButton* b : {m_btnSave, m_btnPrint, m_btnPreview, m_btnCut, m_btnCopy, m_btnPaste, m_btnFind})
        b->setEnabled(habilitado);
    m_btnUndo->setEnabled(m_tx.undoKind() != 0);
    m_btnRedo->setEnabled(m_tx.redoKind() != 0);
}

void TfrmEditor::defineZoom(int percentual)
{
    // The zoom lives in the display settings; both rulers repaint so their scale follows, and the
    // status label shows the new percentage.
    auto x = m_tx.exibicao();
    x.zoom = percentual;
    m_tx.setExibicao(x);
    m_regua->update();
    m_reguaVertical->update();
    atualizaEstado();
}

void TfrmEditor::MudaNivelLista(int sentido)
{
    // The qualified call reaches the free function of the same name, not this member, so there is
    // no recursion.
    opera([&] { ::MudaNivelLista(m_tx, sentido); });
}

void TfrmEditor::SelecionaTudo()
{
    opera([this] { m_tx.select(0, -1); });
}

void TfrmEditor::escolheCor(bool fundo)
{
    m_visao->paraControle();
    // An invalid color means the selection mixes colors.
    const QColor atual = fundo ? m_tx.backColor() : m_tx.textColor();
    const bool misto = !atual.isValid();
    // A mixed or fully transparent color opens the picker on black.
    const QColor inicial = misto || atual.alpha() == 0 ? QColor(Qt::black) : atual;
    const QColor cor = QColorDialog::getColor(inicial, this);
    // Cancelling returns an invalid color and does nothing; choosing the same single color also
    // does nothing, while with a mixed selection any choice is applied.
    if (!cor.isValid() || (!misto && cor == atual))
        return;
    opera([&] { fundo ? m_tx.setBackColor(cor) : m_tx.setTextColor(cor); });
}

void TfrmEditor::mostraMenuObjeto(const QPoint& global)
{
    m_visao->paraControle();
    // With no object at the input position the edit popup appears; otherwise the object popup
    // shows only the format item matching the code.
    const int objeto = m_tx.objectAtInputPos();
    if (objeto == 0) {
        m_popupEditar->popup(global);
        return;
    }
    m_ppImagem->setVisible(objeto == 4);
    m_ppQuadro->setVisible(objeto == 32);
    m_ppOle->setVisible(objeto == 16);
    m_popupObjeto->popup(global);
}

// Header and footer: entering adds a header and a footer when the document has none; the buttons
// follow the kind being edited.
void TfrmEditor::alternaCabecalhoRodape()
{
    // A second activation leaves header and footer editing, disables its buttons and clears the
    // check mark.
    if (m_estadoCabecalho != 0) {
        cabecalhoDesativado();
        m_acCabecalho->setChecked(false);
        return;
    }
    // When the document has no header or footer, setHeaderFooter(5) adds them, marks the document
    // modified and relayouts the page before editing starts in state 1.
    if (m_tx.headerFooter() == 0) {
        m_tx.setHeaderFooter(5);
        m_modificado = true;
        m_visao->atualizaPagina();
    }
    cabecalhoAtivado(1);
    m_acCabecalho->setChecked(true);
}

void TfrmEditor::cabecalhoAtivado(int tipo)
{
    // The set read here decides the first-page button: it is enabled only when the set includes
    // bit 2 or 8 and the state entered is 1 or 4. With a set of 5, 5 & 10 is 0, so it stays
    // disabled.
    const int conjunto = m_tx.headerFooter();
    m_tx.selectHeaderFooter(tipo); // the view shows the part edited
    m_btnHFProp->setEnabled(true);
    m_btnHFSwitch->setEnabled(true);
    m_btnHFFirstpage->setEnabled((conjunto & (2 | 8)) && (tipo == 1 || tipo == 4));
    // The default button needs at least two pages and a state of 2 or 8.
    m_btnHFDefault->setEnabled(m_tx.pageCount() >= 2 && (tipo == 2 || tipo == 8));
    // Remembered so the switch, first-page and default buttons can pick their next state.
    m_estadoCabecalho = tipo;
}

void TfrmEditor::cabecalhoDesativado()
{
    for (QToolButton* b : {m_btnHFProp, m_btnHFSwitch, m_btnHFFirstpage, m_btnHFDefault})
        b->setEnabled(false);
    // Editing returns to the body and the state drops to 0, which atualizaMenuVisualizar shows as
    // an unchecked item.
    m_tx.selectHeaderFooter(0);
    m_estadoCabecalho = 0;
}

// --- Files ------------------------------------------------------------------------------------

bool TfrmEditor::GravaDocumento(const QString& nome)
{
    // The wait cursor lasts until the function returns, including the failure return.
    CursorEspera espera;
    m_visao->paraControle();
    try {
        GravaArquivoDocumento(m_tx, nome, m_posicaoPapel);
    } catch (const Erro&) {
        // On failure the file name is dropped and the title changes, so the next Save asks for a
        // name; m_modificado is left as it was.
        m_arquivo.clear();
        defineLegenda(kSemNomeFalha);
        DialogosDoEditor().erro(this, windowTitle(), QStringLiteral("Erro salvando arquivo ") + NomeErro(nome));
        return false;
    }
    m_arquivo = nome;
    // The title becomes the full path in capitals, and the document counts as saved.
    defineLegenda(nome.toUpper());
    m_modificado = false;
    return true;
}

bool TfrmEditor::CarregaDocumento(const QString& nome, FormatoDocumento formato, bool naSelecao)
{
    CursorEspera espera;
    m_visao->paraControle();
    try {
        // With `naSelecao` set the file's content goes into the current selection; the paper index
        // is taken from the file only on a full load and only when the file reports one.
        const std::optional<std::int16_t> papel = CarregaArquivoDocumento(m_tx, nome, formato, naSelecao);
        if (!naSelecao && papel)
            m_posicaoPapel = *papel;
    } catch (const Erro&) {
        DialogosDoEditor().erro(this, windowTitle(), QStringLiteral("Erro abrindo ") + nome);
        // Refreshes even on failure, since the load may have changed part of the text.
        depois();
        return false;
    }
    // Only a full load moves the caret to the start, adopts the file name and title and clears the
    // modified flag.
    if (!naSelecao) {
        m_tx.setSelStart(0);
        m_arquivo = nome;
        defineLegenda(nome.toUpper());
        m_modificado = false;
        m_visao->atualizaPagina();
    }
    depois();
    return true;
}

QString TfrmEditor::DialogoSalvarComo()
{
    return DialogosDoEditor().salvar(this, QStringLiteral("Salvar como"), kFiltroSalvar, QStringLiteral("docx"), {});
}

bool TfrmEditor::SalvaDocumento()
{
    QString nome = m_arquivo;
    // A name is asked for when there is no file yet or when TituloSemArquivo accepts the current
    // title.
    if (nome.isEmpty() || TituloSemArquivo(windowTitle()))
        nome = DialogoSalvarComo();
    // Cancelling the name dialog returns false without writing.
    return !nome.isEmpty() && GravaDocumento(nome);
}

bool TfrmEditor::SalvaDocumentoComo()
{
    const QString nome = DialogoSalvarComo();
    return !nome.isEmpty() && GravaDocumento(nome);
}

bool TfrmEditor::PodeFechar()
{
    // An unmodified document closes without a question.
    if (!m_modificado)
        return true;
    switch (DialogosDoEditor().pergunta(
        this, QStringLiteral("Salvar Documento"), QStringLiteral("Deseja salvar as alterações deste documento?"))) {
    case QMessageBox::Yes:
        if (!SalvaDocumento())
            return false; // cancelled or failed: the edits stay
        break;
    case QMessageBox::No:
        break;
    // Cancel, or a closed question box, keeps the document open.
    default:
        return false;
    }
    // Cleared here so a closeEvent that follows, for example after Abrir fails, does not ask a
    // second time.
    m_modificado = false;
    return true;
}

void TfrmEditor::Abrir()
{
    // The current document is settled first; answering Cancel keeps it and shows no open dialog.
    if (!PodeFechar())
        return;
    const QString nome = DialogosDoEditor().abrir(this, QStringLiteral("Abre Arquivo"), kFiltroAbrir);
    // A file that cannot be read closes the editor (its changes were settled above).
    if (!nome.isEmpty() && !CarregaDocumento(nome, FormatoAbrir(nome), false)) {
        // Cleared so the close below does not ask to save again.
        m_modificado = false;
        close();
    }
}

void TfrmEditor::ExportarComDialogo()
{
    // Starts on the document's name; the exported file becomes the document's file, so a later
    // Save writes it again in its format.
    const QString inicial = m_arquivo.isEmpty() ? windowTitle() : m_arquivo;
    const QString nome = DialogosDoEditor().salvar(
        this, QStringLiteral("Exportar Arquivo"), kFiltroExportar, QStringLiteral("pdf"), inicial);
    if (!nome.isEmpty())
        GravaDocumento(nome);
}

bool TfrmEditor::InsereArquivo(const QString& nome)
{
    // The result is matched against "RTF", "HTM" and "TML"; any other result loads the file as
    // plain text.
    const QString ext = ExtensaoFormato(nome);
    const FormatoDocumento formato = ext == QLatin1String("RTF")     ? FormatoDocumento::Rtf
        : ext == QLatin1String("HTM") || ext == QLatin1String("TML") ? FormatoDocumento::Html
                                                                     : FormatoDocumento::Texto;
    CursorEspera espera;
    m_visao->paraControle();
    try {
        // The final true inserts the file at the selection instead of replacing the document; the
        // file name, title and modified flag stay as they are.
        m_tx.load(nome, formato, true);
    } catch (const Erro&) {
        DialogosDoEditor().erro(this, windowTitle(), QStringLiteral("Impossível importar o arquivo: ") + nome);
        return false;
    }
    depois();
    return true;
}

bool TfrmEditor::InsereImagem()
{
    QStringList formatos;
    // The filter lists every format the Qt image plugins can read, for example "Imagens (*.bmp
    // *.png ...)".
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formatos << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString nome = DialogosDoEditor().abrir(
        this, QStringLiteral("Insert Image"), QStringLiteral("Imagens (%1)").arg(formatos.join(' ')));
    if (nome.isEmpty())
        return false;
    m_visao->paraControle();
    try {
        m_tx.insertImageFile(nome);
    } catch (const Erro&) {
        DialogosDoEditor().erro(this, windowTitle(), QStringLiteral("Cannot insert image: ") + nome + '.');
        return false;
    }
    depois();
    return true;
}

void TfrmEditor::InsereQuadroTexto()
{
    // Inserts a text frame of fixed size 2880 by 2880 at the input position.
    opera([this] { m_tx.insertTextFrame(2880, 2880); });
}

void TfrmEditor::Novo()
{
    // Asks only for a modified document; Cancel keeps the current text.
    if (m_modificado && !PodeFechar())
        return;
    // Clearing the text leaves any header or footer editing active, so it is ended here too.
    m_tx.clear();
    cabecalhoDesativado();
    m_tx.setBackColor(QColor(0, 128, 255));
    m_visao->atualizaPagina();
    depois();
    m_arquivo.clear();
    defineLegenda(kSemNome);
    // The main bar, paragraph bar and status bar are shown again even if the user hid them.
    m_barra->show();
    m_barraParagrafo->show();
    statusBar()->show();
    HabilitaBotoes(true); // last: Cut and Copy stay enabled until the caret moves
    m_modificado = false;
}

void TfrmEditor::defineSemNome()
{
    // Keeps the loaded content but drops its file, so the next Save asks for a new name;
    // AbreEditorDocumento uses it for templates.
    m_arquivo.clear();
    defineLegenda(kSemNome);
    m_modificado = false;
}

void TfrmEditor::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open and alive.
    if (!PodeFechar()) {
        e->ignore();
        return;
    }
    e->accept();
    if (g_editor == this)
        g_editor = nullptr; // the next editor may open while this one is being deleted
}

// --- Printing ---------------------------------------------------------------------------------

bool TfrmEditor::Imprime(QPagedPaintDevice& dispositivo, int de, int ate, int copias, const QString& erro)
{
    m_visao->paraControle();
    try {
        // `de` and `ate` are page numbers starting at 1, and `copias` copies are produced by
        // ImprimePaginas itself.
        ImprimePaginas(m_tx, dispositivo, de, ate, copias);
    } catch (const Erro&) {
        // The message is the given prefix followed by the window title.
        DialogosDoEditor().erro(this, windowTitle(), erro + windowTitle());
        return false;
    }
    return true;
}

void TfrmEditor::ImprimeComDialogo(const QString& erro)
{
    m_visao->paraControle();
    // The dialog starts on the full range and a single copy; cancelling prints nothing.
    const int paginas = m_tx.pageCount();
    QPrinter impressora;
    int de = 1, ate = paginas, copias = 1;
    if (!DialogosDoEditor().impressao(this, impressora, paginas, de, ate, copias))
        return;
    // The printer's own copy count is reset so copies are not made twice; with 2 copies the pages
    // 2–3 go out as 2, 3, 2, 3.
    impressora.setCopyCount(1); // the copies are printed here, in order
    Imprime(impressora, de, ate, copias, erro);
}

// --- Placeholder menus ------------------------------------------------------------------------

namespace
{

// Property name set on the menu action of each placeholder menu; RemoveMenusVariaveis deletes only
// menus carrying it.
const char* const kMarcaMenu = "tag"; // 1 on the menus of placeholders

} // namespace

void TfrmEditor::AdicionaMenuVariaveis(const tMenus& lista)
{
    // The first entry is the menu title and the rest are items, so {"Campos", "Nome", "Data"}
    // gives a menu "Campos" with two items; an empty list adds nothing.
    if (lista.isEmpty())
        return;
    QMenu* menu = menuBar()->addMenu(lista.first());
    menu->menuAction()->setProperty(kMarcaMenu, 1);
    for (qsizetype i = 1; i < lista.size(); ++i) {
        QAction* a = menu->addAction(lista[i]);
        // Each item inserts the text VariavelDoItem gives for its caption.
        connect(a, &QAction::triggered, this, [this, a] { InsereVariavelMenu(a->text()); });
    }
}

void TfrmEditor::RemoveMenusVariaveis()
{
    // actions() returns a copy, so deleting menus inside the loop does not disturb it; deleting a
    // menu also removes its action from the bar.
    for (QAction* a : menuBar()->actions())
        if (a->property(kMarcaMenu).toInt() == 1)
            delete a->menu();
}

void TfrmEditor::InsereVariavelMenu(const QString& legenda)
{
    // The placeholder text replaces the current selection, inside opera like any other edit.
    opera([this, &legenda] { m_tx.setSelText(VariavelDoItem(legenda)); });
}

// --- Wait panel -------------------------------------------------------------------------------

void TfrmEditor::IniciaEspera(const QString& mensagem, int passos)
{
    // The panel covers the whole window and the message sits just above the centre, with the bar
    // 20 pixels below it.
    m_pnEsconder->setGeometry(rect());
    m_mensagemEspera->setText(mensagem);
    m_mensagemEspera->setGeometry(0, height() / 2 - 60, width(), 60);
    m_pb1->move(width() / 2 - 150, height() / 2 + 20);
    // A step count of 0 would give a 0..0 range, which QProgressBar shows as a busy indicator; the
    // maximum is kept at least 1.
    m_pb1->setRange(0, std::max(1, passos));
    m_pb1->setValue(0);
    m_pnEsconder->show();
    m_pnEsconder->raise();
    m_pnEsconder->repaint();
    // Lets the panel paint without handling user input, so clicks and keys do not reach the window
    // during the job.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmEditor::DefineEspera(const QString& mensagem, int minimo, int maximo)
{
    m_mensagemEspera->setText(mensagem);
    // A maximum not above the minimum is raised to minimum + 1, so 5, 5 gives the range 5..6.
    m_pb1->setRange(minimo, std::max(minimo + 1, maximo));
    m_pb1->setValue(minimo);
    m_pb1->setFormat(QStringLiteral("%p%"));
    m_pb1->setTextVisible(true);
}

bool TfrmEditor::EmEspera() const
{
    // isVisible is false while the window itself is hidden, even with the panel shown.
    return m_pnEsconder->isVisible();
}

void TfrmEditor::AvancaEspera()
{
    // When the bar is full its maximum doubles before the step: range 0..10 at 10 becomes 0..20 at
    // 11, so extra steps never overflow it.
    if (m_pb1->value() >= m_pb1->maximum())
        m_pb1->setMaximum(m_pb1->maximum() * 2);
    m_pb1->setValue(m_pb1->value() + 1);
}

void TfrmEditor::TerminaEspera()
{
    // The page is laid out again and the controls refreshed before the window is maximized.
    m_pnEsconder->hide();
    m_visao->atualizaPagina();
    depois();
    repaint();
    showMaximized();
}

void TfrmEditor::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The null check covers resize events delivered before the constructor creates the panel; the
    // layout matches IniciaEspera.
    if (m_pnEsconder && m_pnEsconder->isVisible()) {
        m_pnEsconder->setGeometry(rect());
        m_mensagemEspera->setGeometry(0, height() / 2 - 60, width(), 60);
        m_pb1->move(width() / 2 - 150, height() / 2 + 20);
    }
}

// --- Entry ------------------------------------------------------------------------------------

bool AbreEditorDocumento(const QString& arquivo, bool modelo)
{
    try {
        // Only one editor at a time: an open one is brought forward, the user is told, and nothing
        // new opens.
        if (TfrmEditor* aberto = EditorAberto()) {
            aberto->show();
            aberto->raise();
            aberto->activateWindow();
            DialogosDoEditor().informa(aberto, QStringLiteral("Erro ao abrir documento"),
                QStringLiteral(
                    "Existe um documento abert. Por favor feche o documento antes de abrir ou gerar um novo."));
            return false;
        }
        auto* editor = new TfrmEditor;
        editor->showMaximized();
        // No file opens the editor empty and counts as success.
        if (arquivo.isEmpty())
            return true;
        const std::optional<FormatoDocumento> formato = FormatoAbrirEditor(arquivo);
        if (!formato)
            return true; // other extensions open the editor empty
        // A failed load closes the new window without asking to save, and the caller gets false.
        if (!editor->CarregaDocumento(arquivo, *formato, false)) {
            editor->defineModificado(false);
            editor->close();
            return false;
        }
        if (modelo)
            editor->defineSemNome();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
