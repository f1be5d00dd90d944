#include "common/linhas_marcadas.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"

#include <vector>

namespace
{

constexpr QChar kQuebraCelula = QChar(0x03);

// No separator, break mark or line break: the cell goes into the line as it is.
template<typename Texto> bool celulaSimples(Texto texto)
{
    for (const auto c : texto) {
        const QChar q = QChar(c); // a Latin-1 byte is its own code point
        if (q == SEP || q == kQuebraCelula || q == u'\r' || q == u'\n')
            return false;
    }
    return true;
}

bool inteiro(const QString& texto, int& valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// Appends a cell as read from a row line: 0x03 becomes CR LF.
void acrescentaCelulaLida(QString& destino, QStringView celula)
{
    for (qsizetype de = 0;;) {
        const qsizetype quebra = celula.indexOf(kQuebraCelula, de);
        if (quebra < 0) {
            destino += celula.sliced(de);
            return;
        }
        destino += celula.sliced(de, quebra - de);
        destino += u"\r\n";
        de = quebra + 1;
    }
}

} // namespace

void AcrescentaCelula(QString& r, QStringView texto)
{
    r += SEP;
    if (celulaSimples(texto)) {
        r += texto;
        return;
    }
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == SEP || c == kQuebraCelula)
            continue;
        if (c == u'\r') {
            if (i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
            r += kQuebraCelula;
        } else if (c == u'\n') {
            r += kQuebraCelula;
        } else {
            r += c;
        }
    }
}

void AcrescentaCelula(QString& r, QLatin1StringView texto)
{
    if (!celulaSimples(texto))
        return AcrescentaCelula(r, QString(texto));
    r += SEP;
    r += texto;
}

QString CelulaDaLinha(QStringView texto)
{
    QString r = texto.toString();
    if (texto.contains(kQuebraCelula))
        r.replace(kQuebraCelula, QStringLiteral("\r\n"));
    return r;
}

namespace
{

// Linhas: a QStringList or a LinhasBytes.
template<typename Linhas> int leRegistroSecao(const Linhas& linhas, int i, const QString& prefixo, QString& registro)
{
    registro = linhas[i++];
    const int total = static_cast<int>(linhas.size());
    // Lines of old files broken inside a cell continue the record.
    while (i < total && !linhas[i].startsWith(prefixo) && !EhLinhaMarcada(linhas[i])) {
        registro += QStringLiteral("\r\n");
        registro += linhas[i++];
    }
    return i;
}

} // namespace

int LeRegistroSecao(const QStringList& linhas, int i, const QString& prefixo, QString& registro)
{
    return leRegistroSecao(linhas, i, prefixo, registro);
}

int LeRegistroSecao(const LinhasBytes& linhas, int i, const QString& prefixo, QString& registro)
{
    return leRegistroSecao(linhas, i, prefixo, registro);
}

QString Marca(int numero)
{
    return QStringLiteral("#%1# ").arg(numero, 4, 10, QLatin1Char('0'));
}

QString LinhaMarcada(int numero, const QString& valor)
{
    return Marca(numero) + valor;
}

QString ValorDaLinha(const QString& linha)
{
    // Blanks only: a tab or a no-break space at either end is part of the value.
    QStringView v = QStringView(linha).mid(7);
    while (!v.isEmpty() && v.front() == u' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == u' ')
        v.chop(1);
    return v.toString();
}

bool EhLinhaMarcada(const QString& linha)
{
    if (linha.size() < 6 || linha[0] != u'#' || linha[5] != u'#')
        return false;
    for (int i = 1; i < 5; ++i)
        if (!linha[i].isDigit())
            return false;
    return true;
}

QString CodificaQuebras(const QString& texto, bool codifica)
{
    QString r = texto;
    if (codifica) {
        r.replace(u'\n', QChar(0x02));
        r.replace(u'\r', QChar(0x03));
    } else {
        r.replace(QChar(0x02), u'\n');
        r.replace(QChar(0x03), u'\r');
    }
    return r;
}

void GravaSecaoGrade(const GradeTexto& grade, const QString& marca, QStringList& linhas)
{
    const QString marcaLinha = marca.left(4) + QStringLiteral("1# ");
    linhas.reserve(linhas.size() + grade.linhas());
    linhas.append(marca + QString::number(grade.linhas()));
    for (int l = 1; l < grade.linhas(); ++l) {
        QString s = marcaLinha;
        // The number of a row is where it stands, whatever its cell holds.
        AcrescentaCelula(s, grade.celula(l, 0).isEmpty() ? QString() : QString::number(l));
        for (int c = 1; c < grade.colunas(); ++c)
            AcrescentaCelula(s, grade.celula(l, c));
        s += SEP;
        linhas.append(std::move(s));
    }
}

namespace
{

template<typename Linhas> int leSecaoGrade(GradeTexto& grade, int h, const Linhas& linhas)
{
    const QString cabecalho = linhas.at(h);
    const QString prefixo = cabecalho.left(3);
    const QString marcaLinha = cabecalho.left(4) + QStringLiteral("1# ");
    int n = 0;
    if (!inteiro(cabecalho.mid(7), n) || n < 0)
        throw ErroArquivo(QString(), h + 1,
            QStringLiteral("a contagem de linhas \"%1\" não é um número inteiro válido")
                .arg(cabecalho.mid(7).trimmed()));

    const int total = static_cast<int>(linhas.size());
    // The grid grows with the rows placed, never with a count the file does not back.
    grade.defineLinhas(2);
    grade.limpaDados();
    int maiorLinha = 0;
    QString celulas;
    std::vector<std::uint32_t> fins;
    int i = h + 1;
    for (int lidos = 0; lidos < n && i < total; ++lidos) {
        const int inicio = i;
        if (!linhas[i].startsWith(marcaLinha))
            break;
        QString registro;
        i = leRegistroSecao(linhas, i, prefixo, registro);
        // Fields between SEPs: the row tag, then the cells; what follows the last SEP is dropped.
        const QStringView texto(registro);
        const qsizetype p0 = texto.indexOf(SEP);
        if (p0 < 0)
            continue;
        const qsizetype p1 = texto.indexOf(SEP, p0 + 1);
        if (p1 < 0 || p1 == p0 + 1)
            continue;
        const QStringView primeira = texto.sliced(p0 + 1, p1 - p0 - 1);
        bool ok = false;
        const int r = primeira.trimmed().toInt(&ok);
        if (!ok || r <= 0)
            throw ErroArquivo(QString(), inicio + 1,
                QStringLiteral("o número de linha \"%1\" não é um inteiro positivo").arg(primeira));
        // No file holds more rows than lines: a larger number is corrupt, not a reason to grow.
        if (r > total)
            throw ErroArquivo(
                QString(), inicio + 1, QStringLiteral("o número de linha %1 é maior que o próprio arquivo").arg(r));
        if (r >= grade.linhas())
            grade.defineLinhas(r + 1);
        // The row's cells built one after another in one buffer: the number as the row's own,
        // without the blanks or line breaks around it, then the cells the line holds.
        celulas.resize(0);
        fins.clear();
        celulas += QString::number(r);
        fins.push_back(static_cast<std::uint32_t>(celulas.size()));
        qsizetype de = p1 + 1;
        int c = 1;
        for (; c < grade.colunas(); ++c) {
            const qsizetype ate = texto.indexOf(SEP, de);
            if (ate < 0)
                break;
            acrescentaCelulaLida(celulas, texto.sliced(de, ate - de));
            fins.push_back(static_cast<std::uint32_t>(celulas.size()));
            de = ate + 1;
        }
        // a row placed again keeps the cells its new line lacks
        for (; c < grade.colunas(); ++c) {
            celulas += grade.celula(r, c);
            fins.push_back(static_cast<std::uint32_t>(celulas.size()));
        }
        grade.defineLinha(r, celulas, fins);
        maiorLinha = std::max(maiorLinha, r);
    }
    grade.defineLinhas(std::max(2, maiorLinha + 1));
    return i;
}

} // namespace

int LeSecaoGrade(GradeTexto& grade, int h, const QStringList& linhas)
{
    return leSecaoGrade(grade, h, linhas);
}

int LeSecaoGradeDeBytes(GradeTexto& grade, int h, const LinhasBytes& linhas)
{
    return leSecaoGrade(grade, h, linhas);
}

int LeSecaoGradeDoArquivo(GradeTexto& grade, int h, const LinhasArquivo& linhas)
{
    return leSecaoGrade(grade, h, linhas);
}
