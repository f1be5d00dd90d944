/*
 * Wraps a style's standard icon in an icon engine that asks the style for the real icon on first
 * use, then forwards every paint, size and pixmap request to that cached icon. The style is held
 * through a QPointer, so if the style is destroyed first, the application's current style is used
 * instead.
 */
#include "app/ui/icone_padrao.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>

namespace
{

class MotorIconePadrao : public QIconEngine
{
public:
    MotorIconePadrao(const QStyle* estilo, QStyle::StandardPixmap icone)
        : m_estilo(const_cast<QStyle*>(estilo))
        , m_padrao(icone)
    {
    }
    void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override
    {
        icone().paint(pintor, area, Qt::AlignCenter, modo, estado);
    }
    QSize actualSize(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().actualSize(tamanho, modo, estado);
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().pixmap(tamanho, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado, qreal escala) override
    {
        return icone().pixmap(tamanho, escala, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override
    {
        return icone().availableSizes(modo, estado);
    }
    // A copy takes the cached icon if one is already loaded; otherwise it loads its own on first
    // use.
    QIconEngine* clone() const override { return new MotorIconePadrao(*this); }
    QString key() const override { return QStringLiteral("MotorIconePadrao"); }
    // Reports non-null without loading anything, so QIcon treats the icon as real before any image
    // is read.
    bool isNull() override { return false; }

private:
    const QIcon& icone()
    {
        // If the style returns a null icon, the lookup is repeated on the next call.
        if (m_icone.isNull()) {
            const QStyle* estilo = m_estilo ? m_estilo.data() : QApplication::style();
            m_icone = estilo->standardIcon(m_padrao);
        }
        return m_icone;
    }
    QPointer<QStyle> m_estilo;
    QStyle::StandardPixmap m_padrao;
    QIcon m_icone;
};

} // namespace

QIcon IconePadraoSobDemanda(const QStyle* estilo, QStyle::StandardPixmap icone)
{
    return QIcon(new MotorIconePadrao(estilo, icone));
}
