/*
 * Fixed item lists built once as function-local statics and returned by reference, and lookups
 * that turn a stored text back into its index in those lists; the state abbreviations come from
 * SiglasUF.
 */
#include "registros/itens_pessoa.h"

#include "registros/tabelas_compartilhadas.h"

const QStringList& ItensTipoPessoa()
{
    static const QStringList itens
        = {QStringLiteral("PESSOA FISICA"), QStringLiteral("PESSOA JURIDICA"), QStringLiteral("ESPÓLIO")};
    return itens;
}

const QStringList& ItensEstadoCivil()
{
    static const QStringList itens = {
        QStringLiteral("Solteiro(a)"),
        QStringLiteral("Casado(a) em regime de comunhão/separação de bens"),
        QStringLiteral("Casado(a) sem comunhão de bens"),
        QStringLiteral("Separado(a)"),
        QStringLiteral("Divorciado(a)"),
        QStringLiteral("Viúvo(a)"),
    };
    return itens;
}

int IndiceTipoPessoa(const QString& texto)
{
    return static_cast<int>(ItensTipoPessoa().indexOf(texto));
}

int IndiceEstadoCivil(const QString& texto)
{
    const auto i = ItensEstadoCivil().indexOf(texto);
    if (i >= 0)
        return static_cast<int>(i);
    // Any unmatched text that begins with these characters maps to item 1, so a longer wording of
    // the married item still finds it; every other unmatched text gives -1.
    static const QString kCasadoAntigo = QStringLiteral("Casado(a) em regime de com");
    return texto.left(kCasadoAntigo.size()) == kCasadoAntigo ? 1 : -1;
}

int IndiceUF(const QString& texto)
{
    return static_cast<int>(SiglasUF().indexOf(texto));
}
