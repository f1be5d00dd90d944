#include "import/metodos_levantamento.h"

#include "common/formatacao.h"

#include <functional>

QStringList TextosTiposArquivo()
{
    QStringList r;
    for (const char* t : {TiposArquivo::CstLeica, TiposArquivo::XmlTopcon, TiposArquivo::XlsTrimble,
             TiposArquivo::XmlEzsurv, TiposArquivo::RtfGnss, TiposArquivo::TxtUsuario})
        r << QString::fromUtf8(t);
    return r;
}

QString CodigoDoTextoMetodo(QString texto)
{
    return texto.remove(u'&').left(3);
}

namespace
{

// How a kind's baseline is read when it is not a number: always as 0, the point named in a
// warning unless the kind counts such a baseline 0 itself.
enum class LinhaBaseRuim {
    Zero, // any unreadable one counts 0 (Topcon)
    VaziaZero, // an empty one counts 0 (EZSurv, GNSS Solutions)
    Avisa, // none counts 0 (Leica, Trimble)
};

// A rule: when S (solution type) or M (GPS method), trimmed and in upper case, equals or contains
// one of the texts, the code becomes `codigo`, or the static rules when it is empty.
struct RegraMetodo {
    enum Campo { Solucao, MetodoGps } campo;
    enum Teste { Igual, Contem } teste;
    QStringList textos;
    const char* codigo; // nullptr: the static rules (LG2, LG1 for long baselines or times, LG3 for short times)
    const char* comMetodoGps = nullptr; // and M is exactly this
};

struct RegrasTipo {
    const char* tipo;
    LinhaBaseRuim linhaBaseRuim;
    QList<RegraMetodo> regras;
};

const QList<RegrasTipo>& TabelaRegras()
{
    using R = RegraMetodo;
    static const QList<RegrasTipo> tabela = {
        {TiposArquivo::CstLeica, LinhaBaseRuim::Avisa,
            {{R::Solucao, R::Igual, {"PHASE FIXED", "PHASE FLOAT"}, nullptr}, {R::Solucao, R::Igual, {"PHASE"}, "LG4"},
                {R::Solucao, R::Igual, {"CODE ONLY"}, "LG6", "MEAS"}}},
        {TiposArquivo::XmlTopcon, LinhaBaseRuim::Zero,
            {{R::Solucao, R::Igual, {"FIXED", "FLOAT", "FIXO", "FLUTUANTE"}, nullptr}}},
        {TiposArquivo::XmlEzsurv, LinhaBaseRuim::VaziaZero, {{R::Solucao, R::Contem, {"FIXED", "FLOAT"}, nullptr}}},
        {TiposArquivo::RtfGnss, LinhaBaseRuim::VaziaZero,
            {{R::MetodoGps, R::Contem, {"STOP&GO"}, "LG3"},
                {R::MetodoGps, R::Contem, {QStringLiteral("ESTÁTICO")}, nullptr}}},
        {TiposArquivo::XlsTrimble, LinhaBaseRuim::Avisa, {{R::Solucao, R::Igual, {"FIXO", "FLUTUANTE"}, nullptr}}},
    };
    return tabela;
}

bool Casa(const RegraMetodo& r, const QString& s, const QString& m)
{
    if (r.comMetodoGps && m != QLatin1String(r.comMetodoGps))
        return false;
    const QString& v = r.campo == RegraMetodo::Solucao ? s : m;
    for (const QString& t : r.textos)
        if (r.teste == RegraMetodo::Igual ? v == t : v.contains(t))
            return true;
    return false;
}

} // namespace

MetodoAtribuido MetodoDoPonto(const QString& tipo, const tPto& ponto)
{
    const QString s = ponto.Gnss->TipoSolucao.trimmed().toUpper();
    const QString m = ponto.Gnss->MetodoGps.trimmed().toUpper();
    MetodoAtribuido r;
    for (const RegrasTipo& regras : TabelaRegras()) {
        if (!QAnyStringView::equal(tipo, QUtf8StringView(regras.tipo)))
            continue;
        for (const RegraMetodo& regra : regras.regras) {
            if (!Casa(regra, s, m))
                continue;
            if (regra.codigo) {
                r.codigo = QString::fromLatin1(regra.codigo);
                continue;
            }
            const QString texto = ponto.Gnss->LinhaBase.trimmed();
            const std::optional<double> linhaBase = LeReal(texto);
            const bool contaZero = regras.linhaBaseRuim == LinhaBaseRuim::Zero
                || (regras.linhaBaseRuim == LinhaBaseRuim::VaziaZero && texto.isEmpty());
            if (!linhaBase && !contaZero)
                r.aviso = QStringLiteral("Ponto \"%1\": comprimento da linha base %2; considerado 0.")
                              .arg(ponto.Nome,
                                  texto.isEmpty() ? QStringLiteral("em branco")
                                                  : QStringLiteral("\"%1\" não é um número").arg(texto));
            r.codigo = QStringLiteral("LG2");
            if (linhaBase.value_or(0) > 20000)
                r.codigo = QStringLiteral("LG1");
            const double minutos = DuracaoEmMinutos(ponto.Gnss->TempoRastreio);
            if (minutos > 30)
                r.codigo = QStringLiteral("LG1");
            if (minutos < 5)
                r.codigo = QStringLiteral("LG3");
        }
    }
    return r;
}

bool LetraTipoVertice(const QString& nome, int posicao)
{
    if (posicao < 1 || posicao > nome.size())
        return false;
    const QChar c = nome[posicao - 1];
    return c == u'M' || c == u'P' || c == u'O' || c == u'V';
}

QString CompletaZeros(const QString& texto, int tamanho)
{
    return texto.rightJustified(tamanho, u'0', false);
}

QString SeparadoresParaHifen(const QString& nome)
{
    QString n = nome.trimmed();
    if (n.size() <= 3)
        return n;
    // every inner position, the last but one included, so "ABC M 1" splits like "ABC M 12"
    for (const QChar sep : {QChar(u' '), QChar(u'_')})
        for (qsizetype i = 1; i < n.size() - 1; ++i)
            if (n[i] == sep && n[i - 1] != sep && n[i + 1] != sep)
                n[i] = u'-';
    return n;
}

QString PadronizaNome(const QString& nome, const QString& codigoCredenciado, bool naoPadronizarSemCodigo)
{
    QString n = nome.toUpper();
    const QString& c = codigoCredenciado;
    if (n.left(3) != c) {
        if (naoPadronizarSemCodigo || !LetraTipoVertice(n, 1))
            return n;
        n = c + u'-' + n;
    }
    n = SeparadoresParaHifen(n);
    if (LetraTipoVertice(n, 4) && n.mid(4, 1) != u"-")
        n.insert(3, u'-');
    if (LetraTipoVertice(n, 5) && n.mid(5, 1) != u"-")
        n.insert(5, u'-');
    if (n.size() < 10 && LetraTipoVertice(n, 5) && n.mid(5, 1) == u"-")
        n = n.left(6) + CompletaZeros(n.mid(6), 4);
    return n;
}
