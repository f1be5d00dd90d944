// An area drawn in the CAD program linked in-process (layer, colour, label), the vertex-name
// attribute shown and hidden, and the bytes of the vertex text export.
#include "cad/desenho_area.h"
#include "cad/desenho_projeto.h"
#include "cad/entidades_desenho.h"
#include "common/arquivo_texto.h"
#include "tests/cad/desenho_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Calculation coordinates get three decimals and the shown Este/Norte get two. This lets a test
// tell which pair a function reads.
tLinhaPlanilha Linha(const QString& vertice, double e, double n)
{
    tLinhaPlanilha l;
    l.Vertice = vertice;
    l.EsteCalculo = QString::number(e, 'f', 3);
    l.NorteCalculo = QString::number(n, 'f', 3);
    l.Este = QString::number(e, 'f', 2);
    l.Norte = QString::number(n, 'f', 2);
    return l;
}

// The four vertices form a 40 × 20 rectangle: A(0,0), B(40,0), C(40,20), D(0,20). Its centre is
// (20, 10).
tArea Area(const QString& tipo, const QString& nome)
{
    tArea a;
    a.Tipo = tipo;
    a.Nome = nome;
    a.Linhas = {Linha(QStringLiteral("A"), 0, 0), Linha(QStringLiteral("B"), 40, 0), Linha(QStringLiteral("C"), 40, 20),
        Linha(QStringLiteral("D"), 0, 20)};
    return a;
}

} // namespace

// The layer's name upper-cases the type with its accents; the general perimeter has its own
// layer and no label; the label's height follows the drawing scale.
TEST(DesenhoArea, CamadaCorERotulo)
{
    struct Caso {
        int indice;
        const char* tipo;
        const char* nome;
        int escala;
        const char* layer;
        int cor;
        const char* rotulo; // empty: none
        double altura;
    };
    // In row 2, the type upper-cased with its accent and the name trimmed give MATRÍCULA_12.345;
    // the label joins the type and the trimmed name. In row 3, the type loses its leading spaces
    // but the name keeps its case. The label height is 2.5 per 1000 of scale: 2.5 at 1000, 5 at
    // 2000.
    const Caso casos[] = {
        {0, "Perímetro Geral", "", 1000, "PERIMETRO", 7, "", 0},
        {1, "Matrícula", " 12.345 ", 1000, "MATRÍCULA_12.345", 5, "Matrícula 12.345", 2.5},
        {1, "  Posse", "Sítio", 2000, "POSSE_Sítio", 5, "Posse Sítio", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layer);
        DesenhoTeste d;
        // Loads the standard tables so that the label's text style can be checked against ARIAL.
        CarregaPadroesCad(d.documento(), false); // the project drawing's text style "ARIAL"
        const int antes = d.ativo().quantidade();
        // The general perimeter sits at position 0 in every case. With indice 1, the case's own
        // area is added at position 1 and drawn instead.
        tAreas areas {Area(PerimetroGeral, {})};
        if (c.indice == 1)
            areas << Area(QString::fromUtf8(c.tipo), QString::fromUtf8(c.nome));
        ASSERT_TRUE(DesenhaAreaCad(d.params, areas, c.indice, c.escala));
        const QList<const Entidade*> p = EntidadesDoTipo(d.ativo(), TipoEntidade::Polilinha);
        ASSERT_EQ(p.size(), 1);
        // The drawing gains one new entity (the polyline) when there is no label, and two when
        // there is one.
        EXPECT_EQ(d.ativo().quantidade() - antes, *c.rotulo ? 2 : 1);
        EXPECT_EQ(p[0]->layer, QString::fromUtf8(c.layer));
        // The polyline is closed by repeating the first vertex: five coordinate pairs for four
        // rows.
        EXPECT_EQ(p[0]->coordenadas, QVector<double>({0, 0, 40, 0, 40, 20, 0, 20, 0, 0}));
        const Layer* l = d.ativo().layer(QString::fromUtf8(c.layer));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->cor, c.cor);
        EXPECT_EQ(l->espessura, 13);
        const QList<const Entidade*> t = EntidadesDoTipo(d.ativo(), TipoEntidade::Texto);
        if (*c.rotulo == 0) {
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0]->texto, QString::fromUtf8(c.rotulo));
        EXPECT_DOUBLE_EQ(t[0]->altura, c.altura);
        EXPECT_EQ(t[0]->layer, QString::fromUtf8(c.layer));
        EXPECT_EQ(t[0]->estilo.toUpper(), QStringLiteral("ARIAL"));
        // 256 is the ByLayer colour index, so the label takes its layer's colour.
        EXPECT_EQ(t[0]->cor, 256);
        EXPECT_NEAR(t[0]->rotacao, 0, 1e-12); // horizontal
        // The label is placed at the rectangle's centre, (20, 10).
        EXPECT_DOUBLE_EQ(t[0]->p1.x, 20);
        EXPECT_DOUBLE_EQ(t[0]->p1.y, 10);
    }
}

TEST(DesenhoArea, ForaDoAlcanceNaoDesenha)
{
    DesenhoTeste d;
    // An empty list has no area at index 0, so nothing is drawn. Params that were never connected
    // to a CAD also give false.
    EXPECT_FALSE(DesenhaAreaCad(d.params, {}, 0, 1000));
    tAcadParams semCad;
    EXPECT_FALSE(DesenhaAreaCad(semCad, {Area(QStringLiteral("Posse"), QStringLiteral("1"))}, 0, 1000));
    EXPECT_EQ(d.ativo().quantidade(), 0);
}

// The tag is matched without regard to case; other attributes and other entities are left alone.
TEST(DesenhoArea, MostraEscondeNomeDoVertice)
{
    DesenhoTeste d;
    Entidade bloco;
    bloco.tipo = TipoEntidade::Insercao;
    bloco.nomeBloco = QStringLiteral("VERTICE_TIPO_M");
    // Two tags differ only in case and a third differs in name. Both of the first two must match
    // "$VERTICE".
    for (const char* etiqueta : {"$vertice", "$VERTICE", "$COTA"}) {
        Atributo a;
        a.handle = d.ativo().novoHandle();
        a.etiqueta = QString::fromLatin1(etiqueta);
        bloco.atributos << a;
    }
    const Handle h = d.ativo().adiciona(bloco);
    const EntidadeCad linha = d.documento().ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    // The block and a plain line are both picked. Only the block's attributes may change.
    const ConjuntoSelecaoCad s = NovoConjuntoSelecao(d.documento(), kSelTodosBlocos);
    d.selecionaNaTela({d.documento().HandleToObject(TextoHandle(h)), linha});
    s.SelectOnScreen({});
    ProgressoTeste progresso;
    // The call returns 2 because both vertex tags are hidden while $COTA stays visible. The
    // progress bar advances once per matched attribute.
    EXPECT_EQ(MostraAtributoBloco(s, QStringLiteral("$VERTICE"), false, &progresso), 2);
    QList<bool> visiveis;
    for (const Atributo& a : d.ativo().entidade(h)->atributos)
        visiveis << a.visivel;
    EXPECT_EQ(visiveis, QList<bool>({false, false, true}));
    EXPECT_EQ(progresso.eventos,
        QStringList({QStringLiteral("inicia 0 2 Mostrando/Escondendo atributos ..."), QStringLiteral("termina")}));
    EXPECT_EQ(progresso.passos, 2);
    // Called without a progress object, with a mixed-case tag, this shows the first attribute
    // again.
    MostraAtributoBloco(s, QStringLiteral("$Vertice"), true);
    EXPECT_TRUE(d.ativo().entidade(h)->atributos[0].visivel);
}

// Windows-1252, tab-separated, CR LF, no heading; a vertex without a point in the drawing has
// an empty description. The file is replaced whole.
TEST(DesenhoArea, ExportaVerticesTxt)
{
    tArea a;
    tLinhaPlanilha l1 = Linha(QStringLiteral("ABC-M-0001"), 500000, 7000000);
    l1.Este = QStringLiteral("500000.000");
    l1.Norte = QStringLiteral("7000000.000");
    l1.Altitude = QStringLiteral("812.300");
    l1.RmsLongitude = QStringLiteral("0.011");
    l1.RmsLatitude = QStringLiteral("0.012");
    l1.RmsAltitude = QStringLiteral("0.013");
    l1.ArquivoRinex = QStringLiteral("ABC1.26o");
    tLinhaPlanilha l2 = Linha(QStringLiteral("ABC-P-0002"), 500010, 7000000);
    a.Linhas = {l1, l2};
    const auto descricao = [](double e, double n) {
        return e == 500000 && n == 7000000 ? QStringLiteral("Marco de pedra, ângulo") : QString();
    };
    // Row 2 carries the two-decimal Este/Norte from Linha, so the export reads those fields and
    // not the calculation ones. Its empty description, altitude, three RMS values and RINEX file
    // leave runs of tabs.
    const QByteArray esperado
        = "ABC-M-0001\tMarco de pedra, \xe2ngulo\t500000.000\t7000000.000\t812.300\t0.011\t0.012\t"
          "0.013\tABC1.26o\r\n"
          "ABC-P-0002\t\t500010.00\t7000000.00\t\t\t\t\t\r\n";
    EXPECT_EQ(TextoVerticesTxt(a, descricao), esperado);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("vertices.txt"));
    // The file is pre-filled with 5000 bytes, more than the export writes. An exact match
    // afterwards shows that no old tail remains.
    GravaArquivoSeguro(arquivo, QByteArray(5000, 'x'));
    ExportaVerticesTxt(arquivo, a, descricao);
    EXPECT_EQ(LeBytesArquivo(arquivo), esperado);
    // A path inside a folder that does not exist throws Erro.
    EXPECT_THROW(ExportaVerticesTxt(dir.filePath(QStringLiteral("nao/existe.txt")), a, descricao), Erro);
}
