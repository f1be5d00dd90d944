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

// |graus| as packed text with 4 or more decimals, rounded to the last one.
QString gmsFino(double b, int casas)
{
    long long porSegundo = 1;
    for (int i = 4; i < casas; ++i)
        porSegundo *= 10;
    const long long total = std::llround(b * 3600.0 * static_cast<double>(porSegundo));
    const long long porMinuto = 60 * porSegundo;
    const long long graus = total / (60 * porMinuto);
    const long long minutos = (total / porMinuto) % 60;
    const long long resto = total % porMinuto;
    QString t = QString::number(graus) + u'.' + doisDigitos(minutos) + doisDigitos(resto / porSegundo);
    if (casas > 4)
        t += QString::number(resto % porSegundo).rightJustified(casas - 4, u'0');
    return t;
}

// |graus| as packed text with fewer than 4 decimals: the packed value DDD.MMSS… rounded as a
// decimal number (so 2 decimals round the minutes up from 50 seconds on), a tens digit that
// reaches 6 carrying into the unit above.
QString gmsGrosso(double b, int casas)
{
    constexpr long long porSegundo = 100000000; // 8 decimals of seconds
    const long long total = std::llround(b * 3600.0 * static_cast<double>(porSegundo));
    long long graus = total / (3600 * porSegundo);
    const long long resto = total % (3600 * porSegundo);
    // the 12 packed decimals MMSSffffffff as one integer, rounded to `casas` of them
    const long long empacotado = (resto / (60 * porSegundo)) * 100 * porSegundo + resto % (60 * porSegundo);
    long long divisor = 1;
    for (int i = casas; i < 12; ++i)
        divisor *= 10;
    long long r = (empacotado + divisor / 2) / divisor;
    switch (casas) {
    case 1: // tens of minutes
        if (r >= 6) {
            ++graus;
            r = 0;
        }
        return QString::number(graus) + u'.' + QString::number(r);
    case 2: // minutes
        if (r >= 60) {
            ++graus;
            r = 0;
        }
        return QString::number(graus) + u'.' + doisDigitos(r);
    case 3: { // minutes and tens of seconds
        long long minutos = r / 10, dezenas = r % 10;
        if (dezenas >= 6) {
            ++minutos;
            dezenas = 0;
        }
        if (minutos >= 60) {
            ++graus;
            minutos = 0;
        }
        return QString::number(graus) + u'.' + doisDigitos(minutos) + QString::number(dezenas);
    }
    default:
        return QString::number(graus + r);
    }
}

} // namespace

QString RealParaTexto(double valor)
{
    if (!std::isfinite(valor))
        valor = 0.0;
    char buf[400];
    if (std::fabs(valor) < 1.0) {
        const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 18);
        return deAscii(buf, r.ptr);
    }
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

QString GrausParaGms(double graus, int casas)
{
    casas = std::max(casas, 0);
    const double b = std::fabs(graus);
    if (!std::isfinite(b) || b > 1.0e6) // not an angle: plain number text
        return TextoFixo(graus, casas);
    const int usadas = std::min(casas, 12);
    QString t = usadas >= 4 ? gmsFino(b, usadas) : gmsGrosso(b, usadas);
    if (casas > usadas)
        t += QString(casas - usadas, u'0');
    const bool zero = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return graus < 0 && !zero ? u'-' + t : t;
}

double GmsParaGraus(const QString& texto)
{
    const QString t = texto.trimmed();
    const auto v = LeReal(t);
    if (!v || *v == 0.0)
        return 0.0;
    QString digitos = ehTextoDecimal(t) ? t : textoCurto(*v);
    if (digitos.startsWith(u'-') || digitos.startsWith(u'+'))
        digitos.remove(0, 1);
    const qsizetype ponto = digitos.indexOf(u'.');
    const QString inteiro = ponto < 0 ? digitos : digitos.left(ponto);
    const QString fracao = ponto < 0 ? QString() : digitos.mid(ponto + 1);
    const double minutos = fracao.left(2).leftJustified(2, u'0').toDouble();
    const double segundos = (fracao.mid(2, 2).leftJustified(2, u'0') + u'.' + fracao.mid(4)).toDouble();
    const double graus = inteiro.isEmpty() ? 0.0 : inteiro.toDouble();
    const double r = graus + minutos / 60.0 + segundos / 3600.0;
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
    if (de == 0.0)
        return dn < 0.0 ? 180.0 : 0.0;
    if (dn == 0.0)
        return de > 0.0 ? 90.0 : 270.0;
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
