/*
 * Puts sheet elements into the CAD drawing: the sheet format with its title-block data, the
 * coordinate grid, the coordinate table of the current area and the north block; it also loads the
 * CAD standards. Each drawing command first checks the chosen sheet (folhaEscolhida) or the
 * defined scale. It then calls the drawing routine with the CAD connection and the scale from
 * ComandosEscala. Any Erro becomes an "Erro!!!" message. dadosFolha assembles the title block from
 * the project form, the owners' grid, the settings and the decimals.
 */
#include "app/ui/comandos_folha.h"

#include "projeto/projeto_aberto.h"

#include "app/core/casas_decimais.h"
#include "app/core/configuracao.h"
#include "app/core/tamanhos_folha.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/pagina_escala.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/painel_aguardando_tarvo.h"
#include "app/ui/pergunta.h"
#include "common/grade_texto.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/textos_documento.h"
#include "projeto/textos_proprietarios.h"

#include "areas/geometria_area.h"
#include "cad/desenho_projeto.h"
#include "cad/escala_desenho.h"
#include "cad/folhas_cad.h"
#include "common/erros.h"
#include "geodesy/datum.h"

namespace
{

const QString kTituloErro = QStringLiteral("Erro!!!");

// Handed to the drawing routines as the callback used when the CAD lacks Express Tools. Carriage
// returns in the stored message become newlines.
void AvisaSemExpressTools()
{
    MostraMensagemSistema(kTituloSemExpressTools, QString(kMensagemSemExpressTools).replace(u'\r', u'\n'));
}

} // namespace

ComandosFolha::ComandosFolha(ProjetoAberto& projeto, ComandosEscala& escala,
    const PaginaSobDemanda<PaginaEscala>& paginaEscala, PaginaProjeto& paginaProjeto, const GradeTexto& proprietarios,
    const Configuracao& configuracao, const CasasDecimais& casas, ServicosFolha servicos)
    : m_projeto(projeto)
    , m_escala(escala)
    , m_paginaEscala(paginaEscala)
    , m_paginaProjeto(paginaProjeto)
    , m_proprietarios(proprietarios)
    , m_configuracao(configuracao)
    , m_casasDecimais(casas)
    , m_servicos(std::move(servicos))
{
}

// A negative sheet index and a sheet whose drawing area cannot be read both give the same message,
// which points to the scale menu. Otherwise the result holds the chosen index with the area's
// width and height.
std::optional<FolhaEscolhida> ComandosFolha::folhaEscolhida() const
{
    const std::optional<AreaDesenho> area = AreaDesenhoDoItem(m_paginaEscala->itemTamanhoFolha());
    if (m_paginaEscala->tamanhoFolha() < 0 || !area) {
        MostraMensagem(kTituloErro,
            QStringLiteral("O tamanho da folha ainda não foi definido. Favor definir no menu \"Escala do Desenho\"."));
        return std::nullopt;
    }
    return FolhaEscolhida {m_paginaEscala->tamanhoFolha(), area->largura, area->altura};
}

DadosFolha ComandosFolha::dadosFolha() const
{
    const ModeloProjeto modelo = m_servicos.modelo();
    // The fields as typed.
    const auto campo = [&modelo](const char* controle) {
        const int marca = MarcaDoControle(QString::fromLatin1(controle));
        return marca < 0 ? QString() : modelo.valor(marca);
    };
    DadosFolha d;
    d.areas = m_projeto.AreasProjeto();
    d.meridiano = m_paginaProjeto.meridianoCentral();
    d.itemDatum = m_paginaProjeto.itemDatum();
    d.datum = NomeDatum(d.itemDatum);
    d.hoje = QDate::currentDate();
    d.imovelNome = campo("edDados_Imovel_Nome");
    d.imovelMunicipio = campo("edDados_Imovel_Municipio");
    d.imovelComarca = campo("edDados_Imovel_Comarca");
    d.imovelCartorio = campo("edDados_Imovel_Cartorio");
    d.imovelUf = campo("edDados_Imovel_UF");
    d.imovelSncr = campo("edDados_Imovel_SNCR");
    d.proprietarioAssinatura = campo("edDados_Proprietario_Nome");
    ::TextoDocumentacao(m_projeto.AreasProjeto(), 0, d.documento, d.matricula);
    // The owner lines follow the memorial description style. When
    // cbConfig_ExcluirNomeConjugePlanta is checked, they leave out the spouses' names.
    d.linhasProprietarios = LinhasProprietariosPlanta(m_proprietarios,
        m_configuracao.inteiro("rgMemorial_TipoDescProp"), m_configuracao.marcado("cbConfig_ExcluirNomeConjugePlanta"));
    d.dataLevantamento = campo("edDados_Levant_RecArea_inicio");
    d.escala = m_paginaEscala->escalaDesenho();
    d.profissional = campo("edDados_Profissional_Nome");
    d.profissao = campo("edDados_Profissional_Profissao");
    d.crea = campo("edDados_Profissional_Crea");
    d.credenciamento = campo("edDados_Profissional_CodigoCredenciado");
    d.art = campo("edDados_Processo_ART");
    d.casasAreaha = m_casasDecimais.edConf_Decimais_Areaha_memo;
    d.casasDistancia = m_casasDecimais.edConf_Decimais_Distancia_memo;
    return d;
}

void ComandosFolha::Button44Click()
{
    // No sheet chosen is told before the document prerequisites.
    const std::optional<FolhaEscolhida> folha = folhaEscolhida();
    // The checks short-circuit in order: sheet, then document conditions, then the connection. A
    // missing sheet therefore shows only its own message, and the CAD is never connected.
    if (!folha || !m_servicos.verificaCondicoes() || !m_servicos.cad.conecta())
        return;
    if (!m_servicos.cad.ativaDesenho())
        return;
    try {
        // dadosFolha is built only after every check has passed. EscalaDesenhoAtual may return
        // kSemEscala and refresh the suggestion.
        InsereFormatoFolha(
            m_servicos.cad.ligacao(), *folha, m_escala.EscalaDesenhoAtual(), dadosFolha(), &AvisaSemExpressTools);
    } catch (const Erro& e) {
        MostraMensagem(kTituloErro, e.mensagem());
    }
}

void ComandosFolha::JvXPButton33Click()
{
    const std::optional<FolhaEscolhida> folha = folhaEscolhida();
    if (!folha)
        return;
    try {
        // An empty list of areas is thrown as an Erro, so it is reported through the same catch.
        // The grid is built from the points of the general perimeter's lines.
        if (m_projeto.AreasProjeto().isEmpty())
            throw Erro(QStringLiteral("O Perímetro Geral não tem vértices."));
        DesenhaMalhaCoordenadas(m_servicos.cad.ligacao(), PontosDasLinhas(m_projeto.AreasProjeto().first().Linhas),
            *folha, m_escala.EscalaDesenhoAtual());
    } catch (const Erro& e) {
        MostraMensagem(kTituloErro, e.mensagem());
    }
}

void ComandosFolha::Button17Click()
{
    // This command needs a scale accepted by EscalaDefinida and shows its own message otherwise.
    // An out-of-range current area index ends the command silently.
    const std::optional<int> escala = EscalaDefinida(m_paginaEscala->escalaDesenho());
    if (!escala) {
        MostraMensagem(
            QStringLiteral("Erro!!"), QStringLiteral("A escala do desenho ainda não foi definida. Favor definir."));
        return;
    }
    const int indice = m_projeto.AreaAtual();
    if (indice < 0 || indice >= m_projeto.AreasProjeto().size())
        return;
    const CasasTabela casas {m_casasDecimais.edConf_Decimais_Distancia_memo, m_casasDecimais.edConf_Decimais_UTM_memo,
        m_casasDecimais.edConf_Decimais_FatorEsc_memo, m_casasDecimais.edConf_Decimais_Aream2_memo,
        m_casasDecimais.edConf_Decimais_Areaha_memo};
    try {
        // indice == 0 marks the table as the general perimeter's. The progress pointer is null
        // when no progress service is set.
        DesenhaTabelaCoordenadas(m_servicos.cad.ligacao(), m_projeto.AreasProjeto()[indice], indice == 0, *escala,
            casas, m_servicos.cad.progresso.get(), m_servicos.cad.trazCadFrente);
    } catch (const Erro& e) {
        MostraMensagem(kTituloErro, e.mensagem());
    }
}

void ComandosFolha::JvXPButton19Click()
{
    // Does nothing until m_selVertice holds a vertex, or when there are no areas.
    if (!m_selVertice || m_projeto.AreasProjeto().isEmpty())
        return;
    // The waiting panel lives for the whole command and reaches the north-block routine through
    // the context.
    PainelAguardandoTarvo painel(m_servicos.cad.aguardando);
    const ContextoNorte contexto {*m_selVertice, painel, m_paginaProjeto.meridianoCentral(),
        m_paginaProjeto.itemDatum(), NomeDatum(m_paginaProjeto.itemDatum()), ArquivoWmmPadrao(), &AvisaSemExpressTools};
    try {
        InsereBlocoNorte(
            m_servicos.cad.ligacao(), m_projeto.AreasProjeto().first(), m_escala.EscalaDesenhoAtual(), contexto);
    } catch (const Erro& e) {
        MostraMensagem(kTituloErro, e.mensagem());
    }
}

// The standards load into the CAD's active document, with the flag for BricsCAD. The project page
// is marked only when loading did not throw, so a failure leaves the mark as it was.
void ComandosFolha::CarregaPadroesCad()
{
    if (!m_servicos.cad.conecta())
        return;
    const tAcadParams& acad = m_servicos.cad.ligacao().params;
    try {
        ::CarregaPadroesCad(acad.Aplicacao->ActiveDocument(), acad.EhBricscad);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    m_paginaProjeto.marcaPadroesCarregados(true);
}
