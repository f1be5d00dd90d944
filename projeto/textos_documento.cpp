/*
 * Builds the registry label and number text that documents show for one area, for one neighbour
 * row and for the general perimeter. The general perimeter gathers the property's own registry
 * areas into a single wording. The file also rounds the seconds of an angle text and builds an
 * area's file suffix. The title functions write through reference outputs and return early for
 * out-of-range indices or unmatched kinds, leaving those outputs untouched, so callers must preset
 * them. AjustaDecimaisSegundos rounds the seconds' fraction and, when it reaches a whole second,
 * carries into seconds, minutes and degrees through SomaUm.
 */
#include "projeto/textos_documento.h"

#include "common/formatacao.h"
#include "common/texto.h"
#include "projeto/confrontantes.h"

#include <QStringList>

QString UltimaVirgulaPorE(const QString& texto)
{
    // Only the last comma is replaced, and the blank after it is kept because mid starts just past
    // the comma: "10, 20, 30" gives "10, 20" + " e" + " 30".
    const qsizetype virgula = texto.lastIndexOf(u',');
    if (virgula < 0)
        return texto;
    return texto.left(virgula) + QStringLiteral(" e") + texto.mid(virgula + 1);
}

void TextoDocumentacao(const tAreas& areas, int indice, QString& rotulo, QString& texto)
{
    if (indice < 0 || indice >= areas.size())
        return;
    const tArea& area = areas[indice];
    // Any area other than the general perimeter is named by its own type and name, so the grouping
    // below runs only for the general perimeter.
    if (area.Tipo != PerimetroGeral) {
        rotulo = area.Tipo;
        texto = area.Nome;
        return;
    }
    QStringList matriculas, transcricoes, posses;
    // Every area is scanned, the general perimeter included; only the types Matrícula, Transcrição
    // and Posse are collected, so other types add nothing.
    for (const tArea& a : areas) {
        if (a.Publica == u'1' || a.OutroProprietario == u'1')
            continue;
        if (a.Tipo == QStringLiteral("Matrícula"))
            matriculas << a.Nome;
        else if (a.Tipo == QStringLiteral("Transcrição"))
            transcricoes << a.Nome;
        else if (a.Tipo == QStringLiteral("Posse"))
            posses << a.Nome;
    }
    const QString m = UltimaVirgulaPorE(matriculas.join(QStringLiteral(", ")));
    const QString t = UltimaVirgulaPorE(transcricoes.join(QStringLiteral(", ")));
    const QString p = UltimaVirgulaPorE(posses.join(QStringLiteral(", ")));
    // The label turns plural from two numbers on; an empty list keeps the singular, which is then
    // not used.
    const QString rotuloM = matriculas.size() < 2 ? QStringLiteral("Matrícula") : QStringLiteral("Matrículas");
    const QString rotuloT = transcricoes.size() < 2 ? QStringLiteral("Transcrição") : QStringLiteral("Transcrições");
    const bool temM = !m.isEmpty(), temT = !t.isEmpty(), temP = !p.isEmpty();

    // Of the eight combinations of present kinds, five get a wording; transcriptions with
    // possessions, with or without registrations, match no branch.
    if (!temM && !temT && !temP) {
        rotulo = QStringLiteral("Documentação:");
        texto = QStringLiteral("MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA");
    } else if (temM && !temT) {
        rotulo = rotuloM;
        // Example: registrations 10 and 20 with possession A give "Matrículas" and "10 e 20 e
        // Posse A".
        texto = temP ? m + QStringLiteral(" e Posse ") + p : m;
    } else if (temT && !temM && !temP) {
        rotulo = rotuloT;
        texto = t;
    } else if (temM && temT && !temP) {
        rotulo = QStringLiteral("Documentação");
        // Each kind carries its own label inside the text, e.g. "Matrícula 10 e Transcrição 7".
        texto = rotuloM + u' ' + m + QStringLiteral(" e ") + rotuloT + u' ' + t;
    } else if (temP && !temM && !temT) {
        rotulo = QStringLiteral("Documentação");
        texto = QStringLiteral("Posse ") + p;
    }
    // transcriptions with possessions: no wording of their own
}

void DocumentoConfrontante(const GradeTexto& confrontantes, int linha, QString& rotulo, QString& texto)
{
    if (linha < 0 || linha >= confrontantes.linhas())
        return;
    const QString tipo = confrontantes.texto(linha, ColunaConfrontante::TipoDocumento);
    const QString numero = confrontantes.texto(linha, ColunaConfrontante::Matriculas);
    // The kind must be exactly "0", "1" or "2"; any other text leaves both outputs as they were.
    if (tipo == u'0') {
        rotulo = QStringLiteral("Matrícula");
        texto = numero;
    } else if (tipo == u'1') {
        rotulo = QStringLiteral("Transcrição");
        texto = numero;
    } else if (tipo == u'2') {
        rotulo = QStringLiteral("Documentação");
        texto = QStringLiteral("Posse ") + numero;
    }
}

namespace
{

// Adds one to the whole number whose last digit stands just before `fim`; with `limite`, a sum
// that reaches it becomes 0 (keeping the digits' width) and the carry goes on. The position
// just before the digits, or -1 when the carry went through.
qsizetype SomaUm(QString& t, qsizetype fim, int limite)
{
    // Walks left from fim over the digits to find where the number starts.
    qsizetype inicio = fim;
    while (inicio > 0 && t[inicio - 1].isDigit())
        --inicio;
    const qsizetype largura = fim - inicio;
    // No digit before fim: the text is unchanged and -1 stops any further carry.
    if (largura == 0)
        return -1;
    int v = t.mid(inicio, largura).toInt() + 1;
    // With limite 60, 59 + 1 becomes 0 and reports a carry; with limite 0 the sum just grows.
    const bool vaiUm = limite > 0 && v >= limite;
    if (vaiUm)
        v = 0;
    // Padding keeps the field's width ("08" becomes "09"); 99 + 1 with no limit gives "100", one
    // character wider.
    QString novo = QString::number(v).rightJustified(largura, u'0');
    // A degree that gains a digit takes the blank before it.
    if (novo.size() > largura && inicio > 0 && t[inicio - 1] == u' ')
        --inicio;
    t.replace(inicio, fim - inicio, novo);
    // On a carry this returns the index of the field's first digit, which the caller compares with
    // the position just after a unit sign.
    return vaiUm ? inicio : -1;
}

} // namespace

QString AjustaDecimaisSegundos(const QString& angulo, int casas)
{
    const qsizetype ponto = angulo.indexOf(u'.');
    const qsizetype aspas = angulo.indexOf(u'"');
    // The point must come before the seconds mark; otherwise the text is returned unchanged.
    if (ponto < 0 || aspas < 0 || aspas < ponto)
        return angulo;
    const QString fracao = QStringLiteral("0.") + angulo.mid(ponto + 1, aspas - ponto - 1);
    const QString formatada = TextoFixo(LeRealOuZero(fracao), casas);
    const qsizetype p = formatada.indexOf(u'.');
    // If the formatted fraction has no point, no decimals are put after the ".".
    const QString digitos = p < 0 ? QString() : formatada.mid(p + 1);
    // The text is rebuilt from everything up to and including the point, then the new decimals,
    // then everything from the seconds mark on.
    QString r = angulo.left(ponto + 1) + digitos + angulo.mid(aspas);
    // A formatted fraction starting with "1" means rounding reached a whole second.
    if (!formatada.startsWith(u'1'))
        return r;
    // The fraction rounded up to a whole second: the seconds, then the minutes and the degrees.
    const qsizetype minuto = r.lastIndexOf(u'\'', ponto);
    const qsizetype grau = r.lastIndexOf(QChar(0x00B0), ponto);
    // Example: 12°59'59.996" whose fraction formats to "1.00" gives seconds 00 with a carry, then
    // minutes 00 with a carry, then degrees 13.
    qsizetype antes = SomaUm(r, ponto, minuto >= 0 ? 60 : 0);
    if (antes >= 0 && antes == minuto + 1) {
        antes = SomaUm(r, minuto, grau >= 0 ? 60 : 0);
        if (antes >= 0 && grau >= 0 && antes == grau + 1)
            SomaUm(r, grau, 0);
    }
    return r;
}

QString SufixoArea(const tAreas& areas, int indice)
{
    // Index 0 is excluded along with out-of-range indices.
    if (indice <= 0 || indice >= areas.size())
        return {};
    const tArea& a = areas.at(indice);
    // Accents are removed from the whole suffix, separators included.
    return RemoveAcentos(u'_' + a.Tipo + u'_' + a.Nome);
}
