/*
 * Builds the SIGEF OpenDocument spreadsheet from a template file entirely in memory.
 * GeraPlanilhaSigef reads the template and extracts its content. PreencheConteudoSigef duplicates
 * the "perimetro_1" table as "perimetro_2" and replaces the tokens that TokensSigef computes, and
 * GravaConteudoOds packs the result back into the spreadsheet bytes. GravaPlanilhaSigef writes
 * those bytes, and ExecutaPlanilhaSigef runs both in order, raising Erro on impediments so that no
 * file is written.
 */
#include "documents/planilhas/planilha_sigef.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/texto.h"
#include "documents/geradores/dados_documento.h"
#include "documents/geradores/memorial.h"
#include "documents/planilhas/conteudo_ods.h"
#include "documents/planilhas/valores_planilhas.h"
#include "projeto/campos_projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString kPerimetro1 = QStringLiteral("perimetro_1");
const QString kPerimetro2 = QStringLiteral("perimetro_2");
} // namespace

// Every token is always added except "$tipopessoa", which is added only for type "0" or "1". For
// type "2" the token stays in the content, while "$cpfproprietario" still takes the CPF.
QList<std::pair<QString, QString>> TokensSigef(const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes)
{
    const DocumentoProprietario dono = PrimeiroProprietario(projeto);
    QList<std::pair<QString, QString>> r;
    r.append({QStringLiteral("$tiponaturezaservico"), QStringLiteral("Particular")});
    if (dono.tipo == u"0")
        r.append({QStringLiteral("$tipopessoa"), QStringLiteral("Física")});
    else if (dono.tipo == u"1")
        r.append({QStringLiteral("$tipopessoa"), QStringLiteral("Jurídica")});
    r.append({QStringLiteral("$nomeproprietario"),
        TextoProprietariosImovel(ProprietariosDoProjeto(projeto), opcoes.estiloNomes, false)});
    r.append({QStringLiteral("$cpfproprietario"), CpfOuCnpj(dono)});
    r.append({QStringLiteral("$denominacaoimovel"), ValorProjeto(projeto, "edDados_Imovel_Nome")});
    return r;
}

QByteArray PreencheConteudoSigef(
    const QByteArray& conteudo, const QList<std::pair<QString, QString>>& tokens, const QString& modelo)
{
    const RecorteTabela recorte = RecortaTabelaOds(conteudo, kPerimetro1);
    if (!recorte.achou())
        throw ErroArquivo(modelo, QStringLiteral("o modelo não tem a tabela \"%1\".").arg(kPerimetro1));
    QByteArray copia = recorte.tabela;
    // The replacement covers the whole copied table, so every occurrence of "perimetro_1" inside
    // it is renamed, not only the table name.
    copia.replace(kPerimetro1.toUtf8(), kPerimetro2.toUtf8());
    // The copy is given ids that are new with respect to the whole content and is inserted at the
    // end of the original table. Tokens are replaced afterwards, so both tables receive the
    // values.
    QByteArray r = IntercalaTexto(RenomeiaIds(copia, conteudo), conteudo, recorte.fim);
    for (const auto& [token, valor] : tokens)
        SubstituiUtf8(r, token, valor);
    return r;
}

QString ArquivoPlanilhaSigef(const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes)
{
    // Only the file name goes through ComponenteNomeArquivo, and the folder from the options is
    // prepended unchanged.
    return opcoes.pasta
        + ComponenteNomeArquivo(
            QStringLiteral("PLANILHA_SIGEF_") + projeto.valor(kMarcaNomeProjeto) + QStringLiteral(".ods"));
}

GeradorDocumento GeradorPlanilhaSigef(const ModeloProjeto& projeto, int areaAtual, const OpcoesPlanilhas& opcoes)
{
    // Unlike the data spreadsheet, there is no vertex check here and the output name does not
    // depend on an area. `areaAtual` only selects which conditions are checked.
    GeradorDocumento g;
    g.modelo = opcoes.modeloSigef;
    g.mensagem = QStringLiteral("Gerando planilha SIGEF...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de planilha SIGEF ");
    g.arquivo = ArquivoPlanilhaSigef(projeto, opcoes);
    g.impedimentos = CondicoesDescricaoArea(projeto, areaAtual);
    return g;
}

OdsGerado GeraPlanilhaSigef(const ModeloProjeto& projeto, const QString& modelo, const OpcoesPlanilhas& opcoes)
{
    OdsGerado r;
    QFile f(modelo);
    // An unreadable template becomes an impediment together with the system's error text, not an
    // exception.
    if (!f.open(QIODevice::ReadOnly)) {
        r.impedimentos
            << QStringLiteral("O modelo da planilha SIGEF \"%1\" não pôde ser lido (%2).").arg(modelo, f.errorString());
        return r;
    }
    try {
        const QByteArray ods = f.readAll();
        const QByteArray conteudo = ExtraiConteudoOds(ods, modelo);
        r.ods = GravaConteudoOds(ods, PreencheConteudoSigef(conteudo, TokensSigef(projeto, opcoes), modelo), modelo);
    } catch (const Erro& e) {
        r.ods.clear();
        r.impedimentos << e.mensagem();
    }
    return r;
}

void GravaPlanilhaSigef(const QByteArray& ods, const QString& arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // The folder is created before the write, and a failure names the file that was being written.
    if (!QDir().mkpath(pasta))
        throw ErroArquivo(arquivo, QStringLiteral("não foi possível criar a pasta \"%1\".").arg(pasta));
    GravaArquivoSeguro(arquivo, ods, QStringLiteral("Erro ao Gravar arquivo ODS"));
}

void ExecutaPlanilhaSigef(const GeradorDocumento& gerador, const ModeloProjeto& projeto, const OpcoesPlanilhas& opcoes)
{
    const QString modelo = ModeloParaGerar(gerador);
    const OdsGerado g = GeraPlanilhaSigef(projeto, modelo, opcoes);
    if (!g.impedimentos.isEmpty())
        throw Erro(g.impedimentos.join(u'\n'));
    GravaPlanilhaSigef(g.ods, gerador.arquivo);
}
