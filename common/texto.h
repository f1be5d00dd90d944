#pragma once
// Text routines shared by every module.
#include <QString>
#include <QStringList>
#include <cstdint>

// Replaces '"', '*', '/', ':', '<', '>', '?' and '|' after the last backslash of a Windows-style
// path by '_'; the last character is never replaced. A text without a backslash is unchanged.
QString NomeArquivoValido(const QString& caminho);
// Makes one file-name component safe to join to a folder: besides the characters above, path
// separators and control characters become '_', and "." or ".." (or an empty name) become "_".
QString ComponenteNomeArquivo(const QString& nome);
// Removes the accents of Á Ã À É Ê Í Ó Õ Ô Ú (and lower case) except on the last character.
QString RemoveAcentos(const QString& texto);
// Splits at each separator; the text after the last separator is not returned.
QStringList DivideTexto(QChar separador, const QString& texto);
// Six hexadecimal digits RRGGBB to the colour value red + 256 green + 65536 blue; raises
// ErroConversao on a text that is not hexadecimal.
std::uint32_t HexaParaCor(const QString& texto);
// The text without any CR or LF character: the lines run together.
QString RetiraQuebras(const QString& texto);
// Every occurrence of the character replaced.
QString SubstituiCaractere(const QString& texto, QChar caractere, QChar substituto);
// The text with every control character (line breaks, the cell separator 0x02 …) as a blank: a
// free text fit for one cell of a tagged-line table.
QString RetiraControles(const QString& texto);
// A control character: below 0x20, or DEL.
inline bool EhControle(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}
bool TemControle(const QString& texto);
// Only the characters XML 1.0 allows: a lone surrogate, a control character other than tab, LF
// and CR, U+FFFE or U+FFFF is dropped, or replaced by `substituto` when one is given.
QString TextoXmlValido(const QString& texto, QChar substituto = QChar());
// The text as a masked edit shows it (a mask of Qt's input-mask characters whose literals are
// kept, blanks shown as ' '), from that text with its blanks trimmed off both ends: the blanks go
// back so that every literal of the mask stands at its place ("   .   .   -  " read back as
// ".   .   -" under "999.999.999-99"). An empty text, or one that fits no place, is returned as it is.
QString TextoNaMascara(const QString& texto, const QString& mascara);
// What an empty masked edit shows: the mask's literals with a blank at every place to type
// ("   .   .   -  " under "999.999.999-99").
QString MascaraVazia(const QString& mascara);
// Characters of the text's longest line, lines ending at LF (a CR before it counts as a character
// of its line); 0 for an empty text. The width of the multiline texts drawn in the CAD.
int MaiorLinhaTexto(const QString& texto);
