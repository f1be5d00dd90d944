#include "import/leitor_topcon.h"
#include "geodesy/datum.h"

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

// A row of a table (the text from "<Line>" to "</Line>"), parsed on its own: a dump of many
// thousand points is never held as one tree.
class LinhaTabela
{
public:
    // False when the row is not well-formed XML.
    bool carrega(const QByteArray& texto, qsizetype inicio, qsizetype tamanho)
    {
        m_inicio = inicio;
        m_celulas.clear();
        if (!m_doc.load_buffer(texto.constData() + inicio, size_t(tamanho),
                (pugi::parse_default | pugi::parse_embed_pcdata) & ~pugi::parse_eol, pugi::encoding_utf8))
            return false;
        PercorreElementos(m_doc, [this](const pugi::xml_node& n) {
            for (const pugi::xml_attribute& a : n.attributes())
                m_celulas.emplace_back(a.value(), n);
            return true;
        });
        return true;
    }
    // The cell of a column: the first element holding the label in an attribute.
    pugi::xml_node celula(const char* rotulo) const
    {
        for (const auto& [valor, no] : m_celulas)
            if (std::strcmp(valor, rotulo) == 0)
                return no;
        return {};
    }
    // The offset in the file of an element of the row (of the row itself for none).
    qsizetype deslocamento(const pugi::xml_node& no) const
    {
        const std::ptrdiff_t d = no ? no.offset_debug() : 0;
        return m_inicio + std::max<std::ptrdiff_t>(d, 0);
    }

private:
    pugi::xml_document m_doc;
    qsizetype m_inicio = 0;
    std::vector<std::pair<const char*, pugi::xml_node>> m_celulas; // attribute value → its element
};

// A table: its tab's offset and name, and where each of its rows stands in the text.
struct TabelaLida {
    Tabela tipo = Tabela::Outra;
    QByteArray nome;
    qsizetype inicio = 0;
    std::vector<std::pair<qsizetype, qsizetype>> linhas; // offset and length
};

// The next tag `<nome` (followed by a blank, '>' or '/') from `de`, or -1.
qsizetype ProximaTag(const QByteArray& texto, const char* nome, qsizetype de)
{
    const qsizetype n = qsizetype(std::strlen(nome));
    for (qsizetype i = texto.indexOf(nome, de); i >= 0; i = texto.indexOf(nome, i + n)) {
        const char c = i + n < texto.size() ? texto[i + n] : '\0';
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return i;
    }
    return -1;
}

// The value of an attribute in a tag's text, as written.
QByteArray AtributoTag(QByteArrayView tag, const char* nome)
{
    const QByteArray procura = QByteArray(" ") + nome + "=\"";
    const qsizetype i = tag.indexOf(procura);
    if (i < 0)
        return {};
    const qsizetype inicio = i + procura.size();
    const qsizetype fim = tag.indexOf('"', inicio);
    return (fim < 0 ? tag.sliced(inicio) : tag.sliced(inicio, fim - inicio)).toByteArray();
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
        if (!m_xml.lido()) {
            m_r.falha(m_xml.erro());
            return std::move(m_r);
        }
        if (!separaTabelas())
            return std::move(m_r);
        const TabelaLida* pontos = nullptr;
        for (const TabelaLida& t : m_tabelas)
            if (t.tipo == Tabela::Pontos && !pontos)
                pontos = &t;
        if (!pontos) {
            m_r.falha({m_arquivo, 0, {}, {},
                QStringLiteral("o arquivo não tem a tabela de pontos (<Tab Name=\"%1\">).")
                    .arg(QString::fromUtf8(m_rotulos->pontos))});
            return std::move(m_r);
        }
        // every point gets a block of its own, most of them from the table of points
        const LoteBlocosGnss lote(qsizetype(pontos->linhas.size()) + 16);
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
    // The tables in file order, each row under the table whose tab comes last before it; false
    // with the fault when a row does not end.
    bool separaTabelas()
    {
        const QByteArray& texto = m_xml.texto();
        qsizetype tab = ProximaTag(texto, "<Tab", 0);
        qsizetype linha = ProximaTag(texto, "<Line", 0);
        while (tab >= 0 || linha >= 0) {
            if (tab >= 0 && (linha < 0 || tab < linha)) {
                const qsizetype fim = texto.indexOf('>', tab);
                TabelaLida t;
                t.inicio = tab;
                t.nome = AtributoTag(
                    fim < 0 ? QByteArrayView(texto).sliced(tab) : QByteArrayView(texto).sliced(tab, fim - tab), "Name");
                m_tabelas.push_back(std::move(t));
                tab = ProximaTag(texto, "<Tab", tab + 4);
                continue;
            }
            const qsizetype fimTag = texto.indexOf('>', linha);
            if (fimTag < 0 || texto[fimTag - 1] == '/') { // an empty row
                linha = fimTag < 0 ? -1 : ProximaTag(texto, "<Line", fimTag);
                continue;
            }
            const qsizetype fim = texto.indexOf("</Line>", fimTag);
            if (fim < 0) {
                m_r.falha({m_arquivo, m_xml.linhaDoDeslocamento(linha), {}, {},
                    QStringLiteral("linha de tabela sem \"</Line>\".")});
                return false;
            }
            if (!m_tabelas.empty())
                m_tabelas.back().linhas.emplace_back(linha, fim + 7 - linha);
            linha = ProximaTag(texto, "<Line", fim + 7);
            if (tab >= 0 && tab < linha) // a tab inside the row
                tab = ProximaTag(texto, "<Tab", fim + 7);
        }
        bool ingles = false;
        for (const TabelaLida& t : m_tabelas)
            ingles = ingles || t.nome == Ingles.pontos;
        m_rotulos = ingles ? &Ingles : &Portugues;
        for (TabelaLida& t : m_tabelas) {
            if (t.nome == m_rotulos->observacoes)
                t.tipo = Tabela::Observacoes;
            else if (t.nome == m_rotulos->ocupacoes)
                t.tipo = Tabela::Ocupacoes;
            else if (t.nome == m_rotulos->pontos)
                t.tipo = Tabela::Pontos;
        }
        m_datum = leDatum();
        return true;
    }

    // The datum: the text of the first element that holds the label "Datum", as written, its
    // commas made points as in every value of the dump.
    QString leDatum()
    {
        const QByteArray& texto = m_xml.texto();
        const qsizetype rotulo = texto.indexOf(QByteArray("\"") + RotuloDatum + "\"");
        const qsizetype inicio = rotulo < 0 ? -1 : texto.lastIndexOf('<', rotulo);
        const qsizetype fechamento = inicio < 0 ? -1 : texto.indexOf("</", rotulo);
        const qsizetype fim = fechamento < 0 ? -1 : texto.indexOf('>', fechamento);
        pugi::xml_document doc;
        if (fim < 0
            || !doc.load_buffer(texto.constData() + inicio, size_t(fim + 1 - inicio),
                pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8))
            return QStringLiteral("");
        return TextoCampoXml(doc.first_child().child_value()).replace(u',', u'.');
    }

    // Parses a row of the table; a fault when it is not XML.
    bool carrega(const std::pair<qsizetype, qsizetype>& linha)
    {
        if (m_linha.carrega(m_xml.texto(), linha.first, linha.second))
            return true;
        m_r.falha({m_arquivo, m_xml.linhaDoDeslocamento(linha.first), {}, {},
            QStringLiteral("linha de tabela que não é XML válido.")});
        return false;
    }

    void falha(const pugi::xml_node& no, const char* rotulo, const QString& valor, const QString& motivo)
    {
        m_r.falha(
            {m_arquivo, m_xml.linhaDoDeslocamento(m_linha.deslocamento(no)), QString::fromUtf8(rotulo), valor, motivo});
    }

    // Columns the table must have: a fault naming each that no row held.
    void exigeColunas(const TabelaLida& t, std::initializer_list<std::pair<const char*, bool>> colunas)
    {
        for (const auto& [rotulo, achada] : colunas)
            if (!achada && !t.linhas.empty())
                m_r.falha({m_arquivo, m_xml.linhaDoDeslocamento(t.inicio), QString::fromUtf8(rotulo), {},
                    QStringLiteral("coluna não encontrada na tabela \"%1\".").arg(QString::fromUtf8(t.nome))});
    }

    // The value of a cell: its text with every comma turned into a point, as the dump's numbers
    // need it; names and codes alike.
    static QString valor(const pugi::xml_node& celula)
    {
        QString t = TextoCampoXml(celula.child_value());
        return t.replace(u',', u'.');
    }
    QString valor(const char* rotulo) const { return valor(m_linha.celula(rotulo)); }
    // The same for a column whose values repeat from row to row: one copy shared by the points.
    QString repetido(const char* rotulo) { return m_repetidos.campo(m_linha.celula(rotulo).child_value()); }

    // A coordinate or the height of a row: an empty or missing cell is a fault, never 0.
    long double numero(const char* rotulo)
    {
        const pugi::xml_node c = m_linha.celula(rotulo);
        const QString t = TextoCampoXml(c.child_value());
        if (const std::optional<double> v = t.isEmpty() ? std::nullopt : NumeroXml(t))
            return *v;
        if (!c) // a fault only when other rows have the column (a column no row has is one fault)
            m_ausentes.emplace_back(rotulo, m_xml.linhaDoDeslocamento(m_linha.deslocamento(c)));
        else
            falha(c, rotulo, t, t.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
        return 0;
    }

    int ponto(const QString& nome) { return AdicionaPontoIndexado(nome, m_r.pontos, m_indice); }

    void lePontos(const TabelaLida& t)
    {
        const RotulosTopcon& r = *m_rotulos;
        bool nomes = false, norte = false, este = false, altitude = false;
        m_r.pontos.reserve(qsizetype(t.linhas.size()));
        m_indice.reserve(qsizetype(t.linhas.size()));
        for (const auto& linha : t.linhas) {
            if (!carrega(linha))
                return;
            const pugi::xml_node celulaNome = m_linha.celula(r.nome);
            nomes = nomes || celulaNome;
            norte = norte || m_linha.celula(r.norte);
            este = este || m_linha.celula(r.este);
            altitude = altitude || m_linha.celula(r.altitude);
            const QString nome = valor(celulaNome);
            if (nome.isEmpty()) {
                if (celulaNome)
                    falha(celulaNome, r.nome, nome, QStringLiteral("em branco."));
                continue;
            }
            tPto& p = m_r.pontos[ponto(nome)];
            tGnssPto& g = p.Gnss.edita();
            AtribuiSeVazio(g.PontoOrigem, repetido(r.doPonto));
            p.Cota = numero(r.altitude);
            p.Norte = numero(r.norte);
            p.Este = numero(r.este);
            p.SigmaNorte = repetido(r.sigmaNorte);
            p.SigmaEste = repetido(r.sigmaEste);
            p.SigmaCota = repetido(r.sigmaCota);
            p.Descricao = repetido(r.codigo);
            g.Controle = repetido(r.controle);
            g.TipoSolucao = repetido(r.solucao);
            const QString longitude = valor(r.longitude);
            try {
                g.MeridianoCentral
                    = longitude.isEmpty() ? QString() : m_meridianos.compartilha(MeridianoDaLongitude(longitude));
            } catch (const Erro&) {
                falha(m_linha.celula(r.longitude), r.longitude, longitude,
                    QStringLiteral("não é uma longitude em graus."));
            }
            g.Datum = m_datum;
        }
        exigeColunas(t, {{r.nome, nomes}, {r.norte, norte}, {r.este, este}, {r.altitude, altitude}});
        for (const auto& [rotulo, linha] : m_ausentes)
            if ((rotulo == r.norte && norte) || (rotulo == r.este && este) || (rotulo == r.altitude && altitude))
                m_r.falha({m_arquivo, linha, QString::fromUtf8(rotulo), {},
                    QStringLiteral("célula ausente na linha do ponto.")});
        m_ausentes.clear();
    }

    void leOcupacoes(const TabelaLida& t)
    {
        const RotulosTopcon& r = *m_rotulos;
        const bool observacao = t.tipo == Tabela::Observacoes;
        const char* rotuloOcupado = observacao ? r.aoPonto : r.nomeOcupacao;
        bool ocupados = false, bases = !observacao;
        for (const auto& linha : t.linhas) {
            if (!carrega(linha))
                return;
            const pugi::xml_node celulaOcupado = m_linha.celula(rotuloOcupado);
            const pugi::xml_node celulaBase = m_linha.celula(r.doPonto);
            ocupados = ocupados || celulaOcupado;
            bases = bases || celulaBase;
            QString ocupado = valor(celulaOcupado);
            if (ocupado.isEmpty())
                continue;
            QString base = m_repetidos.campo(celulaBase.child_value());
            if (observacao) {
                // an observation towards a control point occupied its other end
                const auto i = m_indice.constFind(ocupado);
                if (i != m_indice.constEnd() && m_r.pontos[*i].Gnss->Controle == QString::fromUtf8(r.ambos))
                    std::swap(ocupado, base);
                if (ocupado.isEmpty())
                    continue;
            }
            tPto& p = m_r.pontos[ponto(ocupado)];
            const QString valores[] = {base, repetido(r.satelites), repetido(r.solucao), repetido(r.metodo),
                valor(r.distancia), repetido(r.duracao), valor(r.inicio)};
            tGnssPto& g = p.Gnss.edita();
            QString* campos[] = {&g.PontoOrigem, &g.Satelites, &g.TipoSolucao, &g.MetodoGps, &g.LinhaBase,
                &g.TempoRastreio, &g.DataOcupacao};
            for (int k = 0; k < 7; ++k) {
                if (observacao)
                    *campos[k] = valores[k];
                else
                    AtribuiSeVazio(*campos[k], valores[k]);
            }
        }
        exigeColunas(t, {{rotuloOcupado, ocupados}, {r.doPonto, bases}});
    }

    // A point with no coordinates would land at (0, 0): it is left out and named.
    void retiraSemCoordenadas()
    {
        QStringList fora;
        m_r.pontos.removeIf([&](const tPto& p) {
            if (p.Este != 0 || p.Norte != 0)
                return false;
            fora << p.Nome;
            return true;
        });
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
    LinhaTabela m_linha; // the row being read
    std::vector<std::pair<const char*, int>> m_ausentes; // label and line of a point row without its cell
    LeituraPontos m_r;
    QHash<QString, int> m_indice;
    CamposRepetidosXml m_repetidos {true}; // bases, codes, sigmas, solutions, methods: shared by the points
    TextosRepetidos m_meridianos;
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
