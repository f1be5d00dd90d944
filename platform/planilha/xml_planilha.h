#pragma once
// The parts of an .xlsx package: found through their relationships, parsed, and the escapes of
// the text they hold.
#include "platform/richtext/zip_memoria.h"

#include <pugixml.hpp>

#include <QString>
#include <string_view>

// The element's name without its namespace prefix.
std::string_view NomeLocal(const pugi::xml_node& n);

// "_x000D_" → CR, as the package writes characters XML cannot hold; "_x005F_" is the '_' itself.
QString DecodificaEscapesOoxml(const QString& texto);
// The reverse for the characters XML 1.0 cannot hold, and for a '_' that starts an escape.
QString CodificaEscapesOoxml(const QString& texto);

// The member named so (case ignored), or null.
const MembroZip* MembroPacote(const ZipLido& zip, const QString& nome);
// The member parsed; an empty document when it is missing and not `obrigatorio`. Raises
// ErroArquivo naming `arquivo` and the part when it is missing (obrigatorio) or not XML.
pugi::xml_document XmlPacote(const ZipLido& zip, const QString& nome, const QString& arquivo, bool obrigatorio);

// "xl/workbook.xml" → "xl/_rels/workbook.xml.rels" ("" → "_rels/.rels").
QString RelsDe(const QString& parte);
QString PastaDaParte(const QString& parte);
QString ResolveAlvo(const QString& pasta, const QString& alvo);
// The relationship id of an element (r:id in any prefix).
const char* IdRelacao(const pugi::xml_node& n);
// The first part that `parte` relates to with a type ending in `fimTipo`; empty when none.
QString ParteDoTipo(const ZipLido& zip, const QString& parte, const QString& fimTipo, const QString& arquivo);
// The workbook part ("xl/workbook.xml").
QString ParteDoLivro(const ZipLido& zip, const QString& arquivo);
