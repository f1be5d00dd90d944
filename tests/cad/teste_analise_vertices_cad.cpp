// The snapping of an area's vertices onto the certified vertices near them, in the CAD program
// linked in-process.
#include "cad/analise_vertices_cad.h"
#include "cad/blocos_vertice.h"
#include "cad/codigos/codigos_vertice.h"
#include "cad/planilha_area_cad.h"
#include "cad/pontos_vertice.h"
#include "common/grade_texto.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{
// Test point with a fixed elevation of 800 and method PG1; callers override the GNSS data, sigma
// and method where a case needs them.
tPto Ponto(const QString& nome, double este, double norte)
{
    tPto p;
    p.Nome = nome;
    p.Este = este;
    p.Norte = norte;
    p.Cota = 800;
    p.Metodo = QStringLiteral("PG1");
    return p;
}

enum class RespostaTeste { Sim, Nao, Falha };

// Each question is logged as "title|text" before the answer is chosen, so the failing case still
// leaves its question behind.
struct PerguntasTeste : PerguntasCaptura {
    bool pergunta(const QString& titulo, const QString& texto) override
    {
        perguntas << titulo + u'|' + texto;
        if (resposta == RespostaTeste::Falha)
            throw Erro(QStringLiteral("falha"));
        return resposta == RespostaTeste::Sim;
    }
    void aviso(const QString& titulo, const QString& texto) override { avisos << titulo + u'|' + texto; }
    RespostaTeste resposta = RespostaTeste::Sim;
    QStringList perguntas, avisos;
};

// The vertex marks of the drawing: block name and insertion point.
QStringList Marcas(Documento& doc)
{
    // Only insertions count; coordinates have three decimals, as in "VERTICE_TIPO_P 500000.000
    // 8000000.000".
    QStringList r;
    for (Handle h : doc.emOrdem())
        if (const Entidade* e = doc.entidade(h); e->tipo == TipoEntidade::Insercao)
            r << QStringLiteral("%1 %2 %3").arg(e->nomeBloco).arg(e->p0.x, 0, 'f', 3).arg(e->p0.y, 0, 'f', 3);
    return r;
}
} // namespace

// A square whose corner stands 2 mm from a certified vertex: answered Yes, the row, the drawing
// (point, block, polyline) and the accuracy table take the certified vertex; answered No nothing
// changes; a failing box changes nothing either. The undo mark is closed on every way out.
TEST(AnaliseVerticesCad, VerticeA2mmDeUmVerticeCertificado)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    const double e0 = 500000, n0 = 8000000;
    // Certified vertex 0.002 east of the measured corner (e0, n0): the 2 mm of the test's name.
    tPto certificado = Ponto(QStringLiteral("XYZ-M-0007"), e0 + 0.002, n0);
    certificado.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    certificado.Gnss.edita().ArquivoBruto = QStringLiteral("certificado.txt");
    certificado.SigmaNorte = QStringLiteral("0.010");
    certificado.Metodo = QStringLiteral("LG1");
    // Same position as the certified vertex, but central meridian -51 against the context's -45;
    // only one question is expected, so it is never offered.
    tPto outroMeridiano = certificado; // not offered: another central meridian
    outroMeridiano.Nome = QStringLiteral("XYZ-M-0008");
    outroMeridiano.Gnss.edita().MeridianoCentral = QStringLiteral("-51");
    const VerticesUtilizados utilizados({certificado, outroMeridiano});

    struct Caso {
        RespostaTeste resposta;
        bool capturado;
    };
    // Each case builds a fresh drawing, so changes made in the Yes case cannot leak into the
    // others.
    for (const Caso c :
        {Caso {RespostaTeste::Sim, true}, Caso {RespostaTeste::Nao, false}, Caso {RespostaTeste::Falha, false}}) {
        // The trace shows the enum's underlying value: Sim 0, Nao 1, Falha 2.
        SCOPED_TRACE(int(c.resposta));
        DesenhoTeste d;
        const DocumentoCad doc = d.documento();
        const tPto medido = Ponto(QStringLiteral("ABC-P-0001"), e0, n0);
        CriaPontoVertice(doc, medido);
        InsereBlocoVertice(doc, medido, 90, 1000);
        const EntidadeCad pl
            = doc.ModelSpace().AddLightweightPolyline({e0, n0, e0 + 100, n0, e0 + 100, n0 + 100, e0, n0 + 100});
        pl.SetClosed(true);
        tArea area;
        area.Polilinha = pl.Handle();
        MontaPlanilha(area, LePolilinhaArea(d.ligacao(), pl.Handle()).Vertices, true, {true, true}, {},
            {0, QStringLiteral("45° W")}, 3);
        // One row per polyline corner.
        ASSERT_EQ(area.Linhas.size(), 4);
        // A copy of the sheet and the entity count before the comparison, to prove that No and a
        // failure change nothing and that undo restores everything.
        const tArea antes = area;
        const int entidades = d.ativo().quantidade();
        GradeTexto acuracia(12, 2);

        PerguntasTeste perguntas;
        perguntas.resposta = c.resposta;
        const ContextoCaptura contexto {QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), -45, 1000, &acuracia};
        int capturados = 0;
        if (c.resposta == RespostaTeste::Falha)
            EXPECT_THROW(ComparaVerticesExistentes(d.ligacao(), area, utilizados, contexto, perguntas), Erro);
        else
            capturados = ComparaVerticesExistentes(d.ligacao(), area, utilizados, contexto, perguntas);
        // Zero on every path, including the throw, so the undo mark opened by the comparison is
        // always closed.
        EXPECT_EQ(d.ativo().profundidadeMarcas(), 0);
        ASSERT_EQ(perguntas.perguntas.size(), 1);
        // The question text carries the 0.002 distance, the measured name and the certified point.
        EXPECT_EQ(perguntas.perguntas[0],
            TituloDivergencia + u'|' + PerguntaDivergencia(0.002, QStringLiteral("ABC-P-0001"), certificado));

        // Finds the row of the measured corner; if several match, the last one wins.
        int linha = -1;
        for (int i = 0; i < antes.Linhas.size(); ++i)
            if (antes.Linhas[i].Vertice == QStringLiteral("ABC-P-0001"))
                linha = i;
        ASSERT_GE(linha, 0);
        const auto polilinha = LeVerticesPolilinha(*ObjetoPorHandle(doc, pl.Handle()));
        ASSERT_TRUE(polilinha.has_value());
        // East is compared within 1e-9 because e0 + 0.002 is not exact in binary; North must equal
        // n0 exactly.
        const auto temVertice = [&](double e) {
            return std::any_of(polilinha->begin(), polilinha->end(),
                [&](const tPto& v) { return std::abs(double(v.Este) - e) < 1e-9 && double(v.Norte) == n0; });
        };
        if (!c.capturado) {
            EXPECT_EQ(capturados, 0);
            EXPECT_EQ(area.Linhas[linha].EsteCalculo, antes.Linhas[linha].EsteCalculo);
            EXPECT_EQ(area.Linhas[linha].Metodo, antes.Linhas[linha].Metodo);
            EXPECT_EQ(d.ativo().quantidade(), entidades);
            EXPECT_TRUE(temVertice(e0));
            // Only the original P-type block remains.
            EXPECT_EQ(Marcas(d.ativo()), QStringList {QStringLiteral("VERTICE_TIPO_P 500000.000 8000000.000")});
            EXPECT_TRUE(acuracia.texto(1, 1).isEmpty());
            EXPECT_TRUE(perguntas.avisos.isEmpty());
            continue;
        }
        EXPECT_EQ(capturados, 1);
        const tLinhaPlanilha& l = area.Linhas[linha];
        // The row takes the certified East, written with three decimals.
        EXPECT_EQ(l.EsteCalculo, QStringLiteral("500000.002"));
        EXPECT_EQ(l.Metodo, QStringLiteral("LG1"));
        // The row's latitude RMS comes from the certified vertex's SigmaNorte.
        EXPECT_EQ(l.RmsLatitude, QStringLiteral("0.010"));
        // The vertex point and its block at the certified position, the old mark gone.
        const tPto novo = LePontoVertice(d.params, e0 + 0.002, n0);
        EXPECT_EQ(novo.Nome, QStringLiteral("XYZ-M-0007"));
        EXPECT_EQ(novo.NomeOriginal, QStringLiteral("XYZ-M-0007"));
        // Datum is filled from the context, since the certified point had none set.
        EXPECT_EQ(novo.Gnss->Datum, QStringLiteral("SIRGAS2000"));
        // The P-type mark is replaced by an M-type block at the certified position.
        EXPECT_EQ(Marcas(d.ativo()), QStringList {QStringLiteral("VERTICE_TIPO_M 500000.002 8000000.000")});
        EXPECT_TRUE(temVertice(e0 + 0.002));
        EXPECT_FALSE(temVertice(e0));
        // Accuracy row 1: the name in column 1 and the 2 mm distance in column 5, padded before
        // trimming.
        EXPECT_EQ(acuracia.texto(1, 1), QStringLiteral("XYZ-M-0007"));
        EXPECT_EQ(acuracia.texto(1, 5).trimmed(), QStringLiteral("0.002"));
        // A warning names the measured vertex, since polylines other than the area may still use
        // the old position.
        EXPECT_EQ(perguntas.avisos,
            QStringList {TituloAvisoPolilinhas + u'|' + AvisoPolilinhas(QStringLiteral("ABC-P-0001"))});
        // One undo takes the drawing back.
        EXPECT_TRUE(doc.Undo());
        EXPECT_EQ(d.ativo().quantidade(), entidades);
    }
}

// Without a certified vertex within 1.5 m of a row the CAD is not asked (no "not found" message
// at every apply while it is closed); with one it is.
TEST(AnaliseVerticesCad, SoProcuraOCadComUmVerticeCertificadoPerto)
{
    // A one-row area with no drawing; the CAD is only needed if a certified vertex is close
    // enough.
    tArea area;
    area.Linhas.resize(1);
    area.Linhas[0].EsteCalculo = QStringLiteral("500000");
    area.Linhas[0].NorteCalculo = QStringLiteral("8000000");
    const ContextoCaptura contexto {QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), -45, 1000, nullptr};
    // 1.6 m lies beyond the capture distance and 1.4 m inside it.
    for (const double distancia : {1.6, 1.4}) {
        tPto certificado = Ponto(QStringLiteral("XYZ-M-0007"), 500000 + distancia, 8000000);
        certificado.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
        // No identifier answers, so any attempt to reach the CAD reports "não encontrado" and
        // nothing is captured.
        CadFalso nenhum({});
        tAcadParams params;
        AvisosTeste avisos;
        PerguntasTeste perguntas;
        EXPECT_EQ(ComparaVerticesExistentes(
                      {params, nenhum, avisos}, area, VerticesUtilizados({certificado}), contexto, perguntas),
            0);
        EXPECT_EQ(avisos.eventos,
            distancia > DistanciaCaptura ? QStringList() : QStringList {QStringLiteral("não encontrado")});
        // With no CAD reached, no question is ever asked.
        EXPECT_TRUE(perguntas.perguntas.isEmpty());
    }
}

// Two vertices of an area 1 m apart, both within 1.5 m of one certified vertex: once taken by the
// first, the certified vertex is not offered to the second.
TEST(AnaliseVerticesCad, VerticeCertificadoTomadoUmaVezSo)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    const double e0 = 500000, n0 = 8000000;
    // About 0.539 m from both (e0, n0) and (e0 + 1, n0): sqrt(0.5² + 0.2²).
    tPto certificado = Ponto(QStringLiteral("XYZ-M-0009"), e0 + 0.5, n0 + 0.2);
    certificado.Gnss.edita().MeridianoCentral = QStringLiteral("45° W");
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    const EntidadeCad pl
        = doc.ModelSpace().AddLightweightPolyline({e0, n0, e0, n0 + 100, e0 + 100, n0 + 100, e0 + 100, n0, e0 + 1, n0});
    pl.SetClosed(true);
    tArea area;
    area.Polilinha = pl.Handle();
    MontaPlanilha(area, LePolilinhaArea(d.ligacao(), pl.Handle()).Vertices, true, {true, true}, {},
        {0, QStringLiteral("45° W")}, 3);
    ASSERT_EQ(area.Linhas.size(), 5);
    PerguntasTeste perguntas;
    // The meridian is written "45° W" both here and in the certified point.
    const ContextoCaptura contexto {QStringLiteral("45° W"), QStringLiteral("SIRGAS2000"), -45, 1000, nullptr};
    EXPECT_EQ(ComparaVerticesExistentes(d.ligacao(), area, VerticesUtilizados({certificado}), contexto, perguntas), 1);
    EXPECT_EQ(perguntas.perguntas.size(), 1);
    // Exactly one row takes the certified East; the second nearby row keeps its own.
    EXPECT_EQ(std::count_if(area.Linhas.cbegin(), area.Linhas.cend(),
                  [](const tLinhaPlanilha& l) { return l.EsteCalculo == QStringLiteral("500000.5"); }),
        1);
}
