/*
 * Derives, after a project file is read, the list of credential codes, the position of the
 * project's own code in that list, and the folder, paths, PPP flag and page state that the form
 * applies. Each function works only on its arguments and shares no state with the others.
 */
#include "projeto/estado_projeto_lido.h"

#include "projeto/campos_projeto.h"
#include "registros/tabelas_compartilhadas.h"

QStringList ItensCredenciamento(const GradeTexto& profissionais)
{
    QStringList itens;
    // The loop starts at row 1, so a grid with one row or none gives an empty list.
    for (int r = 1; r < profissionais.linhas(); ++r)
        itens.append(profissionais.texto(r, ColunaProfissional::Credenciamento));
    return itens;
}

int IncluiCodigoCredenciado(QStringList& itens, const QString& codigo)
{
    if (codigo.isEmpty())
        return -1;
    // A code already in the list returns its first position and is not added again. For example,
    // with [A, B] the code B returns 1, while C is appended and returns 2.
    const auto i = itens.indexOf(codigo);
    if (i >= 0)
        return static_cast<int>(i);
    itens.append(codigo);
    return static_cast<int>(itens.size() - 1);
}

EstadoProjetoLido EstadoAposLeitura(const QString& caminho, const QString& nome, const QString& codigo,
    const QString& meridiano, const GradeTexto& estacoes)
{
    EstadoProjetoLido e;
    e.pastaProjetos = PastaProjetosDoArquivo(caminho, nome);
    e.caminhos = AtualizaCaminhosProjeto(e.pastaProjetos, nome, codigo, meridiano);
    e.usaPpp = UsaPpp(estacoes);
    e.paginasHabilitadas = !e.pastaProjetos.isEmpty() && !nome.isEmpty() && !codigo.isEmpty();
    return e;
}
