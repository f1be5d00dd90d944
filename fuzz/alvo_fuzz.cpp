/*
 * Prepares a fuzzing process and runs each input through a reading callback. IniciaAlvo must run
 * first: it picks the scratch folder, points the program's data and socket folders inside it
 * through the environment, and creates the Qt application. ExecutaAlvo holds the current input
 * while the callback runs. It sorts each outcome into read, refused or fault, and RegistraFalha
 * saves faulting inputs for replay. MutaComRepeticao is a custom mutator: it sometimes nests a
 * bracket or XML element, or repeats a slice, before falling back to libFuzzer's own mutation.
 */
#include "fuzz/alvo_fuzz.h"

#include "common/erros.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <random>
#include <typeinfo>
#include <vector>

// libFuzzer's own mutation; absent when the target is built only to replay inputs.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* dados, std::size_t tamanho, std::size_t maximo)
    __attribute__((weak));

namespace
{

QString g_pasta; // scratch folder of this process
// Set only when KELDARA_FUZZ_TMP is unset; it owns the temporary folder, which is removed when
// this pointer is destroyed at process exit.
std::unique_ptr<QTemporaryDir> g_pastaPropria;
// A view over the fuzzer's bytes, not a copy: valid only inside ExecutaAlvo, which clears it
// before returning.
QByteArray g_entrada; // the input being run
bool g_falhou = false; // a fault of the input was recorded

// Drops every Qt log message, so stderr carries only this file's own lines.
void silencia(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

void IniciaAlvo(int* argc, char*** argv, bool comGui)
{
    qInstallMessageHandler(silencia);
    g_pasta = qEnvironmentVariable("KELDARA_FUZZ_TMP");
    if (g_pasta.isEmpty()) {
        g_pastaPropria = std::make_unique<QTemporaryDir>();
        g_pasta = g_pastaPropria->path();
    }
    QDir().mkpath(g_pasta);
    // Nothing of the user's own folders, nor a running CAD, is ever reached.
    const QString base = g_pasta + QStringLiteral("/base");
    const QString soquetes = g_pasta + QStringLiteral("/soquetes");
    QDir().mkpath(base);
    QDir().mkpath(soquetes);
    // Owner-only access to the socket folder.
    QFile::setPermissions(soquetes, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("KELDARA_DIR", base.toUtf8());
    qputenv("KELDARA_SOQUETES", soquetes.toUtf8());
    if (comGui) {
        // Runs without a display; a platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never deleted, so it outlives every input run.
        new QGuiApplication(*argc, *argv); // lives as long as the process
    } else {
        new QCoreApplication(*argc, *argv);
    }
}

QString CaminhoTemporario(const QString& nome)
{
    return g_pasta + u'/' + nome;
}

QString GravaEntrada(const QByteArray& bytes, const QString& nome)
{
    const QString caminho = CaminhoTemporario(nome);
    QFile f(caminho);
    // An unwritable or short write aborts the whole process, so a target never reads a partial
    // input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: não foi possível gravar %s\n", qPrintable(caminho));
        std::abort();
    }
    return caminho;
}

QString GravaEntrada(const std::uint8_t* dados, std::size_t tamanho, const QString& nome)
{
    return GravaEntrada(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), nome);
}

// Marks the current run as faulted and prints the reason, capped at 2000 characters. With
// KELDARA_FUZZ_FALHAS set, it also saves the input as "category-sha1" with its reason in a ".txt"
// beside it. The same input in the same category therefore overwrites its earlier copy instead of
// piling up.
void RegistraFalha(const char* categoria, const QString& motivo)
{
    g_falhou = true;
    std::fprintf(stderr, "FALHA %s: %s\n", categoria, qPrintable(motivo.left(2000)));
    const QString pasta = qEnvironmentVariable("KELDARA_FUZZ_FALHAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    const QString nome = pasta + u'/' + QLatin1String(categoria) + u'-'
        + QString::fromLatin1(QCryptographicHash::hash(g_entrada, QCryptographicHash::Sha1).toHex());
    QFile entrada(nome);
    if (entrada.open(QIODevice::WriteOnly | QIODevice::Truncate))
        entrada.write(g_entrada);
    QFile texto(nome + QStringLiteral(".txt"));
    if (texto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        texto.write(motivo.toUtf8() + '\n');
}

int ExecutaAlvo(const std::uint8_t* dados, std::size_t tamanho, const std::function<void()>& leitura)
{
    g_entrada = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    // Replaying a kept input (no fault folder), the outcome is told.
    const bool conta = qEnvironmentVariableIsEmpty("KELDARA_FUZZ_FALHAS");
    g_falhou = false;
    // An Erro is a refusal, a normal outcome and never a fault. Any other exception is recorded as
    // Impuro. The return is always 0, so the fuzzer continues.
    try {
        leitura();
        if (conta && !g_falhou)
            std::fprintf(stderr, "lido\n");
    } catch (const Erro& e) {
        if (conta)
            std::fprintf(stderr, "recusado: %s\n", qPrintable(e.mensagem()));
    } catch (const std::exception& e) {
        RegistraFalha(CategoriaFalha::Impuro,
            QStringLiteral("exceção %1: %2")
                .arg(QString::fromLatin1(typeid(e).name()), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        RegistraFalha(CategoriaFalha::Impuro, QStringLiteral("exceção de tipo desconhecido"));
    }
    g_entrada = QByteArray();
    return 0;
}

// A second read of data already accepted: here an Erro is a fault (Releitura), and other
// exceptions are not caught.
bool Rele(const std::function<void()>& releitura)
{
    try {
        releitura();
        return true;
    } catch (const Erro& e) {
        RegistraFalha(CategoriaFalha::Releitura, e.mensagem());
        return false;
    }
}

// At most 80 characters, with control characters escaped: a tab shows as \x09, and longer text
// ends in "…".
QString Visivel(const QString& texto)
{
    QString r;
    for (const QChar c : texto.left(80)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return texto.size() > 80 ? r + QStringLiteral("…") : r;
}

// Empty when the grids match. Otherwise it reports the size mismatch, or the first differing cell
// in row-major order.
QString DiferencaGrades(const GradeTexto& a, const GradeTexto& b)
{
    if (a.linhas() != b.linhas() || a.colunas() != b.colunas())
        return QStringLiteral("%1×%2 ≠ %3×%4 células")
            .arg(a.linhas())
            .arg(a.colunas())
            .arg(b.linhas())
            .arg(b.colunas());
    for (int l = 0; l < a.linhas(); ++l)
        for (int c = 0; c < a.colunas(); ++c)
            if (a.texto(l, c) != b.texto(l, c))
                return QStringLiteral("linha %1, coluna %2: \"%3\" ≠ \"%4\"")
                    .arg(l)
                    .arg(c)
                    .arg(Visivel(a.texto(l, c)), Visivel(b.texto(l, c)));
    return {};
}

namespace
{

// Where the closing of the opening at `a` starts, and its length; {-1, 0} when there is none.
// An opening is "(" (matched by depth) or an XML start tag (matched by the next end tag of its
// name, so the nested copies stay well formed).
std::pair<qsizetype, qsizetype> fechamento(const QByteArray& t, qsizetype a, qsizetype fimAbertura)
{
    // Depth counts from the "(" at a itself, so the ")" that brings it back to zero closes it: in
    // "(a(b))" with a = 0 the result is {5, 1}.
    if (t[a] == '(') {
        int nivel = 0;
        for (qsizetype i = a; i < t.size(); ++i) {
            if (t[i] == '(')
                ++nivel;
            else if (t[i] == ')' && --nivel == 0)
                return {i, 1};
        }
        return {-1, 0};
    }
    // The element name ends at a space, '>' or '/'. The closing is the first matching end tag
    // after the opening, with no depth counting.
    qsizetype n = a + 1;
    while (n < fimAbertura && t[n] != ' ' && t[n] != '>' && t[n] != '/')
        ++n;
    const QByteArray fim = "</" + t.mid(a + 1, n - a - 1) + '>';
    const qsizetype c = t.indexOf(fim, fimAbertura);
    return {c, c < 0 ? 0 : fim.size()};
}

// The bracket or start tag at `a` and its closing repeated `k` times each, nesting what they hold.
bool aninha(QByteArray& t, qsizetype a, std::size_t maximo, std::mt19937& rng)
{
    // End tags, "<?", "<!", unterminated and self-closing tags have no closing to pair, so they
    // are refused.
    qsizetype fimAbertura = a + 1;
    if (t[a] == '<') {
        if (a + 1 >= t.size() || t[a + 1] == '/' || t[a + 1] == '?' || t[a + 1] == '!')
            return false;
        fimAbertura = t.indexOf('>', a);
        if (fimAbertura < 0 || t[fimAbertura - 1] == '/')
            return false;
        ++fimAbertura;
    } else if (t[a] != '(') {
        return false;
    }
    const auto [c, tamanhoFim] = fechamento(t, a, fimAbertura);
    if (c < 0)
        return false;
    // One opening plus one closing; k copies must fit the room left. For "(x)" with maximo 10: par
    // = 2, folga = 7, k ≤ 3, giving "(((x)))".
    const qsizetype par = (fimAbertura - a) + tamanhoFim;
    const qsizetype folga = qsizetype(maximo) - t.size();
    if (folga < par)
        return false;
    // depths of every order of magnitude, and the deepest that fits a quarter of the time
    const int expoente = rng() % 4 == 0 ? 17 : std::uniform_int_distribution<int>(1, 17)(rng);
    const qsizetype k = std::min<qsizetype>(folga / par, qsizetype(1) << expoente);
    const QByteArray abertura = t.mid(a, fimAbertura - a).repeated(k);
    const QByteArray fim = t.mid(c, tamanhoFim).repeated(k);
    // Opening copies go before the held content and closing copies after it, so the result nests k
    // deep.
    t = t.left(a) + abertura + t.mid(fimAbertura, c - fimAbertura) + fim + t.mid(c + tamanhoFim);
    return true;
}

// The positions of every "(" and every start tag, by kind ("(" or the element's name).
std::map<QByteArray, std::vector<qsizetype>> aberturasPorTipo(const QByteArray& t)
{
    std::map<QByteArray, std::vector<qsizetype>> r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == '(') {
            r["("].push_back(i);
        } else if (t[i] == '<' && i + 1 < t.size() && std::isalpha(static_cast<unsigned char>(t[i + 1]))) {
            qsizetype n = i + 1;
            while (n < t.size() && t[n] != ' ' && t[n] != '>' && t[n] != '/' && n - i < 64)
                ++n;
            r[t.mid(i + 1, n - i - 1)].push_back(i);
        }
    }
    return r;
}

// A slice repeated in place.
bool repete(QByteArray& t, std::size_t maximo, std::mt19937& rng)
{
    // A slice of 1 to 64 bytes is inserted k times before itself, so it appears k + 1 times. For
    // example, "abc" with a = 1, n = 1 and k = 2 becomes "abbbc".
    if (t.isEmpty())
        return false;
    const qsizetype a = std::uniform_int_distribution<qsizetype>(0, t.size() - 1)(rng);
    const qsizetype n = std::uniform_int_distribution<qsizetype>(1, std::min<qsizetype>(64, t.size() - a))(rng);
    const qsizetype folga = qsizetype(maximo) - t.size();
    if (folga < n)
        return false;
    const qsizetype k = std::min<qsizetype>(folga / n, qsizetype(1) << std::uniform_int_distribution<int>(1, 12)(rng));
    t.insert(a, t.mid(a, n).repeated(k));
    return true;
}

} // namespace

std::size_t MutaComRepeticao(
    std::uint8_t* dados, std::size_t tamanho, std::size_t maximo, unsigned semente, ProporcoesMutacao p)
{
    // The same seed and input always give the same mutation.
    std::mt19937 rng(semente);
    if (tamanho > 0) {
        QByteArray t(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        bool feito = false;
        if (rng() % unsigned(p.aninhamento) == 0) {
            // an opening of a kind picked first ("(" or an element name), so rare ones get their turn
            const auto aberturas = aberturasPorTipo(t);
            if (!aberturas.empty()) {
                // The kind is picked uniformly first, then one of its positions, so a single rare
                // tag is as likely as the common "(".
                const auto& posicoes = std::next(aberturas.begin(), qsizetype(rng() % aberturas.size()))->second;
                feito = aninha(t, posicoes[rng() % posicoes.size()], maximo, rng);
            }
        } else if (rng() % unsigned(p.repeticao) == 0) {
            feito = repete(t, maximo, rng);
        }
        // When no nesting or repetition was applied, libFuzzer's mutation takes over.
        if (feito && std::size_t(t.size()) <= maximo) {
            std::memcpy(dados, t.constData(), std::size_t(t.size()));
            return std::size_t(t.size());
        }
    }
    // The weak symbol is null when libFuzzer is not linked; the input is then returned unchanged.
    return LLVMFuzzerMutate ? LLVMFuzzerMutate(dados, tamanho, maximo) : tamanho;
}
