/*
 * Reads a project's "projeto.lgo" text. LeProjetoLgo walks the lines, skipping blanks and '#'
 * comments, and splits each line at its first '='. It fills the project name and system name, and
 * for each "ponto=" line adds a PontoLgo that LePonto parses through a LeitorPonto over its ';'
 * fields. Any line it cannot take raises ErroArquivo with the file and 1-based line number.
 */
#include "substitutos/geooffice/projeto_lgo.h"

#include "common/arquivo_regular.h"
#include "common/erros.h"

#include <QFileInfo>

namespace
{

class LeitorPonto
{
public:
    LeitorPonto(const QStringList& campos, const QString& arquivo, int linha)
        : m_campos(campos)
        , m_arquivo(arquivo)
        , m_linha(linha)
    {
    }
    QString texto(int i) const { return m_campos.value(i).trimmed(); }
    // The whole trimmed text must convert, so an empty required field is an error, and the message
    // names the field from CamposPontoLgo.
    double numero(int i) const
    {
        bool ok = false;
        const double v = texto(i).toDouble(&ok);
        if (!ok)
            throw ErroArquivo(
                m_arquivo, m_linha, QStringLiteral("o campo %1 \"%2\" não é um número.").arg(nomeCampo(i), texto(i)));
        return v;
    }
    // Only an empty field becomes zero. Non-numeric text still raises the error.
    double numeroOuZero(int i) const { return texto(i).isEmpty() ? 0 : numero(i); }

private:
    static QString nomeCampo(int i) { return QString::fromLatin1(CamposPontoLgo).split(QLatin1Char(';')).value(i); }
    QStringList m_campos;
    QString m_arquivo;
    int m_linha;
};

PontoLgo LePonto(const QString& valor, const QString& arquivo, int linha)
{
    const QStringList campos = valor.split(QLatin1Char(';'));
    // The expected count is the separators in CamposPontoLgo plus one, so a point needs exactly
    // that many fields, empty ones included.
    const int esperados = int(QString::fromLatin1(CamposPontoLgo).count(QLatin1Char(';'))) + 1;
    if (campos.size() != esperados)
        throw ErroArquivo(arquivo, linha,
            QStringLiteral("o ponto tem %1 campos; são esperados %2.").arg(campos.size()).arg(esperados));
    const LeitorPonto l(campos, arquivo, linha);
    PontoLgo p;
    p.nome = l.texto(0);
    if (p.nome.isEmpty())
        throw ErroArquivo(arquivo, linha, QStringLiteral("ponto sem nome."));
    // The number is truncated toward zero, so "4.7" gives class 4.
    p.classe = int(l.numero(1));
    // Every value other than "0" counts as active, including an empty field.
    p.ativo = l.texto(2) != u"0";
    p.latitude = l.numero(3);
    p.longitude = l.numero(4);
    p.elipsoidal = l.numero(5);
    // An empty field leaves the orthometric height absent rather than zero.
    if (!l.texto(6).isEmpty())
        p.ortometrica = l.numero(6);
    p.codigo = l.texto(7);
    p.descricao = l.texto(8);
    p.metodo = l.texto(9);
    p.solucao = l.texto(10);
    p.rmsEste = l.numeroOuZero(11);
    p.rmsNorte = l.numeroOuZero(12);
    p.rmsAltitude = l.numeroOuZero(13);
    p.base = l.texto(14);
    p.tempo = l.texto(15);
    p.data = l.texto(16);
    p.linhaBase = l.numeroOuZero(17);
    p.satelites = int(l.numeroOuZero(18));
    p.imagem = l.texto(19);
    return p;
}

} // namespace

ProjetoArquivoLgo LeProjetoLgo(const QString& arquivo)
{
    ProjetoArquivoLgo p;
    p.pasta = QFileInfo(arquivo).absolutePath() + QLatin1Char('/');
    const QStringList linhas = LeLinhasLimitadas(arquivo, kLarguraLinhaLgo);
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual < 0)
            throw ErroArquivo(arquivo, i + 1, QStringLiteral("linha sem \"chave=valor\"."));
        // Only the first '=' splits the line, so a value may contain more '='. The value of a
        // point is not trimmed here because LePonto trims each field.
        const QString chave = l.left(igual).trimmed(), valor = l.mid(igual + 1);
        if (chave == u"nome")
            p.nome = valor.trimmed();
        else if (chave == u"sistema")
            p.sistema = valor.trimmed();
        else if (chave == u"ponto")
            p.pontos.append(LePonto(valor, arquivo, i + 1));
        else
            throw ErroArquivo(arquivo, i + 1, QStringLiteral("chave desconhecida \"%1\".").arg(chave));
    }
    // A repeated "nome" key overwrites the earlier one, so only the last name counts here.
    if (p.nome.isEmpty())
        throw ErroArquivo(arquivo, QStringLiteral("projeto sem nome."));
    return p;
}
