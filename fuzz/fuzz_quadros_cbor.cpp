// The automation transport's frames: a stream cut into length-prefixed frames, each decoded as a
// request and as a reply; what decodes is encoded again and decodes to the same encoding.
#include "fuzz/alvo_fuzz.h"
#include "platform/automation/mensagem_automacao.h"

namespace
{

template<class Mensagem>
void confereIda(const Mensagem& m, QByteArray (*codifica)(const Mensagem&),
    void (*acrescenta)(QByteArray&, const Mensagem&), std::optional<Mensagem> (*decodifica)(QByteArrayView),
    const char* tipo)
{
    const QByteArray uma = codifica(m);
    QByteArray direta;
    acrescenta(direta, m);
    if (direta != Enquadra(uma))
        RegistraFalha(
            CategoriaFalha::Alterado, QStringLiteral("%1 escrita diretamente difere do mapa").arg(QLatin1String(tipo)));
    const std::optional<Mensagem> volta = decodifica(uma);
    if (!volta) {
        RegistraFalha(
            CategoriaFalha::Releitura, QStringLiteral("%1 codificada não decodifica").arg(QLatin1String(tipo)));
        return;
    }
    if (codifica(*volta) != uma)
        RegistraFalha(
            CategoriaFalha::Alterado, QStringLiteral("%1 muda ao ser decodificada de novo").arg(QLatin1String(tipo)));
}

} // namespace

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QByteArray fluxo(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
        // the stream arrives in two reads cut at its middle
        QByteArray buffer;
        QList<QByteArray> quadros;
        for (const QByteArray& parte : {fluxo.left(fluxo.size() / 2), fluxo.mid(fluxo.size() / 2)}) {
            buffer += parte;
            if (!ExtraiQuadros(buffer, quadros))
                break; // a length beyond the limit: the server drops the client
        }
        for (const QByteArray& q : quadros) {
            if (const auto r = DecodificaRequisicao(q))
                confereIda<Requisicao>(
                    *r, CodificaRequisicao, AcrescentaRequisicao, DecodificaRequisicao, "requisição");
            if (const auto r = DecodificaResposta(q))
                confereIda<Resposta>(*r, CodificaResposta, AcrescentaResposta, DecodificaResposta, "resposta");
        }
    });
}
