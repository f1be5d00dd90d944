/*
 * Tests the recent-projects list and the delivery folder tree. The list is checked in two forms: a
 * text file read and rewritten by AdicionaRecente and LeRecentes, and an in-memory QStringList.
 * The tests show that an added path moves to the front without duplicates, that only four entries
 * are kept, that blank lines are skipped and that menu items use the bare file name. The folder
 * tests compare the tree CriaEstruturaPastas builds against a fixture, through a helper that lists
 * folders as sorted relative paths, and check that a second run keeps existing files and that a
 * blocking file raises ErroArquivo.
 */
#include "app/core/estrutura_pastas.h"
#include "app/core/recentes.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Adding A, then B, then A gives [A], then [B, A], then [A, B]: the repeated path moves to the top
// and is not stored twice.
TEST(Recentes, RepetidoVoltaAoTopoSemDuplicar)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("recentesgeo.txt"));
    for (const char* p : {"/p/A/A.prg", "/p/B/B.prg", "/p/A/A.prg"})
        AdicionaRecente(arquivo, QString::fromUtf8(p));
    EXPECT_EQ(LeLinhasArquivo(arquivo), (QStringList {"/p/A/A.prg", "/p/B/B.prg"}));
}

// Each add puts the new item first, so after five adds the oldest one, "a", has been dropped and
// four remain.
TEST(Recentes, CincoProjetosGuardamOsQuatroUltimos)
{
    QStringList lista;
    for (const char* p : {"a", "b", "c", "d", "e"})
        lista = AdicionaRecente(lista, QString::fromUtf8(p));
    EXPECT_EQ(lista, (QStringList {"e", "d", "c", "b"}));
}

TEST(Recentes, LinhasEmBrancoSaoIgnoradas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("recentesgeo.txt"));
    // An empty line and a whitespace-only line sit among the four paths, and reading must drop
    // both.
    GravaLinhasArquivo(arquivo, {"", "/p/A.prg", "   ", "/p/B.prg", "/p/C.prg", "/p/D.prg"});
    EXPECT_EQ(LeRecentes(arquivo), (QStringList {"/p/A.prg", "/p/B.prg", "/p/C.prg", "/p/D.prg"}));
    // E goes first and D falls off the end; the rewritten file holds only the four kept paths,
    // with no blank lines.
    AdicionaRecente(arquivo, QStringLiteral("/p/E.prg"));
    EXPECT_EQ(LeLinhasArquivo(arquivo), (QStringList {"/p/E.prg", "/p/A.prg", "/p/B.prg", "/p/C.prg"}));
    // A file that does not exist reads as an empty list, not an error.
    EXPECT_TRUE(LeRecentes(dir.filePath(QStringLiteral("nenhum.txt"))).isEmpty());
}

TEST(Recentes, MenuMostraONomeDoArquivoEAPastaNaDica)
{
    // One path uses backslashes and one has no folder; the caption must still be just the file
    // name.
    const auto itens = ItensMenuRecentes({"C:\\Projetos_Geo\\Faz\\Faz.prg", "/home/u/x/Faz.prg", "solto.prg"});
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].legenda, QStringLiteral("Faz.prg"));
    EXPECT_EQ(itens[1].legenda, QStringLiteral("Faz.prg"));
    EXPECT_EQ(itens[1].dica, QStringLiteral("/home/u/x/Faz.prg"));
    EXPECT_EQ(itens[2].legenda, QStringLiteral("solto.prg"));
}

namespace
{

QStringList pastasCriadas(const QString& raiz)
{
    QStringList pastas;
    // Walks subfolders at every depth and skips "." and ".."; files are not listed.
    QDirIterator it(raiz, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        pastas.append(QDir(raiz).relativeFilePath(it.next()));
    // Sorted so the comparison does not depend on the iterator's order.
    pastas.sort();
    return pastas;
}

} // namespace

TEST(EstruturaPastas, CriaExatamenteAArvoreDaNormaUmaVez)
{
    // The fixture is UTF-8, written as the norm lists the folders.
    QFile f(QStringLiteral(KELDARA_FIXTURES "/app/estrutura_pastas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Backslashes in the fixture become '/', and the list is sorted to match what pastasCriadas
    // returns.
    QStringList esperadas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString& p : esperadas)
        p.replace(u'\\', u'/');
    esperadas.sort();

    QTemporaryDir dir;
    // The delivery root is a <name> folder under the base with IMOVEL_<name> inside it.
    const QString raiz = PastaEntrega(dir.path(), QStringLiteral("Fazenda"));
    EXPECT_EQ(raiz, dir.path() + QStringLiteral("/Fazenda/IMOVEL_Fazenda"));
    CriaEstruturaPastas(raiz);
    const QStringList criadas = pastasCriadas(raiz);
    EXPECT_EQ(criadas, esperadas);
    for (const QString& p : criadas)
        EXPECT_FALSE(p.contains(u'\\')) << p.toStdString();

    // A file placed in a created folder lets the second call prove that nothing is removed or
    // recreated: the tree is the same and the file survives.
    QFile marca(raiz + QStringLiteral("/3-Arquivos_GNSS/C1/Rinex/obs.23o"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.write("x");
    marca.close();
    CriaEstruturaPastas(raiz);
    EXPECT_EQ(pastasCriadas(raiz), criadas);
    EXPECT_TRUE(QFile::exists(marca.fileName()));
}

TEST(EstruturaPastas, PastaQueNaoPodeSerCriadaLevantaErro)
{
    QTemporaryDir dir;
    const QString raiz = dir.filePath(QStringLiteral("IMOVEL_X"));
    QDir().mkpath(raiz);
    // A plain file sits where the 2-Arquivos_Graficos folder belongs, so creating that folder has
    // to fail.
    QFile bloqueio(raiz + QStringLiteral("/2-Arquivos_Graficos"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    try {
        CriaEstruturaPastas(raiz);
        FAIL() << "sem erro";
    } catch (const ErroArquivo& e) {
        // The error must name the blocked path, which is the file's own path.
        EXPECT_EQ(e.arquivo(), bloqueio.fileName());
    }
}

TEST(EstruturaPastas, PastasDosDocumentosFicamNaArvore)
{
    const QStringList arvore = EstruturaPastas();
    // Casts each integer from 0 through ArquivosGnss to PastaNorma.
    for (int i = 0; i <= static_cast<int>(PastaNorma::ArquivosGnss); ++i) {
        const QString p = PastasNorma(static_cast<PastaNorma>(i));
        EXPECT_TRUE(p.endsWith(u'/'));
        // Each document folder ends with '/'; with that slash chopped off, it must appear in the
        // tree list.
        EXPECT_TRUE(arvore.contains(p.chopped(1))) << p.toStdString();
    }
}
