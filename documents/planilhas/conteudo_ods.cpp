/*
 * Edits an OpenDocument spreadsheet's content.xml in memory as raw UTF-8 bytes. Tags are found
 * with byte searches and regular expressions, not with an XML parser. The package is read with
 * ZipLido and written back with GravaZip. The byte helpers share one coordinate system, so a
 * RecorteTabela's fim can be passed straight to IntercalaTexto as the position to insert after the
 * table.
 */
#include "documents/planilhas/conteudo_ods.h"

#include "common/erros.h"
#include "platform/richtext/ooxml_formato.h"
#include "platform/richtext/zip_memoria.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace
{
const QString kConteudo = QStringLiteral("content.xml");
const QString kMimetype = QStringLiteral("mimetype");
const QString kManifesto = QStringLiteral("META-INF/manifest.xml");

// An opening tag of a table ("<table:table " or "<table:table>"), not of its rows or columns.
bool AberturaTabela(const QByteArray& c, qsizetype p)
{
    static const QByteArray abre("<table:table");
    if (!c.mid(p, abre.size()).startsWith(abre))
        return false;
    const qsizetype q = p + abre.size();
    return q < c.size() && (c[q] == ' ' || c[q] == '>' || c[q] == '\t' || c[q] == '\n' || c[q] == '\r');
}
} // namespace

// Inflates the first member named exactly "content.xml". Any other package raises ErroArquivo.
QByteArray ExtraiConteudoOds(const QByteArray& ods, const QString& arquivo)
{
    const ZipLido zip(ods, arquivo);
    for (const MembroZip& m : zip.membros())
        if (m.nome == kConteudo)
            return zip.infla(m);
    throw ErroArquivo(arquivo, QStringLiteral("o arquivo não é uma planilha OpenDocument (não tem \"content.xml\")."));
}

QByteArray GravaConteudoOds(const QByteArray& ods, const QByteArray& conteudo, const QString& arquivo)
{
    const ZipLido zip(ods, arquivo);
    // Output order: "mimetype" first, then the manifest's folders that have no member, then every
    // other member in the package's order with content.xml swapped in.
    std::vector<MembroZip> membros;
    const MembroZip* mimetype = nullptr;
    bool temConteudo = false;
    QByteArray manifesto;
    for (const MembroZip& m : zip.membros()) {
        if (m.nome == kMimetype)
            mimetype = &m;
        else if (m.nome == kManifesto)
            manifesto = zip.infla(m);
    }
    // The ODF packaging format requires "mimetype" to be the package's first member.
    if (mimetype)
        membros.push_back(*mimetype);
    // the folders that the manifest names, after "mimetype" (ZipLido lists files only)
    static const QRegularExpression pasta(QStringLiteral("manifest:full-path=\"([^\"]+/)\""));
    // Captures full-path values ending in "/". For example, "Pictures/" is skipped when
    // "Pictures/a.png" exists, but is added as an empty entry when no member starts with it. The
    // root "/" is never added.
    for (auto it = pasta.globalMatch(QString::fromUtf8(manifesto)); it.hasNext();) {
        const QString nome = it.next().captured(1);
        const bool temMembro = std::any_of(zip.membros().begin(), zip.membros().end(),
            [&nome](const MembroZip& m) { return m.nome.startsWith(nome); });
        if (nome != u"/" && !temMembro)
            membros.push_back({nome, {}, -1});
    }
    for (const MembroZip& m : zip.membros()) {
        if (&m == mimetype)
            continue;
        membros.push_back(m);
        if (m.nome == kConteudo) {
            membros.back().define(conteudo);
            temConteudo = true;
        }
    }
    if (!temConteudo)
        throw ErroArquivo(
            arquivo, QStringLiteral("o arquivo não é uma planilha OpenDocument (não tem \"content.xml\")."));
    // ErroArquivo from GravaZip passes through unchanged. Any other Erro is rethrown as
    // ErroArquivo naming the file.
    try {
        return GravaZip(membros, zip);
    } catch (const ErroArquivo&) {
        throw;
    } catch (const Erro& e) {
        throw ErroArquivo(arquivo, e.mensagem());
    }
}

RecorteTabela RecortaTabelaOds(const QByteArray& conteudo, const QString& nome)
{
    RecorteTabela r;
    // Matches only when table:name is the first attribute, written with exactly one space after
    // "<table:table".
    const QByteArray abertura = "<table:table table:name=\"" + nome.toUtf8() + '"';
    const qsizetype inicio = conteudo.indexOf(abertura);
    if (inicio < 0)
        return r;
    static const QByteArray fecha("</table:table>");
    // Counts table openings from inicio. For example, outer opens (1), nested opens (2), nested
    // closes (1), outer closes (0), and the cut ends there. Content that ends before depth returns
    // to 0 gives the not-found result.
    int profundidade = 0;
    for (qsizetype p = inicio; p < conteudo.size();) {
        const qsizetype lt = conteudo.indexOf('<', p);
        if (lt < 0)
            break;
        if (AberturaTabela(conteudo, lt)) {
            const qsizetype gt = conteudo.indexOf('>', lt);
            if (gt < 0)
                break;
            // A self-closing "<table:table .../>" opens no depth level.
            if (conteudo[gt - 1] != '/')
                ++profundidade;
            p = gt + 1;
        } else if (conteudo.mid(lt, fecha.size()) == fecha) {
            p = lt + fecha.size();
            if (--profundidade == 0) {
                r.inicio = inicio;
                r.fim = p;
                r.tabela = conteudo.mid(inicio, p - inicio);
                return r;
            }
        } else {
            // Any other tag moves the scan on by one byte.
            p = lt + 1;
        }
    }
    return r;
}

QByteArray IntercalaTexto(const QByteArray& texto, const QByteArray& conteudo, qsizetype posicao)
{
    // Out-of-range positions are clamped. For example, -5 inserts at the start, and 100 on 40
    // bytes appends at the end.
    posicao = std::clamp<qsizetype>(posicao, 0, conteudo.size());
    return conteudo.left(posicao) + texto + conteudo.mid(posicao);
}

void SubstituiUtf8(QByteArray& conteudo, const QString& token, const QString& valor)
{
    // The token is matched byte for byte in UTF-8.
    conteudo.replace(token.toUtf8(), EscapaXml(valor).toUtf8());
}

// Works in two passes. First, each distinct xml:id or form:id value gets the first name of the
// form antigo_2, antigo_3, … that is not already chosen and not found quoted anywhere in conteudo.
// For example, "c1" becomes "c1_3" when "c1_2" is already taken. Second, every id or reference
// attribute holding a renamed value is rewritten, and the text between matches is copied
// unchanged.
QByteArray RenomeiaIds(const QByteArray& copia, const QByteArray& conteudo)
{
    static const QRegularExpression id(QStringLiteral("\\b(?:xml:id|form:id)=\"([^\"]*)\""));
    const QString texto = QString::fromUtf8(copia);
    QHash<QString, QString> novos;
    for (auto it = id.globalMatch(texto); it.hasNext();) {
        const QString antigo = it.next().captured(1);
        if (novos.contains(antigo))
            continue;
        QString novo;
        for (int n = 2;; ++n) {
            novo = antigo + u'_' + QString::number(n);
            // Checks the quoted name anywhere in conteudo, so a value used by any attribute is
            // avoided, not just ids.
            if (!conteudo.contains(('"' + novo + '"').toUtf8()) && !novos.values().contains(novo))
                break;
        }
        novos.insert(antigo, novo);
    }
    if (novos.isEmpty())
        return copia;
    static const QRegularExpression referencia(
        QStringLiteral("\\b(xml:id|form:id|draw:control|form:for)=\"([^\"]*)\""));
    QString r;
    r.reserve(texto.size() + 64);
    qsizetype ultimo = 0;
    for (auto it = referencia.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto novo = novos.constFind(m.captured(2));
        // A reference to an id the copy does not define keeps its value, so it still points at the
        // original element.
        if (novo == novos.constEnd())
            continue;
        r += QStringView(texto).mid(ultimo, m.capturedStart(2) - ultimo);
        r += *novo;
        ultimo = m.capturedEnd(2);
    }
    r += QStringView(texto).mid(ultimo);
    return r.toUtf8();
}
