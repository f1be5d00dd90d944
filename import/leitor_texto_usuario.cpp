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

const std::array<const char*, NumCamposTxt> LegendasCamposTxt = {"Nome do Ponto", "Coordenada Norte", "Rms Norte",
    "Coordenada Este", "Rms Este", "Altitude", "Rms Altitude", "Descrição", "Solução do GPS", "Método de Rastreio",
    "Data do Rastreio", "Tempo de Rastreio", "Comprimento da Linha Base", "Estação Base", "Meridiano Central", "Datum",
    "Método Aplicado Tarvo", "Nome do Ponto Original (no GPS)", "Imagem do Ponto (jpg)"};

namespace
{

// The text fields of the point in mapping order; the coordinates and the altitude are numbers.
QString* CampoTexto(tPto& p, CampoTxt c)
{
    switch (c) {
    case CampoTxt::Nome:
        return &p.Nome;
    case CampoTxt::RmsNorte:
        return &p.SigmaNorte;
    case CampoTxt::RmsEste:
        return &p.SigmaEste;
    case CampoTxt::RmsAltitude:
        return &p.SigmaCota;
    case CampoTxt::Descricao:
        return &p.Descricao;
    case CampoTxt::Solucao:
        return &p.TipoSolucao;
    case CampoTxt::MetodoRastreio:
        return &p.MetodoGps;
    case CampoTxt::Data:
        return &p.DataOcupacao;
    case CampoTxt::Tempo:
        return &p.TempoRastreio;
    case CampoTxt::LinhaBase:
        return &p.LinhaBase;
    case CampoTxt::Base:
        return &p.PontoOrigem;
    case CampoTxt::Meridiano:
        return &p.MeridianoCentral;
    case CampoTxt::Datum:
        return &p.Datum;
    case CampoTxt::MetodoTarvo:
        return &p.Metodo;
    case CampoTxt::NomeOriginal:
        return &p.NomeOriginal;
    case CampoTxt::Imagem:
        return &p.Imagem;
    default:
        return nullptr;
    }
}

QString Legenda(CampoTxt c)
{
    return QString::fromUtf8(LegendasCamposTxt[std::size_t(c)]);
}

} // namespace

int ConfigTxtUsuario::ordem(CampoTxt campo) const
{
    bool ok = false;
    const int k = ordens[std::size_t(campo)].trimmed().toInt(&ok);
    return ok && k > 0 ? k : 0;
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
    if (outro.isEmpty())
        return std::nullopt;
    return outro.front();
}

QStringList DivideCampos(std::optional<QChar> separador, QStringView linha)
{
    QStringList campos;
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
    for (qsizetype i = 0; i <= linha.size(); ++i) {
        const QChar c = i < linha.size() ? linha[i] : s; // the separator once more at the end
        if (c == s && !(branco && anteriorBranco)) {
            fecha(inicio, i);
            inicio = i + 1;
        }
        anteriorBranco = c == u' ';
    }
    return campos;
}

QString MeridianoProjetoTexto(const QString& meridiano)
{
    if (meridiano.size() < 4)
        return QStringLiteral("0");
    const std::optional<double> v = LeReal(meridiano.chopped(3));
    if (!v)
        return QStringLiteral("0");
    return TextoGeral(meridiano.endsWith(u'W') && *v != 0 ? -*v : *v);
}

LeituraPontos LeTxtUsuario(const QString& arquivo, const ConfigTxtUsuario& config, const QString& meridianoProjeto,
    const QString& datumProjeto)
{
    LeituraPontos r;
    auto falha = [&](int linha, const QString& campo, const QString& valor, const QString& motivo) {
        r.falha({arquivo, linha, campo, valor, motivo});
    };
    bool ok = false;
    const int cabecalho = config.cabecalho.trimmed().isEmpty() ? 0 : config.cabecalho.trimmed().toInt(&ok);
    if (!ok && !config.cabecalho.trimmed().isEmpty()) {
        falha(0, QStringLiteral("Linhas de Cabeçalho a pular"), config.cabecalho, QStringLiteral("não é um número."));
        return r;
    }
    // the file read in blocks, a line decoded at a time: never held whole
    std::optional<LinhasRelatorio> lidas;
    try {
        lidas.emplace(arquivo);
    } catch (const Erro& e) {
        falha(0, {}, {}, e.mensagem());
        return r;
    }
    const LinhasRelatorio& linhas = *lidas;
    const std::optional<QChar> separador = config.caractere();
    std::array<int, NumCamposTxt> ordens;
    for (int c = 0; c < NumCamposTxt; ++c)
        ordens[c] = config.ordem(CampoTxt(c));
    auto usado = [&](CampoTxt c) { return ordens[std::size_t(c)] > 0; };

    // with the value 0 the first line is still skipped: stored mappings count on it
    const qsizetype primeira = std::max(0, cabecalho + 1);
    r.pontos.reserve(std::max<qsizetype>(0, linhas.size() - primeira));
    // a value repeated down the file (a method, a description, a datum) is kept once
    std::array<QString, NumCamposTxt> anteriores;
    for (qsizetype i = primeira; i < linhas.size(); ++i) {
        QStringList campos;
        try {
            campos = DivideCampos(separador, linhas[i]);
        } catch (const Erro& e) { // the file failed while it was read
            falha(0, {}, {}, e.mensagem());
            return r;
        }
        if (campos.size() < 4)
            continue;
        const int n = int(i + 1);
        auto campo = [&](CampoTxt c) {
            const int k = ordens[std::size_t(c)];
            return k >= 1 && k <= campos.size() ? campos[k - 1] : QString();
        };
        // a mapped coordinate or altitude must be there in every line; an unmapped altitude is 0
        auto numero = [&](CampoTxt c) -> long double {
            if (c == CampoTxt::Altitude && !usado(c))
                return 0;
            QString t = campo(c);
            if (!t.contains(u'.'))
                t.replace(u',', u'.'); // a decimal comma, when the comma does not separate
            if (const std::optional<double> v = LeReal(t))
                return *v;
            falha(n, Legenda(c), campo(c),
                t.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
            return 0;
        };
        tPto p;
        for (int c = 0; c < NumCamposTxt; ++c) {
            if (QString* alvo = CampoTexto(p, CampoTxt(c))) {
                QString valor = campo(CampoTxt(c));
                if (valor.isNull() != anteriores[c].isNull() || valor != anteriores[c])
                    anteriores[c] = std::move(valor);
                *alvo = anteriores[c];
            }
        }
        p.Norte = numero(CampoTxt::Norte);
        p.Este = numero(CampoTxt::Este);
        p.Cota = numero(CampoTxt::Altitude);
        if (!usado(CampoTxt::NomeOriginal))
            p.NomeOriginal = p.Nome;
        if (!usado(CampoTxt::Meridiano))
            p.MeridianoCentral = meridianoProjeto;
        if (!usado(CampoTxt::Datum))
            p.Datum = datumProjeto;
        r.pontos.append(std::move(p));
    }
    return r;
}

QString ArquivoConfigTxt()
{
    return CaminhoBase(QStringLiteral("geoimpasc.cfg"));
}

void GravaConfigTxt(const QString& caminho, const ConfigTxtUsuario& config)
{
    QStringList linhas;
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
    for (int i = 0; i < NumCamposTxt && i < linhas.size(); ++i)
        c.ordens[i] = linhas[i];
    if (linhas.size() > NumCamposTxt)
        c.cabecalho = linhas[NumCamposTxt];
    if (linhas.size() > NumCamposTxt + 1)
        c.outro = linhas[NumCamposTxt + 1];
    if (linhas.size() > NumCamposTxt + 2) {
        bool ok = false;
        const int s = linhas[NumCamposTxt + 2].trimmed().toInt(&ok);
        if (ok && s >= 0 && s <= 3)
            c.separador = SeparadorTxt(s);
    }
    return c;
}

QString ConverteTxtUsuario(AssistenteTextoUsuario& assistente, const OpcoesAssistente& opcoes)
{
    tPontos pontos;
    if (!ExecutaAssistente(assistente, pontos, QString::fromUtf8(TiposArquivo::TxtUsuario), QString(), opcoes))
        return {};
    if (!AceitaFusoDosPontos(assistente, pontos, opcoes))
        return {};
    if (pontos.isEmpty())
        throw ErroImportacao(
            {{assistente.arquivoTexto(), 0, {}, {}, QStringLiteral("nenhum ponto encontrado no arquivo.")}});
    const QString xyz = ArquivoXyz(assistente.arquivoTexto());
    GravaXyz(pontos, xyz);
    return xyz;
}
