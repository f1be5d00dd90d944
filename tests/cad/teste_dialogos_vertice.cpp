// What the vertex dialogs decide without widgets: the checks of "Criar/Renomear Vértices", the
// vertex grid of "Selecione o Vértice" and the fields of "Edição de Ponto".
#include "cad/dialogos_vertice.h"

#include <gtest/gtest.h>

namespace
{

// ABC with M 0001-0003 and 0005 used, and P 0002.
const tVertExist& Ocupacao()
{
    // Built once, on the first call, by a lambda run in place and then shared by every test here;
    // inicia ties the marks to credential ABC, which is why the XYZ case below finds nothing used.
    static const tVertExist o = [] {
        tVertExist v;
        v.inicia(QStringLiteral("ABC"));
        for (const char* c : {"ABC-M-0001", "ABC-M-0002", "ABC-M-0003", "ABC-M-0005", "ABC-P-0002"})
            v.MarcaCodigoVertice(QString::fromLatin1(c), true);
        return v;
    }();
    return o;
}

} // namespace

TEST(CriaPonto, LetraDoTipoPeloItem)
{
    // The item index picks the type letter in the order M, P, O, V.
    EXPECT_EQ(QStringList({LetraTipoVertice(0), LetraTipoVertice(1), LetraTipoVertice(2), LetraTipoVertice(3)}),
        (QStringList {"M", "P", "O", "V"}));
    // An index outside 0 to 3 gives a null string, not merely an empty one.
    EXPECT_TRUE(LetraTipoVertice(-1).isNull());
}

TEST(CriaPonto, ConferenciaDoOkNaOrdemDasMensagens)
{
    struct Caso {
        const char* credencial;
        int tipo;
        const char* inicio;
        const char* erro; // start of the message; nullptr: accepted
        // Compared with prefixo() plus the padded start code, e.g. "ABC-M-" + "0004".
        const char* codigo; // prefix + start code of the choice
    };
    // The table follows the order of the checks. The length of the credential code comes first, so
    // "ABCD" with type -1 reports the length and not the type. Then come the type, an empty start,
    // and a start that is no valid code ("0000" included). The occupancy is checked last. Input is
    // upper-cased and padded before the lookup: "abc", 1, "2" becomes ABC-P-0002, which is marked
    // used.
    const Caso casos[] = {
        {"AB", 0, "0004", "O código de cadastramento deve ter 3 caracteres!!!", nullptr},
        {"ABCD", -1, "0004", "O código de cadastramento deve ter 3 caracteres!!!", nullptr},
        {"", 0, "0004", "O código de cadastramento deve ter 3 caracteres!!!", nullptr},
        {"ABC", -1, "0004", "É necessário escolher um Tipo de Vértice!!!", nullptr},
        {"ABC", 0, "", "Não há Número Inicial", nullptr},
        {"ABC", 0, "00X6", "O Número Inicial \"00X6\" não é um código válido", nullptr},
        {"ABC", 0, "A1B2", "O Número Inicial \"A1B2\" não é um código válido", nullptr},
        {"ABC", 0, "0000", "O Número Inicial \"0000\" não é um código válido", nullptr},
        {"ABC", 0, "0005", "O vértice ABC-M-0005 já foi utilizado", nullptr},
        {"abc", 1, "2", "O vértice ABC-P-0002 já foi utilizado", nullptr},
        // accepted: upper case, the start code left-padded
        {"abc", 0, "4", nullptr, "ABC-M-0004"},
        {"ABC", 1, "0001", nullptr, "ABC-P-0001"},
        {"ABC", 2, "a001", nullptr, "ABC-O-A001"},
        {"ABC", 3, "9ZZZ", nullptr, "ABC-V-9ZZZ"},
        // the occupancy is of another credential code: nothing counts as used
        {"XYZ", 0, "0005", nullptr, "XYZ-M-0005"},
    };
    for (const Caso& c : casos) {
        const ConferenciaCriaPonto r
            = ConfereCriaPonto(QString::fromUtf8(c.credencial), c.tipo, QString::fromLatin1(c.inicio), Ocupacao());
        SCOPED_TRACE(std::string(c.credencial) + " " + c.inicio);
        if (c.erro) {
            EXPECT_FALSE(r.escolha);
            // Only the start of each message is fixed, so a longer text still passes; on failure
            // the whole message is printed.
            EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << r.erro.toStdString();
            continue;
        }
        // ASSERT ends the test here, since escolha is dereferenced on the next lines.
        ASSERT_TRUE(r.escolha) << r.erro.toStdString();
        EXPECT_EQ(r.escolha->prefixo() + r.escolha->inicio, QString::fromLatin1(c.codigo));
        // Padding yields four characters in every accepted case: "4" becomes "0004".
        EXPECT_EQ(r.escolha->inicio.size(), 4);
    }
}

TEST(SelVertice, UmaLinhaPorVerticeDoPerimetroAbaixoDoCabecalho)
{
    tArea perimetro;
    for (int i = 0; i < 12; ++i) {
        tLinhaPlanilha l;
        // The vertex number is i + 1 zero-padded to four digits, so i = 11 gives ABC-M-0012.
        l.Vertice = QStringLiteral("ABC-M-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        // i zero-padded to three digits gives distinct coordinates: i = 11 yields 7800011.000.
        l.Norte = QStringLiteral("7800%1.000").arg(i, 3, 10, QLatin1Char('0'));
        l.Este = QStringLiteral("500%1.000").arg(i, 3, 10, QLatin1Char('0'));
        l.Metodo = QStringLiteral("LG1");
        perimetro.Linhas.append(l);
    }
    const GradeTexto g = GradeSelVertice(perimetro);
    // One header row plus one row per vertex: 1 + 12.
    EXPECT_EQ(g.linhas(), 13);
    // Each header cell holds two lines; Seq starts with a line break so its label sits on the
    // second line with the others.
    EXPECT_EQ(
        g.linha(0), (QStringList {"\nSeq", "Código\nVértice", "Coord.\nNorte", "Coord.\nEste", "Método\nAplicado"}));
    // Seq counts from 1, and the other cells repeat the vertex fields as text.
    EXPECT_EQ(g.linha(1), (QStringList {"1", "ABC-M-0001", "7800000.000", "500000.000", "LG1"}));
    EXPECT_EQ(g.linha(12), (QStringList {"12", "ABC-M-0012", "7800011.000", "500011.000", "LG1"}));
    // An empty area still gives the header row.
    EXPECT_EQ(GradeSelVertice({}).linhas(), 1);
}

TEST(EditaPonto, CamposDoPontoEDeVoltaSoOQueODialogoEdita)
{
    tPto p;
    p.Nome = QStringLiteral("ABC-M-0001");
    p.Este = 500000.12345L;
    p.Norte = 7800000.9876L;
    p.Cota = 812.3L;
    p.SigmaEste = QStringLiteral("0.010");
    p.SigmaNorte = QStringLiteral("0.012");
    p.SigmaCota = QStringLiteral("0.020");
    p.NomeOriginal = QStringLiteral("P12");
    p.Metodo = QStringLiteral("LG4");
    p.Gnss.edita().DataOcupacao = QStringLiteral("25/12/2020 10:30:00");
    p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    p.Gnss.edita().Entidade = QStringLiteral("2A");
    const CamposEditaPonto c = CamposDoPonto(p);
    // Coordinates are shown rounded to three decimals: 500000.12345 gives 500000.123 and
    // 7800000.9876 gives 7800000.988.
    EXPECT_EQ(c.este, QStringLiteral("500000.123"));
    EXPECT_EQ(c.norte, QStringLiteral("7800000.988"));
    EXPECT_EQ(c.cota, QStringLiteral("812.300"));
    // Item 6 of the method list is the LG4 entry; the next line pins that index to its text.
    EXPECT_EQ(c.itemMetodo, 6);
    EXPECT_EQ(ItensMetodoNorma()[c.itemMetodo], QStringLiteral("LG4 = posicionamento Real Time Kinematic (RTK)"));
    EXPECT_EQ(c.metodo, QStringLiteral("LG4"));
    // Only the date part of the stored occupation text reaches the field; the time is dropped.
    EXPECT_EQ(c.data, QDate(2020, 12, 25));
    EXPECT_EQ(c.nomeOriginal, QStringLiteral("P12"));
    // The handle field is filled from the GNSS Entidade attribute.
    EXPECT_EQ(c.handle, QStringLiteral("2A"));
    EXPECT_FALSE(c.semAtributos);

    // Dates: dd/mm/yyyy, else mm/dd/yyyy, else none; a method of no item keeps its text.
    const struct {
        const char* data;
        QDate esperada;
    } datas[] = {
        {"03/04/2021", QDate(2021, 4, 3)}, {"12/25/2020", QDate(2020, 12, 25)}, {"2020-12-25", QDate()}, {"", QDate()}};
    // Each case copies p, so only the date differs. "12/25/2020" has no month 25, so the day-first
    // reading fails and the month-first one succeeds. ISO form and empty text give an invalid
    // QDate.
    for (const auto& d : datas) {
        tPto q = p;
        q.Gnss.edita().DataOcupacao = QString::fromLatin1(d.data);
        EXPECT_EQ(CamposDoPonto(q).data, d.esperada) << d.data;
    }
    tPto outro = p;
    outro.Metodo = QStringLiteral("XYZ");
    // A method that matches no list item gives item -1 yet keeps its text for the field.
    EXPECT_EQ(CamposDoPonto(outro).itemMetodo, -1);
    EXPECT_EQ(CamposDoPonto(outro).metodo, QStringLiteral("XYZ"));
    outro.Metodo.clear();
    EXPECT_EQ(CamposDoPonto(outro).itemMetodo, -1);

    // A point of an older version takes its name as former name when it has none.
    tPto velho = p;
    // SemAtributos marks a point without the newer attributes; with its former name also empty,
    // the field falls back to Nome.
    velho.Gnss.edita().SemAtributos = true;
    velho.NomeOriginal.clear();
    EXPECT_EQ(CamposDoPonto(velho).nomeOriginal, QStringLiteral("ABC-M-0001"));
    EXPECT_TRUE(CamposDoPonto(velho).semAtributos);

    CamposEditaPonto e = c;
    e.nome = QStringLiteral("ABC-M-0002");
    e.norte = QStringLiteral("1");
    e.sigmaEste = QStringLiteral("9");
    e.nomeOriginal = QStringLiteral("outro");
    // The field holds the whole item text, while PontoEditado stores only the method code, LG1, as
    // checked below.
    e.metodo = ItensMetodoNorma()[3];
    e.data = QDate(2021, 1, 2);
    e.descricao = QStringLiteral("marco de concreto");
    e.imagem = QStringLiteral("/fotos/m1.jpg");
    const tPto n = PontoEditado(p, e);
    EXPECT_EQ(n.Nome, QStringLiteral("ABC-M-0002"));
    EXPECT_EQ(n.Metodo, QStringLiteral("LG1"));
    // The date goes back as dd/MM/yyyy without time: 2 January 2021 gives 02/01/2021.
    EXPECT_EQ(n.Gnss->DataOcupacao, QStringLiteral("02/01/2021"));
    EXPECT_EQ(n.Descricao, QStringLiteral("marco de concreto"));
    EXPECT_EQ(n.Gnss->Imagem, QStringLiteral("/fotos/m1.jpg"));
    // not edited here
    EXPECT_EQ(n.Norte, p.Norte);
    // norte, sigmaEste and nomeOriginal were changed in e, yet PontoEditado keeps the values of p
    // for them, and Entidade as well.
    EXPECT_EQ(n.SigmaEste, p.SigmaEste);
    EXPECT_EQ(n.NomeOriginal, p.NomeOriginal);
    EXPECT_EQ(n.Gnss->Entidade, p.Gnss->Entidade);
    e.data = QDate();
    // An invalid date empties the stored occupation date.
    EXPECT_TRUE(PontoEditado(p, e).Gnss->DataOcupacao.isEmpty());
}
