/*
 * Holds the fixed table of the main window's pages with their captions and parent pages, plus the
 * lists of page names used by the navigation checks. TabelaPaginas exposes the table as a span,
 * and PaginaPorNome searches it by name. PaginasSemProjeto is the exception list that
 * ProjetoIndefinido checks the shown page against.
 */
#include "app/core/paginas.h"

#include <array>

namespace
{

// Each entry holds a name, a caption, a parent page (empty for a top-level page) and a fourth text
// set only on some top-level pages. Sub-pages follow right after their parent. Captions can differ
// from the tree's, e.g. "Tabela RBMC" here against "Estações RBMC" in the tree.
constexpr std::array kPaginas = {
    Pagina {"tbProjeto", "Projeto", "", ""},
    Pagina {"tbDados", "Dados", "", "PaginaDados"},
    Pagina {"tbCapaDados", "Dados", "tbDados", ""},
    Pagina {"tbImovel", "Imóvel", "tbDados", ""},
    Pagina {"tbProprietario", "Proprietários", "tbDados", ""},
    Pagina {"tbProcesso", "Processo", "tbDados", ""},
    Pagina {"tbLevantamento", "Levantamento", "tbDados", ""},
    Pagina {"tbPontos", "Pontos", "", "PaginaPontos"},
    Pagina {"tbCapaPontos", "Pontos", "tbPontos", ""},
    Pagina {"tbImportarPontos", "Importar Pontos", "tbPontos", ""},
    Pagina {"tbBasesGPS", "Bases de Apoio", "tbPontos", ""},
    Pagina {"tbTabelaAcuracia", "Tabela de Acurácia", "tbPontos", ""},
    Pagina {"tbDivisas", "Divisas", "", ""},
    Pagina {"tbConfrontantes", "Confrontantes", "", ""},
    Pagina {"tbEscala", "Escala do Desenho", "", ""},
    Pagina {"tbAreas", "Áreas", "", "PaginaAreas"},
    Pagina {"tbCapaAreas", "Áreas", "tbAreas", ""},
    Pagina {"tbAreaCompleta", "Área", "tbAreas", ""},
    Pagina {"tbPlantaAutocad", "Planta AutoCAD", "", "PaginaCAD"},
    Pagina {"tbFormato", "Formato", "tbPlantaAutocad", ""},
    Pagina {"tbPlantaSituacao", "Planta de Situação", "tbPlantaAutocad", ""},
    Pagina {"tbPecasTecnicas", "Peças Técnicas", "", "PaginaPecas"},
    Pagina {"tbCapaPecas", "Peças Técnicas", "tbPecasTecnicas", ""},
    Pagina {"tbPecasDesenhos", "Desenhos", "tbPecasTecnicas", ""},
    Pagina {"tbPecasDocumentos", "Documentos", "tbPecasTecnicas", ""},
    Pagina {"tbTabelas", "Cadastros", "", "PaginaTabelas"},
    Pagina {"tbCapaTabela", "Cadastros", "tbTabelas", ""},
    Pagina {"tbTabelaProfissionais", "Profissionais", "tbTabelas", ""},
    Pagina {"tbTabelaRBMC", "Tabela RBMC", "tbTabelas", ""},
    Pagina {"tbTabelaEquipto", "Tabela de Equipamentos", "tbTabelas", ""},
    Pagina {"tbTabelaVertices", "Vértices Existentes", "tbTabelas", ""},
    Pagina {"tbTabelaPessoas", "Tabela de Pessoas", "tbTabelas", ""},
    Pagina {"tbConfiguracoes", "Configurações", "", "PaginaConfiguracoes"},
    Pagina {"tbConfGeral", "Geral", "tbConfiguracoes", ""},
    Pagina {"tbConfModelos", "Modelo de Documentos", "tbConfiguracoes", ""},
    Pagina {"tbConfMemorial", "Memorial Descritivo", "tbConfiguracoes", ""},
    Pagina {"tbConfTextos", "Textos Padrão", "tbConfiguracoes", ""},
    Pagina {"tbConfArqRinex", "Arquivos Rinex", "tbConfiguracoes", ""},
    Pagina {"tbCasasDec", "Casas Decimais", "tbConfiguracoes", ""},
    Pagina {"tbFerramentasCAD", "Ferramentas CAD", "", ""},
};

} // namespace

std::span<const Pagina> TabelaPaginas()
{
    // The span views the static table, so it stays valid for the whole run.
    return kPaginas;
}

const Pagina* PaginaPorNome(const QString& nome)
{
    // An exact, case-sensitive match on the name; the first entry wins, and an unknown name gives
    // nullptr. QLatin1String reads the bytes as Latin-1, which fits these ASCII names.
    for (const Pagina& p : kPaginas)
        if (nome == QLatin1String(p.nome))
            return &p;
    return nullptr;
}

QStringList PaginasProjeto()
{
    return {QStringLiteral("pnProjeto"), QStringLiteral("tbImovel"), QStringLiteral("tbCapaDados"),
        QStringLiteral("tbProprietario"), QStringLiteral("tbProcesso"), QStringLiteral("tbLevantamento"),
        QStringLiteral("tbCapaPontos"), QStringLiteral("tbImportarPontos"), QStringLiteral("tbBasesGPS"),
        QStringLiteral("tbTabelaAcuracia"), QStringLiteral("tbEscala"), QStringLiteral("tbCapaAreas"),
        QStringLiteral("tbAreaCompleta"), QStringLiteral("tbFormato"), QStringLiteral("tbPlantaSituacao"),
        QStringLiteral("tbPecasDocumentos"), QStringLiteral("tbPecasDesenhos"), QStringLiteral("tbCapaPecas")};
}

QStringList PaginasEscala()
{
    // Sub-pages are not listed, except tbBasesGPS, the one scale page under tbPontos.
    return {QStringLiteral("tbBasesGPS"), QStringLiteral("tbAreas"), QStringLiteral("tbPlantaAutocad"),
        QStringLiteral("tbPecasTecnicas")};
}

QStringList PaginasSemProjeto()
{
    // Pages usable with no project open: settings, tables and the project page itself.
    return {QStringLiteral("tbConfiguracoes"), QStringLiteral("tbTabelas"), QStringLiteral("tbProjeto")};
}
