/*
 * Converts between reals and their text, between decimal degrees and the packed DDD.MMSS angle,
 * and gives plane azimuth and distance. GrausParaGms splits the degrees into minutes and seconds
 * with long double arithmetic and carries values near 60 upward. It then hands the packed value to
 * GmsFixo, which rounds it to text and carries any digit that rounded to 60. GmsParaGraus reads
 * minutes and seconds from the decimal digits of a text rather than from the double, so its double
 * overload first turns the value into its shortest fixed text.
 */
#include "geodesy/angulos.h"

#include "common/erros.h"
#include "common/formatacao.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace
{

QString deAscii(const char* inicio, const char* fim)
{
    return QString::fromLatin1(inicio, static_cast<qsizetype>(fim - inicio));
}

// The shortest fixed-notation text that reads back as the same double.
QString textoCurto(double valor)
{
    // Sized for the longest fixed text of a finite double, which runs past 300 digits at both ends
    // of the range.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    return deAscii(buf, r.ptr);
}

// A plain decimal text (digits, optional sign and point, no exponent).
bool ehTextoDecimal(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(t).hasMatch();
}

QString doisDigitos(long long v)
{
    return QString::number(v).rightJustified(2, u'0');
}

bool soZeros(QStringView t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0'; });
}

} // namespace

QString RealParaTexto(double valor)
{
    // A non-finite value becomes 0, so the text never reads as infinity or NaN.
    if (!std::isfinite(valor))
        valor = 0.0;
    char buf[400];
    // Below 1 in magnitude, fixed notation with 18 decimals is used directly: 0.5 gives
    // "0.500000000000000000".
    if (std::fabs(valor) < 1.0) {
        const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 18);
        return deAscii(buf, r.ptr);
    }
    // 17 decimals in scientific notation are 18 significant digits, which are rebuilt as fixed
    // text with exponent+1 integer digits: 1234.5 gives digits "123450000000000000", 4 integer
    // digits, padded to 22, giving "1234.500000000000000000".
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 17);
    const std::string s(buf, r.ptr);
    const bool negativo = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string digitos;
    for (std::size_t k = negativo ? 1 : 0; k < e; ++k)
        if (s[k] != '.')
            digitos += s[k];
    const auto inteiros = static_cast<std::size_t>(std::stoi(s.substr(e + 1)) + 1);
    digitos.resize(std::max(digitos.size(), inteiros + 18), '0');
    std::string t = negativo ? "-" : "";
    t += digitos.substr(0, inteiros) + "." + digitos.substr(inteiros, 18);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

double StrParaReal(const QString& texto)
{
    if (const auto v = LeReal(texto))
        return *v;
    throw ErroConversao(QStringLiteral("\"%1\" não é um número válido.").arg(texto.trimmed()));
}

QString GmsFixo(double gms, int casas)
{
    const QString f = TextoFixo(std::fabs(gms), casas);
    const qsizetype ponto = f.indexOf(u'.');
    if (ponto < 0)
        return f;
    long long graus = f.left(ponto).toLongLong();
    QString fracao = f.mid(ponto + 1);
    // With one decimal, that digit is the tens of minutes, and a 6 means 60 minutes: "45.6"
    // becomes "46.0".
    if (casas == 1) { // tens of minutes
        if (fracao != QStringLiteral("6"))
            return f;
        return QString::number(graus + 1) + QStringLiteral(".0");
    }
    int minutos = fracao.left(2).toInt();
    bool proximoMinuto = false;
    // With 3 decimals, "45.596" has fraction "596": the 6 becomes 0 and the minutes go from 59 to
    // 60, then carry into the degrees, giving "46.000".
    if (casas == 3 && fracao[2] == u'6') { // tens of seconds
        fracao[2] = u'0';
        proximoMinuto = true;
    } else if (casas >= 4 && fracao.mid(2, 2) == QStringLiteral("60") && soZeros(QStringView(fracao).mid(4))) {
        fracao.replace(2, 2, QStringLiteral("00"));
        proximoMinuto = true;
    }
    if (proximoMinuto)
        ++minutos;
    // This also catches a 2-decimal text whose minutes rounded to "60".
    if (minutos == 60) {
        minutos = 0;
        ++graus;
    }
    return QString::number(graus) + u'.' + doisDigitos(minutos) + fracao.mid(2);
}

QString GrausParaGms(double graus, int casas)
{
    // A negative count of decimals is treated as zero.
    casas = std::max(casas, 0);
    const double absoluto = std::fabs(graus);
    if (!std::isfinite(absoluto) || absoluto > 1.0e6) // not an angle: plain number text
        return TextoFixo(graus, casas);
    long double b = absoluto;
    // Here minutes sit at the first two decimals and seconds from the third on: 10.5125° gives
    // 30.75 minutes, so mm is 0.30 and s is 45/10000, which packs to 10.3045.
    const long double m = (b - std::trunc(b)) * 60; // minutes with their fraction
    long double s = (m - std::trunc(m)) * 60 / 10000; // seconds in their packed place
    long double mm = std::trunc(m) / 100;
    // Seconds above 59.49999 carry into the minutes when whole seconds are shown, above
    // 59.99999 with more decimals; a hair above the limit (the noise of a value given at it)
    // does not.
    const long double limite = (casas <= 4 ? 0.005949999L : 0.005999999L) + 1e-12L;
    // For 10.9999° with 4 decimals, s is 0.005964, which is above the limit, so the seconds become
    // zero and mm rises from 0.59 to 0.60; the next test then carries that into 11 degrees.
    if (s > limite) {
        s = 0;
        mm += 0.01L;
    }
    if (mm > 0.5999999L) {
        mm = 0;
        b += 1;
    }
    const QString t = GmsFixo(static_cast<double>(std::trunc(b) + mm + s), casas);
    // The sign is added only to a nonzero text, so -0.00001° with 4 decimals gives "0.0000" and
    // not "-0.0000".
    return graus < 0 && !soZeros(QString(t).remove(u'.')) ? u'-' + t : t;
}

double GmsParaGraus(const QString& texto)
{
    const QString t = texto.trimmed();
    const auto v = LeReal(t);
    if (!v || *v == 0.0)
        return 0.0;
    // A plain decimal text keeps its typed digits, so "45.3" is read as 30 minutes. Text in
    // exponent form is read through the shortest fixed text of its value.
    QString digitos = ehTextoDecimal(t) ? t : textoCurto(*v);
    if (digitos.startsWith(u'-') || digitos.startsWith(u'+'))
        digitos.remove(0, 1);
    const qsizetype ponto = digitos.indexOf(u'.');
    const QString inteiro = ponto < 0 ? digitos : digitos.left(ponto);
    const QString fracao = ponto < 0 ? QString() : digitos.mid(ponto + 1);
    // The minutes are padded on the right: "45.3" gives "30".
    const double minutos = fracao.left(2).leftJustified(2, u'0').toDouble();
    // "45.30125" gives "12" + "." + "5", which is 12.5 seconds, so the result is 45 + 30/60 +
    // 12.5/3600.
    const double segundos = (fracao.mid(2, 2).leftJustified(2, u'0') + u'.' + fracao.mid(4)).toDouble();
    const double graus = inteiro.isEmpty() ? 0.0 : inteiro.toDouble();
    const double r = graus + minutos / 60.0 + segundos / 3600.0;
    // The sign comes from the value and not from the integer part, so "-0.30" gives -0.5.
    return *v < 0 ? -r : r;
}

double GmsParaGraus(double gms)
{
    if (!std::isfinite(gms) || gms == 0.0)
        return 0.0;
    return GmsParaGraus(textoCurto(gms));
}

double Azimute(double e1, double n1, double e2, double n2)
{
    const double de = e2 - e1;
    const double dn = n2 - n1;
    // Equal points also fall here, and give 0.
    if (de == 0.0)
        return dn < 0.0 ? 180.0 : 0.0;
    if (dn == 0.0)
        return de > 0.0 ? 90.0 : 270.0;
    // r is the angle from the north-south axis, between 0 and 90; the quadrant then places it:
    // de=1, dn=-1 gives r=45 and so 135.
    const double r = std::fabs(std::atan(de / dn)) * 180.0 / M_PI;
    if (de < 0.0 && dn > 0.0)
        return r > 0.0 && 360.0 - r < 360.0 ? 360.0 - r : 0.0; // stays below 360
    if (de < 0.0)
        return 180.0 + r;
    return dn < 0.0 ? 180.0 - r : r;
}

double Distancia(double e1, double n1, double e2, double n2)
{
    const double de = e2 - e1;
    const double dn = n2 - n1;
    return std::sqrt(de * de + dn * dn);
}
