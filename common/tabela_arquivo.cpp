#include "common/tabela_arquivo.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"

void SalvaTabela(GradeTexto& grade, const QString& caminho)
{
    for (int l = grade.linhas() - 1; l >= 1; --l) {
        if (!(grade.texto(l, kColunaSeq).isEmpty() && grade.texto(l, kColunaPrimeiroDado).isEmpty())
            && !grade.soNumero(l))
            continue;
        if (!grade.removeLinha(l)) // refused for the last data row: it stays, emptied
            grade.defineTexto(l, kColunaSeq, QString());
    }
    // The numbers the file gets (GravaSecaoGrade) are the grid's too.
    for (int l = 1; l < grade.linhas(); ++l)
        if (!grade.texto(l, kColunaSeq).isEmpty())
            grade.defineTexto(l, kColunaSeq, QString::number(l));
    QStringList linhas;
    GravaSecaoGrade(grade, Marca(150), linhas);
    linhas.append(Marca(160));
    GravaLinhasArquivo(caminho, linhas);
}

void CarregaTabela(GradeTexto& grade, const QString& caminho)
{
    // read in blocks and decoded a line at a time: neither the bytes nor the text held whole
    const LinhasArquivo linhas(caminho);
    if (linhas.isEmpty())
        return;
    // a row per line at most
    grade.reservaLinhas(static_cast<int>(linhas.size()));
    try {
        LeSecaoGradeDoArquivo(grade, 0, linhas);
    } catch (const ErroArquivo& e) {
        throw e.noArquivo(caminho);
    }
}
