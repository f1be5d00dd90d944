/*
 * Turns the rows of one area and the neighbours register into the Portuguese phrases of a boundary
 * memorial. The constructor copies each side's neighbour id, measures in advance how long each run
 * of sides with the same neighbour lasts, and indexes the register rows by the vertex where they
 * start or end. The later calls only read those tables and the rows. Neighbour phrases come from
 * the register rows meeting a vertex, or, for ids of 100000 and up, from the property and its
 * areas. Situation and continuation phrases are chosen by the side's boundary code, and
 * CombinaSituacao joins the neighbour phrase with the previous and current situations.
 */
#include "documents/geradores/frases_memorial.h"

#include "documents/geradores/dados_documento.h"

#include "projeto/confrontantes.h"
#include "projeto/textos_documento.h"

#include <QSet>

namespace
{

namespace C = ColunaConfrontante;

// First words of property names that take "o", upper case, accented and plain; every other word
// takes "a".
const QSet<QString>& PalavrasMasculinas()
{
    // Built once, on the first call, and shared by every later call.
    static const QSet<QString> palavras = [] {
        QSet<QString> s;
        for (const char* p : {"SITIO", "SÍTIO", "LOTE", "TERRENO", "LIMITE", "IMÓVEL", "IMOVEL", "CÓRREGO", "CORREGO",
                 "RIO", "IGARAPÉ", "IGARAPE", "CANAL", "LAGO", "OCEANO"})
            s.insert(QString::fromUtf8(p));
        return s;
    }();
    return palavras;
}

bool SemConfrontante(const QString& id)
{
    return id.isEmpty() || id == QStringLiteral("-1");
}

QString Texto(const TextoCompacto& t)
{
    return t.toString().trimmed();
}

// The boundary name compared as the phrases expect it ("Cerca", " cerca " are "cerca").
QString NomeMinusculo(const tLinhaPlanilha& l)
{
    return l.NomeDivisa.toString().trimmed().toLower();
}

} // namespace

// The first word is what precedes the first blank, upper-cased before the lookup, so "Sítio Boa
// Vista" gives "SÍTIO" and "o". A one-word name is looked up whole. A name starting with a blank
// has an empty first word and takes "a", so callers pass trimmed names.
QString ArtigoDenominacao(const QString& nome)
{
    const qsizetype fim = nome.indexOf(u' ');
    return PalavrasMasculinas().contains((fim < 0 ? nome : nome.left(fim)).toUpper()) ? QStringLiteral("o")
                                                                                      : QStringLiteral("a");
}

FrasesMemorial::FrasesMemorial(const tAreas& areas, int area, const GradeTexto& confrontantes,
    const QString& nomeImovel, const OpcoesFrases& opcoes)
    : m_areas(areas)
    , m_linhas(areas.at(area).Linhas)
    , m_confrontantes(confrontantes)
    , m_nomeImovel(nomeImovel.trimmed())
    , m_opcoes(opcoes)
    , m_n(int(m_linhas.size()))
{
    m_ids.reserve(m_n);
    for (const tLinhaPlanilha& l : m_linhas)
        m_ids.push_back(Texto(l.IdConfrontante));

    // Run lengths, walked backwards from the last side: the sides from i up to the first after
    // which the neighbour changes, sought among the sides i .. n-1 only (the last one compared with
    // side 0); -1 when none of them ends the run.
    m_sequencias.assign(m_n, -1);
    // For ids A, A, B, B this gives 2, 1, 2, 1. For A, B, A the last side matches side 0 but has
    // no later side to end its run, giving 1, 1, -1. When every side has the same neighbour, all
    // stay -1.
    for (int j = m_n - 1; j >= 0; --j) {
        if (m_ids[j] != m_ids[proxima(j)])
            m_sequencias[j] = 1;
        else if (j + 1 < m_n && m_sequencias[j + 1] > 0)
            m_sequencias[j] = m_sequencias[j + 1] + 1;
    }

    // Row 0 of the register is never read. A row with both an end and a start vertex is filed
    // under each code, end first. A row starting and ending at the same vertex gets both entries
    // under that code.
    for (int r = 1; r < m_confrontantes.linhas(); ++r) {
        const QString fim = m_confrontantes.texto(r, C::Fim).trimmed();
        const QString inicio = m_confrontantes.texto(r, C::Inicio).trimmed();
        if (!fim.isEmpty())
            m_encontros[fim].emplace_back(r, true);
        if (!inicio.isEmpty())
            m_encontros[inicio].emplace_back(r, false);
    }
}

// Any id that is not an integer, the empty one included, reads as 0, which falls in the register
// range below kIdImovel.
int FrasesMemorial::IdNumerico(const QString& id)
{
    bool ok = false;
    const int v = id.toInt(&ok);
    return ok ? v : 0;
}

// Vertex 0 always opens a neighbour and a side without one never does. Any other side opens one
// when its id differs from the previous side's.
bool FrasesMemorial::MudaConfrontante(int i) const
{
    if (i == 0)
        return true;
    if (SemConfrontante(m_ids[i]))
        return false;
    return m_ids[i] != m_ids[anterior(i)];
}

// Vertex 0 always counts as a change. Elsewhere the boundary code and boundary name are compared
// trimmed but case-sensitive, unlike the lower-cased name that the phrases test.
bool FrasesMemorial::MudaSituacao(int i) const
{
    if (i == 0)
        return true;
    const tLinhaPlanilha &a = linha(i), &b = linha(anterior(i));
    return Texto(a.TipoDivisa) != Texto(b.TipoDivisa) || Texto(a.NomeDivisa) != Texto(b.NomeDivisa);
}

QString FrasesMemorial::Azimute(int i) const
{
    return TextoAzimute(linha(i).Azimute.toString());
}

QString FrasesMemorial::Distancia(int i) const
{
    return NumeroBrasileiro(linha(i).Distancia.toString(), m_opcoes.casasDistancia);
}

// A side without a neighbour returns the defaults: empty text, sequence -1, no change. A side that
// both opens a neighbour and is its whole run (sequence 1) keeps its flags but gets no text. Any
// other side gets the azimuth and distance.
FrasesMemorial::AzimuteDistancia FrasesMemorial::TextoAzimuteDistancia(int i) const
{
    AzimuteDistancia r;
    if (SemConfrontante(m_ids[i]))
        return r;
    r.muda = MudaConfrontante(i);
    r.sequencia = m_sequencias[i];
    if (r.sequencia == 1 && r.muda)
        return r;
    r.texto = Azimute(i) + QStringLiteral(" e ") + Distancia(i) + QStringLiteral(" m");
    return r;
}

// With the property named "Sítio Boa Vista", id 100000 and id 100001 (area 0) both give "o Sítio
// Boa Vista". An id beyond the areas, or a public area ("1" in Publica), gives empty. Any other
// area appends its lower-cased type and name after a comma, or gives the property phrase alone
// when the joined text is empty. Without a property name, "o imóvel" takes its place.
QString FrasesMemorial::FraseAreaPropria(int id) const
{
    const QString imovel
        = m_nomeImovel.isEmpty() ? QStringLiteral("o imóvel") : ArtigoDenominacao(m_nomeImovel) + u' ' + m_nomeImovel;
    if (id == kIdImovel)
        return imovel;
    const int b = id - kIdPrimeiraArea;
    if (b < 0 || b >= m_areas.size())
        return {};
    const tArea& area = m_areas.at(b);
    if (area.Publica.trimmed() == u'1')
        return {};
    if (b == 0)
        return imovel;
    const QString qual = JuntaPalavras({area.Tipo.toLower(), area.Nome});
    return qual.isEmpty() ? imovel : imovel + QStringLiteral(", ") + qual;
}

// The neighbour of a register row: its denomination or what the settings put in its place, and
// with "Incluir Matrícula, SNCR e Nome dos Proprietários" its owners, document and code.
QString FrasesMemorial::pecaRegistro(int r) const
{
    const QString denominacao = m_confrontantes.texto(r, C::Denominacao).trimmed();
    const QString donos = m_confrontantes.texto(r, C::Proprietarios).trimmed();
    const QString codigo = m_confrontantes.texto(r, C::Sncr).trimmed();
    QString rotulo, numero;
    DocumentoConfrontante(m_confrontantes, r, rotulo, numero);
    const QString documento = numero.trimmed().isEmpty() ? QString() : JuntaPalavras({rotulo.toLower(), numero});

    // The owners join the data only beside a denomination, since without one they already form the
    // name under setting 0. The document text needs a non-blank number and is the lower-cased
    // label joined with it.
    QStringList dados;
    if (m_opcoes.dadosPropSituacao) {
        if (!denominacao.isEmpty() && !donos.isEmpty())
            dados << QStringLiteral("de ") + donos;
        if (!documento.isEmpty())
            dados << documento;
        if (!codigo.isEmpty())
            dados << QStringLiteral("código TARVO ") + codigo;
    }
    // Every name returned starts with "o" or "a", which TextoConfrontante fuses into "do" or "da".
    QString nome;
    if (!denominacao.isEmpty()) {
        nome = ArtigoDenominacao(denominacao) + u' ' + denominacao;
    } else if (m_opcoes.denominacao == 0) {
        nome = JuntaPalavras({QStringLiteral("a propriedade de"), donos});
        if (donos.isEmpty())
            nome = QStringLiteral("a propriedade");
    } else if (m_opcoes.denominacao == 1) {
        nome = QStringLiteral("a propriedade Sem Denominação");
    } else {
        // No name: the property is named by its data alone, or left out.
        return dados.isEmpty() ? QString() : QStringLiteral("o imóvel de ") + dados.join(QStringLiteral(", "));
    }
    for (const QString& d : dados)
        nome += QStringLiteral(", ") + d;
    return nome;
}

// Each piece is kept once, in the order found, and empty pieces are dropped. Each piece starts
// with "o" or "a", so "no limite d" plus the pieces joined by " e d" reads, for example, "no
// limite do Sítio X e da Fazenda Y". Register rows are reached through the vertex code of side i,
// not through the side's own id.
QString FrasesMemorial::TextoConfrontante(int i) const
{
    QStringList pecas;
    const auto acrescenta = [&](const QString& p) {
        if (!p.isEmpty() && !pecas.contains(p))
            pecas << p;
    };
    const int id = IdNumerico(m_ids[i]);
    if (id >= kIdImovel) {
        // A side facing the property or one of its areas names that alone.
        acrescenta(FraseAreaPropria(id));
    } else if (const auto it = m_encontros.constFind(Texto(linha(i).Vertice)); it != m_encontros.cend()) {
        // The register rows that meet the vertex; those ending there only for the first vertex or
        // when the previous boundary is asked for.
        const bool antes = i == 0 || m_opcoes.situacaoAnterior;
        for (const auto& [r, fim] : *it) {
            if (fim && !antes)
                continue;
            // Rows marked as not bordering are passed over at every vertex.
            if (m_confrontantes.texto(r, C::NaoConfronta).trimmed() == kNaoConfronta)
                continue;
            acrescenta(pecaRegistro(r));
        }
    }
    if (pecas.isEmpty())
        return {};
    return QStringLiteral("no limite d") + pecas.join(QStringLiteral(" e d"));
}

// The boundary code is trimmed and upper-cased, and the margin, name and stretch are trimmed.
// Empty text results from an unknown code, a fence or wall the settings leave out, an LA3 name
// other than fence or wall, an LA9 or LN9 without a name, or an LN9 named "linha seca".
QString FrasesMemorial::TextoSituacao(int i) const
{
    const tLinhaPlanilha& l = linha(i);
    const QString codigo = Texto(l.TipoDivisa).toUpper();
    const QString B = Texto(l.Margem), N = Texto(l.NomeDivisa), S = Texto(l.TrechoDivisa);
    const bool faixa = Texto(l.DominioDivisa) == u'1';
    const auto rodovia = [&](const QString& inicio) {
        QString t = JuntaPalavras({inicio, N});
        if (!S.isEmpty())
            t += QStringLiteral(" que liga ") + S;
        return t;
    };
    const auto margem = [&](const char* de) {
        return JuntaPalavras({QStringLiteral("na margem"), B, QString::fromUtf8(de), N});
    };
    if (codigo == QLatin1String("LA1"))
        return margem("do canal");
    if (codigo == QLatin1String("LA2"))
        return margem("da barragem");
    if (codigo == QLatin1String("LA3")) {
        if (m_opcoes.naoDescreverCerca)
            return {};
        const QString n = NomeMinusculo(l);
        if (n == QLatin1String("cerca"))
            return QStringLiteral("na beira de uma cerca");
        if (n == QLatin1String("muro"))
            return QStringLiteral("na beira de um muro");
        return {};
    }
    if (codigo == QLatin1String("LA4"))
        return QStringLiteral("na beira de uma estrada interna");
    if (codigo == QLatin1String("LA5"))
        return rodovia(faixa ? QStringLiteral("no limite da faixa de domínio da Estrada Municipal")
                             : QStringLiteral("na beira da Estrada Municipal"));
    if (codigo == QLatin1String("LA6"))
        return rodovia(QStringLiteral("no limite da faixa de domínio da Rodovia Estadual"));
    if (codigo == QLatin1String("LA7"))
        return rodovia(QStringLiteral("no limite da faixa de domínio da Rodovia Federal"));
    if (codigo == QLatin1String("LA8"))
        return rodovia(QStringLiteral("no limite da faixa de domínio da Ferrovia"));
    if (codigo == QLatin1String("LA9"))
        return N.isEmpty() ? QString() : QStringLiteral("no limite da ") + N;
    if (codigo == QLatin1String("LN1"))
        return margem("do córrego");
    if (codigo == QLatin1String("LN2"))
        return margem("do rio");
    if (codigo == QLatin1String("LN3"))
        return margem("do igarapé");
    if (codigo == QLatin1String("LN4"))
        return margem("do lago");
    if (codigo == QLatin1String("LN5"))
        return JuntaPalavras({QStringLiteral("na margem do Oceano"), N});
    if (codigo == QLatin1String("LN6"))
        return margem("do córrego intermitente");
    if (codigo == QLatin1String("LN7"))
        return JuntaPalavras({QStringLiteral("na margem de um banhado"), N});
    if (codigo == QLatin1String("LN8"))
        return JuntaPalavras({QStringLiteral("na escosta"), N});
    if (codigo == QLatin1String("LN9"))
        return N.isEmpty() || NomeMinusculo(l) == QLatin1String("linha seca") ? QString()
                                                                              : QStringLiteral("no limite da ") + N;
    return {};
}

// Joins the previous side's situation (the last side's, for vertex 0) with this side's. If they
// differ and both are present, the result is "previous e current"; if the current is empty, the
// previous alone; otherwise the current. The neighbour phrase then goes in front, joined by " e ",
// for example "no limite do Sítio X e na beira de uma cerca e na beira de um muro".
FrasesMemorial::Frase FrasesMemorial::CombinaSituacao(int i) const
{
    Frase r;
    r.muda = MudaSituacao(i);
    const QString atual = TextoSituacao(i);
    const QString anterior = TextoSituacao(this->anterior(i));
    r.texto = atual;
    if (anterior != atual) {
        if (!anterior.isEmpty() && !atual.isEmpty())
            r.texto = anterior + QStringLiteral(" e ") + atual;
        else if (atual.isEmpty())
            r.texto = anterior;
    }
    const QString c = TextoConfrontante(i);
    if (!r.texto.isEmpty() && !c.isEmpty())
        r.texto = c + QStringLiteral(" e ") + r.texto;
    else if (r.texto.isEmpty())
        r.texto = c;
    return r;
}

// Only a side where the boundary changes gets text. muda stays true but the text is empty for LA2,
// LA4, LA9, LN9, unknown codes and LA3 names other than fence, wall or "linha seca". For canal,
// stream, river and igarapé sides, a non-empty MontanteJusante value is appended after " a ".
FrasesMemorial::Frase FrasesMemorial::TextoContinuacao(int i) const
{
    Frase r;
    r.muda = MudaSituacao(i);
    if (!r.muda)
        return r;
    const tLinhaPlanilha& l = linha(i);
    const QString codigo = Texto(l.TipoDivisa).toUpper();
    const QString D = Texto(l.MontanteJusante), N = Texto(l.NomeDivisa);
    const bool faixa = Texto(l.DominioDivisa) == u'1';
    const auto rumo = [&](const char* inicio) {
        return D.isEmpty() ? QString::fromUtf8(inicio) : QString::fromUtf8(inicio) + QStringLiteral(" a ") + D;
    };
    if (codigo == QLatin1String("LA1"))
        r.texto = rumo("o referido canal");
    else if (codigo == QLatin1String("LA3")) {
        const QString n = NomeMinusculo(l);
        if (m_opcoes.naoDescreverCerca || n.isEmpty())
            r.texto.clear();
        else if (n == QLatin1String("cerca"))
            r.texto = QStringLiteral("a beira de uma cerca");
        else if (n == QLatin1String("muro"))
            r.texto = QStringLiteral("a beira de um muro");
        else if (n == QLatin1String("linha seca"))
            r.texto = QStringLiteral("a linha seca");
    } else if (codigo == QLatin1String("LA5"))
        r.texto = faixa ? QStringLiteral("o limite da faixa de domínio da Estrada Municipal")
                        : QStringLiteral("a Estrada Municipal");
    else if (codigo == QLatin1String("LA6"))
        r.texto = JuntaPalavras({QStringLiteral("o limite da faixa de domínio da Rodovia Estadual"), N});
    else if (codigo == QLatin1String("LA7"))
        r.texto = JuntaPalavras({QStringLiteral("o limite da faixa de domínio da Rodovia Federal"), N});
    else if (codigo == QLatin1String("LA8"))
        r.texto = JuntaPalavras({QStringLiteral("o limite da faixa de domínio da Ferrovia"), N});
    else if (codigo == QLatin1String("LN1"))
        r.texto = rumo("o referido córrego");
    else if (codigo == QLatin1String("LN2"))
        r.texto = rumo("o referido rio");
    else if (codigo == QLatin1String("LN3"))
        r.texto = rumo("o referido igarapé");
    else if (codigo == QLatin1String("LN4"))
        r.texto = QStringLiteral("o referido lago");
    else if (codigo == QLatin1String("LN5"))
        r.texto = QStringLiteral("o referido oceano");
    else if (codigo == QLatin1String("LN6"))
        r.texto = QStringLiteral("o referido córrego intermitente");
    else if (codigo == QLatin1String("LN7") || codigo == QLatin1String("LN8"))
        r.texto = QStringLiteral("o referido banhado");
    return r;
}
