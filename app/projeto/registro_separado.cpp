/*
 * Writes and reads the SEP-delimited record lines. AcrescentaCampoSeparado encodes one field on
 * writing. LeRegistroSeparado gathers a record and its continuation lines. ElementosSeparados
 * splits the record at each SEP, and CampoSeparado turns each 0x03 back into CR LF. A field
 * survives the round trip except for any SEP or 0x03 characters in it, which are dropped on
 * writing.
 */
#include "registro_separado.h"

#include "erros.h"
#include "linhas_marcadas.h"

namespace {
constexpr QChar kQuebraCampo = QChar(0x03);
}

void AcrescentaCampoSeparado(QString& linha, const QString& campo)
{
    linha += SEP;
    // The scan lets the usual field, with no SEP, 0x03 or line break, be appended whole instead of
    // going character by character.
    bool simples = true;
    for (QChar c : campo)
        if (c == SEP || c == kQuebraCampo || c == u'\r' || c == u'\n') {
            simples = false;
            break;
        }
    if (simples) {
        linha += campo;
        return;
    }
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo[i];
        if (c == SEP || c == kQuebraCampo)
            continue;
        if (c == u'\r' || c == u'\n') {
            // A CR LF pair becomes a single 0x03, and so does a lone CR or LF: "a\r\nb\nc" is
            // written as a, 0x03, b, 0x03, c.
            if (c == u'\r' && i + 1 < campo.size() && campo[i + 1] == u'\n')
                ++i;
            linha += kQuebraCampo;
        } else {
            linha += c;
        }
    }
}

int LeRegistroSeparado(const QStringList& linhas, int i, const QString& prefixo, QString& registro)
{
    registro = linhas[i++];
    const int total = static_cast<int>(linhas.size());
    // Joining stops at the next line that starts with the section prefix or is a tagged line, so a
    // record split in the file by raw line breaks is rejoined with CR LF.
    while (i < total && !linhas[i].startsWith(prefixo) && !EhLinhaMarcada(linhas[i])) {
        registro += QStringLiteral("\r\n");
        registro += linhas[i++];
    }
    return i;
}

void ElementosSeparados(QStringView registro, VistasSeparadas& elementos)
{
    elementos.clear();
    qsizetype de = 0;
    for (;;) {
        // The record tag T, SEP, 1, SEP, 2, SEP gives the views T, 1 and 2; any text after the
        // last SEP yields no element.
        const qsizetype ate = registro.indexOf(SEP, de);
        if (ate < 0)
            break;
        elementos.append(registro.sliced(de, ate - de));
        de = ate + 1;
    }
}

QString CampoSeparado(QStringView elemento)
{
    if (elemento.isEmpty())
        return {};
    QString e = elemento.toString();
    if (elemento.contains(kQuebraCampo))
        e.replace(kQuebraCampo, QStringLiteral("\r\n"));
    return e;
}

QStringList ElementosSeparados(const QString& registro)
{
    VistasSeparadas vistas;
    ElementosSeparados(QStringView(registro), vistas);
    QStringList r;
    r.reserve(vistas.size());
    for (QStringView v : vistas)
        r.append(CampoSeparado(v));
    return r;
}

int InteiroDoRegistro(const QStringList& elementos, int elemento, int linha, const QString& oQue)
{
    // A missing element reads as empty text, which fails toInt and raises the same error as a
    // non-number.
    const QString texto = elemento < elementos.size() ? elementos[elemento].trimmed() : QString();
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw ErroArquivo(QString(), linha,
                          QStringLiteral("%1 \"%2\" não é um número inteiro").arg(oQue, texto));
    return v;
}
