// The vertex codes used by a credential code, read from the register and from the drawing of the
// CAD program linked in-process.
#include "cad/codigos/codigos_vertice.h"
#include "cad/codigos_desenho.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "tests/cad/cad_falso.h"

#include <gtest/gtest.h>

namespace
{

// Records the gauge calls as text but counts advances instead of logging each one. "termina N"
// therefore tells how many advances came since the object was made, not since the last start.
struct Progresso : ProgressoCad {
    void IniciaProgresso(int minimo, int maximo, const QString& texto) override
    {
        eventos << QStringLiteral("inicia %1 %2 %3").arg(minimo).arg(maximo).arg(texto);
    }
    void AvancaProgresso() override { ++passos; }
    void TerminaProgresso() override { eventos << QStringLiteral("termina %1").arg(passos); }
    void MostraStatus(const QString& texto) override { eventos << QStringLiteral("status %1").arg(texto); }
    QStringList eventos;
    int passos = 0;
};

// Counts the automation calls the CAD answers.
struct CadContado : CadFalso {
    using CadFalso::CadFalso;
    // Records every program id tried. An id outside the list answers nothing, as when no CAD is
    // running; otherwise each request is counted before the fake CAD model handles it.
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override
    {
        tentados << progId;
        if (!ids.contains(progId))
            return nullptr;
        return std::make_shared<TransporteLocal>([this](const Requisicao& r, const Responde& responde) {
            ++chamadas;
            modelo.tratador()(r, responde);
        });
    }
    int chamadas = 0;
};

struct Desenho {
    // By default only one program id answers; an empty list leaves every connection attempt
    // without a CAD.
    explicit Desenho(QStringList responde = {QStringLiteral("AutoCAD.Application")})
        : cad(std::move(responde))
    {
    }
    LigacaoCad ligacao() { return {params, cad, avisos}; }
    DocumentoCad documento()
    {
        // Connects first; without a CAD the helper throws instead of returning an empty document.
        if (!ConectaCad(params, cad, avisos))
            throw Erro(QStringLiteral("sem CAD"));
        return params.Aplicacao->ActiveDocument();
    }
    // A point whose extended data carry the vertex name, as vertex points are created.
    EntidadeCad ponto(const QString& nome, double x)
    {
        const DocumentoCad doc = documento();
        tPto p;
        p.Nome = nome;
        p.Cota = 812.3;
        // The application name is registered before the extended data are set, because the drawing
        // requires every xdata application to be registered.
        doc.RegisteredApplications().Add(CodificaNomeXData(nome));
        const EntidadeCad e = doc.ModelSpace().AddPoint({x, 100, 0});
        e.SetXData(XDataVertice(p));
        return e;
    }
    // The fake's state of the active drawing, used to inspect what the commands left behind.
    Documento& ativo() { return *cad.estado.ativo(); }
    CadContado cad;
    tAcadParams params;
    AvisosRegistrados avisos;
};

// Builds the register of used codes as a 12-column grid with a header row. Row i+1 has its number
// in column 0, the code in column 1 and its position in column 11, so two codes make three rows.
GradeTexto Cadastro(const QList<QPair<QString, QString>>& linhas)
{
    GradeTexto g(12, int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        g.defineTexto(i + 1, 0, QString::number(i + 1));
        g.defineTexto(i + 1, 1, linhas[i].first);
        g.defineTexto(i + 1, 11, linhas[i].second);
    }
    return g;
}

} // namespace

TEST(LeNomesPontos, NomesDecodificadosVazioSemDadosEConjuntoSubstituidoEApagado)
{
    Desenho d;
    const DocumentoCad doc = d.documento();
    d.ponto(QStringLiteral("ABC-M-0001"), 1);
    // A point with no xdata is read as a point with an empty name.
    doc.ModelSpace().AddPoint({2, 100, 0}); // no extended data
    // A name with a space and a dot goes through CodificaNomeXData and must read back as written.
    d.ponto(QStringLiteral("PT 1.2"), 3);
    // Not a point: left out even with a vertex name.
    doc.RegisteredApplications().Add(QStringLiteral("ABC-M-0002"));
    // The polyline carries vertex-style xdata but is not a point, so it does not count.
    const EntidadeCad linha = doc.ModelSpace().AddLightweightPolyline({0, 0, 5, 5});
    linha.SetXData(GruposCad {{1001, 1000}, {QStringLiteral("ABC-M-0002"), QStringLiteral("1")}});
    // A point carrying two applications: the first one names it.
    const EntidadeCad duplo = d.ponto(QStringLiteral("ABC-V-0003"), 4);
    doc.RegisteredApplications().Add(QStringLiteral("OUTRO"));
    duplo.SetXData(GruposCad {{1001, 1000}, {QStringLiteral("OUTRO"), QStringLiteral("x")}});
    // A set of that name left from before, holding the polyline.
    const ConjuntoSelecaoCad velho = doc.SelectionSets().Add(QStringLiteral("SEL_TODOS_PONTOS"));
    velho.Select(5, {}, {}, GruposCad {{0}, {QStringLiteral("LWPOLYLINE")}});
    ASSERT_EQ(velho.Count(), 1);

    Progresso progresso;
    const tPontos pontos = LeNomesPontos(d.ligacao(), &progresso);
    QStringList nomes;
    for (const tPto& p : pontos)
        nomes << p.Nome;
    // Four points come back in drawing order: the polyline is left out, and the point without data
    // keeps its place with an empty name.
    EXPECT_EQ(nomes,
        (QStringList {
            QStringLiteral("ABC-M-0001"), QString(), QStringLiteral("PT 1.2"), QStringLiteral("ABC-V-0003")}));
    // The point count goes into the text, and one advance per point gives "termina 4".
    EXPECT_EQ(progresso.eventos,
        (QStringList {
            QStringLiteral("inicia 0 4 Buscando informações de pontos  4 ..."), QStringLiteral("termina 4")}));
    // The selection set is deleted after reading.
    EXPECT_EQ(d.ativo().conjunto(QStringLiteral("SEL_TODOS_PONTOS")), nullptr);
    EXPECT_TRUE(d.avisos.eventos.isEmpty());

    // A drawing without points: nothing read, the set still deleted.
    Desenho vazio;
    Progresso p0;
    // With zero points the gauge still starts and ends, with 0 in the text.
    EXPECT_TRUE(LeNomesPontos(vazio.ligacao(), &p0).isEmpty());
    EXPECT_EQ(p0.eventos,
        (QStringList {
            QStringLiteral("inicia 0 0 Buscando informações de pontos  0 ..."), QStringLiteral("termina 0")}));
    EXPECT_TRUE(vazio.ativo().nomesConjuntos().filter(QStringLiteral("SEL_TODOS")).isEmpty());

    // Many points cost no more calls than a few: their data come in one reading.
    Desenho muitos;
    for (int i = 0; i < 40; ++i)
        muitos.ponto(QStringLiteral("ABC-M-%1").arg(i + 1, 4, 10, QLatin1Char('0')), i);
    const LigacaoCad ligacao = muitos.ligacao();
    // Connecting first and then zeroing the counter keeps the connection calls out of the count.
    ASSERT_TRUE(ligacao.Conecta());
    muitos.cad.chamadas = 0;
    const tPontos lidos = LeNomesPontos(ligacao);
    ASSERT_EQ(lidos.size(), 40);
    EXPECT_EQ(lidos.last().Nome, QStringLiteral("ABC-M-0040"));
    // Forty points read in fewer than 40 calls shows the names are not fetched one call per point.
    EXPECT_LT(muitos.cad.chamadas, 40); // fewer calls than points
}

TEST(MarcaCodigosUsados, CadastroEDesenhoMarcamSoOsCodigosDaCredencial)
{
    Desenho d;
    // Only the first four names mark codes; the rest vary the credential, the case of the
    // credential or the type, the sequence and the separators.
    for (const char* nome : {"ABC-M-0001", "ABC-P-0002", "ABC-O-A001", "ABC-V-9ZZZ", "XYZ-M-0003", "ABC-m-0004",
             "abc-M-0005", "ABC-M-00X6", "ABC M 0007"})
        d.ponto(QString::fromLatin1(nome), 1);
    d.documento().ModelSpace().AddPoint({9, 9, 0}); // no extended data
    // The register marks by column 11. ABC-P-0010 carries a position, XYZ-P-0011 belongs to the
    // other credential and ABC-M-0012 has an empty position, so only the first is marked for ABC.
    const GradeTexto cadastro = Cadastro({{QStringLiteral("ABC-P-0010"), QStringLiteral("10")},
        {QStringLiteral("XYZ-P-0011"), QStringLiteral("11")}, {QStringLiteral("ABC-M-0012"), QString()}});
    // What an earlier credential code left is cleared.
    tVertExist ocupacao;
    ocupacao.inicia(QStringLiteral("ABC"));
    ocupacao.MarcaCodigoVertice(QStringLiteral("ABC-M-0100"), true);

    Progresso progresso;
    // Ten entities are scanned, nine named points plus the one without data, which gives the 10 in
    // the gauge.
    MarcaCodigosUsados(d.ligacao(), ocupacao, QStringLiteral("ABC"), cadastro, &progresso);
    EXPECT_EQ(ocupacao.Credenciamento(), QStringLiteral("ABC"));
    EXPECT_EQ(progresso.eventos,
        (QStringList {
            QStringLiteral("inicia 0 10 Buscando informações de pontos  10 ..."), QStringLiteral("termina 10")}));

    struct Caso {
        const char* codigo;
        bool usado;
    };
    const Caso casos[] = {
        {"ABC-M-0001", true},
        {"ABC-P-0002", true},
        {"ABC-O-A001", true},
        {"ABC-V-9ZZZ", true},
        {"ABC-P-0010", true}, // from the register
        {"ABC-M-0100", false}, // cleared
        {"ABC-M-0002", false},
        {"ABC-P-0001", false},
        {"XYZ-M-0003", false},
        {"ABC-M-0003", false},
        // the type letter marks as written: a lower-case one marks nothing
        {"ABC-M-0004", false},
        {"ABC-m-0004", false},
        {"ABC-M-0005", false}, // the credential code is compared as written
        {"ABC-M-0007", false},
        {"ABC-M-00X6", false},
        {"ABC-P-0011", false},
        {"ABC-M-0012", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ocupacao.CodigoVerticeUsado(QString::fromLatin1(c.codigo)), c.usado) << c.codigo;
    // No lower-case type slot is ever marked, although ABC-m-0004 is in the drawing.
    for (int posicao = 1; posicao <= 20; ++posicao)
        EXPECT_FALSE(ocupacao.ocupado(posicao, u'm')) << posicao;

    // The other credential code of the same drawing.
    MarcaCodigosUsados(d.ligacao(), ocupacao, QStringLiteral("XYZ"), cadastro);
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("XYZ-M-0003")));
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("XYZ-P-0011")));
    EXPECT_FALSE(ocupacao.CodigoVerticeUsado(QStringLiteral("XYZ-M-0001")));
    EXPECT_FALSE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-M-0001")));
    EXPECT_TRUE(d.avisos.eventos.isEmpty());
}

TEST(MarcaCodigosUsados, SemCadSoOCadastroESemCredencialNadaELido)
{
    // No program id answers, so only the register is read.
    Desenho semCad(QStringList {});
    const GradeTexto cadastro = Cadastro({{QStringLiteral("ABC-V-0020"), QStringLiteral("20")}});
    tVertExist ocupacao;
    Progresso progresso;
    MarcaCodigosUsados(semCad.ligacao(), ocupacao, QStringLiteral("ABC"), cadastro, &progresso);
    EXPECT_TRUE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-V-0020")));
    // The missing CAD is reported once through the warnings, and the drawing gauge never starts.
    EXPECT_EQ(semCad.avisos.eventos, QStringList {QStringLiteral("não encontrado")});
    EXPECT_TRUE(progresso.eventos.isEmpty());

    // No credential code: no name can match, so the CAD is not asked.
    semCad.avisos.eventos.clear();
    // With no credential the marks from the previous call are cleared and the CAD is not
    // contacted, so no warning is added.
    MarcaCodigosUsados(semCad.ligacao(), ocupacao, QString(), cadastro);
    EXPECT_EQ(ocupacao.Credenciamento(), QString());
    EXPECT_FALSE(ocupacao.CodigoVerticeUsado(QStringLiteral("ABC-V-0020")));
    EXPECT_TRUE(semCad.avisos.eventos.isEmpty());
}

TEST(ProgressoCad, TextoDeStatusAntesDaContagem)
{
    // Both calls share one Progresso, so its advance count carries over from one to the next.
    Desenho d;
    d.ponto(QStringLiteral("ABC-M-0001"), 1);
    Progresso progresso;
    EXPECT_EQ(LePontosDesenho(d.ligacao(), &progresso).size(), 1);
    ApagaBlocosVertice(d.ligacao(), &progresso);
    // Each stage posts its status before starting the gauge. The block stage reports "termina 1"
    // although it starts with 0 blocks, because the count still holds the one advance of the point
    // stage.
    EXPECT_EQ(progresso.eventos,
        (QStringList {QStringLiteral("status Selecionando pontos..."),
            QStringLiteral("inicia 0 1 Selecionando 1 pontos..."), QStringLiteral("termina 1"),
            QStringLiteral("status Apagando blocos de pontos..."), QStringLiteral("inicia 0 0 Apagando 0 blocos..."),
            QStringLiteral("termina 1")}));
    // no CAD: the text still comes first
    Desenho semCad {QStringList()};
    Progresso p0;
    // Without a CAD the status is posted and nothing is read, so no gauge events follow.
    EXPECT_TRUE(LePontosDesenho(semCad.ligacao(), &p0).isEmpty());
    EXPECT_EQ(p0.eventos, QStringList {QStringLiteral("status Selecionando pontos...")});
}
