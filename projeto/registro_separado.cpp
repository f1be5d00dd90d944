/*
 * Splits SEP-delimited record lines into their elements and reads integer elements, raising a file
 * error for a bad one.
 */
#include "projeto/registro_separado.h"

#include "common/erros.h"
#include "common/linhas_marcadas.h"

void ElementosSeparados(QStringView registro, VistasSeparadas& elementos)
{
    elementos.clear();
    // Each element runs from just after one SEP to the next. Element 0 is the text before the
    // first SEP, and text after the last SEP is never appended.
    qsizetype de = 0;
    for (;;) {
        const qsizetype ate = registro.indexOf(SEP, de);
        if (ate < 0)
            break;
        elementos.append(registro.sliced(de, ate - de));
        de = ate + 1;
    }
}

QStringList ElementosSeparados(const QString& registro)
{
    VistasSeparadas vistas;
    ElementosSeparados(QStringView(registro), vistas);
    QStringList r;
    r.reserve(vistas.size());
    for (QStringView v : vistas)
        r.append(CelulaDaLinha(v));
    return r;
}

int InteiroDoRegistro(const QStringList& elementos, int elemento, int linha, const QString& oQue)
{
    // A missing element reads as empty text, so it fails like any non-number.
    const QString texto = elemento < elementos.size() ? elementos[elemento].trimmed() : QString();
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw ErroArquivo(QString(), linha, QStringLiteral("%1 \"%2\" não é um número inteiro").arg(oQue, texto));
    return v;
}
