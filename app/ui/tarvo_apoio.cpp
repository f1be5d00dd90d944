// TfTarvo: the open dialog of project files and the support-marks page wired to its services and
// commands.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_marcos_apoio.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

#include "app/core/estrutura_pastas.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "documents/croqui/ui/cria_croqui.h"
#include "documents/foto/ui/editar_foto.h"
#include "documents/geradores/ui/gera_no_editor.h"
#include "geodesy/datum.h"
#include "geodesy/utm.h"
#include "platform/mapa/fonte_tiles.h"

#include <QFileDialog>

// Asks the shared file chooser for a project file (*.prg). The chooser starts in the projects
// folder that the project page names, after ResolveCaminho has resolved it.
QString TfTarvo::escolheArquivoProjeto()
{
    return m_escolhaArquivo->abre(this, QStringLiteral("Abrir Projeto"),
        ResolveCaminho(m_paginaProjeto->pastaProjetos()),
        QStringLiteral("Arquivo de Projeto de Georreferenciamento (*.prg)"));
}

void TfTarvo::ligaMarcosApoio(PaginaMarcosApoio& p)
{
    ServicosMarcosApoio s;
    // The key is converted to Latin-1 because the configuration lookup takes a C string. Any
    // character outside Latin-1 is replaced during that conversion.
    s.configuracao = [this](const QString& chave) { return configuracao().valor(chave.toLatin1().constData()); };
    s.pastaMonografias = [this]() -> QString {
        // The folder is the project's delivery folder joined to the standard monographs subfolder.
        // If PastaEntrega or the other helpers throw Erro, the lambda returns an empty string, so
        // callers must treat an empty result as "no folder".
        try {
            return PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()) + u'/'
                + PastasNorma(PastaNorma::Monografias);
        } catch (const Erro&) {
            return {};
        }
    };
    // The open and save dialogs share one filter. Jpeg comes first, so it is the filter Qt selects
    // by default in both.
    const QString filtro = QStringLiteral("Imagens Jpeg (*.jpg *.jpeg);;Imagens (*.png *.bmp *.jpg *.jpeg)");
    s.abreImagem = [this, filtro](const QString& inicial) {
        return m_escolhaArquivo->abre(this, QStringLiteral("Abrir Imagem"), inicial, filtro);
    };
    s.salvaImagem = [this, filtro](const QString& inicial) {
        // Saving goes straight to QFileDialog rather than through m_escolhaArquivo. A cancelled
        // dialog therefore comes back as an empty string.
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Imagem"), inicial, filtro);
    };
    // With no photo editor set, the image is handed back unchanged, so callers always receive an
    // image.
    s.editaImagem = [this](const QImage& imagem) { return m_editorFoto ? EditaImagem(*m_editorFoto, imagem) : imagem; };
    // The UTM projection is rebuilt on every call from the project page's current datum and
    // central meridian, so a change made there applies to the next conversion. The inverse
    // projection's result is returned as a (latitude, longitude) pair.
    s.geograficas = [this](double este, double norte) {
        const ProjecaoUtm utm(ElipsoideDoDatum(m_paginaProjeto->itemDatum()), FatorEscalaUtm,
            ValorMeridianoCentral(MeridianoCentralProjeto()));
        const PontoGeografico g = utm.Inversa(este, norte);
        return std::pair {g.latitude, g.longitude};
    };
    s.geraCroqui = [this](const QString& rotulo, double latitude, double longitude) -> std::optional<QImage> {
        EntradaCroqui entrada;
        entrada.projeto = ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()};
        entrada.latitude = latitude;
        entrada.longitude = longitude;
        entrada.rotulo = rotulo;
        // The tile source stays null when none is configured or when CriaFonteTiles throws. In
        // both cases a warning is passed on and GeraCroqui still runs, producing a schematic
        // sketch instead of failing.
        std::shared_ptr<FonteTiles> fonte;
        QString aviso;
        try {
            fonte = CriaFonteTiles(fonteTilesConfigurada());
            if (!fonte)
                aviso = QStringLiteral("Nenhuma fonte de mapa configurada: o croqui é esquemático. Configure a fonte "
                                       "dos tiles nas Configurações.");
        } catch (const Erro& e) {
            aviso = e.mensagem() + QStringLiteral(" O croqui é esquemático.");
        }
        const std::optional<ResultadoCroqui> r = GeraCroqui(this, entrada, fonte, aviso);
        // An empty result from GeraCroqui is passed on as "no image".
        if (!r)
            return std::nullopt;
        return r->imagem;
    };
    s.mensagem = MostraMensagem;
    s.abreArquivo = [](const QString& arquivo) { AbreDocumentoGerado(arquivo); };
    // The page receives its services before ComandosMarcosApoio is built. That object keeps a
    // reference to the page, so the page must outlive it.
    p.defineServicos(std::move(s));
    ServicosMarcosApoioProjeto a;
    a.comuns = servicosComandos();
    a.escolheProjeto = [this] { return escolheArquivoProjeto(); };
    a.aplicaRegraPpp = [this] { aplicaRegraPpp(); };
    a.escala = [this] { return m_escala->EscalaDesenhoAtual(); };
    a.cad = [this] { return ligacaoCad(); };
    a.painelAguardando = pnAguardandoAutoCad[1];
    // Assigning a new object to m_comandosApoio destroys any ComandosMarcosApoio it held before.
    m_comandosApoio = std::make_unique<ComandosMarcosApoio>(p, *m_projeto, *m_documentos, std::move(a));
}
