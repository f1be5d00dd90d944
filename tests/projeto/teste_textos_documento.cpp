// The title wording of the property, of an area and of a neighbour, the seconds' decimals, and the
// two conditions of the whole-property deliverables.
#include "projeto/confrontantes.h"
#include "projeto/textos_documento.h"
#include "projeto/verificacao_documento.h"

#include <gtest/gtest.h>

namespace
{

// One registered area of a case: its type, its name and the two flags that can exclude it from the
// whole-property wording.
struct AreaTeste {
    QString tipo, nome;
    bool publica = false;
    bool outroProprietario = false;
};

// Builds the list the functions expect: a general perimeter at index 0, then the given areas, so
// registered area k sits at index k. Each flag becomes "1" when set and an empty string otherwise.
tAreas Areas(const QList<AreaTeste>& registradas)
{
    tAreas areas;
    tArea perimetro;
    perimetro.Tipo = PerimetroGeral;
    areas << perimetro;
    for (const AreaTeste& r : registradas) {
        tArea a;
        a.Tipo = r.tipo;
        a.Nome = r.nome;
        a.Publica = r.publica ? QStringLiteral("1") : QString();
        a.OutroProprietario = r.outroProprietario ? QStringLiteral("1") : QString();
        areas << a;
    }
    return areas;
}

const QString M = QStringLiteral("Matrícula");
const QString T = QStringLiteral("Transcrição");
const QString P = QStringLiteral("Posse");

// One table case: a name printed on failure, the areas, and the label and text expected after the
// call.
struct CasoDocumentacao {
    const char* caso;
    QList<AreaTeste> areas;
    QString rotulo, texto;
};

} // namespace

TEST(TextosDocumento, UltimaVirgulaViraE)
{
    // Only the last ", " becomes " e ". A text without commas, the empty one included, comes back
    // unchanged.
    EXPECT_EQ(UltimaVirgulaPorE(QStringLiteral("1, 2, 3")), QStringLiteral("1, 2 e 3"));
    EXPECT_EQ(UltimaVirgulaPorE(QStringLiteral("1, 2")), QStringLiteral("1 e 2"));
    EXPECT_EQ(UltimaVirgulaPorE(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(UltimaVirgulaPorE(QString()), QString());
}

TEST(TextosDocumento, TituloDoImovelPelasAreasRegistradas)
{
    // A single kind of document gets its singular or plural label, with the names joined by "e".
    // Matrículas with posses keep the matrícula label and append "Posse" and the possession names.
    // Matrículas mixed with transcrições, or posses alone, fall under "Documentação". Public areas
    // and areas of another owner are skipped, and when nothing countable is left the label gains a
    // colon and the text is the "não definida" warning.
    const QList<CasoDocumentacao> casos = {
        {"três matrículas", {{M, "10"}, {M, "20"}, {M, "30"}}, "Matrículas", "10, 20 e 30"},
        {"uma matrícula", {{M, "7"}}, "Matrícula", "7"},
        {"matrícula e posse", {{M, "5"}, {P, "Sítio"}}, "Matrícula", "5 e Posse Sítio"},
        {"matrículas e posses", {{M, "1"}, {P, "A"}, {M, "2"}, {P, "B"}}, "Matrículas", "1 e 2 e Posse A e B"},
        {"duas transcrições", {{T, "100"}, {T, "200"}}, "Transcrições", "100 e 200"},
        {"uma transcrição", {{T, "100"}}, "Transcrição", "100"},
        {"matrícula e transcrições", {{M, "5"}, {T, "8"}, {T, "9"}}, "Documentação",
            "Matrícula 5 e Transcrições 8 e 9"},
        {"só posses", {{P, "Sítio"}, {P, "Roça"}}, "Documentação", "Posse Sítio e Roça"},
        {"matrícula pública ignorada", {{M, "5", true}}, "Documentação:", "MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA"},
        {"área de outro proprietário ignorada", {{M, "5", false, true}, {M, "6"}}, "Matrícula", "6"},
        {"pública entre outras", {{M, "1"}, {M, "2", true}, {M, "3"}}, "Matrículas", "1 e 3"},
        {"outros tipos não contam", {{QStringLiteral("Faixa de Domínio"), "BR-101"}},
            "Documentação:", "MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA"},
        {"só o perímetro", {}, "Documentação:", "MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA"},
        // transcriptions with possessions have no wording: the caller's texts stay
        {"transcrição e posse", {{T, "8"}, {P, "Sítio"}}, "antes", "antes"},
        {"as três espécies", {{M, "1"}, {T, "8"}, {P, "Sítio"}}, "antes", "antes"},
    };
    for (const CasoDocumentacao& c : casos) {
        // Both outputs start as "antes", so the cases that must leave them untouched can be told
        // apart from the cases that write them.
        QString rotulo = QStringLiteral("antes"), texto = QStringLiteral("antes");
        // Index 0 asks for the whole property's wording, built from every registered area.
        TextoDocumentacao(Areas(c.areas), 0, rotulo, texto);
        EXPECT_EQ(rotulo, c.rotulo) << c.caso;
        EXPECT_EQ(texto, c.texto) << c.caso;
    }
}

TEST(TextosDocumento, OutraAreaDaSeuTipoENome)
{
    // The possession here is public, yet asking for its own index still yields it: the public flag
    // only matters to the index-0 wording.
    const tAreas areas = Areas({{M, "10"}, {P, "Sítio Velho", true}});
    QString rotulo, texto;
    TextoDocumentacao(areas, 2, rotulo, texto);
    EXPECT_EQ(rotulo, P);
    EXPECT_EQ(texto, QStringLiteral("Sítio Velho"));
    TextoDocumentacao(areas, 1, rotulo, texto);
    EXPECT_EQ(rotulo, M);
    EXPECT_EQ(texto, QStringLiteral("10"));
    rotulo = texto = QStringLiteral("fora");
    // Index 3 is past the last area (the perimeter plus two), and the outputs keep their previous
    // values.
    TextoDocumentacao(areas, 3, rotulo, texto);
    EXPECT_EQ(rotulo + texto, QStringLiteral("forafora"));
}

TEST(TextosDocumento, DocumentoDoConfrontantePeloTipo)
{
    // Row 0 is left unset, so the five types go into rows 1 to 5.
    GradeTexto g = NovaGradeConfrontantes();
    g.defineLinhas(6);
    const QStringList tipos = {"0", "1", "2", "-1", ""};
    for (int i = 0; i < tipos.size(); ++i) {
        g.defineTexto(i + 1, ColunaConfrontante::TipoDocumento, tipos[i]);
        g.defineTexto(i + 1, ColunaConfrontante::Matriculas, QStringLiteral("4%1").arg(i));
    }
    // Type 0 is a matrícula and 1 a transcrição. Type 2 is a possession, labelled "Documentação"
    // with "Posse" before the number. "-1" and the empty type leave the caller's "x" and "y".
    const QList<std::pair<QString, QString>> esperado
        = {{M, "40"}, {T, "41"}, {QStringLiteral("Documentação"), QStringLiteral("Posse 42")}, {"x", "y"}, {"x", "y"}};
    for (int i = 0; i < esperado.size(); ++i) {
        QString rotulo = QStringLiteral("x"), texto = QStringLiteral("y");
        DocumentoConfrontante(g, i + 1, rotulo, texto);
        EXPECT_EQ(rotulo, esperado[i].first) << i;
        EXPECT_EQ(texto, esperado[i].second) << i;
    }
}

TEST(TextosDocumento, DecimaisDosSegundosAjustados)
{
    // Seconds are rounded to the given number of places and padded with zeros when short. An angle
    // with no fraction, or text without the degree form, comes back unchanged. A trailing
    // hemisphere letter and a leading blank are kept.
    const QList<std::tuple<QString, int, QString>> casos = {
        {QStringLiteral("45°30'12.345\""), 2, QStringLiteral("45°30'12.35\"")},
        {QStringLiteral("45°30'12.3\""), 3, QStringLiteral("45°30'12.300\"")},
        {QStringLiteral(" 5°30'15.12345\" S"), 1, QStringLiteral(" 5°30'15.1\" S")},
        {QStringLiteral("45°30'12\""), 2, QStringLiteral("45°30'12\"")},
        {QStringLiteral("12.5"), 2, QStringLiteral("12.5")},
        // A fraction rounded up to a whole second carries into the seconds, minutes and degrees.
        {QStringLiteral("45°30'10.9996\""), 3, QStringLiteral("45°30'11.000\"")},
        {QStringLiteral("45°30'59.9996\" W"), 3, QStringLiteral("45°31'00.000\" W")},
        {QStringLiteral(" 9°59'59.99996\" S"), 4, QStringLiteral("10°00'00.0000\" S")},
    };
    for (const auto& [angulo, casas, esperado] : casos)
        EXPECT_EQ(AjustaDecimaisSegundos(angulo, casas), esperado) << angulo.toStdString();
}

TEST(CondicoesDocumento, FalhasNaOrdemPedida)
{
    const QString completa = QStringLiteral("Confrontação Completa");
    const QString incompleta = QStringLiteral("Confrontação Incompleta");
    // both fail: both messages, the confrontation's first
    const QList<FalhaCondicaoDocumento> ambas = CondicoesDocumento(true, true, incompleta, 1);
    ASSERT_EQ(ambas.size(), 2);
    EXPECT_EQ(ambas[0].titulo, QStringLiteral("Erro na confrontação !!!"));
    EXPECT_TRUE(ambas[0].texto.startsWith(QStringLiteral("A confrontação ainda não está completa.\rTodos")));
    // The confrontation message is three lines joined by carriage returns.
    EXPECT_EQ(ambas[0].texto.count(u'\r'), 2);
    EXPECT_EQ(ambas[1].titulo, QStringLiteral("Erro no cadastro de Áreas !!!"));
    EXPECT_EQ(ambas[1].texto,
        QStringLiteral("É necessário cadastrar uma área para identificar a matrícula/transcrição do imóvel.\r"
                       "Volte na tela de cadastro de áreas e cadastre pelo menos uma matrícula/transcrição."));

    // The exact label "Confrontação Completa" with two areas passes both checks.
    EXPECT_TRUE(CondicoesDocumento(true, true, completa, 2).isEmpty());
    // the declarations ask only for the areas
    EXPECT_TRUE(CondicoesDocumento(false, true, incompleta, 2).isEmpty());
    EXPECT_EQ(CondicoesDocumento(false, true, incompleta, 1).size(), 1);
    // any other text of the label is incomplete
    for (const QString& rotulo : {QStringLiteral("confrontação completa"), QStringLiteral("Confrontação Completa "),
             QString(), QStringLiteral("Confrontação Completa - Falta Ilha")}) {
        const QList<FalhaCondicaoDocumento> f = CondicoesDocumento(true, false, rotulo, 5);
        ASSERT_EQ(f.size(), 1) << rotulo.toStdString();
        EXPECT_EQ(f[0].titulo, QStringLiteral("Erro na confrontação !!!"));
    }
}
