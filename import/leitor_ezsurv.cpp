#include "import/leitor_ezsurv.h"

#include "geodesy/tempo_gps.h"
#include "geodesy/utm.h"
#include "import/metodos_levantamento.h"
#include "import/relatorio_xml.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{

bool Nome(const pugi::xml_node& no, const char* nome)
{
    return std::strcmp(no.name(), nome) == 0;
}

// Whether the element stands inside the section `secao` ("Sites", "SiteOccupations", "Baselines").
bool NaSecao(const pugi::xml_node& no, const char* secao)
{
    for (pugi::xml_node n = no.parent(); n; n = n.parent())
        if (Nome(n, secao))
            return true;
    return false;
}

// The first element named `nome` below `raiz` (in document order), or none.
pugi::xml_node Abaixo(const pugi::xml_node& raiz, const char* nome)
{
    pugi::xml_node achado;
    PercorreElementos(raiz, [&](const pugi::xml_node& n) {
        if (!achado && Nome(n, nome))
            achado = n;
        return !achado;
    });
    return achado;
}

// The attribute on the element itself, else on the first element below it that has it.
pugi::xml_attribute AtributoDoBloco(const pugi::xml_node& bloco, const char* nome)
{
    pugi::xml_attribute a = bloco.attribute(nome);
    if (a)
        return a;
    PercorreElementos(bloco, [&](const pugi::xml_node& n) {
        if (!a)
            a = n.attribute(nome);
        return !a;
    });
    return a;
}

// The element of the block (itself or one below it) that holds the attribute; the block for none.
pugi::xml_node ElementoDoAtributo(const pugi::xml_node& bloco, const pugi::xml_attribute& atributo)
{
    pugi::xml_node achado = bloco;
    PercorreElementos(bloco, [&](const pugi::xml_node& n) {
        for (const pugi::xml_attribute& a : n.attributes())
            if (a == atributo)
                achado = n;
        return achado == bloco;
    });
    return achado;
}

// Hours, minutes and seconds of a duration ("01:00:00"): to the millisecond, then whole seconds
// as a time text shows them (59.9996 s is "00:01:00", 59.9994 s "00:00:59").
QString TextoDuracao(double segundos)
{
    const qint64 s = std::llround(segundos * 1000) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// An occupation of a site, from its start and end GPS times.
struct Ocupacao {
    QString uid;
    QString sitio;
    QString duracao;
    QString data;
};

// A baseline as seen from its rover: the base occupation and the 3D distance.
struct LinhaBaseEzsurv {
    QString ocupacaoBase;
    QString distancia;
};

class LeituraEzsurv
{
public:
    LeituraEzsurv(const QString& arquivo, const ProjetoGeodesico& projeto)
        : m_arquivo(arquivo)
        , m_xml(arquivo)
        , m_projeto(projeto)
    {
    }

    LeituraPontos le()
    {
        if (!m_xml.lido()) {
            m_r.falha(m_xml.erro());
            return std::move(m_r);
        }
        if (!m_xml.texto().contains("\"GTR Processor\"")) {
            m_r.falha({m_arquivo, 0, {}, {}, MensagemEzsurvInvalido, true});
            return std::move(m_r);
        }
        if (!m_xml.analisa()) {
            m_r.falha(m_xml.erro());
            return std::move(m_r);
        }
        if (m_projeto.meridiano.trimmed().isEmpty()) {
            m_r.falha({m_arquivo, 0, {}, {},
                QStringLiteral("escolha o meridiano central do projeto: os pontos são projetados nele.")});
            return std::move(m_r);
        }
        try {
            m_projecao.emplace(
                ElipsoideDoDatum(m_projeto.itemDatum), FatorEscalaUtm, ValorMeridianoCentral(m_projeto.meridiano));
            m_meridiano = QString::number(MeridianoCentral(m_projeto.meridiano));
        } catch (const Erro& e) {
            m_r.falha({m_arquivo, 0, {}, {}, e.mensagem()});
            return std::move(m_r);
        }
        m_datum = NomeDatum(m_projeto.itemDatum);
        // first every occupation and baseline, then the sites, each from its own section: a base is
        // found wherever it stands
        qsizetype sitios = 0;
        PercorreElementos(m_xml.documento(), [this, &sitios](const pugi::xml_node& n) {
            if (Nome(n, "SiteOccupation") && NaSecao(n, "SiteOccupations")) {
                leOcupacao(n);
                return false;
            }
            if (Nome(n, "Baseline") && NaSecao(n, "Baselines")) {
                leLinhaBase(n);
                return false;
            }
            if (Nome(n, "Site") && NaSecao(n, "Sites")) {
                ++sitios;
                return false;
            }
            return true;
        });
        m_r.pontos.reserve(sitios);
        m_indice.reserve(sitios);
        m_nomeSitio.reserve(sitios);
        const LoteBlocosGnss lote(sitios + 16); // every site gets a block of its own
        PercorreElementos(m_xml.documento(), [this](const pugi::xml_node& n) {
            if (Nome(n, "Site") && NaSecao(n, "Sites")) {
                leSitio(n);
                return false;
            }
            return !Nome(n, "SiteOccupations") && !Nome(n, "Baselines");
        });
        for (tPto& p : m_r.pontos) {
            const auto b = m_linhasBase.constFind(p.Gnss->UidOcupacao);
            if (p.Gnss->UidOcupacao.isEmpty() || b == m_linhasBase.constEnd())
                continue;
            tGnssPto& g = p.Gnss.edita();
            g.LinhaBase = b->distancia;
            const auto base = m_ocupacoes.constFind(b->ocupacaoBase);
            if (base != m_ocupacoes.constEnd())
                g.PontoOrigem = m_nomeSitio.value(base->sitio);
        }
        return std::move(m_r);
    }

private:
    void falha(const pugi::xml_node& no, const char* campo, const QString& valor, const QString& motivo)
    {
        m_r.falha({m_arquivo, m_xml.linha(no), QString::fromUtf8(campo), valor, motivo});
    }

    // A number attribute of the element; a fault when present and not a number.
    std::optional<double> numero(const pugi::xml_node& no, const char* atributo, bool obrigatorio)
    {
        const QString t = TextoCampoXml(no.attribute(atributo).value());
        if (t.isEmpty() && !obrigatorio)
            return std::nullopt;
        const std::optional<double> v = NumeroXml(t);
        if (!v)
            falha(no, atributo, t, t.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
        return v;
    }

    void leOcupacao(const pugi::xml_node& bloco)
    {
        Ocupacao o;
        o.sitio = TextoCampoXml(Abaixo(bloco, "ReferenceSite").attribute("Uid").value());
        o.uid = TextoCampoXml(Abaixo(bloco, "Id").attribute("Uid").value());
        const pugi::xml_node inicio = Abaixo(bloco, "StartTime");
        const pugi::xml_node fim = Abaixo(bloco, "EndTime");
        // a time missing or not a number leaves the duration and the date empty
        const auto tempo = [](const pugi::xml_node& no, const char* atributo) {
            return NumeroXml(TextoCampoXml(no.attribute(atributo).value()));
        };
        const auto semana = tempo(inicio, "GPSWeek");
        const auto segundo = tempo(inicio, "GPSSecond");
        const auto segundoFim = tempo(fim, "GPSSecond");
        // an occupation across the week's end counts its seconds in the end week
        const auto semanaFim = fim.attribute("GPSWeek") ? tempo(fim, "GPSWeek") : semana;
        if (semana && segundo && segundoFim && semanaFim) {
            const double duracao = (*semanaFim - *semana) * SegundosSemanaGps + *segundoFim - *segundo;
            if (std::abs(*semana) < 1e5 && std::abs(duracao) < 1e9) {
                o.duracao = m_duracoes.compartilha(TextoDuracao(std::max(duracao, 0.0)));
                o.data = UtcDoTempoGps(int(*semana), *segundo).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            } else {
                falha(inicio, "GPSWeek", QString::number(*semana), QStringLiteral("tempo GPS fora do intervalo."));
            }
        }
        if (!o.sitio.isEmpty() && !m_ocupacaoDoSitio.contains(o.sitio))
            m_ocupacaoDoSitio.insert(o.sitio, o.uid);
        if (!o.uid.isEmpty() && !m_ocupacoes.contains(o.uid))
            m_ocupacoes.insert(o.uid, o);
    }

    void leLinhaBase(const pugi::xml_node& bloco)
    {
        const pugi::xml_node ocupacoes = Abaixo(bloco, "BaselineOccupations");
        const pugi::xml_node onde = ocupacoes ? ocupacoes : bloco;
        const pugi::xml_node remota = Abaixo(onde, "Remote");
        const QString rover = TextoCampoXml(AtributoDoBloco(remota, "Uid").value());
        if (!remota || rover.isEmpty() || m_linhasBase.contains(rover))
            return;
        LinhaBaseEzsurv l;
        const pugi::xml_node base = Abaixo(onde, "Base");
        if (base)
            l.ocupacaoBase = TextoCampoXml(AtributoDoBloco(base, "Uid").value());
        const pugi::xml_node resultado = Abaixo(onde, "Result");
        l.distancia = TextoCampoXml(resultado.attribute("Distance3D").value());
        m_linhasBase.insert(rover, l);
    }

    void leSitio(const pugi::xml_node& sitio)
    {
        // the site's uid stands beside its name
        const pugi::xml_attribute atributoNome = AtributoDoBloco(sitio, "Name");
        const QString nome = TextoCampoXml(atributoNome.value());
        const pugi::xml_node noNome = ElementoDoAtributo(sitio, atributoNome);
        const QString uid = TextoCampoXml(noNome.attribute("Uid").value());
        if (nome.isEmpty()) {
            falha(sitio, "Name", nome, QStringLiteral("sítio sem nome."));
            return;
        }
        if (!uid.isEmpty())
            m_nomeSitio.insert(uid, nome);
        const int i = AdicionaPontoIndexado(nome, m_r.pontos, m_indice);
        tPto& p = m_r.pontos[i];
        p.NomeOriginal = nome;
        tGnssPto& g = p.Gnss.edita();
        g.UidSitio = uid;
        const pugi::xml_node posicao = Abaixo(sitio, "Position");
        if (!posicao) {
            falha(sitio, "Position", QString(), QStringLiteral("sítio \"%1\" sem posição.").arg(nome));
            return;
        }
        const auto latitude = numero(posicao, "Latitude", true);
        const auto longitude = numero(posicao, "Longitude", true);
        const auto altitude = numero(posicao, "EllHeight", true);
        p.Cota = altitude.value_or(0);
        if (latitude && longitude) {
            if (std::abs(*latitude) > 80 || std::abs(*longitude) > 180) {
                falha(posicao, "Latitude", QStringLiteral("%1 %2").arg(*latitude).arg(*longitude),
                    QStringLiteral("posição geográfica fora do intervalo."));
            } else {
                const PontoUtm u = m_projecao->Direta(*latitude, *longitude);
                p.Este = u.este;
                p.Norte = u.norte;
            }
        }
        const pugi::xml_node desvio = Abaixo(sitio, "StandardDeviation");
        p.SigmaNorte = m_repetidos.campo(desvio.attribute("Latitude").value());
        p.SigmaEste = m_repetidos.campo(desvio.attribute("Longitude").value());
        p.SigmaCota = m_repetidos.campo(desvio.attribute("Height").value());
        // of the site's own opening line, never of an element inside it
        g.TipoSolucao = m_repetidos.campo(sitio.attribute("SolutionType").value());
        g.MetodoGps = m_repetidos.campo(sitio.attribute("Source").value());
        g.MeridianoCentral = m_meridiano;
        g.Datum = m_datum;
        const QString ocupacao = m_ocupacaoDoSitio.value(uid);
        const auto o = m_ocupacoes.constFind(ocupacao);
        if (!ocupacao.isEmpty() && o != m_ocupacoes.constEnd()) {
            g.UidOcupacao = ocupacao;
            if (!o->data.isEmpty()) { // times that are not numbers leave a site met before as it was
                g.TempoRastreio = o->duracao;
                g.DataOcupacao = o->data;
            }
        }
    }

    QString m_arquivo;
    RelatorioXml m_xml;
    ProjetoGeodesico m_projeto;
    std::optional<ProjecaoUtm> m_projecao;
    QString m_meridiano, m_datum;
    LeituraPontos m_r;
    CamposRepetidosXml m_repetidos; // sigmas, solution, source: shared by the points
    TextosRepetidos m_duracoes;
    QHash<QString, int> m_indice; // point name → index
    QHash<QString, QString> m_ocupacaoDoSitio; // site uid → its first occupation's uid
    QHash<QString, Ocupacao> m_ocupacoes; // occupation uid → occupation
    QHash<QString, LinhaBaseEzsurv> m_linhasBase; // rover occupation uid → its baseline
    QHash<QString, QString> m_nomeSitio; // site uid → name
};

} // namespace

LeituraPontos LeEzsurvXml(const QString& arquivo, const ProjetoGeodesico& projeto)
{
    return LeituraEzsurv(arquivo, projeto).le();
}

QString ConverteEzsurvXml(const QString& arquivo, const ProjetoGeodesico& projeto, AssistenteImportacao& assistente,
    const OpcoesAssistente& opcoes)
{
    return ImportaRelatorio(
        arquivo, QString::fromUtf8(TiposArquivo::XmlEzsurv), [&](const QString& a) { return LeEzsurvXml(a, projeto); },
        assistente, opcoes);
}
