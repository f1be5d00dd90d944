/*
 * Turns a delimited text file into points, following a field mapping the user gives.
 * ConfigTxtUsuario holds the column number typed for each of the 19 point fields, plus the
 * separator and the count of heading lines. DivideCampos cuts each line into fields. LePontosTexto
 * sends each mapped text through member pointers (Alvo) into the point or its GNSS block, and
 * carries repeated texts and the previous point's GNSS block forward. GravaConfigTxt and
 * LeConfigTxt store the mapping as 22 lines in a fixed order, and ConverteTxtUsuario runs the
 * wizard, then writes the point file.
 */
#include "import/leitor_texto_usuario.h"

#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"

#include <QFile>
#include <QStringDecoder>

// Indexed by the CampoTxt value, so the order must match the enum's order exactly.
const std::array<const char*, NumCamposTxt> LegendasCamposTxt = {"Nome do Ponto", "Coordenada Norte", "Rms Norte",
    "Coordenada Este", "Rms Este", "Altitude", "Rms Altitude", "Descrição", "Solução do GPS", "Método de Rastreio",
    "Data do Rastreio", "Tempo de Rastreio", "Comprimento da Linha Base", "Estação Base", "Meridiano Central", "Datum",
    "Método Aplicado Tarvo", "Nome do Ponto Original (no GPS)", "Imagem do Ponto (jpg)"};

namespace
{

// Where each text field of the mapping goes: a text of the point itself or one of its GNSS block;
// the coordinates and the altitude are numbers.
struct AlvoTexto {
    QString tPto::*ponto = nullptr;
    QString tGnssPto::*gnss = nullptr;
};

// Norte, Este and Altitude fall to the default and get an empty target; the reading loop skips
// them, and numero reads them as numbers.
AlvoTexto Alvo(CampoTxt c)
{
    switch (c) {
    case CampoTxt::Nome:
        return {&tPto::Nome};
    case CampoTxt::RmsNorte:
        return {&tPto::SigmaNorte};
    case CampoTxt::RmsEste:
        return {&tPto::SigmaEste};
    case CampoTxt::RmsAltitude:
        return {&tPto::SigmaCota};
    case CampoTxt::Descricao:
        return {&tPto::Descricao};
    case CampoTxt::Solucao:
        return {nullptr, &tGnssPto::TipoSolucao};
    case CampoTxt::MetodoRastreio:
        return {nullptr, &tGnssPto::MetodoGps};
    case CampoTxt::Data:
        return {nullptr, &tGnssPto::DataOcupacao};
    case CampoTxt::Tempo:
        return {nullptr, &tGnssPto::TempoRastreio};
    case CampoTxt::LinhaBase:
        return {nullptr, &tGnssPto::LinhaBase};
    case CampoTxt::Base:
        return {nullptr, &tGnssPto::PontoOrigem};
    case CampoTxt::Meridiano:
        return {nullptr, &tGnssPto::MeridianoCentral};
    case CampoTxt::Datum:
        return {nullptr, &tGnssPto::Datum};
    case CampoTxt::MetodoTarvo:
        return {&tPto::Metodo};
    case CampoTxt::NomeOriginal:
        return {&tPto::NomeOriginal};
    case CampoTxt::Imagem:
        return {nullptr, &tGnssPto::Imagem};
    default:
        return {};
    }
}

QString Legenda(CampoTxt c)
{
    return QString::fromUtf8(LegendasCamposTxt[std::size_t(c)]);
}

} // namespace

// " 3 " gives 3; "-2", "x" and "" give 0, so campo then yields a null text.
int ConfigTxtUsuario::ordem(CampoTxt campo) const
{
    bool ok = false;
    const int k = ordens[std::size_t(campo)].trimmed().toInt(&ok);
    return ok && k > 0 ? k : 0;
}

// Unlike ordem, "x" or "-2" counts as used: the field is then read as an empty text, and a used
// coordinate gives an "em branco." fault.
bool ConfigTxtUsuario::usado(CampoTxt campo) const
{
    const QString o = ordens[std::size_t(campo)].trimmed();
    return !o.isEmpty() && o != u"0";
}

std::optional<QChar> ConfigTxtUsuario::caractere() const
{
    switch (separador) {
    case SeparadorTxt::Espaco:
        return QChar(u' ');
    case SeparadorTxt::Virgula:
        return QChar(u',');
    case SeparadorTxt::Tab:
        return QChar(u'\t');
    case SeparadorTxt::Outro:
        break;
    }
    // Only the first character of the other separator is used; an empty edit makes the whole line
    // one field.
    if (outro.isEmpty())
        return std::nullopt;
    return outro.front();
}

QStringList DivideCampos(std::optional<QChar> separador, QStringView linha)
{
    QStringList campos;
    // Control characters are replaced only in fields that hold one, so plain fields avoid the
    // extra copy.
    auto fecha = [&](qsizetype inicio, qsizetype fim) {
        const QStringView c = linha.mid(inicio, fim - inicio);
        if (std::any_of(c.begin(), c.end(), EhControle))
            campos << RetiraControles(c.toString()).trimmed();
        else
            campos << c.trimmed().toString();
    };
    if (!separador) {
        fecha(0, linha.size());
        return campos;
    }
    const QChar s = *separador;
    const bool branco = s == u' ';
    qsizetype inicio = 0;
    bool anteriorBranco = false; // the character before the first one is not a blank
    // Runs one step past the end with a virtual separator, so the last field is closed. With a
    // blank separator and a trailing blank, "a " gives only "a", because that virtual blank
    // follows a blank.
    for (qsizetype i = 0; i <= linha.size(); ++i) {
        const QChar c = i < linha.size() ? linha[i] : s; // the separator once more at the end
        // Trace with the blank: "a  b" closes "a" at index 1, skips the blank at 2 and closes " b"
        // (trimmed to "b") at the end. With a comma, "a,,b" gives "a", "", "b".
        if (c == s && !(branco && anteriorBranco)) {
            fecha(inicio, i);
            inicio = i + 1;
        }
        anteriorBranco = c == u' ';
    }
    return campos;
}

// "45° W" has 5 characters; chopped(3) leaves "45", and the W makes it "-45". Zero is never
// negated, so "0° W" gives "0".
QString MeridianoProjetoTexto(const QString& meridiano)
{
    if (meridiano.size() < 4)
        return QStringLiteral("0");
    const std::optional<double> v = LeReal(meridiano.chopped(3));
    if (!v)
        return QStringLiteral("0");
    return TextoGeral(meridiano.endsWith(u'W') && *v != 0 ? -*v : *v);
}

namespace
{

// The reading into any list that has reserve() and one of append(tPto&&) or acrescenta(const tPto&):
// the faults in `r`.
template<class Destino>
void LePontosTexto(LeituraPontos& r, Destino& destino, const QString& arquivo, const ConfigTxtUsuario& config,
    const QString& meridianoProjeto, const QString& datumProjeto)
{
    auto falha = [&](int linha, const QString& campo, const QString& valor, const QString& motivo) {
        r.falha({arquivo, linha, campo, valor, motivo});
    };
    bool ok = false;
    // An empty heading count means 0; any other text that is not an integer stops the reading with
    // one fault and no points.
    const int cabecalho = config.cabecalho.trimmed().isEmpty() ? 0 : config.cabecalho.trimmed().toInt(&ok);
    if (!ok && !config.cabecalho.trimmed().isEmpty()) {
        falha(0, QStringLiteral("Linhas de Cabeçalho a pular"), config.cabecalho, QStringLiteral("não é um número."));
        return;
    }
    // the file read in blocks, a line decoded at a time: never held whole
    std::optional<LinhasRelatorio> lidas;
    try {
        lidas.emplace(arquivo);
    } catch (const Erro& e) {
        falha(0, {}, {}, e.mensagem());
        return;
    }
    const LinhasRelatorio& linhas = *lidas;
    const std::optional<QChar> separador = config.caractere();
    std::array<int, NumCamposTxt> ordens;
    std::array<bool, NumCamposTxt> usados;
    for (int c = 0; c < NumCamposTxt; ++c) {
        ordens[c] = config.ordem(CampoTxt(c));
        usados[c] = config.usado(CampoTxt(c));
    }
    auto usado = [&](CampoTxt c) { return usados[std::size_t(c)]; };

    // with the value 0 the first line is still skipped: stored mappings count on it
    const qsizetype primeira = std::max(0, cabecalho + 1);
    // An upper bound only: short lines are skipped below, so fewer points may be added.
    destino.reserve(std::max<qsizetype>(0, linhas.size() - primeira));
    std::array<AlvoTexto, NumCamposTxt> alvos;
    for (int c = 0; c < NumCamposTxt; ++c)
        alvos[c] = usado(CampoTxt(c)) ? Alvo(CampoTxt(c)) : AlvoTexto {};
    // a value repeated down the file (a method, a description, a datum) is kept once, and a point
    // takes the previous point's GNSS block, copied only when one of its values differs
    std::array<QString, NumCamposTxt> anteriores;
    BlocoGnss gnssAnterior;
    if (!usado(CampoTxt::Meridiano))
        gnssAnterior.edita().MeridianoCentral = meridianoProjeto;
    if (!usado(CampoTxt::Datum))
        gnssAnterior.edita().Datum = datumProjeto;
    for (qsizetype i = primeira; i < linhas.size(); ++i) {
        QStringList campos;
        try {
            campos = DivideCampos(separador, linhas[i]);
        } catch (const Erro& e) { // the file failed while it was read
            falha(0, {}, {}, e.mensagem());
            return;
        }
        // Lines with fewer than 4 fields, blank lines among them, are skipped without a fault.
        if (campos.size() < 4)
            continue;
        // The 1-based line number of the file, used in this line's faults.
        const int n = int(i + 1);
        auto campo = [&](CampoTxt c) {
            const int k = ordens[std::size_t(c)];
            return k >= 1 && k <= campos.size() ? campos[k - 1] : QString();
        };
        // a mapped coordinate or altitude must be there in every line; an unmapped altitude is 0
        auto numero = [&](CampoTxt c) -> long double {
            if (c == CampoTxt::Altitude && !usado(c))
                return 0;
            const QString t = campo(c);
            if (const std::optional<double> v = LeReal(t)) // '.' is the decimal separator
                return *v;
            // A bad number is recorded, the point keeps 0, and reading goes on with the next
            // field.
            falha(n, Legenda(c), t, t.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
            return 0;
        };
        tPto p;
        p.Gnss = gnssAnterior;
        for (int c = 0; c < NumCamposTxt; ++c) {
            const AlvoTexto a = alvos[c];
            if (!a.ponto && !a.gnss)
                continue;
            QString valor = campo(CampoTxt(c));
            // Null and empty are told apart; when the value is unchanged, the earlier QString is
            // kept, so points share one implicitly shared copy.
            if (valor.isNull() != anteriores[c].isNull() || valor != anteriores[c])
                anteriores[c] = std::move(valor);
            if (a.ponto)
                p.*a.ponto = anteriores[c];
            else
                p.Gnss.define(a.gnss, anteriores[c]);
        }
        p.Norte = numero(CampoTxt::Norte);
        p.Este = numero(CampoTxt::Este);
        p.Cota = numero(CampoTxt::Altitude);
        // Without a mapped original name, the point's own name stands in for it.
        if (!usado(CampoTxt::NomeOriginal))
            p.NomeOriginal = p.Nome;
        // The next point starts from this block, so unmapped or unchanged GNSS values carry down
        // the file.
        gnssAnterior = p.Gnss;
        // Only the table's acrescenta can raise; a limit reached there ends the reading after the
        // points already added.
        if constexpr (std::is_same_v<Destino, tPontos>)
            destino.append(std::move(p));
        else {
            try {
                destino.acrescenta(p);
            } catch (const Erro& e) { // the table's texts past its limit
                falha(n, {}, {}, e.mensagem());
                return;
            }
        }
    }
}

} // namespace

LeituraPontos LeTxtUsuario(const QString& arquivo, const ConfigTxtUsuario& config, const QString& meridianoProjeto,
    const QString& datumProjeto)
{
    LeituraPontos r;
    // The points land in the result itself.
    LePontosTexto(r, r.pontos, arquivo, config, meridianoProjeto, datumProjeto);
    return r;
}

LeituraPontos LeTxtUsuario(const QString& arquivo, const ConfigTxtUsuario& config, const QString& meridianoProjeto,
    const QString& datumProjeto, TabelaPontos& pontos)
{
    LeituraPontos r;
    // The points land in the caller's table; r.pontos stays empty and only the faults are
    // returned.
    LePontosTexto(r, pontos, arquivo, config, meridianoProjeto, datumProjeto);
    return r;
}

QString ArquivoConfigTxt()
{
    return CaminhoBase(QStringLiteral("geoimpasc.cfg"));
}

void GravaConfigTxt(const QString& caminho, const ConfigTxtUsuario& config)
{
    QStringList linhas;
    // Control characters are stripped so that a tab or line break typed in a cell cannot split or
    // shift the stored lines.
    for (const QString& o : config.ordens)
        linhas << RetiraControles(o);
    linhas << RetiraControles(config.cabecalho) << RetiraControles(config.outro)
           << QString::number(int(config.separador));
    GravaLinhasArquivo(caminho, linhas);
}

ConfigTxtUsuario LeConfigTxt(const QString& caminho, const ConfigTxtUsuario& atual)
{
    if (!QFile::exists(caminho))
        return atual;
    const QStringList linhas = LeLinhasArquivo(caminho);
    ConfigTxtUsuario c = atual;
    // Read in the same order GravaConfigTxt writes; a shorter file leaves the later fields as in
    // `atual`.
    for (int i = 0; i < NumCamposTxt && i < linhas.size(); ++i)
        c.ordens[i] = linhas[i];
    if (linhas.size() > NumCamposTxt)
        c.cabecalho = linhas[NumCamposTxt];
    if (linhas.size() > NumCamposTxt + 1)
        c.outro = linhas[NumCamposTxt + 1];
    if (linhas.size() > NumCamposTxt + 2) {
        bool ok = false;
        const int s = linhas[NumCamposTxt + 2].trimmed().toInt(&ok);
        // The four SeparadorTxt values; any other number keeps the current separator.
        if (ok && s >= 0 && s <= 3)
            c.separador = SeparadorTxt(s);
    }
    return c;
}

QString ConverteTxtUsuario(AssistenteTextoUsuario& assistente, const OpcoesAssistente& opcoes)
{
    TabelaPontos pontos;
    // A cancelled wizard, or a refused zone check just below, returns an empty path without
    // writing.
    if (!assistente.ConfirmaTexto(pontos, opcoes))
        return {};
    if (!AceitaFusoDosPontos(assistente, pontos, opcoes))
        return {};
    // Checked only after confirmation, so an empty file or an all-rejected table raises instead of
    // writing an empty point file.
    if (pontos.isEmpty())
        throw ErroImportacao(
            {{assistente.arquivoTexto(), 0, {}, {}, QStringLiteral("nenhum ponto encontrado no arquivo.")}});
    const QString xyz = ArquivoXyz(assistente.arquivoTexto());
    GravaXyzDaTabela(pontos, xyz);
    return xyz;
}
