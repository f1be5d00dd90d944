/*
 * Builds the generator for the certification request. When CondicoesDoProjeto leaves nothing that
 * stops generation, it gathers the owners and four lists of field values into one shared
 * DadosRequerimento and queues a single fill step. The step captures the shared pointer by value,
 * so the data lives as long as the step does. The step fills the template in a fixed order: the
 * opening values, the qualification block repeated per owner, the singular/plural choice, the
 * middle values, the signature block per owner, then the later and final values.
 */
#include "documents/geradores/requerimento_certificacao.h"

#include "documents/geradores/blocos_proprietarios.h"
#include "documents/geradores/dados_documento.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/texto.h"
#include "projeto/textos_documento.h"
#include "registros/mascaras.h"

#include <memory>

namespace
{

using Valores = std::vector<std::pair<QString, QString>>;

// The owners and four value lists, each filled at its own place in the step: inicio before the
// qualification block, meio between it and the signature block, depois and fim after that.
struct DadosRequerimento {
    QList<EntradaProprietario> proprietarios;
    Valores inicio, meio, depois, fim;
};

// Fills each named field in list order. A name that appears in several lists, such as processo_art
// in inicio and fim, is filled each time its list runs.
void Preenche(MotorPreenchimento& m, const Valores& valores)
{
    for (const auto& [nome, valor] : valores)
        PreencheValor(m, m.documento(), nome, valor);
}

} // namespace

QString ArquivoRequerimentoCertificacao(const OpcoesDocumentos& opcoes)
{
    // The request's delivery folder plus the fixed file name, passed through
    // ComponenteNomeArquivo.
    return opcoes.pastas.requerimento + ComponenteNomeArquivo(QStringLiteral("REQUERIMENTO_PARA_CERTIFICACAO.docx"));
}

GeradorDocumento GeraRequerimentoCertificacao(const ModeloProjeto& projeto, const OpcoesDocumentos& o)
{
    GeradorDocumento g;
    g.modelo = o.modeloRequerimento;
    g.mensagem = QStringLiteral("Gerando Requerimento para Certificação...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de Requerimento para Certificação ");
    g.arquivo = ArquivoRequerimentoCertificacao(o);
    g.impedimentos = CondicoesDoProjeto(projeto, true, true);
    // When podeGerar is false, the generator goes back with only its impedimentos: no data and no
    // step.
    if (!g.podeGerar())
        return g;

    auto d = std::make_shared<DadosRequerimento>();
    QString rotulo, texto;
    // Area 0 gives the label and the text used for the "documento" and "matricula" fields.
    TextoDocumentacao(projeto.Areas, 0, rotulo, texto);
    d->proprietarios = EntradasProprietariosImovel(ProprietariosDoProjeto(projeto));
    // Two progress steps per owner. For example, 3 owners give 6 steps and no owners give 0.
    g.passosProgresso = int(d->proprietarios.size()) * 2;
    const auto v = [&](const char* controle) { return ValorProjeto(projeto, controle); };
    const DataDocumento data = DataDoDocumento(o.hoje);
    // profissional and localData are copied into both meio and depois, so their fields are filled
    // again after the signature blocks.
    const Valores profissional = {{QStringLiteral("profissional_nome"), v("edDados_Profissional_Nome")},
        {QStringLiteral("profissional_crea"), v("edDados_Profissional_Crea")},
        {QStringLiteral("profissional_cod_tarvo"), v("edDados_Profissional_CodigoCredenciado")}};
    const Valores localData
        = {{QStringLiteral("local"), v("edDados_Profissional_Cidade")}, {QStringLiteral("data"), data.data},
            {QStringLiteral("dia"), data.dia}, {QStringLiteral("mes"), data.mes}, {QStringLiteral("ano"), data.ano}};
    d->inicio = {{QStringLiteral("documento"), rotulo}, {QStringLiteral("matricula"), texto},
        {QStringLiteral("regional_tarvo"), v("edDados_Processo_Regional")},
        {QStringLiteral("processo_art"), v("edDados_Processo_ART")}};
    d->meio = {{QStringLiteral("imovel"), v("edDados_Imovel_Nome")}, {QStringLiteral("cod_sncr"), SncrImovel(projeto)}};
    // meio ends up as imovel, cod_sncr, the three professional fields and the five place/date
    // fields.
    d->meio.insert(d->meio.end(), profissional.begin(), profissional.end());
    d->meio.insert(d->meio.end(), localData.begin(), localData.end());
    d->depois = profissional;
    d->depois.push_back({QStringLiteral("profissional_profissao"), v("edDados_Profissional_Profissao")});
    d->depois.insert(d->depois.end(), localData.begin(), localData.end());
    d->fim = {{QStringLiteral("profissional_endereco"), v("edDados_Profissional_Endereco")},
        {QStringLiteral("profissional_cidade"), v("edDados_Profissional_Cidade")},
        {QStringLiteral("profissional_estado"), v("edDados_Profissional_UF")},
        {QStringLiteral("profissional_cep"), TextoMascarado(v("edDados_Profissional_CEP"), kMascaraCep)},
        {QStringLiteral("profissional_rg_completo"),
            v("edDados_Profissional_RG") + u'-' + v("edDados_Profissional_OEUF")},
        {QStringLiteral("profissional_cpf"), TextoMascarado(v("edDados_Profissional_CPF"), kMascaraCpf)},
        {QStringLiteral("profissional_email"), v("edDados_Profissional_email")},
        {QStringLiteral("profissional_cod_tarvo"), v("edDados_Profissional_CodigoCredenciado")},
        {QStringLiteral("processo_art"), v("edDados_Processo_ART")}};

    g.passo([d](MotorPreenchimento& m) {
        Preenche(m, d->inicio);
        const qsizetype n = d->proprietarios.size();
        // Repeats the text between the "{+}" and "{-}" markers once per owner. k + 1 == n marks
        // the last owner's qualification.
        m.RepeteBloco(
            QStringLiteral("{+}"), QStringLiteral("{-}"), int(n),
            [&m, d, n](int k) { PreencheQualificacao(m, d->proprietarios[k], k + 1 == n); }, true);
        // The owner count picks between the "1prop" and "+1prop" forms.
        PreencheSingularPlural(m, QStringLiteral("1prop"), QStringLiteral("+1prop"), n);
        Preenche(m, d->meio);
        m.RepeteBloco(QStringLiteral("{<}"), QStringLiteral("{>}"), int(n),
            [&m, d](int k) { PreencheAssinatura(m, d->proprietarios[k]); });
        Preenche(m, d->depois);
        Preenche(m, d->fim);
    });
    return g;
}
