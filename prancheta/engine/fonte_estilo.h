#pragma once
// The installed font that stands for a text style's font file, which may arrive as a Windows
// path ("C:\Windows\Fonts\arial.ttf").
#include <QString>

// The family name of the installed font for a font file name (Liberation Sans for Arial and
// for the CAD's shape fonts, Liberation Serif for Times, Liberation Mono for Courier).
QString FamiliaFonte(const QString& arquivoFonte);
// The path of the installed TrueType file, or empty when the font is not installed.
QString ArquivoFonteInstalado(const QString& arquivoFonte);
// Bare file name of a font file, whatever its path form ("arial.ttf").
QString NomeArquivoFonte(const QString& arquivoFonte);
