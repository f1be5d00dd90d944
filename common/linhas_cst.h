#pragma once
// The lines of a .cst file held whole in one buffer (LeArquivoInteiro), walked forward, each
// decoded into a text of the caller's that keeps its room from line to line; for Tarvo's and
// Ostrim's readers alike.
#include "common/arquivo_texto.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstring>

// The lines of a text one after another: CR LF, LF or a lone CR end a line, and a break at the end
// adds no empty line. The next CR and LF are each looked for again only once passed.
template<typename Texto> class CursorLinhas
{
public:
    explicit CursorLinhas(Texto texto)
        : m_texto(texto)
    {
    }
    // The next line's start and end (without its break); false after the last.
    bool proxima(qsizetype& inicio, qsizetype& fim)
    {
        if (m_posicao >= m_texto.size())
            return false;
        inicio = m_posicao;
        if (m_cr < inicio)
            m_cr = indice(m_texto, '\r', inicio);
        if (m_lf < inicio)
            m_lf = indice(m_texto, '\n', inicio);
        fim = std::min(m_cr, m_lf);
        m_posicao = fim + (m_cr == fim && m_lf == fim + 1 ? 2 : 1);
        return true;
    }

private:
    // The first `c` of the text at or after `de`, or the text's end.
    static qsizetype indice(QByteArrayView texto, char c, qsizetype de)
    {
        const void* p = std::memchr(texto.data() + de, c, std::size_t(texto.size() - de));
        return p ? static_cast<const char*>(p) - texto.data() : texto.size();
    }
    static qsizetype indice(QStringView texto, char c, qsizetype de)
    {
        const qsizetype i = texto.indexOf(QChar(char16_t(c)), de);
        return i < 0 ? texto.size() : i;
    }

    Texto m_texto;
    qsizetype m_posicao = 0;
    qsizetype m_cr = -1, m_lf = -1;
};

// The lines of the bytes of a .cst file.
class LinhasCst
{
public:
    // `codificacao`: Cp1252, every line in Windows-1252 (Ostrim's export); Utf8OuCp1252, a report as
    // LinhasRelatorio gives it: UTF-16 by its mark (decoded whole), else as LinhasArquivo decodes it.
    LinhasCst(QByteArrayView bytes, CodificacaoLinhas codificacao);

    LinhasCst(const LinhasCst&) = delete;
    LinhasCst& operator=(const LinhasCst&) = delete;

    // The next line into `linha`; false after the last.
    bool proxima(QString& linha);

    // How many lines begin with each set of two-character tags ("P:L:A:" for instance).
    template<std::size_t N> std::array<qsizetype, N> contaTags(const std::array<const char*, N>& conjuntos) const
    {
        if (m_utf16)
            return conta(QStringView(m_texto), conjuntos);
        return conta(m_bytes, conjuntos);
    }

private:
    template<typename Texto, std::size_t N>
    std::array<qsizetype, N> conta(Texto texto, const std::array<const char*, N>& conjuntos) const
    {
        std::array<qsizetype, N> n {};
        CursorLinhas<Texto> linhas(texto);
        for (qsizetype inicio = 0, fim = 0; linhas.proxima(inicio, fim);) {
            if (inicio == 0)
                inicio = m_decodificacao.marca();
            if (fim - inicio < 2)
                continue;
            for (std::size_t k = 0; k < N; ++k)
                for (const char* t = conjuntos[k]; t[0] && t[1]; t += 2)
                    if (ehCaractere(texto[inicio], t[0]) && ehCaractere(texto[inicio + 1], t[1]))
                        ++n[k];
        }
        return n;
    }
    static bool ehCaractere(char unidade, char c) { return unidade == c; }
    static bool ehCaractere(QChar unidade, char c) { return unidade == QLatin1Char(c); }

    QByteArrayView m_bytes;
    QString m_texto; // a UTF-16 report, decoded whole
    // the cursors hold views of the bytes and of the text
    CursorLinhas<QByteArrayView> m_linhas {m_bytes};
    CursorLinhas<QStringView> m_linhasTexto {QStringView()};
    bool m_utf16 = false;
    bool m_primeira = true;
    DecodificacaoLinhas m_decodificacao;
};
