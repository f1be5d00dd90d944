#pragma once
// The accuracy comparison of a project: certified vertices measured again, the differences of
// their coordinates and the planimetric discrepancy, kept as a register of the project.
#include "areas/colunas_acuracia.h"
#include "registros/registro.h"

#include <QString>
#include <optional>

// The differences and the discrepancy are written with 3 decimals (metres).
inline constexpr int kCasasAcuracia = 3;

// Measured − certified as a field of width 15 with `casas` decimals; none when either text is
// empty or no number (the field then keeps its text).
std::optional<QString> DiferencaAcuracia(const QString& certificada, const QString& medida, int casas = kCasasAcuracia);
// The plane distance between the measured and the certified position, √(Δnorth² + Δeast²), the
// same way; none unless all four coordinates are numbers.
std::optional<QString> DiscrepanciaAcuracia(const QString& norteCertificada, const QString& norteMedida,
    const QString& esteCertificada, const QString& esteMedida, int casas = kCasasAcuracia);

// The register "sgAcuracia": twelve columns with two-line headings, kept only in the project.
DescricaoRegistro RegistroAcuracia();
