/*
 * Saves and loads the editor's documents. A file whose name or given format is not the own format
 * goes straight to the control's save or load. The own format is written as the header from
 * CabecalhoFormatoProprio followed by the control's own-format bytes, in one GravaArquivoSeguro
 * call. On load, a full header with the mark restores the page setup and returns the paper-size
 * position, and the rest of the file is handed to the control.
 */
#include "platform/richtext/arquivo_documento.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "platform/richtext/controle_texto.h"

#include <QFile>
#include <QtEndian>

// Sizes are given as width then height, in twips (1440 per inch): 11906 × 16837 twips is 210 × 297
// mm.
const TamanhoPapel kTamanhosPapel[6] = {
    {"A4", 11906, 16837},
    {"A5", 8418, 11906},
    {"B5", 9978, 14174},
    {"Letter", 12240, 15840},
    {"Legal", 12240, 20160},
    {"User Defined", 0, 0},
};

namespace
{

void Acrescenta32(QByteArray& b, std::int32_t v)
{
    char c[4];
    // qToLittleEndian gives the same byte order on any host, which matches what Le32 reads back.
    qToLittleEndian<std::int32_t>(v, c);
    b.append(c, 4);
}

std::int32_t Le32(const QByteArray& b, int posicao)
{
    return qFromLittleEndian<std::int32_t>(b.constData() + posicao);
}

// Whether the file begins with the own format's mark.
bool TemMarcaFormatoProprio(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = f.read(4);
    // A file shorter than four bytes, or one that cannot be opened, does not count as the own
    // format.
    return inicio.size() == 4 && Le32(inicio, 0) == kMarcaFormatoProprio;
}

} // namespace

QByteArray CabecalhoFormatoProprio(const ConfiguracaoPagina& p, std::int16_t posicaoPapel)
{
    QByteArray b;
    Acrescenta32(b, kMarcaFormatoProprio);
    // The order is left, top, right, bottom, height, width, which matches the loader's offsets 4
    // to 24. With the 2-byte paper position at 28, the header is 4 + 24 + 2 = 30 bytes, which is
    // kTamanhoCabecalhoProprio.
    for (int v : {p.margemEsquerda, p.margemSuperior, p.margemDireita, p.margemInferior, p.altura, p.largura})
        Acrescenta32(b, v);
    char c[2];
    qToLittleEndian<std::int16_t>(posicaoPapel, c);
    b.append(c, 2);
    return b;
}

void GravaArquivoDocumento(ControleTexto& controle, const QString& arquivo, std::int16_t posicaoPapel)
{
    const FormatoDocumento formato = FormatoGravar(arquivo);
    // Only the own format carries the header; the other formats are written entirely by the
    // control.
    if (formato != FormatoDocumento::Proprio) {
        controle.save(arquivo, formato);
        return;
    }
    QByteArray bytes = CabecalhoFormatoProprio(controle.pagina(), posicaoPapel);
    try {
        // The error is rethrown naming the file being written, keeping only the problem text of
        // the control's error.
        bytes += controle.saveBytes(FormatoDocumento::Proprio);
    } catch (const ErroArquivo& e) {
        throw ErroArquivo(arquivo, e.problema());
    }
    // The header and the content are written together, so a failed write leaves no file with a
    // header alone.
    GravaArquivoSeguro(arquivo, bytes);
}

std::optional<std::int16_t> CarregaArquivoDocumento(
    ControleTexto& controle, const QString& arquivo, FormatoDocumento formato, bool naSelecao)
{
    // A ".html" document saved by the editor is in the own format: read so, never as HTML.
    if (formato == FormatoDocumento::Html && TemMarcaFormatoProprio(arquivo))
        formato = FormatoDocumento::Proprio;
    if (formato != FormatoDocumento::Proprio) {
        controle.load(arquivo, formato, naSelecao);
        return std::nullopt;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(arquivo, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    ConfiguracaoPagina pagina; // 1440-twip margins, A4
    std::optional<std::int16_t> posicaoPapel;
    // Content starts after the first four bytes unless a full header is read below.
    int inicio = 4;
    // Both conditions are needed: at least 30 bytes and the mark at offset 0.
    if (bytes.size() >= kTamanhoCabecalhoProprio && Le32(bytes, 0) == kMarcaFormatoProprio) {
        pagina.margemEsquerda = Le32(bytes, 4);
        pagina.margemSuperior = Le32(bytes, 8);
        pagina.margemDireita = Le32(bytes, 12);
        pagina.margemInferior = Le32(bytes, 16);
        pagina.altura = Le32(bytes, 20);
        pagina.largura = Le32(bytes, 24);
        // Two bytes at offset 28 hold the paper-size position.
        posicaoPapel = qFromLittleEndian<std::int16_t>(bytes.constData() + 28);
        inicio = kTamanhoCabecalhoProprio;
    }
    const QByteArray conteudo = bytes.mid(inicio);
    // An empty document body clears the control, unless the file is being inserted into the
    // selection.
    if (conteudo.isEmpty()) {
        if (!naSelecao)
            controle.clear();
    } else {
        try {
            controle.loadBytes(conteudo, FormatoDocumento::Proprio, naSelecao, arquivo);
        } catch (const ErroArquivo& e) {
            throw ErroArquivo(
                arquivo, QStringLiteral("o conteúdo não está no formato do editor (%1)").arg(e.problema()));
        }
    }
    // Page setup is replaced only on a whole-document load; inserting into a selection keeps the
    // current page. A file without a header sets the defaults.
    if (!naSelecao)
        controle.setPagina(pagina);
    // The result is nullopt when no header was read, so the caller's paper choice stays.
    return posicaoPapel;
}
