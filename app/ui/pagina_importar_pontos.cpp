/*
 * Builds the point-import page: one button per survey source, a "show always" check box and a
 * waiting notice. Each handler asks the services for a file, stopping when none is picked, then
 * passes a conversion to importa, which runs it with the current options and the wizard, shows an
 * Erro as a message, and hands a non-empty XYZ file to the drawing through the services. The LGO
 * database button runs the external Ostrim tool instead and reads the hand-off file it leaves.
 * defineAssistente must be called before any import, since every conversion dereferences the
 * wizard.
 */
#include "app/ui/pagina_importar_pontos.h"

#include "app/core/tabela_configuracao.h"
#include "app/ui/pergunta.h"
#include "common/erros.h"
#include "common/fuso_pontos.h"
#include "common/pastas.h"
#include "common/processo.h"
#include "import/leitor_cst.h"
#include "import/leitor_ezsurv.h"
#include "import/leitor_gnss_solutions.h"
#include "import/leitor_tbc.h"
#include "import/leitor_texto_usuario.h"
#include "import/leitor_topcon.h"
#include "import/ui/frm_importar_pontos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace
{

// The export tool beside Tarvo (installed), in the build tree's folder of its own, or on the path.
QString ProgramaOstrim()
{
    // Candidates are tried in order, beside the executable and then in a sibling build folder; the
    // first executable wins, cleaned so "../" is resolved.
    const QDir pasta(QCoreApplication::applicationDirPath());
    for (const QString& c :
        {pasta.filePath(QStringLiteral("Ostrim")), pasta.filePath(QStringLiteral("../ostrim/Ostrim"))})
        if (QFileInfo(c).isExecutable())
            return QDir::cleanPath(c);
    // The bare name is the last fallback, so the program path is never empty.
    const QString noCaminho = QStandardPaths::findExecutable(QStringLiteral("Ostrim"));
    return noCaminho.isEmpty() ? QStringLiteral("Ostrim") : noCaminho;
}

} // namespace

PaginaImportarPontos::PaginaImportarPontos(ServicosImportarPontos servicos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaImportarPontos"), folha)
    , m_servicos(std::move(servicos))
    , m_spectra(new QPushButton(QStringLiteral("Arquivo TXT da Spectra Precision"), this))
    , m_mostrarSempre(new QCheckBox(QString::fromUtf8(ItemDoControle("cbMostrarSempre")->legenda), this))
    , m_espera(new QLabel(this))
    , m_ostrim(ProgramaOstrim())
    , m_passagem(CaminhoBase(QStringLiteral("ostrim.txt")))
{
    auto* tbc = new QPushButton(QStringLiteral("Arquivo XLS do Trimble Business Center"), this);
    tbc->setObjectName(QStringLiteral("JvXPButton37"));
    auto* cst = new QPushButton(QStringLiteral("GPS LEICA - Arquivo CST Leica Geo Office"), this);
    cst->setObjectName(QStringLiteral("JvXPButton41"));
    auto* banco = new QPushButton(QStringLiteral("GPS LEICA - Banco de Dados Leica Geo Office"), this);
    banco->setObjectName(QStringLiteral("Button31"));
    auto* gnss = new QPushButton(QStringLiteral("GPS ASHTECH - Arquivo \"Visão Geral\" do GNSS Solutions V2011"), this);
    gnss->setObjectName(QStringLiteral("JvXPButton40"));
    auto* texto = new QPushButton(QStringLiteral("Arquivo TXT configurável pelo Usuário"), this);
    texto->setObjectName(QStringLiteral("JvXPButton22"));
    auto* topcon = new QPushButton(QStringLiteral("GPS TOPCON - Arquivo DUMP XML do Topcon Tools"), this);
    topcon->setObjectName(QStringLiteral("JvXPButton35"));
    auto* ezsurv = new QPushButton(QStringLiteral("GPS GTR - Arquivo XML do GTR Processor V2.9"), this);
    ezsurv->setObjectName(QStringLiteral("JvXPButton38"));
    m_spectra->setObjectName(QStringLiteral("JvXPButton39"));
    m_mostrarSempre->setObjectName(QStringLiteral("cbMostrarSempre"));
    m_espera->setObjectName(QStringLiteral("lbEspera"));
    m_espera->setWordWrap(true);
    m_espera->setText(QStringLiteral(
        "O Módulo de Georreferenciamento está aguardando o programa de Importação do LGO e não irá responder a nenhum "
        "comando até que a Importação do LGO seja finalizada."));
    // Hidden until ImportaBancoLeica runs the tool.
    m_espera->hide();
    // The order on screen differs from the creation order above.
    corpo()->addWidget(cst);
    corpo()->addWidget(banco);
    corpo()->addWidget(gnss);
    corpo()->addWidget(texto);
    corpo()->addWidget(topcon);
    corpo()->addWidget(ezsurv);
    corpo()->addWidget(tbc);
    corpo()->addWidget(m_spectra);
    corpo()->addWidget(m_mostrarSempre);
    corpo()->addWidget(m_espera);
    connect(cst, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaCstLeica);
    connect(banco, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaBancoLeica);
    connect(tbc, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaTbcXls);
    connect(gnss, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaGnssSolutions);
    connect(texto, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaTxtUsuario);
    connect(topcon, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaXmlTopcon);
    connect(ezsurv, &QPushButton::clicked, this, &PaginaImportarPontos::ImportaXmlEzsurv);
}

void PaginaImportarPontos::aoAbrir()
{
    m_spectra->setEnabled(false);
}

void PaginaImportarPontos::defineAssistente(TfrmImportarPontos* assistente)
{
    // The wizard's yes/no callback is replaced here; it is true only when PerguntaSimNao returns
    // 6.
    m_assistente = assistente;
    // the wizard's questions are the system's boxes, which tests answer
    m_assistente->pergunta
        = [](const QString& titulo, const QString& texto) { return PerguntaSimNao(titulo, texto) == 6; };
}

void PaginaImportarPontos::defineOstrim(const QString& programa, const QString& arquivoPassagem)
{
    m_ostrim = programa;
    m_passagem = arquivoPassagem;
}

OpcoesAssistente PaginaImportarPontos::opcoes() const
{
    // Rebuilt at every import, so the credential, the check box and the meridian are read as they
    // stand when the conversion starts.
    return {m_servicos.credencial(), m_mostrarSempre->isChecked(), m_servicos.meridianoCentral()};
}

void PaginaImportarPontos::ImportaCstLeica()
{
    const QString cst
        = m_servicos.abreArquivo(QStringLiteral("Abrir"), QStringLiteral("Arquivo CST Leica LGO (*.cst)"));
    if (cst.isEmpty())
        return;
    // Capturing by reference holds because importa calls the conversion before it returns.
    importa([&](const OpcoesAssistente& o) { return ConverteCstParaXyz(cst, *m_assistente, o); });
}

QString PaginaImportarPontos::datumProjeto() const
{
    // Items 0 and 1 give datum names; any other item, including -1, gives empty text to the
    // reader.
    switch (m_servicos.itemDatum()) {
    case 0:
        return QStringLiteral("SIRGAS2000");
    case 1:
        return QStringLiteral("SAD69");
    default:
        return {};
    }
}

void PaginaImportarPontos::ImportaGnssSolutions()
{
    const QString rtf
        = m_servicos.abreArquivo(QStringLiteral("Abrir"), QStringLiteral("Arquivo RTF do GNSS Solutions (*.rtf)"));
    if (rtf.isEmpty())
        return;
    importa([&](const OpcoesAssistente& o) { return ConverteGnssSolutionsRtf(rtf, datumProjeto(), *m_assistente, o); });
}

void PaginaImportarPontos::ImportaTxtUsuario()
{
    // No file is asked for here; the wizard gets the project's meridian and datum before the
    // conversion runs.
    m_assistente->defineProjeto(m_servicos.meridianoCentral(), datumProjeto());
    importa([&](const OpcoesAssistente& o) { return ConverteTxtUsuario(*m_assistente, o); });
}

void PaginaImportarPontos::ImportaTbcXls()
{
    const QString xls = m_servicos.abreArquivo(QStringLiteral("Arquivo de Relatório de Processamento de Linha Base"),
        QStringLiteral("Arquivo XLS (*.xls *.xlsx)"));
    if (xls.isEmpty())
        return;
    importa([&](const OpcoesAssistente& o) { return ConverteTbcXls(xls, *m_assistente, o); });
}

void PaginaImportarPontos::ImportaBancoLeica()
{
    // an export that is cancelled or fails must not bring the previous one in again
    if (QFile::exists(m_passagem) && !QFile::remove(m_passagem)) {
        MostraMensagem(QStringLiteral("Erro!!!"),
            QStringLiteral("Não foi possível apagar o arquivo \"%1\" da importação anterior do LGO.")
                .arg(QDir::toNativeSeparators(m_passagem)));
        return;
    }
    // The notice is shown for the whole blocking run and hidden right after, whatever the outcome.
    m_espera->show();
    // the project's meridian lets Ostrim ask before it sends points of another zone to the CAD itself
    QStringList argumentos {QStringLiteral("GEO")};
    // The meridian argument is added only when the meridian text converts to degrees; otherwise
    // Ostrim runs with "GEO" alone.
    if (const std::optional<int> meridiano = GrausMeridiano(m_servicos.meridianoCentral()))
        argumentos << ArgumentoMeridiano(*meridiano);
    const int saida = ExecutaEEspera(m_ostrim, argumentos);
    m_espera->hide();
    // Only a negative result counts as the tool not running; any exit code from 0 up goes on to
    // the file check.
    if (saida < 0) {
        MostraMensagem(QStringLiteral("Erro!!!"),
            QStringLiteral("Não foi possível executar o programa de Importação do LGO \"%1\".")
                .arg(QDir::toNativeSeparators(m_ostrim)));
        return;
    }
    // its exit code is not looked at: the hand-off file is written only after an export
    if (!QFile::exists(m_passagem))
        return; // closed without exporting
    importa([&](const OpcoesAssistente& o) {
        // The hand-off file is read inside the conversion, so an Erro raised there is shown like
        // any conversion error; the window comes to the front before the wizard works.
        const QString cst = CstDoOstrim(m_passagem);
        m_servicos.trazFrente();
        return ConverteCstParaXyz(cst, *m_assistente, o);
    });
}

void PaginaImportarPontos::ImportaXmlTopcon()
{
    const QString xml
        = m_servicos.abreArquivo(QStringLiteral("Abrir"), QStringLiteral("Arquivo XML Topcon Tools (*.xml)"));
    if (xml.isEmpty())
        return;
    importa([&](const OpcoesAssistente& o) {
        return ConverteTopconXml(
            xml, *m_assistente, o, [](const QString& aviso) { MostraAviso(QStringLiteral("Aviso"), aviso); });
    });
}

void PaginaImportarPontos::ImportaXmlEzsurv()
{
    const QString xml
        = m_servicos.abreArquivo(QStringLiteral("Abrir"), QStringLiteral("Arquivo XML do EZSurv (*.spr.xml)"));
    if (xml.isEmpty())
        return;
    // Only this reader gets the datum item, as an index rather than a name, with the meridian.
    const ProjetoGeodesico projeto {m_servicos.itemDatum(), m_servicos.meridianoCentral()};
    importa([&](const OpcoesAssistente& o) { return ConverteEzsurvXml(xml, projeto, *m_assistente, o); });
}

void PaginaImportarPontos::importa(const std::function<QString(const OpcoesAssistente&)>& converte)
{
    QString xyz;
    try {
        xyz = converte(opcoes());
    } catch (const Erro& e) {
        // a message's carriage returns break its lines
        MostraMensagem(QStringLiteral("Erro na importação dos pontos"), QString(e.mensagem()).replace(u'\r', u'\n'));
        return;
    }
    // An empty path means the conversion produced no file, so nothing is sent to the drawing.
    if (!xyz.isEmpty())
        ImportaArquivoXyz(xyz);
}

void PaginaImportarPontos::ImportaArquivoXyz(const QString& arquivoXyz)
{
    try {
        // An Erro from the drawing side is shown here and does not reach the import handler.
        m_servicos.importaNoDesenho(arquivoXyz);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}
