/*
 * Hands out a .cst file's lines one at a time. A UTF-16 report, known by its byte-order mark, is
 * decoded whole and cut by a text cursor. Any other file is cut by a byte cursor, and each line is
 * decoded on its own.
 */
#include "common/linhas_cst.h"

#include "common/cp1252.h"

#include <utility>

LinhasCst::LinhasCst(QByteArrayView bytes, CodificacaoLinhas codificacao)
    : m_bytes(bytes)
{
    if (codificacao == CodificacaoLinhas::Cp1252)
        return;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        m_texto = TextoRelatorio(bytes.toByteArray());
        m_linhasTexto = CursorLinhas<QStringView>(m_texto);
        m_utf16 = true;
        return;
    }
    m_decodificacao = DecodificacaoLinhas(Utf8Valido(bytes), bytes);
}

bool LinhasCst::proxima(QString& linha)
{
    qsizetype inicio = 0, fim = 0;
    if (m_utf16) {
        if (!m_linhasTexto.proxima(inicio, fim))
            return false;
        linha.setUnicode(m_texto.constData() + inicio, fim - inicio);
        return true;
    }
    if (!m_linhas.proxima(inicio, fim))
        return false;
    // std::exchange marks only the first line as first.
    m_decodificacao.decodifica(m_bytes.sliced(inicio, fim - inicio), std::exchange(m_primeira, false), linha);
    return true;
}
