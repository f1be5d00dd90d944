/*
 * Supplies the two fixed placeholder menus of the memorial template editor and extracts, from a
 * chosen item, the text it inserts. Each list begins with its caption; the other elements are
 * items written as the placeholder, optionally followed by " - " and a description that
 * VariavelDoItem strips. The lists are built anew on each call.
 */
#include "documents/editor/menus_variaveis.h"

// Most items are in braces; the two in square brackets, such as "[$existeconjuge]", are inserted
// exactly as written, since VariavelDoItem only strips a description and '&'.
tMenus MenuVariaveisIsoladas()
{
    // repeated placeholders are separate items
    return {
        QStringLiteral("Variáveis Isoladas"),
        QStringLiteral("{+} - Início de Repetição"),
        QStringLiteral("{-} - Final de Repetição"),
        QStringLiteral("{$props} - Texto Proprietário"),
        QStringLiteral("{$proprietario} - Nome do Proprietario"),
        QStringLiteral("{$comarca}"),
        QStringLiteral("{$circunscrição}"),
        QStringLiteral("{$municipio}"),
        QStringLiteral("{$estado}"),
        QStringLiteral("{$documento}"),
        QStringLiteral("{$documento_numero}"),
        QStringLiteral("{$cod_sncr}"),
        QStringLiteral("{$perimetro}"),
        QStringLiteral("{$areaha}"),
        QStringLiteral("{$aream2}"),
        QStringLiteral("{$meridiano_central}"),
        QStringLiteral("{$profissional_profissao}"),
        QStringLiteral("{$profissional_nome}"),
        QStringLiteral("{$profissional_crea}"),
        QStringLiteral("{$profissional_cod_tarvo}"),
        QStringLiteral("{$processo_art}"),
        QStringLiteral("{$profissional_cod_tarvo}"),
        QStringLiteral("{$imovel}"),
        QStringLiteral("{$estado}"),
        QStringLiteral("{$regional_tarvo}"),
        QStringLiteral("{$nome_area}"),
        QStringLiteral("{$local}"),
        QStringLiteral("{$data}"),
        QStringLiteral("{$dia}"),
        QStringLiteral("{$mes}"),
        QStringLiteral("{$ano}"),
        QStringLiteral("{<}"),
        QStringLiteral("{>}"),
        QStringLiteral("[$existeconjuge]"),
        QStringLiteral("{$titulo_proprietario}"),
        QStringLiteral("{$proprietario_nome}"),
        QStringLiteral("{$proprietario_cpf}"),
        QStringLiteral("{$conjuge_nome}"),
        QStringLiteral("{$conjuge_cpf}"),
        QStringLiteral("{$profissional_nome}"),
        QStringLiteral("{$profissional_crea}"),
        QStringLiteral("{$profissional_cod_tarvo}"),
        QStringLiteral("{$profissional_profissao}"),
        QStringLiteral("{$estacao1}"),
        QStringLiteral("{$utmn1}"),
        QStringLiteral("{$utme1}"),
        QStringLiteral("{$situacao1}"),
        QStringLiteral("{$divisa_confrontante1}"),
    };
}

// The list opens with "{[}" and closes with "{]}", both carrying descriptions that VariavelDoItem
// removes, leaving just the bracketed marker.
tMenus MenuVariaveisRepeticao()
{
    return {
        QStringLiteral("Variáveis Repetição"),
        QStringLiteral("{[} - Início da Repetição"),
        QStringLiteral("{$tem_confrontante}"),
        QStringLiteral("{$confrontante_nome}"),
        QStringLiteral("{$confrontante_documento}"),
        QStringLiteral("{$confrontante_matricula}"),
        QStringLiteral("{$confrontante_imovel}"),
        QStringLiteral("{$texto_inicio}"),
        QStringLiteral("{$divisa_confrontante}"),
        QStringLiteral("{$codtarvo_confrontante}"),
        QStringLiteral("{$textoazdist}"),
        QStringLiteral("{$azdist}"),
        QStringLiteral("{$azimute}"),
        QStringLiteral("{$distancia}"),
        QStringLiteral("{$vante}"),
        QStringLiteral("{$norte_utm_vante}"),
        QStringLiteral("{$este_utm_vante}"),
        QStringLiteral("{$situacao_vante}"),
        QStringLiteral("[$tem_area_descontada]"),
        QStringLiteral("{]} - Final da Repetição"),
    };
}

QString VariavelDoItem(const QString& legenda)
{
    QString v = legenda;
    // the description follows " - ": the placeholder "{-}" keeps its own dash
    const qsizetype traco = v.indexOf(QStringLiteral(" - "));
    if (traco >= 0)
        v = v.left(traco);
    v = v.trimmed();
    // Every '&' is removed, including one inside the placeholder itself.
    v.remove(u'&');
    return v;
}
