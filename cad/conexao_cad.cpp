/*
 * Turns the CAD connection events into messages and the status bar line, and builds the glyph for
 * the CAD button. The two failure events bring the window to the front before showing their error,
 * and the success event reports the CAD's name and version. The glyph is taken from a PNG beside
 * the executable or drawn here, and is then shrunk to 20 × 20 by a fixed-point bilinear resample.
 */
#include "cad/conexao_cad.h"

#include <QFileInfo>
#include <QPainter>

void JanelaPrincipalCad::CadNaoEncontrado()
{
    TrazJanelaFrente();
    MostraErro(kTituloCadNaoEncontrado, kTextoCadNaoEncontrado);
}

void JanelaPrincipalCad::CadOcupado()
{
    TrazJanelaFrente();
    MostraErro(kTituloCadOcupado, kTextoCadOcupado);
}

void JanelaPrincipalCad::CadConectado(const tAcadParams& params)
{
    // EhBricscad picks one name; any other CAD is reported under the other.
    const QString cad = params.EhBricscad ? QStringLiteral("BricsCAD") : QStringLiteral("AutoCAD");
    MostraStatusCad(QStringLiteral("CAD Conectado: %1 - Versão: ").arg(cad) + params.Versao);
    DefineBotaoCad(IconeExecutavel(params.Executavel), QStringLiteral("Mostrar ") + cad);
}

void RedimensionaBitmap(QImage& bitmap, int largura, int altura)
{
    // Converted first so that each scanline can be read as an array of QRgb.
    const QImage origem = bitmap.convertToFormat(QImage::Format_RGB32);
    const int w0 = origem.width(), h0 = origem.height();
    QImage destino(largura, altura, QImage::Format_RGB32);
    // With an empty source or target, the image simply takes the requested size and no pixels are
    // copied.
    if (w0 < 1 || h0 < 1 || largura < 1 || altura < 1) {
        bitmap = destino;
        return;
    }
    // Step per output pixel in 1/32768 units: for 32 → 20 it is 31 × 32768 / 20 = 50790, so x = 19
    // reads source column 965010 >> 15 = 29.
    const qint64 passoX = (qint64(w0 - 1) * 32768) / largura;
    const qint64 passoY = (qint64(h0 - 1) * 32768) / altura;
    qint64 posY = 0;
    for (int y = 0; y < altura; ++y, posY += passoY) {
        const int sy = int(posY >> 15);
        const int sy2 = (posY >> 16) < h0 - 1 ? std::min(sy + 1, h0 - 1) : sy;
        // The low 15 bits weight the row below against the row above.
        const qint64 fy = posY & 0x7FFF;
        const QRgb* l1 = reinterpret_cast<const QRgb*>(origem.constScanLine(sy));
        const QRgb* l2 = reinterpret_cast<const QRgb*>(origem.constScanLine(sy2));
        QRgb* saida = reinterpret_cast<QRgb*>(destino.scanLine(y));
        qint64 posX = 0;
        for (int x = 0; x < largura; ++x, posX += passoX) {
            const int sx = int(posX >> 15);
            // Clamped, so the last column blends with itself instead of reading past the row.
            const int sx2 = std::min(sx + 1, w0 - 1);
            const qint64 fx = posX & 0x7FFF;
            const auto canal = [&](int (*c)(QRgb)) {
                const qint64 a = (c(l1[sx]) * (32768 - fx) + c(l1[sx2]) * fx) >> 15;
                const qint64 b = (c(l2[sx]) * (32768 - fx) + c(l2[sx2]) * fx) >> 15;
                return int((a * (32768 - fy) + b * fy) >> 15);
            };
            saida[x] = qRgb(canal(qRed), canal(qGreen), canal(qBlue));
        }
    }
    bitmap = destino;
}

QImage IconeExecutavel(const QString& arquivo)
{
    // an icon beside the program (Linux executables carry none), else a drawn glyph
    const QFileInfo info(arquivo);
    // Same folder and base name as the executable: /opt/x/prog gives /opt/x/prog.png.
    const QString png = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png");
    // Asked only when there is one: reading looks through the image plugins first.
    QImage icone;
    if (QFileInfo::exists(png))
        icone.load(png);
    if (icone.isNull()) {
        // a drawing sheet with a green light: the CAD is linked
        icone = QImage(32, 32, QImage::Format_RGB32);
        icone.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&icone);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 26, 22);
        p.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2));
        p.drawLine(7, 20, 16, 8);
        p.drawLine(16, 8, 24, 16);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0x20, 0xA0, 0x30));
        p.drawEllipse(QRectF(18, 18, 12, 12));
    }
    // Both the loaded icon and the drawn one end up at 20 × 20.
    RedimensionaBitmap(icone, 20, 20);
    return icone;
}
