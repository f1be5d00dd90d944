#pragma once
// Columns of the area register sgCadastroArea: data row r describes element r − 1 of the project's
// areas (row 1 the general perimeter). Column 9 is reserved and stays empty.
namespace ColunaCadastroArea
{
inline constexpr int Seq = 0;
inline constexpr int Tipo = 1; // "Perímetro Geral", "Matrícula", "Posse", …
inline constexpr int Nome = 2; // number or name
inline constexpr int Vinculo = 3; // key of the area it belongs to
inline constexpr int Area = 4; // m² as shown
inline constexpr int Trecho = 5;
inline constexpr int AreaRegistro = 6; // m² stated in the land registry
inline constexpr int Polilinha = 7; // CAD handle of the area's polyline
inline constexpr int Observacoes = 8;
inline constexpr int Ilha = 10; // "1" or empty
inline constexpr int Publica = 11; // "1" or empty
inline constexpr int OutroProprietario = 12; // "1" or empty
} // namespace ColunaCadastroArea
inline constexpr int kColunasCadastroArea = 13;
