#pragma once
// Shared pieces of the DOCX reader and writer: XML text of a node, the mapping of run and
// paragraph properties onto Qt formats, ordered children of property elements, and the content
// signature of a paragraph.
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <initializer_list>
#include <pugixml.hpp>

QString XmlDe(const pugi::xml_node& no);
// Parses an XML fragment whose prefixes are declared outside it; an empty node when empty.
bool CarregaFragmento(pugi::xml_document& doc, const QString& xml);

bool Ligado(const pugi::xml_node& no); // on/off property present and not switched off
QTextCharFormat FormatoDeRPr(const pugi::xml_node& rPr);
Qt::Alignment AlinhamentoDePPr(const pugi::xml_node& pPr);

// The child `nome` of `pai`, created at its place in the schema order when missing.
pugi::xml_node FilhoOrdenado(pugi::xml_node pai, const char* nome, std::initializer_list<const char*> ordem);
extern const std::initializer_list<const char*> kOrdemRPr;
extern const std::initializer_list<const char*> kOrdemPPr;
extern const std::initializer_list<const char*> kOrdemTcPr;
extern const std::initializer_list<const char*> kOrdemSectPr;

// What a paragraph holds (text, character and paragraph formats); equal signatures mean the
// paragraph is as it was read.
QString AssinaturaBloco(const QTextBlock& bloco);

QString EscapaXml(const QString& texto);
