#pragma once
// Opening a template into the document control and saving the generated document.
#include <QString>
#include <cstdint>

class ControleTexto;

// Loads the template by its extension (RTF, TXT, DOC, DOCX); a missing template, one of another
// kind or one that cannot be read raises ErroArquivo naming it (the generator stops there).
void CarregaModelo(ControleTexto& documento, const QString& arquivo);

// Saves the document in the format of the file name through a temporary file renamed over the
// old one. False on failure, with the message "Erro salvando arquivo " and the name.
bool GravaDocumento(ControleTexto& documento, const QString& arquivo, std::int16_t posicaoPapel, QString* mensagem);
