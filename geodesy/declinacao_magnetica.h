#pragma once
// Magnetic declination and its annual change at a point and date by the World Magnetic Model:
// four built-in editions (WMM-2005 to WMM-2020) and the coefficient file "c:\keldara\wmm.cof"
// for the other dates.
#include "geodesy/modelo_wmm.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Put one built-in coefficient text into the list (replacing its contents).
void CarregaWmm2005(QStringList& lista);
void CarregaWmm2010(QStringList& lista);
void CarregaWmm2015(QStringList& lista);
void CarregaWmm2020(QStringList& lista);

// The coefficient file in the base folder.
QString ArquivoWmmPadrao();

// Year plus the elapsed fraction of it: 1 January is Y.0.
double AnoDecimal(const QDate& data);

// Loads the coefficient file into the list when it exists; true when its epoch (the number in
// the first 13 characters) covers the year: 0 ≤ ano − epoch ≤ 5. Raises ErroArquivo when the file
// cannot be read or its first line has no epoch.
bool CarregaModeloWmm(double ano, QStringList& lista, const QString& arquivo = ArquivoWmmPadrao());

// The model for a decimal year: the built-in edition of [2005, 2025) whose five years hold it
// (each boundary year opens the newer one), else the coefficient file when it covers the year.
// No value when none does; raises ErroArquivo for a malformed file.
std::optional<ModeloWmm> PreparaModeloWmm(double ano, const QString& arquivo = ArquivoWmmPadrao());

struct DeclinacaoMagnetica {
    double declinacao = 0; // decimal degrees, east positive
    double variacaoAnual = 0; // arc-minutes per year
    QString modelo; // "WMM-2020"
};

// Declination and annual change at sea level (longitude and latitude in decimal degrees, south
// and west negative); both 0 near the magnetic poles (horizontal field under 100 nT) and at the
// geographic poles. Raises Erro with the user's message when no model covers the date or a
// coordinate is not a number, and ErroArquivo for a malformed coefficient file or one whose field
// comes out as no finite number.
DeclinacaoMagnetica CalculaDeclinacao(
    const QDate& data, double longitude, double latitude, const QString& arquivo = ArquivoWmmPadrao());

// The declination as the declination form shows it: sign, degrees and minutes, the seconds
// dropped (−21.5125 gives " -21°30'").
QString TextoDeclinacao(double graus);
// The annual change with one decimal and "'/ano" ("-5.2'/ano").
QString TextoVariacaoAnual(double minutosPorAno);
