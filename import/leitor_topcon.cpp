#include "import/leitor_topcon.h"

#include "import/metodos_levantamento.h"
#include "import/relatorio_xml.h"

#include <QHash>
#include <cstring>
#include <vector>

namespace
{

// The labels of one edition of the dump (UTF-8).
struct RotulosTopcon {
    const char* observacoes;
    const char* ocupacoes;
    const char* pontos;
    const char* nome;
    const char* doPonto;
    const char* aoPonto;
    const char* altitude;
    const char* norte;
    const char* este;
    const char* sigmaNorte;
    const char* sigmaEste;
    const char* sigmaCota;
    const char* codigo;
    const char* controle;
    const char* ambos;
    const char* solucao;
    const char* satelites;
    const char* metodo;
    const char* distancia;
    const char* duracao;
    const char* inicio;
    const char* nomeOcupacao;
    const char* longitude;
};

constexpr RotulosTopcon Ingles {"GPS Obs", "GPS Occupations", "Points", "Name", "Point From", "Point To",
    "Ell.Height (m)", "Grid Northing (m)", "Grid Easting (m)", "Std Dev n (m)", "Std Dev e (m)", "Std Dev u (m)",
    "Code", "Control", "Both", "Solution Type", "GPS Satellites", "Method", "Distance (m)", "Duration", "Start Time",
    "Point Name", "Longitude"};

constexpr RotulosTopcon Portugues {"Obs GPS", "Ocupações GPS", "Pontos", "Nome", "Do Ponto", "Ao Ponto", "Alt Elip (m)",
    "Malha Norte (m)", "Malha Este (m)", "Desv Padrão n (m)", "Desv Padrão e (m)", "Desv Padrão u (m)", "Código",
    "Controle", "Ambos", "Tipo Solução", "Satélites GPS", "Método", "Distancia (m)", "Duração", "Hora Início",
    "Nome Ponto", "Longitude"};

constexpr const char* RotuloDatum = "Datum";

enum class Tabela { Outra, Observacoes, Ocupacoes, Pontos };

// The value of a label: any attribute of an element holding it, as Name="…" holds the column.
bool TemRotulo(const pugi::xml_node& no, const char* rotulo)
{
    for (const pugi::xml_attribute& a : no.attributes())
        if (std::strcmp(a.value(), rotulo) == 0)
            return true;
    return false;
}

// One row of a table: its cells, each an element whose attribute names the column.
class LinhaTabela
{
public:
    explicit LinhaTabela(const pugi::xml_node& linha)
        : m_linha(linha)
    {
        PercorreElementos(linha, [this](const pugi::xml_node& n) {
            if (n.first_attribute())
                m_celulas.push_back(n);
            return true;
        });
    }
    const pugi::xml_node& no() const { return m_linha; }
    pugi::xml_node celula(const char* rotulo) const
    {
        for (const pugi::xml_node& c : m_celulas)
            if (TemRotulo(c, rotulo))
                return c;
        return {};
    }

private:
    pugi::xml_node m_linha;
    std::vector<pugi::xml_node> m_celulas;
};

struct TabelaLida {
    Tabela tipo = Tabela::Outra;
    pugi::xml_node tab;
    std::vector<LinhaTabela> linhas;
};

QString DatumTopcon(const QString& nome)
{
    QString d = nome.toUpper();
    if (d.contains(u"SAD"))
        d = QStringLiteral("SAD-69");
    if (d.contains(u"SIRGAS"))
        d = QStringLiteral("SIRGAS2000");
    return d;
}

class LeituraTopcon
{
public:
    LeituraTopcon(const QString& arquivo, QStringList* avisos)
        : m_arquivo(arquivo)
        , m_xml(arquivo)
        , m_avisos(avisos)
    {
    }

    LeituraPontos le()
    {
        if (!m_xml.analisa()) {
            m_r.erros.append(m_xml.erro());
            return std::move(m_r);
        }
        separaTabelas();
        const TabelaLida* pontos = nullptr;
        for (const TabelaLida& t : m_tabelas)
            if (t.tipo == Tabela::Pontos && !pontos)
                pontos = &t;
        if (!pontos) {
            m_r.erros.append({m_arquivo, 0, {}, {},
                QStringLiteral("o arquivo não tem a tabela de pontos (<Tab Name=\"%1\">).")
                    .arg(QString::fromUtf8(m_rotulos->pontos))});
            return std::move(m_r);
        }
        lePontos(*pontos);
        // the observations set the occupation's data, the occupations fill what is still empty
        for (const Tabela tipo : {Tabela::Observacoes, Tabela::Ocupacoes})
            for (const TabelaLida& t : m_tabelas)
                if (t.tipo == tipo)
                    leOcupacoes(t);
        if (m_r.erros.isEmpty())
            retiraSemCoordenadas();
        return std::move(m_r);
    }

private:
    // The tables in file order, each row under the table whose tab comes last before it.
    void separaTabelas()
    {
        const pugi::xml_document& doc = m_xml.documento();
        bool ingles = false;
        PercorreElementos(doc, [&](const pugi::xml_node& n) {
            if (!ingles && std::strcmp(n.name(), "Tab") == 0 && std::strcmp(n.attribute("Name").value(), "Points") == 0)
                ingles = true;
            return !ingles;
        });
        m_rotulos = ingles ? &Ingles : &Portugues;
        PercorreElementos(doc, [&](const pugi::xml_node& n) {
            if (m_datum.isNull() && TemRotulo(n, RotuloDatum))
                m_datum = DatumTopcon(TextoCampoXml(n.child_value()));
            if (std::strcmp(n.name(), "Tab") == 0) {
                const char* nome = n.attribute("Name").value();
                TabelaLida t;
                t.tab = n;
                if (std::strcmp(nome, m_rotulos->observacoes) == 0)
                    t.tipo = Tabela::Observacoes;
                else if (std::strcmp(nome, m_rotulos->ocupacoes) == 0)
                    t.tipo = Tabela::Ocupacoes;
                else if (std::strcmp(nome, m_rotulos->pontos) == 0)
                    t.tipo = Tabela::Pontos;
                m_tabelas.push_back(std::move(t));
                return true;
            }
            if (std::strcmp(n.name(), "Line") == 0) {
                if (!m_tabelas.empty())
                    m_tabelas.back().linhas.emplace_back(n);
                return false;
            }
            return true;
        });
        if (m_datum.isNull())
            m_datum = QStringLiteral("");
    }

    void falha(const pugi::xml_node& no, const char* rotulo, const QString& valor, const QString& motivo)
    {
        m_r.erros.append({m_arquivo, m_xml.linha(no), QString::fromUtf8(rotulo), valor, motivo});
    }

    // A column the table must have: a fault naming it when no row holds it.
    bool exigeColuna(const TabelaLida& t, const char* rotulo)
    {
        for (const LinhaTabela& l : t.linhas)
            if (l.celula(rotulo))
                return true;
        falha(t.tab, rotulo, QString(),
            QStringLiteral("coluna não encontrada na tabela \"%1\".")
                .arg(QString::fromUtf8(t.tab.attribute("Name").value())));
        return false;
    }

    // The cell's text, commas turned into points as in every number of the dump.
    static QString valor(const LinhaTabela& l, const char* rotulo)
    {
        QString t = TextoCampoXml(l.celula(rotulo).child_value());
        return t.replace(u',', u'.');
    }
    // The cell's text as written (names, codes).
    static QString texto(const LinhaTabela& l, const char* rotulo)
    {
        return TextoCampoXml(l.celula(rotulo).child_value());
    }

    // An empty or missing cell counts 0.
    long double numero(const LinhaTabela& l, const char* rotulo)
    {
        const pugi::xml_node c = l.celula(rotulo);
        const QString t = TextoCampoXml(c.child_value());
        if (t.isEmpty())
            return 0;
        if (const std::optional<double> v = NumeroXml(t))
            return *v;
        falha(c, rotulo, t, QStringLiteral("não é um número."));
        return 0;
    }

    int ponto(const QString& nome)
    {
        const auto i = m_indice.constFind(nome);
        if (i != m_indice.constEnd())
            return *i;
        tPto p;
        p.Nome = nome;
        m_r.pontos.append(std::move(p));
        m_indice.insert(nome, int(m_r.pontos.size() - 1));
        return int(m_r.pontos.size() - 1);
    }

    void lePontos(const TabelaLida& t)
    {
        const RotulosTopcon& r = *m_rotulos;
        bool colunas = true;
        for (const char* rotulo : {r.nome, r.norte, r.este, r.altitude})
            colunas = exigeColuna(t, rotulo) && colunas;
        if (!colunas)
            return;
        m_r.pontos.reserve(qsizetype(t.linhas.size()));
        m_indice.reserve(qsizetype(t.linhas.size()));
        for (const LinhaTabela& l : t.linhas) {
            const QString nome = texto(l, r.nome);
            if (nome.isEmpty()) {
                falha(l.celula(r.nome) ? l.celula(r.nome) : l.no(), r.nome, nome, QStringLiteral("em branco."));
                continue;
            }
            tPto& p = m_r.pontos[ponto(nome)];
            AtribuiSeVazio(p.PontoOrigem, texto(l, r.doPonto));
            p.Cota = numero(l, r.altitude);
            p.Norte = numero(l, r.norte);
            p.Este = numero(l, r.este);
            p.SigmaNorte = valor(l, r.sigmaNorte);
            p.SigmaEste = valor(l, r.sigmaEste);
            p.SigmaCota = valor(l, r.sigmaCota);
            p.Descricao = texto(l, r.codigo);
            p.Controle = texto(l, r.controle);
            p.TipoSolucao = texto(l, r.solucao);
            const QString longitude = texto(l, r.longitude);
            try {
                p.MeridianoCentral = longitude.isEmpty() ? QString() : MeridianoDaLongitude(longitude);
            } catch (const Erro&) {
                falha(l.celula(r.longitude), r.longitude, longitude, QStringLiteral("não é uma longitude em graus."));
            }
            p.Datum = m_datum;
        }
    }

    void leOcupacoes(const TabelaLida& t)
    {
        const RotulosTopcon& r = *m_rotulos;
        const bool observacao = t.tipo == Tabela::Observacoes;
        if (observacao ? !(exigeColuna(t, r.doPonto) && exigeColuna(t, r.aoPonto)) : !exigeColuna(t, r.nomeOcupacao))
            return;
        for (const LinhaTabela& l : t.linhas) {
            QString ocupado = texto(l, observacao ? r.aoPonto : r.nomeOcupacao);
            if (ocupado.isEmpty())
                continue;
            QString base = texto(l, r.doPonto);
            if (observacao) {
                // an observation towards a control point occupied its other end
                const auto i = m_indice.constFind(ocupado);
                if (i != m_indice.constEnd()
                    && m_r.pontos[*i].Controle.compare(QString::fromUtf8(r.ambos), Qt::CaseInsensitive) == 0)
                    std::swap(ocupado, base);
            }
            tPto& p = m_r.pontos[ponto(ocupado)];
            const QString valores[] = {base, valor(l, r.satelites), texto(l, r.solucao), texto(l, r.metodo),
                valor(l, r.distancia), valor(l, r.duracao), valor(l, r.inicio)};
            QString* campos[] = {&p.PontoOrigem, &p.Satelites, &p.TipoSolucao, &p.MetodoGps, &p.LinhaBase,
                &p.TempoRastreio, &p.DataOcupacao};
            for (int k = 0; k < 7; ++k) {
                if (observacao)
                    *campos[k] = valores[k];
                else
                    AtribuiSeVazio(*campos[k], valores[k]);
            }
        }
    }

    // A point with no coordinates would land at (0, 0): it is left out and named.
    void retiraSemCoordenadas()
    {
        QStringList fora;
        tPontos mantidos;
        mantidos.reserve(m_r.pontos.size());
        for (tPto& p : m_r.pontos) {
            if (p.Este == 0 && p.Norte == 0)
                fora << p.Nome;
            else
                mantidos.append(std::move(p));
        }
        m_r.pontos = std::move(mantidos);
        if (fora.isEmpty() || !m_avisos)
            return;
        constexpr int Mostrados = 20;
        QString nomes = fora.mid(0, Mostrados).join(QStringLiteral(", "));
        if (fora.size() > Mostrados)
            nomes += QStringLiteral(" e mais %1").arg(fora.size() - Mostrados);
        m_avisos->append(QStringLiteral("%1 ponto(s) sem coordenadas (Este e Norte 0) não serão importados: %2.")
                             .arg(fora.size())
                             .arg(nomes));
    }

    QString m_arquivo;
    RelatorioXml m_xml;
    QStringList* m_avisos;
    const RotulosTopcon* m_rotulos = &Ingles;
    QString m_datum;
    std::vector<TabelaLida> m_tabelas;
    LeituraPontos m_r;
    QHash<QString, int> m_indice;
};

} // namespace

LeituraPontos LeTopconXml(const QString& arquivo, QStringList* avisos)
{
    return LeituraTopcon(arquivo, avisos).le();
}

QString ConverteTopconXml(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes,
    const std::function<void(const QString&)>& avisa)
{
    const auto leitor = [&](const QString& a) {
        QStringList avisos;
        LeituraPontos r = LeTopconXml(a, &avisos);
        if (avisa && r.erros.isEmpty() && !r.pontos.isEmpty() && !avisos.isEmpty())
            avisa(avisos.join(u'\n'));
        return r;
    };
    return ImportaRelatorio(arquivo, QString::fromUtf8(TiposArquivo::XmlTopcon), leitor, assistente, opcoes);
}
