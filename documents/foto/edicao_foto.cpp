/*
 * Edits one picture in memory: a selection clipped to the picture, cropping, quarter turns and a
 * per-channel contrast stretch. Each change first pushes the previous picture onto a bounded undo
 * list. Also reads picture files with a size check made before decoding, and writes them only
 * after encoding succeeds.
 */
#include "documents/foto/edicao_foto.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// The undo list keeps this many pictures; older ones are dropped.
constexpr int kMaximoDesfazer = 20;

} // namespace

QRect SelecaoProporcional(int posicao)
{
    // Each track-bar step adds a fifth. Position 5 gives 1210×908 and position 10 gives 1815×1362.
    const double fator = posicao / 5.0;
    return QRect(0, 0, kLarguraSelecaoProporcional + static_cast<int>(std::lround(fator * kLarguraSelecaoProporcional)),
        kAlturaSelecaoProporcional + static_cast<int>(std::lround(fator * kAlturaSelecaoProporcional)));
}

QImage MelhoraImagem(const QImage& imagem, double corte)
{
    if (imagem.isNull())
        return imagem;
    // Pixels are read as QRgb, which needs a 32-bit format; the result is converted back to the
    // original format at the end.
    QImage r = imagem.convertToFormat(QImage::Format_ARGB32);
    std::array<std::array<qint64, 256>, 3> histograma {};
    for (int y = 0; y < r.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(r.constScanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            ++histograma[0][qRed(linha[x])];
            ++histograma[1][qGreen(linha[x])];
            ++histograma[2][qBlue(linha[x])];
        }
    }
    // The number of pixels left out at each end: 0.005 of a 1000×1000 picture is 5000.
    const qint64 limite = static_cast<qint64>(corte * r.width() * r.height());
    std::array<std::array<int, 256>, 3> tabela {};
    for (std::size_t c = 0; c < 3; ++c) {
        int baixo = 0;
        // baixo is the first value whose cumulative count from the dark end exceeds the limit;
        // alto is found the same way from the bright end.
        for (qint64 soma = 0; baixo < 255; ++baixo) {
            soma += histograma[c][static_cast<std::size_t>(baixo)];
            if (soma > limite)
                break;
        }
        int alto = 255;
        for (qint64 soma = 0; alto > 0; --alto) {
            soma += histograma[c][static_cast<std::size_t>(alto)];
            if (soma > limite)
                break;
        }
        // When alto ≤ baixo the channel maps to itself. Otherwise, with baixo 20 and alto 220, a
        // value of 120 becomes round(100 × 255 / 200) = 128.
        for (int v = 0; v < 256; ++v)
            tabela[c][static_cast<std::size_t>(v)] = alto <= baixo
                ? v
                : std::clamp(static_cast<int>(std::lround((v - baixo) * 255.0 / (alto - baixo))), 0, 255);
    }
    for (int y = 0; y < r.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = linha[x];
            linha[x]
                = qRgba(tabela[0][static_cast<std::size_t>(qRed(p))], tabela[1][static_cast<std::size_t>(qGreen(p))],
                    tabela[2][static_cast<std::size_t>(qBlue(p))], qAlpha(p));
        }
    }
    return r.convertToFormat(imagem.format());
}

void EdicaoFoto::carrega(const QImage& imagem)
{
    m_imagem = imagem;
    m_selecao = QRect();
    m_desfazer.clear();
}

void EdicaoFoto::defineSelecao(const QRect& selecao)
{
    // Normalizing lets a selection dragged up or left work. A rectangle wholly outside the picture
    // becomes empty.
    m_selecao = selecao.normalized().intersected(m_imagem.rect());
}

void EdicaoFoto::corta()
{
    if (m_selecao.isEmpty())
        return;
    // The picture is saved before the change so that desfaz can restore it; an empty selection
    // saves nothing.
    guarda();
    m_imagem = m_imagem.copy(m_selecao);
    m_selecao = QRect();
}

void EdicaoFoto::gira90()
{
    if (m_imagem.isNull())
        return;
    guarda();
    m_imagem = m_imagem.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    m_selecao = QRect();
}

void EdicaoFoto::melhora()
{
    if (m_imagem.isNull())
        return;
    guarda();
    m_imagem = MelhoraImagem(m_imagem);
}

void EdicaoFoto::desfaz()
{
    if (m_desfazer.isEmpty())
        return;
    // There is no redo; the undone picture is discarded.
    m_imagem = m_desfazer.takeLast();
    m_selecao = QRect();
}

void EdicaoFoto::guarda()
{
    m_desfazer.append(m_imagem);
    // On the 21st entry the oldest is dropped.
    if (m_desfazer.size() > kMaximoDesfazer)
        m_desfazer.removeFirst();
}

QImage LeImagem(const QString& arquivo)
{
    QImageReader leitor(arquivo);
    const QSize tamanho = leitor.size();
    // four bytes a pixel, as the reader counts against its limit
    const qint64 limite = qint64(QImageReader::allocationLimit()) << 20;
    // Only the header's size is used, so an oversized picture is refused before decoding.
    if (tamanho.isValid() && limite > 0 && qint64(tamanho.width()) * tamanho.height() * 4 > limite)
        throw ErroImagemGrandeDemais(arquivo,
            QStringLiteral("A imagem é grande demais para ser aberta (%1 × %2 pixels).")
                .arg(tamanho.width())
                .arg(tamanho.height()));
    QImage imagem = leitor.read();
    if (imagem.isNull())
        throw ErroArquivo(arquivo, QStringLiteral("A imagem não pôde ser aberta (%1).").arg(leitor.errorString()));
    return imagem;
}

void GravaImagem(const QImage& imagem, const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!QDir().mkpath(info.absolutePath()))
        throw ErroArquivo(arquivo, QStringLiteral("A pasta da imagem não pode ser criada."));
    // The extension names the encoder, so an unsupported one makes save fail.
    const QByteArray formato = info.suffix().isEmpty() ? QByteArrayLiteral("JPG") : info.suffix().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded into memory at quality 90 first, so an encoding failure raises before
    // the file is touched.
    if (imagem.isNull() || !imagem.save(&buffer, formato.constData(), 90))
        throw ErroArquivo(arquivo, QStringLiteral("A imagem não pode ser gravada."));
    GravaArquivoSeguro(arquivo, bytes, QStringLiteral("A imagem não pode ser gravada"));
}
