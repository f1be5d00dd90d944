/*
 * Writes crash reports from a std::terminate handler. InstalaRelatorioFalhas stores the program
 * name and the optional notice in file-level globals and installs aoTerminar. When terminate runs,
 * aoTerminar describes the active exception and the call stack, formats the report with
 * TextoRelatorioFalha, writes it to the base folder with GravaRelatorioFalha, passes the path to
 * the notice and aborts.
 */
#include "platform/system/relatorio_falhas.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "common/versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <exception>
#include <execinfo.h>

namespace
{

QString g_programa;
AvisoFalha g_aviso;

// Rethrows the exception being handled to learn its kind. An Erro gives its own message and a
// standard exception gives what(). A terminate with no active exception gets a fixed text.
QString causaAtual()
{
    const std::exception_ptr e = std::current_exception();
    if (!e)
        return QStringLiteral("término sem exceção");
    try {
        std::rethrow_exception(e);
    } catch (const Erro& erro) {
        return erro.mensagem();
    } catch (const std::exception& erro) {
        return QString::fromLocal8Bit(erro.what());
    } catch (...) {
        return QStringLiteral("exceção desconhecida");
    }
}

QString pilhaAtual()
{
    void* enderecos[64];
    const int n = backtrace(enderecos, 64);
    char** simbolos = backtrace_symbols(enderecos, n);
    QString pilha;
    for (int i = 0; simbolos && i < n; ++i)
        pilha += QString::fromLocal8Bit(simbolos[i]) + u'\n';
    std::free(simbolos);
    return pilha;
}

[[noreturn]] void aoTerminar()
{
    // Restores the default handler first, so a second terminate raised while the report is built
    // ends the program instead of re-entering here.
    std::set_terminate(nullptr);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString texto = TextoRelatorioFalha(g_programa, VersaoArquivo(), causaAtual(), pilhaAtual(), agora);
    const QString arquivo = GravaRelatorioFalha(PastaBase(), g_programa, texto, agora);

    if (g_aviso)
        g_aviso(g_programa, arquivo);
    std::abort();
}

} // namespace

QString TextoRelatorioFalha(
    const QString& programa, const QString& versao, const QString& causa, const QString& pilha, const QDateTime& quando)
{
    return QStringLiteral("Relatório de falha\n"
                          "Programa: %1\n"
                          "Versão: %2\n"
                          "Data: %3\n"
                          "Causa: %4\n\n"
                          "Pilha de chamadas:\n%5")
        .arg(programa, versao, quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), causa, pilha);
}

QString GravaRelatorioFalha(
    const QString& pasta, const QString& programa, const QString& texto, const QDateTime& quando)
{
    QDir().mkpath(pasta);
    // The name has a one-second resolution, so two reports of one program within the same second
    // share a name and the later overwrites the earlier.
    const QString arquivo
        = pasta + QStringLiteral("/falha_%1_%2.txt").arg(programa, quando.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    f.write(texto.toUtf8());
    return f.flush() ? arquivo : QString();
}

void InstalaRelatorioFalhas(const QString& programa, AvisoFalha aviso)
{
    g_programa = programa;
    g_aviso = std::move(aviso);
    std::set_terminate(aoTerminar);
}
