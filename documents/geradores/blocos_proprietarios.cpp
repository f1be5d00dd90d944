/*
 * Fills one copy of an owner block from an EntradaProprietario. Each function hands PreencheCopia
 * a list of marker and value pairs, with condition markers converted through ValorCondicao, so the
 * spouse parts and the company or estate parts of the copy follow the entry. The qualification
 * variants are told whether the copy is the last, so the continuation condition differs only
 * there. PreencheSingularPlural chooses between the singular and plural wording from a count.
 */
#include "documents/geradores/blocos_proprietarios.h"

#include "documents/geradores/gerador_documento.h"

#include "documents/engine/motor_preenchimento.h"

void PreencheAssinatura(MotorPreenchimento& m, const EntradaProprietario& e, bool avanca)
{
    // `avanca` is passed on to PreencheCopia, which lets a caller fill a signature without
    // advancing the progress.
    PreencheCopia(m,
        {{"existeconjuge", ValorCondicao(e.temConjuge)}, {"titulo_proprietario", e.titulo},
            {"proprietario_nome", e.nome}, {"proprietario_cpf", e.cpf}, {"conjuge_nome", e.conjuge},
            {"conjuge_cpf", e.conjugeCpf}},
        avanca);
}

void PreencheQualificacao(MotorPreenchimento& m, const EntradaProprietario& e, bool ultimo)
{
    PreencheCopia(m,
        {{"existeconjuge", ValorCondicao(e.temConjuge)}, {"+props", ValorCondicao(!ultimo)},
            {"proprietario_nome", e.nome}, {"proprietario_rg_completo", e.rg}, {"proprietario_cpf", e.cpf},
            {"conjuge_nome", e.conjuge}, {"conjuge_cpf", e.conjugeCpf}, {"conjuge_rg_completo", e.conjugeRg},
            {"proprietario_espolio", e.espolio}, {"proprietario_empresa", e.empresa}, {"proprietario_cnpj", e.cnpj}});
}

void PreencheQualificacaoConfrontante(MotorPreenchimento& m, const EntradaProprietario& e, bool ultimo)
{
    PreencheCopia(m,
        {{"existeconjugeconf", ValorCondicao(e.temConjuge)}, {"+confs", ValorCondicao(!ultimo)},
            {"confrontante_nome", e.nome}, {"confrontante_rg_completo", e.rg}, {"confrontante_cpf", e.cpf},
            {"confrontante_conjuge_nome", e.conjuge}, {"confrontante_conjuge_rg_completo", e.conjugeRg},
            {"confrontante_conjuge_cpf", e.conjugeCpf}, {"confrontante_espolio", e.espolio},
            {"confrontante_empresa", e.empresa}, {"confrontante_cnpj", e.cnpj}});
}

void PreencheAssinaturaConfrontante(MotorPreenchimento& m, const EntradaProprietario& e)
{
    PreencheCopia(m,
        {{"existeconjugeconf", ValorCondicao(e.temConjuge)}, {"titulo_confrontante", e.titulo},
            {"confrontante_nome", e.nome}, {"confrontante_cpf", e.cpf}, {"confrontante_conjuge_nome", e.conjuge},
            {"confrontante_conjuge_cpf", e.conjugeCpf}});
}

void PreencheSingularPlural(MotorPreenchimento& m, const QString& singular, const QString& plural, qsizetype quantidade)
{
    // A count of 1 keeps the singular; 0, 2 or more keep the plural.
    const bool um = quantidade == 1;
    // Both conditions are applied five times each, in singular then plural order.
    for (int k = 0; k < 5; ++k) {
        PreencheCondicao(m, m.documento(), singular, um);
        PreencheCondicao(m, m.documento(), plural, !um);
    }
}
