#pragma once
// Pictures of a PDF's pages, rendered by poppler: the station reports annexed to the technical
// report when only their PDF exists.
#include <QImage>
#include <QList>
#include <QString>

// The first `maximo` pages of the PDF at `dpi`, in order; none when the file does not open as a
// PDF (locked, damaged or not a PDF).
QList<QImage> PaginasPdf(const QString& arquivo, int maximo, double dpi = 150);
