#pragma once
// Columns of the accuracy comparison grid sgAcuracia: the certified vertex against the
// one measured in the drawing.
enum ColunaAcuracia {
    kAcuraciaSeq = 0,
    kAcuraciaVertice,
    kAcuraciaNorteCert,
    kAcuraciaEsteCert,
    kAcuraciaAltitudeCert,
    kAcuraciaDiscrepancia,
    kAcuraciaNorteMed,
    kAcuraciaEsteMed,
    kAcuraciaAltitudeMed,
    kAcuraciaNorteDif,
    kAcuraciaEsteDif,
    kAcuraciaAltitudeDif,
};
