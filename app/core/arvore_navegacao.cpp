/*
 * Builds the caption list of the main window's navigation tree and maps a selected node's path to
 * the page, sub-page and extra action it opens, plus the checks made around navigation.
 * MontaArvoreProjeto walks the fixed node table and splices in the area nodes, read from the area
 * register grid, right after "Áreas". NiveisDoCaminho turns a clicked path into four levels.
 * RotaDoNo matches those levels against the route table, and the first match wins.
 */
#include "app/core/arvore_navegacao.h"

#include "app/core/paginas.h"

namespace
{

struct NoFixo {
    const char* legenda;
    int nivel;
};

// The fixed nodes; the area nodes go after "Áreas".
constexpr NoFixo kNos[] = {
    {"Projeto", 0},
    {"Dados", 0},
    {"Imóvel", 1},
    {"Proprietários", 1},
    {"Processo", 1},
    {"Levantamento", 1},
    {"Pontos", 0},
    {"Importar Pontos", 1},
    {"Tabela de Acurácia", 1},
    {"Escala do Desenho", 0},
    {"Áreas", 0},
    {"Planta AutoCAD", 0},
    {"Planta de Situação", 1},
    {"Peças Técnicas", 0},
    {"Monografia de Marco", 1},
    {"Documentos", 1},
    {"Desenhos", 1},
    {"Cadastros", 0},
    {"Equipamentos", 1},
    {"Estações RBMC", 1},
    {"Pessoas", 1},
    {"Profissionais", 1},
    {"Vértices Existentes", 1},
    {"Configurações", 0},
    {"Arquivo Rinex", 1},
    {"Casas Decimais", 1},
    {"Memorial Descritivo", 1},
    {"Modelo de Documentos", 1},
    {"Texto Padrão", 1},
};

const QString kPerimetroGeral = QStringLiteral("Perímetro Geral");

QString celula(const GradeTexto& g, int linha, int coluna)
{
    // Out-of-range rows or columns give an empty text, so a short or empty register just fails the
    // comparisons below.
    if (linha >= g.linhas() || coluna >= g.colunas())
        return {};
    return g.texto(linha, coluna);
}

QString legendaArea(const GradeTexto& g, int linha)
{
    // Type and name are joined by one space, e.g. "Gleba" and "A" give "Gleba A". A child row must
    // hold this same caption in column 3 to be found.
    return celula(g, linha, 1) + u' ' + celula(g, linha, 2);
}

void adicionaAreas(const GradeTexto& g, std::vector<NoArvore>& nos)
{
    // Without the general perimeter in row 1, column 1, no area node is added at all, not even
    // "Confrontantes Geral".
    if (celula(g, 1, 1) != kPerimetroGeral)
        return;
    nos.push_back({QStringLiteral("Confrontantes Geral"), 1, false});
    nos.push_back({kPerimetroGeral, 1, true});
    // Each row whose parent is the perimeter becomes a level-2 node. The inner scan then adds,
    // right after it and at level 3, every row that names that caption as its parent. Rows whose
    // parent is neither the perimeter nor a level-2 caption are not shown.
    for (int r = 2; r < g.linhas(); ++r) {
        if (celula(g, r, 3) != kPerimetroGeral)
            continue;
        const QString filho = legendaArea(g, r);
        nos.push_back({filho, 2, false});
        for (int n = 2; n < g.linhas(); ++n)
            if (celula(g, n, 3) == filho)
                nos.push_back({legendaArea(g, n), 3, false});
    }
}

struct Rota {
    const char* nivel1;
    const char* nivel2; // nullptr: the node has no second level; "*": any
    const char* pagina;
    const char* subpagina;
    AcaoNo acao;
};

// The table is searched in order and the first match wins. A nullptr row matches only the
// top-level node and a named row only that child. A "*" row matches the node and every descendant,
// e.g. all area nodes under "Áreas". "Monografia de Marco" opens a sub-page of tbPontos, not of
// tbPecasTecnicas.
constexpr Rota kRotas[] = {
    {"Projeto", "*", "tbProjeto", "", AcaoNo::Nenhuma},
    {"Dados", nullptr, "tbDados", "tbCapaDados", AcaoNo::Nenhuma},
    {"Dados", "Imóvel", "tbDados", "tbImovel", AcaoNo::Nenhuma},
    {"Dados", "Proprietários", "tbDados", "tbProprietario", AcaoNo::MostraProprietario},
    {"Dados", "Processo", "tbDados", "tbProcesso", AcaoNo::ProfissionalAtras},
    {"Dados", "Levantamento", "tbDados", "tbLevantamento", AcaoNo::Nenhuma},
    {"Pontos", nullptr, "tbPontos", "tbCapaPontos", AcaoNo::Nenhuma},
    {"Pontos", "Importar Pontos", "tbPontos", "tbImportarPontos", AcaoNo::DesabilitaSpectra},
    {"Pontos", "Tabela de Acurácia", "tbPontos", "tbTabelaAcuracia", AcaoNo::DesabilitaAcuracia},
    {"Escala do Desenho", "*", "tbEscala", "", AcaoNo::Nenhuma},
    {"Áreas", "*", "tbAreas", "", AcaoNo::AtivaPaginaAreas},
    {"Planta AutoCAD", nullptr, "tbPlantaAutocad", "tbFormato", AcaoNo::Nenhuma},
    {"Planta AutoCAD", "Planta de Situação", "tbPlantaAutocad", "tbPlantaSituacao", AcaoNo::Nenhuma},
    {"Peças Técnicas", nullptr, "tbPecasTecnicas", "tbCapaPecas", AcaoNo::MontaResumoPecas},
    {"Peças Técnicas", "Desenhos", "tbPecasTecnicas", "tbPecasDesenhos", AcaoNo::Nenhuma},
    {"Peças Técnicas", "Documentos", "tbPecasTecnicas", "tbPecasDocumentos", AcaoNo::Nenhuma},
    {"Peças Técnicas", "Monografia de Marco", "tbPontos", "tbBasesGPS", AcaoNo::DesabilitaApoio},
    {"Cadastros", nullptr, "tbTabelas", "tbCapaTabela", AcaoNo::Nenhuma},
    {"Cadastros", "Equipamentos", "tbTabelas", "tbTabelaEquipto", AcaoNo::Nenhuma},
    {"Cadastros", "Pessoas", "tbTabelas", "tbTabelaPessoas", AcaoNo::Nenhuma},
    {"Cadastros", "Profissionais", "tbTabelas", "tbTabelaProfissionais", AcaoNo::Nenhuma},
    {"Cadastros", "Estações RBMC", "tbTabelas", "tbTabelaRBMC", AcaoNo::Nenhuma},
    {"Cadastros", "Vértices Existentes", "tbTabelas", "tbTabelaVertices", AcaoNo::Nenhuma},
    {"Configurações", nullptr, "tbConfiguracoes", "tbConfGeral", AcaoNo::Nenhuma},
    {"Configurações", "Modelo de Documentos", "tbConfiguracoes", "tbConfModelos", AcaoNo::Nenhuma},
    {"Configurações", "Arquivo Rinex", "tbConfiguracoes", "tbConfArqRinex", AcaoNo::Nenhuma},
    {"Configurações", "Texto Padrão", "tbConfiguracoes", "tbConfTextos", AcaoNo::Nenhuma},
    {"Configurações", "Casas Decimais", "tbConfiguracoes", "tbCasasDec", AcaoNo::Nenhuma},
    {"Configurações", "Memorial Descritivo", "tbConfiguracoes", "tbConfMemorial", AcaoNo::Nenhuma},
};

// With nivel2 null the node must be top-level (n[1] empty). "*" accepts any n[1], empty included;
// otherwise n[1] must match exactly. Levels 3 and 4 are never compared.
bool confere(const Rota& r, const NiveisArvore& n)
{
    if (n[0] != QString::fromUtf8(r.nivel1))
        return false;
    if (r.nivel2 == nullptr)
        return n[1].isEmpty();
    return qstrcmp(r.nivel2, "*") == 0 || n[1] == QString::fromUtf8(r.nivel2);
}

} // namespace

std::vector<NoArvore> MontaArvoreProjeto(const GradeTexto& cadastroArea)
{
    std::vector<NoArvore> nos;
    for (const NoFixo& f : kNos) {
        nos.push_back({QString::fromUtf8(f.legenda), f.nivel, f.nivel == 0});
        // The area nodes go directly after "Áreas" so that, in tree order, they follow it as its
        // children.
        if (f.nivel == 0 && qstrcmp(f.legenda, "Áreas") == 0)
            adicionaAreas(cadastroArea, nos);
    }
    return nos;
}

NiveisArvore NiveisDoCaminho(const QStringList& caminho)
{
    NiveisArvore n;
    // Longer paths are cut to four levels. Missing levels stay empty, which confere uses to tell a
    // top-level node from a child.
    for (qsizetype i = 0; i < caminho.size() && i < 4; ++i)
        n[static_cast<std::size_t>(i)] = caminho[i];
    return n;
}

std::optional<RotaNo> RotaDoNo(const NiveisArvore& niveis)
{
    for (const Rota& r : kRotas) {
        if (!confere(r, niveis))
            continue;
        RotaNo rota {QString::fromUtf8(r.pagina), QString::fromUtf8(r.subpagina), r.acao, true};
        // Only "Pontos" / "Importar Pontos" turns off the project and scale checks; every other
        // matched route keeps them.
        rota.verificaProjeto = !(niveis[0] == u"Pontos" && niveis[1] == QStringLiteral("Importar Pontos"));
        return rota;
    }
    return std::nullopt;
}

QString MensagemSemProjeto()
{
    return QStringLiteral("Não é possível utilizar esta ferramenta porque não existe um projeto "
                          "definido. Por favor crie ou abra um projeto.");
}

QString MensagemSemEscala()
{
    return QStringLiteral("Não é possível utilizar esta ferramenta porque a escala do desenho "
                          "ainda não está definida. Por favor defina a escala do desenho.");
}

bool ProjetoIndefinido(const QString& nomeDesenho, const QString& paginaAtiva)
{
    // E.g. an empty name while "tbAreas" is shown gives true, while "tbTabelas" is shown gives
    // false.
    return nomeDesenho.isEmpty() && !PaginasSemProjeto().contains(paginaAtiva);
}

bool EscalaIndefinida(const QString& escala)
{
    return escala == u"999";
}

bool AvisaSemEscala(const QString& paginaAtiva, const QString& subpaginaPontos, bool paginasEscalaDesabilitadas)
{
    // On tbPontos only the tbBasesGPS sub-page counts; the other three scale pages count whatever
    // sub-page is shown.
    const bool paginaDeEscala = (paginaAtiva == u"tbPontos" && subpaginaPontos == u"tbBasesGPS")
        || paginaAtiva == u"tbAreas" || paginaAtiva == u"tbPlantaAutocad" || paginaAtiva == u"tbPecasTecnicas";
    return paginaDeEscala && paginasEscalaDesabilitadas;
}
