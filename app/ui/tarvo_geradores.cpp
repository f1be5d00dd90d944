// TfTarvo: the document generators' commands. The settings, decimals and delivery folders are
// gathered here into OpcoesDocumentos; each command asks its generator for the open project and
// runs the result in the document editor.
#include "app/ui/tarvo.h"

#include "app/core/casas_decimais.h"
#include "app/core/estrutura_pastas.h"
#include "app/core/resumo_pecas.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "projeto/projeto_aberto.h"

#include "common/pastas.h"
#include "documents/geradores/gerador_documento.h"
#include "documents/geradores/ui/gera_no_editor.h"

namespace
{

// Collects the settings the document generators need, and runs a generator in the editor.
// OpcoesDocumentosProjeto reads each template path with its caption through Modelo, along with the
// phrase switches and choices. It also reads the decimal places once from the configuration, then
// adds the delivery folders when a project exists. GeraDocumento gives the generator callbacks for
// messages, questions and raising the window. After a successful run it lists the generator's
// warnings in the error list.
ModeloConfigurado Modelo(const Configuracao& c, const char* controle, const char* legenda)
{
    return {c.valor(controle), QString::fromUtf8(legenda)};
}

} // namespace

OpcoesDocumentos TfTarvo::OpcoesDocumentosProjeto() const
{
    const Configuracao& c = configuracao();
    // k is read once, and each decimal option below is copied from its matching field.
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
    if (!m_projeto->PastaImovel.isEmpty() && !NomeProjeto().isEmpty()) {
        // Each deliverable's folder is the property folder with the norm's subfolder appended as
        // plain text. The project folder comes from the resolved projects folder and the project
        // name.
        const PastasPecas p = PastasPecasProjeto(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto());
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

bool TfTarvo::GeraDocumento(const GeradorDocumento& gerador)
{
    DialogosGeracao d;
    d.mensagem = [this](const QString& titulo, const QString& texto) { MostraMensagemSistema(titulo, texto); };
    // Only answer code 6 from PerguntaSimNao counts as yes; any other answer counts as no.
    d.pergunta = [this](const QString& titulo, const QString& texto) { return PerguntaSimNao(titulo, texto) == 6; };
    d.trazFrente = [this] { TrazJanelaFrente(this); };
    // GeraNoEditor's result is returned unchanged.
    const bool gerado = GeraNoEditor(gerador, d);
    // What the document lacks (a missing picture) in the error list.
    if (gerado && !gerador.avisos.isEmpty()) {
        IniciaListaErros(QStringLiteral("Geração de documento"));
        for (const QString& a : gerador.avisos)
            AdicionaErro(a);
        // The list is shown non-modal, and only when the document was generated.
        MostraListaErros(false, true);
    }
    return gerado;
}
