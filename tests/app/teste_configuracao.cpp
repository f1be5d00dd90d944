/*
 * Tests the settings file, in which each setting is one line made of a four-digit tag between '#'
 * signs and then the value, for example "#0030# 4". A Configuracao that is saved and then read
 * back must come out equal, and the lines end in CRLF in tag order. Defaults decide whether the
 * map settings are written at all. A bad or repeated line affects only itself, and text with line
 * breaks still takes a single file line. Decimal places are reached through LeCasasDecimais and
 * CamposCasasDecimais, and captions through ItemDoControle. Fixtures come from KELDARA_FIXTURES,
 * and every file the tests write goes into a QTemporaryDir.
 */
#include "app/core/casas_decimais.h"
#include "app/core/configuracao.h"

#include "common/arquivo_texto.h"
#include "tests/arquivos_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Builds a path under the app fixtures: fixture("geo_escrito.ini") gives KELDARA_FIXTURES followed
// by "/app/geo_escrito.ini".
QString fixture(const char* nome)
{
    return QStringLiteral(KELDARA_FIXTURES "/app/") + QString::fromUtf8(nome);
}

} // namespace

TEST(Configuracao, PrimeiraGravacaoEscreveTodasAsMarcasNaOrdemComCodificacaoExata)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("geo.ini"));
    GravaConfiguracoes(arquivo, Configuracao());
    const QStringList linhas = LeLinhasArquivo(arquivo);

    // The tags expected, in file order, form five runs totalling 24 + 19 + 5 + 8 + 7 = 63. Tags
    // 24-29, 49, 55-59, 68-69 and any tag above 76 are left out while at their defaults.
    QList<int> esperadas;
    // the map-tile settings at their defaults are not written
    for (auto [de, ate] : {std::pair {0, 23}, {30, 48}, {50, 54}, {60, 67}, {70, 76}})
        for (int m = de; m <= ate; ++m)
            esperadas.append(m);
    ASSERT_EQ(linhas.size(), 63);
    // Each line starts with the zero-padded tag and a space, which is seven characters. For
    // example, tag 30 gives "#0030# ".
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].left(7), QStringLiteral("#%1# ").arg(esperadas[i], 4, 10, QChar(u'0'))) << i;

    EXPECT_EQ(linhas[0], QStringLiteral("#0000# C:\\Projetos_Geo"));
    // Here the value after the seven-character prefix is " 1", including its leading space. Tags
    // 3, 52 and 76 take the same form.
    EXPECT_EQ(linhas[1], QStringLiteral("#0001#  1"));
    EXPECT_EQ(linhas[3], QStringLiteral("#0003#  0"));
    EXPECT_EQ(linhas[8], QStringLiteral("#0008# C:\\Keldara\\Modelos\\Modelo-Declaração_Respeito_de_Limites.docx"));
    // The default text of several parts is written within this one line, which keeps the count at
    // 63.
    EXPECT_EQ(linhas[13],
        QStringLiteral("#0013# O marco de Base foi materializado em \x03\x02"
                       "concreto, está localizado próximo a \x03\x02"
                       "um caminho que leva da Sede até a \x03\x02"
                       "fazenda vizinha, e é de \x03\x02"
                       "conhecimento do proprietário."));
    EXPECT_EQ(linhas[14], QStringLiteral("#0014# "));
    EXPECT_EQ(linhas[15], QStringLiteral("#0015# 0"));
    // Index and tag part company at 24 because the first run filled indices 0-23. So index 24 is
    // tag 30 and index 28 is tag 34. Index 43 is tag 50, which makes index 45 tag 52. Index 48 is
    // tag 60 and index 62 is tag 76.
    EXPECT_EQ(linhas[24], QStringLiteral("#0030# 4"));
    EXPECT_EQ(linhas[28], QStringLiteral("#0034# 8"));
    EXPECT_EQ(linhas[45], QStringLiteral("#0052#  0"));
    EXPECT_EQ(linhas[48], QStringLiteral("#0060# 979"));
    EXPECT_EQ(linhas[62], QStringLiteral("#0076#  0"));

    // What was written reads back as written.
    EXPECT_EQ(CarregaConfiguracoes(arquivo).configuracao, Configuracao());
}

TEST(Configuracao, ArquivoDasMarcasAntigasVoltaIdenticoEMapaSoQuandoMudado)
{
    // a file of the 63 older tags, values apart from their defaults
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("geo.ini"));
    Configuracao c;
    c.define("edConf_Dir_Ini", QStringLiteral("D:\\Obras"));
    c.define("cbConf_UltimoptVago", QStringLiteral("1"));
    c.define("mConfig_TextoPadraoApoio_Descricao", QStringLiteral("marco\nde concreto"));
    GravaConfiguracoes(arquivo, c);
    const QByteArray original = BytesArquivo(arquivo);
    // One CRLF per line: the three changed settings add no lines, and the text with a line break
    // stays on its own line.
    ASSERT_EQ(original.count("\r\n"), 63);
    // The map setting is still at its default, so it is not written.
    ASSERT_FALSE(original.contains("#0080#"));

    // Reading the file and saving it again must give the same bytes, not just equal settings.
    GravaConfiguracoes(arquivo, CarregaConfiguracoes(arquivo).configuracao);
    EXPECT_EQ(BytesArquivo(arquivo), original);

    // a map setting changed is written in its place, and read back
    c.define("rgConf_FonteMapa", QStringLiteral("2"));
    c.define("edConf_AtribuicaoMapa", QStringLiteral("© OpenStreetMap"));
    // Saved from c, which still holds the earlier three changes. The 63 older lines are therefore
    // followed by tags 80 and 84, in tag order.
    GravaConfiguracoes(arquivo, c);
    const QStringList linhas = LeLinhasArquivo(arquivo);
    ASSERT_EQ(linhas.size(), 65);
    EXPECT_EQ(linhas[63], QStringLiteral("#0080# 2"));
    EXPECT_EQ(linhas[64], QStringLiteral("#0084# © OpenStreetMap"));
    EXPECT_EQ(CarregaConfiguracoes(arquivo).configuracao, c);
}

TEST(Configuracao, ArquivoAusenteDeixaOsPadroes)
{
    QTemporaryDir dir;
    // A file that is not there reads as all defaults and reports no problem.
    const LeituraConfiguracao l = CarregaConfiguracoes(dir.filePath(QStringLiteral("geo.ini")));
    EXPECT_EQ(l.configuracao, Configuracao());
    EXPECT_TRUE(l.problemas.empty());
}

TEST(Configuracao, TextoDeVariasLinhasVoltaIgual)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("geo.ini"));
    Configuracao c;
    // A trailing space, an empty line and a non-ASCII letter all have to come back unchanged.
    const QString texto = QStringLiteral("primeira linha \nsegunda, com ç\n\nquarta");
    c.define("mConfig_TextoPadraoApoio_Descricao", texto);
    GravaConfiguracoes(arquivo, c);
    EXPECT_EQ(CarregaConfiguracoes(arquivo).configuracao.valor("mConfig_TextoPadraoApoio_Descricao"), texto);
}

TEST(Configuracao, MarcacaoSoFicaMarcadaComUm)
{
    // Only a value that trims to exactly "1" marks the box. " 1" does, giving the line "#0001#
    // 1", while "0", "x" and "" do not.
    for (const char* valor : {"0", "x", "", " 1", "1"}) {
        const auto l = LeConfiguracao({QStringLiteral("#0001# ") + QString::fromUtf8(valor)});
        EXPECT_EQ(l.configuracao.marcado("cbConf_Iniciar_Mais_ao_Norte"), QByteArray(valor).trimmed() == "1") << valor;
    }
}

TEST(Configuracao, ValorInvalidoPulaSoASuaLinha)
{
    // The fixture holds two bad lines, at 4 and 7, among good ones.
    const QString arquivo = fixture("geo_valor_invalido.ini");
    const LeituraConfiguracao l = CarregaConfiguracoes(arquivo);
    const Configuracao& c = l.configuracao;

    // The radio with a letter and the decimals out of range keep their defaults...
    EXPECT_EQ(c.inteiro("rgConfig_BuscaRinex"), 0);
    EXPECT_EQ(c.inteiro("edConf_Decimais_LatLong_planilha_dados"), 5);
    // ...and every other line, before and after them, is read.
    EXPECT_EQ(c.valor("edConf_Dir_Ini"), QStringLiteral("D:\\Obras"));
    EXPECT_FALSE(c.marcado("cbConf_Iniciar_Mais_ao_Norte"));
    EXPECT_FALSE(c.marcado("cbConf_Sentido_Horario"));
    EXPECT_EQ(c.inteiro("rgConfig_NomeRinex"), 1);
    EXPECT_EQ(c.inteiro("edConf_Decimais_Areaha_memo"), 7);
    EXPECT_TRUE(c.marcado("cbIncluirCpfRg"));
    EXPECT_EQ(c.inteiro("rgConfig_Denominacao"), 2);
    EXPECT_EQ(c.valor("edConf_AreaDesenho_A0_alt"), QStringLiteral("900"));

    // There is one problem per bad line, carrying its line number, and the message names both the
    // file and the line.
    ASSERT_EQ(l.problemas.size(), 2u);
    EXPECT_EQ(l.problemas[0].linha(), 4);
    EXPECT_EQ(l.problemas[1].linha(), 7);
    EXPECT_TRUE(l.problemas[0].mensagem().contains(QStringLiteral("geo_valor_invalido.ini")));
    EXPECT_TRUE(l.problemas[0].mensagem().contains(QStringLiteral("linha 4")));

    // The next save keeps what was read after the bad line.
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("geo.ini"));
    // Saving the partly read settings and reading them back gives the same values, so the bad
    // lines cost only their own settings.
    GravaConfiguracoes(novo, c);
    EXPECT_EQ(CarregaConfiguracoes(novo).configuracao, c);
}

TEST(Configuracao, MarcaRepetidaFicaComOUltimoValor)
{
    // Tag 31 appears twice and keeps its last value, 6. The line without a tag and the unknown tag
    // 99 are skipped without being reported.
    const auto l = LeConfiguracao(
        {QStringLiteral("#0031# 3"), QStringLiteral("#0031# 6"), QStringLiteral("lixo"), QStringLiteral("#0099# 1")});
    EXPECT_EQ(l.configuracao.inteiro("edConf_Decimais_Aream2_memo"), 6);
    EXPECT_TRUE(l.problemas.empty());
}

TEST(Configuracao, CasasDecimaisPadraoERestauracao)
{
    const CasasDecimais padrao = LeCasasDecimais(Configuracao());
    // The 19 defaults, in CamposCasasDecimais order. Each field is reached through its pointer to
    // member.
    const std::array<int, 19> esperado = {4, 2, 2, 2, 8, 5, 2, 5, 3, 3, 8, 5, 5, 4, 3, 2, 2, 3, 5};
    for (std::size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(padrao.*CamposCasasDecimais()[i].campo, esperado[i]) << CamposCasasDecimais()[i].controle;

    Configuracao c;
    c.define("edConf_Decimais_UTM_limite", QStringLiteral("9"));
    c.define("edConf_AreaDesenho_A1_larg", QStringLiteral("700"));
    c.define("edConf_Dir_Ini", QStringLiteral("/obras"));
    EXPECT_EQ(LeCasasDecimais(c).edConf_Decimais_UTM_limite, 9);
    // Resetting the decimals type brings back every default decimal but leaves the drawing-area
    // width at 700.
    c.restauraTipo(TipoConfiguracao::Casas);
    EXPECT_EQ(LeCasasDecimais(c), padrao);
    EXPECT_EQ(c.valor("edConf_AreaDesenho_A1_larg"), QStringLiteral("700"));
    // Resetting the group of that one setting restores its default of 631 and leaves the start
    // folder unchanged.
    c.restauraGrupo(ItemDoControle("edConf_AreaDesenho_A1_larg")->grupo);
    EXPECT_EQ(c.valor("edConf_AreaDesenho_A1_larg"), QStringLiteral("631"));
    EXPECT_EQ(c.valor("edConf_Dir_Ini"), QStringLiteral("/obras"));
}

TEST(Configuracao, TextoDeUmaLinhaNaoQuebraOArquivo)
{
    Configuracao c;
    // A line break followed by a tag, placed inside a one-line text.
    c.define("edConf_ModeloMemorial", QStringLiteral("a\r\n#0001# 0"));
    const QStringList linhas = LinhasConfiguracao(c);
    // There are still 63 lines, and reading them keeps tag 1 marked as it is by default. So the
    // embedded "#0001# 0" never turned into a line of its own.
    EXPECT_EQ(linhas.size(), 63);
    EXPECT_TRUE(LeConfiguracao(linhas).configuracao.marcado("cbConf_Iniciar_Mais_ao_Norte"));
}

TEST(Configuracao, PastaPadraoPerdeUmaBarraFinal)
{
    // Only one trailing separator is removed, whether backslash or slash. "C:\Obras\\" keeps one,
    // and a path without a trailing separator is unchanged.
    EXPECT_EQ(SemBarraFinal(QStringLiteral("C:\\Obras\\")), QStringLiteral("C:\\Obras"));
    EXPECT_EQ(SemBarraFinal(QStringLiteral("C:\\Obras\\\\")), QStringLiteral("C:\\Obras\\"));
    EXPECT_EQ(SemBarraFinal(QStringLiteral("/obras/")), QStringLiteral("/obras"));
    EXPECT_EQ(SemBarraFinal(QStringLiteral("/obras")), QStringLiteral("/obras"));
}

// The captions the settings page shows for the RINEX search options.
TEST(Configuracao, LegendasDasOpcoesRinex)
{
    const std::pair<const char*, const char*> casos[] = {
        {"rgConfig_BuscaRinex", "Ao Procurar por Vértices no arquivo Rinex"},
        {"rgConfig_NomeRinex", "Nome do Vértice a utilizar ao procurar o arquivo Rinex"},
    };
    // Each control name must be known to ItemDoControle and must carry exactly this caption.
    for (const auto& [controle, legenda] : casos) {
        const ItemConfiguracao* item = ItemDoControle(controle);
        ASSERT_NE(item, nullptr) << controle;
        EXPECT_STREQ(item->legenda, legenda) << controle;
    }
}

// The memorial's support-base and owner-name options and the calculation sheet's coordinates.
TEST(Configuracao, LegendasDoMemorialEDaPlanilhaDeCalculo)
{
    const ItemConfiguracao* base = ItemDoControle("cbConfig_DadosBaseMemorial");
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(base->legenda, "Inserir dados da base GPS no memorial descritivo");
    const ItemConfiguracao* coordenadas = ItemDoControle("rgConfig_CoordCalcArea");
    ASSERT_NE(coordenadas, nullptr);
    EXPECT_STREQ(coordenadas->legenda, "Na Planilha de Cálculo de Área colocar as coordenadas da:");
    // A radio group's options are held in one string, separated by '|'.
    EXPECT_STREQ(coordenadas->opcoes, "Estação|Vante");
    const ItemConfiguracao* nomes = ItemDoControle("rgMemorial_TipoDescProp");
    ASSERT_NE(nomes, nullptr);
    EXPECT_STREQ(nomes->legenda, "Memorial descritivo");
    EXPECT_STREQ(nomes->opcoes,
        "Descrever todos os nomes dos proprietários e confrontantes|"
        "Descrever somente o primeiro nome e em seguida a palavra OUTROS");
}

// A settings file written by hand with every tag apart from its default: each value reaches its
// setting, the decimals their fields, and the file is written back byte for byte.
TEST(Configuracao, ArquivoEscritoAMaoLidoEGravadoIgual)
{
    // In the hand-written fixture every tag is away from its default, and the file reads without a
    // single problem.
    const LeituraConfiguracao l = CarregaConfiguracoes(fixture("geo_escrito.ini"));
    EXPECT_TRUE(l.problemas.empty());
    const Configuracao& c = l.configuracao;
    EXPECT_EQ(c.valor("edConf_Dir_Ini"), QStringLiteral("D:\\Obras\\Georreferenciamento"));
    EXPECT_FALSE(c.marcado("cbConf_Iniciar_Mais_ao_Norte"));
    EXPECT_TRUE(c.marcado("cbConf_UltimoptVago"));
    EXPECT_EQ(c.valor("edConf_ModeloMemorial"), QStringLiteral("C:\\Keldara\\Modelos\\Memorial_Escritório.docx"));
    EXPECT_EQ(c.valor("mConfig_TextoPadraoApoio_Localizacao"),
        QStringLiteral("Marco de concreto\njunto à cerca da divisa,\na 20 m da porteira."));
    EXPECT_EQ(c.valor("mConfig_TextoPadraoApoio_Descricao"), QStringLiteral("Chapa de aço com a inscrição do código."));
    EXPECT_EQ(c.inteiro("rgConfig_BuscaRinex"), 1);
    EXPECT_TRUE(c.marcado("cbConf_RenIgnoraValido"));
    EXPECT_FALSE(c.marcado("cbConf_RenomearRinex"));
    EXPECT_TRUE(c.marcado("cbIncluirCpfRg"));
    EXPECT_EQ(c.inteiro("rgMemorial_TipoDescProp"), 1);
    EXPECT_FALSE(c.marcado("cnConf_AutoPessoas"));
    EXPECT_EQ(c.valor("edConf_AreaDesenho_A3_alt"), QStringLiteral("200"));
    EXPECT_EQ(c.inteiro("rgConfig_Denominacao"), 2);
    EXPECT_EQ(c.inteiro("rgConfig_CoordCalcArea"), 1);
    EXPECT_TRUE(c.marcado("cbConfig_ExcluirNomeConjugePlanta"));

    const CasasDecimais k = LeCasasDecimais(c);
    // The decimals expected, field by field, in CamposCasasDecimais order.
    const int esperadas[19] = {3, 1, 3, 2, 7, 4, 1, 6, 2, 2, 8, 4, 6, 3, 2, 3, 1, 2, 4};
    for (std::size_t i = 0; i < CamposCasasDecimais().size(); ++i)
        EXPECT_EQ(k.*CamposCasasDecimais()[i].campo, esperadas[i]) << CamposCasasDecimais()[i].controle;

    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("geo.ini"));
    GravaConfiguracoes(copia, c);
    // Saving what was read rewrites the fixture byte for byte, including tag order, padding and
    // line endings.
    EXPECT_EQ(BytesArquivo(copia), BytesArquivo(fixture("geo_escrito.ini")));
}
