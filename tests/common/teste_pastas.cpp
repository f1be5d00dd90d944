/*
 * Checks how stored paths are resolved. A drive followed by the keldara folder goes to the test's
 * base folder, a drive followed by Projetos_Geo goes under the home folder, and other paths only
 * have their slashes turned. CaminhoParaGravar goes the other way for paths inside the base. The
 * fixture creates Modelos/a.docx so that lookups of names that exist can be checked.
 */
#include "common/pastas.h"
#include "tests/pasta_base_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class Pastas : public ::testing::Test
{
protected:
    // Creates an empty Modelos/a.docx in the base folder; the file only needs to exist.
    void SetUp() override
    {
        QDir(base.path()).mkpath("Modelos");
        QFile f(base.path() + "/Modelos/a.docx");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Its path is what PastaBase must return.
    PastaBaseTemporaria base;
};
} // namespace

TEST_F(Pastas, CaminhosGravadosVaoParaAPastaBase)
{
    EXPECT_EQ(PastaBase(), base.path());
    EXPECT_EQ(ResolveCaminho(R"(c:\keldara\X.tbp)"), base.path() + "/X.tbp");
    EXPECT_EQ(ResolveCaminho(R"(C:\Keldara\Modelos\a.docx)"), base.path() + "/Modelos/a.docx");
    // A missing component is found without regard to case.
    EXPECT_EQ(ResolveCaminho(R"(D:\KELDARA\modelos\A.DOCX)"), base.path() + "/Modelos/a.docx");
    EXPECT_EQ(ResolveCaminho(R"(c:\keldara)"), base.path());
    // Projetos_Geo resolves under the home folder, not the base.
    EXPECT_EQ(ResolveCaminho(R"(C:\Projetos_Geo\Faz\Faz.prg)"), QDir::homePath() + "/Projetos_Geo/Faz/Faz.prg");
    EXPECT_EQ(CaminhoBase(R"(Modelos\a.docx)"), base.path() + "/Modelos/a.docx");
}

TEST_F(Pastas, SoUnidadeSeguidaDaPastaInteiraEhTraduzida)
{
    const QString projetos = QDir::homePath() + "/Projetos_Geo";
    // Only a drive letter, colon, slash and the whole folder name are translated. A run of mixed
    // slashes counts as one, and a trailing line break is dropped.
    const struct {
        const char* gravado;
        QString esperado;
    } casos[] = {
        {R"(c:/\\keldara//\X.tbp)", base.path() + "/X.tbp"}, // any run of either slash
        {R"(c:\keldara\)", base.path()}, {"c:\\keldara\\X.tbp\n", base.path() + "/X.tbp"},
        {R"(z:\PROJETOS_GEO)", projetos}, {R"(c:\keldarax\X.tbp)", "c:/keldarax/X.tbp"}, // another folder
        {R"(c:keldara\X.tbp)", "c:keldara/X.tbp"}, // no slash after the drive
        {R"(1:\keldara\X.tbp)", "1:/keldara/X.tbp"}, {R"(\keldara\X.tbp)", "/keldara/X.tbp"},
        {"c:\\keldara\\a\nb", "c:/keldara/a\nb"}, // a line break inside is no stored path
    };
    for (const auto& c : casos)
        EXPECT_EQ(ResolveCaminho(QString::fromUtf8(c.gravado)), c.esperado) << c.gravado;
}

TEST_F(Pastas, CaminhoNativoPassaECaminhoNaBaseVoltaAoFormatoGravado)
{
    EXPECT_EQ(ResolveCaminho("/tmp/x/y.prg"), "/tmp/x/y.prg");
    EXPECT_EQ(CaminhoParaGravar("/tmp/x/y.prg"), "/tmp/x/y.prg");
    EXPECT_EQ(CaminhoParaGravar(base.path() + "/Modelos/a.docx"), R"(c:\keldara\Modelos\a.docx)");
    EXPECT_EQ(CaminhoParaGravar(base.path()), R"(c:\keldara)");
    // base.path() followed by "x/y" is a sibling folder that only shares the prefix, so it stays
    // native.
    EXPECT_EQ(CaminhoParaGravar(base.path() + "x/y"), base.path() + "x/y");
}
