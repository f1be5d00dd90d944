// The vertex point's GNSS block: shared by copies and by points of one file, copied on the first
// write that changes it, so that a large import holds one block per distinct set of metadata.
#include "common/arquivo_pontos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PontoVertice, RegistroCompacto)
{
    // the GNSS metadata out of line: a list of 50,000 points stays well under glibc's mmap threshold
    EXPECT_LE(sizeof(tPto), 224u);
}

TEST(PontoVertice, BlocoGnssCompartilhadoEntreCopiasESeparadoAoEscrever)
{
    const tPto vazio1, vazio2;
    EXPECT_TRUE(vazio1.Gnss.compartilhaCom(vazio2.Gnss)); // the one empty block
    EXPECT_TRUE(vazio1.Gnss->Datum.isNull());

    tPto a;
    a.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    EXPECT_FALSE(a.Gnss.compartilhaCom(vazio1.Gnss));
    EXPECT_TRUE(vazio1.Gnss->Datum.isNull()); // the empty block is never written

    tPto b = a;
    EXPECT_TRUE(b.Gnss.compartilhaCom(a.Gnss));
    const QString lido = b.Gnss->Datum; // a read of a non-const point does not copy
    EXPECT_TRUE(b.Gnss.compartilhaCom(a.Gnss));
    b.Gnss.define(&tGnssPto::Datum, lido); // nor does setting the same value
    EXPECT_TRUE(b.Gnss.compartilhaCom(a.Gnss));
    b.Gnss.define(&tGnssPto::MeridianoCentral, QString());
    EXPECT_TRUE(b.Gnss.compartilhaCom(a.Gnss)); // null over null
    b.Gnss.define(&tGnssPto::MeridianoCentral, QStringLiteral(""));
    EXPECT_FALSE(b.Gnss.compartilhaCom(a.Gnss)); // empty is kept apart from null
    EXPECT_TRUE(a.Gnss->MeridianoCentral.isNull());
    EXPECT_EQ(b.Gnss->Datum, QStringLiteral("SIRGAS2000")); // the copy carries the rest

    tPto c = a;
    c.Gnss.edita().PontoOrigem = QStringLiteral("BASE");
    EXPECT_FALSE(c.Gnss.compartilhaCom(a.Gnss));
    EXPECT_TRUE(a.Gnss->PontoOrigem.isNull());
}

TEST(PontoVertice, BlocosDeUmLoteSaoValoresQueSobrevivemAoLote)
{
    tPontos pontos;
    {
        const LoteBlocosGnss lote(2);
        for (int i = 0; i < 4; ++i) { // two from the batch, two from the heap
            tPto p;
            p.Gnss.edita().LinhaBase = QString::number(i);
            pontos.append(p);
        }
        tPto copia = pontos[1];
        copia.Gnss.edita().LinhaBase = QStringLiteral("copiado");
        EXPECT_EQ(pontos[1].Gnss->LinhaBase, QStringLiteral("1"));
        {
            const LoteBlocosGnss dentro(1); // a batch opened within another, then the outer again
            tPto p;
            p.Gnss.edita().Datum = QStringLiteral("SAD69");
            pontos.append(p);
        }
        tPto p;
        p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
        pontos.append(p);
    }
    // the blocks outlive the batches and are freed one at a time, the storage with the last
    const tPto vazio;
    EXPECT_TRUE(vazio.Gnss->LinhaBase.isNull()); // the empty block never came from a batch
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pontos[i].Gnss->LinhaBase, QString::number(i));
    EXPECT_EQ(pontos[4].Gnss->Datum, QStringLiteral("SAD69"));
    pontos.removeFirst();
    pontos[0].Gnss.edita().LinhaBase = QStringLiteral("novo");
    EXPECT_EQ(pontos[0].Gnss->LinhaBase, QStringLiteral("novo"));
    pontos.clear();
    // a new batch takes the storage kept from the last one
    const LoteBlocosGnss outro(3);
    tPto q;
    q.Gnss.edita().Datum = QStringLiteral("WGS84");
    EXPECT_EQ(q.Gnss->Datum, QStringLiteral("WGS84"));
    EXPECT_TRUE(q.Gnss->LinhaBase.isNull());
}

TEST(PontoVertice, DefineGnssTodosMantemOsGruposQueCompartilham)
{
    tPto x, y;
    x.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    y.Gnss.edita().Datum = QStringLiteral("SAD69");
    tPto pronto = x;
    pronto.Gnss.edita().ArquivoBruto = QStringLiteral("rel.cst");
    const tPontos antes = {x, x, x, y, y, pronto, x};
    tPontos pontos = antes;
    DefineGnssTodos(pontos, &tGnssPto::ArquivoBruto, QStringLiteral("rel.cst"));
    for (const tPto& p : pontos)
        EXPECT_EQ(p.Gnss->ArquivoBruto, QStringLiteral("rel.cst"));
    EXPECT_EQ(pontos[3].Gnss->Datum, QStringLiteral("SAD69"));
    EXPECT_TRUE(pontos[0].Gnss.compartilhaCom(pontos[2].Gnss));
    EXPECT_TRUE(pontos[3].Gnss.compartilhaCom(pontos[4].Gnss));
    EXPECT_FALSE(pontos[0].Gnss.compartilhaCom(pontos[3].Gnss));
    EXPECT_TRUE(pontos[5].Gnss.compartilhaCom(pronto.Gnss)); // already so: untouched
    EXPECT_TRUE(antes[0].Gnss->ArquivoBruto.isNull()); // the list it was copied from keeps its own
}

TEST(PontoVertice, ArquivoDePontosLidoCompartilhaOBlocoEnquantoSeRepete)
{
    tPto p;
    p.Nome = QStringLiteral("M-1");
    p.Gnss.edita().Datum = QStringLiteral("SIRGAS2000");
    p.Gnss.edita().MeridianoCentral = QStringLiteral("-45");
    p.Gnss.edita().ArquivoBruto = QStringLiteral("rel.cst");
    tPto outroDatum = p;
    outroDatum.Gnss.edita().Datum = QStringLiteral("SAD69");
    tPto semOrigem = p;
    semOrigem.Gnss.edita().ArquivoBruto.clear();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pontos.xyz"));
    GravaArquivoPontos(arquivo, {p, p, p, outroDatum, outroDatum, semOrigem, p});
    const tPontos lidos = LeArquivoPontos(arquivo);
    ASSERT_EQ(lidos.size(), 7);
    const QString esperados[] = {"SIRGAS2000|rel.cst", "SIRGAS2000|rel.cst", "SIRGAS2000|rel.cst", "SAD69|rel.cst",
        "SAD69|rel.cst", "SIRGAS2000|", "SIRGAS2000|rel.cst"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(lidos[i].Gnss->Datum + u'|' + lidos[i].Gnss->ArquivoBruto, esperados[i]) << i;
    const bool compartilhaAnterior[] = {false, true, true, false, true, false, false};
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(lidos[i].Gnss.compartilhaCom(lidos[i - 1].Gnss), compartilhaAnterior[i]) << i;
}

// A report's repeated texts are one text that its points share; a blank keeps its nullness, which
// a set of texts would not tell apart.
TEST(PontoVertice, TextosRepetidosCompartilhadosSemTrocarNuloPorVazio)
{
    TextosRepetidos t;
    const QString a = t.compartilha(QString::number(0.004));
    const QString b = t.compartilha(QString::number(0.004));
    EXPECT_EQ(a, QStringLiteral("0.004"));
    EXPECT_EQ(a.constData(), b.constData());
    EXPECT_NE(t.compartilha(QString::number(0.005)).constData(), a.constData());
    EXPECT_FALSE(t.compartilha(QStringLiteral("")).isNull());
    EXPECT_TRUE(t.compartilha(QString()).isNull());
    EXPECT_FALSE(t.compartilha(QStringLiteral("")).isNull());
}
