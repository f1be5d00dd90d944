#pragma once
// Messages of the automation transport: a request names an object reference, a member and its
// arguments; a reply carries a value or one of three errors. Both travel as CBOR maps, each
// frame prefixed by its length (4 bytes, big-endian).
#include <QByteArray>
#include <QByteArrayView>
#include <QCborArray>
#include <QCborValue>
#include <QList>
#include <QString>
#include <optional>

struct Requisicao {
    quint64 id = 0;
    QString objeto; // stateless reference: "app", "doc/1", "doc/1/ent/3A", ...
    QString membro; // member name; properties are read with no argument
    QCborArray argumentos;
    bool atribuicao = false; // a property put: the value is the only argument
};

enum class TipoResposta { Ok = 0, Ocupado = 1, Recusado = 2, Falhou = 3 };

struct Resposta {
    quint64 id = 0;
    TipoResposta tipo = TipoResposta::Ok;
    QCborValue valor;
    QString mensagem;

    static Resposta ok(quint64 id, QCborValue v) { return {id, TipoResposta::Ok, std::move(v), {}}; }
    static Resposta falha(quint64 id, QString m) { return {id, TipoResposta::Falhou, {}, std::move(m)}; }
    static Resposta ocupado(quint64 id)
    {
        return {id, TipoResposta::Ocupado, {}, QStringLiteral("O programa de CAD está ocupado.")};
    }
};

QByteArray CodificaRequisicao(const Requisicao& r);
QByteArray CodificaResposta(const Resposta& r);
// Append the message as a whole frame (length prefix included) to `saida`, whose room is reused.
void AcrescentaRequisicao(QByteArray& saida, const Requisicao& r);
void AcrescentaResposta(QByteArray& saida, const Resposta& r);
// nullopt for a frame that is not a well-formed message.
std::optional<Requisicao> DecodificaRequisicao(QByteArrayView quadro);
std::optional<Resposta> DecodificaResposta(QByteArrayView quadro);

// Length-prefixed frames.
QByteArray Enquadra(const QByteArray& carga);
// Takes every whole frame from the front of `buffer`; false when a length is beyond the limit.
bool ExtraiQuadros(QByteArray& buffer, QList<QByteArray>& quadros);
// The same without copying: `trata` sees each whole frame in place, then they leave the buffer.
template<typename Trata> bool PercorreQuadros(QByteArray& buffer, Trata&& trata);
// The largest frame either end takes: no call of the object model comes near it.
constexpr qsizetype kMaiorQuadro = 16 * 1024 * 1024;

// An object reference inside a value: {"ref": "doc/1/ent/3A"}.
QCborValue Referencia(const QString& objeto);
std::optional<QString> LeReferencia(const QCborValue& v);

// Where the whole frames in `buffer` end; -1 when a length is beyond the limit.
qsizetype FimDosQuadros(const QByteArray& buffer);
// Removes the first `n` bytes, keeping the room for the next receive.
void DescartaInicio(QByteArray& buffer, qsizetype n);

template<typename Trata> bool PercorreQuadros(QByteArray& buffer, Trata&& trata)
{
    const qsizetype fim = FimDosQuadros(buffer);
    if (fim < 0)
        return false;
    for (qsizetype pos = 0; pos < fim;) {
        const qsizetype n = qsizetype(quint32(uchar(buffer[pos])) << 24 | quint32(uchar(buffer[pos + 1])) << 16
            | quint32(uchar(buffer[pos + 2])) << 8 | quint32(uchar(buffer[pos + 3])));
        // the handler may not touch the buffer; the view is valid during the call only
        trata(QByteArrayView(buffer.constData() + pos + 4, n));
        pos += 4 + n;
    }
    DescartaInicio(buffer, fim);
    return true;
}
