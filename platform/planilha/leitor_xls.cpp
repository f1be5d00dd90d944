// The .xls reader: freexl is not safe on damaged files (it can read outside its buffers), so it
// runs in a program of its own (keldara-le-xls), and a damaged workbook costs a message, never
// the program.
#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/saida_leitor_xls.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <mutex>
#include <vector>

namespace
{
// Name of the helper program, looked for beside the running program, at the path fixed at build
// time and on the PATH.
const QString kNomePrograma = QStringLiteral("keldara-le-xls");
// A run longer than this is stopped and reported as a damaged workbook, with the same message as a
// crash.
constexpr int kLimiteSegundos = 60;
constexpr int kPassoMs = 40; // between two looks at the program while it runs

std::mutex& MutexEspera()
{
    static std::mutex m;
    return m;
}
std::shared_ptr<EsperaLeitorXls>& EsperaAtual()
{
    static std::shared_ptr<EsperaLeitorXls> e;
    return e;
}
// Copies the shared_ptr under the lock, so the wait object of one run stays alive even if
// DefineEsperaLeitorXls replaces it meanwhile.
std::shared_ptr<EsperaLeitorXls> Espera()
{
    const std::lock_guard<std::mutex> trava(MutexEspera());
    return EsperaAtual();
}
} // namespace

// When the KELDARA_LE_XLS variable is set, it decides alone: a path that is not executable gives
// an empty result, with no other place tried. Otherwise the places are tried in order: the
// application's folder (only once a QCoreApplication exists), then the build-time path, then the
// PATH. An empty result means none was found.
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

// Passes the helper's standard output to recebe in chunks of up to 64 KiB; arquivo only names the
// workbook in messages. Each failure is thrown as ErroArquivo.
void ExecutaLeitorXls(
    const QString& caminho, const QString& arquivo, const std::function<void(const char*, size_t)>& recebe)
{
    const QString programa = ProgramaLeitorXls();
    if (programa.isEmpty())
        throw ErroArquivo(arquivo,
            QStringLiteral("não foi possível ler a pasta de trabalho do Excel (.xls): o programa de leitura %1 "
                           "não foi encontrado ao lado dos programas. Compile ou instale os programas de novo.")
                .arg(kNomePrograma));
    QProcess p;
    // The helper gets no input to wait on, and its error stream is dropped: what it refuses goes
    // out as a record in its output.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programa, {caminho});
    if (!p.waitForStarted(30000))
        throw ErroArquivo(arquivo,
            QStringLiteral("não foi possível executar o programa de leitura de pastas de trabalho do Excel (%1): %2.")
                .arg(programa, p.errorString()));
    const QString danificada
        = QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada e não pôde ser lida.");
    const auto interrompe = [&](const QString& motivo) {
        p.kill();
        p.waitForFinished(5000);
        return ErroArquivo(arquivo, motivo);
    };
    // read as it comes into one buffer, never more than the cap, and the window told between reads
    std::vector<char> buffer(size_t(64) << 10);
    qint64 total = 0;
    const auto le = [&] {
        for (qint64 n; (n = p.read(buffer.data(), qint64(buffer.size()))) > 0;) {
            total += n;
            // The helper stops its cell records at kSaidaMax but may still write sheet names and
            // its closing record, hence the extra mebibyte.
            if (total > SaidaLeitorXls::kSaidaMax + (1 << 20))
                throw interrompe(QStringLiteral("a pasta de trabalho do Excel (.xls) tem dados demais (mais de %1 MB "
                                                "de células e textos) e não foi lida.")
                                     .arg(SaidaLeitorXls::kSaidaMax >> 20));
            recebe(buffer.data(), size_t(n));
        }
    };
    QElapsedTimer relogio;
    relogio.start();
    // Taken once per run; the guard calls termina on every way out, throws included.
    const std::shared_ptr<EsperaLeitorXls> espera = Espera();
    const auto fimEspera = qScopeGuard([&] {
        if (espera)
            espera->termina();
    });
    qint64 ultimaEspera = 0;
    for (;;) {
        p.waitForReadyRead(kPassoMs); // at most one pipe's worth arrives between two looks
        le();
        // Data that arrives between this read and the exit is taken by the read after the loop.
        if (p.state() == QProcess::NotRunning)
            break;
        if (relogio.elapsed() > kLimiteSegundos * 1000)
            throw interrompe(danificada);
        // continua is asked at most once every kPassoMs; false stops the run.
        if (espera && relogio.elapsed() - ultimaEspera >= kPassoMs) {
            ultimaEspera = relogio.elapsed();
            if (!espera->continua())
                throw interrompe(QStringLiteral("a leitura da pasta de trabalho do Excel (.xls) foi cancelada."));
        }
    }
    le();
    // A crash gives CrashExit. The helper exits with 1 when it cannot write its output and with 2
    // on a wrong call. A workbook it refused exits with 0, and the reason is carried in the
    // output.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw ErroArquivo(arquivo, danificada);
}

QByteArray ExecutaLeitorXls(const QString& caminho, const QString& arquivo)
{
    QByteArray saida;
    ExecutaLeitorXls(caminho, arquivo, [&](const char* bytes, size_t n) { saida.append(bytes, qsizetype(n)); });
    return saida;
}

// Sets the wait object that later runs poll; a null one is never polled.
void DefineEsperaLeitorXls(std::shared_ptr<EsperaLeitorXls> espera)
{
    const std::lock_guard<std::mutex> trava(MutexEspera());
    EsperaAtual() = std::move(espera);
}

void LeXls(PastaTrabalho::Dados& d)
{
    QTemporaryFile copia;
    // The helper takes a path, so the bytes go to a temporary copy, flushed so that it sees all of
    // them. QTemporaryFile removes the copy when copia goes out of scope.
    if (!copia.open() || copia.write(d.bytes) != d.bytes.size() || !copia.flush())
        throw ErroArquivo(
            d.arquivo, QStringLiteral("não foi possível gravar a cópia temporária da pasta de trabalho."));
    // the cells taken as the output comes; the program's end and status are told before what it wrote
    LeituraSaidaXls leitura(d);
    ExecutaLeitorXls(copia.fileName(), d.arquivo, [&](const char* bytes, size_t n) { leitura.acrescenta(bytes, n); });
    // Reached only when the helper exited normally with code 0.
    leitura.termina();
}
