// The Trimble Business Center workbook reader: the report's blocks over two sheets read alike
// from .xls and .xlsx, the report's value forms, and each fault one message naming the sheet,
// the cell, the field and its value, with no point file written.
#include "common/erros.h"
#include "import/leitor_tbc.h"
#include "import/metodos_levantamento.h"
#include "platform/planilha/pasta_trabalho.h"
#include "tests/arquivos_teste.h"
#include "tests/import/assistente_como_modelo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Ends in a slash so file names can be appended directly.
const QString FixturesTbc = QStringLiteral(KELDARA_FIXTURES "/planilha/");

// Accepts (or cancels) the points as the reader gives them.
struct AssistenteFixo : AssistenteImportacao {
    // Keeps the points, the type string and a count of calls, and returns continua, so a test can
    // cancel at the wizard or prove it was never reached.
    bool ConfirmaPontos(tPontos& p, const QString& t, const QString&, const OpcoesAssistente&) override
    {
        pontos = p;
        tipo = t;
        ++chamadas;
        return continua;
    }
    bool continua = true;
    int chamadas = 0;
    tPontos pontos;
    QString tipo;
};

// The report with some cells written over, saved as `nome` in `pasta`.
QString RelatorioEditado(
    const QTemporaryDir& pasta, const QString& nome,
    const std::function<void(PastaTrabalho&)>& edita = [](PastaTrabalho&) {})
{
    // Always starts from the same fixture and saves the edited copy under the new name, so each
    // case begins from an unchanged report.
    PastaTrabalho p = PastaTrabalho::Abre(FixturesTbc + QStringLiteral("relatorio_tbc.xlsx"));
    edita(p);
    const QString caminho = pasta.filePath(nome);
    p.grava(caminho);
    return caminho;
}

// The row of the first cell of column A equal to `texto` from row `de` on, in sheet `planilha`.
int Linha(const PastaTrabalho& p, int planilha, const QString& texto, int de = 0)
{
    // Indices are 0-based, and the sheet, column, row order matches defineTexto. A row index of 30
    // in column index 2 is cell C31 in the messages. The result is -1 when no cell matches.
    for (int l = de; l < p.linhas(planilha); ++l)
        if (p.texto(planilha, 0, l) == texto)
            return l;
    return -1;
}

const tPto* Ponto(const tPontos& pontos, const QString& nome)
{
    // The pointer refers into the list and is valid only while that list lives; it is null when
    // the name is absent.
    for (const tPto& p : pontos)
        if (p.Nome == nome)
            return &p;
    return nullptr;
}

} // namespace

TEST(LeitorTbc, ValoresDoRelatorio)
{
    const struct {
        const char* entrada;
        const char* limpo;
        const char* meridiano;
    } casos[] = {
        {"7456789,123 m", "7456789.123", ""},
        {"UTM Zona 23 Sul (45W)", "UTM Zona 23 Sul (45W)", "-45"},
        {"(45E)", "(45E)", ""},
        {"UTM Zona 22 Sul (51W) WGS", "UTM Zona 22 Sul (51W) WGS", "-51"},
        {"W (39)", "W (39)", ""},
        {"1,234,5", "1.234.5", ""},
        {"0,003 m", "0.003", ""},
        {"12 mm", "12 mm", ""},
    };
    // LimpaValorXls turns commas into dots and drops a trailing " m" only: "12 mm" stays as it is,
    // and "1,234,5" is not checked. LongitudeXls gives a meridian only for a west longitude in
    // parentheses after other text; east, or a W outside the parentheses, gives empty.
    for (const auto& c : casos) {
        EXPECT_EQ(LimpaValorXls(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.limpo)) << c.entrada;
        EXPECT_EQ(LongitudeXls(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.meridiano)) << c.entrada;
    }
}

TEST(LeitorTbc, BlocosEmDuasPlanilhasLidosIgualDoXlsEDoXlsx)
{
    for (const char* nome : {"relatorio_tbc.xls", "relatorio_tbc.xlsx"}) {
        SCOPED_TRACE(nome);
        const LeituraPontos r = LeTbcXls(FixturesTbc + QString::fromLatin1(nome));
        ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
        QStringList nomes;
        for (const tPto& p : r.pontos)
            nomes << p.Nome;
        // AUX1's block has no "Para:"; P3 and P4 are on the sheet after the report's
        EXPECT_EQ(nomes.join(u' '), QStringLiteral("BASE P1 P2 AUX1 BASE2 P3 P4"));

        // Order is the order of first appearance: BASE 0, P1 1, P2 2, AUX1 3, BASE2 4, P3 5, P4 6.
        const tPto& base = r.pontos[0];
        EXPECT_DOUBLE_EQ(double(base.Este), 188849.945);
        EXPECT_DOUBLE_EQ(double(base.Norte), 7456789.123);
        EXPECT_DOUBLE_EQ(double(base.Cota), 812.4);
        // A base's three RMS values are each "0.000", joined here into one string.
        EXPECT_EQ(base.SigmaEste + base.SigmaNorte + base.SigmaCota, QStringLiteral("0.0000.0000.000"));
        EXPECT_TRUE(base.Gnss->PontoOrigem.isEmpty());
        EXPECT_TRUE(base.Gnss->TipoSolucao.isEmpty());

        const tPto& p1 = r.pontos[1];
        EXPECT_DOUBLE_EQ(double(p1.Este), 189012.301);
        EXPECT_DOUBLE_EQ(double(p1.Norte), 7456850.777);
        EXPECT_DOUBLE_EQ(double(p1.Cota), 815.912);
        EXPECT_EQ(p1.Gnss->TipoSolucao, QStringLiteral("Fixo"));
        EXPECT_EQ(p1.Gnss->DataOcupacao, QStringLiteral("13/03/2024 09:15:30"));
        EXPECT_EQ(p1.Gnss->TempoRastreio, QStringLiteral("01:00:00"));
        EXPECT_EQ(p1.Gnss->PontoOrigem, QStringLiteral("BASE"));
        EXPECT_EQ(p1.Gnss->LinhaBase, QStringLiteral("174.112"));
        EXPECT_EQ(
            QStringList({p1.SigmaEste, p1.SigmaNorte, p1.SigmaCota}).join(u' '), QStringLiteral("0.003 0.004 0.008"));
        EXPECT_EQ(r.pontos[2].Gnss->TipoSolucao, QStringLiteral("Flutuante"));
        // AUX1 appears only as an origin, so it takes a base's coordinates and zero RMS.
        EXPECT_DOUBLE_EQ(double(r.pontos[3].Este), 188900.0);
        EXPECT_TRUE(r.pontos[3].SigmaEste == QStringLiteral("0.000"));
        EXPECT_EQ(r.pontos[5].Gnss->PontoOrigem, QStringLiteral("BASE2"));
        EXPECT_EQ(r.pontos[6].Gnss->PontoOrigem, QStringLiteral("BASE"));
        EXPECT_EQ(r.pontos[6].Gnss->LinhaBase, QStringLiteral("377.004"));
        for (const tPto& p : r.pontos) {
            EXPECT_EQ(p.Gnss->Datum, QStringLiteral("SIRGAS 2000")) << p.Nome.toStdString(); // as the report names it
            EXPECT_EQ(p.Gnss->MeridianoCentral, QStringLiteral("-45")) << p.Nome.toStdString();
        }
    }
}

TEST(LeitorTbc, PlanilhasSeguintesEmTodasAsColunasEControlesComoBrancos)
{
    QTemporaryDir pasta;
    const QString arquivo = RelatorioEditado(pasta, QStringLiteral("colunas.xlsx"), [](PastaTrabalho& p) {
        // Finds the "Para:" of the first block whose "De:" lies at row 30 or later of the second
        // sheet.
        const int para = Linha(p, 2, QStringLiteral("Para:"), Linha(p, 2, QStringLiteral("De:"), 30));
        p.defineTexto(2, 2, para + 2, QString()); // P4's east beyond column AE of the later sheet
        p.defineTexto(2, 32, para + 2, QStringLiteral("188500,500 m"));
        const int p2 = Linha(p, 1, QStringLiteral("Para:"), 40);
        // Read back as "P 2": the tab counts as a space and the trailing control character is not
        // kept.
        p.defineTexto(1, 2, p2, QStringLiteral("P\t2\x01"));
        // Surrounding spaces and the CR LF are trimmed before the decimal comma and the unit are
        // handled.
        p.defineTexto(1, 2, p2 + 3, QStringLiteral(" 7456600,010 m \r\n"));
        // Column O of the first sheet, in rows 4 and 5, holds the datum and the zone. SAD 69 is
        // kept as written, and an east zone gives no meridian.
        p.defineTexto(1, 14, 3, QStringLiteral("SAD 69"));
        p.defineTexto(1, 14, 4, QStringLiteral("UTM Zona 23 Sul (45E)"));
    });
    const LeituraPontos r = LeTbcXls(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    const tPto* p4 = Ponto(r.pontos, QStringLiteral("P4"));
    ASSERT_TRUE(p4);
    EXPECT_DOUBLE_EQ(double(p4->Este), 188500.5);
    const tPto* p2 = Ponto(r.pontos, QStringLiteral("P 2"));
    ASSERT_TRUE(p2);
    EXPECT_DOUBLE_EQ(double(p2->Norte), 7456600.01);
    EXPECT_EQ(p2->Gnss->Datum, QStringLiteral("SAD 69"));
    EXPECT_TRUE(p2->Gnss->MeridianoCentral.isEmpty());
}

TEST(LeitorTbc, PontoFinalEArquivoDePontosAoLadoDoRelatorio)
{
    QTemporaryDir pasta;
    // the name's last four characters give way to ".xyz", whatever the extension
    for (const auto& [nome, pontos] : {std::pair {"rel.xls", "rel.xyz"}, std::pair {"rel.xlsx", "rel..xyz"}}) {
        const QString rel = pasta.filePath(QString::fromLatin1(nome));
        const QString xyz = pasta.filePath(QString::fromLatin1(pontos));
        // QFile::copy does not overwrite an existing file.
        QFile::remove(rel);
        ASSERT_TRUE(QFile::copy(FixturesTbc + QStringLiteral("relatorio_tbc") + rel.mid(rel.lastIndexOf(u'.')), rel));
        AssistenteFixo a;
        EXPECT_EQ(ConverteTbcXls(rel, a, {}), xyz) << nome;
        EXPECT_EQ(a.tipo, QStringLiteral("XLS - TRIMBLE BUSINESS CENTER"));
        EXPECT_EQ(a.pontos.size(), 7);
        EXPECT_TRUE(QFile::exists(xyz));
        // With the point file removed and the wizard cancelling, the conversion returns an empty
        // path and writes nothing.
        QFile::remove(xyz);
        a.continua = false;
        EXPECT_TRUE(ConverteTbcXls(rel, a, {}).isEmpty());
        EXPECT_FALSE(QFile::exists(xyz));
    }
}

TEST(LeitorTbc, CadaFalhaUmaMensagemComPlanilhaCelulaCampoEValorENadaGravado)
{
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        std::function<void(PastaTrabalho&)> edita;
        QString mensagem; // after "Arquivo "<file>", "; the whole message when the reader words its own
    } casos[] = {
        {"norte.xlsx",
            [](PastaTrabalho& p) {
                p.defineTexto(1, 2, Linha(p, 1, QStringLiteral("Para:")) + 3, QStringLiteral("7456x50,777 m"));
            },
            QStringLiteral("campo Norte de P1 (Para:) (planilha \"Linhas de base\", célula C31) (\"7456x50,777 m\"): "
                           "não é um número.")},
        {"leste_vazio.xlsx",
            [](PastaTrabalho& p) { p.defineTexto(2, 2, Linha(p, 2, QStringLiteral("De:")) + 2, QString()); },
            QStringLiteral("campo Leste de BASE2 (De:) (planilha \"Linhas de base (2)\", célula B18): em branco.")},
        {"erro_vetor.xlsx",
            [](PastaTrabalho& p) {
                p.defineTexto(1, 2, Linha(p, 1, QStringLiteral("Erros de vetor:")) + 2, QStringLiteral("0,0O4 m"));
            },
            QStringLiteral("campo Erro do vetor em Norte de P1 (planilha \"Linhas de base\", célula C40) (\"0,0O4 "
                           "m\"): não é um número.")},
        {"sem_de.xlsx",
            [](PastaTrabalho& p) { p.defineTexto(1, 0, Linha(p, 1, QStringLiteral("De:")), QStringLiteral("Origem")); },
            QStringLiteral("campo De: (planilha \"Linhas de base\", célula A7) (\"Observação de linha de base:\"): o "
                           "bloco não tem o ponto de origem.")},
        {"nao_tbc.xlsx", [](PastaTrabalho& p) { p.defineTexto(1, 0, 2, QStringLiteral("Outro programa")); },
            QStringLiteral("Este arquivo XLS não contém um Relatório de processamento das linhas de base do Trimble "
                           "Business Center.\rImportação Cancelada.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = RelatorioEditado(pasta, QString::fromLatin1(c.nome), c.edita);
        AssistenteFixo a;
        try {
            ConverteTbcXls(arquivo, a, {});
            ADD_FAILURE() << "importou";
        } catch (const ErroImportacao& e) {
            ASSERT_EQ(e.erros().size(), 1) << e.mensagem().toStdString();
            // A field fault follows the file line after ", ", any other fault after ": ", and a
            // message starting "Este arquivo" stands alone.
            const QString inicio = QStringLiteral("Arquivo \"%1\"").arg(QDir::toNativeSeparators(arquivo));
            if (c.mensagem.startsWith(u"Este arquivo"))
                EXPECT_EQ(e.mensagem(), c.mensagem);
            else
                EXPECT_EQ(e.mensagem(),
                    inicio + (c.mensagem.startsWith(u"campo") ? QStringLiteral(", ") : QStringLiteral(": "))
                        + c.mensagem);
        }
        // On any fault the wizard is never called and no point file exists in the folder.
        EXPECT_EQ(a.chamadas, 0);
        EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.xyz")}).isEmpty());
    }

    // a file that is no workbook
    const QString texto = pasta.filePath(QStringLiteral("relatorio.xls"));
    // A text file carrying the title is still refused, since it is not a workbook.
    GravaBytesArquivo(texto, QByteArrayLiteral("Relatório de processamento das linhas de base\n"));
    const LeituraPontos r = LeTbcXls(texto);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].mensagem().contains(u"não é uma pasta de trabalho")) << r.erros[0].mensagem().toStdString();
}

TEST(LeitorTbc, VetorQueNaoEhNumeroPassaAoAssistenteQueOContaZeroEAvisa)
{
    QTemporaryDir pasta;
    const QString arquivo = RelatorioEditado(pasta, QStringLiteral("vetor.xlsx"), [](PastaTrabalho& p) {
        // Column C two rows below "Vetor" holds P1's vector length.
        p.defineTexto(1, 2, Linha(p, 1, QStringLiteral("Vetor")) + 2, QStringLiteral("25000,5 km"));
    });
    AssistenteFixo a;
    ASSERT_FALSE(ConverteTbcXls(arquivo, a, {}).isEmpty());
    const tPto* p1 = Ponto(a.pontos, QStringLiteral("P1"));
    ASSERT_TRUE(p1);
    // The comma becomes a dot, but the "km" unit stays, so the value is not a number.
    EXPECT_EQ(p1->Gnss->LinhaBase, QStringLiteral("25000.5 km"));
    const MetodoAtribuido m = MetodoDoPonto(a.tipo, *p1);
    EXPECT_EQ(m.codigo, QStringLiteral("LG1")); // 0 m, an hour of tracking
    // The warning quotes the value that was counted as zero.
    EXPECT_TRUE(m.aviso.contains(u"25000.5 km")) << m.aviso.toStdString();
}

// The title in column A, as written, and the program's name in columns A to AJ, any case, are
// looked for from the second row on.
TEST(LeitorTbc, RelatorioReconhecidoPeloTituloEPeloProgramaAbaixoDaPrimeiraLinha)
{
    QTemporaryDir pasta;
    const QString titulo = QStringLiteral("Relatório de processamento das linhas de base");
    const QString programa = QStringLiteral("Trimble Business Center");
    const struct {
        const char* nome;
        std::function<void(PastaTrabalho&)> edita;
        bool relatorio;
    } casos[] = {
        {"como_gerado.xlsx", [](PastaTrabalho&) {}, true},
        {"programa_em_aj.xlsx",
            [&](PastaTrabalho& p) {
                // Clearing A3 and writing the program's name elsewhere tests the search range:
                // column index 35 is AJ and is searched, while 36, AK, is not. Upper case still
                // matches.
                p.defineTexto(1, 0, 2, QString());
                p.defineTexto(1, 35, 40, programa.toUpper());
            },
            true},
        {"programa_alem_de_aj.xlsx",
            [&](PastaTrabalho& p) {
                p.defineTexto(1, 0, 2, QString());
                p.defineTexto(1, 36, 40, programa);
            },
            false},
        {"programa_na_primeira_linha.xlsx",
            [&](PastaTrabalho& p) {
                // Row index 0 is the first row, which is never searched.
                p.defineTexto(1, 0, 2, QString());
                p.defineTexto(1, 0, 0, programa);
            },
            false},
        {"titulo_na_primeira_linha.xlsx",
            [&](PastaTrabalho& p) {
                // The title must be in column A, from the second row on, with its case as written.
                p.defineTexto(1, 0, 1, QString());
                p.defineTexto(1, 0, 0, titulo);
            },
            false},
        {"titulo_em_maiusculas.xlsx", [&](PastaTrabalho& p) { p.defineTexto(1, 0, 1, titulo.toUpper()); }, false},
        {"titulo_fora_da_coluna_a.xlsx",
            [&](PastaTrabalho& p) {
                p.defineTexto(1, 0, 1, QString());
                p.defineTexto(1, 1, 1, titulo);
            },
            false},
    };
    for (const auto& c : casos) {
        const LeituraPontos r = LeTbcXls(RelatorioEditado(pasta, QString::fromLatin1(c.nome), c.edita));
        if (c.relatorio) {
            EXPECT_TRUE(r.erros.isEmpty()) << c.nome << " " << r.erros.value(0).mensagem().toStdString();
            EXPECT_EQ(r.pontos.size(), 7) << c.nome;
        } else {
            ASSERT_EQ(r.erros.size(), 1) << c.nome;
            // Each refused case gives exactly the reader's own message and no points.
            EXPECT_EQ(r.erros[0].mensagem(), MensagemTbcInvalido) << c.nome;
            EXPECT_TRUE(r.pontos.isEmpty()) << c.nome;
        }
    }
}

// The report through the wizard gives the point file laid out by hand from the same blocks:
// bases with RMS 0.000, each rover with its block's solution, date, base and vector errors, the
// method of its solution and duration, the datum as the report names it.
TEST(LeitorTbc, RelatorioDaOArquivoDePontosEsperado)
{
    QFile esperado(FixturesTbc + QStringLiteral("relatorio_tbc.xyz"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray xlsx = esperado.readAll();
    // "relatorio_tbc.xlsx" and "relatorio_tbc.xls " are both 18 characters, so the padded name
    // keeps the field's width.
    QByteArray xls = xlsx; // the origin names the file read, in a field of fixed width
    xls.replace("Arquivo: relatorio_tbc.xlsx", "Arquivo: relatorio_tbc.xls ");
    // The .xlsx report's point file takes the doubled dot, as the file-name rule gives.
    for (const auto& [nome, pontos, conteudo] : {std::tuple {"relatorio_tbc.xlsx", "relatorio_tbc..xyz", xlsx},
             std::tuple {"relatorio_tbc.xls", "relatorio_tbc.xyz", xls}}) {
        QTemporaryDir pasta;
        const QString rel = pasta.filePath(QString::fromLatin1(nome));
        ASSERT_TRUE(QFile::copy(FixturesTbc + QString::fromLatin1(nome), rel));
        AssistenteComoOModelo assistente;
        const QString xyz = ConverteTbcXls(rel, assistente, {});
        EXPECT_EQ(xyz, pasta.filePath(QString::fromLatin1(pontos)));
        QFile lido(xyz);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(lido.readAll(), conteudo) << nome;
    }
}

// A rover of one block that is the base of a later one keeps the later block's coordinates and,
// as a base, RMS 0.000; its solution, date and base station stay those of its own block.
TEST(LeitorTbc, PontoFinalQueDepoisEhOrigemFicaComOBlocoLidoPorUltimo)
{
    QTemporaryDir pasta;
    const QString arquivo = RelatorioEditado(pasta, QStringLiteral("p1_origem.xlsx"), [](PastaTrabalho& p) {
        int de = -1;
        // Each search starts one row after the last match, so this finds the third "De:" of the
        // first sheet.
        for (int i = 0; i < 3; ++i)
            de = Linha(p, 1, QStringLiteral("De:"), de + 1);
        p.defineTexto(1, 2, de, QStringLiteral("P1")); // AUX1's block starts at P1
    });
    const LeituraPontos r = LeTbcXls(arquivo);
    ASSERT_TRUE(r.erros.isEmpty()) << r.erros.first().mensagem().toStdString();
    QStringList nomes;
    for (const tPto& p : r.pontos)
        nomes << p.Nome;
    // AUX1 no longer appears, and P1 keeps its first place in the list.
    EXPECT_EQ(nomes.join(u' '), QStringLiteral("BASE P1 P2 BASE2 P3 P4"));
    const tPto* p1 = Ponto(r.pontos, QStringLiteral("P1"));
    ASSERT_TRUE(p1);
    // These are the coordinates AUX1 had as an origin, now taken by P1 from the later block.
    EXPECT_DOUBLE_EQ(double(p1->Este), 188900.0);
    EXPECT_DOUBLE_EQ(double(p1->Norte), 7456700.0);
    EXPECT_DOUBLE_EQ(double(p1->Cota), 810.0);
    EXPECT_EQ(
        QStringList({p1->SigmaEste, p1->SigmaNorte, p1->SigmaCota}).join(u' '), QStringLiteral("0.000 0.000 0.000"));
    EXPECT_EQ(p1->Gnss->TipoSolucao, QStringLiteral("Fixo"));
    EXPECT_EQ(p1->Gnss->PontoOrigem, QStringLiteral("BASE"));
    EXPECT_EQ(p1->Gnss->LinhaBase, QStringLiteral("174.112"));
}
