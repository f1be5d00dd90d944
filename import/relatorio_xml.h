#pragma once
// An XML report of a survey program: its bytes read as UTF-8 when they are valid UTF-8, else as
// Windows-1252, parsed into a tree, and the file's line of any element.
#include "common/cp1252.h"
#include "common/valores_repetidos.h"
#include "import/rotinas_importacao.h"

#include <QByteArray>
#include <optional>
#include <pugixml.hpp>
#include <vector>

class RelatorioXml
{
public:
    // Reads the file; analisa() parses it.
    explicit RelatorioXml(const QString& arquivo);
    // Keeps the text's buffer for the next report read on this thread.
    ~RelatorioXml();
    RelatorioXml(const RelatorioXml&) = delete;
    RelatorioXml& operator=(const RelatorioXml&) = delete;

    // False when the file could not be read; `erro` says why.
    bool lido() const { return m_lido; }
    // The text in UTF-8, until analisa() parses it in place.
    const QByteArray& texto() const { return m_texto; }
    // Parses the text in place (once): texto() is the tree's storage then. False with the fault in
    // `erro` (file, line) when it is not XML.
    bool analisa();
    const pugi::xml_document& documento() const { return m_documento; }
    // The 1-based line of an element of the tree, 0 when unknown.
    int linha(const pugi::xml_node& no) const;
    // The 1-based line of a byte of the text, 0 for a negative offset.
    int linhaDoDeslocamento(std::ptrdiff_t deslocamento) const;
    const ErroLeitura& erro() const { return m_erro; }

private:
    QString m_arquivo;
    QByteArray m_texto;
    bool m_lido = false;
    bool m_emLugar = false; // the parse has written into the text
    bool m_analisado = false;
    pugi::xml_document m_documento;
    mutable std::vector<qsizetype> m_inicios; // offset of each line's start, made when first needed
    ErroLeitura m_erro;
};

// Visits the elements below `raiz` in document order, without recursion; `visita` returns
// whether to go into the element's children.
template<typename Visita> void PercorreElementos(const pugi::xml_node& raiz, Visita visita)
{
    pugi::xml_node n = raiz.first_child();
    while (n) {
        const bool desce = n.type() == pugi::node_element && visita(n);
        if (desce && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != raiz && !n.next_sibling())
            n = n.parent();
        if (n == raiz)
            break;
        n = n.next_sibling();
    }
}

// A value of the file as a field: control characters as blanks, then trimmed.
QString TextoCampoXml(const char* valor);
// The values of one report that repeat from row to row (solution, method, sigmas, base names),
// each converted by TextoCampoXml once and shared by the points that hold it.
class CamposRepetidosXml
{
public:
    // `pontoDecimal`: commas turned into points, as in the numbers of some reports.
    explicit CamposRepetidosXml(bool pontoDecimal = false)
        : m_pontoDecimal(pontoDecimal)
    {
    }
    QString campo(const char* valor);

private:
    bool m_pontoDecimal;
    ValoresRepetidos<char> m_campos;
};

// A number of the file, with a comma taken as the decimal point; empty when it is not one.
std::optional<double> NumeroXml(const QString& texto);
