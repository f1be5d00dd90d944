/*
 * Describes the five shared tables as register data: for each one, its grid name, headings, file
 * in the base folder, which columns mark a row as holding a record, and optional hooks for the
 * delete question, validation and filling derived columns. TabelasCompartilhadas bundles all five
 * in a fixed order. Three static lists supply the items for combo fields.
 */
#include "registros/tabelas_compartilhadas.h"
#include "common/colunas_vertices_utilizados.h"

#include "cad/codigos/codigos_vertice.h"
#include "common/formatacao.h"
#include "common/texto.h"

namespace
{
// Pads the visible headings with empty ones up to total, so the extra columns exist in the grid
// but stay hidden. A list already at or above total comes back unchanged.
QStringList comOcultas(QStringList visiveis, int total)
{
    while (visiveis.size() < total)
        visiveis.append(QString());
    return visiveis;
}
} // namespace

const QStringList& SiglasUF()
{
    // Built once on first call and returned by reference, so callers can keep the reference; there
    // are 27 entries.
    static const QStringList siglas = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG",
        "PA", "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return siglas;
}

const QStringList& ItensMetodoLevantamento()
{
    // Only the first three characters of an item are stored, and a field matches an item by them,
    // so the trailing spaces on some items never reach the table.
    static const QStringList itens = {"LT1 = poligonal de apoio", "LT2 = poligonal de demarcação",
        "LT3 = levantamento por irradiação", "LT4 = levantamento por triangulação",
        "LG1 = posicionamento relativo estático", "LG2 = posicionamento relativo estático rápido",
        "LG3 = posicionamento relativo semicinemático (stop and go) ", "LG4 = posicionamento RTK ",
        "LG5 = posicionamento por DGPS ou WADGPS ", "LG6 = posicionamento diferencial por meio do código C/A",
        "LG7 = posicionamento por ponto preciso",
        "LV1 = digitalização em base cartográfica em escala superior a 1:10.000 ",
        "LV2 = digitalização em base cartográfica em escala 1:10.000",
        "LV3 = digitalização em base cartográfica em escala inferior a 1:10.000", "??? = desconhecido"};
    return itens;
}

const QStringList& ItensMeridianoCentral()
{
    static const QStringList itens = {"33° W", "39° W", "45° W", "51° W", "57° W", "63° W", "69° W", "75° W"};
    return itens;
}

DescricaoRegistro RegistroEstacoesRbmc()
{
    DescricaoRegistro d;
    d.grade = "sgRBMC";
    // Nine visible headings padded to 17 give hidden columns 9 to 16, which keep the station's
    // other data, among them the report column 16.
    d.cabecalhos = comOcultas(
        {"Seq", "Nome da Estação", "Ident", "Código", "Município", "UF", "Latitude", "Longitude", "Altitude"}, 17);
    d.arquivoTabela = "TabelaRBMCGeorreferenciamento.tbp";
    d.colunasPresenca = {1, 2, 3};
    d.perguntaApagar
        = [](const CamposRegistro& c) { return "Deseja Realmente a apagar o registro da estacao RBMC " + c.value(1); };
    return d;
}

DescricaoRegistro RegistroProfissionais()
{
    DescricaoRegistro d;
    d.grade = "sgProfissionais";
    // Three headings padded to 14 give 11 hidden columns.
    d.cabecalhos = comOcultas({"Seq", "Credenciamento", "Nome do Profissional"}, 14);
    d.arquivoTabela = "TabelaProfissionaisGeorreferenciamento.tbp";
    d.colunasPresenca = {1, 2};
    d.perguntaApagar = [](const CamposRegistro& c) {
        return "Deseja Realmente a apagar o registro de " + c.value(ColunaProfissional::Credenciamento) + " - "
            + c.value(ColunaProfissional::Nome);
    };
    // The only rule is a credential code of exactly three characters; the name may be empty.
    d.valida = [](const CamposRegistro& c, const GradeTexto&, int) {
        return c.value(ColunaProfissional::Credenciamento).size() == 3
            ? QString()
            : QStringLiteral("O código de credenciamento não está correto. Registro não atualizado");
    };
    return d;
}

DescricaoRegistro RegistroEquipamentos()
{
    DescricaoRegistro d;
    d.grade = "sgEquipamentos";
    // Seven headings padded to 8 leave column 7, the specifications, hidden.
    d.cabecalhos = comOcultas(
        {"Seq", "Identificação", "Marca", "Modelo", "Número de Série", "Tipo de Equipamento", "Software Processamento"},
        8);
    d.arquivoTabela = "TabelaEquipamentosGeorreferenciamento.tbp";
    d.colunasPresenca = {1, 2, 3, 4};
    d.perguntaApagar = [](const CamposRegistro& c) {
        return "Deseja Realmente a apagar o registro do equipamento " + c.value(ColunaEquipamento::Identificacao)
            + " - NS: " + c.value(ColunaEquipamento::NumeroSerie);
    };
    // The specifications run together without their line breaks.
    d.completaLinha = [](GradeTexto& g, int linha) {
        g.defineTexto(
            linha, ColunaEquipamento::Especificacoes, RetiraQuebras(g.texto(linha, ColunaEquipamento::Especificacoes)));
    };
    return d;
}

DescricaoRegistro RegistroPessoas()
{
    DescricaoRegistro d;
    d.grade = "sgPessoas";
    // Column 1 has an empty heading and is hidden, yet it still counts for presence together with
    // column 2.
    d.cabecalhos = comOcultas({"Seq", "", "Nome da Pessoa"}, 22);
    d.arquivoTabela = "TabelaPessoasGeorreferenciamento.tbp";
    d.colunasPresenca = {1, 2};
    d.perguntaApagar
        = [](const CamposRegistro& c) { return "Deseja Realmente a apagar o registro da pessoas " + c.value(2); };
    return d;
}

DescricaoRegistro RegistroVerticesUtilizados()
{
    DescricaoRegistro d;
    d.grade = "sgVerticesUtilizados";
    // Twelve headings each hold a \r\n break. No colunasPresenca is set, so a row counts as a
    // record by column 0 or column 1, the vertex code.
    d.cabecalhos = {"\r\nSeq", "Código\r\nVértice", "Coord.\r\nNorte", "Coord.\r\nEste", "Método\r\nAplicado",
        "\r\nOrigem", "Meridiano\r\nCentral", "\r\nAltitude", "Rms\r\nLong", "Rms\r\nLat", "Rms\r\nAlt", ""};
    d.arquivoTabela = "TabelaVerticesUtilizadosGeorreferenciamento.tbp";
    d.perguntaApagar = [](const CamposRegistro& c) {
        return "Deseja Realmente a apagar o registro do vértice " + c.value(ColunaVerticeUtilizado::Codigo);
    };
    d.perguntaApagarFaixa = [](const GradeTexto& g, int topo, int base) {
        return "Deseja Realmente a apagar os registros do vértice " + g.texto(topo, ColunaVerticeUtilizado::Codigo)
            + " até o registro " + g.texto(base, ColunaVerticeUtilizado::Codigo);
    };
    // The checks run in order and the first failure's message is returned: missing code, then
    // empty numeric fields, then unreadable coordinates or altitude, then no method. The three Rms
    // values are checked only for being filled, never converted.
    d.valida = [](const CamposRegistro& c, const GradeTexto&, int) -> QString {
        // A code equal to this fixed literal counts as not filled, the same as an empty one.
        if (c.value(ColunaVerticeUtilizado::Codigo) == QStringLiteral("   - -    ")
            || c.value(ColunaVerticeUtilizado::Codigo).isEmpty())
            return QStringLiteral("Todos os campos devem estar preenchidos. Registro não atualizado");
        namespace V = ColunaVerticeUtilizado;
        for (int col : {V::Norte, V::Este, V::Altitude, V::RmsLongitude, V::RmsLatitude, V::RmsAltitude})
            if (c.value(col).isEmpty())
                return QStringLiteral("Todos os campos devem estar preenchidos. Registro não atualizado");
        for (int col : {V::Norte, V::Este, V::Altitude})
            if (!LeReal(c.value(col)))
                return QStringLiteral("Não foi possível converter as coordenadas/cota. Registro não atualizado");
        if (c.value(V::Metodo).trimmed().isEmpty())
            return QStringLiteral("É necessário escolher o método de levantamento. Registro não atualizado");
        return {};
    };
    d.completaLinha = [](GradeTexto& g, int linha) {
        // Cuts the stored method to its three-character prefix, so "LG4 = posicionamento RTK " is
        // stored as "LG4".
        g.defineTexto(linha, ColunaVerticeUtilizado::Metodo, g.texto(linha, ColunaVerticeUtilizado::Metodo).left(3));
        // The hidden position column comes from the four characters of the code starting at index
        // 6.
        g.defineTexto(linha, ColunaVerticeUtilizado::Posicao,
            QString::number(IndiceCodigoSequencia(g.texto(linha, ColunaVerticeUtilizado::Codigo).mid(6, 4))));
    };
    return d;
}

QList<DescricaoRegistro> TabelasCompartilhadas()
{
    return {RegistroEstacoesRbmc(), RegistroProfissionais(), RegistroEquipamentos(), RegistroPessoas(),
        RegistroVerticesUtilizados()};
}
