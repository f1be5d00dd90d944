#pragma once
// What several documents write the same way: project values by their control name, Brazilian
// and plain number texts, the azimuth text, today's date in its four markers, and the owner
// entries of the property and of a neighbour.
#include "common/grade_texto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/proprietarios_confrontantes.h"
#include "projeto/verificacao_documento.h"

#include <QDate>
#include <QList>
#include <QString>

// The project's scalar value shown by a control of the main form ("edDados_Imovel_Nome").
QString ValorProjeto(const ModeloProjeto& projeto, const char* controle);

// A number text with decimal comma and '.' between thousands ("1.234,50"); with '.' as the
// separator, the plain number without thousands ("1234.50"). Empty for an empty text; a text that
// is not a number comes back trimmed.
QString NumeroBrasileiro(const QString& texto, int casas);
QString NumeroPonto(const QString& texto, int casas);

// A masked field's text as its edit shows it: the mask's literals among blanks when empty
// ("  .   -   " for the CEP).
QString TextoMascarado(const QString& texto, const char* mascara);

// The property's SNCR as its masked edit shows it: the bare mask "   .   .   .   - " when empty.
QString SncrImovel(const ModeloProjeto& projeto);

// The azimuth of a side (packed DDD.MMSS) as "45°30'15\"": whole seconds, no leading blanks; an
// azimuth whose text rounds up to 360° is 0°00'00". Empty for a field that is not an angle.
QString TextoAzimute(const QString& azimuteCompactado);

// The words joined by single blanks, empty ones left out.
QString JuntaPalavras(std::initializer_list<QString> palavras);

// Today's date as the documents write it: "dd/mm/yyyy", the day, the month by name, the year.
struct DataDocumento {
    QString data, dia, mes, ano;
};
DataDocumento DataDoDocumento(const QDate& hoje);

// One owner as the documents name it.
struct EntradaProprietario {
    QString titulo; // "Proprietário", "Representante Legal" or "Confrontante"
    QString nome; // the person, or the representative of a company or an estate
    QString rg; // RG and issuing body joined by a blank (one blank when both are empty)
    QString cpf;
    QString conjuge, conjugeCpf, conjugeRg; // the spouse's RG text is empty when both parts are
    QString empresa, cnpj; // a company's name and CNPJ
    QString espolio; // an estate's name
    QString nomeProprio; // the name of the owner itself (person, company or estate)
    bool temConjuge = false;
};

// One entry per data row of the owners' grid sgProprietarios (kind in column 1: "0" person,
// "1" company, "2" estate; any other kind gives an empty entry).
QList<EntradaProprietario> EntradasProprietariosImovel(const GradeTexto& proprietarios);
// One entry per owner of a neighbour; a person's title is `tituloPessoa`.
QList<EntradaProprietario> EntradasProprietariosConfrontante(
    const tNomePropConfronts& donos, const QString& tituloPessoa = QStringLiteral("Confrontante"));

// The owners' grid of the project.
const GradeTexto& ProprietariosDoProjeto(const ModeloProjeto& projeto);
const GradeTexto& ConfrontantesDoProjeto(const ModeloProjeto& projeto);
// The owners of neighbour row `linha` (1-based), none when it has no element.
tNomePropConfronts DonosConfrontante(const ModeloProjeto& projeto, int linha);

// The prerequisites of a deliverable of the whole property, from the project itself: the
// confrontation complete (as the neighbours page's label reads it) and an area besides the
// general perimeter; the failures in the order their messages are shown.
QList<FalhaCondicaoDocumento> CondicoesDoProjeto(const ModeloProjeto& projeto, bool confrontacao, bool areas);

// The central meridian as cbmc shows it ("45° W") and the datum name.
QString MeridianoCentral(const ModeloProjeto& projeto);
QString DatumProjeto(const ModeloProjeto& projeto);

// An area in hectares from its m² text (divided by 10 000, 15 significant digits, then formatted
// with the separator); empty for a text that is not a number.
QString HectaresTexto(QChar separador, const QString& metrosQuadrados, int casas);
