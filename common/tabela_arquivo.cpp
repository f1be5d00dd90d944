#include "common/tabela_arquivo.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"

void SalvaTabela(GradeTexto& grade, const QString& caminho)
{
    for (int l = grade.linhas() - 1; l >= 1; --l)
        if (grade.texto(l, 0).isEmpty() && grade.texto(l, 1).isEmpty())
            grade.removeLinha(l); // refuses the last data row
    QStringList linhas;
    GravaSecaoGrade(grade, Marca(150), linhas);
    linhas.append(Marca(160));
    GravaLinhasArquivo(caminho, linhas);
}

void CarregaTabela(GradeTexto& grade, const QString& caminho)
{
    const QStringList linhas = LeLinhasArquivo(caminho);
    if (linhas.isEmpty())
        return;
    try {
        LeSecaoGrade(grade, 0, linhas);
    } catch (const ErroArquivo& e) {
        throw e.noArquivo(caminho);
    }
}
