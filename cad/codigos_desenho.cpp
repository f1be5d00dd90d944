/*
 * Reads the names stored on the drawing's points and marks those that are vertex codes of one
 * credential in a tVertExist. LeNomesPontos selects every POINT into a set and fetches the
 * extended data of all of them in one call. MarcaCodigosDesenho keeps the names that match the
 * credential, and MarcaCodigosUsados clears the occupancy, marks the register's codes and then the
 * drawing's.
 */
#include "cad/codigos_desenho.h"

#include "cad/codigos/codigos_vertice.h"
#include "cad/entidades_desenho.h"

namespace
{

// Value 0 of the extended data: the application name, decoded.
QString NomeXData(const GruposCad& xdata)
{
    // A name is taken only when the first record has group code 1001, the application-name record;
    // any other start gives an empty name.
    if (xdata.codigos.isEmpty() || xdata.codigos.first() != 1001)
        return {};
    return DecodificaNomeXData(xdata.valores.first().toString());
}

// The type letter of a name of the vertex-code form, compared in upper case.
bool TipoVertice(const QString& nome)
{
    const QString tipo = nome.mid(3, 3).toUpper();
    return tipo == u"-M-" || tipo == u"-P-" || tipo == u"-O-" || tipo == u"-V-";
}

} // namespace

tPontos LeNomesPontos(const LigacaoCad& cad, ProgressoCad* progresso)
{
    tPontos pontos;
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return pontos;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const ConjuntoTemporarioCad conjunto(NovoConjuntoSelecao(doc, kSelTodosPontos));
    // Mode 5 selects from the whole drawing, and the filter of group code 0 with "POINT" keeps
    // only points.
    conjunto->Select(5, {}, {}, GruposCad {{0}, {QStringLiteral("POINT")}});
    const QList<DadosEntidadeCad> dados = conjunto->GetItemsData(QString());
    const int n = int(dados.size());
    const ProgressoEscopo medidor(progresso, n, QStringLiteral("Buscando informações de pontos  %1 ...").arg(n));
    pontos.resize(n);
    for (int i = 0; i < n; ++i) {
        // pontos[i] comes from dados[i], so the names keep the selection order.
        pontos[i].Nome = NomeXData(dados[i].XData);
        medidor.avanca();
    }
    return pontos;
}

void MarcaCodigosDesenho(
    const LigacaoCad& cad, tVertExist& ocupacao, const QString& credencial, ProgressoCad* progresso)
{
    if (credencial.isEmpty())
        return;
    for (const tPto& ponto : LeNomesPontos(cad, progresso)) {
        const QString& nome = ponto.Nome;
        if (nome.left(3) == credencial && TipoVertice(nome))
            ocupacao.MarcaCodigoVertice(nome, true);
    }
}

void MarcaCodigosUsados(const LigacaoCad& cad, tVertExist& ocupacao, const QString& credencial,
    const GradeTexto& verticesUtilizados, ProgressoCad* progresso)
{
    ocupacao.inicia(credencial);
    ocupacao.MarcaCodigosCadastro(verticesUtilizados);
    MarcaCodigosDesenho(cad, ocupacao, credencial, progresso);
}
