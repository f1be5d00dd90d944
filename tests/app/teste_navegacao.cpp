/*
 * Tests for the navigation tree and the pure rules around it. MontaArvoreProjeto turns an areas
 * grid into a flat list of nodes, each with a level, caption and bold flag. NiveisDoCaminho
 * spreads a path of captions over fixed levels, and RotaDoNo maps those levels to a page, a
 * subpage and an action. PaginaPorNome resolves those page names to page records. The tests also
 * cover the project and scale guards, ListaErros deduplication and its empty-list message, and the
 * text listing the fields still missing to create a project.
 */
#include "app/core/arvore_navegacao.h"
#include "app/core/faltas_projeto.h"
#include "app/core/lista_erros.h"
#include "app/core/paginas.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace
{

// Builds the areas grid with one row more than the given rows, so the data starts at row 1 and row
// 0 is left out. For example, two rows give GradeTexto(4, 3), with data in rows 1 and 2.
GradeTexto cadastro(const std::vector<QStringList>& linhas)
{
    GradeTexto g(4, static_cast<int>(linhas.size()) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        g.defineLinha(static_cast<int>(i) + 1, linhas[i]);
    return g;
}

// "  legenda" per level, to compare trees at a glance.
QStringList desenho(const std::vector<NoArvore>& nos, const QString& de, const QString& ate)
{
    // Collects only the nodes from the top-level node captioned `de` up to, but not including, the
    // next top-level node captioned `ate`.
    QStringList r;
    bool dentro = false;
    for (const NoArvore& n : nos) {
        if (n.nivel == 0)
            dentro = n.legenda == de || (dentro && n.legenda != ate);
        if (dentro)
            r.append(QString(n.nivel * 2, u' ') + n.legenda);
    }
    return r;
}

} // namespace

// A grid whose only row has an empty type still gives the whole fixed tree of 29 nodes, from
// "Projeto" to "Texto Padrão", with nothing under "Áreas".
TEST(ArvoreNavegacao, CadastroDeAreasVazioDeixaAreasSemFilhos)
{
    const auto nos = MontaArvoreProjeto(cadastro({{"1", "", "", ""}}));
    EXPECT_EQ(desenho(nos, "Áreas", "Planta AutoCAD"), QStringList {"Áreas"});
    EXPECT_EQ(nos.front().legenda, QStringLiteral("Projeto"));
    EXPECT_EQ(nos.back().legenda, QStringLiteral("Texto Padrão"));
    // The count is part of the check, so adding or removing a fixed node breaks this test.
    EXPECT_EQ(nos.size(), 29u);
}

TEST(ArvoreNavegacao, AreasAteODoisNiveisAbaixoDoPerimetroGeral)
{
    const auto nos = MontaArvoreProjeto(cadastro({
        {"1", "Perímetro Geral", "", ""},
        {"2", "Gleba", "1", "Perímetro Geral"},
        {"3", "Reserva", "A", "Gleba 1"},
        {"4", "Faixa", "X", "Reserva A"},
        {"5", "Gleba", "2", "Perímetro Geral"},
        {"6", "Ilha", "B", "Gleba 1"},
    }));
    // "Faixa X" hangs under "Reserva A", which is three levels below "Perímetro Geral", so it is
    // left out. "Ilha B" is placed under "Gleba 1" even though it comes after "Gleba 2" in the
    // grid. "Confrontantes Geral" shows up only because a general perimeter exists.
    EXPECT_EQ(desenho(nos, "Áreas", "Planta AutoCAD"),
        (QStringList {"Áreas", "  Confrontantes Geral", "  Perímetro Geral", "    Gleba 1", "      Reserva A",
            "      Ilha B", "    Gleba 2"}));
    // Bold marks exactly the top-level nodes plus "Perímetro Geral"; no other area node is bold.
    for (const NoArvore& n : nos)
        EXPECT_EQ(n.negrito, n.nivel == 0 || n.legenda == QStringLiteral("Perímetro Geral")) << n.legenda.toStdString();
}

TEST(ArvoreNavegacao, NiveisDoCaminho)
{
    const NiveisArvore n = NiveisDoCaminho({"Áreas", "Perímetro Geral"});
    EXPECT_EQ(n[0], QStringLiteral("Áreas"));
    EXPECT_EQ(n[1], QStringLiteral("Perímetro Geral"));
    // Levels beyond the length of the path stay empty, not absent.
    EXPECT_TRUE(n[2].isEmpty() && n[3].isEmpty());
}

TEST(ArvoreNavegacao, CadaNoAbreSuaPagina)
{
    struct Caso {
        QStringList caminho;
        const char* pagina;
        const char* subpagina;
        AcaoNo acao;
    };
    // An empty subpage means the route shows only the page. Each action is what the window runs
    // after switching pages.
    const Caso casos[] = {
        {{"Projeto"}, "tbProjeto", "", AcaoNo::Nenhuma},
        {{"Dados"}, "tbDados", "tbCapaDados", AcaoNo::Nenhuma},
        {{"Dados", "Proprietários"}, "tbDados", "tbProprietario", AcaoNo::MostraProprietario},
        {{"Dados", "Processo"}, "tbDados", "tbProcesso", AcaoNo::ProfissionalAtras},
        {{"Pontos", "Importar Pontos"}, "tbPontos", "tbImportarPontos", AcaoNo::DesabilitaSpectra},
        {{"Pontos", "Tabela de Acurácia"}, "tbPontos", "tbTabelaAcuracia", AcaoNo::DesabilitaAcuracia},
        {{"Escala do Desenho"}, "tbEscala", "", AcaoNo::Nenhuma},
        {{"Áreas", "Perímetro Geral", "Gleba 1"}, "tbAreas", "", AcaoNo::AtivaPaginaAreas},
        {{"Planta AutoCAD"}, "tbPlantaAutocad", "tbFormato", AcaoNo::Nenhuma},
        {{"Peças Técnicas"}, "tbPecasTecnicas", "tbCapaPecas", AcaoNo::MontaResumoPecas},
        {{"Peças Técnicas", "Monografia de Marco"}, "tbPontos", "tbBasesGPS", AcaoNo::DesabilitaApoio},
        {{"Cadastros", "Estações RBMC"}, "tbTabelas", "tbTabelaRBMC", AcaoNo::Nenhuma},
        {{"Cadastros", "Vértices Existentes"}, "tbTabelas", "tbTabelaVertices", AcaoNo::Nenhuma},
        {{"Configurações"}, "tbConfiguracoes", "tbConfGeral", AcaoNo::Nenhuma},
        {{"Configurações", "Casas Decimais"}, "tbConfiguracoes", "tbCasasDec", AcaoNo::Nenhuma},
        {{"Configurações", "Texto Padrão"}, "tbConfiguracoes", "tbConfTextos", AcaoNo::Nenhuma},
    };
    for (const Caso& c : casos) {
        // Any path built from real captions must resolve; a missing route stops the loop and names
        // the path.
        const auto rota = RotaDoNo(NiveisDoCaminho(c.caminho));
        ASSERT_TRUE(rota) << c.caminho.join(u'/').toStdString();
        EXPECT_EQ(rota->pagina, QString::fromUtf8(c.pagina));
        EXPECT_EQ(rota->subpagina, QString::fromUtf8(c.subpagina));
        EXPECT_EQ(rota->acao, c.acao);
    }
}

TEST(ArvoreNavegacao, TodoNoFixoTemRotaParaPaginasExistentes)
{
    QStringList caminho;
    // Walks the fixed tree built from an empty grid, so every node checked here is a fixed one.
    for (const NoArvore& n : MontaArvoreProjeto(GradeTexto(4, 2))) {
        // Cutting the path down to the node's level keeps only its ancestors, which relies on
        // parents coming before their children. For example, after "Dados/Processo", a level-0
        // node makes the path just that node.
        caminho = caminho.mid(0, n.nivel);
        caminho.append(n.legenda);
        const auto rota = RotaDoNo(NiveisDoCaminho(caminho));
        ASSERT_TRUE(rota) << caminho.join(u'/').toStdString();
        EXPECT_NE(PaginaPorNome(rota->pagina), nullptr);
        if (!rota->subpagina.isEmpty()) {
            // A subpage must belong to the page the route opens.
            EXPECT_EQ(QString::fromUtf8(PaginaPorNome(rota->subpagina)->pai), rota->pagina);
        }
    }
}

TEST(ArvoreNavegacao, PaginasComAsLegendasDoSistema)
{
    const std::pair<const char*, const char*> casos[] = {
        {"tbProjeto", "Projeto"},
        {"tbLevantamento", "Levantamento"},
        {"tbBasesGPS", "Bases de Apoio"},
        {"tbConfrontantes", "Confrontantes"},
        {"tbCapaAreas", "Áreas"},
        {"tbFerramentasCAD", "Ferramentas CAD"},
        {"tbTabelaRBMC", "Tabela RBMC"},
        {"tbTabelaEquipto", "Tabela de Equipamentos"},
        {"tbTabelaPessoas", "Tabela de Pessoas"},
    };
    for (const auto& [nome, legenda] : casos) {
        const Pagina* p = PaginaPorNome(QString::fromLatin1(nome));
        ASSERT_NE(p, nullptr) << nome;
        EXPECT_STREQ(p->titulo, legenda) << nome;
    }
}

TEST(ArvoreNavegacao, ImportarPontosNaoVerificaProjeto)
{
    EXPECT_FALSE(RotaDoNo(NiveisDoCaminho({"Pontos", "Importar Pontos"}))->verificaProjeto);
    EXPECT_TRUE(RotaDoNo(NiveisDoCaminho({"Dados", "Imóvel"}))->verificaProjeto);
    // An unknown child of a known node gives no route at all, rather than a default one.
    EXPECT_FALSE(RotaDoNo(NiveisDoCaminho({"Dados", "Inexistente"})));
}

TEST(ArvoreNavegacao, GuardasDeProjetoEEscala)
{
    // A project counts as undefined only when its file name is empty and the page is not one of
    // the free pages "tbConfiguracoes", "tbTabelas" or "tbProjeto".
    EXPECT_TRUE(ProjetoIndefinido("", "tbDados"));
    EXPECT_FALSE(ProjetoIndefinido("faz.dxf", "tbDados"));
    for (const char* livre : {"tbConfiguracoes", "tbTabelas", "tbProjeto"})
        EXPECT_FALSE(ProjetoIndefinido("", livre)) << livre;

    // "999" is taken as an undefined scale and "1000" as a defined one.
    EXPECT_TRUE(EscalaIndefinida("999"));
    EXPECT_FALSE(EscalaIndefinida("1000"));

    // The third argument turns the warning on or off. Even with it on, "tbImportarPontos" and
    // "tbEscala" are exempt, while "tbBasesGPS" and "tbAreas" warn.
    EXPECT_TRUE(AvisaSemEscala("tbPontos", "tbBasesGPS", true));
    EXPECT_FALSE(AvisaSemEscala("tbPontos", "tbImportarPontos", true));
    EXPECT_TRUE(AvisaSemEscala("tbAreas", "", true));
    EXPECT_FALSE(AvisaSemEscala("tbAreas", "", false));
    EXPECT_FALSE(AvisaSemEscala("tbEscala", "", true));
}

TEST(ListaErros, SoDescartaDuplicadosExatos)
{
    ListaErros l;
    l.inicia("Análise");
    EXPECT_TRUE(l.adiciona("Vértice A sem código"));
    EXPECT_FALSE(l.adiciona("Vértice A sem código"));
    // Deduplication compares whole strings exactly, so a change of case or a trailing space makes
    // a new entry.
    EXPECT_TRUE(l.adiciona("vértice a sem código"));
    EXPECT_TRUE(l.adiciona("Vértice A sem código "));
    EXPECT_EQ(l.linhas().size(), 3);
    // `inicia` empties both the lines and the memory of lines already seen, so an earlier
    // duplicate is accepted again.
    l.inicia("Outra");
    EXPECT_TRUE(l.linhas().isEmpty());
    EXPECT_TRUE(l.adiciona("Vértice A sem código"));
}

TEST(ListaErros, DecisaoDeExibicao)
{
    ListaErros vazia;
    // When `true` is passed, an empty list means nothing to show. When `false` is passed, the list
    // gets the "no errors" message and is shown.
    EXPECT_FALSE(vazia.preparaExibicao(true));
    EXPECT_TRUE(vazia.linhas().isEmpty());
    EXPECT_TRUE(vazia.preparaExibicao(false));
    EXPECT_EQ(vazia.linhas(), QStringList {MensagemNenhumErro()});

    ListaErros cheia;
    cheia.adiciona("x");
    EXPECT_TRUE(cheia.preparaExibicao(true));
    EXPECT_TRUE(cheia.preparaExibicao(false));
    EXPECT_EQ(cheia.linhas(), QStringList {"x"});
}

TEST(ListaErros, MilharesDeLinhasSemDemora)
{
    ListaErros l;
    QElapsedTimer t;
    t.start();
    // Each of the 20000 texts is added twice, so exactly half of the 40000 calls are rejected. The
    // time bound keeps the duplicate check from growing with the length of the list.
    for (int i = 0; i < 40000; ++i)
        l.adiciona(QStringLiteral("Linha %1").arg(i % 20000));
    EXPECT_EQ(l.linhas().size(), 20000);
    EXPECT_LT(t.elapsed(), 2000);
}

TEST(FaltaParaCriarProjeto, NomeiaOsCamposVaziosNaOrdemDaPagina)
{
    struct Caso {
        const char* nome;
        const char* pasta;
        const char* codigo;
        const char* meridiano;
        const char* falta;
    };
    // Names follow the page order and are joined with ", " and " e " before the last one, ending
    // with a period. A name of only spaces counts as empty, and when every field is filled the
    // result is an empty string.
    const Caso casos[] = {
        {"Fazenda", "C:\\Projetos_Geo", "ABC", "45° W", ""},
        {"", "C:\\Projetos_Geo", "ABC", "45° W", "Nome do Projeto (Imóvel)."},
        {"   ", "C:\\Projetos_Geo", "ABC", "45° W", "Nome do Projeto (Imóvel)."},
        {"Fazenda", "", "ABC", "", "Diretório dos Projetos e Meridiano Central."},
        {"", "", "", "",
            "Nome do Projeto (Imóvel), Diretório dos Projetos, Código de Credenciamento do Tarvo e Meridiano Central."},
    };
    for (const Caso& c : casos) {
        // An empty expectation means no message at all, not the bare prefix.
        const QString esperado = *c.falta
            ? QStringLiteral("Para criar o projeto falta definir: ") + QString::fromUtf8(c.falta)
            : QString();
        EXPECT_EQ(FaltaParaCriarProjeto(QString::fromUtf8(c.nome), QString::fromUtf8(c.pasta),
                      QString::fromUtf8(c.codigo), QString::fromUtf8(c.meridiano)),
            esperado)
            << c.falta;
    }
}

TEST(ArvoreNavegacao, FolhasDasTabelasDeEquipamentosEPessoas)
{
    // The tree says "Equipamentos" and "Pessoas"; the sheets are the tables (captions above).
    EXPECT_EQ(RotaDoNo(NiveisDoCaminho({"Cadastros", "Equipamentos"}))->subpagina, "tbTabelaEquipto");
    // The tree captions differ from the table captions checked earlier, and the route still lands
    // on those tables.
    EXPECT_EQ(RotaDoNo(NiveisDoCaminho({"Cadastros", "Pessoas"}))->subpagina, "tbTabelaPessoas");
}
