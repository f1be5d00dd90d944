#pragma once
// The five tables shared by every project, kept in the base folder: their columns, files,
// questions and rules, as data for the register pattern.
#include "app/registros/registro.h"

#include <QStringList>

// The 27 state abbreviations, in list order.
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
