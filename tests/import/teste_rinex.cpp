// The RINEX observation files of the delivery folder: the file search, the marker names of their
// headers, the links written into the vertex rows and the renames after the vertex code; then the
// counts of the points summary.
#include "common/erros.h"
#include "import/busca_arquivos.h"
#include "import/resumo_pontos.h"
#include "import/rinex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// A header line: text in columns 1-60, the label from column 61.
QByteArray Cabecalho(const QByteArray& texto, const QByteArray& rotulo)
{
    // leftJustified pads the text to 60 characters but never cuts it, so the label starts at
    // column 61 only while the text fits in 60.
    return texto.leftJustified(60, ' ') + rotulo + '\n';
}

// A minimal RINEX 2.11 observation file: version line, the first marker in the header, END OF
// HEADER and one epoch. Each further marker goes into the body after an event record with flag 3
// and one following header line. With an empty list the header has no MARKER NAME;
// Observacao({""}) writes one with blank text.
QByteArray Observacao(const QList<QByteArray>& marcadores)
{
    QByteArray b = Cabecalho("     2.11           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE");
    if (!marcadores.isEmpty())
        b += Cabecalho(marcadores[0], "MARKER NAME");
    b += Cabecalho("", "END OF HEADER");
    b += " 14  3 12 10  0  0.0000000  0  8G01G03G06G11G14G19G22G32\n";
    // Only markers after the first land past END OF HEADER, so a reader that stops at the header
    // or at the first marker never sees them.
    for (qsizetype i = 1; i < marcadores.size(); ++i) {
        b += " 14  3 12 11  0  0.0000000  3  1\n"; // a new site occupation
        b += Cabecalho(marcadores[i], "MARKER NAME");
    }
    return b;
}

// A temporary delivery folder: raiz() is its root, used as the link limit, and gnss() is the
// 3-Arquivos_GNSS folder inside it where every file is written.
struct Entrega {
    QTemporaryDir dir;
    QString raiz() const { return dir.path(); }
    QString gnss() const { return dir.path() + QStringLiteral("/3-Arquivos_GNSS"); }
    QString grava(const QString& relativo, const QByteArray& bytes) const
    {
        const QString caminho = gnss() + u'/' + relativo;
        // mkpath creates intermediate folders, so paths such as "C1/base/a.14o" can be written
        // directly.
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(bytes);
        return caminho;
    }
    QStringList nomes(const QString& pasta = QString()) const
    {
        // Only files, not recursive, sorted by name with case counting, so "SP01.14o" comes before
        // "sp01.14n".
        return QDir(gnss() + u'/' + pasta).entryList(QDir::Files, QDir::Name);
    }
};

// A spreadsheet row with only the vertex code, the method, the name recorded in the field and the
// linked RINEX file filled in.
tLinhaPlanilha Linha(
    const QString& vertice, const QString& metodo, const QString& original = {}, const QString& rinex = {})
{
    tLinhaPlanilha l;
    l.Vertice = vertice;
    l.Metodo = metodo;
    l.NomeOriginal = original;
    l.ArquivoRinex = rinex;
    return l;
}

} // namespace

TEST(TFindFile, MascaraSemCaixaRecursaoEmLarguraAtributosEAborto)
{
    struct Caso {
        const char* nome;
        const char* mascara;
        bool casa;
    };
    for (const Caso& c : {Caso {"SP01.14o", "*.??o", true}, Caso {"DUTH0630.22O", "*.??o", true},
             Caso {"SP01.14n", "*.??o", false}, Caso {"SP01.o", "*.??o", false}, Caso {"leia", "*.*", true},
             Caso {"a.b.c", "a*c", true}, Caso {"abc", "a?", false}})
        EXPECT_EQ(CorrespondeMascara(QString::fromLatin1(c.nome), QString::fromLatin1(c.mascara)), c.casa) << c.nome;

    Entrega e;
    // The four files are 1, 2, 3 and 4 bytes long, so Tamanho shows which of them were counted.
    e.grava(QStringLiteral("b.14o"), "1");
    e.grava(QStringLiteral("C1/base/a.14o"), "12");
    e.grava(QStringLiteral("C1/x.14n"), "123");
    e.grava(QStringLiteral("C2/.oculto.14o"), "1234");
    TFindFile f;
    f.Directory = e.gnss() + u'/';
    f.Filter = QStringLiteral("*.??o");
    // Without Recurse only the folder itself is read: one folder and the one matching file at its
    // top.
    f.Execute();
    EXPECT_EQ(f.Files, QStringList {e.gnss() + QStringLiteral("/b.14o")});
    EXPECT_EQ(f.Pastas(), 1);

    QStringList pastas;
    f.Recurse = true;
    // OnNewPath is called once for each folder entered.
    f.OnNewPath = [&](const QString& p, bool&) { pastas << QDir(e.gnss()).relativeFilePath(p); };
    f.Execute();
    // The folder, then its sub-folders in order, each before the ones below it.
    EXPECT_EQ(pastas, (QStringList {".", "C1", "C2", "C1/base"}));
    // Three matches: b.14o, the hidden C2/.oculto.14o and C1/base/a.14o, which comes last because
    // its folder is visited last; x.14n fails the mask. Size 1 + 4 + 2 counts the same three.
    EXPECT_EQ(f.Files.size(), 3);
    EXPECT_EQ(f.Files.last(), e.gnss() + QStringLiteral("/C1/base/a.14o"));
    EXPECT_EQ(f.Arquivos(), 3);
    EXPECT_EQ(f.Tamanho(), 1 + 4 + 2);

    // Without the hidden attribute in the mask, .oculto.14o drops out, leaving two files.
    f.Attributes = ffReadOnly | ffArchive; // hidden files left out
    f.Execute();
    EXPECT_EQ(f.Files.size(), 2);

    // Folder paths arrive ending with "/". Stopping on C2 leaves the root and C1 read, and only
    // b.14o found, because C1 holds no match and C1/base is queued after C2.
    f.OnNewPath = [](const QString& p, bool& aborta) { aborta = p.endsWith(QStringLiteral("C2/")); };
    f.Execute();
    EXPECT_EQ(f.Pastas(), 2); // the root and C1 were listed, then the search stopped
    EXPECT_EQ(f.Files.size(), 1);

    f.Directory.clear();
    f.Execute(false);
    EXPECT_EQ(f.Files.size(), 1); // nothing searched, the list kept
}

// The names are compared as if upper-cased. "AB" comes before "A_" because 'B' (0x42) is below '_'
// (0x5F), and "SP01.14O" comes before "SP01B.14O" because '.' (0x2E) is below 'B'.
TEST(TFindFile, OrdemDaPastaSemCaixaComoNoNtfs)
{
    // The first file of a marker wins, so the listing order decides which file a vertex gets.
    Entrega e;
    for (const char* nome : {"A_.14o", "ab.14o", "SP01B.14o", "sp01.14o"})
        e.grava(QString::fromLatin1(nome), "x");
    TFindFile f;
    f.Directory = e.gnss();
    f.Filter = QStringLiteral("*.??o");
    f.Execute();
    QStringList nomes;
    for (const QString& a : std::as_const(f.Files))
        nomes << QFileInfo(a).fileName();
    EXPECT_EQ(nomes, (QStringList {"ab.14o", "A_.14o", "sp01.14o", "SP01B.14o"}));
}

TEST(TFindFile, LinksSoDentroDoLimiteESemLacos)
{
    Entrega e;
    QTemporaryDir fora;
    // Opening for writing creates an empty file outside the delivery; the temporary QFile closes
    // it.
    QFile(fora.path() + QStringLiteral("/fora.14o")).open(QIODevice::WriteOnly);
    e.grava(QStringLiteral("C1/a.14o"), "x");
    // Four links: one to a folder outside the limit, one to a file outside, a loop from C1 back to
    // itself, and one to a file inside.
    ASSERT_TRUE(QFile::link(fora.path(), e.gnss() + QStringLiteral("/externa")));
    ASSERT_TRUE(QFile::link(fora.path() + QStringLiteral("/fora.14o"), e.gnss() + QStringLiteral("/ligado.14o")));
    ASSERT_TRUE(QFile::link(e.gnss() + QStringLiteral("/C1"), e.gnss() + QStringLiteral("/C1/volta")));
    ASSERT_TRUE(QFile::link(e.gnss() + QStringLiteral("/C1/a.14o"), e.gnss() + QStringLiteral("/interno.14o")));
    TFindFile f;
    f.Directory = e.gnss();
    f.Filter = QStringLiteral("*.??o");
    f.Recurse = true;
    f.Limite = e.raiz();
    f.Execute();
    QStringList relativos;
    for (const QString& a : std::as_const(f.Files))
        relativos << QDir(e.gnss()).relativeFilePath(a);
    // Only targets inside Limite are kept, and the loop is not followed, otherwise C1/volta/a.14o
    // would appear as well. The file at the top comes before the one in C1.
    EXPECT_EQ(relativos, (QStringList {"interno.14o", "C1/a.14o"}));
}

// A marker is read only when MARKER NAME sits in the label field. A marker longer than 18
// characters keeps its inner blanks and loses its leading ones, and a trailing "\r" is ignored.
// MARKER NAME in the text field, MARKER NUMBER, or a line with no column layout give no marker.
TEST(RinexCabecalho, MarcadorPorColunas)
{
    struct Caso {
        QString linha;
        std::optional<QString> marcador;
    };
    const QString longa = QString(20, u'x') + QStringLiteral("PONTO 7").leftJustified(60, u' ')
        + QStringLiteral("MARKER NAME").leftJustified(40, u' ');
    // These two checks pin the layout of the long line: 120 characters with the label at index 80,
    // 60 past its column 21.
    ASSERT_EQ(longa.size(), 120);
    ASSERT_EQ(longa.indexOf(QStringLiteral("MARKER NAME")), 80);
    const Caso casos[] = {
        {QString::fromLatin1(Cabecalho("SP01", "MARKER NAME")).trimmed(), QStringLiteral("SP01")},
        // Longer than the 18 characters RINEX 2 reserves, and with blanks inside.
        {QString::fromLatin1(Cabecalho("  ESTACAO BASE FAZENDA SAO JOSE 01", "MARKER NAME")),
            QStringLiteral("ESTACAO BASE FAZENDA SAO JOSE 01")},
        {QString::fromLatin1(Cabecalho("SP01", "MARKER NAME         \r")), QStringLiteral("SP01")},
        {longa, QStringLiteral("PONTO 7")}, // the line cut from its column 21
        {QString::fromLatin1(Cabecalho("MARKER NAME", "COMMENT")), std::nullopt},
        {QString::fromLatin1(Cabecalho("SP01", "MARKER NUMBER")), std::nullopt},
        {QStringLiteral("SP01 MARKER NAME"), std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MarcadorDaLinha(c.linha), c.marcador) << c.linha.toStdString();
}

TEST(RinexCabecalho, TodasAsLinhasLidasAteOPrimeiroMarcadorOuUmLimite)
{
    Entrega e;
    const QString dois = e.grava(QStringLiteral("dois.14o"), Observacao({"SP01", "SP02"}));
    QString aviso;
    // With false, the marker in the event record is read too; with true, reading ends at the first
    // marker. The out parameter aviso stays empty when nothing went wrong.
    EXPECT_EQ(LeMarcadoresRinex(dois, false, aviso), (QStringList {"SP01", "SP02"}));
    EXPECT_EQ(LeMarcadoresRinex(dois, true, aviso), QStringList {"SP01"});
    EXPECT_TRUE(aviso.isEmpty());

    // No END OF HEADER: every line is read, up to the first marker when one is enough.
    const QString curto = e.grava(QStringLiteral("curto.14o"),
        Cabecalho("SP04", "MARKER NAME") + Cabecalho("", "COMMENT") + Cabecalho("SP05", "MARKER NAME"));
    EXPECT_EQ(LeMarcadoresRinex(curto, false, aviso), (QStringList {"SP04", "SP05"}));
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    // With one marker enough, reading ends at SP06 before the over-long line, so that line raises
    // no warning.
    const QString depoisDoPrimeiro = e.grava(QStringLiteral("primeiro.14o"),
        Cabecalho("SP06", "MARKER NAME") + QByteArray(kLarguraLinhaRinex + 1, 'x') + '\n');
    EXPECT_EQ(LeMarcadoresRinex(depoisDoPrimeiro, true, aviso), QStringList {"SP06"});
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();

    // No END OF HEADER in the first 2,000 lines: the markers read stay, the rest is not read.
    QByteArray semFim = Cabecalho("SP03", "MARKER NAME");
    for (int i = 0; i < 2500; ++i)
        semFim += i == 2100 ? Cabecalho("SP09", "MARKER NAME") : Cabecalho("", "COMMENT");
    semFim += Cabecalho("", "END OF HEADER");
    const QString longo = e.grava(QStringLiteral("longo.14o"), semFim);
    EXPECT_EQ(LeMarcadoresRinex(longo, true, aviso), QStringList {"SP03"});
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(LeMarcadoresRinex(longo, false, aviso), QStringList {"SP03"});
    EXPECT_TRUE(aviso.contains(QStringLiteral("END OF HEADER")) && aviso.contains(QStringLiteral("longo.14o"))
        && aviso.contains(QStringLiteral("restante")))
        << aviso.toStdString();

    // Windows-1252, as the other interchange files
    const QString acentos = e.grava(QStringLiteral("acentos.14o"), Observacao({"ESTA\xC7\xC3O \x80"}));
    EXPECT_EQ(LeMarcadoresRinex(acentos, false, aviso), QStringList {QStringLiteral("ESTAÇÃO €")});

    // A file that does not exist throws ErroArquivo instead of giving an empty list.
    EXPECT_THROW(LeMarcadoresRinex(e.gnss() + QStringLiteral("/falta.14o"), false, aviso), ErroArquivo);
}

TEST(RinexCabecalho, LinhaLongaTerminaALeituraEArquivoQueNaoEComumERecusado)
{
    Entrega e;
    QString aviso;
    // megabytes with no line break: only the limit is read, the file gives no marker
    const QString zeros = e.grava(QStringLiteral("zeros.14o"), QByteArray(8 << 20, '\0'));
    EXPECT_TRUE(LeMarcadoresRinex(zeros, false, aviso).isEmpty());
    EXPECT_TRUE(aviso.contains(QStringLiteral("linha 1")) && aviso.contains(QStringLiteral("zeros.14o"))
        && aviso.contains(QStringLiteral("restante")))
        << aviso.toStdString();

    // in the header or after it: the markers read so far, and the warning
    const QByteArray longa = QByteArray(kLarguraLinhaRinex + 1, 'x') + '\n';
    const QString noCabecalho = e.grava(
        QStringLiteral("cabecalho.14o"), Cabecalho("SP01", "MARKER NAME") + longa + Cabecalho("SP02", "MARKER NAME"));
    EXPECT_EQ(LeMarcadoresRinex(noCabecalho, false, aviso), QStringList {"SP01"});
    EXPECT_TRUE(aviso.contains(QStringLiteral("linha 2"))) << aviso.toStdString();
    const QString depois
        = e.grava(QStringLiteral("depois.14o"), Observacao({"SP01"}) + longa + Cabecalho("SP02", "MARKER NAME"));
    EXPECT_EQ(LeMarcadoresRinex(depois, false, aviso), QStringList {"SP01"});
    EXPECT_TRUE(aviso.contains(QStringLiteral("restante"))) << aviso.toStdString();
    // a line of exactly the limit is a line
    const QString justa = e.grava(QStringLiteral("justa.14o"),
        Cabecalho("SP05", "MARKER NAME") + QByteArray(kLarguraLinhaRinex, ' ') + "\r\n"
            + Cabecalho("", "END OF HEADER"));
    EXPECT_EQ(LeMarcadoresRinex(justa, false, aviso), QStringList {"SP05"});
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();

    // a FIFO would block the reader for ever: refused at once, naming the file
    const QString fifo = e.gnss() + QStringLiteral("/fila.14o");
    // mkfifo creates a named pipe with owner read and write.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        LeMarcadoresRinex(fifo, false, aviso);
        ADD_FAILURE() << "leu uma FIFO";
    } catch (const ErroArquivo& erro) {
        EXPECT_EQ(erro.arquivo(), fifo);
    }
    // and the search leaves it out
    AmbienteRinex ambiente;
    // The search gives one row per marker found. The FIFO gives neither a row nor a warning,
    // zeros.14o gives only a warning, and cabecalho.14o and depois.14o give both their first
    // marker and a warning.
    const tTabelasRinex tabela = BuscaArquivosRinex(e.gnss(), false, ambiente);
    QStringList arquivos;
    for (const tTabelaRinex& t : tabela)
        arquivos << QFileInfo(t.Arquivo).fileName() + u':' + t.Marcador;
    // Sorted because the order of the search is not under test here.
    arquivos.sort();
    EXPECT_EQ(arquivos, (QStringList {"cabecalho.14o:SP01", "depois.14o:SP01", "justa.14o:SP05"}));
    EXPECT_EQ(ambiente.avisos.size(), 3); // zeros, cabecalho, depois
}

TEST(RinexCabecalho, ArquivosReaisEncontradosEMarcadoresLidos)
{
    Entrega e;
    const QDir amostras(QStringLiteral(KELDARA_FIXTURES "/amostras/rinex"));
    const QStringList nomes = amostras.entryList(QDir::Files, QDir::Name);
    // The six sample files give seven rows when every marker is read, because 14601736.18o names
    // its site twice, and six when only the first marker is read.
    ASSERT_EQ(nomes.size(), 6);
    for (const QString& n : nomes) {
        const QString destino = e.gnss() + QStringLiteral("/C2/rover/") + n;
        QDir().mkpath(QFileInfo(destino).path());
        ASSERT_TRUE(QFile::copy(amostras.filePath(n), destino));
    }
    AmbienteRinex ambiente;
    // The limit is the delivery root, as in the search over links, so the search stays inside the
    // delivery.
    ambiente.limite = e.raiz();
    QStringList lidos;
    for (const tTabelaRinex& t : BuscaArquivosRinex(e.gnss(), false, ambiente))
        lidos << QFileInfo(t.Arquivo).fileName() + u'=' + t.Marcador;
    // 14601736.18o names its site again in an event record.
    EXPECT_EQ(lidos,
        (QStringList {"07590920.05o=0759", "14601736.18o=st", "14601736.18o=st", "ab430140.18o=AB43",
            "DUTH0630.22O=DUTH", "sptu0150.16o=SPTU", "test_input_rinex3_obs_InvalidLineLength.15o=7619"}));
    EXPECT_TRUE(ambiente.avisos.isEmpty());
    EXPECT_EQ(BuscaArquivosRinex(e.gnss(), true, ambiente).size(), 6);
}

TEST(AssociaRinex, NomeOriginalRenomeiaAOcupacaoEMetodoNaoGnssPerdeOArquivo)
{
    Entrega e;
    e.grava(QStringLiteral("C2/SP01.14o"), Observacao({"SP01"}));
    e.grava(QStringLiteral("C2/SP01.14n"), "navegação");
    e.grava(QStringLiteral("C2/SP011.14n"), "outra ocupação");
    e.grava(QStringLiteral("C4/par.14o"), Observacao({"SP05", "SP06"}));
    // Row by row: "sp01" matches marker SP01 regardless of case; the LT1 row has an old link; SP05
    // sits in a file with two markers; SP09 has no file; one row has no field name; and "  " and
    // "SP05 " carry blanks. anonimo.14o has an empty marker.
    tAreas areas(2);
    areas[0].Linhas = {Linha("ABC-M-0001", "LG1", "sp01"), Linha("ABC-P-0002", "LT1", "SP01", "velho.14o"),
        Linha("ABC-M-0005", "LG1", "SP05"), Linha("ABC-M-0009", "LG1", "SP09", "antigo.14o"),
        Linha("ABC-M-0010", "LG1", "", "mantido.14o"),
        // The name is compared as it stands: blanks are no empty name, nor trimmed away.
        Linha("ABC-M-0020", "LG1", "  "), Linha("ABC-M-0021", "LG1", "SP05 ")};
    e.grava(QStringLiteral("C5/anonimo.14o"), Observacao({""}));
    areas[1].Linhas = {Linha("ABC-M-0001", "LG3", "SP01")}; // the same vertex in another area

    AmbienteRinex ambiente;
    ambiente.limite = e.raiz();
    ambiente.renomear = true;
    AssociaRinex(areas, e.gnss(), {}, true, true, ambiente);
    // The observation file and the navigation file with the same stem, SP01.14n, take the vertex
    // code; SP011.14n has another stem and keeps its name. The same vertex in the second area gets
    // the same file.
    EXPECT_EQ(areas[0].Linhas[0].ArquivoRinex, QStringLiteral("ABC-M-0001.14o"));
    EXPECT_EQ(areas[1].Linhas[0].ArquivoRinex, QStringLiteral("ABC-M-0001.14o"));
    EXPECT_EQ(e.nomes(QStringLiteral("C2")), (QStringList {"ABC-M-0001.14n", "ABC-M-0001.14o", "SP011.14n"}));
    EXPECT_EQ(areas[0].Linhas[1].ArquivoRinex, QString()); // LT1
    // A file shared by two markers is linked but keeps its name.
    EXPECT_EQ(areas[0].Linhas[2].ArquivoRinex, QStringLiteral("par.14o"));
    EXPECT_EQ(e.nomes(QStringLiteral("C4")), QStringList {"par.14o"});
    EXPECT_EQ(areas[0].Linhas[3].ArquivoRinex, QString()); // no file: emptied
    EXPECT_EQ(areas[0].Linhas[4].ArquivoRinex, QStringLiteral("mantido.14o")); // nothing to search
    // The blank name "  " does not match the empty marker of anonimo.14o, and "SP05 " does not
    // match SP05, so both rows are emptied and anonimo.14o keeps its name.
    EXPECT_EQ(areas[0].Linhas[5].ArquivoRinex, QString());
    EXPECT_EQ(areas[0].Linhas[6].ArquivoRinex, QString());
    EXPECT_EQ(e.nomes(QStringLiteral("C5")), QStringList {"anonimo.14o"});
    EXPECT_TRUE(ambiente.avisos.isEmpty()) << ambiente.avisos.join(u'\n').toStdString();

    // Searching the final names, with one marker per file, without replacing: only the empty ones.
    areas[0].Linhas[3].ArquivoRinex.clear();
    // A row that already has a file keeps it in this call; the second area's row keeps the file it
    // was given in the first.
    areas[0].Linhas[0].ArquivoRinex = QStringLiteral("fica.14o");
    AssociaRinex(areas, e.gnss(), {true, true}, false, true, ambiente);
    EXPECT_EQ(areas[0].Linhas[0].ArquivoRinex, QStringLiteral("fica.14o"));
    EXPECT_EQ(areas[1].Linhas[0].ArquivoRinex, QStringLiteral("ABC-M-0001.14o"));
}

TEST(RenomeiaArquivosRinex, RecusasFalhasEDestinoExistente)
{
    struct Caso {
        const char* nome;
        QString codigo;
        QStringList existentes; // besides SP01.14o and SP01.14n
        int falhaNa; // the rename that fails (0 none)
        QStringList depois;
        const char* aviso;
    };
    // In every case the vertex is linked to the observation file under its old name and one
    // warning explains why. Codes with a slash, empty codes or codes ending in a dot are refused;
    // an existing destination is left untouched.
    const Caso casos[] = {
        {"barra", QStringLiteral("../ABC-M-0001"), {}, 0, {"SP01.14n", "SP01.14o"}, "não pode ser nome"},
        {"vazio", QString(), {}, 0, {"SP01.14n", "SP01.14o"}, "não pode ser nome"},
        {"ponto final", QStringLiteral("ABC."), {}, 0, {"SP01.14n", "SP01.14o"}, "não pode ser nome"},
        {"destino existe", QStringLiteral("ABC-M-0001"), {"ABC-M-0001.14n"}, 0,
            {"ABC-M-0001.14n", "SP01.14n", "SP01.14o"}, "já existe"},
        // The second rename fails: the first is undone.
        {"falha", QStringLiteral("ABC-M-0001"), {}, 2, {"SP01.14n", "SP01.14o"}, "Não foi possível renomear"},
        // Two files of the occupation would take one name: the second is refused, the first undone.
        {"mesmo destino", QStringLiteral("ABC-M-0001"), {"sp01.14n"}, 0, {"SP01.14n", "SP01.14o", "sp01.14n"},
            "Não foi possível renomear"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Entrega e;
        const QString obs = e.grava(QStringLiteral("SP01.14o"), Observacao({"SP01"}));
        e.grava(QStringLiteral("SP01.14n"), "n");
        for (const QString& x : c.existentes)
            e.grava(x, "outro");
        AmbienteRinex ambiente;
        ambiente.limite = e.raiz();
        ambiente.renomear = true;
        int vez = 0;
        // The hook counts each rename. When the count reaches falhaNa it answers false without
        // touching the disk; with falhaNa 0 no call fails, since counting starts at 1.
        ambiente.renomeia
            = [&](const QString& de, const QString& para) { return ++vez != c.falhaNa && QFile::rename(de, para); };
        tTabelasRinex tabela {{obs, QStringLiteral("SP01")}};
        EXPECT_EQ(AssociaRinexVertice(tabela, QStringLiteral("sp01"), c.codigo, ambiente), obs);
        EXPECT_EQ(e.nomes(), c.depois);
        ASSERT_EQ(ambiente.avisos.size(), 1);
        EXPECT_TRUE(ambiente.avisos[0].contains(QString::fromUtf8(c.aviso))) << ambiente.avisos[0].toStdString();
        // ABC-M-0001.14n exists with 5 bytes, the size of "outro", only when it was there before;
        // otherwise QFile::size gives 0. SP01.14n, 1 byte, survives in every case.
        EXPECT_EQ(QFile(e.gnss() + QStringLiteral("/ABC-M-0001.14n")).size(),
            c.existentes.contains(QStringLiteral("ABC-M-0001.14n")) ? 5 : 0);
        EXPECT_EQ(QFile(e.gnss() + QStringLiteral("/SP01.14n")).size(), 1);
    }
}

TEST(AssociaRinex, OcupacaoComArquivoDeOutroMarcadorNaoERenomeada)
{
    struct Caso {
        const char* nome;
        const char* marcador15; // the marker of SP01.15o
        QStringList rinex; // of the rows of SP01 and SP02
        QStringList depois;
        int avisos;
    };
    // SP01.15o shares the stem of SP01.14o. With the same marker it is renamed along with it, and
    // the SP02 row finds no file. With marker SP02 nothing is renamed: each row keeps its own
    // file, with two warnings.
    const Caso casos[] = {
        // a second session of the same mark goes with it
        {"mesmo marcador", "SP01", {"ABC-M-0001.14o", ""}, {"ABC-M-0001.14n", "ABC-M-0001.14o", "ABC-M-0001.15o"}, 0},
        // another mark's file of the same name: nothing renamed, each row its own file
        {"outro marcador", "SP02", {"SP01.14o", "SP01.15o"}, {"SP01.14n", "SP01.14o", "SP01.15o"}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Entrega e;
        e.grava(QStringLiteral("SP01.14o"), Observacao({"SP01"}));
        e.grava(QStringLiteral("SP01.14n"), "n");
        e.grava(QStringLiteral("SP01.15o"), Observacao({c.marcador15}));
        tAreas areas(1);
        areas[0].Linhas = {Linha("ABC-M-0001", "LG1", "SP01"), Linha("ABC-M-0002", "LG1", "SP02")};
        AmbienteRinex ambiente;
        ambiente.limite = e.raiz();
        ambiente.renomear = true;
        AssociaRinex(areas, e.gnss(), {}, true, true, ambiente);
        EXPECT_EQ((QStringList {areas[0].Linhas[0].ArquivoRinex, areas[0].Linhas[1].ArquivoRinex}), c.rinex);
        EXPECT_EQ(e.nomes(), c.depois);
        EXPECT_EQ(ambiente.avisos.size(), c.avisos) << ambiente.avisos.join(u'\n').toStdString();
    }
}

TEST(RenomeiaArquivosRinex, LinkParaForaNaoERenomeado)
{
    Entrega e;
    QTemporaryDir fora;
    QFile nav(fora.path() + QStringLiteral("/SP01.14n"));
    ASSERT_TRUE(nav.open(QIODevice::WriteOnly));
    nav.close();
    const QString obs = e.grava(QStringLiteral("SP01.14o"), Observacao({"SP01"}));
    // The navigation file is a link whose target lies outside the limit.
    ASSERT_TRUE(QFile::link(nav.fileName(), e.gnss() + QStringLiteral("/SP01.14n")));
    AmbienteRinex ambiente;
    ambiente.limite = e.raiz();
    ambiente.renomear = true;
    tTabelasRinex tabela {{obs, QStringLiteral("SP01")}};
    // The observation file is renamed and its row in the table follows the new path. The link
    // keeps its name, and its target outside still exists.
    EXPECT_TRUE(RenomeiaArquivosRinex(0, tabela, QStringLiteral("ABC-M-0001"), ambiente));
    EXPECT_EQ(e.nomes(), (QStringList {"ABC-M-0001.14o", "SP01.14n"}));
    EXPECT_EQ(tabela[0].Arquivo, e.gnss() + QStringLiteral("/ABC-M-0001.14o"));
    EXPECT_TRUE(QFileInfo::exists(nav.fileName()));
}

TEST(ContaVertices, CodigosDistintosPorLetraDoTipo)
{
    tAreas areas(2);
    areas[0].Tipo = PerimetroGeral;
    areas[0].Linhas = {Linha("ABC-M-0001", "LG1"), Linha("ABC-P-0001", "LT1"), Linha("ABC-O-0001", "LT1"),
        Linha("ABC-X-0001", "LT1"), Linha("", "LT1"), Linha("ABC-V-0001", "LV1")};
    areas[1].Linhas = {Linha("ABC-M-0001", "LG1"), Linha("ABC-M-0002", "LG1"), Linha("PT1", "LT1")};
    // Codes are counted once each by their type letter: M has ABC-M-0001 (in both areas) and
    // ABC-M-0002, which gives 2; P, O and V have 1 each. X, empty and "PT1" are not counted, so
    // the total is 2 + 1 + 1 + 1 = 5.
    const ResumoPontos r = ContaVertices(areas);
    EXPECT_EQ((std::array {r.m, r.p, r.o, r.v, r.total, r.pontosDesenho}), (std::array {2, 1, 1, 1, 5, 0}));
}
