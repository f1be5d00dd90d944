#include "common/ponto_vertice.h"

#include "common/formatacao.h"

namespace
{
struct Escape {
    QChar caractere;
    QChar letra;
};
constexpr Escape kEscapes[] = {{u'+', u'M'}, {u'.', u'P'}, {u'/', u'B'}, {u'=', u'I'}, {u' ', u'E'}};
} // namespace

QString CodificaNomeXData(const QString& nome)
{
    QString r;
    r.reserve(nome.size() + 8);
    for (const QChar c : nome) {
        bool escapado = false;
        for (const Escape& e : kEscapes)
            if (c == e.caractere) {
                r += QLatin1Char('$');
                r += e.letra;
                escapado = true;
                break;
            }
        if (!escapado)
            r += c;
    }
    return r;
}

QString DecodificaNomeXData(const QString& nome)
{
    QString r = nome;
    for (qsizetype i = r.size() - 2; i >= 0; --i) {
        if (r[i] != QLatin1Char('$'))
            continue;
        for (const Escape& e : kEscapes)
            if (r[i + 1] == e.letra) {
                r.replace(i, 2, e.caractere);
                break;
            }
    }
    return r;
}

QString TextoCotaVertice(long double cota)
{
    return FormataCampo(TextoGeral(double(cota)), 15, 0, 4).trimmed();
}

GruposCad XDataVertice(const tPto& p)
{
    GruposCad g;
    g.codigos.append(1001);
    g.valores.append(CodificaNomeXData(p.Nome).trimmed());
    const QString valores[] = {TextoCotaVertice(p.Cota), p.Descricao, p.ArquivoBruto, p.NomeOriginal, p.SigmaEste,
        p.SigmaNorte, p.SigmaCota, p.Metodo, p.DataOcupacao, p.PontoOrigem, p.Datum, p.MeridianoCentral, p.Imagem};
    for (const QString& v : valores) {
        g.codigos.append(1000);
        g.valores.append(v.trimmed());
    }
    return g;
}
