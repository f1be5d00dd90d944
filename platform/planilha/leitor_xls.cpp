// The .xls reader: freexl is not safe on damaged files (it can read outside its buffers), so it
// runs in a program of its own (keldara-le-xls), and a damaged workbook costs a message, never
// the program.
#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/saida_leitor_xls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace
{
const QString kNomePrograma = QStringLiteral("keldara-le-xls");
constexpr int kLimiteSegundos = 60;
} // namespace

QString ProgramaLeitorXls()
{
    const QString definido = qEnvironmentVariable("KELDARA_LE_XLS");
    if (!definido.isEmpty())
        return QFileInfo(definido).isExecutable() ? definido : QString();
    QStringList candidatos;
    if (QCoreApplication::instance())
        candidatos << QDir(QCoreApplication::applicationDirPath()).filePath(kNomePrograma);
    candidatos << QStringLiteral(KELDARA_LE_XLS_COMPILADO);
    for (const QString& c : candidatos)
        if (QFileInfo(c).isExecutable())
            return c;
    return QStandardPaths::findExecutable(kNomePrograma);
}

QByteArray ExecutaLeitorXls(const QString& caminho, const QString& arquivo)
{
    const QString programa = ProgramaLeitorXls();
    if (programa.isEmpty())
        throw ErroArquivo(arquivo,
            QStringLiteral("não foi possível ler a pasta de trabalho do Excel (.xls): o programa de leitura %1 "
                           "não foi encontrado ao lado dos programas. Compile ou instale os programas de novo.")
                .arg(kNomePrograma));
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programa, {caminho});
    if (!p.waitForStarted(30000))
        throw ErroArquivo(arquivo,
            QStringLiteral("não foi possível executar o programa de leitura de pastas de trabalho do Excel (%1): %2.")
                .arg(programa, p.errorString()));
    const QString danificada
        = QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada e não pôde ser lida.");
    if (!p.waitForFinished(kLimiteSegundos * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        throw ErroArquivo(arquivo, danificada);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw ErroArquivo(arquivo, danificada);
    return p.readAllStandardOutput();
}

void LeXls(PastaTrabalho::Dados& d)
{
    QTemporaryFile copia;
    if (!copia.open() || copia.write(d.bytes) != d.bytes.size() || !copia.flush())
        throw ErroArquivo(
            d.arquivo, QStringLiteral("não foi possível gravar a cópia temporária da pasta de trabalho."));
    LeSaidaLeitorXls(ExecutaLeitorXls(copia.fileName(), d.arquivo), d);
}
