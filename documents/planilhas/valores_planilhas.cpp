/*
 * Reads the first owner's person type and documents from the owners grid, and rewrites
 * degree-minute-second texts into the comma-separated form the spreadsheets use.
 */
#include "documents/planilhas/valores_planilhas.h"

#include "documents/geradores/dados_documento.h"
#include "projeto/textos_documento.h"
#include "registros/pessoas.h"

DocumentoProprietario PrimeiroProprietario(const ModeloProjeto& projeto)
{
    const GradeTexto& donos = ProprietariosDoProjeto(projeto);
    // Row 1 is the row read. A grid with fewer than two rows gives an all-empty document, which
    // CpfOuCnpj turns into an empty string.
    if (donos.linhas() < 2)
        return {};
    // owners' grid: type in column 1, CPF in 3, CNPJ in 4
    return {donos.texto(1, ColunaPessoa::Tipo).trimmed(), donos.texto(1, ColunaPessoa::Cpf),
        donos.texto(1, ColunaPessoa::Cnpj)};
}

QString CpfOuCnpj(const DocumentoProprietario& dono)
{
    if (dono.tipo == u"0" || dono.tipo == u"2")
        return dono.cpf;
    if (dono.tipo == u"1")
        return dono.cnpj;
    return {};
}

// Only the first occurrence of each marker is handled. Example: " 15°47'12.345\" S" gains '-' and
// loses " S", is cut at '"', has ' and ° replaced by ", ", and is trimmed around the sign, giving
// "-15, 47, 12.345".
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
    // A trailing point left by seconds without decimals is dropped: "12." becomes "12".
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

QString AnguloPlanilha(const QString& angulo, int casas)
{
    return GmsParaTextoPlanilha(AjustaDecimaisSegundos(angulo, casas));
}
