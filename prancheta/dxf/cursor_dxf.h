#pragma once
// Reads the group pairs of an ASCII DXF file one at a time, decoding values as the file's
// version asks.
#include "prancheta/engine/grupo_dxf.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class CursorDxf
{
public:
    CursorDxf(const QByteArray& dados, const QString& arquivo);
    // Reads `fonte` a part at a time into one buffer, sized once and reused, starting with
    // `inicio` (its first bytes, already read), so that a large file is never held whole.
    CursorDxf(QIODevice& fonte, QByteArray inicio, const QString& arquivo);
    CursorDxf(const CursorDxf&) = delete;
    CursorDxf& operator=(const CursorDxf&) = delete;

    // The next pair; false at the end of the data. Raises ErroArquivo for a code line that is
    // not a number or a code without a value.
    bool proximo();
    // Steps back one pair (only one).
    void volta();
    int codigo() const { return m_codigo; }
    const QString& valor() const { return *m_atual; }
    int linha() const { return m_linhaCodigo; }
    void defineUtf8(bool utf8);
    const QString& arquivo() const { return m_arquivo; }
    // Bytes not read yet.
    qsizetype restante() const { return m_tamanho - m_pos + (m_fonte ? m_fonte->bytesAvailable() : 0); }
    // Raises ErroArquivo at the current line.
    [[noreturn]] void falha(const QString& problema) const;

private:
    bool leLinha(const char*& inicio, qsizetype& tamanho);
    bool completa();
    QString decodifica(const char* v, qsizetype nv) const;
    // the bytes read: `m_dados` itself, or the reused buffer a source is read into
    QByteArray m_dados;
    const char* m_base = nullptr;
    qsizetype m_tamanho = 0;
    QIODevice* m_fonte = nullptr;
    QString m_arquivo;
    qsizetype m_pos = 0;
    int m_linha = 0;
    bool m_utf8 = false;
    int m_codigo = 0;
    QString m_valor; // the current value when it is not a remembered one
    const QString* m_atual = &m_valor;
    int m_linhaCodigo = 0;
    // state before the last proximo(), for volta()
    qsizetype m_posAnterior = 0;
    int m_linhaAnterior = 0;
    int m_ordemAnterior = 0;
    // Records repeat their values from one to the next (layers, subclass markers, extended data):
    // the value at a position of a record (counted from its group 0) whose code and bytes are
    // those of the same position in an earlier record shares that record's text.
    static constexpr int kBytesLembrados = 80;
    struct Lembrado {
        int codigo = -1;
        qsizetype tamanho = -1;
        char bytes[kBytesLembrados];
        QString valor;
    };
    static constexpr int kLembrados = 64;
    Lembrado m_lembrados[kLembrados];
    int m_ordem = 0; // position of the current pair in its record
};
