// TfTarvo: the settings page and the settings file.
#include "app/ui/comandos_documentos.h"
#include "app/ui/tarvo.h"

#include "app/ui/ligacao_configuracao.h"
#include "app/ui/pagina_configuracoes.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pergunta.h"

#include "common/erros.h"
#include "common/pastas.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace
{

// The name prefix of every drawing-area size control; it is matched against the names of changed
// controls.
const QString kAreaDesenho = QStringLiteral("edConf_AreaDesenho_");

} // namespace

const Configuracao& TfTarvo::configuracao() const
{
    return m_ligacao->configuracao();
}

void TfTarvo::registraConfiguracoes(QWidget* formulario)
{
    m_ligacao->registra(formulario); // shows the settings in its controls
}

// Building every page and the two forms first makes every control that could hold a setting exist
// before the binding reports which settings lack one.
QStringList TfTarvo::configuracoesSemControle() const
{
    ConstroiPaginas();
    // The two long-lived forms whose options the settings file sets, made too.
    static_cast<void>(m_assistenteImportacao.get());
    static_cast<void>(m_listaConfrontantes.get());
    return m_ligacao->semControle();
}

void TfTarvo::criaPaginasConfiguracoes()
{
    // There is one on-demand page per entry of `BotoesSalvarConfiguracoes`. When a page is built,
    // its save button is wired, along with whichever optional buttons it holds.
    for (std::size_t i = 0; i < std::size(BotoesSalvarConfiguracoes); ++i) {
        const char* nome = BotoesSalvarConfiguracoes[i].subpagina;
        const QString folha = QString::fromLatin1(nome);
        sobDemanda<PaginaConfiguracoes>(
            m_paginasConfiguracoes[i], {folha},
            [this, nome, folha] { return new PaginaConfiguracoes(nome, pagina(folha)); },
            [this, i](PaginaConfiguracoes& p) {
                auto botao = [&p](const char* nome) { return p.findChild<QPushButton*>(QString::fromLatin1(nome)); };
                connect(botao(BotoesSalvarConfiguracoes[i].botao), &QPushButton::clicked, this,
                    &TfTarvo::GravaConfiguracoes);
                if (auto* b = botao("JvXPButton49"))
                    connect(b, &QPushButton::clicked, this, [this] {
                        // Restores only the decimal-place settings on a copy, then applies the
                        // whole copy back through the binding.
                        Configuracao c = configuracao();
                        c.restauraTipo(TipoConfiguracao::Casas);
                        m_ligacao->aplica(c);
                    });
                if (auto* b = botao("Button7"))
                    connect(b, &QPushButton::clicked, this, [this] {
                        Configuracao c = configuracao();
                        // Restores the group that the A0 width control belongs to, which holds the
                        // drawing area sizes.
                        c.restauraGrupo(ItemDoControle("edConf_AreaDesenho_A0_larg")->grupo);
                        m_ligacao->aplica(c);
                    });
                // `b` is an entry of the static table: the click may keep it.
                for (const BotaoEditarModelo& b : BotoesEditarModelo)
                    if (auto* editar = botao(b.botao))
                        connect(editar, &QPushButton::clicked, this, [this, &b] { m_documentos->EditaModelo(b); });
                if (auto* dirIni = p.findChild<QLineEdit*>(QStringLiteral("edConf_Dir_Ini")))
                    connect(dirIni, &QLineEdit::editingFinished, this, [dirIni] {
                        // A trailing separator is removed when editing ends. The text is set only
                        // if it changed, so an unchanged path stays as typed.
                        const QString semBarra = SemBarraFinal(dirIni->text());
                        if (semBarra != dirIni->text())
                            dirIni->setText(semBarra);
                    });
            });
    }
}

void TfTarvo::ligaConfiguracoes()
{
    // The main window's controls are registered, then shown with the default settings until a file
    // is read.
    m_ligacao->registra(this);
    m_ligacao->aplica(Configuracao());
    // Every change of the drawing areas, by hand, from the file or restored, shows at once.
    connect(m_ligacao, &LigacaoConfiguracao::mudou, this, [this](const QString& controle) {
        // Only the drawing-area controls matter here, and the scale page is refreshed only if it
        // already exists.
        if (controle.startsWith(kAreaDesenho))
            if (m_paginaEscala.criada())
                m_paginaEscala->PreencheTamanhosFolha(configuracao());
    });
}

// Settings that could be read are applied even when some failed; the failures are listed, and each
// falls back to its default. An unreadable file shows its error instead.
void TfTarvo::CarregaConfiguracoes()
{
    const QString arquivo = ArquivoConfiguracao();
    try {
        LeituraConfiguracao l = ::CarregaConfiguracoes(arquivo);
        m_ligacao->aplica(l.configuracao);
        if (!l.problemas.empty()) {
            QStringList linhas;
            for (const ErroArquivo& p : l.problemas)
                linhas.append(p.mensagem());
            MostraMensagem(QStringLiteral("AVISO!!!"),
                QStringLiteral("Algumas configurações não foram lidas e ficaram com o "
                               "valor padrão:\n")
                    + linhas.join(u'\n'));
        }
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    // The decimals follow the file from the start, not only after a project is opened.
    LeCasasDecimais();
}

// The notice appears only after the file was written; a failure shows its error and returns.
void TfTarvo::GravaConfiguracoes()
{
    try {
        ::GravaConfiguracoes(ArquivoConfiguracao(), configuracao());
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    mostraAviso(QStringLiteral("Configurações salvas"));
}

// Caches the decimals from the current settings for the commands that read `m_casasDecimais`.
void TfTarvo::LeCasasDecimais()
{
    m_casasDecimais = ::LeCasasDecimais(configuracao());
}
