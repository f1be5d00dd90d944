#include "app/core/configuracao.h"
#include "app/core/estrutura_pastas.h"
#include "app/core/recentes.h"
#include "areas/campos_area.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/versao.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/caminhos_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/estado_projeto_lido.h"
#include "projeto/importa_apoio.h"
#include "projeto/kml.h"
#include "projeto/modelo_projeto.h"
#include "projeto/nome_projeto.h"
#include "projeto/projeto_aberto.h"
#include "projeto/secoes_projeto.h"
#include "projeto/versao_projeto.h"
#include "registros/itens_pessoa.h"
#include "registros/tabelas_compartilhadas.h"
#include "tests/arquivos_teste.h"
#include "tests/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace
{

// KELDARA_FIXTURES is a string-literal macro, joined at compile time with the subfolder.
const QString kFixtures = QStringLiteral(KELDARA_FIXTURES "/projeto/");
const QString kFazenda = kFixtures + QStringLiteral("projeto_fazenda_boa_vista.prg");
const QString kAntigo = kFixtures + QStringLiteral("projeto_versao_1_0_0_12.prg");
// Written by hand from the file's layout: three areas (the third without rows), a neighbour
// without owners, a multi-line access route.
const QString kSitio = kFixtures + QStringLiteral("projeto_sitio_santa_luzia.prg");

// Every scalar, every grid with several rows (one cell with a line break), three areas with
// vertex rows (a field with a line break), owners with spouses and the neighbours' owners.
ModeloProjeto ModeloCompleto()
{
    // Every scalar, grid and record is given a distinct value. A field written to the wrong place,
    // or read from it, then shows as a difference.
    ModeloProjeto m;
    for (const CampoEscalar& c : CamposEscalares()) {
        switch (c.tipo) {
        case TipoCampo::Booleano:
            // Odd tags are true and even tags false, so both values are written and read.
            m.defineBooleano(c.marca, c.marca % 2 != 0);
            break;
        case TipoCampo::Indice:
            m.defineIndice(c.marca, 2);
            break;
        case TipoCampo::TextoMultilinha:
            // Mixes CR LF with a lone LF. The file must tell the two apart and give each back as
            // it was.
            m.defineValor(c.marca, QStringLiteral("Pela BR-158,\r\nentão à direita;\nponte"));
            break;
        default:
            // These characters all exist in Windows-1252. For tag 10 the value is "ção 10 ªº°",
            // which the byte check in ModeloCompletoGravaRelEGravaIdentico looks for.
            m.defineValor(c.marca, QStringLiteral("ção %1 ªº°").arg(c.marca));
        }
    }
    // Tag 0 is overwritten with a plain name, the one field whose value is also used as a folder
    // name.
    m.defineValor(0, QStringLiteral("Fazenda São João"));
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto()) {
        GradeTexto& g = m.grade(s.marca);
        // Row 0 is left alone. Rows 1 to 3 are numbered in column 0, since only numbered rows are
        // written as records.
        g.defineLinhas(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < s.colunas; ++c)
                g.defineTexto(r, c, c == 0 ? QString::number(r) : QStringLiteral("%1.%2 é").arg(r).arg(c));
        // A line break in the last column of row 2 checks that a record's final field keeps it.
        g.defineTexto(2, s.colunas - 1, QStringLiteral("primeira\r\nsegunda"));
    }
    m.Areas.resize(3);
    for (int a = 0; a < 3; ++a) {
        tArea& area = m.Areas[a];
        for (std::size_t p = 0; p < CamposArea.size(); ++p)
            area.*CamposArea[p] = QStringLiteral("a%1 campo %2").arg(a).arg(p + 1);
        area.Observacoes = QStringLiteral("sede\r\ne galpões");
        // Area a gets 4 + a rows, so the three record counts differ: 4, 5 and 6.
        area.Linhas.resize(4 + a);
        for (int k = 0; k < area.Linhas.size(); ++k)
            for (int p = 1; p <= 32; ++p)
                CampoLinha(area.Linhas[k], p) = QStringLiteral("v%1.%2.%3").arg(a).arg(k).arg(p);
    }
    m.ProprietariosConfrontantes.resize(3);
    // Neighbour j gets j + 1 owners, so the owner records have counts of 1, 2 and 3.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k <= j; ++k) {
            tNomePropConfront dono;
            for (int p = 2; p <= 16; ++p)
                CampoPropConfront(dono, p) = QStringLiteral("c%1.%2.%3").arg(j).arg(k).arg(p);
            // A civil state of "1" together with a named spouse, so the spouse fields are written
            // and read too.
            dono.EstadoCivil = QStringLiteral("1");
            dono.Conjuge = QStringLiteral("Cônjuge %1").arg(k);
            m.ProprietariosConfrontantes[j].Proprietarios.append(dono);
        }
    return m;
}

// A copy of a fixture with the line that starts with `inicio` replaced; the 1-based line number.
int Variante(const QString& origem, const QString& destino, const QString& inicio, const QString& nova)
{
    // Latin-1 maps each byte to one character and back, so every byte outside the replaced line is
    // written back as it was.
    QStringList linhas = QString::fromLatin1(BytesArquivo(origem)).split(QStringLiteral("\r\n"));
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(inicio)) {
            linhas[i] = nova;
            GravaBytesArquivo(destino, linhas.join(QStringLiteral("\r\n")).toLatin1());
            // The 1-based number is compared with the line that a refusal reports.
            return i + 1;
        }
    // When no line matches, nothing is written and 0 is returned, after the failure is recorded.
    ADD_FAILURE() << "no line " << inicio.toStdString();
    return 0;
}

// Saving `m` writes the bytes of the fixture it was read from, but for the program's version.
void ConfereGravadoComoAFixture(const ModeloProjeto& m, const QString& fixture)
{
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("copia.prg"));
    GravaProjeto(m, copia);
    QByteArray esperado = BytesArquivo(fixture);
    // "Vers\xe3o" is "Versão" in Windows-1252. A saved file always declares VersaoArquivo(), so
    // the expected bytes take it in place of the fixture's 3.0.4.72.
    esperado.replace("Vers\xe3o 3.0.4.72", "Vers\xe3o " + VersaoArquivo().toLatin1());
    EXPECT_EQ(BytesArquivo(copia), esperado);
}

} // namespace

TEST(ProjetoAberto, EstadoInicialReinicioEModeloNovoGuardamOEstadoDeExecucao)
{
    ProjetoAberto p;
    // A new open project has one area, area 0 selected, and CasasPlanilha at 3.
    EXPECT_EQ(p.AreasProjeto().size(), 1);
    EXPECT_EQ(p.AreaAtual(), 0);
    EXPECT_EQ(p.CasasPlanilha(), 3);
    EXPECT_EQ(p.VertExist().Credenciamento(), QString());

    p.AreasProjeto().append(tArea());
    p.AreaAtual() = 1;
    // ReiniciaAreasProjeto drops the added area and resets the selection to 0.
    p.ReiniciaAreasProjeto();
    EXPECT_EQ(p.AreasProjeto().size(), 1);
    EXPECT_EQ(p.AreaAtual(), 0);

    // The file's data replaced: areas and scalars follow it, the run-time state stays.
    p.CasasPlanilha() = 4;
    p.VertExist().inicia(QStringLiteral("ABC"));
    p.PastaImovel = QStringLiteral("/X/IMOVEL_X/");
    ModeloProjeto lido;
    lido.Areas.append(tArea());
    lido.Areas[1].Nome = QStringLiteral("A");
    // defineModelo replaces what came from the file. CasasPlanilha, VertExist and PastaImovel are
    // run-time state and keep their values, as the checks below show.
    p.defineModelo(lido);
    EXPECT_EQ(p.AreasProjeto().size(), 2);
    EXPECT_EQ(p.modelo(), lido);
    EXPECT_EQ(p.CasasPlanilha(), 4);
    EXPECT_EQ(p.VertExist().Credenciamento(), QStringLiteral("ABC"));
    EXPECT_EQ(p.PastaImovel, QStringLiteral("/X/IMOVEL_X/"));
}

TEST(ArquivoProjeto, ModeloCompletoGravaRelEGravaIdentico)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("Fazenda/Fazenda.prg")); // folder created on save
    const QString b = dir.filePath(QStringLiteral("b.prg"));
    const ModeloProjeto original = ModeloCompleto();
    GravaProjeto(original, a);
    const ModeloProjeto lido = LeProjeto(a);
    // The second save starts from what was read. Equal bytes show that reading loses nothing the
    // writer puts out.
    GravaProjeto(lido, b);

    const QByteArray bytes = BytesArquivo(a);
    EXPECT_EQ(bytes, BytesArquivo(b));
    // "ção 10 ªº°" is tag 10's value. Here it is one byte per character and ends in CR LF.
    EXPECT_TRUE(bytes.contains("\xe7\xe3o 10 \xaa\xba\xb0\r\n")) << "Windows-1252 and CR LF";
    // C3 A7 is ç in UTF-8. Its absence shows no text went out as UTF-8.
    EXPECT_FALSE(bytes.contains("\xc3\xa7"));

    for (const CampoEscalar& c : CamposEscalares()) {
        EXPECT_EQ(lido.valor(c.marca), original.valor(c.marca)) << c.marca;
        // Every tag was written, so every tag must be marked present after reading.
        EXPECT_TRUE(lido.presente(c.marca));
    }
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
        EXPECT_EQ(lido.grade(s.marca), original.grade(s.marca)) << s.grade;
    EXPECT_EQ(lido.Areas, original.Areas);
    EXPECT_EQ(lido.ProprietariosConfrontantes, original.ProprietariosConfrontantes);
}

TEST(ArquivoProjeto, RegistrosSoParaLinhasNumeradasEIndicesDasLinhas)
{
    ModeloProjeto m = ModeloCompleto();
    GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    // Rows 1 to 3 are numbered by ModeloCompleto. Row 4 has text but no number, and row 5 has a
    // number but no area behind it, since the model has three areas.
    cadastro.defineLinhas(6);
    cadastro.defineTexto(4, 1, QStringLiteral("sem número")); // row 4: no number, no record
    cadastro.defineTexto(5, 0, QStringLiteral("5")); // row 5: numbered, no area element
    // Only the first neighbour keeps its owners, so rows 2 and 3 are numbered rows whose owner
    // lists are empty.
    m.ProprietariosConfrontantes.resize(1); // rows 2 and 3 without owners

    const QStringList linhas = LinhasProjeto(m);
    QStringList areas, donos;
    for (const QString& l : linhas) {
        // After splitting on SEP, e[1] is the record's index and e[2] its count.
        const QStringList e = l.split(SEP);
        if (l.startsWith(Marca(kSecaoAreas)))
            areas << e[1] + u'/' + e[2];
        if (l.startsWith(Marca(kSecaoProprietariosConfront)))
            donos << e[1] + u'/' + e[2];
    }
    // Area indexes 0 to 2 carry 4, 5 and 6 rows. Index 3 (row 4, unnumbered) is skipped. Index 4
    // (row 5) still gets a header, with 0 rows.
    EXPECT_EQ(areas, (QStringList {"0/4", "1/5", "2/6", "4/0"}));
    // Every numbered neighbour row gets an owner header, even when it holds no owners.
    EXPECT_EQ(donos, (QStringList {"0/1", "1/0", "2/0"}));
    // The file ends with the end tag #0190#.
    EXPECT_EQ(linhas.last(), QStringLiteral("#0190# 0"));
}

TEST(ArquivoProjeto, FixtureDoFormatoCarregaOsValores)
{
    // The first of two fixtures written from the layout, read with no conversion since its version
    // is later than 1.0.0.12.
    const ModeloProjeto m = LeProjeto(kFazenda);
    EXPECT_EQ(m.Versao, QStringLiteral("3.0.4.72"));
    EXPECT_EQ(m.valor(0), QStringLiteral("Fazenda Boa Vista"));
    EXPECT_EQ(m.valor(3), QStringLiteral("51° W"));
    EXPECT_TRUE(m.booleano(5));
    EXPECT_FALSE(m.booleano(6));
    EXPECT_EQ(m.indice(7), 2);
    EXPECT_EQ(m.valor(15), QStringLiteral("1ª Circunscrição"));
    EXPECT_EQ(m.valor(18), QStringLiteral("Pela BR-158 até o km 312,\r\ndepois 4 km pela estrada do Arroio Grande."));
    // Empty masked fields hold the text their control shows, even though lines are read trimmed.
    EXPECT_EQ(m.valor(23), QStringLiteral("  .   .   /    -  "));
    EXPECT_EQ(m.valor(28), QStringLiteral("   .   .   -  "));
    EXPECT_EQ(m.valor(22), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(m.valor(68), QStringLiteral("ABC"));
    EXPECT_EQ(m.valor(97), QStringLiteral("27/03/2026"));
    EXPECT_TRUE(m.presente(97));

    const GradeTexto& marcos = m.grade(kSecaoMarcosApoio);
    EXPECT_EQ(marcos.linhas(), 3);
    // A grid cell keeps its CR LF through the file.
    EXPECT_EQ(marcos.texto(1, 11), QStringLiteral("SMAR - Santa Maria\r\nPOAL - Porto Alegre"));
    EXPECT_EQ(marcos.texto(2, 22), QStringLiteral("1"));
    EXPECT_EQ(m.grade(kSecaoConfrontantes).texto(1, 25), QStringLiteral("Cerca de arame"));
    EXPECT_EQ(m.grade(kSecaoCadastroArea).texto(2, 3), QStringLiteral("Perímetro Geral"));
    EXPECT_EQ(m.grade(kSecaoAcuracia).texto(1, 11), QStringLiteral("0.014"));
    EXPECT_EQ(m.grade(kSecaoEquipamentos).texto(2, 1), QStringLiteral("GNSS-02"));
    // The stations grid of this fixture does not call for PPP.
    EXPECT_FALSE(UsaPpp(m.grade(kSecaoEstacoes)));
    EXPECT_EQ(m.grade(kSecaoProprietarios).texto(1, 21), QStringLiteral("22"));

    ASSERT_EQ(m.Areas.size(), 2);
    const tArea& pg = m.Areas[0];
    EXPECT_EQ(pg.Tipo, PerimetroGeral);
    EXPECT_EQ(pg.Sentido, QStringLiteral("Horário"));
    // The vertex row's positions are checked below against the file's own field order.
    ASSERT_EQ(pg.Linhas.size(), 3);
    // Declared positions against the file's order: 22 and 31, 29, 26, 28, 30, 27 are moved.
    const std::pair<int, const char*> vertice[]
        = {{3, "   6706123.456"}, {21, "950.041.222.333-4"}, {22, "1"}, {23, "direita"}, {24, "montante"}, {25, "M-1"},
            {26, "Cerca norte"}, {27, "Trecho A"}, {28, "1"}, {29, "0"}, {30, "-1"}, {31, "3F"}, {32, ""}};
    for (const auto& [posicao, texto] : vertice)
        EXPECT_EQ(CampoLinha(pg.Linhas[0], posicao), QString::fromUtf8(texto)) << posicao;
    // The second vertex row's DominioDivisa comes from its own record.
    EXPECT_EQ(pg.Linhas[1].DominioDivisa, QStringLiteral("Faixa de 15 m"));
    EXPECT_EQ(m.Areas[1].Observacoes, QStringLiteral("Área da sede\r\ncom galpões"));
    EXPECT_EQ(m.Areas[1].Sentido, QStringLiteral("Anti-horário"));

    ASSERT_EQ(m.ProprietariosConfrontantes.size(), 1);
    const tNomePropConfronts& donos = m.ProprietariosConfrontantes[0].Proprietarios;
    ASSERT_EQ(donos.size(), 2);
    EXPECT_EQ(donos[0].Nome, QStringLiteral("José da Silva"));
    EXPECT_EQ(donos[0].Conjuge, QStringLiteral("Ana da Silva"));
    EXPECT_EQ(donos[0].ConjugeOrgaoEmissor, QStringLiteral("SSP/RS"));
    EXPECT_EQ(donos[1].TipoPessoa, QStringLiteral("1"));
    EXPECT_EQ(donos[1].Cnpj, QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(donos[1].RepresentanteOrgaoEmissor, QStringLiteral("SSP/RS"));
    // Owner and spouse names stay joined in the neighbours grid, column 11.
    EXPECT_EQ(m.grade(kSecaoConfrontantes).texto(1, 11), QStringLiteral("José da Silva e Ana da Silva"))
        << "a file of 1.0.0.13 or later is not converted";

    // Written again, the hand-written layout comes back byte for byte but for the version.
    ConfereGravadoComoAFixture(m, kFazenda);
}

TEST(ArquivoProjeto, ArquivoEscritoDoLeiauteCarregaCadaCampoNoSeuLugar)
{
    // The second fixture, written from the layout: three areas, with the third holding no rows.
    const ModeloProjeto m = LeProjeto(kSitio);
    // Faltas lists the parts a file lacks. It is empty when every declared line was found.
    EXPECT_TRUE(m.Faltas.isEmpty()) << m.Faltas.join(u';').toStdString();
    const std::pair<int, const char*> escalares[] = {{0, "Sitio Santa Luzia"}, {3, "51° W"}, {4, "SIRGAS2000"},
        {8, "2500"}, {9, "3000"}, {10, "Sítio Santa Luzia"}, {15, "2ª"}, {16, "123.456.789.012-3"},
        {18, "Pela RS-342,\r\nvire à esquerda\nna ponte"}, {20, "PESSOA FISICA"}, {27, "Viúvo(a)"},
        {23, "  .   .   /    -  "}, {50, "02/03/2026"}, {54, "RIO GRANDE DO SUL - SR-11"}, {61, "Ijuí"}, {68, "QXZ"},
        {75, "0.20"}, {79, "6830100.25"}, {90, "01/03/2026"}, {97, "20/03/2026"}};
    for (const auto& [marca, texto] : escalares)
        EXPECT_EQ(m.valor(marca), QString::fromUtf8(texto)) << marca;
    EXPECT_TRUE(m.booleano(5));
    EXPECT_FALSE(m.booleano(6));
    // Tags 7 and 52 are index fields, read back as integers.
    EXPECT_EQ(m.indice(7), 3);
    EXPECT_EQ(m.indice(52), 1);

    // Row counts include header row 0, so 4 means three data rows.
    const std::pair<int, int> linhas[] = {{kSecaoMarcosApoio, 3}, {kSecaoConfrontantes, 4}, {kSecaoCadastroArea, 4},
        {kSecaoAcuracia, 2}, {kSecaoEquipamentos, 3}, {kSecaoEstacoes, 2}, {kSecaoProprietarios, 2}};
    for (const auto& [secao, n] : linhas)
        EXPECT_EQ(m.grade(secao).linhas(), n) << secao;
    const struct {
        int secao, linha, coluna;
        const char* texto;
    } celulas[] = {{kSecaoMarcosApoio, 1, 6, "Marco de concreto"}, {kSecaoConfrontantes, 2, 9, "3"},
        {kSecaoConfrontantes, 3, 3, "Chácara Boa Esperança"}, {kSecaoCadastroArea, 3, 3, "Matrícula 4.512"},
        {kSecaoCadastroArea, 3, 12, "1"}, {kSecaoAcuracia, 1, 11, "0.020"},
        {kSecaoEquipamentos, 2, 1, "Receptor GNSS X2"}, {kSecaoEstacoes, 1, 3, "Santa Maria"},
        {kSecaoProprietarios, 1, 2, "Maria Antônia Kessler"}, {kSecaoProprietarios, 1, 21, "22"}};
    for (const auto& c : celulas)
        EXPECT_EQ(m.grade(c.secao).texto(c.linha, c.coluna), QString::fromUtf8(c.texto)) << c.secao << " " << c.coluna;

    // The area and vertex fields below are checked by their positions.
    ASSERT_EQ(m.Areas.size(), 3);
    EXPECT_EQ(m.Areas[0].Polilinha, QStringLiteral("2A"));
    EXPECT_EQ(m.Areas[0].Area, QStringLiteral("1000.000"));
    EXPECT_EQ(m.Areas[0].Perimetro, QStringLiteral("130.000"));
    ASSERT_EQ(m.Areas[0].Linhas.size(), 3);
    const tLinhaPlanilha& v = m.Areas[0].Linhas[0];
    const std::pair<int, const char*> campos[]
        = {{1, "1"}, {2, "QXZ-M-0001"}, {3, "246500.000"}, {4, "6831520.000"}, {6, "90.0000"}, {7, "40.000"},
            {8, "246500.000"}, {19, "LA1"}, {20, "Fazenda do Arroio"}, {22, "1"}, {23, "direita"}, {24, "jusante"},
            {25, "QXZ-P-0099"}, {26, "Cerca"}, {27, "T1"}, {28, "1"}, {29, "0"}, {30, "-1"}, {31, "1F"}, {32, "15 m"}};
    for (const auto& [posicao, texto] : campos)
        EXPECT_EQ(CampoLinha(v, posicao), QString::fromUtf8(texto)) << posicao;
    EXPECT_EQ(m.Areas[1].Sentido, QStringLiteral("Anti-horário"));
    EXPECT_EQ(m.Areas[1].AreaRegistro, QStringLiteral("610"));
    // The second area declares one vertex row and holds it.
    EXPECT_EQ(m.Areas[1].Linhas.size(), 1);
    EXPECT_EQ(m.Areas[2].Vinculo, QStringLiteral("Matrícula 4.512"));
    EXPECT_EQ(m.Areas[2].Ilha, QStringLiteral("1"));
    EXPECT_EQ(m.Areas[2].OutroProprietario, QStringLiteral("1"));
    // The third area's header declares no rows, so its row list is empty.
    EXPECT_TRUE(m.Areas[2].Linhas.isEmpty());

    ASSERT_EQ(m.ProprietariosConfrontantes.size(), 3);
    const tNomePropConfronts& donos = m.ProprietariosConfrontantes[0].Proprietarios;
    ASSERT_EQ(donos.size(), 2);
    // (owner, position, text): the file's order is type, CNPJ, name, representative, civil state…
    const std::tuple<int, int, const char*> donosEsperados[]
        = {{0, 2, "0"}, {0, 3, "João Pedro Lenz"}, {0, 10, "Ana Lenz"}, {0, 13, "SSP/SC"}, {1, 4, "12.345.678/0001-95"},
            {1, 5, "Pedro Lenz"}, {1, 6, "-1"}, {1, 16, "SSP/PR"}};
    for (const auto& [k, posicao, texto] : donosEsperados)
        EXPECT_EQ(CampoPropConfront(donos[k], posicao), QString::fromUtf8(texto)) << k << " " << posicao;
    // The second neighbour's owner header declares 0, and nothing is read for it.
    EXPECT_TRUE(m.ProprietariosConfrontantes[1].Proprietarios.isEmpty());
    EXPECT_EQ(m.ProprietariosConfrontantes[2].Proprietarios.value(0).TipoPessoa, QStringLiteral("2"));

    // This fixture, too, must save back byte for byte apart from the version.
    ConfereGravadoComoAFixture(m, kSitio);
}

TEST(ArquivoProjeto, RegistrosCurtosDeAreaEVerticeDeVersoesAntigas)
{
    const QString s = QString(SEP);
    // A vertex record has tag, index 0, `campos` fields f1 to fn, and a trailing separator. Each
    // fn is the n-th field in file order.
    const auto vertice = [&](int campos) {
        QString l = QStringLiteral("#0131# ") + s + u'0';
        for (int i = 1; i <= campos; ++i)
            l += s + QStringLiteral("f%1").arg(i);
        return l + s;
    };
    struct Caso {
        QString cabecalho;
        int camposVertice;
        QString sentido, ilha, dominio;
    };
    // An area header with index 0 and one row, then ten fields ending in "obs". With the trailing
    // separator that makes 13 elements, the oldest area layout.
    const QString base = QStringLiteral("#0130# ") + s + u'0' + s + u'1' + s
        + QStringLiteral("h¤Posse¤12¤PG¤¤1.000¤2.000¤¤t¤obs").replace(u'¤', SEP);
    // Older layouts lack fields at the end. A header without Sentido reads as "Horário". A
    // 31-field vertex has no DominioDivisa. Only the longest header carries Ilha.
    const Caso casos[] = {
        {base + s, 31, QStringLiteral("Horário"), {}, {}}, // 13 elements
        {base + s + QStringLiteral("Anti-horário") + s, 32, QStringLiteral("Anti-horário"), {}, QStringLiteral("f32")},
        {base + s + QStringLiteral("Horário") + s + u'1' + s + s + s, 32, QStringLiteral("Horário"),
            QStringLiteral("1"), QStringLiteral("f32")},
    };
    for (const Caso& c : casos) {
        tAreas areas(1);
        const QStringList linhas = {c.cabecalho, vertice(c.camposVertice), QStringLiteral("#0140# 2")};
        EXPECT_EQ(LeSecaoAreas(areas, 0, linhas), 2);
        ASSERT_EQ(areas[0].Linhas.size(), 1);
        EXPECT_EQ(areas[0].Sentido, c.sentido) << c.camposVertice;
        EXPECT_EQ(areas[0].Ilha, c.ilha);
        EXPECT_EQ(areas[0].Observacoes, QStringLiteral("obs"));
        EXPECT_EQ(areas[0].Linhas[0].DominioDivisa, c.dominio);
        // File field 26 lands in position 31, HandleDivisa, and field 25 lands in IdConfrontante,
        // as in a full-length record.
        EXPECT_EQ(areas[0].Linhas[0].HandleDivisa, QStringLiteral("f26")); // file order: 31 is 26th
        EXPECT_EQ(areas[0].Linhas[0].IdConfrontante, QStringLiteral("f25"));
    }

    // An old file broke a vertex record inside a field: the next line continues it.
    tAreas areas(1);
    QString v = vertice(32);
    const qsizetype corte = v.indexOf(QStringLiteral("f20"));
    // The record is broken after the "f2" of "f20", so the second line starts with "0".
    const QStringList linhas = {base + s, v.left(corte + 2), v.mid(corte + 2)};
    EXPECT_EQ(LeSecaoAreas(areas, 0, linhas), 3);
    // The broken field is joined with CR LF: "f2" + CR LF + "0".
    EXPECT_EQ(areas[0].Linhas[0].Confrontante, QStringLiteral("f2\r\n0"));
    // Fields after the break still reach their places, up to field 32.
    EXPECT_EQ(areas[0].Linhas[0].DominioDivisa, QStringLiteral("f32"));
}

TEST(ArquivoProjeto, CabecalhosQueDeclaramMilharesDeLinhasNaoAlocamAlemDoArquivo)
{
    // Thousands of record headers of distinct indexes, each claiming thousands of rows it does not
    // hold: the rows made are those the lines hold, whatever the headers claim.
    const QString s = QString(SEP);
    for (int marca : {kSecaoAreas, kSecaoProprietariosConfront}) {
        // The header line must start with kCabecalhoProjeto and a valid version for the rest to be
        // read.
        QStringList linhas = {kCabecalhoProjeto + QStringLiteral(" 3.0.4.72")};
        for (int i = 0; i < 3000; ++i)
            linhas << Marca(marca) + s + QString::number(i) + s + QStringLiteral("3000") + s;
        // One header backed by two records.
        linhas << Marca(marca) + s + QStringLiteral("3000") + s + QStringLiteral("9") + s;
        for (int k = 0; k < 2; ++k)
            linhas << Marca(marca + 1) + s + QString::number(k) + s + QStringLiteral("campo") + s;
        linhas << QStringLiteral("#0190# 0");

        const ModeloProjeto m = LeLinhasProjeto(linhas, QStringLiteral("gerado.prg"));
        qsizetype itens = 0;
        if (marca == kSecaoAreas) {
            // One entry per header index, 0 to 3000, even though 3000 of them have no rows.
            ASSERT_EQ(m.Areas.size(), 3001);
            for (const tArea& a : m.Areas)
                itens += a.Linhas.size();
            // Field 1 of the second record comes from "campo". The claimed counts reserve nothing.
            EXPECT_EQ(CampoLinha(m.Areas[3000].Linhas[1], 1), QStringLiteral("campo"));
        } else {
            ASSERT_EQ(m.ProprietariosConfrontantes.size(), 3001);
            for (const tNomePropConfrontante& d : m.ProprietariosConfrontantes)
                itens += d.Proprietarios.size();
            EXPECT_EQ(m.ProprietariosConfrontantes[3000].Proprietarios[1].TipoPessoa, QStringLiteral("campo"));
        }
        // Only the two records that exist become rows or owners.
        EXPECT_EQ(itens, 2) << marca;
    }
}

namespace
{

// Joins 0 to 4 random pieces, so the empty text is one of the outcomes.
QString pedacoAleatorio(std::mt19937& sorte, const QStringList& pedacos)
{
    QString t;
    for (int n = std::uniform_int_distribution(0, 4)(sorte); n > 0; --n)
        t += pedacos[std::uniform_int_distribution<int>(0, static_cast<int>(pedacos.size()) - 1)(sorte)];
    return t;
}

// Texts of cells and record fields: CR LF line breaks, tags, blanks at either end, control
// characters other than the file's own 0x02 and 0x03.
QString celulaAleatoria(std::mt19937& sorte)
{
    // The pieces include tag lookalikes such as "#0131# " and "#0190# 0" inside field text, which
    // must not be taken for a record or for the file's end. The control characters 0x01, 0x7f and
    // the tab must come back unchanged.
    static const QStringList pedacos
        = {"a", "São", " ", "\r\n", "#0131# ", "#01", "12", "-", "\t", "\x01", "°ª", "€", "#0190# 0", "\x7f"};
    return pedacoAleatorio(sorte, pedacos);
}

// A scalar value as its control holds it: one line, read back trimmed; a multi-line text; a
// masked text as the edit shows it.
QString valorAleatorio(std::mt19937& sorte, const CampoEscalar& campo)
{
    // One-line pieces include a tag lookalike and a backslash path, and the value is trimmed, as a
    // one-line value reads back.
    static const QStringList linha = {"a", "Ç", " ", "#0021# ", "1", "\x01", "\t", ".", "C:\\Projetos"};
    static const QStringList memo = {"a", "é", " ", "\r\n", "\n", "\t", "#0190# 0"};
    switch (campo.tipo) {
    case TipoCampo::Booleano:
        // Booleans are written as 0 or 1.
        return QString::number(std::uniform_int_distribution(0, 1)(sorte));
    case TipoCampo::Indice:
        // The range reaches -1, the index of no selection, and values above any list's length.
        return QString::number(std::uniform_int_distribution(-1, 5)(sorte));
    case TipoCampo::TextoMultilinha:
        // Blanks at the ends of the coded line are lost on reading, as in every tagged line.
        return CodificaQuebras(CodificaQuebras(pedacoAleatorio(sorte, memo), true).trimmed(), false);
    default:
        break;
    }
    // Each digit place of the mask gets a digit, or a blank 40% of the time, and the mask's other
    // characters stay. The inner blanks must survive the trimmed reading of masked fields.
    if (campo.mascara) {
        QString t;
        for (QChar c : QString::fromLatin1(campo.mascara))
            t += c.isDigit()
                ? (std::bernoulli_distribution(0.6)(sorte) ? QChar(static_cast<char16_t>(u'0' + sorte() % 10))
                                                           : QChar(u' '))
                : c;
        return t;
    }
    return pedacoAleatorio(sorte, linha).trimmed();
}

// A model as the program holds it: registers whose rows are numbered or entirely empty, one
// area per area-register row and the owners of each neighbour row.
ModeloProjeto modeloAleatorio(std::mt19937& sorte)
{
    ModeloProjeto m;
    for (const CampoEscalar& c : CamposEscalares())
        if (c.marca != kMarcaNomeProjeto)
            m.defineValor(c.marca, valorAleatorio(sorte, c));
    // The project name stays a plain "Fazenda N" with N under 1000.
    m.defineValor(kMarcaNomeProjeto, QStringLiteral("Fazenda %1").arg(sorte() % 1000));
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto()) {
        GradeTexto& g = m.grade(s.marca);
        const int linhas = std::uniform_int_distribution(1, 6)(sorte);
        // Between 1 and 6 data rows, plus header row 0.
        g.defineLinhas(linhas + 1);
        for (int l = 1; l <= linhas; ++l) {
            // Rows before the last are left empty one time in five. The last row is always
            // numbered, so the grid's length survives the round trip.
            if (l < linhas && std::bernoulli_distribution(0.2)(sorte))
                continue;
            g.defineTexto(l, 0, QString::number(l));
            for (int c = 1; c < g.colunas(); ++c)
                g.defineTexto(l, c, celulaAleatoria(sorte));
        }
    }
    // The last row with a number in column 0, or 0 when there is none.
    const auto numeradas = [&](int secao) {
        const GradeTexto& g = m.grade(secao);
        int ultima = 0;
        for (int l = 1; l < g.linhas(); ++l)
            if (!g.texto(l, 0).isEmpty())
                ultima = l;
        return ultima;
    };
    const GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    // At least one area even when no register row is numbered: the reader gives back one area in
    // that case too.
    m.Areas.resize(std::max(1, numeradas(kSecaoCadastroArea)));
    for (int i = 0; i < m.Areas.size(); ++i) {
        // An unnumbered register row writes no record, so its area reads back with every field
        // empty.
        if (cadastro.texto(i + 1, 0).isEmpty())
            continue; // no record: read back as an empty area
        tArea& a = m.Areas[i];
        for (QString tArea::*campo : CamposArea)
            a.*campo = celulaAleatoria(sorte);
        a.Linhas.resize(std::uniform_int_distribution(0, 3)(sorte));
        for (tLinhaPlanilha& v : a.Linhas)
            for (int p = 1; p <= 32; ++p)
                CampoLinha(v, p) = celulaAleatoria(sorte);
    }
    const GradeTexto& vizinhos = m.grade(kSecaoConfrontantes);
    // One entry per row up to the last numbered neighbour row, which can mean none.
    m.ProprietariosConfrontantes.resize(numeradas(kSecaoConfrontantes));
    for (int j = 0; j < m.ProprietariosConfrontantes.size(); ++j) {
        if (vizinhos.texto(j + 1, 0).isEmpty())
            continue;
        for (int k = std::uniform_int_distribution(0, 3)(sorte); k > 0; --k) {
            tNomePropConfront dono;
            // Only the positions in OrdemCamposPropArquivo are filled: the owner fields the file
            // carries.
            for (int p : OrdemCamposPropArquivo)
                CampoPropConfront(dono, p) = celulaAleatoria(sorte);
            m.ProprietariosConfrontantes[j].Proprietarios.append(dono);
        }
    }
    return m;
}

} // namespace

TEST(ArquivoProjeto, ModelosAleatoriosVoltamIguais)
{
    // A fixed seed makes all 300 models the same on every run. The case number in each message
    // finds the failing one.
    std::mt19937 sorte(4072);
    for (int caso = 0; caso < 300; ++caso) {
        const ModeloProjeto m = modeloAleatorio(sorte);
        const ModeloProjeto lido = LeLinhasProjeto(LinhasProjeto(m), QStringLiteral("aleatorio.prg"));
        for (const CampoEscalar& c : CamposEscalares())
            ASSERT_EQ(lido.valor(c.marca), m.valor(c.marca)) << "caso " << caso << ", #" << c.marca;
        for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
            ASSERT_EQ(lido.grade(s.marca), m.grade(s.marca)) << "caso " << caso << ", " << s.grade;
        ASSERT_EQ(lido.Areas, m.Areas) << "caso " << caso;
        ASSERT_EQ(lido.ProprietariosConfrontantes, m.ProprietariosConfrontantes) << "caso " << caso;
    }
}

// The file is read line by line from its bytes: the same model as from its lines read whole, old
// records broken across lines included.
TEST(ArquivoProjeto, LidoDoArquivoIgualAsLinhasLidasInteiras)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.prg"));
    std::mt19937 sorte(911);
    int quebrados = 0;
    for (int caso = 0; caso < 40; ++caso) {
        QStringList linhas = LinhasProjeto(modeloAleatorio(sorte));
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (caso % 2 && linhas[i].size() > 20
                && (linhas[i].startsWith(QStringLiteral("#0131# "))
                    || linhas[i].startsWith(QStringLiteral("#0130# ")))) {
                const QString resto = linhas[i].mid(linhas[i].size() / 2 + 3);
                // A piece starting with '#' could be taken for a tag line, so that line is skipped
                // and the next candidate is tried.
                if (resto.startsWith(u'#'))
                    continue;
                linhas[i].truncate(linhas[i].size() / 2 + 3);
                linhas.insert(i + 1, resto);
                ++quebrados;
                // At most one record is broken per case.
                break;
            }
        GravaLinhasArquivo(arquivo, linhas);
        const ModeloProjeto inteiras = LeLinhasProjeto(LeLinhasArquivo(arquivo), arquivo);
        // LeLinhasArquivo gives all lines at once, while LeProjeto reads the bytes line by line.
        // Both must give the same model.
        ASSERT_EQ(LeProjeto(arquivo), inteiras) << "caso " << caso;
    }
    // Twenty odd cases must yield more than five broken records, so the joining is exercised.
    EXPECT_GT(quebrados, 5);
}

TEST(ArquivoProjeto, VerticesQueRepetemALinhaAnteriorVoltamIguais)
{
    // Fields equal to the row before (a line break among them), then changed, emptied or cut short.
    ModeloProjeto m;
    GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    cadastro.defineTexto(1, 0, QStringLiteral("1"));
    m.Areas.resize(1);
    // Rows repeat the row before in some fields, then change a field, empty it or stop early. The
    // third field carries a line break.
    const QList<QStringList> linhas = {
        {"1", "M-01", "Cerca\r\nviva", "LA1", "0.012"},
        {"2", "M-02", "Cerca\r\nviva", "LA1", "0.012"},
        {"3", "M-02", "Cerca", "", "0.012"},
        {"4", "", "Cerca", "LA1", ""},
        {"5", "M-02", "", "", "0.0120"},
    };
    for (const QStringList& l : linhas) {
        tLinhaPlanilha& v = m.Areas[0].Linhas.emplace_back();
        for (int p = 1; p <= l.size(); ++p)
            CampoLinha(v, p) = l[p - 1];
        // DominioDivisa follows Vertice, so field 32 also repeats and changes.
        v.DominioDivisa = v.Vertice;
    }
    const ModeloProjeto lido = LeLinhasProjeto(LinhasProjeto(m), QStringLiteral("repetidos.prg"));
    ASSERT_EQ(lido.Areas.size(), 1);
    EXPECT_EQ(lido.Areas[0].Linhas, m.Areas[0].Linhas);
    // The second row's field 3 repeats the first, CR LF included.
    EXPECT_EQ(lido.Areas[0].Linhas[1].Este, QStringLiteral("Cerca\r\nviva"));
    tArea alterada = lido.Areas[0];
    alterada.Linhas[1].Vertice = QStringLiteral("M-99");
    // Changing one row's text leaves the next row's equal text alone. QString detaches on write.
    EXPECT_EQ(alterada.Linhas[2].Vertice, QStringLiteral("M-02")) << "a shared text is no shared field";
}

TEST(ArquivoProjeto, NumerosDeLinhaQuebradosOuAlemDoArquivoVoltamNormalizados)
{
    // A grid row of an old file broken right after its number, and a row numbered beyond the end
    // of the shorter file the save writes: both read, save and read again with the same values.
    const QString s = QString(SEP);
    QStringList linhas = {kCabecalhoProjeto + QStringLiteral(" 3.0.4.72"), QStringLiteral("#0150# 3"),
        QStringLiteral("#0151# ") + s + u'1', s + QStringLiteral("GNSS-01") + s,
        QStringLiteral("#0151# ") + s + u'9' + s + QStringLiteral("GNSS-09") + s};
    // Lines with no known tag are passed over.
    for (int i = 0; i < 6; ++i)
        linhas << QStringLiteral("linha de um formato antigo");
    linhas << QStringLiteral("#0190# 0");
    const ModeloProjeto m = LeLinhasProjeto(linhas, QStringLiteral("antigo.prg"));
    const GradeTexto& equipamentos = m.grade(kSecaoEquipamentos);
    // The number and the continued fields join with no line break in the number.
    EXPECT_EQ(equipamentos.linha(1), QStringList({"1", "GNSS-01"}));
    // The grid grows to hold row 9 instead of dropping it.
    EXPECT_EQ(equipamentos.linha(9), QStringList({"9", "GNSS-09"}));
    const QStringList gravadas = LinhasProjeto(m);
    ModeloProjeto lido;
    ASSERT_NO_THROW(lido = LeLinhasProjeto(gravadas, QStringLiteral("gravado.prg")));
    EXPECT_EQ(lido.grade(kSecaoEquipamentos), equipamentos);
    // The second save writes the same lines as the first: normalized once, stable afterwards.
    EXPECT_EQ(LinhasProjeto(lido), gravadas);
}

TEST(VersaoProjeto, ComparaComoTuplasDeInteiros)
{
    EXPECT_LT(NumeroVersao("1.0.0.12"), NumeroVersao("1.0.0.13"));
    EXPECT_LE(NumeroVersao("1.0.0.12"), kUltimaVersaoSemProprietarios);
    EXPECT_GT(NumeroVersao("1.0.0.13"), kUltimaVersaoSemProprietarios);
    // Equal as a × 1000 + b + c × 0.001 + d × 0.000001, different as versions.
    EXPECT_LT(NumeroVersao("1.0.0.1000"), NumeroVersao("1.0.1.0"));
    // Under the formula both are 3000: 1 × 1000 + 2000 against 3 × 1000.
    EXPECT_LT(NumeroVersao("1.2000.0.0"), NumeroVersao("3.0.0.0"));
    // Compared part by part, 4 < 10 decides, where a text comparison would put "10" first.
    EXPECT_LT(NumeroVersao("3.0.4.72"), NumeroVersao("3.0.10.1"));
    // Blanks around the version are trimmed before the four parts are read.
    EXPECT_EQ(NumeroVersao(" 3.0.4.72 ").partes, (std::array<int, 4> {3, 0, 4, 72}));
    // Refused: empty text, three or five parts, a non-digit, an empty part, a negative part and a
    // trailing letter.
    for (const char* ruim : {"", "3.0.4", "3.0.4.72.1", "3.0.x.1", "3..4.1", "3.0.-4.1", "3.0.4.72a"})
        EXPECT_THROW(NumeroVersao(QString::fromLatin1(ruim)), ErroConversao) << ruim;
}

TEST(MigracaoProjeto, Versao1_0_0_12ConverteOsProprietarios)
{
    const ModeloProjeto m = LeProjeto(kAntigo);

    const GradeTexto& donos = m.grade(kSecaoProprietarios);
    EXPECT_EQ(donos.linhas(), 2);
    const QStringList esperado
        = {"1", "0", "Antônio Carlos Souza", "222.333.444-05", "", "7012345678", "SSP/RS", "", "", "", "",
            "1", // "Casado(a) em regime de comunhão de bens" of older versions: item 1
            "Estrada do Sitio, s/n", "Cacequi", "97.450-000", "", "", "Lúcia Souza", "333.444.555-06", "8012345678",
            "SSP/RS", QString::number(SiglasUF().indexOf("RS"))};
    EXPECT_EQ(donos.linha(1), esperado);

    ASSERT_EQ(m.ProprietariosConfrontantes.size(), 2);
    // The first neighbour's owner, built from the columns of its grid row.
    const std::pair<int, const char*> pedro[]
        = {{2, "0"}, {3, "Pedro Gomes"}, {6, "1"}, {7, "555.666.777-08"}, {10, "Rosa Gomes"}, {13, "SSP/RS"}, {14, ""}};
    for (const auto& [posicao, texto] : pedro)
        EXPECT_EQ(
            CampoPropConfront(m.ProprietariosConfrontantes[0].Proprietarios.at(0), posicao), QString::fromUtf8(texto))
            << posicao;
    // The second neighbour's owner gets TipoPessoa "3".
    EXPECT_EQ(m.ProprietariosConfrontantes[1].Proprietarios.at(0).TipoPessoa, QStringLiteral("3"));

    const GradeTexto& conf = m.grade(kSecaoConfrontantes);
    // Once its data moved to the owner record, the first neighbour's column 9 is emptied. The
    // second row's "3" stays.
    EXPECT_EQ(conf.texto(1, 9), QString()) << "emptied";
    EXPECT_EQ(conf.texto(2, 9), QStringLiteral("3")) << "kept: not a property";
    EXPECT_EQ(conf.texto(1, 11), QStringLiteral("Pedro Gomes")) << "the name stays";
    // These columns were moved to the owner record, so they are emptied in the grid.
    for (int c : {10, 12, 13, 14, 15, 16, 21, 22, 23, 24, 26, 27, 28})
        EXPECT_EQ(conf.texto(1, c), QString()) << c;
    // Column 25 is not an owner field and keeps its text.
    EXPECT_EQ(conf.texto(1, 25), QStringLiteral("sem cerca"));

    EXPECT_FALSE(m.presente(90)) << "older files lack the survey periods";
    EXPECT_FALSE(m.gradePresente(kSecaoMarcosApoio));

    // Old area and vertex records: 13 and 33 elements.
    ASSERT_EQ(m.Areas.size(), 1);
    EXPECT_EQ(m.Areas[0].Sentido, QStringLiteral("Horário"));
    EXPECT_EQ(m.Areas[0].Linhas[1].Margem, QStringLiteral("esquerda"));
    EXPECT_EQ(m.Areas[0].Linhas[1].IdConfrontante, QStringLiteral("2"));
    EXPECT_EQ(m.Areas[0].Linhas[1].DominioDivisa, QString());

    // The same file as 1.0.0.13 is read as it stands.
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("v13.prg"));
    QByteArray bytes = BytesArquivo(kAntigo);
    bytes.replace("1.0.0.12", "1.0.0.13");
    GravaBytesArquivo(novo, bytes);
    const ModeloProjeto n = LeProjeto(novo);
    // Without conversion no owner records are made, and the neighbour grid keeps its columns as
    // they are.
    EXPECT_TRUE(n.ProprietariosConfrontantes.isEmpty());
    EXPECT_EQ(n.grade(kSecaoProprietarios).texto(1, 2), QString());
    EXPECT_EQ(n.grade(kSecaoConfrontantes).texto(1, 14), QStringLiteral("555.666.777-08"));
}

TEST(MigracaoProjeto, ProprietarioConvertidoVoltaIgualDoArquivoGravado)
{
    // An old file converted on read, saved as the current version and read again gives the same
    // owners: no owner leaves an empty row, a separator or a line break in an old field is a blank.
    const QByteArray antigo = BytesArquivo(kAntigo);
    QByteArray semDono = antigo;
    // The owner's name line is emptied. A conversion that left an empty row would change the row
    // count on the next read.
    semDono.replace("#0021# Ant\xf4nio Carlos Souza", "#0021# ");
    QByteArray comSeparador = antigo;
    // SEP bytes inside an old field would split a field once written in the current layout.
    comSeparador.replace("#0037# L\xfa"
                         "cia Souza",
        "#0037# L\xfa"
        "cia\x02Souza\x02\x02");
    ASSERT_NE(semDono, antigo);
    ASSERT_NE(comSeparador, antigo);
    QTemporaryDir dir;
    for (const QByteArray& bytes : {semDono, comSeparador}) {
        const QString lido = dir.filePath(QStringLiteral("antigo.prg"));
        const QString gravado = dir.filePath(QStringLiteral("gravado.prg"));
        GravaBytesArquivo(lido, bytes);
        const ModeloProjeto m = LeProjeto(lido);
        GravaProjeto(m, gravado);
        const ModeloProjeto relido = LeProjeto(gravado);
        const GradeTexto& donos = relido.grade(kSecaoProprietarios);
        EXPECT_EQ(donos.linhas(), m.grade(kSecaoProprietarios).linhas());
        for (int c = 0; c < donos.colunas(); ++c)
            EXPECT_EQ(donos.texto(1, c), m.grade(kSecaoProprietarios).texto(1, c)) << c;
    }
    // Each SEP became a blank: "Lúcia" SEP "Souza" SEP SEP reads "Lúcia Souza  ".
    EXPECT_EQ(LeProjeto(dir.filePath(QStringLiteral("antigo.prg"))).grade(kSecaoProprietarios).texto(1, 17),
        QStringLiteral("L\u00facia Souza  "));
}

TEST(ArquivoProjeto, CabecalhoOuVersaoRecusadosDizemSoAMensagemDoPrograma)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("recusado.prg"));
    const struct {
        QString cabecalho;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("Georreferenciamento Tarvo Versão 3.0.4.72"),
            QStringLiteral("O arquivo ") + caminho
                + QStringLiteral(" não é um arquivo de Projeto de Georreferenciamento válido")},
        {QStringLiteral("Georreferenciamento Keldara Versão 4.0.0.1"),
            QStringLiteral("O arquivo ") + caminho
                + QStringLiteral(" é um arquivo de Projeto de Georreferenciamento da 3ª Norma e não pode ser "
                                 "aberto por esta versão do programa.")},
    };
    for (const auto& c : casos) {
        Variante(kFazenda, caminho, QStringLiteral("Georreferenciamento"), c.cabecalho);
        try {
            LeProjeto(caminho);
            ADD_FAILURE() << "accepted: " << c.cabecalho.toStdString();
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
            EXPECT_EQ(e.arquivo(), caminho);
            EXPECT_EQ(e.linha(), 1);
        }
    }
    // The support marks of another project are refused with the same words.
    Variante(kFazenda, caminho, QStringLiteral("Georreferenciamento"), casos[0].cabecalho);
    try {
        // LeApoioOutroProjeto checks the header the same way before it reads any marks.
        LeApoioOutroProjeto(caminho);
        ADD_FAILURE() << "accepted";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.mensagem(), casos[0].mensagem);
    }
}

TEST(ArquivoProjeto, ArquivoRecusadoNomeiaArquivoELinha)
{
    struct Caso {
        const char* inicio;
        QString nova;
        const char* texto; // part of the message
    };
    const QString s = QString(SEP);
    const Caso casos[] = {
        {"Georreferenciamento", QStringLiteral("Georreferenciamento Tarvo Versão 3.0.4.72"),
            "não é um arquivo de Projeto"},
        {"Georreferenciamento", QStringLiteral("Georreferenciamento Keldara Versão 4.0.0.1"), "da 3ª Norma"},
        {"Georreferenciamento", QStringLiteral("Georreferenciamento Keldara Versão 3.0.4"), "3.0.4"},
        {"#0007# ", QStringLiteral("#0007# A3"), "A3"},
        {"#0052# ", QStringLiteral("#0052# "), "rgDados_Processo_Tipo"},
        {"#0150# ", QStringLiteral("#0150# três"), "três"},
        {"#0151# ", QStringLiteral("#0151# ") + s + u'x' + s + QStringLiteral("GNSS-01") + s, "\"x\""},
        {"#0151# ", QStringLiteral("#0151# ") + s + QStringLiteral("99999999") + s + QStringLiteral("GNSS-01") + s,
            "fora do intervalo"},
        {"#0130# ", QStringLiteral("#0130# ") + s + u'a' + s + u'3' + s, "\"a\""},
        {"#0130# ", QStringLiteral("#0130# ") + s + QStringLiteral("99999999") + s + u'3' + s, "fora do intervalo"},
        {"#0170# ", QStringLiteral("#0170# ") + s + u'0' + s + QStringLiteral("dois") + s, "dois"},
        {"#0000# ", QStringLiteral("#0000# ../../etc"), "não pode conter"},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        const QString caminho = dir.filePath(QStringLiteral("recusado.prg"));
        // The variant is written over the fixture's copy, and the number of the replaced line is
        // kept for the error's check.
        const int linha = Variante(kFazenda, caminho, QString::fromLatin1(c.inicio), c.nova);
        ModeloProjeto aberto = ModeloCompleto();
        const ModeloProjeto antes = aberto;
        try {
            // The model is only assigned after a successful read, so a refusal leaves the open
            // project as it was.
            aberto = LeProjeto(caminho);
            ADD_FAILURE() << "accepted: " << c.nova.toStdString();
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), caminho);
            EXPECT_EQ(e.linha(), linha) << c.nova.toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.texto))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(aberto, antes);
    }
    // A path with no file is refused with the same error type.
    EXPECT_THROW(LeProjeto(dir.filePath(QStringLiteral("nao_existe.prg"))), ErroArquivo);
}

TEST(ArquivoProjeto, SoOsSeteCaracteresDaMarcaComSeuBrancoSaoMarca)
{
    // "#0007#" and "#0010#Outro" are no tags "#0007# " and "#0010# ": the lines are passed over
    // and the form keeps what it shows for those fields.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sem_branco.prg"));
    // The tag without its blank, and in the next line the tag glued to its text. Neither counts as
    // a tag.
    Variante(kSitio, caminho, QStringLiteral("#0007# "), QStringLiteral("#0007#"));
    Variante(caminho, caminho, QStringLiteral("#0010# "), QStringLiteral("#0010#Outro nome"));
    const ModeloProjeto m = LeProjeto(caminho);
    for (int marca : {7, 10}) {
        EXPECT_FALSE(m.presente(marca)) << marca;
        // The field keeps the value a new model gives it.
        EXPECT_EQ(m.valor(marca), ModeloProjeto().valor(marca)) << marca;
    }
    // The field after a passed-over line is still read.
    EXPECT_EQ(m.valor(11), QStringLiteral("Cruz Alta"));
    // A passed-over line is not a missing one: Faltas stays empty.
    EXPECT_TRUE(m.Faltas.isEmpty());
}

TEST(ArquivoProjeto, ArquivoCortadoAbreENomeiaOQueFalta)
{
    QTemporaryDir dir;
    const QString inteiro = dir.filePath(QStringLiteral("inteiro.prg"));
    GravaProjeto(ModeloCompleto(), inteiro);
    const QByteArray bytes = BytesArquivo(inteiro);
    const QByteArray sep(1, '\x02');
    // the index of the line that starts with `inicio` (after line `de`)
    const QList<QByteArray> linhas = bytes.split('\n');
    const auto indice = [&](const QByteArray& inicio, qsizetype de = 0) {
        for (qsizetype i = de; i < linhas.size(); ++i)
            if (linhas[i].startsWith(inicio))
                return i;
        ADD_FAILURE() << inicio.toStdString();
        return qsizetype(0);
    };
    const auto junta = [&](QList<QByteArray> l) { return l.join('\n'); };
    // The header of area index 2, which has 6 rows in ModeloCompleto.
    const qsizetype area2 = indice("#0130# " + sep + "2" + sep);
    // The first vertex record after that header.
    const qsizetype vertice = indice("#0131# ", area2);
    // The owner header of neighbour index 2, which has three owners.
    const qsizetype dono3 = indice("#0170# " + sep + "2" + sep);

    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QStringList faltas;
    };
    QList<QByteArray> semLinha = linhas;
    // Row 3 of the #0111# records is removed, so the #0110# section finds 2 of its 3 rows.
    semLinha.removeAt(indice("#0111# " + sep + "3" + sep));
    QList<QByteArray> semDono = linhas;
    // The header is at dono3 and its owners at +1 to +3, so the third owner is removed.
    semDono.removeAt(dono3 + 3);
    const QString fim = QStringLiteral("a linha final #0190#");
    const Caso casos[] = {
        {"inteiro", bytes, {}},
        {"sem a linha final", junta(linhas.mid(0, linhas.size() - 2)) + '\n', {fim}},
        // cut inside the third vertex line of area 2 (6 rows): what follows is gone
        {"cortado num vértice", junta(linhas.mid(0, vertice + 2)) + '\n' + linhas[vertice + 2].left(30),
            {QStringLiteral("vértices da área 2: 3 de 6 linhas"), fim}},
        {"seção com uma linha a menos", junta(semLinha), {QStringLiteral("seção #0110#: 2 de 3 linhas")}},
        {"confrontante com um dono a menos", junta(semDono),
            {QStringLiteral("proprietários do confrontante 3: 2 de 3 linhas")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = dir.filePath(QStringLiteral("cortado.prg"));
        GravaBytesArquivo(caminho, c.conteudo);
        const ModeloProjeto lido = LeProjeto(caminho);
        EXPECT_EQ(lido.Faltas, c.faltas);
        if (c.faltas.isEmpty())
            continue;
        const QString mensagem = MensagemProjetoIncompleto(caminho, lido.Faltas);
        // The message shows the path with native separators and names at least the first missing
        // part.
        EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(caminho))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(c.faltas[0])) << mensagem.toStdString();
    }
}

TEST(ArquivoProjeto, DiscoCheioDeixaOsArquivosAntigosEDizOMotivo)
{
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> grava;
    };
    const Caso casos[] = {
        {"projeto", [](const QString& c) { GravaProjeto(ModeloCompleto(), c); }},
        {"kml",
            [](const QString& c) {
                tArea a;
                // Forty vertex rows with one name and no degree text make a document of some
                // length.
                a.Linhas.resize(40);
                for (tLinhaPlanilha& l : a.Linhas)
                    l.Vertice = QStringLiteral("ABC-M-0001");
                ExportaKml(a, c);
            }},
        {"configuração", [](const QString& c) { GravaConfiguracoes(c, Configuracao()); }},
        {"recentes",
            [](const QString& c) { AdicionaRecente(c, QStringLiteral("/projetos/%1/x.prg").arg(QString(300, u'p'))); }},
    };
    const QByteArray antigo = QByteArray("#0000# antigo\r\n").repeated(8);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        ConfereGravacaoSemEspaco(dir.filePath(QStringLiteral("antigo.txt")), antigo, c.grava);
    }
}

TEST(NomeProjeto, RecusaOQueNaoServeDeNomeDePasta)
{
    for (const char* bom : {"Fazenda Boa Vista", "Sítio São José", "Gleba 1.2", "A-1_(norte)", ""})
        EXPECT_EQ(ProblemaNomeProjeto(QString::fromUtf8(bom)), QString()) << bom;
    for (const char* ruim :
        {"a/b", "a\\b", "a:b", "x?", "x*", "a<b", "a>b", "a\"b", "a|b", "a\tb", "a\x7f", "x.", "x ", ".", ".."})
        EXPECT_NE(ProblemaNomeProjeto(QString::fromUtf8(ruim)), QString()) << ruim;
}

TEST(NomeProjeto, PastaDeEntregaRecusaNomeInvalido)
{
    // The delivery folder is <folder>/<name>/IMOVEL_<name>.
    EXPECT_EQ(PastaEntrega(QStringLiteral("/p"), QStringLiteral("Boa Vista")),
        QStringLiteral("/p/Boa Vista/IMOVEL_Boa Vista"));
    // The name as typed in the form, before any check: never a folder outside the projects folder.
    for (const char* ruim : {"../../etc", "a/b", "x:", "..", "nome.", ""}) {
        try {
            const QString pasta = PastaEntrega(QStringLiteral("/p"), QString::fromUtf8(ruim));
            ADD_FAILURE() << ruim << " -> " << pasta.toStdString();
        } catch (const Erro& e) {
            EXPECT_FALSE(e.mensagem().isEmpty());
            // For the empty name ProblemaNomeProjeto says nothing, so only a non-empty message is
            // required.
            if (*ruim)
                EXPECT_EQ(e.mensagem(), ProblemaNomeProjeto(QString::fromUtf8(ruim))) << ruim;
        }
    }
}

TEST(CaminhosProjeto, CaminhosDerivadosEPastaMovida)
{
    const CaminhosProjeto c = CaminhosDoProjeto(QStringLiteral("/home/u/Projetos_Geo/"), QStringLiteral("Boa Vista"));
    EXPECT_EQ(c.ArquivoProjeto, QStringLiteral("/home/u/Projetos_Geo/Boa Vista/Boa Vista.prg"));
    EXPECT_EQ(c.Desenho, QStringLiteral("/home/u/Projetos_Geo/Boa Vista/Boa Vista.dxf"));
    EXPECT_EQ(c.RaizEntrega, QStringLiteral("/home/u/Projetos_Geo/Boa Vista/IMOVEL_Boa Vista/"));
    // PastaImovel is the delivery folder relative to the projects folder.
    EXPECT_EQ(c.PastaImovel, QStringLiteral("/Boa Vista/IMOVEL_Boa Vista/"));

    // With an empty third argument nothing is updated. With the third set but the fourth empty,
    // paths update but project creation stays disabled. Both set enable it.
    EXPECT_FALSE(AtualizaCaminhosProjeto("/p", "n", "", "51° W").atualizados);
    EXPECT_FALSE(AtualizaCaminhosProjeto("/p", "n", "ABC", "").criarProjetoHabilitado);
    EXPECT_TRUE(AtualizaCaminhosProjeto("/p", "n", "ABC", "").atualizados);
    EXPECT_TRUE(AtualizaCaminhosProjeto("/p", "n", "ABC", "51° W").criarProjetoHabilitado);

    // The projects folder is the parent of the folder holding the file, whatever that folder is
    // called.
    EXPECT_EQ(PastaProjetosDoArquivo("/p/Boa Vista/Boa Vista.prg", "Boa Vista"), QStringLiteral("/p"));
    EXPECT_EQ(PastaProjetosDoArquivo("/copia/Outra/Boa Vista.prg", "Boa Vista"), QStringLiteral("/copia/Outra"));

    // A project file moved elsewhere: the stored drawing path gives way to the new folder.
    QTemporaryDir dir;
    const QString movido = dir.filePath(QStringLiteral("backup/Fazenda Boa Vista/Fazenda Boa Vista.prg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(movido).path()));
    ASSERT_TRUE(QFile::copy(kFazenda, movido));
    const ModeloProjeto m = LeProjeto(movido);
    // The project now sits under "backup". The derived projects folder and drawing path follow the
    // file's new place, not the path stored in it.
    const EstadoProjetoLido e = EstadoAposLeitura(movido, m.valor(kMarcaNomeProjeto), m.valor(kMarcaCodigoCredenciado),
        m.valor(kMarcaMeridianoCentral), m.grade(kSecaoEstacoes));
    EXPECT_EQ(e.pastaProjetos, dir.filePath(QStringLiteral("backup")));
    EXPECT_EQ(
        e.caminhos.caminhos.Desenho, e.pastaProjetos + QStringLiteral("/Fazenda Boa Vista/Fazenda Boa Vista.dxf"));
    EXPECT_TRUE(e.paginasHabilitadas);
    EXPECT_FALSE(e.usaPpp);
    // CaminhoDesenho of the stored drawing name still ends in the project's .dxf name.
    EXPECT_TRUE(CaminhoDesenho(m.valor(kMarcaNomeDesenho)).endsWith(QStringLiteral("Fazenda Boa Vista.dxf")));

    // #0068 names a professional no longer in the table: the code joins the list.
    GradeTexto profissionais(3, 3);
    profissionais.defineTexto(1, 1, QStringLiteral("XYZ"));
    profissionais.defineTexto(2, 1, QStringLiteral("ABC"));
    // The table's codes start the list.
    QStringList itens = ItensCredenciamento(profissionais);
    // An existing code returns its index. A missing one is appended and returns its new index.
    EXPECT_EQ(IncluiCodigoCredenciado(itens, QStringLiteral("ABC")), 1);
    EXPECT_EQ(IncluiCodigoCredenciado(itens, QStringLiteral("QRS")), 2);
    EXPECT_EQ(itens, (QStringList {"XYZ", "ABC", "QRS"}));
}

TEST(ModeloProjeto, NovoProjetoEsvaziaOsProprietariosDosConfrontantes)
{
    ModeloProjeto m = ModeloCompleto();
    // Tag 1 takes the projects folder given, tag 4 returns to SIRGAS2000, index 52 to -1, and the
    // texts are emptied.
    LimpaProjeto(m, QStringLiteral("/home/u/Projetos_Geo"));
    const ModeloProjeto novo;
    EXPECT_EQ(m.valor(0), QString());
    EXPECT_EQ(m.valor(1), QStringLiteral("/home/u/Projetos_Geo"));
    EXPECT_EQ(m.valor(4), QStringLiteral("SIRGAS2000"));
    EXPECT_EQ(m.indice(52), -1);
    EXPECT_EQ(m.valor(18), QString());
    // The support marks, neighbours and area register return to a new project's grids.
    for (int s : {kSecaoMarcosApoio, kSecaoConfrontantes, kSecaoCadastroArea})
        EXPECT_EQ(m.grade(s), novo.grade(s)) << s;
    const ModeloProjeto completo = ModeloCompleto();
    // These grids are kept from the project being cleared.
    for (int s : {kSecaoAcuracia, kSecaoEquipamentos, kSecaoEstacoes, kSecaoProprietarios})
        EXPECT_EQ(m.grade(s), completo.grade(s)) << s;
    EXPECT_TRUE(m.ProprietariosConfrontantes.isEmpty());
    EXPECT_EQ(m.Areas.size(), 1);
}

TEST(ImportaApoio, LeMarcosEEstacoesECopiaMonografiasSemSairDaPasta)
{
    QTemporaryDir dir;
    const QString outro = dir.filePath(QStringLiteral("Outro/Outro.prg"));
    ModeloProjeto m = ModeloCompleto();
    GradeTexto& marcos = m.grade(kSecaoMarcosApoio);
    marcos.defineTexto(1, 1, QStringLiteral("ABC-M-0001"));
    // A mark named with "../" must not lead a copy outside the delivery folder.
    marcos.defineTexto(2, 1, QStringLiteral("../../fora"));
    marcos.defineTexto(3, 1, QStringLiteral("sem monografia"));
    GravaProjeto(m, outro);

    const QString monografias = QStringLiteral("1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/");
    const QString raizOutra = dir.filePath(QStringLiteral("Outro/IMOVEL_Outro/")) + monografias;
    ASSERT_TRUE(QDir().mkpath(raizOutra));
    GravaBytesArquivo(raizOutra + QStringLiteral("MONOGRAFIA_ABC-M-0001.docx"), "doc 1");
    // The source file is named from "../../fora" with each '/' turned into '_'.
    GravaBytesArquivo(raizOutra + QStringLiteral("MONOGRAFIA_.._.._fora.docx"), "doc 2");

    const ApoioOutroProjeto apoio = LeApoioOutroProjeto(outro);
    ASSERT_TRUE(apoio.marcos && apoio.estacoes);
    EXPECT_EQ(*apoio.marcos, marcos);
    EXPECT_EQ(apoio.estacoes->colunas(), 4);

    const QString raiz = dir.filePath(QStringLiteral("Novo/IMOVEL_Novo"));
    const QString alvo = raiz + u'/' + monografias + QStringLiteral("MONOGRAFIA_ABC-M-0001.docx");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alvo).path()));
    GravaBytesArquivo(alvo, "antigo");
    // One copy per mark, three in all, each with a target under the new delivery root.
    const QList<CopiaMonografia> copias = MonografiasApoio(outro, *apoio.marcos, raiz, monografias);
    ASSERT_EQ(copias.size(), 3);
    for (const CopiaMonografia& c : copias)
        EXPECT_TRUE(c.destino.startsWith(raiz + u'/')) << c.destino.toStdString();
    // Two copies are made: "sem monografia" has no source file.
    EXPECT_EQ(CopiaMonografiasApoio(copias), 2);
    EXPECT_EQ(BytesArquivo(alvo), QByteArray("doc 1")) << "an existing target is overwritten";
    EXPECT_EQ(MensagemApoioImportado(outro),
        QStringLiteral("As estações da RBMC e os Marcos de Apoio foram importados do Projeto Outro.prg"));

    const QString invalido = dir.filePath(QStringLiteral("x.prg"));
    GravaBytesArquivo(invalido, "outra coisa\r\n");
    try {
        LeApoioOutroProjeto(invalido);
        ADD_FAILURE();
    } catch (const ErroArquivo& e) {
        // An invalid header gives the same problem text as MensagemProjetoInvalido.
        EXPECT_EQ(e.problema(), MensagemProjetoInvalido(invalido));
    }
}

TEST(ItensPessoa, EstadoCivilDeVersoesAntigas)
{
    // Old civil-state texts map to their item indexes. A cut-short text maps to -1.
    EXPECT_EQ(IndiceEstadoCivil(QStringLiteral("Viúvo(a)")), 5);
    EXPECT_EQ(IndiceEstadoCivil(QStringLiteral("Casado(a) em regime de comunhão parcial")), 1);
    EXPECT_EQ(IndiceEstadoCivil(QStringLiteral("Casado(a) sem comunhão de bens")), 2);
    EXPECT_EQ(IndiceEstadoCivil(QStringLiteral("Casado(a) em regime de co")), -1);
    // Person types map from their text in the same way.
    EXPECT_EQ(IndiceTipoPessoa(QStringLiteral("ESPÓLIO")), 2);
}
