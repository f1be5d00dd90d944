#include "geodesy/texto_angulo.h"

#include "common/formatacao.h"
#include "geodesy/angulos.h"

#include <array>
#include <cmath>

namespace
{

const QChar Grau = QChar(0x00B0);

// Characters inicio … inicio+comprimento−1 (from 1), cut at the end of the text.
QString copia(const QString& texto, int inicio, int comprimento)
{
    inicio = std::max(inicio, 1);
    if (comprimento <= 0 || inicio > texto.size())
        return {};
    return texto.mid(inicio - 1, comprimento);
}

// Steps shared by both text routines: sign character, blanks so that sign and degrees fill four
// characters, then degree sign, minutes, apostrophe, seconds (with their point) and seconds mark.
QString compoe(double x, int casas, QChar sinal)
{
    QString s = GmsFixo(x, casas);
    const double arredondado = s.toDouble();
    s.prepend(sinal);
    if (arredondado < 100.0)
        s.prepend(u' ');
    if (arredondado < 10.0)
        s.prepend(u' ');
    QString r = s.left(4) + Grau + s.mid(5, 2) + u'\'' + s.mid(7) + u'"';
    if (r.size() > 11)
        r.insert(10, u'.');
    return r;
}

// Steps 1 and 2: the field, unless it is already a degree text, a "*" text or empty.
bool campoPronto(const QString& texto, int inicio, int comprimento, QString& t)
{
    t = copia(texto, inicio, comprimento).trimmed();
    if (t.endsWith(u'"') || t.startsWith(u'*'))
        return true;
    if (t.isEmpty()) {
        t = QString(10, u' ');
        return true;
    }
    return false;
}

} // namespace

QString GmsParaTexto(const QString& texto, int inicio, int comprimento, int tipo)
{
    static constexpr std::array<int, 4> casas = {4, 9, 9, 6};
    QString t;
    if (campoPronto(texto, inicio, comprimento, t))
        return t;
    if (tipo < 0 || tipo > 3)
        tipo = GmsInteiro;
    const double x = StrParaReal(t);
    const bool negativo = x < 0.0;
    QString r = compoe(x, casas[tipo], negativo && tipo == GmsInteiro ? u'-' : u' ');
    if (tipo == GmsLatitude)
        r += negativo ? QStringLiteral(" S") : QStringLiteral(" N");
    else if (tipo == GmsLongitude)
        r += negativo ? QStringLiteral(" W") : QStringLiteral(" E");
    // The first character is a blank except for a negative angle of 100° or more in kind 0,
    // whose sign is kept.
    if (r.startsWith(u' '))
        r.remove(0, 1);
    return r;
}

QString GmsParaTextoSimples(const QString& texto, int inicio, int comprimento, int tipo)
{
    static constexpr std::array<int, 6> casas = {4, 9, 9, 6, 5, 8};
    QString t;
    if (campoPronto(texto, inicio, comprimento, t))
        return t;
    if (tipo < 0 || tipo > 5)
        tipo = 0;
    const double x = StrParaReal(t);
    return compoe(x, casas[tipo], x < 0.0 ? u'-' : u' ');
}

QString TextoParaGms(const QString& texto, int inicio, int comprimento)
{
    const QString t = copia(texto, inicio, comprimento).trimmed();
    if (t.isEmpty())
        return QString(10, u' ');
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c == Grau)
            r += u'.';
        else if (c != u'\'' && c != u'"' && c != u'.')
            r += c;
    }
    if (r.endsWith(u'S') || r.endsWith(u'W')) {
        r.chop(1);
        r.prepend(u'-');
    } else if (r.endsWith(u'N') || r.endsWith(u'E')) {
        r.chop(1);
    }
    return r;
}

std::optional<double> TextoParaGraus(const QString& texto, int inicio, int comprimento)
{
    QString campo = copia(texto, inicio, comprimento);
    if (const qsizetype virgula = campo.indexOf(u','); virgula >= 0)
        campo[virgula] = u'.';
    const QString gms = TextoParaGms(campo, 1, static_cast<int>(campo.size())).trimmed();
    if (!LeReal(gms))
        return std::nullopt;
    return GmsParaGraus(gms);
}

QString FormataValor(const QString& texto, int largura, int alinhamento, int casas)
{
    if (texto.trimmed() == QStringLiteral("-") && casas > 0)
        return QStringLiteral("*");
    const QString r = FormataCampo(texto, largura, alinhamento, casas);
    return alinhamento == 1 ? r.leftJustified(largura, u' ') : r;
}
