// geooffice-server's object model: projects of a folder, coordinate systems and export settings
// kept across restarts, and the .cst export filtered and projected, as Ostrim reads it.
#include "common/cst_ostrim.h"
#include "common/erros.h"
#include "geodesy/utm.h"
#include "ostrim/objetos_lgo.h"
#include "platform/automation/transporte_local.h"
#include "substitutos/geooffice/escritorio_lgo.h"
#include "substitutos/geooffice/projeto_lgo.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Each test works on a private copy of the fixture folder in a temporary directory, so projects,
// coordinate systems, settings and exported .cst files written by one test never reach another
// test or the fixtures themselves.
class Escritorio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy has to come before reinicia, because the server is built on this path and
        // serves what the folder holds.
        CopiaPasta(QStringLiteral(KELDARA_FIXTURES "/geooffice"), pasta.path());
        reinicia();
    }
    // A new server on the same folder, as after a restart.
    void reinicia()
    {
        // The server is replaced first and the client after it, so the new client talks to the new
        // server's handler; emplace destroys the previous client before the new one takes its
        // place.
        escritorio = std::make_unique<EscritorioLgo>(pasta.path());
        // The client reaches the server through a local transport that calls its handler directly,
        // so every automation call in these tests runs in-process.
        lgo.emplace(std::make_shared<ClienteAutomacao>(std::make_shared<TransporteLocal>(escritorio->tratador())));
    }
    // Exports Obra2 with the settings entry as `ajusta` leaves it; the names of the points exported.
    QStringList exporta(const std::function<void(const ConfiguracaoExportacaoLgo&)>& ajusta)
    {
        // Create is called on every export, with the same template and name, and `ajusta` then
        // sets the fields on the handle it returns.
        const auto cs = lgo->SettingsManager().CustomAsciiExportSettings();
        const auto c = cs.Create(QStringLiteral(KELDARA_DADOS "/lgo8_keldara.frt"), QStringLiteral("Keldara LGO"));
        // The filtering test relies on the handle's current values reaching the export without an
        // Update call, while the restart test shows that only Update makes them persist.
        ajusta(c);
        const QString cst = pasta.filePath(QStringLiteral("Obra2/Obra2.cst"));
        // The export goes into Obra2's own folder and uses the UTM 22S system, which gives the
        // central meridian of −51 checked in CstNasColunasQueOstrimLe.
        lgo->Projects()
            .FindByName(QStringLiteral("Obra2"))
            ->ExportCustomAscii(cst, c, QStringLiteral("SIRGAS 2000 / UTM 22S"));
        QStringList nomes;
        // The file is read back with the same reader the consuming side uses, so a test passes
        // only if the columns land where that reader expects them.
        for (const tPto& p : LeCstOstrim(cst, true))
            nomes << p.Nome;
        return nomes;
    }

    QTemporaryDir pasta;
    std::unique_ptr<EscritorioLgo> escritorio;
    std::optional<AplicacaoLgo> lgo;
};

} // namespace

TEST_F(Escritorio, ProjetosDaPasta)
{
    // Item is 1-based: with two projects, indices 0 and 3 throw, and FindByName returns an empty
    // result for an unknown name instead of throwing.
    const ProjetosLgo ps = lgo->Projects();
    ps.LoadAll();
    ASSERT_EQ(ps.Count(), 2);
    EXPECT_EQ(ps.Item(1).Name(), QStringLiteral("Obra1"));
    EXPECT_EQ(ps.Item(2).Name(), QStringLiteral("Obra2"));
    EXPECT_THROW(ps.Item(0), ErroAutomacao);
    EXPECT_THROW(ps.Item(3), ErroAutomacao);
    EXPECT_FALSE(ps.FindByName(QStringLiteral("Obra3")));
    const ProjetoLgo p = *ps.FindByName(QStringLiteral("Obra1"));
    // The project path keeps a trailing slash after the folder name.
    EXPECT_EQ(p.Path(), pasta.path() + QStringLiteral("/Obra1/"));
    EXPECT_EQ(p.CoordSystem().Name(), QStringLiteral("SIRGAS 2000 / UTM 23S"));
    EXPECT_EQ(p.CoordSystem().GeoidModelName(), QStringLiteral("MAPGEO2015"));
}

// Four bad project files sit next to the two good ones, and each bad one must be skipped with
// exactly one warning while the good ones are still listed in order.
TEST_F(Escritorio, ProjetoDefeituosoFicaDeForaEOsOutrosSaoServidos)
{
    QDir(pasta.path()).mkpath(QStringLiteral("Ruim"));
    GravaBytesArquivo(pasta.filePath(QStringLiteral("Ruim/projeto.lgo")), "nome=Ruim\r\nlinha sem igual\r\n");
    // a FIFO and a device in place of the file: neither blocks nor grows without end
    QDir(pasta.path()).mkpath(QStringLiteral("Fila"));
    // A FIFO would wait forever for a writer if it were opened and read like a file, so this case
    // checks that the scan does not block on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(pasta.filePath(QStringLiteral("Fila/projeto.lgo"))).constData(), 0600), 0);
    QDir(pasta.path()).mkpath(QStringLiteral("Zero"));
    // /dev/zero never reaches end of file, so reading it without a limit would grow without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pasta.filePath(QStringLiteral("Zero/projeto.lgo"))));
    QDir(pasta.path()).mkpath(QStringLiteral("Longa"));
    // This line is ten bytes over kLarguraLinhaLgo and has no line break.
    GravaBytesArquivo(pasta.filePath(QStringLiteral("Longa/projeto.lgo")), QByteArray(kLarguraLinhaLgo + 10, 'n'));

    ASSERT_NO_THROW(reinicia());
    const ProjetosLgo ps = lgo->Projects();
    ASSERT_EQ(ps.Count(), 2);
    EXPECT_EQ(ps.Item(1).Name(), QStringLiteral("Obra1"));
    EXPECT_EQ(ps.Item(2).Name(), QStringLiteral("Obra2"));
    const QStringList avisos = escritorio->avisos();
    // The joined warnings are printed on failure, and each one is matched to its folder by the
    // path it contains.
    ASSERT_EQ(avisos.size(), 4) << avisos.join(u'\n').toStdString();
    for (const char* nome : {"Fila", "Longa", "Ruim", "Zero"})
        EXPECT_EQ(avisos.filter(QString::fromLatin1(nome) + QStringLiteral("/projeto.lgo")).size(), 1) << nome;
}

TEST_F(Escritorio, SistemasEConfiguracoesSobrevivemAoReinicio)
{
    const SistemasCoordenadasLgo ss = lgo->CoordSystems();
    const int antes = ss.Count();
    // The same name is rejected on a second Create, and deleting a name that does not exist throws
    // too; neither error changes the count checked after the restart.
    ss.Create(QStringLiteral("Meu"), QStringLiteral("SIRGAS 2000"), QStringLiteral("GRS 1980"),
        QStringLiteral("UTM 24S"), {}, {}, {});
    EXPECT_THROW(ss.Create(QStringLiteral("Meu"), {}, {}, {}, {}, {}, {}), ErroAutomacao);
    EXPECT_THROW(ss.Delete(QStringLiteral("Nenhum")), ErroAutomacao);
    auto c = lgo->SettingsManager().CustomAsciiExportSettings().Create(
        QStringLiteral("/m.frt"), QStringLiteral("Keldara LGO"));
    c.SetPointType(1);
    c.AddManualPointClass(8);
    c.AddManualPointClass(4);
    c.SetExcludeDeactivatedPoints(true);
    c.Update();
    c.SetPointClass(7); // not kept: no Update

    reinicia();
    const SistemasCoordenadasLgo ss2 = lgo->CoordSystems();
    ASSERT_EQ(ss2.Count(), antes + 1);
    EXPECT_EQ(ss2.Find(QStringLiteral("Meu"))->ProjectionName(), QStringLiteral("UTM 24S"));
    const auto c2 = *lgo->SettingsManager().CustomAsciiExportSettings().Find(QStringLiteral("Keldara LGO"));
    EXPECT_EQ(c2.TemplateFileName(), QStringLiteral("/m.frt"));
    EXPECT_EQ(c2.PointType(), 1);
    EXPECT_EQ(c2.PointClass(), 100);
    EXPECT_TRUE(c2.ExcludeDeactivatedPoints());
    ss2.Delete(QStringLiteral("Meu"));
    reinicia();
    // The deletion is kept too: after a second restart the system can no longer be found.
    EXPECT_FALSE(lgo->CoordSystems().Find(QStringLiteral("Meu")));
}

TEST_F(Escritorio, ExportacaoFiltraPorClasseEAtivo)
{
    using L = QStringList;
    // (class, type, manual classes, exclude deactivated) → points
    const std::tuple<int, int, QList<int>, bool, L> casos[] = {
        {100, 0, {}, false, L {"C8", "M4", "A7", "S3", "E1"}},
        {300, 0, {}, true, L {"C8", "A7", "S3", "E1"}},
        {7, 0, {}, false, L {"A7"}},
        {4, 0, {}, true, L {}},
        {100, 1, {8, 4}, false, L {"C8", "M4"}},
        {100, 1, {8, 4}, true, L {"C8"}},
    };
    for (const auto& [classe, tipo, manuais, exclui, esperado] : casos) {
        const QStringList nomes = exporta([&](const ConfiguracaoExportacaoLgo& c) {
            c.SetPointClass(classe);
            c.SetPointType(tipo);
            // Manual classes 1 to 8 are cleared first, so no class left from an earlier case on
            // the same named entry can widen this case's filter.
            for (const int m : {1, 2, 3, 4, 5, 6, 7, 8})
                c.RemoveManualPointClass(m);
            for (const int m : manuais)
                c.AddManualPointClass(m);
            c.SetExcludeDeactivatedPoints(exclui);
        });
        EXPECT_EQ(nomes, esperado) << classe << " " << tipo << " " << exclui;
    }
}

TEST_F(Escritorio, CstNasColunasQueOstrimLe)
{
    exporta([](const ConfiguracaoExportacaoLgo&) {});
    const QString cst = pasta.filePath(QStringLiteral("Obra2/Obra2.cst"));
    const tPontos pontos = LeCstOstrim(cst, true);
    ASSERT_EQ(pontos.size(), 5);
    // The ellipsoid semi-axes are those of GRS 1980; with central meridian −51, C8's latitude and
    // longitude must project to the exported easting and northing within 0.1 mm.
    const ProjecaoUtm utm({6378137.0, 6356752.31414}, FatorEscalaUtm, -51);
    const PontoUtm c8 = utm.Direta(-25.4, -49.27);
    EXPECT_NEAR(double(pontos[0].Este), c8.este, 0.0001);
    EXPECT_NEAR(double(pontos[0].Norte), c8.norte, 0.0001);
    EXPECT_DOUBLE_EQ(double(pontos[0].Cota), 917.1);
    EXPECT_EQ(pontos[0].Descricao, QStringLiteral("MARCO"));
    EXPECT_EQ(pontos[0].Gnss->Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(pontos[0].Gnss->MeridianoCentral, QStringLiteral("-51"));
    // The method codes LG1 and LG2 are the ones the exporter derives, according to the comments
    // here, from the baseline length and the occupation time; points with no occupation get an
    // empty method.
    EXPECT_EQ(pontos[0].Metodo, QStringLiteral("LG1")); // 25 km
    EXPECT_EQ(pontos[1].Descricao, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(double(pontos[1].Cota), 921.2); // no orthometric height: the ellipsoidal one
    EXPECT_EQ(pontos[1].Metodo, QStringLiteral("LG2"));
    EXPECT_EQ(pontos[1].Gnss->Imagem, pasta.filePath(QStringLiteral("Obra2/Obra2.foto1.jpg")));
    EXPECT_EQ(pontos[2].Descricao, QStringLiteral("A-7"));
    EXPECT_EQ(pontos[2].Metodo, QString()); // no occupation
    EXPECT_EQ(pontos[4].Metodo, QStringLiteral("LG2")); // a negative time counts 0
    // The raw-file field carries the project name after a fixed prefix.
    EXPECT_EQ(pontos[4].Gnss->ArquivoBruto, QStringLiteral("LEICA LGO - PROJETO: Obra2"));
}

TEST_F(Escritorio, ExportacaoRecusadaNaoExecutaOModelo)
{
    const QString modelo = pasta.filePath(QStringLiteral("ruim.frt"));
    // The template's second line holds shell substitution text; the test only requires the export
    // to be refused with the template file named in the message.
    GravaBytesArquivo(modelo, "P: 3 15 nome\r\nP: 18 15 $(rm -rf /)\r\n");
    const auto c = lgo->SettingsManager().CustomAsciiExportSettings().Create(modelo, QStringLiteral("X"));
    const ProjetoLgo p = *lgo->Projects().FindByName(QStringLiteral("Obra1"));
    try {
        p.ExportCustomAscii(pasta.filePath(QStringLiteral("a.cst")), c, QStringLiteral("SIRGAS 2000 / UTM 23S"));
        FAIL();
    } catch (const ErroAutomacao& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("ruim.frt"))) << e.mensagem().toStdString();
    }
    c.SetTemplateFileName(QStringLiteral(KELDARA_DADOS "/lgo_keldara.frt"));
    lgo->CoordSystems().Create(QStringLiteral("Sem elipsoide"), QStringLiteral("X"), QStringLiteral("Bessel"),
        QStringLiteral("UTM 23S"), {}, {}, {});
    EXPECT_THROW(p.ExportCustomAscii(pasta.filePath(QStringLiteral("a.cst")), c, QStringLiteral("Sem elipsoide")),
        ErroAutomacao);
    EXPECT_THROW(
        p.ExportCustomAscii(pasta.filePath(QStringLiteral("a.cst")), c, QStringLiteral("SIRGAS 2000 sem projeção")),
        ErroAutomacao);
    // None of the three refused exports may leave a partial output file behind.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("a.cst"))));
}
