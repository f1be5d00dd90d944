#include "common/ponto_vertice.h"

#include "common/formatacao.h"

namespace
{
struct Escape {
    QChar caractere;
    QChar letra;
};
constexpr Escape kEscapes[] = {{u'+', u'M'}, {u'.', u'P'}, {u'/', u'B'}, {u'=', u'I'}, {u' ', u'E'}};
// The same text and the same nullness: a null text and an empty one are written alike, but a
// block keeps what it was given.
bool Igual(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}
} // namespace

BlocoGnss::BlocoGnss()
{
    static const QSharedDataPointer<tGnssPto> vazio(new tGnssPto);
    m_d = vazio;
}

void BlocoGnss::define(QString tGnssPto::*campo, const QString& valor)
{
    if (!Igual(m_d.constData()->*campo, valor))
        edita().*campo = valor;
}

void DefineGnssTodos(tPontos& pontos, QString tGnssPto::*campo, const QString& valor)
{
    BlocoGnss antes; // the block the previous point had, and the one it has now
    BlocoGnss depois;
    bool primeiro = true;
    for (tPto& p : pontos) {
        if (Igual((*p.Gnss).*campo, valor))
            continue;
        if (!primeiro && p.Gnss.compartilhaCom(antes)) {
            p.Gnss = depois;
            continue;
        }
        primeiro = false;
        antes = p.Gnss;
        p.Gnss.edita().*campo = valor;
        depois = p.Gnss;
    }
}

QString TextosRepetidos::compartilha(const QString& texto)
{
    constexpr qsizetype Limite = 1 << 16; // a field that hardly repeats stops growing the table
    if (texto.isEmpty())
        return texto;
    const auto i = m_textos.constFind(texto);
    if (i != m_textos.constEnd())
        return *i;
    if (m_textos.size() < Limite)
        m_textos.insert(texto);
    return texto;
}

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
    const tGnssPto& d = *p.Gnss;
    const QString valores[] = {TextoCotaVertice(p.Cota), p.Descricao, d.ArquivoBruto, p.NomeOriginal, p.SigmaEste,
        p.SigmaNorte, p.SigmaCota, p.Metodo, d.DataOcupacao, d.PontoOrigem, d.Datum, d.MeridianoCentral, d.Imagem};
    for (const QString& v : valores) {
        g.codigos.append(1000);
        g.valores.append(v.trimmed());
    }
    return g;
}
