// File and memory loads and saves of the text control, by format code.
#include "platform/richtext/controle_texto.h"

#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "platform/richtext/conversao_libreoffice.h"
#include "platform/richtext/documento_texto.h"
#include "platform/richtext/docx_escritor.h"
#include "platform/richtext/docx_leitor.h"
#include "platform/richtext/incorpora_docx.h"
#include "platform/richtext/pdf_documento.h"
#include "platform/richtext/pdf_seguranca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace
{

// Tries UTF-8 first and falls back to DeCp1252 for the whole input. A byte order mark picks UTF-8
// outright and is dropped.
QString DecodificaTexto(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8(bytes);
    // Any invalid UTF-8 sequence, such as a lone 0xE9 byte, sets the error flag, and then every
    // byte goes through DeCp1252 instead.
    return utf8.hasError() ? DeCp1252(bytes) : t;
}

QString TextoDoDocumento(const QTextDocument& doc)
{
    // toRawText keeps Qt's paragraph separators, frame start and end markers (0xFDD0, 0xFDD1) and
    // object replacement characters, which the loop below rewrites. For example, "a", paragraph
    // end, "b" becomes "a\r\nb".
    QString t = doc.toRawText();
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        // Paragraph ends and table frame markers each give a CR LF line end. Pictures (object
        // replacement characters) are dropped.
        if (c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            r += QLatin1String("\r\n");
        else if (c == QChar::LineSeparator)
            r += QLatin1String("\r\n");
        else if (c != QChar::ObjectReplacementCharacter)
            r += c;
    }
    return r;
}

QString ExtensaoLibreOffice(FormatoDocumento f)
{
    return f == FormatoDocumento::Rtf ? QStringLiteral("rtf") : QStringLiteral("doc");
}

QString FiltroLibreOffice(FormatoDocumento f)
{
    return f == FormatoDocumento::Rtf ? QStringLiteral("rtf") : QStringLiteral("doc:MS Word 97");
}

// The pictures an HTML file names go to the folder "<name>_arquivos" beside it, and the HTML
// names them there.
QByteArray GravaImagensDoHtml(const QByteArray& html, const QString& arquivo)
{
    // Only sources named as "kdr-", lowercase hex, a dot and an extension are picked up. Other src
    // values stay untouched.
    static const QRegularExpression fonte(QStringLiteral("src=\"(kdr-[0-9a-f]+\\.[A-Za-z0-9]+)\""));
    QString texto = QString::fromUtf8(html);
    const QFileInfo info(arquivo);
    // For "/tmp/carta.v2.html" the folder is "carta.v2_arquivos", beside the HTML file.
    const QString pasta = info.completeBaseName() + QStringLiteral("_arquivos");
    QSet<QString> gravadas;
    for (auto it = fonte.globalMatch(texto); it.hasNext();) {
        const QString chave = it.next().captured(1);
        // Each key is written once even when the HTML names it many times. Keys that
        // ArmazemMidia::Contem rejects keep their original src.
        if (gravadas.contains(chave) || !ArmazemMidia::Contem(chave))
            continue;
        // The folder is created only once a picture is actually written, so an HTML without
        // pictures leaves no empty folder.
        QDir().mkpath(info.dir().filePath(pasta));
        GravaArquivoSeguro(info.dir().filePath(pasta + '/' + chave), ArmazemMidia::Bytes(chave));
        gravadas.insert(chave);
    }
    // Rewritten after the scan so every occurrence of each written key gets the folder prefix.
    for (const QString& chave : gravadas)
        texto.replace(QStringLiteral("src=\"") + chave + '"', QStringLiteral("src=\"") + pasta + '/' + chave + '"');
    return texto.toUtf8();
}

const QRegularExpression& BlocoEstilo()
{
    static const QRegularExpression r(
        QStringLiteral("<style[^>]*>(.*?)</style>"), QRegularExpression::DotMatchesEverythingOption);
    return r;
}

QByteArray FolhaDeEstilos(const QByteArray& html)
{
    // Only the first style block is taken. Without one the result is just "\n".
    return BlocoEstilo().match(QString::fromUtf8(html)).captured(1).trimmed().toUtf8() + '\n';
}

// The stylesheet of an HTML export by the settings: mode 0 none, 1 inline, 2 in its own file
// unless that file exists, 3 in its own file (the name given, else the HTML's with ".css").
QByteArray AplicaFolhaDeEstilos(const QByteArray& html, int modo, const QString& nomeFolha, const QString& arquivo)
{
    QString texto = QString::fromUtf8(html);
    // Mode 0 removes every style block, not only the first.
    if (modo == 0)
        return texto.remove(BlocoEstilo()).toUtf8();
    // Mode 1 and any unknown mode leave the stylesheet inline.
    if (modo != 2 && modo != 3)
        return html;
    const QFileInfo info(arquivo);
    const QString folha
        = nomeFolha.trimmed().isEmpty() ? info.completeBaseName() + QStringLiteral(".css") : nomeFolha.trimmed();
    // A relative name is written beside the HTML file, while the link below keeps the name as
    // given.
    const QString caminho = QFileInfo(folha).isAbsolute() ? folha : info.dir().filePath(folha);
    // Mode 2 keeps a stylesheet file that already exists; mode 3 always overwrites it.
    if (modo == 3 || !QFileInfo::exists(caminho))
        GravaArquivoSeguro(caminho, FolhaDeEstilos(html));
    const QString link
        = QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\" />").arg(folha.toHtmlEscaped());
    // Replaced by position: a backslash and digit in the name stay as typed.
    const QRegularExpressionMatch bloco = BlocoEstilo().match(texto);
    // Only the first style block becomes the link. Without one, the sheet file may still be
    // written but no link is added.
    if (bloco.hasMatch())
        texto.replace(bloco.capturedStart(), bloco.capturedLength(), link);
    return texto.toUtf8();
}

} // namespace

void ControleTexto::load(const QString& arquivo, FormatoDocumento formato, bool naSelecao)
{
    // PDF is refused before the file is opened.
    if (formato == FormatoDocumento::Pdf)
        throw ErroArquivo(arquivo, QStringLiteral("arquivos PDF só podem ser gravados; não é possível abri-los"));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(arquivo, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    loadBytes(f.readAll(), formato, naSelecao, arquivo);
}

void ControleTexto::loadBytes(
    const QByteArray& bytes, FormatoDocumento formato, bool naSelecao, const QString& nomeArquivo)
{
    switch (formato) {
    case FormatoDocumento::Texto:
        // A full load clears the control first; a load into the selection replaces only the
        // selection.
        if (!naSelecao)
            clear();
        setSelText(DecodificaTexto(bytes));
        break;
    case FormatoDocumento::Html:
    case FormatoDocumento::Css:
        if (!naSelecao)
            clear();
        // HTML and CSS both go in as HTML at the cursor.
        m_cursor.insertHtml(QString::fromUtf8(bytes));
        break;
    case FormatoDocumento::Pdf:
        throw ErroArquivo(nomeArquivo, QStringLiteral("arquivos PDF só podem ser gravados; não é possível abri-los"));
    case FormatoDocumento::Rtf:
    case FormatoDocumento::Doc:
        // RTF and DOC are converted to DOCX bytes and re-enter as DOCX, sharing that path,
        // including loading into the selection.
        loadBytes(ConverteComLibreOffice(bytes, ExtensaoLibreOffice(formato), QStringLiteral("docx"), nomeArquivo),
            FormatoDocumento::Docx, naSelecao, nomeArquivo);
        break;
    case FormatoDocumento::Proprio:
    case FormatoDocumento::Docx: {
        DocxLido lido = LeDocx(bytes, nomeArquivo);
        // Into the selection, the file's parts are merged into the kept package and its document
        // is inserted like a memory buffer, so m_doc stays the same object.
        if (naSelecao) {
            IncorporaDocx(*m_pacote, lido);
            // as a buffer goes in: into an empty paragraph the file's first one brings its format
            loadFromBuffer(BufferTexto(std::shared_ptr<const QTextDocument>(std::move(lido.documento)), false), true);
            break;
        }
        // Leaves any header or footer part being edited before the document object is replaced.
        voltaAoCorpo(false);
        // The old document lives until the view has let go of it.
        const std::unique_ptr<QTextDocument> antigo = std::exchange(m_doc, std::move(lido.documento));
        // The old cursor belongs to the old document, so a new one starts on the loaded document.
        m_cursor = QTextCursor(m_doc.get());
        acompanhaDesfazer();
        *m_pacote = std::move(lido.pacote);
        // The page setup is kept when the file carries none.
        if (lido.pagina)
            m_pagina = *lido.pagina;
        // Runs before `antigo` is destroyed at the end of this case.
        if (m_aoTrocar)
            m_aoTrocar(m_doc.get());
        break;
    }
    }
}

QByteArray ControleTexto::saveBytes(FormatoDocumento formato, bool soSelecao) const
{
    // Puts an edited header or footer part into the package before it is exported.
    gravaParte();
    // Declared here so the selection's document outlives `doc`, which may refer to it.
    BufferTexto selecao;
    if (soSelecao)
        selecao = saveToBuffer(true);
    // Without a selection the body is exported, even while a header or footer part is edited.
    const QTextDocument& doc = soSelecao ? *selecao.documento() : corpo();
    switch (formato) {
    case FormatoDocumento::Texto:
        return ParaCp1252(TextoDoDocumento(doc));
    case FormatoDocumento::Html:
        // Setting 9 at 0 drops the styles; any other value keeps them inline here, since the file
        // modes 2 and 3 need a file path and save applies them.
        return AplicaFolhaDeEstilos(doc.toHtml().toUtf8(), documentSetting(9).toInt() == 0 ? 0 : 1, {}, {});
    case FormatoDocumento::Css:
        return FolhaDeEstilos(doc.toHtml().toUtf8());
    case FormatoDocumento::Pdf:
        // Settings 12, 11 and 10 go to ProtegePdf with the written PDF.
        return ProtegePdf(GravaPdf(doc, *m_pacote, m_pagina), documentSetting(12).toString(),
            documentSetting(11).toString(), documentSetting(10).toInt());
    case FormatoDocumento::Rtf:
    case FormatoDocumento::Doc:
        // RTF and DOC are written as DOCX and then converted.
        return ConverteComLibreOffice(
            GravaDocx(doc, *m_pacote, m_pagina), QStringLiteral("docx"), FiltroLibreOffice(formato), QString());
    case FormatoDocumento::Proprio:
    case FormatoDocumento::Docx:
        break;
    }
    return GravaDocx(doc, *m_pacote, m_pagina);
}

void ControleTexto::save(const QString& arquivo, FormatoDocumento formato, bool soSelecao) const
{
    QByteArray bytes;
    try {
        bytes = saveBytes(formato, soSelecao);
    } catch (const ErroArquivo& e) {
        // Failures are raised again naming the target file; nothing is written then.
        throw ErroArquivo(arquivo, e.problema());
    }
    if (formato == FormatoDocumento::Html) {
        bytes = GravaImagensDoHtml(bytes, arquivo);
        // saveBytes left the styles inline for these modes; here they move to a separate file and
        // a link.
        if (const int modo = documentSetting(9).toInt(); modo == 2 || modo == 3)
            bytes = AplicaFolhaDeEstilos(bytes, modo, documentSetting(8).toString(), arquivo);
    }
    GravaArquivoSeguro(arquivo, bytes);
}
