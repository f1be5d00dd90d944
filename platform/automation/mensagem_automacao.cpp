#include "platform/automation/mensagem_automacao.h"

#include <QCborMap>
#include <QtEndian>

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

std::optional<Requisicao> DecodificaRequisicao(const QByteArray& quadro)
{
    QCborParserError erro;
    const QCborValue v = QCborValue::fromCbor(quadro, &erro);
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
    r.atribuicao = m.value(QStringLiteral("put")).toBool();
    if (r.objeto.isEmpty() || r.membro.isEmpty())
        return std::nullopt;
    return r;
}

std::optional<Resposta> DecodificaResposta(const QByteArray& quadro)
{
    QCborParserError erro;
    const QCborValue v = QCborValue::fromCbor(quadro, &erro);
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
    if (tipo < 0 || tipo > 3)
        return std::nullopt;
    r.tipo = TipoResposta(tipo);
    r.valor = m.value(QStringLiteral("v"));
    r.mensagem = m.value(QStringLiteral("e")).toString();
    return r;
}

QByteArray Enquadra(const QByteArray& carga)
{
    QByteArray q(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(carga.size()), q.data());
    q.append(carga);
    return q;
}

bool ExtraiQuadros(QByteArray& buffer, QList<QByteArray>& quadros)
{
    qsizetype pos = 0;
    while (buffer.size() - pos >= 4) {
        const quint32 n = qFromBigEndian<quint32>(buffer.constData() + pos);
        if (n > kMaiorQuadro)
            return false;
        if (buffer.size() - pos - 4 < qsizetype(n))
            break;
        quadros.append(buffer.mid(pos + 4, n));
        pos += 4 + n;
    }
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
    if (!v.isMap())
        return std::nullopt;
    const QCborValue r = v.toMap().value(QStringLiteral("ref"));
    if (!r.isString())
        return std::nullopt;
    return r.toString();
}
