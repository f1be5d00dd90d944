/*
 * Builds large, fixed inputs for the measuring benchmarks: a drawing of kPontosDesenho named
 * points with extended data, a project of kAreasProjeto areas of kVerticesArea vertex rows each,
 * and a text grid of kLinhasTabela rows. Each value follows from its index alone, so every call
 * returns the same content.
 */
#include "bench/medida/geradores.h"

#include "areas/registros_area.h"
#include "projeto/campos_projeto.h"

Documento DesenhoPontos()
{
    Documento doc;
    doc.adicionaLayer(QStringLiteral("Ponto"));
    for (int i = 0; i < kPontosDesenho; ++i) {
        // Names are padded to five digits, so i = 42 gives ABC-M-00042.
        const QString nome = QStringLiteral("ABC-M-%1").arg(i, 5, 10, QLatin1Char('0'));
        // Each point's name is registered with the document and then used as the group name of
        // that point's extended data.
        doc.registraAplicacao(nome);
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        e.layer = QStringLiteral("Ponto");
        // X grows by 0.37 per point, while Y repeats every 977 points. For i = 1000, Y is 7500000
        // + 23·1.13 = 7500025.99.
        e.p0 = {500000 + i * 0.37, 7500000 + (i % 977) * 1.13, 0};
        // Thirteen values, all with group code 1000, the last one an empty text.
        e.xdata.define({nome,
            {{1000, QStringLiteral("812.3000")}, {1000, QStringLiteral("Marco de concreto")},
                {1000, QStringLiteral("CST - LEICA GEO OFFICE - Arquivo: rel.cst")}, {1000, QStringLiteral("M1")},
                {1000, QStringLiteral("0.012")}, {1000, QStringLiteral("0.015")}, {1000, QStringLiteral("0.030")},
                {1000, QStringLiteral("LT1")}, {1000, QStringLiteral("12/03/2024")}, {1000, QStringLiteral("RBMC")},
                {1000, QStringLiteral("SIRGAS2000")}, {1000, QStringLiteral("-45")}, {1000, QString()}}});
        doc.adiciona(e);
    }
    return doc;
}

ModeloProjeto ProjetoGrande()
{
    ModeloProjeto m;
    m.defineValor(0, QStringLiteral("Fazenda Grande"));
    GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    // Row 0 of the registration grid is left out of the loop, and area a is written at row a+1.
    cadastro.defineLinhas(kAreasProjeto + 1);
    m.Areas.resize(kAreasProjeto);
    for (int a = 0; a < kAreasProjeto; ++a) {
        cadastro.defineTexto(a + 1, 0, QString::number(a + 1));
        cadastro.defineTexto(a + 1, 1, a == 0 ? QStringLiteral("Perímetro Geral") : QStringLiteral("Matrícula"));
        tArea& area = m.Areas[a];
        // The type is read back from the grid, so area 0 is "Perímetro Geral" in both places and
        // every other area is "Matrícula".
        area.Tipo = cadastro.texto(a + 1, 1);
        area.Nome = QString::number(1000 + a);
        area.Sentido = QStringLiteral("Horário");
        area.Linhas.resize(kVerticesArea);
        for (int k = 0; k < kVerticesArea; ++k) {
            tLinhaPlanilha& l = area.Linhas[k];
            // For k = 10 the vertex lies at 228007.310 east and 6706005.170 north.
            const double e = 228000.0 + k * 0.731, n = 6706000.0 + k * 0.517;
            l.Sequencia = QString::number(k + 1);
            l.Vertice = QStringLiteral("ABC-P-%1").arg(k + 1, 4, 10, QLatin1Char('0'));
            // The displayed values are right-aligned in 15 characters, as in "     228007.310".
            // The calculation copies at 734 use up to 15 significant digits, as in "228007.31".
            l.Este = QStringLiteral("%1").arg(e, 15, 'f', 3);
            l.Norte = QStringLiteral("%1").arg(n, 15, 'f', 3);
            l.Azimute = QStringLiteral("45.1234");
            l.Distancia = QStringLiteral("%1").arg(0.895, 15, 'f', 3);
            l.EsteCalculo = QString::number(e, 'g', 15);
            l.NorteCalculo = QString::number(n, 'g', 15);
            l.Latitude = QStringLiteral("-29 41 12.34567 S");
            l.Longitude = QStringLiteral("-53 48 01.23456 W");
            l.Altitude = QStringLiteral("        112.345");
            l.RmsLatitude = l.RmsLongitude = l.RmsAltitude = QStringLiteral("0.012");
            l.FatorEscala = QStringLiteral("0.99983456");
            l.Metodo = QStringLiteral("LG1");
            l.TipoDivisa = QStringLiteral("LA1");
            l.Confrontante = QStringLiteral("Fazenda Santa Rita");
            l.IdConfrontante = QStringLiteral("1");
            l.LadoDivisa = l.PavimentoDivisa = l.SentidoDivisa = QStringLiteral("-1");
        }
    }
    return m;
}

GradeTexto TabelaGrande()
{
    // Row 0 holds the column headers, so the data takes rows 1 to kLinhasTabela.
    GradeTexto g(kColunasTabela, kLinhasTabela + 1);
    for (int c = 0; c < kColunasTabela; ++c)
        g.defineTexto(0, c, QStringLiteral("Coluna %1").arg(c));
    for (int l = 1; l <= kLinhasTabela; ++l) {
        g.defineTexto(l, 0, QString::number(l));
        // The number is written in base 36, padded to 4 and upper-cased: l = 100 gives "002s" and
        // then ABC-M-002S.
        g.defineTexto(l, 1, QStringLiteral("ABC-M-%1").arg(l, 4, 36, QLatin1Char('0')).toUpper());
        for (int c = 2; c < kColunasTabela; ++c)
            g.defineTexto(l, c, QStringLiteral("%1.%2 São").arg(7000000 + l).arg(c * 7));
    }
    return g;
}
