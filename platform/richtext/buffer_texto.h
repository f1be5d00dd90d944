#pragma once
// A memory buffer of the text control: a document fragment holding the text with its character
// and paragraph formats, pictures and tables. A buffer of whole table rows is marked so that
// loading it at a row boundary of a table adds rows to that table.
#include <QTextDocument>
#include <memory>

class BufferTexto
{
public:
    BufferTexto() = default;
    BufferTexto(std::shared_ptr<const QTextDocument> documento, bool linhasTabela)
        : m_documento(std::move(documento))
        , m_linhasTabela(linhasTabela)
    {
    }

    bool vazio() const { return !m_documento || m_documento->isEmpty(); }
    const QTextDocument* documento() const { return m_documento.get(); }
    bool linhasTabela() const { return m_linhasTabela; }

private:
    std::shared_ptr<const QTextDocument> m_documento;
    bool m_linhasTabela = false;
};
