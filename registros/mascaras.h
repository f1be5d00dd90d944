#pragma once
// Input masks of the document fields, in Qt's mask characters with their literals kept: the value
// stored is the text the masked edit shows, its blanks included ("   .   .   -  " when empty).
inline constexpr char kMascaraCpf[] = "999.999.999-99";
inline constexpr char kMascaraCnpj[] = "99.999.999/9999-99";
inline constexpr char kMascaraCep[] = "99.999-999";
inline constexpr char kMascaraSncr[] = "000.000.000.000-0";
inline constexpr char kMascaraCodigoVertice[] = ">nnn-n-nnnn";
