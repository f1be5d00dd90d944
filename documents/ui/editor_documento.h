#pragma once
// The document editor: the word-processing window in which generated documents are filled, shown,
// edited, printed and saved. One at a time (AbreEditorDocumento); it frees itself when closed.
#include "documents/editor/menus_variaveis.h"
#include "documents/editor/regras_editor.h"
#include "platform/richtext/controle_texto.h"

#include <QMainWindow>
#include <QMessageBox>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QPrinter;
class QProgressBar;
class QToolBar;
class QToolButton;
class ReguaTexto;
class VisaoTexto;
class TfrmPageDlg;
class TfrmPrintPreview;
class TfrmInsertTab;
class TfrmPDFOptions;
class TFramesDlg;
class TfrmHeaderProp;
class TfrmHTMLOptions;

// The message boxes and file dialogs of the editor, replaceable by the tests.
struct DialogosEditor {
    // Yes / No / Cancel question; the button chosen.
    std::function<QMessageBox::StandardButton(QWidget*, const QString& titulo, const QString& texto)> pergunta;
    std::function<void(QWidget*, const QString& titulo, const QString& texto)> erro;
    std::function<void(QWidget*, const QString& titulo, const QString& texto)> informa;
    // Qt filter ("Nome (*.a *.b);;..."); empty when cancelled.
    std::function<QString(QWidget*, const QString& titulo, const QString& filtro)> abrir;
    std::function<QString(
        QWidget*, const QString& titulo, const QString& filtro, const QString& extensao, const QString& inicial)>
        salvar;
    // The print dialog on the printer that then prints: false when cancelled; else the range and
    // the copies.
    std::function<bool(QWidget*, QPrinter& impressora, int paginas, int& de, int& ate, int& copias)> impressao;
};
// The dialogs in use (the real ones unless a test replaced them).
DialogosEditor& DialogosDoEditor();

class TfrmEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmEditor(QWidget* pai = nullptr);
    ~TfrmEditor() override;

    ControleTexto& TX() { return m_tx; }
    ControleTexto& tx2() { return m_tx2; }
    VisaoTexto* visao() { return m_visao; }

    // The document's identity: "Sem nome", else the file's path upper-cased.
    QString legenda() const { return windowTitle(); }
    QString arquivo() const { return m_arquivo; } // the path as given; empty without a file
    bool modificado() const { return m_modificado; }
    void defineModificado(bool m) { m_modificado = m; }
    void defineSemNome(); // "Sem nome", no file: a later save asks for one
    UnidadeDialogo unidade() const { return m_unidade; }
    std::int16_t posicaoPapel() const { return m_posicaoPapel; }

    // Files. Each reports its own failure in a message box and returns false.
    bool GravaDocumento(const QString& nome);
    bool CarregaDocumento(const QString& nome, FormatoDocumento formato, bool naSelecao);
    bool SalvaDocumento();
    bool SalvaDocumentoComo();
    QString DialogoSalvarComo();
    void Abrir();
    void ExportarComDialogo(); // the export dialog, then GravaDocumento on its choice
    bool InsereArquivo(const QString& nome); // "Arquivo Texto...", once at the caret, by its kind
    // "Imagem": a picture file chosen in the open dialog, at the caret in its own size; false when
    // cancelled or not inserted (with its message).
    bool InsereImagem();
    void InsereQuadroTexto(); // 2880 x 2880 twips at the caret
    void Novo();
    // The close question; true when the editor may close.
    bool PodeFechar();

    // Printing: the page range (1-based) in copies on a device; the menu's command asks first. A
    // device that cannot print shows `erro` followed by the caption (the preview has its own text).
    bool Imprime(QPagedPaintDevice& dispositivo, int de, int ate, int copias,
        const QString& erro = QStringLiteral("Erro de impressão "));
    void ImprimeComDialogo(const QString& erro = QStringLiteral("Erro de impressão "));

    // The wait panel over the window while a document is generated.
    void IniciaEspera(const QString& mensagem, int passos = 0);
    // The wait panel's text and gauge range, shown or not.
    void DefineEspera(const QString& mensagem, int minimo, int maximo);
    // The wait panel shows (a generation runs).
    bool EmEspera() const;
    void AvancaEspera();
    void TerminaEspera();

    void HabilitaBotoes(bool habilitado);
    void defineZoom(int percentual);
    void MudaNivelLista(int sentido);
    void SelecionaTudo();
    void alternaCabecalhoRodape();
    int estadoCabecalhoRodape() const { return m_estadoCabecalho; }

    TfrmPageDlg* dlgPagina() { return m_dlgPagina; }
    TfrmPrintPreview* dlgPrevia() { return m_dlgPrevia; }
    TfrmInsertTab* dlgTabela() { return m_dlgTabela; }
    TfrmPDFOptions* dlgPdf() { return m_dlgPdf; }
    TFramesDlg* dlgQuadros() { return m_dlgQuadros; }
    TfrmHeaderProp* dlgCabecalho() { return m_dlgCabecalho; }
    TfrmHTMLOptions* dlgHtml() { return m_dlgHtml; }

    // Menus are brought up to date when they open; the tests call these directly.
    void atualizaMenuEditar();
    void atualizaMenuVisualizar();
    void atualizaMenuFormatar();
    void atualizaMenuTabela();

    // Menus of template placeholders: one top-level menu per list, marked apart from the editor's
    // own menus; each item replaces the selection with its placeholder.
    void AdicionaMenuVariaveis(const tMenus& lista);
    void RemoveMenusVariaveis();
    void InsereVariavelMenu(const QString& legenda);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void criaMenus();
    // One per menu of the menu bar, in its order; "Formatar" also makes the object pop-up.
    void criaMenuArquivo(QMenuBar* mb);
    void criaMenuEditar(QMenuBar* mb);
    void criaMenuVisualizar(QMenuBar* mb);
    void criaMenuInserir(QMenuBar* mb);
    void criaMenuFormatar(QMenuBar* mb);
    void criaMenuOpcoes(QMenuBar* mb);
    void criaMenuTabela(QMenuBar* mb);
    void criaBarras();
    void criaBarraParagrafo();
    void defineLegenda(const QString& legenda);
    void depois(); // after an operation of the control: the view and the buttons follow it
    template<typename F> void opera(F f);
    void atualizaBotoes();
    void atualizaEstado();
    void escolheCor(bool fundo);
    void mostraMenuObjeto(const QPoint& global);
    void acompanhaDocumento(QTextDocument* doc);
    bool selecaoEmUmaTabela();
    void cabecalhoAtivado(int tipo);
    void cabecalhoDesativado();

    ControleTexto m_tx;
    ControleTexto m_tx2;
    VisaoTexto* m_visao = nullptr;
    ReguaTexto *m_regua = nullptr, *m_reguaVertical = nullptr;
    QToolBar *m_barra = nullptr, *m_barraParagrafo = nullptr;
    QWidget* m_pnEsconder = nullptr;
    QLabel* m_mensagemEspera = nullptr;
    QProgressBar* m_pb1 = nullptr;
    QLabel *m_stPagina = nullptr, *m_stLinha = nullptr, *m_stColuna = nullptr, *m_stZoom = nullptr;
    QString m_arquivo;
    bool m_modificado = false;
    int m_estadoCabecalho = 0;
    UnidadeDialogo m_unidade = UnidadeDialogo::Centimetros;
    std::int16_t m_posicaoPapel = 0;

    QMenu *m_menuEditar = nullptr, *m_menuVisualizar = nullptr, *m_menuFormatar = nullptr, *m_menuTabela = nullptr;
    QMenu *m_popupEditar = nullptr, *m_popupObjeto = nullptr;
    QAction *m_acDesfaz = nullptr, *m_acRefaz = nullptr, *m_acCortar = nullptr, *m_acCopiar = nullptr,
            *m_acColar = nullptr, *m_acApagar = nullptr;
    QAction *m_ppDesfaz = nullptr, *m_ppCortar = nullptr, *m_ppCopiar = nullptr, *m_ppColar = nullptr,
            *m_ppApagar = nullptr;
    QAction* m_acModos[3] = {};
    QAction* m_acCabecalho = nullptr;
    QAction *m_acBarra = nullptr, *m_acBarraParagrafo = nullptr, *m_acRegua = nullptr, *m_acBarraEstado = nullptr;
    QAction* m_acCaracteres = nullptr;
    QList<QAction*> m_acZoom;
    QAction *m_acFmtImagem = nullptr, *m_acFmtOle = nullptr, *m_acFmtQuadro = nullptr, *m_acLinhasQuadro = nullptr;
    QAction *m_acMostrarQuadro = nullptr, *m_acInsTabela = nullptr, *m_acColEsq = nullptr, *m_acColDir = nullptr,
            *m_acLinAcima = nullptr, *m_acLinAbaixo = nullptr, *m_acApTabela = nullptr, *m_acApColuna = nullptr,
            *m_acApLinha = nullptr, *m_acMesclarAcima = nullptr, *m_acMesclarAbaixo = nullptr, *m_acSelTabela = nullptr,
            *m_acSelLinha = nullptr, *m_acSelCelula = nullptr, *m_acPropriedades = nullptr;
    QMenu* m_menuSelecionar = nullptr;
    QAction *m_ppImagem = nullptr, *m_ppQuadro = nullptr, *m_ppOle = nullptr;
    QToolButton *m_btnSave = nullptr, *m_btnPrint = nullptr, *m_btnPreview = nullptr, *m_btnCut = nullptr,
                *m_btnCopy = nullptr, *m_btnPaste = nullptr, *m_btnUndo = nullptr, *m_btnRedo = nullptr,
                *m_btnFind = nullptr, *m_btnHFProp = nullptr, *m_btnHFSwitch = nullptr, *m_btnHFFirstpage = nullptr,
                *m_btnHFDefault = nullptr;

    TfrmPageDlg* m_dlgPagina;
    TfrmPrintPreview* m_dlgPrevia;
    TfrmInsertTab* m_dlgTabela;
    TfrmPDFOptions* m_dlgPdf;
    TFramesDlg* m_dlgQuadros;
    TfrmHeaderProp* m_dlgCabecalho;
    TfrmHTMLOptions* m_dlgHtml;
};

// The open editor, or null.
TfrmEditor* EditorAberto();
// Opens the editor, on the file when one is given (".rtf", ".txt", ".doc", ".docx"; other
// extensions open it empty). With `modelo` the file is a template: the document is captioned
// "Sem nome" so that a later save never overwrites the template. False, with its message, when an
// editor is already open (it comes to the front) or the file cannot be read.
bool AbreEditorDocumento(const QString& arquivo, bool modelo = false);
