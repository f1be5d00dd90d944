// TfTarvo: the support marks and reference stations imported from another project.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/containers_tarvo.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

#include "app/core/estrutura_pastas.h"
#include "projeto/importa_apoio.h"
#include "projeto/marcos_apoio.h"
#include "projeto/mescla_projeto.h"
#include "projeto/modelo_projeto.h"

#include "cad/escala_desenho.h"
#include "cad/marco_apoio_cad.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "documents/croqui/ui/cria_croqui.h"
#include "documents/foto/ui/editar_foto.h"
#include "documents/geradores/monografia.h"
#include "documents/geradores/ui/gera_no_editor.h"
#include "geodesy/angulos.h"
#include "geodesy/datum.h"
#include "geodesy/utm.h"
#include "platform/mapa/fonte_tiles.h"

#include <QApplication>
#include <QFileDialog>

QString TfTarvo::escolheArquivoProjeto()
{
    return m_escolhaArquivo->abre(this, QStringLiteral("Abrir Projeto"),
        ResolveCaminho(m_paginaProjeto->pastaProjetos()),
        QStringLiteral("Arquivo de Projeto de Georreferenciamento (*.prg)"));
}

void TfTarvo::ImportaApoioOutroProjeto()
{
    const QString arquivo = escolheArquivoProjeto();
    if (arquivo.isEmpty())
        return;
    ApoioOutroProjeto apoio;
    try {
        apoio = LeApoioOutroProjeto(arquivo);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro na leitura do arquivo"), e.mensagem());
        return;
    }
    if (apoio.marcos) {
        GradeMarcosApoioDoModelo(projeto()) = *apoio.marcos;
        m_paginaMarcosApoio->defineGrade(*apoio.marcos);
    }
    if (apoio.estacoes)
        GradeEstacoesDoModelo(projeto()) = *apoio.estacoes;
    aplicaRegraPpp();
    try {
        CopiaMonografiasApoio(MonografiasApoio(arquivo, GradeMarcosApoioDoModelo(projeto()),
            PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()),
            PastasNorma(PastaNorma::Monografias)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    MostraMensagemSistema(QStringLiteral("Tarvo"), MensagemApoioImportado(arquivo));
}

void TfTarvo::ligaMarcosApoio(PaginaMarcosApoio& p)
{
    ServicosMarcosApoio s;
    s.configuracao = [this](const QString& chave) { return configuracao().valor(chave.toLatin1().constData()); };
    s.pastaMonografias = [this]() -> QString {
        try {
            return PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()) + u'/'
                + PastasNorma(PastaNorma::Monografias);
        } catch (const Erro&) {
            return {};
        }
    };
    const QString filtro = QStringLiteral("Imagens Jpeg (*.jpg *.jpeg);;Imagens (*.png *.bmp *.jpg *.jpeg)");
    s.abreImagem = [this, filtro](const QString& inicial) {
        return m_escolhaArquivo->abre(this, QStringLiteral("Abrir Imagem"), inicial, filtro);
    };
    s.salvaImagem = [this, filtro](const QString& inicial) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Imagem"), inicial, filtro);
    };
    s.editaImagem = [this](const QImage& imagem) { return m_editorFoto ? EditaImagem(*m_editorFoto, imagem) : imagem; };
    s.geraCroqui = [this](const QString& rotulo, double este, double norte) -> std::optional<QImage> {
        EntradaCroqui entrada;
        entrada.projeto = ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()};
        const Elipsoide el = ElipsoideDoDatum(entrada.projeto.itemDatum);
        const QString t = UtmParaGeografica(
            el.a, el.b, FatorEscalaUtm, ValorMeridianoCentral(entrada.projeto.meridiano), este, norte);
        entrada.latitude = GmsParaGraus(t.mid(0, 15).trimmed());
        entrada.longitude = GmsParaGraus(t.mid(16, 15).trimmed());
        entrada.rotulo = rotulo;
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
        if (!r)
            return std::nullopt;
        return r->imagem;
    };
    s.mensagem = MostraMensagem;
    s.abreArquivo = [](const QString& arquivo) { AbreDocumentoGerado(arquivo); };
    p.defineServicos(std::move(s));
    connect(&p, &PaginaMarcosApoio::gerarMonografia, this, [this] {
        const int linha = m_paginaMarcosApoio->registro().registro().linhaAtual();
        const GradeTexto& marcos = m_paginaMarcosApoio->grade();
        if (linha < 1 || linha >= marcos.linhas() || marcos.texto(linha, ColunaMarcoApoio::Nome).isEmpty())
            return;
        GeraDocumento(GeraMonografia(ModeloDoFormulario(), MarcoDaGrade(marcos, linha), OpcoesDocumentosProjeto()));
        m_paginaMarcosApoio->atualizaBotoesMonografia();
    });
    connect(&p, &PaginaMarcosApoio::selecionarNoCad, this, &TfTarvo::SelecionaMarcoApoio);
}

void TfTarvo::SelecionaMarcoApoio()
{
    const int escala = EscalaDesenhoAtual();
    if (escala == kSemEscala) {
        MostraMensagem(
            QStringLiteral("Erro!!"), QStringLiteral("A escala do desenho ainda não foi definida. Favor definir."));
        return;
    }
    const SelecaoApoio s = SelecionaMarcoApoioCad(ligacaoCad(), escala, [this](bool mostra) {
        TTarvoPanel* painel = pnAguardandoAutoCad[1];
        painel->setVisible(mostra);
        if (mostra) {
            painel->raise();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    if (s.fim == FimSelecaoApoio::Cancelado || s.fim == FimSelecaoApoio::Falha)
        return;
    TrazJanelaFrente(this);
    if (s.fim == FimSelecaoApoio::SemPonto) {
        MostraMensagem(QStringLiteral("Erro!!"),
            QStringLiteral("Não há ponto de vértice no local selecionado. Selecione o ponto de um vértice."));
        return;
    }
    const LatitudeLongitude ll
        = UtmParaGeo(ProjetoGeodesico {m_paginaProjeto->itemDatum(), MeridianoCentralProjeto()}, s.x, s.y);
    m_paginaMarcosApoio->preencheDoPonto(s.ponto, ll.latitude, ll.longitude);
}
