/*
 * Encodes and decodes automation requests and replies as CBOR maps inside frames prefixed by a
 * four-byte big-endian length, and splits a receive buffer into those frames. The Codifica
 * functions build a QCborMap, while the Acrescenta functions write the same keys straight into the
 * caller's buffer, reserving the length first and filling it in last. Decoding tries a
 * hand-written reader for the common shapes and, when it declines, starts over with the QCborValue
 * parser on the same bytes. Object references inside values are maps with one "ref" text.
 */
#include "platform/automation/mensagem_automacao.h"

#include <QCborMap>
#include <QtEndian>

#include <cstring>
#include <limits>

// "a" is always written, as an empty array when there are no arguments; "put" appears only for a
// property put.
QByteArray CodificaRequisicao(const Requisicao& r)
{
    QCborMap m;
    m.insert(QStringLiteral("id"), qint64(r.id));
    m.insert(QStringLiteral("o"), r.objeto);
    m.insert(QStringLiteral("m"), r.membro);
    m.insert(QStringLiteral("a"), r.argumentos);
    if (r.atribuicao)
        m.insert(QStringLiteral("put"), true);
    return m.toCborValue().toCbor();
}

// A reply carries "v" when its type is Ok and "e" otherwise, never both, so its map always has
// three pairs.
QByteArray CodificaResposta(const Resposta& r)
{
    QCborMap m;
    m.insert(QStringLiteral("id"), qint64(r.id));
    m.insert(QStringLiteral("t"), int(r.tipo));
    if (r.tipo == TipoResposta::Ok)
        m.insert(QStringLiteral("v"), r.valor);
    else
        m.insert(QStringLiteral("e"), r.mensagem);
    return m.toCborValue().toCbor();
}

namespace
{

// Every message first goes through QCborValue in the general path below; the fast path writes and
// reads the common shapes (text, integers, booleans, null, an empty argument list) directly, with
// the same bytes, and leaves anything else to the general path.

void Cabeca(QByteArray& s, uchar tipo, quint64 n)
{
    // A CBOR head: the major type in the top three bits and a count below 24 in the low five, or
    // 24 to 27 there followed by a 1, 2, 4 or 8-byte big-endian count. Text of length 2 gives the
    // single byte 3<<5|2 = 0x62; length 300 gives 0x79 then 0x01 0x2C.
    char b[9];
    int k = 0;
    if (n < 24) {
        b[k++] = char(tipo << 5 | n);
    } else if (n <= 0xff) {
        b[k++] = char(tipo << 5 | 24);
        b[k++] = char(n);
    } else if (n <= 0xffff) {
        b[k++] = char(tipo << 5 | 25);
        for (int i = 1; i >= 0; --i)
            b[k++] = char(n >> (8 * i));
    } else if (n <= 0xffffffffu) {
        b[k++] = char(tipo << 5 | 26);
        for (int i = 3; i >= 0; --i)
            b[k++] = char(n >> (8 * i));
    } else {
        b[k++] = char(tipo << 5 | 27);
        for (int i = 7; i >= 0; --i)
            b[k++] = char(n >> (8 * i));
    }
    s.append(b, k);
}

void Inteiro(QByteArray& s, qint64 v)
{
    // Negative values use major type 1 holding -1-v, so -1 is stored as 0 and -500 as 499; for the
    // smallest qint64 this is the largest qint64, with no overflow.
    if (v >= 0)
        Cabeca(s, 0, quint64(v));
    else
        Cabeca(s, 1, quint64(-1 - v));
}

void Texto(QByteArray& s, QStringView t)
{
    // ASCII, the usual case, needs no conversion buffer
    bool ascii = true;
    // Any UTF-16 unit of 0x80 or more, surrogates included, sends the text through UTF-8;
    // otherwise each unit is one byte and the unit count is the byte count written in the head.
    for (const QChar c : t)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        Cabeca(s, 3, quint64(t.size()));
        const qsizetype antes = s.size();
        // The buffer grows once by the whole length and the bytes are written in place.
        s.resize(antes + t.size());
        char* d = s.data() + antes;
        for (const QChar c : t)
            *d++ = char(c.unicode());
        return;
    }
    const QByteArray u = t.toUtf8();
    Cabeca(s, 3, quint64(u.size()));
    s.append(u);
}

// Keys are short ASCII literals.
void Chave(QByteArray& s, const char* k)
{
    // strlen gives the key's byte count for the head.
    const qsizetype n = qsizetype(std::strlen(k));
    Cabeca(s, 3, quint64(n));
    s.append(k, n);
}

void Valor(QByteArray& s, const QCborValue& v)
{
    // Integers, text, booleans and null get the short encodings; every other type, such as
    // doubles, arrays, maps and tagged values, is written by QCborValue itself.
    switch (v.type()) {
    case QCborValue::Integer:
        Inteiro(s, v.toInteger());
        return;
    case QCborValue::String:
        Texto(s, v.toString());
        return;
    case QCborValue::False:
        // 0xf4, 0xf5 and 0xf6 are the one-byte CBOR simple values false, true and null.
        s.append(char(0xf4));
        return;
    case QCborValue::True:
        s.append(char(0xf5));
        return;
    case QCborValue::Null:
        s.append(char(0xf6));
        return;
    default:
        s.append(v.toCbor());
    }
}

void Argumentos(QByteArray& s, const QCborArray& a)
{
    // Major type 4 with the element count; an empty list is the single byte 0x80.
    Cabeca(s, 4, quint64(a.size()));
    for (const QCborValue& v : a)
        Valor(s, v);
}

// Writes the length prefix of the frame begun at `inicio`.
void FechaQuadro(QByteArray& s, qsizetype inicio)
{
    // The length counts only what follows the four prefix bytes, so a 20-byte map after the prefix
    // at inicio writes 20; the four bytes must already be reserved there.
    qToBigEndian<quint32>(quint32(s.size() - inicio - 4), s.data() + inicio);
}

} // namespace

void AcrescentaRequisicao(QByteArray& saida, const Requisicao& r)
{
    // The frame begins at the buffer's current end, so several messages can be appended to one
    // buffer in turn.
    const qsizetype inicio = saida.size();
    saida.resize(inicio + 4);
    // Map head of major type 5: five pairs for a put, four otherwise, and the keys written below
    // must match that count.
    Cabeca(saida, 5, r.atribuicao ? 5 : 4);
    Chave(saida, "id");
    Inteiro(saida, qint64(r.id));
    Chave(saida, "o");
    Texto(saida, r.objeto);
    Chave(saida, "m");
    Texto(saida, r.membro);
    Chave(saida, "a");
    Argumentos(saida, r.argumentos);
    if (r.atribuicao) {
        Chave(saida, "put");
        saida.append(char(0xf5));
    }
    FechaQuadro(saida, inicio);
}

void AcrescentaResposta(QByteArray& saida, const Resposta& r)
{
    const qsizetype inicio = saida.size();
    saida.resize(inicio + 4);
    // Three pairs: id, t, and one of v or e.
    Cabeca(saida, 5, 3);
    Chave(saida, "id");
    Inteiro(saida, qint64(r.id));
    Chave(saida, "t");
    Inteiro(saida, int(r.tipo));
    if (r.tipo == TipoResposta::Ok) {
        Chave(saida, "v");
        Valor(saida, r.valor);
    } else {
        Chave(saida, "e");
        Texto(saida, r.mensagem);
    }
    FechaQuadro(saida, inicio);
}

namespace
{

std::optional<Requisicao> DecodificaRequisicaoGeral(QByteArrayView quadro)
{
    QCborParserError erro;
    const QCborValue v = QCborValue::fromCbor(quadro.data(), quadro.size(), &erro);
    // A parse error or a top-level value other than a map rejects the frame.
    if (erro.error != QCborError::NoError || !v.isMap())
        return std::nullopt;
    const QCborMap m = v.toMap();
    const QCborValue id = m.value(QStringLiteral("id"));
    if (!id.isInteger()) // a number of another kind would not convert safely
        return std::nullopt;
    Requisicao r;
    r.id = quint64(id.toInteger());
    r.objeto = m.value(QStringLiteral("o")).toString();
    r.membro = m.value(QStringLiteral("m")).toString();
    r.argumentos = m.value(QStringLiteral("a")).toArray();
    // A missing "put" reads as false, and a missing "a" leaves an empty argument list.
    r.atribuicao = m.value(QStringLiteral("put")).toBool();
    // Both the object and the member must be non-empty text; a missing or non-text one reads as
    // empty and rejects the request.
    if (r.objeto.isEmpty() || r.membro.isEmpty())
        return std::nullopt;
    return r;
}

std::optional<Resposta> DecodificaRespostaGeral(QByteArrayView quadro)
{
    QCborParserError erro;
    const QCborValue v = QCborValue::fromCbor(quadro.data(), quadro.size(), &erro);
    if (erro.error != QCborError::NoError || !v.isMap())
        return std::nullopt;
    const QCborMap m = v.toMap();
    const QCborValue id = m.value(QStringLiteral("id"));
    const QCborValue t = m.value(QStringLiteral("t"));
    if (!id.isInteger() || !t.isInteger())
        return std::nullopt;
    Resposta r;
    r.id = quint64(id.toInteger());
    const qint64 tipo = t.toInteger();
    // Only the four TipoResposta values 0 to 3 are accepted; 4 or -1 give nullopt.
    if (tipo < 0 || tipo > 3)
        return std::nullopt;
    r.tipo = TipoResposta(tipo);
    // A missing "v" leaves an undefined value and a missing "e" leaves an empty text.
    r.valor = m.value(QStringLiteral("v"));
    r.mensagem = m.value(QStringLiteral("e")).toString();
    return r;
}

// Reads the common shapes of a message; anything else (or anything wrong) is left to the general
// path, so both read the same.
class Leitor
{
public:
    explicit Leitor(QByteArrayView b)
        : m_p(reinterpret_cast<const uchar*>(b.data()))
        , m_fim(m_p + b.size())
    {
    }
    // Reads one head and fails at the end of input, for low-five values 28 to 31, or when fewer
    // bytes remain than the count needs; 24 to 27 read 1 << (info - 24), that is 1, 2, 4 or 8
    // count bytes.
    bool cabeca(uchar& tipo, quint64& n)
    {
        if (m_p == m_fim)
            return false;
        const uchar c = *m_p++;
        tipo = c >> 5;
        const uchar info = c & 31;
        if (info < 24) {
            n = info;
            return true;
        }
        if (info > 27)
            return false;
        const int bytes = 1 << (info - 24);
        if (m_fim - m_p < bytes)
            return false;
        n = 0;
        for (int i = 0; i < bytes; ++i)
            n = n << 8 | *m_p++;
        return true;
    }
    // An ASCII text string; others go the general way.
    bool texto(QByteArrayView& t)
    {
        uchar tipo;
        quint64 n;
        // The length is checked against the bytes left before they are scanned; any byte of 0x80
        // or more declines, so UTF-8 text goes to the general parser. The view points into the
        // frame and lives only as long as it.
        if (!cabeca(tipo, n) || tipo != 3 || quint64(m_fim - m_p) < n)
            return false;
        for (quint64 i = 0; i < n; ++i)
            if (m_p[i] >= 0x80)
                return false;
        t = QByteArrayView(reinterpret_cast<const char*>(m_p), qsizetype(n));
        m_p += n;
        return true;
    }
    bool inteiro(qint64& v)
    {
        uchar tipo;
        quint64 n;
        // Eight-byte counts above the largest qint64 decline; type 1 maps n back to -1-n, so 499
        // reads as -500.
        if (!cabeca(tipo, n) || tipo > 1 || n > quint64(std::numeric_limits<qint64>::max()))
            return false;
        v = tipo == 0 ? qint64(n) : -1 - qint64(n);
        return true;
    }
    bool valor(QCborValue& v)
    {
        if (m_p == m_fim)
            return false;
        // The first byte is only peeked at, because inteiro and texto read the head themselves.
        const uchar c = *m_p;
        if (c >> 5 <= 1) {
            qint64 i;
            if (!inteiro(i))
                return false;
            v = i;
            return true;
        }
        if (c >> 5 == 3) {
            QByteArrayView t;
            if (!texto(t))
                return false;
            v = Interna(t);
            return true;
        }
        // Among simple values only false, true and null are taken; floats, arrays, maps and tags
        // decline.
        if (c >= 0xf4 && c <= 0xf6) {
            ++m_p;
            v = c == 0xf6 ? QCborValue(nullptr) : QCborValue(c == 0xf5);
            return true;
        }
        return false;
    }
    bool fim() const { return m_p == m_fim; }

    // Names and references repeat from call to call: the same bytes give back the same string.
    static QString Interna(QByteArrayView t)
    {
        // Texts over 64 bytes skip the cache. It holds 16 entries per thread, replaced in turn, so
        // a 17th distinct text replaces the oldest; a hit returns the stored QString.
        if (t.size() > 64)
            return QString::fromLatin1(t);
        struct Entrada {
            QByteArray bytes;
            QString texto;
        };
        thread_local Entrada cache[16];
        thread_local unsigned proxima = 0;
        for (const Entrada& e : cache)
            if (e.bytes == t)
                return e.texto;
        Entrada& e = cache[proxima++ % 16];
        // The bytes are copied because t points into a frame that does not outlive the decoding.
        e.bytes = t.toByteArray();
        e.texto = QString::fromLatin1(t);
        return e.texto;
    }

private:
    const uchar* m_p;
    const uchar* m_fim;
};

std::optional<Requisicao> LeRequisicaoComum(QByteArrayView quadro)
{
    Leitor l(quadro);
    uchar tipo;
    quint64 n;
    // A request map has four or five pairs: id, o, m and a, plus an optional put.
    if (!l.cabeca(tipo, n) || tipo != 5 || n < 4 || n > 5)
        return std::nullopt;
    Requisicao r;
    // One bit per key: id 1, o 2, m 4, a 8, put 16.
    unsigned vistos = 0;
    for (quint64 i = 0; i < n; ++i) {
        QByteArrayView k;
        if (!l.texto(k))
            return std::nullopt;
        unsigned bit;
        if (k == "id") {
            qint64 id;
            if (!l.inteiro(id) || id < 0)
                return std::nullopt;
            r.id = quint64(id);
            bit = 1;
        } else if (k == "o" || k == "m") {
            QByteArrayView t;
            if (!l.texto(t))
                return std::nullopt;
            (k == "o" ? r.objeto : r.membro) = Leitor::Interna(t);
            bit = k == "o" ? 2 : 4;
        } else if (k == "a") {
            quint64 quantos;
            // Anything but an array, or more than 64 arguments, is left to the general parser.
            if (!l.cabeca(tipo, quantos) || tipo != 4 || quantos > 64)
                return std::nullopt;
            for (quint64 j = 0; j < quantos; ++j) {
                QCborValue v;
                if (!l.valor(v))
                    return std::nullopt;
                r.argumentos.append(v);
            }
            bit = 8;
        } else if (k == "put") {
            QCborValue v;
            if (!l.valor(v) || !v.isBool())
                return std::nullopt;
            r.atribuicao = v.toBool();
            bit = 16;
        } else {
            // An unknown key declines here; the general parser ignores unknown keys.
            return std::nullopt;
        }
        // A key seen twice also declines.
        if (vistos & bit) // a repeated key: the general path takes the first
            return std::nullopt;
        vistos |= bit;
    }
    // 15 means id, o, m and a were all present: four pairs id, o, m, put give 1|2|4|16 = 23, and
    // 23 & 15 = 7, so the request declines.
    if ((vistos & 15) != 15 || r.objeto.isEmpty() || r.membro.isEmpty())
        return std::nullopt;
    return r;
}

std::optional<Resposta> LeRespostaComum(QByteArrayView quadro)
{
    Leitor l(quadro);
    uchar tipo;
    quint64 n;
    // A reply map has exactly three pairs.
    if (!l.cabeca(tipo, n) || tipo != 5 || n != 3)
        return std::nullopt;
    Resposta r;
    unsigned vistos = 0;
    for (quint64 i = 0; i < n; ++i) {
        QByteArrayView k;
        if (!l.texto(k))
            return std::nullopt;
        unsigned bit;
        if (k == "id" || k == "t") {
            qint64 v;
            if (!l.inteiro(v) || v < 0)
                return std::nullopt;
            if (k == "id") {
                r.id = quint64(v);
                bit = 1;
            } else {
                if (v > 3)
                    return std::nullopt;
                r.tipo = TipoResposta(v);
                bit = 2;
            }
        } else if (k == "v") {
            if (!l.valor(r.valor))
                return std::nullopt;
            bit = 4;
        } else if (k == "e") {
            QByteArrayView t;
            if (!l.texto(t))
                return std::nullopt;
            r.mensagem = Leitor::Interna(t);
            // "v" and "e" share bit 4, so a reply holding both declines at the repeat check; 7
            // below needs id, t and one of them.
            bit = 4;
        } else {
            return std::nullopt;
        }
        if (vistos & bit)
            return std::nullopt;
        vistos |= bit;
    }
    if (vistos != 7)
        return std::nullopt;
    return r;
}

} // namespace

std::optional<Requisicao> DecodificaRequisicao(QByteArrayView quadro)
{
    // The fast reader either takes the whole frame or declines, and on a decline the general
    // parser reads the frame again from its first byte.
    if (auto r = LeRequisicaoComum(quadro))
        return r;
    return DecodificaRequisicaoGeral(quadro);
}

std::optional<Resposta> DecodificaResposta(QByteArrayView quadro)
{
    if (auto r = LeRespostaComum(quadro))
        return r;
    return DecodificaRespostaGeral(quadro);
}

QByteArray Enquadra(const QByteArray& carga)
{
    // Qt::Uninitialized skips zero-filling, since all four length bytes are written next.
    QByteArray q(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(carga.size()), q.data());
    q.append(carga);
    return q;
}

bool ExtraiQuadros(QByteArray& buffer, QList<QByteArray>& quadros)
{
    qsizetype pos = 0;
    // Takes whole frames from the front; a partial frame at the end stays for the next receive.
    // Ten bytes holding a prefix of 3, its 3 bytes and 3 more give one frame and leave 3 bytes.
    while (buffer.size() - pos >= 4) {
        const quint32 n = qFromBigEndian<quint32>(buffer.constData() + pos);
        // A length above kMaiorQuadro returns false before the buffer is trimmed.
        if (n > kMaiorQuadro)
            return false;
        if (buffer.size() - pos - 4 < qsizetype(n))
            break;
        quadros.append(buffer.mid(pos + 4, n));
        pos += 4 + n;
    }
    // Only the bytes of the frames taken leave the buffer.
    buffer.remove(0, pos);
    return true;
}

QCborValue Referencia(const QString& objeto)
{
    QCborMap m;
    m.insert(QStringLiteral("ref"), objeto);
    return m;
}

std::optional<QString> LeReferencia(const QCborValue& v)
{
    // A non-map, or a "ref" that is not text, gives nullopt.
    if (!v.isMap())
        return std::nullopt;
    const QCborValue r = v.toMap().value(QStringLiteral("ref"));
    if (!r.isString())
        return std::nullopt;
    return r.toString();
}

qsizetype FimDosQuadros(const QByteArray& buffer)
{
    // The same walk as ExtraiQuadros without copying: the offset after the last whole frame, 0
    // when even the first is incomplete, -1 for a length beyond kMaiorQuadro.
    qsizetype pos = 0;
    while (buffer.size() - pos >= 4) {
        const quint32 n = qFromBigEndian<quint32>(buffer.constData() + pos);
        if (n > kMaiorQuadro)
            return -1;
        if (buffer.size() - pos - 4 < qsizetype(n))
            break;
        pos += 4 + n;
    }
    return pos;
}

void DescartaInicio(QByteArray& buffer, qsizetype n)
{
    // An n at or past the size empties the buffer; zero or a negative n leaves it unchanged.
    if (n >= buffer.size())
        buffer.resize(0);
    else if (n > 0)
        buffer.remove(0, n);
}
