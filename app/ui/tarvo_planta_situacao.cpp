// TfTarvo: what the site-plan page asks of the main window: the CAD link, the drawing scale and
// sheet, the project's datum, the general perimeter and the map's tile source of the settings.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/core/configuracao.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_planta_situacao.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/servicos_cad.h"

#include "areas/registros_area.h"
#include "common/pastas.h"
#include "documents/foto/ui/editar_foto.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace
{

// The tile source of the settings: its kind, the folder or file (stored paths resolved), the
// address, its attribution and the disk cache under the base folder.
ConfiguracaoFonteTiles FonteDaConfiguracao(const Configuracao& c)
{
    ConfiguracaoFonteTiles f;
    switch (c.inteiro("rgConf_FonteMapa")) {
    case 1:
        f.tipo = TipoFonteTiles::Pasta;
        f.caminho = ResolveCaminho(c.valor("edConf_PastaTilesMapa"));
        break;
    case 2:
        f.tipo = TipoFonteTiles::MBTiles;
        f.caminho = ResolveCaminho(c.valor("edConf_ArquivoMBTilesMapa"));
        break;
    case 3:
        f.tipo = TipoFonteTiles::Endereco;
        f.endereco = c.valor("edConf_EnderecoTilesMapa").trimmed();
        break;
    default:
        break;
    }
    f.atribuicao = c.valor("edConf_AtribuicaoMapa").trimmed();
    f.pastaCache = CaminhoBase(QStringLiteral("cache_mapa"));
    return f;
}

} // namespace

ConfiguracaoFonteTiles TfTarvo::fonteTilesConfigurada() const
{
    return FonteDaConfiguracao(configuracao());
}

void TfTarvo::ligaPlantaSituacao(PaginaPlantaSituacao& pagina)
{
    const ServicosCad cad = servicosCad(pnAguardandoAutoCad[1]);
    ServicosPlanta s;
    s.cad = cad.ligacao;
    s.escalaDesenho = [this] { return m_escala->EscalaDesenhoAtual(); };
    s.folha = [this] { return m_paginaEscala->itemTamanhoFolha(); };
    s.projeto = [this] { return ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()}; };
    s.perimetro = [this]() -> const tArea* {
        return m_projeto->AreasProjeto().isEmpty() ? nullptr : &m_projeto->AreasProjeto().first();
    };
    s.fonteTiles = [this] { return FonteDaConfiguracao(configuracao()); };
    s.aguardando = [this](bool mostra) {
        TTarvoPanel* painel = pnAguardandoAutoCad[1];
        painel->setVisible(mostra);
        if (mostra) {
            painel->raise();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    s.trazFrente = cad.trazFrente;
    s.arquivoImagem = [this](const QString& sugestao) {
        const QString projeto = ArquivoProjeto();
        const QString pasta = projeto.isEmpty() ? PastaProjetosPadrao() : QFileInfo(projeto).absolutePath();
        const QString inicial = sugestao.isEmpty() ? pasta + QStringLiteral("/Planta_Situacao.png") : sugestao;
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Salvar Imagem"), inicial, QStringLiteral("Imagens (*.png *.jpg *.bmp)"));
    };
    s.editaImagem = [this](const QImage& imagem) { return m_editorFoto ? EditaImagem(*m_editorFoto, imagem) : imagem; };
    pagina.defineServicos(std::move(s));
}
