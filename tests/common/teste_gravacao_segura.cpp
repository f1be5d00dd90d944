// Saves on a disk that fills up: every writer reports the system's reason and leaves the old file
// as it was, with no temporary file left beside it.
#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/grade_texto.h"
#include "common/tabela_arquivo.h"
#include "tests/arquivos_teste.h"
#include "tests/disco_cheio.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Twenty copies of one line, giving the old file known bytes to compare after each failed save.
const QByteArray kAntigo = QByteArray("conteúdo antigo\r\n").repeated(20);

// nome appears through SCOPED_TRACE when a check fails, and grava receives the target path.
struct CasoGravacao {
    const char* nome;
    std::function<void(const QString&)> grava; // about 2 KB, under the write buffer
};

// One case per writer: raw bytes, a list of lines, GravacaoSegura fed in pieces, a table and a
// point file.
const CasoGravacao kCasos[] = {
    {"bytes", [](const QString& c) { GravaArquivoSeguro(c, QByteArray(2000, 'x')); }},
    {"linhas", [](const QString& c) { GravaLinhasArquivo(c, QStringList(100, QStringLiteral("linha de texto"))); }},
    {"em partes",
        [](const QString& c) {
            // Twenty 100-byte pieces, 2000 bytes in all, then conclui finishes the save.
            GravacaoSegura g(c);
            for (int i = 0; i < 20; ++i)
                g.escreve(QByteArray(100, 'p'));
            g.conclui();
        }},
    {"tabela",
        [](const QString& c) {
            GradeTexto g(3, 41);
            // Rows 1 to 40 are filled with three cells each.
            for (int l = 1; l < 41; ++l)
                g.defineLinha(l, {QString::number(l), QStringLiteral("equipamento %1").arg(l), QStringLiteral("x")});
            SalvaTabela(g, c);
        }},
    {"pontos",
        [](const QString& c) {
            tPontos pontos(20);
            for (int i = 0; i < 20; ++i) {
                pontos[i].Nome = QStringLiteral("ABC-M-%1").arg(i);
                pontos[i].Este = 500000 + i;
                pontos[i].Norte = 7500000 + i;
            }
            GravaArquivoPontos(c, pontos);
        }},
};

} // namespace

TEST(GravacaoSegura, LimiteDeTamanhoDeixaOArquivoAntigoEDizOMotivo)
{
    for (const CasoGravacao& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("antigo.txt"));
        // The save runs with the file size limited, and afterwards the folder must hold only the
        // old file.
        ConfereGravacaoSemEspaco(arquivo, kAntigo, caso.grava);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList {QStringLiteral("antigo.txt")});
        // Run again without the limit, the same save replaces the old bytes, which shows the
        // failure came from the limit.
        caso.grava(arquivo); // without the limit the same save goes through
        EXPECT_NE(BytesArquivo(arquivo), kAntigo);
    }
}

TEST(GravacaoSegura, DiscoCheioDeixaOArquivoAntigoEDizOMotivo)
{
    const DiscoPequeno disco(64);
    // If the small disk cannot be made here, its reason is printed and the test is skipped.
    if (!disco.motivo().isEmpty())
        GTEST_SKIP() << disco.motivo().toStdString();
    const QString arquivo = disco.caminho(QStringLiteral("projeto.prg"));
    GravaBytesArquivo(arquivo, kAntigo);
    // fill what is left of the disk
    {
        QFile enche(disco.caminho(QStringLiteral("enche")));
        ASSERT_TRUE(enche.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloco(4096, 'e');
        // Unbuffered 4096-byte blocks go out until one comes up short, which leaves the disk full.
        while (enche.write(bloco) == bloco.size()) { }
    }
    // The expected text is the system's own message for a full disk, decoded from the local
    // encoding.
    const QString motivo = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const CasoGravacao& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        try {
            caso.grava(arquivo);
            ADD_FAILURE() << "a gravação no disco cheio foi dada como feita";
        } catch (const ErroArquivo& e) {
            EXPECT_TRUE(e.mensagem().contains(motivo)) << e.mensagem().toStdString();
        }
        // Each writer in turn must leave the old file's bytes in place.
        EXPECT_EQ(BytesArquivo(arquivo), kAntigo);
    }
}
