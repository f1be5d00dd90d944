/*
 * Stores and rebuilds the rows of TabelaPontos. Each text column maps, through CamposPonto, to a
 * QString member of tPto or of its GNSS block. acrescenta turns a point into one pool offset per
 * text column, three doubles and two byte flags; guarda writes a length-prefixed UTF-8 text into
 * the pool, or an offset already held is reused. texto and Leitor turn offsets back into strings
 * through decodifica. Appends rely on the previous row's texts kept in m_anteriores, which remove
 * discards, and on the column order of the Texto enum.
 */
#include "import/tabela_pontos.h"

#include "common/arquivo_pontos.h"
#include "common/erros.h"

#include <cstring>

namespace
{

// Where each text of the table lives in a point: the point itself or its GNSS block.
struct CampoPonto {
    // Exactly one of the two is set: TextoDe reads the point's member when ponto is set, else the
    // GNSS block's.
    QString tPto::*ponto = nullptr;
    QString tGnssPto::*gnss = nullptr;
};

// Indexed by TabelaPontos::Texto, so entry c is the member behind column c and the order must
// follow the enum: the seven point texts, then the sixteen of the GNSS block.
constexpr std::array<CampoPonto, TabelaPontos::NumTextosPonto> CamposPonto = {{
    {&tPto::Nome},
    {&tPto::Descricao},
    {&tPto::NomeOriginal},
    {&tPto::SigmaEste},
    {&tPto::SigmaNorte},
    {&tPto::SigmaCota},
    {&tPto::Metodo},
    {nullptr, &tGnssPto::ArquivoBruto},
    {nullptr, &tGnssPto::TipoSolucao},
    {nullptr, &tGnssPto::TempoRastreio},
    {nullptr, &tGnssPto::DataOcupacao},
    {nullptr, &tGnssPto::Datum},
    {nullptr, &tGnssPto::MeridianoCentral},
    {nullptr, &tGnssPto::PontoOrigem},
    {nullptr, &tGnssPto::Imagem},
    {nullptr, &tGnssPto::Controle},
    {nullptr, &tGnssPto::Entidade},
    {nullptr, &tGnssPto::CodigoFeicao},
    {nullptr, &tGnssPto::LinhaBase},
    {nullptr, &tGnssPto::Satelites},
    {nullptr, &tGnssPto::MetodoGps},
    {nullptr, &tGnssPto::UidSitio},
    {nullptr, &tGnssPto::UidOcupacao},
}};

// Indexed by TabelaPontos::Numero; the long doubles of tPto are narrowed to doubles here and
// widened again when a point is rebuilt.
constexpr std::array<long double tPto::*, TabelaPontos::NumNumeros> CamposNumero
    = {&tPto::Este, &tPto::Norte, &tPto::Cota};

// Every field of a point is a column above: a field added to the point must be added there too.
static_assert(sizeof(tPto) == 7 * sizeof(QString) + 3 * sizeof(long double) + sizeof(BlocoGnss),
    "a field added to tPto needs its column in the table of points");
static_assert(sizeof(tGnssPto) == 8 + 16 * sizeof(QString) + 8,
    "a field added to tGnssPto needs its column in the table of points");

const QString& TextoDe(const tPto& p, const CampoPonto& c)
{
    return c.ponto ? p.*c.ponto : (*p.Gnss).*c.gnss;
}

// Two QStrings sharing one buffer are taken as equal without comparing characters; otherwise the
// contents are compared, so an equal copy also counts.
bool MesmoTexto(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

quint32 TabelaPontos::guarda(QStringView valor)
{
    // An empty text takes no bytes: Nulo stands for it, and decodifica gives an empty string for
    // it.
    if (valor.isEmpty())
        return Nulo;
    const qsizetype inicio = m_pool.size();
    const qsizetype maximo = m_utf8.requiredSpace(valor.size());
    // Offsets are quint32 and Nulo is reserved, so the pool, grown by the worst-case UTF-8 size
    // plus the 10 length bytes, must stay below it.
    if (inicio + maximo + 10 >= qsizetype(Nulo))
        throw Erro(QStringLiteral("os textos dos pontos passam de 4 GB: importe o arquivo em partes."));
    // the length first, at most 10 bytes; the bytes written straight after it, then moved back
    // over the unused length bytes when the length is short
    m_pool.resize(inicio + 10 + maximo);
    char* texto = m_pool.data() + inicio + 10;
    const qsizetype n = m_utf8.appendToBuffer(texto, valor) - texto;
    char* saida = m_pool.data() + inicio;
    // The length goes out 7 bits per byte, low bits first, with the top bit set while more bytes
    // follow: a 5-byte text gets the single byte 0x05, and a 300-byte one gets 0xAC then 0x02.
    for (quint64 resto = quint64(n);; resto >>= 7) {
        *saida++ = char((resto & 0x7F) | (resto > 0x7F ? 0x80 : 0));
        if (resto <= 0x7F)
            break;
    }
    // Closes the gap: with one length byte the text moves from inicio+10 to inicio+1, and the pool
    // is then cut to end right after it.
    std::memmove(saida, texto, std::size_t(n));
    m_pool.resize(saida + n - m_pool.data());
    return quint32(inicio);
}

QString TabelaPontos::decodifica(quint32 posicao) const
{
    if (posicao == Nulo)
        return {};
    const char* p = m_pool.constData() + posicao;
    qsizetype n = 0;
    // Reads back the length that guarda wrote, 7 bits per byte, up to the first byte without its
    // top bit.
    for (int desloca = 0;; desloca += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= qsizetype(b & 0x7F) << desloca;
        if (!(b & 0x80))
            break;
    }
    return QString::fromUtf8(p, n);
}

void TabelaPontos::acrescenta(const tPto& p)
{
    // the previous row is the one appended last, unless a row was removed since
    const bool repete = m_linhas > 0 && m_anterioresValidos;
    const bool mesmoGnss = repete && p.Gnss.compartilhaCom(m_gnssAnterior);
    for (int c = 0; c < NumTextosPonto; ++c) {
        ColunaTabela<quint32>& coluna = m_textos[c];
        const QString& v = TextoDe(p, CamposPonto[c]);
        quint32 posicao = 0;
        // A GNSS text from a block shared with the previous point, or a text equal to the previous
        // row's, takes that row's offset, so a run of one value adds no bytes.
        if (repete && ((CamposPonto[c].gnss && mesmoGnss) || MesmoTexto(v, m_anteriores[c])))
            posicao = coluna.valor(m_linhas - 1);
        else {
            // an original name that is the name shares its bytes
            posicao = c == NomeOriginal && MesmoTexto(v, p.Nome) ? m_textos[Nome].valor(m_linhas) : guarda(v);
            // Only a newly stored text updates m_anteriores. Nome (column 0) is appended before
            // NomeOriginal (column 2), so m_textos[Nome].valor(m_linhas) above already reads this
            // row's name.
            m_anteriores[c] = v;
        }
        coluna.acrescenta(posicao, m_linhas, m_reserva);
    }
    // NomeLido is not part of the point, so every appended row starts with it empty.
    m_textos[NomeLido].acrescenta(Nulo, m_linhas, m_reserva);
    for (int c = 0; c < NumNumeros; ++c)
        m_numeros[c].acrescenta(double(p.*CamposNumero[c]), m_linhas, m_reserva);
    m_semAtributos.acrescenta(p.Gnss->SemAtributos, m_linhas, m_reserva);
    m_marcas.acrescenta(0, m_linhas, m_reserva);
    m_gnssAnterior = p.Gnss;
    m_anterioresValidos = true;
    // The count grows last because each ColunaTabela::acrescenta above takes the number of rows
    // before this one.
    ++m_linhas;
}

void TabelaPontos::remove(qsizetype linha)
{
    // A column that holds one value for all rows has nothing to drop; the others lose this row's
    // entry.
    for (ColunaTabela<quint32>& c : m_textos)
        c.remove(linha);
    for (ColunaTabela<double>& c : m_numeros)
        c.remove(linha);
    m_semAtributos.remove(linha);
    m_marcas.remove(linha);
    --m_linhas;
    m_anteriores = {}; // the last row may be gone
    m_gnssAnterior = {};
    m_anterioresValidos = false;
}

QString TabelaPontos::texto(qsizetype linha, Texto campo) const
{
    return decodifica(m_textos[campo].valor(linha));
}

void TabelaPontos::defineTexto(qsizetype linha, Texto campo, QStringView valor)
{
    // Setting a row to the text it already holds stores nothing.
    if (valor == QStringView(texto(linha, campo)))
        return;
    // a value set on many rows (a method code, a description as the name) is stored once
    quint32 posicao = Nulo;
    if (!valor.isEmpty()) {
        const auto it = m_definidos.constFind(valor.toString());
        if (it != m_definidos.constEnd())
            posicao = *it;
        else {
            // The cache of set texts is capped: at 4096 entries it starts over, and a value set
            // again after that is stored again in the pool.
            if (m_definidos.size() >= 4096)
                m_definidos.clear();
            posicao = guarda(valor);
            m_definidos.insert(valor.toString(), posicao);
        }
    }
    // A column that still holds one value for all rows turns into one value per row only when this
    // row now differs.
    m_textos[campo].define(linha, posicao, m_linhas);
}

void TabelaPontos::copiaTexto(qsizetype linha, Texto de, Texto para)
{
    // Only the offset is copied, so the pool does not grow.
    m_textos[para].define(linha, m_textos[de].valor(linha), m_linhas);
}

void TabelaPontos::defineTextoTodas(Texto campo, QStringView valor)
{
    // The column goes back to a single value and its per-row offsets are dropped; the bytes stored
    // before stay in the pool.
    m_textos[campo].defineTodas(guarda(valor));
}

QList<std::pair<QString, qsizetype>> TabelaPontos::contagem(Texto campo) const
{
    QHash<quint32, qsizetype> porPosicao;
    const ColunaTabela<quint32>& c = m_textos[campo];
    // A constant column counts as one run of all rows. A per-row column is walked by runs of equal
    // offsets, so rows A A B give two hash updates.
    for (qsizetype i = 0, fim = 0; i < m_linhas; i = fim) { // a run of one value at a time
        for (fim = i + 1; fim < m_linhas && c.repete(fim, i);)
            ++fim;
        porPosicao[c.valor(i)] += fim - i;
    }
    QHash<QString, qsizetype> porTexto; // two positions may hold one text
    for (auto it = porPosicao.cbegin(); it != porPosicao.cend(); ++it)
        porTexto[decodifica(it.key())] += it.value();
    QList<std::pair<QString, qsizetype>> r;
    for (auto it = porTexto.cbegin(); it != porTexto.cend(); ++it)
        r.append({it.key(), it.value()});
    return r;
}

tPto TabelaPontos::ponto(qsizetype linha) const
{
    // A fresh Leitor decodes every text of the row, as on a first read.
    Leitor l(*this);
    return l.ponto(linha);
}

const tPto& TabelaPontos::Leitor::ponto(qsizetype linha)
{
    const TabelaPontos& t = m_tabela;
    // the block is written in place unless points built before still hold it
    for (int c = 0; c < NumTextosPonto; ++c) {
        const quint32 posicao = t.m_textos[c].valor(linha);
        // m_primeiro forces the first row to decode everything. m_textos starts at zeros and 0 is
        // the offset of the pool's first text, so without it that text would be taken as already
        // in place and left empty.
        if (!m_primeiro && posicao == m_textos[c])
            continue;
        m_textos[c] = posicao;
        if (CamposPonto[c].ponto)
            m_ponto.*CamposPonto[c].ponto = t.decodifica(posicao);
        else
            m_ponto.Gnss.edita().*CamposPonto[c].gnss = t.decodifica(posicao);
    }
    const bool semAtributos = t.m_semAtributos.valor(linha) != 0;
    // The flag is written only when it changes, so edita is not called for rows that keep the
    // block's value.
    if (semAtributos != m_ponto.Gnss->SemAtributos)
        m_ponto.Gnss.edita().SemAtributos = semAtributos;
    for (int c = 0; c < NumNumeros; ++c)
        m_ponto.*CamposNumero[c] = t.m_numeros[c].valor(linha);
    m_primeiro = false;
    return m_ponto;
}

void GravaXyzDaTabela(const TabelaPontos& pontos, const QString& caminho)
{
    TabelaPontos::Leitor leitor(pontos);
    // One Leitor serves all rows, so a text repeated from one row to the next is decoded once when
    // the rows are asked for in order; each point it returns stays valid only until the next one
    // is built.
    GravaArquivoPontos(caminho, pontos.size(), [&](qsizetype i) -> const tPto& { return leitor.ponto(i); });
}
