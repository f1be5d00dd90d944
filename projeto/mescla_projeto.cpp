/*
 * Names the model's grids by role, each one a lookup of its section tag in the ModeloProjeto, and
 * merges a project read from a file into the current one. Only the grids the file held are copied.
 */
#include "projeto/mescla_projeto.h"

#include "projeto/campos_projeto.h"

GradeTexto& GradeProprietariosDoModelo(ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoProprietarios);
}

const GradeTexto& GradeProprietariosDoModelo(const ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoProprietarios);
}

GradeTexto& GradeCadastroAreaDoModelo(ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoCadastroArea);
}

const GradeTexto& GradeCadastroAreaDoModelo(const ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoCadastroArea);
}

GradeTexto& GradeMarcosApoioDoModelo(ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoMarcosApoio);
}

GradeTexto& GradeEstacoesDoModelo(ModeloProjeto& modelo)
{
    return modelo.grade(kSecaoEstacoes);
}

bool ProprietariosPresentes(const ModeloProjeto& modelo)
{
    return modelo.gradePresente(kSecaoProprietarios);
}

bool CadastroAreaPresente(const ModeloProjeto& modelo)
{
    return modelo.gradePresente(kSecaoCadastroArea);
}

void MesclaLido(ModeloProjeto& atual, const ModeloProjeto& lido)
{
    // The grids and their present flags are copied only for sections the file held. A grid the
    // file lacked keeps its current rows and its present flag.
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
        if (lido.gradePresente(s.marca)) {
            atual.grade(s.marca) = lido.grade(s.marca);
            atual.defineGradePresente(s.marca, true);
        }
    // These three are replaced whatever the file held.
    atual.Areas = lido.Areas;
    atual.ProprietariosConfrontantes = lido.ProprietariosConfrontantes;
    atual.Versao = lido.Versao;
}
