#pragma once
// What both property spreadsheets take from the open project in their own way: the owner's
// document and the angle form of the spreadsheets.
#include "projeto/modelo_projeto.h"

#include <QString>

// The first owner of the owners register (row 1): its person type ("0" PESSOA FISICA, "1" PESSOA
// JURIDICA, "2" ESPÓLIO, else none), CPF and CNPJ. Always row 1, whichever row the page shows.
struct DocumentoProprietario {
    QString tipo;
    QString cpf;
    QString cnpj;
};
DocumentoProprietario PrimeiroProprietario(const ModeloProjeto& projeto);
// The CPF of a natural person or an estate, the CNPJ of a company, else empty.
QString CpfOuCnpj(const DocumentoProprietario& dono);

// A degree text in spreadsheet form: degrees, minutes and seconds separated by ", ", negative in
// the west and south (" 15°47'12.345\" S" gives "-15, 47, 12.345"); seconds without decimals lose
// their point.
QString GmsParaTextoPlanilha(const QString& angulo);
// Both: the seconds to `casas` decimals (AjustaDecimaisSegundos: a whole second carries), then
// the spreadsheet form.
QString AnguloPlanilha(const QString& angulo, int casas);
