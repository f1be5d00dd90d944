#pragma once
// The five tables shared by every project, kept in the base folder: their columns, files,
// questions and rules, as data for the register pattern.
#include "registros/registro.h"

#include <QStringList>

// The 27 state abbreviations, in list order.
// Columns of the professionals table sgProfissionais.
namespace ColunaProfissional
{
inline constexpr int Seq = 0;
inline constexpr int Credenciamento = 1; // three-character credential code
inline constexpr int Nome = 2;
} // namespace ColunaProfissional

// Columns of the reference-station table that its maintenance commands use.
namespace ColunaEstacaoRbmc
{
inline constexpr int Seq = 0;
inline constexpr int Identificacao = 2;
inline constexpr int Latitude = 6;
inline constexpr int Longitude = 7;
inline constexpr int Relatorio = 16; // the station's report file
} // namespace ColunaEstacaoRbmc

// Columns of the equipment table sgEquipamentos.
namespace ColunaEquipamento
{
inline constexpr int Seq = 0;
inline constexpr int Identificacao = 1;
inline constexpr int Marca = 2;
inline constexpr int Modelo = 3;
inline constexpr int NumeroSerie = 4;
inline constexpr int Tipo = 5;
inline constexpr int Software = 6;
inline constexpr int Especificacoes = 7; // hidden; kept without line breaks
} // namespace ColunaEquipamento

const QStringList& SiglasUF();
// The survey-method items of the used-codes register (only the first three characters are stored).
const QStringList& ItensMetodoLevantamento();
const QStringList& ItensMeridianoCentral();

DescricaoRegistro RegistroEstacoesRbmc();
DescricaoRegistro RegistroProfissionais();
DescricaoRegistro RegistroEquipamentos();
DescricaoRegistro RegistroPessoas();
DescricaoRegistro RegistroVerticesUtilizados();
// All five, in the order they load at start-up.
QList<DescricaoRegistro> TabelasCompartilhadas();
