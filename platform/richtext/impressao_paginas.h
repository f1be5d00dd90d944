#pragma once
// Printing a page range of the control's document, in copies, on any paged device (a printer, a
// PDF writer).
#include <QPagedPaintDevice>
#include <vector>

class ControleTexto;

// The pages printed, in order: each copy prints the range `de` to `ate` (1-based, clamped to
// the document's `paginas`).
std::vector<int> SequenciaImpressao(int de, int ate, int copias, int paginas);

// Prints the sequence on the device, one sheet per page and no sheet after the last; the device's
// page takes the document's size. Returns the number of pages printed; raises Erro when the device
// cannot be painted on.
int ImprimePaginas(const ControleTexto& controle, QPagedPaintDevice& dispositivo, int de, int ate, int copias);
