/*
 * Reads and writes decimal numbers as text without the locale. LeReal accepts only ASCII digits,
 * signs, point and exponent, and refuses non-finite values. TextoFixo and TextoGeral start from
 * the value rounded to 15 significant digits by decompoe, then round or trim as strings. formata
 * pads fields and turns empty or starred fields into fill characters. FormataNumero and
 * FormataInteiro group thousands with '.' through agrupaMilhares.
 */
#include "common/formatacao.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{

// The value at 15 significant digits: sign, 15 digits, and the power of ten of the first digit.
struct Digitos15 {
    bool negativo = false;
    std::string digitos; // 15 characters
    int expoente = 0;
};

Digitos15 decompoe(double v)
{
    Digitos15 d;
    char buf[64];
    // Scientific notation with 14 decimals gives 15 significant digits. For example, 1234.5 gives
    // "1.23450000000000e+03": digits "123450000000000" and expoente 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    std::size_t i = 0;
    // to_chars writes no '+' for the mantissa, so only '-' is checked.
    if (s[i] == '-') {
        d.negativo = true;
        ++i;
    }
    const std::size_t e = s.find('e');
    for (std::size_t k = i; k < e; ++k)
        if (s[k] != '.')
            d.digitos += s[k];
    d.expoente = std::stoi(s.substr(e + 1));
    return d;
}

bool todosZeros(const std::string& s)
{
    return s.find_first_not_of('0') == std::string::npos;
}

// "-1234.50" -> "-1.234" + separador + "50": '.' between groups of three integer digits.
QString agrupaMilhares(const QString& s, QChar separador)
{
    const qsizetype ponto = s.indexOf(u'.');
    QString inteiro = ponto < 0 ? s : s.left(ponto);
    // The fraction keeps its digits but takes the separator in place of the point.
    const QString resto = ponto < 0 ? QString() : separador + s.mid(ponto + 1);
    QString sinal;
    if (inteiro.startsWith(u'-')) {
        sinal = QStringLiteral("-");
        inteiro.remove(0, 1);
    }
    // A text with anything but digits after the sign, such as an exponent or '*' fill, comes back
    // untouched.
    if (inteiro.isEmpty())
        return s;
    for (QChar c : inteiro)
        if (!c.isDigit())
            return s;
    QString agrupado;
    agrupado.reserve(inteiro.size() + inteiro.size() / 3);
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Puts a '.' before each digit that starts a group of three counted from the right. For n
        // = 7, that is before indices 1 and 4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            agrupado += u'.';
        agrupado += inteiro[i];
    }
    return sinal + agrupado + resto;
}

QString preenche(const QString& s, int largura, int alinhamento)
{
    // Alignment 1 is left, 3 is right, and any other value leaves the text as it is.
    if (alinhamento == 1)
        return s.leftJustified(largura, u' ');
    if (alinhamento == 3)
        return s.rightJustified(largura, u' ');
    return s;
}

QString formata(const QString& texto, int largura, int alinhamento, int casas, bool corta)
{
    QString s = texto.trimmed();
    // An empty or starred field becomes a full width of '*' when decimals are asked for, otherwise
    // spaces.
    if (s.isEmpty() || s.startsWith(u'*')) {
        s = QString(qMax(largura, 0), casas != 0 ? u'*' : u' ');
    } else {
        if (casas != 0)
            s = TextoFixo(LeRealOuZero(s), casas);
        s = preenche(s, largura, alinhamento);
    }
    if (corta && s.size() > largura)
        s.truncate(qMax(largura, 0));
    // With four decimals, a result that does not read back as a number becomes the starred
    // placeholder. Alignments 2 and 3 then replace that placeholder with zero text.
    if (casas == 4 && !LeReal(s))
        s = QStringLiteral("********");
    if (alinhamento == 2 && s == QStringLiteral("********"))
        s = QStringLiteral("0.0000  ");
    // For example, width 10 with 3 decimals gives "     0.000".
    if (alinhamento == 3 && s == QStringLiteral("********")) {
        s = QStringLiteral("0.");
        if (casas > 0)
            s += QString(casas, u'0');
        s = s.rightJustified(largura, u' ');
    }
    return s;
}

} // namespace

std::optional<double> LeReal(const QString& texto)
{
    const QStringView t = QStringView(texto).trimmed();
    // Digits, point, signs and exponent only (never "inf" or "nan"), read without allocating.
    char buf[128];
    // Texts of 128 characters or more are refused rather than overrun the fixed buffer.
    if (t.isEmpty() || t.size() >= qsizetype(sizeof buf))
        return std::nullopt;
    qsizetype n = 0;
    for (QChar c : t) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
        // isDigit also accepts digits of other scripts, which from_chars cannot read.
        if (c.unicode() > 0x7f) // a digit of another script
            return std::nullopt;
        buf[n++] = char(c.unicode());
    }
    const char* inicio = buf;
    // from_chars refuses a leading '+', so one is skipped, unless another sign follows, in which
    // case parsing then fails.
    if (buf[0] == '+' && n > 1 && buf[1] != '-' && buf[1] != '+')
        ++inicio;
    double v = 0;
    const auto r = std::from_chars(inicio, buf + n, v);
    // The whole text must be consumed: "1.2.3" stops at the second point and is refused. A value
    // out of range sets ec.
    if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double LeRealOuZero(const QString& texto)
{
    return LeReal(texto).value_or(0.0);
}

QString TextoFixo(double valor, int casas)
{
    if (!std::isfinite(valor))
        valor = 0.0;
    casas = qMax(casas, 0);
    const Digitos15 d = decompoe(valor);
    // For example, 0.00123 has expoente -3, so p = -2: the integer part is "0", and two zeros
    // precede the fifteen digits.
    const int p = d.expoente + 1; // digits before the point
    std::string inteiro, fracao;
    if (p <= 0) {
        inteiro = "0";
        fracao = std::string(static_cast<std::size_t>(-p), '0') + d.digitos;
    } else if (p >= static_cast<int>(d.digitos.size())) {
        inteiro = d.digitos + std::string(static_cast<std::size_t>(p) - d.digitos.size(), '0');
    } else {
        inteiro = d.digitos.substr(0, static_cast<std::size_t>(p));
        fracao = d.digitos.substr(static_cast<std::size_t>(p));
    }
    const auto c = static_cast<std::size_t>(casas);
    // Rounds half up on the first dropped digit, and the carry runs leftward through the fraction
    // and then the integer. For example, 9.995 at 2 places gives "10.00", since decompoe already
    // gave 9.995 exactly.
    bool sobe = fracao.size() > c && fracao[c] >= '5';
    fracao.resize(c, '0');
    for (auto it = fracao.rbegin(); sobe && it != fracao.rend(); ++it) {
        sobe = *it == '9';
        *it = sobe ? '0' : static_cast<char>(*it + 1);
    }
    for (auto it = inteiro.rbegin(); sobe && it != inteiro.rend(); ++it) {
        sobe = *it == '9';
        *it = sobe ? '0' : static_cast<char>(*it + 1);
    }
    if (sobe)
        inteiro.insert(inteiro.begin(), '1');
    const std::size_t nz = inteiro.find_first_not_of('0');
    // Drops leading zeros left by padding, keeping at least "0".
    inteiro = nz == std::string::npos ? "0" : inteiro.substr(nz);
    std::string r;
    // A result that rounds to zero loses its '-', so -0.001 at 2 places gives "0.00".
    if (d.negativo && !(todosZeros(inteiro) && todosZeros(fracao)))
        r = "-";
    r += inteiro;
    if (c > 0)
        r += "." + fracao;
    return QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
}

QString TextoGeral(double valor)
{
    if (!std::isfinite(valor) || valor == 0.0)
        return QStringLiteral("0");
    Digitos15 d = decompoe(valor);
    // Trailing zeros go, so 1234.5 keeps "12345". A nonzero value always leaves at least one
    // digit.
    const std::size_t fim = d.digitos.find_last_not_of('0');
    d.digitos.resize(fim + 1);
    const int n = static_cast<int>(d.digitos.size());
    std::string r = d.negativo ? "-" : "";
    // Exponent form is used below 1e-5 and from 1e15 on. For example, 1.5e20 gives "1.5E20" and
    // 0.0000012 gives "1.2E-6".
    if (d.expoente >= 15 || d.expoente < -5) {
        r += d.digitos.substr(0, 1);
        if (n > 1)
            r += "." + d.digitos.substr(1);
        r += "E" + std::to_string(d.expoente);
    } else if (d.expoente < 0) {
        // For example, 0.0123 (expoente -2) gives "0.0" followed by "123".
        r += "0." + std::string(static_cast<std::size_t>(-d.expoente - 1), '0') + d.digitos;
    } else {
        const int p = d.expoente + 1;
        if (n <= p) {
            r += d.digitos + std::string(static_cast<std::size_t>(p - n), '0');
        } else {
            r += d.digitos.substr(0, static_cast<std::size_t>(p)) + "." + d.digitos.substr(static_cast<std::size_t>(p));
        }
    }
    return QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
}

QString FormataCampo(const QString& texto, int largura, int alinhamento, int casas)
{
    return formata(texto, largura, alinhamento, casas, true);
}

QString FormataNumero(QChar separador, const QString& texto, int casas)
{
    QString s;
    if (casas == 0) {
        const auto v = LeReal(texto);
        // With no decimals, a readable number is rounded to a whole; anything else, such as a
        // starred field, goes through the width-15 formatting.
        s = v ? TextoFixo(*v, 0) : formata(texto, 15, 0, 0, false);
    } else {
        s = formata(texto, 15, 0, casas, false);
    }
    if (separador == u'.')
        return s;
    return agrupaMilhares(s, separador);
}

QString FormataInteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    bool inteiro = !t.isEmpty();
    for (qsizetype i = 0; i < t.size() && inteiro; ++i)
        inteiro = t[i].isDigit() || (i == 0 && t[i] == u'-' && t.size() > 1);
    if (inteiro)
        return agrupaMilhares(t, u',');
    if (const auto v = LeReal(t))
        return agrupaMilhares(TextoFixo(*v, 0), u',');
    return FormataCampo(texto, 15, 0, 0);
}
