#pragma once
// Document files of the editor: the format chosen by the file name and the editor's own format,
// a 30-byte header (mark 23, the four margins, page height and width in twips, the paper-size
// position, little-endian) followed by the document in the control's own format.
#include "platform/richtext/configuracao_pagina.h"
#include "platform/richtext/formato_documento.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class ControleTexto;

constexpr std::int32_t kMarcaFormatoProprio = 23;
constexpr int kTamanhoCabecalhoProprio = 30;

// Paper sizes of the page dialog, in list order; "User Defined" has no size of its own.
struct TamanhoPapel {
    const char* nome;
    int largura, altura; // twips
};
extern const TamanhoPapel kTamanhosPapel[6];

QByteArray CabecalhoFormatoProprio(const ConfiguracaoPagina& pagina, std::int16_t posicaoPapel);

// Saves the control's whole document in the format of the file name (atomic write); raises
// ErroArquivo naming the file on failure, leaving any old file intact.
void GravaArquivoDocumento(ControleTexto& controle, const QString& arquivo, std::int16_t posicaoPapel);
// Loads a file in `formato`; for the own format, the header's page setup (or, without the mark,
// 1440-twip margins and A4). Returns the header's paper-size position; none for a file without the
// header, which leaves the page dialog's choice as it was.
std::optional<std::int16_t> CarregaArquivoDocumento(
    ControleTexto& controle, const QString& arquivo, FormatoDocumento formato, bool naSelecao);
