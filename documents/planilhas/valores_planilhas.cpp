#include "documents/planilhas/valores_planilhas.h"

#include "common/formatacao.h"
#include "documents/geradores/dados_documento.h"

#include <QRegularExpression>

DocumentoProprietario PrimeiroProprietario(const ModeloProjeto& projeto)
{
    const GradeTexto& donos = ProprietariosDoProjeto(projeto);
    if (donos.linhas() < 2)
        return {};
    // owners' grid: type in column 1, CPF in 3, CNPJ in 4
    return {donos.texto(1, 1).trimmed(), donos.texto(1, 3), donos.texto(1, 4)};
}

QString CpfOuCnpj(const DocumentoProprietario& dono)
{
    if (dono.tipo == u"0" || dono.tipo == u"2")
        return dono.cpf;
    if (dono.tipo == u"1")
        return dono.cnpj;
    return {};
}

QString ArredondaSegundos(const QString& angulo, int casas)
{
    static const QRegularExpression gms(QStringLiteral("^(\\s*-?)(\\s*)(\\d+)°(\\d+)'(\\d+(?:\\.\\d*)?)\"(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = gms.match(angulo);
    if (!m.hasMatch())
        return angulo;
    int graus = m.captured(3).toInt();
    int minutos = m.captured(4).toInt();
    QString segundos = TextoFixo(LeRealOuZero(m.captured(5)), casas);
    if (LeRealOuZero(segundos) >= 60) {
        segundos = TextoFixo(0, casas);
        if (++minutos == 60) {
            minutos = 0;
            ++graus;
        }
    }
    // the degrees keep the width of their field, the minutes and whole seconds two digits
    const qsizetype largura = m.captured(2).size() + m.captured(3).size();
    const qsizetype inteiros = segundos.indexOf(u'.') < 0 ? segundos.size() : segundos.indexOf(u'.');
    return m.captured(1) + QString::number(graus).rightJustified(largura, u' ') + u'°'
        + QString::number(minutos).rightJustified(2, u'0') + u'\'' + QString(qMax<qsizetype>(0, 2 - inteiros), u'0')
        + segundos + u'"' + m.captured(6);
}

QString GmsParaTextoPlanilha(const QString& angulo)
{
    QString t = angulo;
    qsizetype p = -1;
    if ((p = t.indexOf(u'W')) >= 0)
        t = u'-' + t.left(p);
    else if ((p = t.indexOf(u'N')) >= 0)
        t = t.left(p);
    else if ((p = t.indexOf(u'S')) >= 0)
        t = u'-' + t.left(p);
    if ((p = t.indexOf(u'"')) >= 0)
        t = t.left(p);
    if ((p = t.indexOf(u'\'')) >= 0)
        t.replace(p, 1, QStringLiteral(", "));
    if ((p = t.indexOf(u'°')) >= 0)
        t.replace(p, 1, QStringLiteral(", "));
    // the degree field's blanks go: "- 47" is "-47"
    t = t.trimmed();
    if (t.startsWith(u'-'))
        t = u'-' + t.mid(1).trimmed();
    return t;
}

QString AnguloPlanilha(const QString& angulo, int casas)
{
    return GmsParaTextoPlanilha(ArredondaSegundos(angulo, casas));
}
