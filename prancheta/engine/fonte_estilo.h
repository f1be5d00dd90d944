#pragma once
// The installed font that stands for a text style's font file, which may arrive as a Windows
// path ("C:\Windows\Fonts\arial.ttf"), and the one measure of text widths every extent uses.
#include <QString>

// The family name of the installed font for a font file name (Liberation Sans for Arial and
// for the CAD's shape fonts, Liberation Serif for Times, Liberation Mono for Courier).
QString FamiliaFonte(const QString& arquivoFonte);
// The path of the installed TrueType file, or empty when the font is not installed.
QString ArquivoFonteInstalado(const QString& arquivoFonte);
// Bare file name of a font file, whatever its path form ("arial.ttf").
QString NomeArquivoFonte(const QString& arquivoFonte);

// The advance width of one line of text in cap heights of its font: read from the installed
// font file (design units, no hinting, no kerning), so the same with or without a display and on
// any platform plugin; 0.9 per character when the font is not installed.
double LarguraEmMaiusculas(const QString& texto, const QString& arquivoFonte);
