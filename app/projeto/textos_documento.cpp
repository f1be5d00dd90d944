/*
 * Builds the label and text that name a document in the descriptive texts. For an area that is not
 * the general perimeter, they come from the area's own type and name. For the general perimeter,
 * they come from the registrations, transcriptions and possessions of the project's own areas. For
 * a neighbour, they come from the document type code in its grid row. AjustaDecimaisSegundos
 * rewrites the decimals of an angle's seconds, and the outputs stay untouched when an index is out
 * of range or no case matches.
 */
#include "app/projeto/textos_documento.h"

#include "app/projeto/confrontantes.h"
#include "common/formatacao.h"

#include <QStringList>

QString UltimaVirgulaPorE(const QString& texto)
{
    // "A, B, C" becomes "A, B e C": the last comma is replaced by " e" and the space after it is
    // kept; text with no comma is returned as is.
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
    if (area.Tipo != PerimetroGeral) {
        rotulo = area.Tipo;
        texto = area.Nome;
        return;
    }
    QStringList matriculas, transcricoes, posses;
    for (const tArea& a : areas) {
        // Areas flagged '1' as public or as belonging to another owner are left out of the
        // perimeter's documentation.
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
    // The label turns plural from two names on.
    const QString rotuloM = matriculas.size() < 2 ? QStringLiteral("Matrícula") : QStringLiteral("Matrículas");
    const QString rotuloT = transcricoes.size() < 2 ? QStringLiteral("Transcrição") : QStringLiteral("Transcrições");
    const bool temM = !m.isEmpty(), temT = !t.isEmpty(), temP = !p.isEmpty();

    // Any mix that has both transcriptions and possessions matches no branch and leaves rotulo and
    // texto as the caller passed them.
    if (!temM && !temT && !temP) {
        rotulo = QStringLiteral("Documentação:");
        texto = QStringLiteral("MATRÍCULA OU TRANSCRIÇÃO NÃO DEFINIDA");
    } else if (temM && !temT) {
        rotulo = rotuloM;
        // Possessions follow the registrations: registration 12 with possession 7 reads "12 e
        // Posse 7".
        texto = temP ? m + QStringLiteral(" e Posse ") + p : m;
    } else if (temT && !temM && !temP) {
        rotulo = rotuloT;
        texto = t;
    } else if (temM && temT && !temP) {
        rotulo = QStringLiteral("Documentação");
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
    // The type is a one-character code '0', '1' or '2'; any other value leaves the outputs
    // unchanged.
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

QString AjustaDecimaisSegundos(const QString& angulo, int casas)
{
    const qsizetype ponto = angulo.indexOf(u'.');
    const qsizetype aspas = angulo.indexOf(u'"');
    // With no point, no quote, or a quote before the point, there are no seconds decimals to
    // rewrite.
    if (ponto < 0 || aspas < 0 || aspas < ponto)
        return angulo;
    // In 56.789" the digits between the point and the quote are read as the fraction 0.789 and
    // formatted to `casas` decimals, then put back between the same point and quote.
    const QString fracao = QStringLiteral("0.") + angulo.mid(ponto + 1, aspas - ponto - 1);
    const QString formatada = TextoFixo(LeRealOuZero(fracao), casas);
    // a fraction rounded up to "1.00" keeps only its decimals
    const qsizetype p = formatada.indexOf(u'.');
    const QString digitos = p < 0 ? QString() : formatada.mid(p + 1);
    return angulo.left(ponto + 1) + digitos + angulo.mid(aspas);
}
