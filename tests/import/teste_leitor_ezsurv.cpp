// The EZSurv project file: sites projected on the project's meridian, GPS times in UTC, the base
// of each baseline, and the import into the drawing.
#include "cad/desenho_projeto.h"
#include "common/ponto_vertice.h"
#include "import/comando_importacao.h"
#include "import/leitor_ezsurv.h"
#include "import/ui/frm_importar_pontos.h"
#include "tests/arquivos_teste.h"
#include "tests/cad/cad_falso.h"
#include "tests/import/relatorios_xml_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QString FixturesEzsurv = QStringLiteral(KELDARA_FIXTURES "/importacao/");
const ProjetoGeodesico Sirgas45 {0, QStringLiteral("45° W")};

QString GravaEzsurv(const QTemporaryDir& pasta, const QString& nome, const QByteArray& bytes)
{
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// A project of one site, its occupation and its baseline, with `sitio` as the site's lines.
QByteArray Projeto(const QByteArray& sitio, const QByteArray& motor = "GTR Processor")
{
    return "<?xml version=\"1.0\"?>\n<Project>\n<Engine Name=\"" + motor
        + "\"/>\n<SiteOccupations>\n<SiteOccupation>\n<ReferenceSite Uid=\"S1\"/>\n<Id Uid=\"O1\"/>\n"
          "<StartTime GPSWeek=\"2300\" GPSSecond=\"100\"/>\n<EndTime GPSWeek=\"2300\" GPSSecond=\"1300\"/>\n"
          "</SiteOccupation>\n</SiteOccupations>\n<Sites>\n"
        + sitio + "</Sites>\n</Project>\n";
}

struct SemAvisosEzsurv : AvisosConexaoCad {
    void CadNaoEncontrado() override { }
    void CadOcupado() override { }
    void CadConectado(const tAcadParams&) override { }
};

struct ConfirmaEzsurv : AssistenteImportacao {
    bool ConfirmaPontos(tPontos&, const QString&, const QString&, const OpcoesAssistente&) override
    {
        ++chamadas;
        return true;
    }
    int chamadas = 0;
};

} // namespace

TEST(LeEzsurvXml, SitiosOcupacoesELinhasDeBase)
{
    const LeituraPontos r = LeEzsurvXml(FixturesEzsurv + QStringLiteral("levantamento_gtr.spr.xml"), Sirgas45);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 3);
    const tPto& r1 = r.pontos[0];
    const tPto& r2 = r.pontos[1];
    const tPto& base = r.pontos[2];
    EXPECT_EQ(r1.Nome, QStringLiteral("R-0001"));
    EXPECT_EQ(r1.NomeOriginal, QStringLiteral("R-0001"));
    // -15.5, -47.9 on GRS80 and 45° W: zone 23
    EXPECT_NEAR(double(r1.Este), 188849.945, 0.001);
    EXPECT_NEAR(double(r1.Norte), 8284264.930, 0.001);
    EXPECT_DOUBLE_EQ(double(r1.Cota), 1012.345);
    EXPECT_EQ(r1.Gnss->MeridianoCentral, QStringLiteral("-45"));
    EXPECT_EQ(r1.Gnss->Datum, QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(r1.SigmaNorte, QStringLiteral("0.004"));
    EXPECT_EQ(r1.SigmaEste, QStringLiteral("0.003"));
    EXPECT_EQ(r1.SigmaCota, QStringLiteral("0.011"));
    EXPECT_EQ(r1.Gnss->TipoSolucao, QStringLiteral("L1 FIXED"));
    EXPECT_EQ(r1.Gnss->MetodoGps, QStringLiteral("Static"));
    EXPECT_EQ(r1.Gnss->UidSitio, QStringLiteral("{S-0001}"));
    EXPECT_EQ(r1.Gnss->UidOcupacao, QStringLiteral("{O-0001}"));
    // week 1800, 345600 to 349200 s: an hour, 16 leap seconds in 2014
    EXPECT_EQ(r1.Gnss->TempoRastreio, QStringLiteral("01:00:00"));
    EXPECT_EQ(r1.Gnss->DataOcupacao, QStringLiteral("09/07/2014 23:59:44"));
    // its base stands after it in the file
    EXPECT_EQ(r1.Gnss->PontoOrigem, QStringLiteral("BASE-GO"));
    EXPECT_EQ(r1.Gnss->LinhaBase, QStringLiteral("32145.678"));

    // a site of zone 24 on the project's meridian, not its own 39° W
    EXPECT_NEAR(double(r2.Este), 768200, 1000);
    EXPECT_EQ(r2.Gnss->MeridianoCentral, QStringLiteral("-45"));
    // across the week's end; 18 leap seconds in 2024
    EXPECT_EQ(r2.Gnss->TempoRastreio, QStringLiteral("00:36:40"));
    EXPECT_EQ(r2.Gnss->DataOcupacao, QStringLiteral("10/02/2024 23:46:22"));
    EXPECT_EQ(r2.Gnss->PontoOrigem, QStringLiteral("BASE-GO"));

    EXPECT_EQ(base.Nome, QStringLiteral("BASE-GO"));
    EXPECT_TRUE(base.Gnss->PontoOrigem.isEmpty());
    EXPECT_EQ(base.Gnss->TempoRastreio, QStringLiteral("05:33:20")); // 20000.5 s: the half second not shown
    EXPECT_EQ(base.Gnss->DataOcupacao, QStringLiteral("09/07/2014 22:26:24"));

    // on SAD 69 the same site moves
    const LeituraPontos sad
        = LeEzsurvXml(FixturesEzsurv + QStringLiteral("levantamento_gtr.spr.xml"), {1, QStringLiteral("45° W")});
    ASSERT_EQ(sad.pontos.size(), 3);
    EXPECT_EQ(sad.pontos[0].Gnss->Datum, QStringLiteral("SAD69"));
    EXPECT_GT(std::abs(double(sad.pontos[0].Norte - r1.Norte)), 0.5);
}

TEST(LeEzsurvXml, FaltasNomeiamArquivoLinhaECampo)
{
    QTemporaryDir pasta;
    const QByteArray sitio = "<Site SolutionType=\"L1 FIXED\" Source=\"Static\">\n<Id Name=\"P1\" Uid=\"S1\"/>\n"
                             "<Position Latitude=\"%1\" Longitude=\"-47.9\" EllHeight=\"10\"/>\n</Site>\n";
    const struct {
        QByteArray arquivo;
        ProjetoGeodesico projeto;
        int linha;
        const char* campo;
        const char* valor;
        const char* motivo; // of the first case, the whole message
    } casos[] = {
        {Projeto(QByteArray(sitio).replace("%1", "-15.5"), "Other Engine"), Sirgas45, 0, "", nullptr,
            "Este arquivo não é um arquivo válido XML do EZSurv. Importação de pontos Abortada!!!"},
        {Projeto(QByteArray(sitio).replace("%1", "-15.5x")), Sirgas45, 15, "Latitude", "-15.5x", "não é um número"},
        {Projeto(QByteArray(sitio).replace("%1", "-15.5")), {0, QString()}, 0, "", nullptr, "meridiano central"},
        {Projeto("<Site>\n<Position>\n</Site>\n"), Sirgas45, 15, "", nullptr, "não é um XML válido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const QString arquivo = GravaEzsurv(pasta, QStringLiteral("obra.spr.xml"), c.arquivo);
        ConfirmaEzsurv a;
        try {
            ConverteEzsurvXml(arquivo, c.projeto, a, {});
            ADD_FAILURE() << "importou";
        } catch (const ErroImportacao& e) {
            ASSERT_EQ(e.erros().size(), 1);
            const ErroLeitura& f = e.erros()[0];
            EXPECT_EQ(f.linha, c.linha);
            EXPECT_EQ(f.campo, QString::fromUtf8(c.campo));
            EXPECT_EQ(f.valor, c.valor ? QString::fromUtf8(c.valor) : QString());
            if (&c == &casos[0]) { // the program's own words, nothing else
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.motivo));
            } else {
                EXPECT_TRUE(f.mensagem().contains(QString::fromUtf8(c.motivo))) << f.mensagem().toStdString();
                EXPECT_TRUE(f.mensagem().contains(u"obra.spr.xml")) << f.mensagem().toStdString();
            }
        }
        EXPECT_EQ(a.chamadas, 0);
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("obra.spr.xyz"))));
    }
}

// The occupation's duration is shown to the second after rounding to the millisecond; a GPS time
// that is not a number leaves the duration and the date empty and stops nothing.
TEST(LeEzsurvXml, TemposDaOcupacao)
{
    QTemporaryDir pasta;
    const QByteArray sitio = "<Site SolutionType=\"L1 FIXED\" Source=\"Static\">\n<Id Name=\"P1\" Uid=\"S1\"/>\n"
                             "<Position Latitude=\"-15.5\" Longitude=\"-47.9\" EllHeight=\"10\"/>\n</Site>\n";
    const struct {
        const char *semana, *inicio, *fim, *duracao, *data;
        const char* semanaFim = nullptr; // none: the start week
    } casos[] = {
        {"1800", "345600", "349199.9994", "00:59:59", "09/07/2014 23:59:44"},
        {"1800", "345600", "349199.9996", "01:00:00", "09/07/2014 23:59:44"},
        {"18x0", "345600", "349200", "", ""},
        {"1800", "", "349200", "", ""},
        {"1800", "345600", "fim", "", ""},
        {"1800", "345600", "349200", "", "", "18x0"},
        {"1800", "604000", "200", "00:16:40", "12/07/2014 23:46:24", "1801"},
    };
    for (const auto& c : casos) {
        QByteArray xml = Projeto(sitio);
        xml.replace("GPSWeek=\"2300\" GPSSecond=\"100\"",
               "GPSWeek=\"" + QByteArray(c.semana) + "\" GPSSecond=\"" + QByteArray(c.inicio) + "\"")
            .replace("GPSWeek=\"2300\" GPSSecond=\"1300\"",
                (c.semanaFim ? "GPSWeek=\"" + QByteArray(c.semanaFim) + "\" " : QByteArray()) + "GPSSecond=\""
                    + QByteArray(c.fim) + "\"");
        SCOPED_TRACE(xml.toStdString());
        const LeituraPontos r = LeEzsurvXml(GravaEzsurv(pasta, QStringLiteral("t.spr.xml"), xml), Sirgas45);
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 1);
        EXPECT_EQ(r.pontos[0].Gnss->TempoRastreio, QString::fromUtf8(c.duracao));
        EXPECT_EQ(r.pontos[0].Gnss->DataOcupacao, QString::fromUtf8(c.data));
    }
}

// The site's uid is the one on the line of its name, not another on its opening line.
TEST(LeEzsurvXml, UidDoSitioAoLadoDoNome)
{
    QTemporaryDir pasta;
    const QByteArray sitio = "<Site Uid=\"OUTRO\" SolutionType=\"L1 FIXED\" Source=\"Static\">\n"
                             "<Id Name=\"P1\" Uid=\"S1\"/>\n"
                             "<Position Latitude=\"-15.5\" Longitude=\"-47.9\" EllHeight=\"10\"/>\n</Site>\n";
    const LeituraPontos r = LeEzsurvXml(GravaEzsurv(pasta, QStringLiteral("u.spr.xml"), Projeto(sitio)), Sirgas45);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 1);
    EXPECT_EQ(r.pontos[0].Gnss->UidSitio, QStringLiteral("S1"));
    EXPECT_EQ(r.pontos[0].Gnss->TempoRastreio, QStringLiteral("00:20:00"));
}

TEST(ImportaPontosNoDesenho, ProjetoEzsurvViraVertices)
{
    QTemporaryDir pasta;
    const QString xml = pasta.filePath(QStringLiteral("levantamento_gtr.spr.xml"));
    ASSERT_TRUE(QFile::copy(FixturesEzsurv + QStringLiteral("levantamento_gtr.spr.xml"), xml));
    const QString desenho = pasta.filePath(QStringLiteral("Projeto.dxf"));
    CadFalso cad({QStringLiteral("AutoCAD.Application")});
    tAcadParams params;
    SemAvisosEzsurv avisos;
    const LigacaoCad ligacao {params, cad, avisos};
    ASSERT_TRUE(CriaDesenhoProjeto(ligacao, desenho));

    TfrmImportarPontos assistente;
    const QString xyz = ConverteEzsurvXml(xml, Sirgas45, assistente, {QStringLiteral("ABC"), true});
    EXPECT_EQ(xyz, pasta.filePath(QStringLiteral("levantamento_gtr.spr.xyz")));
    ASSERT_TRUE(ImportaPontosNoDesenho(ligacao, desenho, xyz));

    const Documento& d = *cad.estado.ativo();
    int vertices = 0;
    for (const Handle h : d.emOrdem()) {
        const Entidade& e = *d.entidade(h);
        if (e.tipo != TipoEntidade::Ponto || e.layer.compare(u"Ponto", Qt::CaseInsensitive) != 0)
            continue;
        ++vertices;
        if (const auto x = e.xdata.registro(CodificaNomeXData(QStringLiteral("R-0001")))) {
            EXPECT_NEAR(e.p0.x, 188849.945, 0.001);
            EXPECT_NEAR(e.p0.y, 8284264.930, 0.001);
            EXPECT_EQ(
                x->grupos[2].valor.toString(), QStringLiteral("XML - EZSURV - Arquivo: levantamento_gtr.spr.xml"));
            EXPECT_EQ(x->grupos[11].valor.toString(), QStringLiteral("-45"));
        }
    }
    EXPECT_EQ(vertices, 3);
}

// The report's buffer is kept from one read to the next: a smaller report read after a larger one
// gives what it gives alone, and the values its sites repeat are one text that the points share.
TEST(LeEzsurvXml, LeiturasSeguidasEValoresRepetidosCompartilhados)
{
    QTemporaryDir pasta;
    const QByteArray sitio = "<Site SolutionType=\"L1 FIXED\" Source=\"Static\">\n<Id Name=\"P%1\" Uid=\"S%1\"/>\n"
                             "<Position Latitude=\"-15.5\" Longitude=\"-47.9\" EllHeight=\"10\"/>\n"
                             "<StandardDeviation Latitude=\"0.004\" Longitude=\"0.003\" Height=\"0.011\"/>\n</Site>\n";
    const QString pequeno = GravaEzsurv(pasta, QStringLiteral("pequeno.spr.xml"),
        Projeto(QByteArray(sitio).replace("%1", "1") + QByteArray(sitio).replace("%1", "2")));
    QByteArray sitios;
    for (int i = 3; i < 400; ++i)
        sitios += QByteArray(sitio).replace("%1", QByteArray::number(i));
    const QString grande = GravaEzsurv(pasta, QStringLiteral("grande.spr.xml"), Projeto(sitios));
    const auto campos = [](const LeituraPontos& r) {
        QList<QVariantList> c;
        for (const tPto& p : r.pontos)
            c << XDataVertice(p).valores + QVariantList {double(p.Este), p.Gnss->TipoSolucao, p.Gnss->UidSitio};
        return c;
    };

    const LeituraPontos antes = LeEzsurvXml(pequeno, Sirgas45);
    ASSERT_TRUE(antes.erros.isEmpty());
    ASSERT_EQ(antes.pontos.size(), 2);
    EXPECT_EQ(LeEzsurvXml(grande, Sirgas45).pontos.size(), 397);
    const LeituraPontos depois = LeEzsurvXml(pequeno, Sirgas45);
    EXPECT_TRUE(depois.erros.isEmpty());
    EXPECT_EQ(campos(depois), campos(antes));

    const tPto& a = depois.pontos[0];
    const tPto& b = depois.pontos[1];
    EXPECT_EQ(a.SigmaNorte, QStringLiteral("0.004"));
    EXPECT_EQ(a.SigmaNorte.constData(), b.SigmaNorte.constData());
    EXPECT_EQ(a.Gnss->TipoSolucao.constData(), b.Gnss->TipoSolucao.constData());
    EXPECT_EQ(a.Gnss->MetodoGps.constData(), b.Gnss->MetodoGps.constData());
    EXPECT_NE(a.Gnss->UidSitio, b.Gnss->UidSitio);
}

// A project through the wizard (every point coded, so not shown) to the point file, compared byte
// for byte with the file written by hand from the column table; east and north are the exact
// transverse Mercator of GeographicLib on GRS80 and 45° W, to the millimetre. A site's first
// occupation is its own: a later one and its baseline are not.
TEST(ConverteEzsurvXml, PontoAPontoComoOArquivoEsperado)
{
    QTemporaryDir pasta;
    const QString xml = pasta.filePath(QStringLiteral("ezsurv_projeto_brasilia.spr.xml"));
    ASSERT_TRUE(QFile::copy(FixturesEzsurv + QStringLiteral("ezsurv_projeto_brasilia.spr.xml"), xml));
    TfrmImportarPontos assistente;
    const QString xyz = ConverteEzsurvXml(xml, Sirgas45, assistente, {QStringLiteral("ABC"), true});
    ASSERT_EQ(xyz, pasta.filePath(QStringLiteral("ezsurv_projeto_brasilia.spr.xyz")));
    EXPECT_EQ(BytesArquivo(xyz), BytesArquivo(FixturesEzsurv + QStringLiteral("ezsurv_projeto_brasilia.spr.xyz")));

    ComparaOcupacoes(LeEzsurvXml(xml, Sirgas45).pontos,
        {
            {"Fixed coordinates", "Control", "", "05:45:00", "", "{0C01}"},
            {"L1/L2 FIXED", "Static", "1523.418", "00:20:00", "", "{0C02}"},
            {"L1 FLOAT", "Stop and Go", "912.774", "00:03:30", "", "{0C03}"},
        });
}

// The project in every encoding a Windows program writes gives the same points; a UTF-16 file
// also without its byte-order mark.
TEST(LeEzsurvXml, MesmosPontosEmCadaCodificacao)
{
    QTemporaryDir pasta;
    const QString texto
        = QString::fromUtf8(BytesArquivo(FixturesEzsurv + QStringLiteral("ezsurv_projeto_brasilia.spr.xml")))
              .replace(QStringLiteral("\"R2\""), QStringLiteral("\"Açude\""));
    for (const auto& c : CodificacoesXml(texto, QStringLiteral("utf-8"))) {
        SCOPED_TRACE(c.caso);
        const LeituraPontos r = LeEzsurvXml(GravaEzsurv(pasta, QStringLiteral("obra.spr.xml"), c.bytes), Sirgas45);
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        ASSERT_EQ(r.pontos.size(), 3);
        EXPECT_EQ(r.pontos[2].Nome, QStringLiteral("Açude"));
        EXPECT_EQ(r.pontos[2].NomeOriginal, QStringLiteral("Açude"));
        EXPECT_EQ(r.pontos[2].Gnss->PontoOrigem, QStringLiteral("BASE"));
        EXPECT_NEAR(double(r.pontos[2].Norte), 8251292.168, 0.001);
        EXPECT_EQ(r.pontos[2].Gnss->DataOcupacao, QStringLiteral("06/12/2023 14:59:42"));
    }
}

// What a site's lines say, and only they: the solution and source of its opening line (not of an
// element inside it), and a site met again under the same name keeps the duration and date of the
// first while its own occupation's times are not numbers.
TEST(LeEzsurvXml, CamposDoSitioSoDasSuasLinhas)
{
    QTemporaryDir pasta;
    const QByteArray outraOcupacao = "<SiteOccupation>\n<ReferenceSite Uid=\"S2\"/>\n<Id Uid=\"O2\"/>\n"
                                     "<StartTime GPSWeek=\"2300\" GPSSecond=\"x\"/>\n"
                                     "<EndTime GPSWeek=\"2300\" GPSSecond=\"1300\"/>\n</SiteOccupation>\n";
    const QByteArray posicao = "<Position Latitude=\"-15.5\" Longitude=\"-47.9\" EllHeight=\"10\" "
                               "Source=\"Computed\" SolutionType=\"Adjusted\"/>\n";
    const QByteArray sitios = "<Site SolutionType=\"L1 FIXED\" Source=\"Static\">\n<Id Name=\"P1\" Uid=\"S1\"/>\n"
        + posicao + "</Site>\n<Site>\n<Id Name=\"P1\" Uid=\"S2\"/>\n" + posicao + "</Site>\n";
    QByteArray xml = Projeto(sitios);
    xml.replace("</SiteOccupations>", outraOcupacao + "</SiteOccupations>");
    const LeituraPontos r = LeEzsurvXml(GravaEzsurv(pasta, QStringLiteral("s.spr.xml"), xml), Sirgas45);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 1);
    const tGnssPto& g = *r.pontos[0].Gnss;
    EXPECT_TRUE(g.TipoSolucao.isEmpty()) << g.TipoSolucao.toStdString();
    EXPECT_TRUE(g.MetodoGps.isEmpty()) << g.MetodoGps.toStdString();
    EXPECT_EQ(g.UidSitio, QStringLiteral("S2"));
    EXPECT_EQ(g.UidOcupacao, QStringLiteral("O2"));
    EXPECT_EQ(g.TempoRastreio, QStringLiteral("00:20:00"));
    EXPECT_FALSE(g.DataOcupacao.isEmpty());
}

// Sites are the elements of the sites section: a "Site" elsewhere in the project (its settings)
// is no point.
TEST(LeEzsurvXml, SitiosSoDaSecaoDeSitios)
{
    QTemporaryDir pasta;
    const QByteArray sitio = "<Site SolutionType=\"L1 FIXED\" Source=\"Static\">\n<Id Name=\"P1\" Uid=\"S1\"/>\n"
                             "<Position Latitude=\"-15.5\" Longitude=\"-47.9\" EllHeight=\"10\"/>\n</Site>\n";
    QByteArray xml = Projeto(sitio);
    xml.replace("<SiteOccupations>",
        "<Settings>\n<Site Name=\"Escritório Brasília\" Uid=\"E1\"/>\n</Settings>\n<SiteOccupations>");
    const LeituraPontos r = LeEzsurvXml(GravaEzsurv(pasta, QStringLiteral("s.spr.xml"), xml), Sirgas45);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    ASSERT_EQ(r.pontos.size(), 1);
    EXPECT_EQ(r.pontos[0].Nome, QStringLiteral("P1"));
}
