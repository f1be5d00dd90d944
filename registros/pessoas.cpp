/*
 * Merges owner rows into the persons table through a column map, builds the lookup list of
 * persons, and gives the visibility rule of each person type. For each persons column 1..21, a map
 * entry names the source grid column, or -1; celulaMapeada reads through the map and returns empty
 * for -1. AcrescentaPessoa ties the lookups together: it prefers a row equal under the map, then
 * one with the same document, and otherwise appends.
 */
#include "registros/pessoas.h"

namespace
{
constexpr int kColunaTipo = 1;
constexpr int kColunaCpf = 3;
constexpr int kColunaCnpj = 4;

QString celulaMapeada(const MapaPessoas& mapa, int colunaPessoa, const GradeTexto& origem, int linha)
{
    const int s = mapa[static_cast<std::size_t>(colunaPessoa)];
    return s < 0 ? QString() : origem.texto(linha, s);
}

bool temDigito(const QString& texto)
{
    for (QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

const MapaPessoas& MapaProprietarios()
{
    // Identity map for columns 1..21: owners grid column c feeds persons column c.
    static const MapaPessoas mapa = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    return mapa;
}

const MapaPessoas& MapaProprietariosConfrontante()
{
    // Persons column 1 (type) reads neighbour column 14, and column 2 (name) reads column 1.
    // Columns 12 to 16 and 21 stay unmapped, so they are neither compared nor overwritten.
    static const MapaPessoas mapa = {-1, 14, 1, 4, 15, 5, 6, 2, 11, 12, 13, 3, -1, -1, -1, -1, -1, 7, 8, 9, 10, -1};
    return mapa;
}

int ProcuraPessoaDocumento(const GradeTexto& pessoas, const QString& documento, int tipo)
{
    int coluna = -1;
    // An estate (type 2) is looked up by CPF like a natural person; any other type, -1 included,
    // finds nothing.
    if (tipo == 0 || tipo == 2)
        coluna = kColunaCpf;
    else if (tipo == 1)
        coluna = kColunaCnpj;
    if (coluna < 0)
        return -1;
    for (int l = 1; l < pessoas.linhas(); ++l)
        if (pessoas.texto(l, coluna) == documento)
            return l;
    return -1;
}

int ProcuraPessoaIgual(const GradeTexto& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem)
{
    // A source row without a person type never matches, and its cells are left untouched.
    if (celulaMapeada(mapa, kColunaTipo, origem, linha).isEmpty())
        return -1;
    for (int p = 1; p < pessoas.linhas(); ++p) {
        bool igual = true;
        // Unmapped columns are skipped, so only mapped columns decide equality; the loop stops at
        // the first difference.
        for (int c = 1; c <= 21 && igual; ++c) {
            const int s = mapa[static_cast<std::size_t>(c)];
            if (s < 0)
                continue;
            const QString& pessoa = pessoas.texto(p, c);
            // An empty mapped source cell takes the persons row's empty mask so the two compare
            // equal. This write to the source grid stays even when the row does not match in the
            // end.
            if (origem.texto(linha, s).isEmpty() && (pessoa == kCpfVazio || pessoa == kCnpjVazio))
                origem.defineTexto(linha, s, pessoa);
            igual = pessoa == origem.texto(linha, s);
        }
        if (igual)
            return p;
    }
    return -1;
}

bool AcrescentaPessoa(GradeTexto& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem)
{
    const QString tipo = celulaMapeada(mapa, kColunaTipo, origem, linha);
    if (tipo.isEmpty())
        return false;
    // Only a document with digits identifies a person: two owners without one are two persons.
    const bool juridica = tipo == QStringLiteral("1");
    const QString documento = celulaMapeada(mapa, juridica ? kColunaCnpj : kColunaCpf, origem, linha);
    // A legal person is searched by CNPJ and anyone else by CPF. A document without a digit, such
    // as an empty mask, is never searched.
    const int porDocumento = temDigito(documento) ? ProcuraPessoaDocumento(pessoas, documento, juridica ? 1 : 0) : -1;
    const int igual = ProcuraPessoaIgual(pessoas, mapa, linha, origem);
    // A row equal under the map wins over a document match.
    const int alvo = igual >= 0 ? igual : porDocumento;
    if (alvo < 0) {
        if (!pessoas.soNumero(pessoas.linhas() - 1))
            pessoas.defineLinhas(pessoas.linhas() + 1);
        const int nova = pessoas.linhas() - 1;
        // A new row copies every persons column, with unmapped ones left empty, and gets its row
        // number as Seq.
        for (int c = 1; c <= 21; ++c)
            pessoas.defineTexto(nova, c, celulaMapeada(mapa, c, origem, linha));
        pessoas.defineTexto(nova, ColunaPessoa::Seq, QString::number(nova));
        return true;
    }
    // An update writes only the mapped columns, so persons data that has no source column is kept.
    for (int c = 1; c <= 21; ++c)
        if (mapa[static_cast<std::size_t>(c)] >= 0)
            pessoas.defineTexto(alvo, c, celulaMapeada(mapa, c, origem, linha));
    return true;
}

GradeTexto FiltraPessoas(const GradeTexto& pessoas, FiltroPessoas filtro, const QString& texto)
{
    GradeTexto lista(4, 2);
    lista.defineCabecalho({"Seq", "Nome da Pessoa", "CPF/CNPJ", "Ind"});
    // Both sides are upper-cased to ignore case; an empty text lists every person.
    const QString t = texto.toUpper();
    const int coluna = filtro == FiltroPessoas::Nome ? ColunaPessoa::Nome
        : filtro == FiltroPessoas::CPF               ? ColunaPessoa::Cpf
                                                     : ColunaPessoa::Cnpj;
    // proxima is the next list row. The list's Seq is that position, while Ind keeps the persons
    // row: if persons rows 3 and 7 match, list rows 1 and 2 carry Ind 3 and 7.
    int proxima = 1;
    for (int l = 1; l < pessoas.linhas(); ++l) {
        if (!t.isEmpty() && !pessoas.texto(l, coluna).toUpper().contains(t))
            continue;
        const bool juridica = pessoas.texto(l, ColunaPessoa::Tipo) == QStringLiteral("1");
        lista.defineLinha(proxima,
            {QString::number(proxima), pessoas.texto(l, ColunaPessoa::Nome),
                pessoas.texto(l, juridica ? ColunaPessoa::Cnpj : ColunaPessoa::Cpf),
                pessoas.texto(l, ColunaPessoa::Seq)});
        ++proxima;
    }
    // At least 2 rows remain, so an empty result still shows one blank row under the heading.
    lista.defineLinhas(std::max(2, proxima));
    return lista;
}

VisibilidadePessoa RegraTipoPessoa(int tipo, bool paginaProprietarios)
{
    VisibilidadePessoa v;
    // Any type outside 0..2 returns the defaults: an empty label and every flag false.
    switch (tipo) {
    case 0:
        v.rotuloNome = paginaProprietarios ? QStringLiteral("Proprietário") : QStringLiteral("Pessoa");
        v.estadoCivil = true;
        v.documentosPessoa = true;
        break;
    case 1:
        v.rotuloNome = QStringLiteral("Proprietário");
        v.cnpj = true;
        v.representante = true;
        v.rotuloRepresentante = QStringLiteral("Representante Legal");
        v.documentosRepresentante = true;
        v.conjugeOculto = true;
        break;
    case 2:
        v.rotuloNome = QStringLiteral("Espólio de");
        v.representante = true;
        v.rotuloRepresentante = QStringLiteral("Inventariante");
        v.documentosRepresentante = true;
        v.documentosPessoa = true;
        v.conjugeOculto = true;
        break;
    default:
        break;
    }
    return v;
}
