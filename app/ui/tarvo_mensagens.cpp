// TfTarvo: the error list, the progress display, recent projects and the delivery folders.
#include "app/ui/tarvo.h"

#include "app/core/estrutura_pastas.h"
#include "app/core/recentes.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "app/ui/tela_erros.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "documents/ui/editor_documento.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>

// Handles the main window's feedback: the error list window, the progress gauge and status panel,
// the wait cursor, the recent-projects menu and the creation of the delivery folders. The error
// list is created lazily and started with a title, so adding or showing before a start uses the
// default title. m_cursorEspera pairs each wait cursor that IniciaProgresso pushes with a single
// restore, from TerminaProgresso or MostraListaErros. Adding a recent project rebuilds the Arquivo
// menu below its fixed items.
void TfTarvo::IniciaListaErros(const QString& titulo)
{
    if (!m_telaErros)
        m_telaErros = new TfTelaErros(this);
    m_telaErros->inicia(titulo);
}

void TfTarvo::AdicionaErro(const QString& linha)
{
    if (!m_telaErros)
        IniciaListaErros(QString::fromUtf8(TituloListaErrosPadrao));
    m_telaErros->adiciona(linha);
}

// Clears the status panel and the wait cursor before anything shows. Returns false, with nothing
// shown, when preparaExibicao declines.
bool TfTarvo::MostraListaErros(bool modal, bool semAvisoVazio)
{
    sbGeralPaineis[0]->clear();
    sbGeralPaineis[0]->repaint();
    restauraCursor();
    if (!m_telaErros)
        IniciaListaErros(QString::fromUtf8(TituloListaErrosPadrao));
    if (!m_telaErros->preparaExibicao(semAvisoVazio))
        return false;
    QApplication::beep();
    TrazJanelaFrente(this);
    m_telaErros->exibe(modal);
    return true;
}

void TfTarvo::IniciaProgresso(int minimo, int maximo, const QString& texto)
{
    // The flag keeps the override cursor pushed only once however often progress starts, so a
    // single restore clears it from Qt's cursor stack.
    if (!m_cursorEspera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorEspera = true;
    }
    sbGeralPaineis[0]->setText(texto);
    sbGeralPaineis[0]->repaint();
    // The document editor, while its wait panel shows, takes the text and the gauge.
    if (TfrmEditor* editor = EditorAberto(); editor && editor->EmEspera()) {
        editor->DefineEspera(texto, minimo, maximo);
        return;
    }
    // Otherwise the status bar gauge starts at minimo and shows a percentage.
    pb1->setRange(minimo, maximo);
    pb1->setValue(minimo);
    pb1->setFormat(QStringLiteral("%p%"));
    pb1->setTextVisible(true);
}

void TfTarvo::AvancaProgresso()
{
    // Each call moves the gauge one step. QProgressBar ignores a value past its maximum.
    pb1->setValue(pb1->value() + 1);
}

void TfTarvo::TerminaProgresso()
{
    pb1->setTextVisible(false);
    pb1->setMinimum(0);
    pb1->setValue(0);
    sbGeralPaineis[0]->clear();
    sbGeralPaineis[0]->repaint();
    restauraCursor();
}

void TfTarvo::MostraStatusProgresso(const QString& texto)
{
    sbGeralPaineis[0]->setText(texto);
    sbGeralPaineis[0]->repaint();
}

void TfTarvo::mostraAviso(const QString& texto)
{
    QLabel* painel = sbGeralPaineis[0];
    painel->setText(texto);
    // After 5 s the notice clears, but only if the panel still shows it. The timer is tied to the
    // panel, so it is dropped if the panel is destroyed first.
    QTimer::singleShot(5000, painel, [painel, texto] {
        if (painel->text() == texto) // a progress text that came after stays
            painel->clear();
    });
}

void TfTarvo::restauraCursor()
{
    if (m_cursorEspera) {
        QApplication::restoreOverrideCursor();
        m_cursorEspera = false;
    }
}

void TfTarvo::MontaMenuRecentes()
{
    // The action list is copied before any removal, so the indices stay valid. Items before
    // m_itensFixosArquivo are kept.
    const auto acoes = Arquivo1->actions();
    for (qsizetype i = m_itensFixosArquivo; i < acoes.size(); ++i) {
        Arquivo1->removeAction(acoes[i]);
        acoes[i]->deleteLater();
    }
    QStringList caminhos;
    try {
        caminhos = LeRecentes(ArquivoRecentes());
    } catch (const Erro&) {
        return; // an unreadable list only leaves the menu without recent projects
    }
    for (const ItemRecente& item : ItensMenuRecentes(caminhos)) {
        QString legenda = item.legenda;
        // A & in a caption is doubled so Qt shows it instead of taking it as a mnemonic.
        QAction* a = Arquivo1->addAction(legenda.replace(u'&', QStringLiteral("&&")));
        a->setToolTip(item.dica);
        a->setStatusTip(item.dica);
        // The dica is also the path that the action reopens, captured by value.
        const QString caminho = item.dica;
        connect(a, &QAction::triggered, this, [this, caminho] { AbreRecente(caminho); });
    }
}

void TfTarvo::AdicionaRecente(const QString& caminho)
{
    try {
        ::AdicionaRecente(ArquivoRecentes(), caminho);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    // The menu is rebuilt even when saving the list failed.
    MontaMenuRecentes();
}

void TfTarvo::AbreRecente(const QString& caminho)
{
    // With a project open, declining the save question cancels the opening.
    if (!NomeProjeto().isEmpty() && !perguntaSalvar(false))
        return;
    // The existence check and the read use the resolved path, while the message shows the path as
    // stored.
    if (!QFileInfo::exists(ResolveCaminho(caminho))) {
        MostraMensagem(QStringLiteral("Erro!!!"),
            QStringLiteral("O arquivo do projeto \"") + caminho + QStringLiteral("\" não foi encontrado."));
        return;
    }
    LeProjeto(ResolveCaminho(caminho));
    LeCasasDecimais();
}

void TfTarvo::CriaEstruturaPastas()
{
    const QString nome = NomeProjeto();
    const QString pasta = m_paginaProjeto->pastaProjetos();
    if (nome.isEmpty() || pasta.isEmpty()) {
        MostraMensagem(QStringLiteral("Erro!!!"), QStringLiteral("Por favor defina um nome para o projeto."));
        return;
    }
    // A name that changes when reduced to a file name component is refused.
    if (ComponenteNomeArquivo(nome) != nome) {
        MostraMensagem(QStringLiteral("Erro!!!"),
            QStringLiteral("O nome do projeto \"") + nome
                + QStringLiteral("\" não pode ser usado como nome de pasta."));
        return;
    }
    try {
        ::CriaEstruturaPastas(PastaEntrega(ResolveCaminho(pasta), nome));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // Once the folders are created, they are marked as created, and the name and folder fields are
    // locked.
    m_paginaProjeto->marcaPastasCriadas(true);
    m_paginaProjeto->habilitaNomeEPasta(false);
}
