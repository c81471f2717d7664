#include "ZVRImageProvider.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

ZVRImageProvider::ZVRImageProvider(QQmlImageProviderBase::ImageType type)
    : QQuickImageProvider(type)
    , _dummy(320, 240, QImage::Format_RGBA8888)
{
    _dummy.fill(Qt::black);
    QPainter painter(&_dummy);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(_dummy.rect(), Qt::AlignCenter, QStringLiteral("Waiting..."));
    painter.end();

    _images[0] = _dummy;
}

QImage ZVRImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    if (id.isEmpty() || !id.contains(QLatin1Char('/'))) {
        return _dummy;
    }

    const QStringList pieces = id.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.count() != 2) {
        return _dummy;
    }
    bool vehicleOk = false;
    bool counterOk = false;
    const uint vehicleId = pieces[0].toUInt(&vehicleOk);
    (void)pieces[1].toUInt(&counterOk);
    if (!vehicleOk || !counterOk) {
        return _dummy;
    }

    const auto it = _images.constFind(static_cast<quint8>(vehicleId & 0xFF));
    if (it == _images.constEnd()) {
        return _dummy;
    }
    if (size) {
        *size = it->size();
    }
    return *it;
}

void ZVRImageProvider::storeImage(unsigned int vehicleId, const QImage &image)
{
    _images[static_cast<quint8>(vehicleId & 0xFF)] = image;
}
