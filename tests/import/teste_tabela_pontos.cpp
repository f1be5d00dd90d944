// The wizard's table of points: every field of a point kept and given back, the texts that repeat
// stored once, and the user's text through the table written as through a list.
#include "import/leitor_texto_usuario.h"
#include "import/metodos_levantamento.h"
#include "import/modelo_pontos_importados.h"
#include "import/tabela_pontos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Every field of a point as text, the GNSS block's included.
QStringList CamposDoPonto(const tPto& p)
{
    const tGnssPto& g = *p.Gnss;
    return {p.Nome, p.Descricao, p.NomeOriginal, p.SigmaEste, p.SigmaNorte, p.SigmaCota, p.Metodo, g.ArquivoBruto,
        g.TipoSolucao, g.TempoRastreio, g.DataOcupacao, g.Datum, g.MeridianoCentral, g.PontoOrigem, g.Imagem,
        g.Controle, g.Entidade, g.CodigoFeicao, g.LinhaBase, g.Satelites, g.MetodoGps, g.UidSitio, g.UidOcupacao,
        QString::number(double(p.Este), 'g', 17), QString::number(double(p.Norte), 'g', 17),
        QString::number(double(p.Cota), 'g', 17), QString::number(std::signbit(double(p.Cota))),
        QString::number(g.SemAtributos)};
}

QString FixtureTabela(const char* nome)
{
    return QStringLiteral(KELDARA_FIXTURES "/importacao/") + QString::fromUtf8(nome);
}

QByteArray ConteudoArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// Every field of the fixture mapped, in the file's order.
ConfigTxtUsuario TodosOsCamposDoPonto()
{
    ConfigTxtUsuario c;
    for (int i = 0; i < NumCamposTxt; ++i)
        c.ordens[i] = QString::number(i + 1);
    c.cabecalho = QStringLiteral("1");
    c.separador = SeparadorTxt::Outro;
    c.outro = QStringLiteral(";");
    return c;
}

} // namespace

TEST(TabelaPontos, DevolveCadaCampoEGuardaUmaVezOQueSeRepete)
{
    tPontos pontos;
    for (int i = 0; i < 6; ++i) {
        tPto& p = pontos.emplace_back();
        if (i > 0 && i != 3)
            p.Gnss = pontos[i - 1].Gnss; // a block shared, as the readers make them
        p.Nome = QStringLiteral("P%1").arg(i);
        p.NomeOriginal = i == 1 ? p.Nome : QStringLiteral("GPS"); // the name's bytes, then another text again
        p.Descricao = i < 4 ? QStringLiteral("Marco ção") : QString();
        p.Este = 612000.25 + i;
        p.Norte = 7456000.5 - i;
        p.Cota = i == 2 ? -0.0 : 812.5;
        p.Metodo = QStringLiteral("LG1");
        p.SigmaNorte = QStringLiteral("0.004");
        tGnssPto& g = p.Gnss.edita();
        g.Datum = QStringLiteral("SIRGAS2000");
        g.Entidade = QStringLiteral("1F%1").arg(i / 2);
        g.SemAtributos = i == 5;
        g.UidOcupacao = QString(300, QChar(u'x')); // a length of two bytes
    }
    TabelaPontos t;
    for (const tPto& p : pontos)
        t.acrescenta(p);
    ASSERT_EQ(t.size(), pontos.size());
    TabelaPontos::Leitor leitor(t);
    tPontos lidos;
    for (qsizetype i = 0; i < t.size(); ++i) {
        EXPECT_EQ(CamposDoPonto(t.ponto(i)), CamposDoPonto(pontos[i])) << i;
        EXPECT_EQ(CamposDoPonto(leitor.ponto(i)), CamposDoPonto(pontos[i])) << i;
        lidos.append(leitor.ponto(i));
    }
    for (qsizetype i = 0; i < lidos.size(); ++i)
        EXPECT_EQ(CamposDoPonto(lidos[i]), CamposDoPonto(pontos[i])) << i; // the points read before keep their texts
    // points read in order share the block while its texts repeat
    EXPECT_TRUE(lidos[0].Gnss.compartilhaCom(lidos[1].Gnss));
    EXPECT_FALSE(lidos[1].Gnss.compartilhaCom(lidos[2].Gnss));
    EXPECT_FALSE(lidos[4].Gnss.compartilhaCom(lidos[5].Gnss)); // SemAtributos differs

    // a thousand points: each name once, the repeated texts once for all
    TabelaPontos grande;
    tPto p = pontos[0];
    for (int i = 0; i < 1000; ++i) {
        p.Nome = QStringLiteral("M-%1").arg(i, 4, 10, QLatin1Char('0'));
        p.NomeOriginal = p.Nome; // the name again: its bytes shared
        p.Descricao = QStringLiteral("Marco ção"); // an equal text, not the same string
        grande.acrescenta(p);
    }
    EXPECT_LE(grande.bytesTextos(), 1000 * 7 + 400);
    EXPECT_EQ(grande.ponto(999).NomeOriginal, "M-0999");

    // a value set on many rows is stored once; rows removed take their values along
    const qsizetype antes = grande.bytesTextos();
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande.defineTexto(i, i % 2 ? TabelaPontos::Metodo : TabelaPontos::Imagem, QStringLiteral("LG4"));
    EXPECT_LE(grande.bytesTextos(), antes + 8);
    grande.remove(0);
    EXPECT_EQ(grande.size(), 999);
    EXPECT_EQ(grande.ponto(0).Nome, "M-0001");
    EXPECT_EQ(grande.ponto(0).Metodo, "LG4");
    EXPECT_EQ(grande.ponto(1).Metodo, "LG1");
    EXPECT_EQ(grande.ponto(1).Gnss->Imagem, "LG4");
    // a row appended after the last one was removed repeats nothing of it
    grande.remove(grande.size() - 1);
    tPto novo;
    novo.Nome = QStringLiteral("N");
    grande.acrescenta(novo);
    EXPECT_EQ(CamposDoPonto(grande.ponto(grande.size() - 1)), CamposDoPonto(novo));
}

// The fixture through the wizard's model, edited, as the import wrote it before the table: the
// grid's texts and the point file (the golden files were made by the list-based model).
TEST(TabelaPontos, TextoDoUsuarioPelaTabelaGravaOMesmoArquivo)
{
    const QString arquivo = FixtureTabela("texto_todos_os_campos.txt");
    const LeituraPontos lista
        = LeTxtUsuario(arquivo, TodosOsCamposDoPonto(), QStringLiteral("-45"), QStringLiteral("SIRGAS2000"));
    ASSERT_TRUE(lista.erros.isEmpty()) << lista.erros.value(0).mensagem().toStdString();
    TabelaPontos tabela;
    ASSERT_TRUE(
        LeTxtUsuario(arquivo, TodosOsCamposDoPonto(), QStringLiteral("-45"), QStringLiteral("SIRGAS2000"), tabela)
            .erros.isEmpty());
    ASSERT_EQ(tabela.size(), 6);
    ASSERT_EQ(lista.pontos.size(), 6);
    for (qsizetype i = 0; i < tabela.size(); ++i)
        EXPECT_EQ(CamposDoPonto(tabela.ponto(i)), CamposDoPonto(lista.pontos[i])) << i;

    const QString tipo = QString::fromUtf8(TiposArquivo::TxtUsuario);
    const QString origem = QStringLiteral("/obra/texto_todos_os_campos.txt");
    auto edita = [](ModeloPontosImportados& m) {
        m.padronizaNomes(QStringLiteral("XYZ"), false);
        m.desfazPadronizacao({1});
        m.defineMetodo({1, 4}, QStringLiteral("LG4"));
        m.aplicaMetodoEmBranco(QStringLiteral("LG5"));
        m.setData(m.index(3, ModeloPontosImportados::Nome), QStringLiteral(" V-4 "));
        m.removeLinha(2);
    };
    QTemporaryDir pasta;
    const QString xyzLista = pasta.filePath(QStringLiteral("lista.xyz"));
    const QString xyzTabela = pasta.filePath(QStringLiteral("tabela.xyz"));
    // the text file's coordinates as it wrote them, every digit, in the grid and the point file
    ModeloPontosImportados daLista;
    daLista.carrega(lista.pontos, true);
    edita(daLista);
    ModeloPontosImportados daTabela;
    daTabela.carrega(std::move(tabela), true);
    edita(daTabela);
    QByteArray grade;
    for (int r = 0; r < daTabela.rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < daTabela.columnCount(); ++c)
            celulas << daTabela.index(r, c).data().toString();
        celulas << QString::number(daTabela.index(r, 1).data(ModeloPontosImportados::PadronizadoRole).toBool())
                << QString::number(daTabela.index(r, 1).data(ModeloPontosImportados::SemMetodoRole).toBool());
        grade += (celulas.join(u'|') + QLatin1Char('\n')).toUtf8();
    }
    EXPECT_EQ(grade, ConteudoArquivo(FixtureTabela("texto_todos_os_campos_grade.txt")));
    GravaXyz(daLista.pontos(tipo, origem), xyzLista);
    GravaXyzDaTabela(daTabela.entregaPontos(tipo, origem), xyzTabela);
    EXPECT_EQ(daTabela.rowCount(), 0); // handed over
    const QByteArray esperado = ConteudoArquivo(FixtureTabela("texto_todos_os_campos.xyz"));
    EXPECT_EQ(ConteudoArquivo(xyzLista), esperado);
    EXPECT_EQ(ConteudoArquivo(xyzTabela), esperado);

    // descriptions as names: the names' bytes shared with the descriptions
    ModeloPontosImportados descricoes;
    descricoes.carrega(lista.pontos, true);
    descricoes.usaDescricaoComoNome();
    GravaXyz(descricoes.pontos(tipo, origem), xyzLista);
    EXPECT_EQ(ConteudoArquivo(xyzLista), ConteudoArquivo(FixtureTabela("texto_todos_os_campos_descricoes.xyz")));
}
