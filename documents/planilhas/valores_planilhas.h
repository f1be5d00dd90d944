#pragma once
// What both property spreadsheets take from the open project in their own way: the owner's
// document and the angle form of the spreadsheets.
#include "app/projeto/modelo_projeto.h"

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

// The seconds of a degree text (" 47°55'10.12345\" W") rounded to `casas` decimals; seconds that
// reach 60 carry into the minutes and minutes into the degrees. A text that is not a degree text
// comes back unchanged.
QString ArredondaSegundos(const QString& angulo, int casas);
// A degree text in spreadsheet form: degrees, minutes and seconds separated by ", ", negative in
// the west and south (" 15°47'12.345\" S" gives "-15, 47, 12.345").
QString GmsParaTextoPlanilha(const QString& angulo);
// Both: the seconds to `casas` decimals, then the spreadsheet form.
QString AnguloPlanilha(const QString& angulo, int casas);
