// The reviewed flag: the attribute word's meaning, the extended attribute really written on disk,
// and the sidecar list where the file system refuses it.
#include "platform/system/atributo_revisado.h"

#include "common/erros.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/xattr.h>

namespace
{

// A file system without extended attributes.
struct SemAtributoEstendido : AtributoEstendido {
    std::optional<QByteArray> le(const QString&, const QString&) const override { return std::nullopt; }
    bool grava(const QString&, const QString&, const QByteArray&) const override { return false; }
};

QString CriaArquivo(const QTemporaryDir& dir, const QString& nome)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("conteúdo");
    return caminho;
}

// The attribute as the disk holds it; nullopt when the file system keeps none.
std::optional<QByteArray> AtributoNoDisco(const QString& arquivo)
{
    char valor[64];
    const ssize_t n = ::getxattr(QFile::encodeName(arquivo).constData(), "user.keldara.attrib", valor, sizeof valor);
    return n < 0 ? std::nullopt : std::optional<QByteArray>(QByteArray(valor, n));
}

QByteArray Lateral(const QTemporaryDir& dir)
{
    QFile f(dir.filePath(QStringLiteral(".keldara.attrib")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(AtributoRevisado, SignificadoDaPalavra)
{
    QTemporaryDir dir;
    const QString arquivo = CriaArquivo(dir, QStringLiteral("MEMORIAL_DESCRITIVO.docx"));
    EXPECT_TRUE(DocumentoRevisado(arquivo)); // nothing recorded: archive alone, as a file just written
    const struct {
        std::uint32_t palavra;
        bool revisado;
    } casos[] = {
        {0x1020, false}, // archive and offline
        {0x1021, false}, // and read-only
        {0, false},
        {0x20, true}, // archive without offline
        {0x1000, true}, // offline without archive
        {0x80, true},
    };
    const SemAtributoEstendido semXattr;
    for (const auto& c : casos) {
        DefineAtributosArquivo(arquivo, c.palavra);
        EXPECT_EQ(DocumentoRevisado(arquivo), c.revisado) << c.palavra;
        DefineAtributosArquivo(arquivo, c.palavra, semXattr);
        EXPECT_EQ(DocumentoRevisado(arquivo, semXattr), c.revisado) << "lateral " << c.palavra;
    }
    EXPECT_FALSE(DocumentoRevisado(dir.filePath(QStringLiteral("falta.docx"))));
    EXPECT_FALSE(DocumentoRevisado(QString()));
}

TEST(AtributoRevisado, MarcarGravaNoDisco)
{
    QTemporaryDir dir;
    const QString arquivo = CriaArquivo(dir, QStringLiteral("RELATORIO_TECNICO.docx"));
    ASSERT_TRUE(MarcaNaoRevisado(arquivo));
    EXPECT_FALSE(DocumentoRevisado(arquivo));
    const bool temXattr = AtributoNoDisco(arquivo).has_value();
    if (temXattr)
        EXPECT_EQ(*AtributoNoDisco(arquivo), "4128");
    else
        EXPECT_EQ(Lateral(dir), "RELATORIO_TECNICO.docx\t4128\n");

    MarcaRevisado(arquivo, true);
    EXPECT_TRUE(DocumentoRevisado(arquivo));
    if (temXattr)
        EXPECT_EQ(*AtributoNoDisco(arquivo), "128");
    else
        EXPECT_EQ(Lateral(dir), "RELATORIO_TECNICO.docx\t128\n");
    EXPECT_EQ(QFile(arquivo).size(), QByteArray("conteúdo").size()); // the document itself untouched
}

// Setting the attribute fails: the sidecar list keeps the word, one line per file, and an
// attribute written later takes the file out of the list.
TEST(AtributoRevisado, SemAtributoEstendidoUsaListaLateral)
{
    QTemporaryDir dir;
    const SemAtributoEstendido semXattr;
    const QString a = CriaArquivo(dir, QStringLiteral("MONOGRAFIA_M 01.docx"));
    const QString b = CriaArquivo(dir, QStringLiteral("MONOGRAFIA_M-02.docx"));
    MarcaRevisado(a, false, semXattr);
    MarcaRevisado(b, false, semXattr);
    MarcaRevisado(b, true, semXattr);
    EXPECT_EQ(Lateral(dir), "MONOGRAFIA_M 01.docx\t4128\nMONOGRAFIA_M-02.docx\t128\n");
    EXPECT_FALSE(DocumentoRevisado(a, semXattr));
    EXPECT_TRUE(DocumentoRevisado(b, semXattr));
    EXPECT_FALSE(DocumentoRevisado(a)); // found by the real reader as well

    // a missing file: nothing is marked, nothing written, and it is not reviewed
    const QString falta = dir.filePath(QStringLiteral("falta.docx"));
    MarcaRevisado(falta, false, semXattr);
    MarcaRevisado(QString(), true, semXattr);
    EXPECT_FALSE(MarcaNaoRevisado(falta));
    EXPECT_EQ(Lateral(dir), "MONOGRAFIA_M 01.docx\t4128\nMONOGRAFIA_M-02.docx\t128\n");
    EXPECT_THROW(DefineAtributosArquivo(falta, kAtributoNormal, semXattr), ErroArquivo);

    QFile::remove(b);
    MarcaRevisado(a, true); // the attribute when the disk takes it
    if (AtributoNoDisco(a))
        EXPECT_EQ(Lateral(dir), "");
    EXPECT_TRUE(DocumentoRevisado(a));
}
