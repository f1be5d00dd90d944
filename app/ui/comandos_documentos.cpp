// The document commands: the title prerequisites, the template "Editar" buttons, the KML of an
// area, and the generators' options gathered from the settings, decimals and delivery folders,
// each generator's result run in the document editor.
#include "app/ui/comandos_documentos.h"

#include "app/core/casas_decimais.h"
#include "app/core/estrutura_pastas.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_configuracoes.h"
#include "app/ui/pergunta.h"
#include "projeto/kml.h"
#include "projeto/projeto_aberto.h"
#include "projeto/verificacao_documento.h"

#include "cad/codigos_desenho.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "documents/editor/menus_variaveis.h"
#include "documents/geradores/gerador_documento.h"
#include "documents/geradores/ui/gera_no_editor.h"
#include "documents/ui/editor_documento.h"
#include "platform/system/sistema.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace
{

// Pairs the path stored under a settings control with the caption the generators show for that
// template. The caption is read as UTF-8, so accented captions such as "Cálculo" keep their
// letters.
ModeloConfigurado Modelo(const Configuracao& c, const char* controle, const char* legenda)
{
    return {c.valor(controle), QString::fromUtf8(legenda)};
}

} // namespace

// The services are taken by value and moved in, so the stored callbacks belong to this object for
// its whole life.
ComandosDocumentos::ComandosDocumentos(ProjetoAberto& projeto, ServicosDocumentos servicos)
    : m_projeto(projeto)
    , m_servicos(std::move(servicos))
{
}

// The failures come from CondicoesDocumento, given the neighbours page's coverage text and the
// count of areas, which includes the general perimeter. When both conditions fail, the user sees
// two separate messages in the order returned. The result is true only when the list is empty.
bool ComandosDocumentos::VerificaCondicoesDocumento(bool confrontacao, bool areas) const
{
    const QList<FalhaCondicaoDocumento> falhas
        = CondicoesDocumento(confrontacao, areas, m_servicos.confrontacao(), m_projeto.AreasProjeto().size());
    for (const FalhaCondicaoDocumento& f : falhas) {
        TrazJanelaFrente(m_servicos.comuns.janela);
        MostraMensagemSistema(f.titulo, QString(f.texto).replace(u'\r', u'\n'));
    }
    return falhas.isEmpty();
}

// The path is resolved to a full path before the existence check. A missing file stops the command
// with a message naming that path.
void ComandosDocumentos::EditaModelo(const BotaoEditarModelo& modelo) const
{
    const QString arquivo = ResolveCaminho(m_servicos.comuns.configuracao().valor(modelo.controle));
    if (!QFileInfo::exists(arquivo)) {
        MostraMensagemSistema(QString(), QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" não encontrado."));
        return;
    }
    // A template edited with the system's program is handed to the desktop opener, and nothing
    // more is done.
    if (modelo.edicao == EdicaoModelo::ProgramaDoSistema) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        return;
    }
    // An editor already open comes to the front with its message and still gets the menus.
    AbreEditorDocumento(arquivo);
    // The editor is looked up after opening rather than taken from AbreEditorDocumento. With no
    // editor open, or a button that asks for no variables, the editor is left as it opened.
    TfrmEditor* editor = EditorAberto();
    if (modelo.edicao != EdicaoModelo::EditorComVariaveis || !editor)
        return;
    // The old variable menus are removed first, so a second press does not add the isolated and
    // repetition menus twice.
    editor->RemoveMenusVariaveis();
    editor->AdicionaMenuVariaveis(MenuVariaveisIsoladas());
    editor->AdicionaMenuVariaveis(MenuVariaveisRepeticao());
}

void ComandosDocumentos::ExportaKml(int indice) const
{
    // An index outside the list of areas does nothing and shows no message.
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    const tArea area = m_projeto.AreasProjeto()[indice];
    // Any Erro raised while building, saving or opening the file ends in one "Erro!!!" message.
    try {
        DocumentoKml(area, QString()); // a degenerate area is refused before the dialog
        const QString arquivo = m_servicos.comuns.escolhaArquivo().salva(m_servicos.comuns.janela,
            QStringLiteral("Salvar arquivo do Google Earth"), QString(), QStringLiteral("Arquivo Google Earth (*.kml)"),
            QStringLiteral("kml"));
        // An empty path from the dialog ends the command with nothing written.
        if (arquivo.isEmpty())
            return;
        ::ExportaKml(area, arquivo);
        // The status panel shows only the file name, with the full path as its tip.
        m_servicos.status(QStringLiteral("Arquivo KML salvo: ") + QFileInfo(arquivo).fileName(), arquivo);
        // The desktop's opener may start and then find no program: that is asked apart.
        const bool aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        // The message with the saved path appears either when the opener fails or when
        // ProgramaAssociado reports false.
        if (!aberto || ProgramaAssociado(arquivo) == false)
            MostraMensagem(QStringLiteral("Google Earth"),
                QStringLiteral("Nenhum programa do sistema abre arquivos KML. O arquivo foi salvo em:\n") + arquivo);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

// Gathers every option from one read of the settings and the decimals: template paths with
// captions, checkbox flags, radio-group indexes, decimal places per document kind and the delivery
// folders. Control names are looked up exactly as written, with their mixed prefixes (cbConfig_,
// cbconfig_, cbConf_). A renamed control must therefore be renamed here too.
OpcoesDocumentos ComandosDocumentos::OpcoesDocumentosProjeto() const
{
    const Configuracao& c = m_servicos.comuns.configuracao();
    const CasasDecimais k = ::LeCasasDecimais(c);
    OpcoesDocumentos o;
    o.modeloMemorial = Modelo(c, "edConf_ModeloMemorial", "Memorial Descritivo");
    o.modeloCalculoArea = Modelo(c, "edConf_ModeloCalculoArea", "Planilha Cálculo Área");
    o.modeloDeclaracaoUnica = Modelo(c, "edConf_ModeloDeclaracaoLimiteUnica", "Respeito de Limite (única)");
    o.modeloDeclaracaoIndividual
        = Modelo(c, "edConf_ModeloDeclaracaoLimiteIndividual", "Respeito Individual de Limite");
    o.modeloRequerimento = Modelo(c, "edConf_ModeloRequerimentoCertificacao", "Requerimento de Certificação");
    o.modeloEquivalencia = Modelo(c, "edConf_ModeloEquivalencia", "Equivalência Ponto GPS/Vértice");
    o.modeloMonografia = Modelo(c, "edConf_ModeloMonografia", "Monografia de Vértice");
    o.modeloRelatorioTecnico = Modelo(c, "edConf_ModeloRelatorioTecnico", "Relatório Técnico");
    o.inserirAnexo = c.marcado("cbConf_InserirAnexo");
    o.frases.naoDescreverCerca = c.marcado("cbConfig_NaoDescreverCerca");
    o.frases.situacaoAnterior = c.marcado("cbconfig_SituacaoAnterior");
    o.frases.denominacao = c.inteiro("rgConfig_Denominacao");
    o.frases.dadosPropSituacao = c.marcado("cbconfig_DadosPropSituacao");
    // Distances in the memorial phrases use the memorial's distance decimals.
    o.frases.casasDistancia = k.edConf_Decimais_Distancia_memo;
    o.dadosBaseMemorial = c.marcado("cbConfig_DadosBaseMemorial");
    o.coordenadasCalculoArea = c.inteiro("rgConfig_CoordCalcArea");
    o.estiloProprietarios = c.inteiro("rgMemorial_TipoDescProp");
    o.areahaMemo = k.edConf_Decimais_Areaha_memo;
    o.aream2Memo = k.edConf_Decimais_Aream2_memo;
    o.utmMemo = k.edConf_Decimais_UTM_memo;
    o.areahaCalculo = k.edConf_Decimais_Areaha_planilha_calc;
    o.aream2Calculo = k.edConf_Decimais_Aream2_planilha_calc;
    o.latlongCalculo = k.edConf_Decimais_latlong_planilha_calc;
    o.utmCalculo = k.edConf_Decimais_UTM_planilha_calc;
    o.distanciaCalculo = k.edConf_Decimais_Dist_planilha_calc;
    o.fatorEscalaCalculo = k.edConf_Decimais_FatorEsc_planilha_calc;
    o.utmLimite = k.edConf_Decimais_UTM_limite;
    o.distanciaLimite = k.edConf_Decimais_dist_limite;
    o.utmEquivalencia = k.edConf_Decimais_UTM_equivalencia;
    o.latlongEquivalencia = k.edConf_Decimais_LatLong_equivalencia;
    // No folders while no project is made: the generators then say so.
    const PastasPecas p = m_servicos.comuns.pastas();
    // Each delivery path is the property folder followed by the standard subfolder of that
    // document kind. The project folder is copied as it is. When the property folder is empty,
    // every field of o.pastas keeps its default value.
    if (!p.imovel.isEmpty()) {
        o.pastas.memoriais = p.imovel + PastasNorma(PastaNorma::Memoriais);
        o.pastas.relatorioTecnico = p.imovel + PastasNorma(PastaNorma::RelatorioTecnico);
        o.pastas.monografias = p.imovel + PastasNorma(PastaNorma::Monografias);
        o.pastas.calculoArea = p.imovel + PastasNorma(PastaNorma::CalculoArea);
        o.pastas.requerimento = p.imovel + PastasNorma(PastaNorma::Requerimento);
        o.pastas.declaracoes = p.imovel + PastasNorma(PastaNorma::DeclaracaoLimite);
        o.pastas.projeto = p.projeto;
    }
    return o;
}

bool ComandosDocumentos::GeraDocumento(const GeradorDocumento& gerador) const
{
    QWidget* janela = m_servicos.comuns.janela;
    // Builds the dialog callbacks the generator runs in the editor. A question counts as yes only
    // when PerguntaSimNao returns 6. The front-window callback captures the window pointer, not
    // this object.
    DialogosGeracao d;
    d.mensagem = [](const QString& titulo, const QString& texto) { MostraMensagemSistema(titulo, texto); };
    d.pergunta = [](const QString& titulo, const QString& texto) { return PerguntaSimNao(titulo, texto) == 6; };
    d.trazFrente = [janela] { TrazJanelaFrente(janela); };
    // The progress callbacks are set only when a progress service exists. Each one captures the
    // shared pointer by value, which keeps the progress object alive as long as the callbacks are.
    if (const std::shared_ptr<ProgressoCad> progresso = m_servicos.comuns.progresso) {
        d.iniciaProgresso
            = [progresso](const QString& texto, int passos) { progresso->IniciaProgresso(0, passos, texto); };
        d.terminaProgresso = [progresso] { progresso->TerminaProgresso(); };
    }
    const bool gerado = GeraNoEditor(gerador, d);
    // What the document lacks (a missing picture) in the error list.
    if (gerado && !gerador.avisos.isEmpty())
        m_servicos.comuns.listaErros(QStringLiteral("Geração de documento"), gerador.avisos, false);
    return gerado;
}
