#include "ZVRImageProvider.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>

ZVRImageProvider::ZVRImageProvider(QQmlImageProviderBase::ImageType type)
    : QQuickImageProvider(type)
{
}

// Painted on first use, not with the provider: drawing text loads fonts, and the provider
// is made with the engine, before the first frame. Requests come from the image reader thread.
const QImage &ZVRImageProvider::_waitingImage()
{
    std::call_once(_waitingPainted, [this] {
        _waiting = QImage(320, 240, QImage::Format_RGBA8888);
        _waiting.fill(Qt::black);
        QPainter painter(&_waiting);
        QFont font = painter.font();
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(_waiting.rect(), Qt::AlignCenter, QStringLiteral("Waiting..."));
    });
    return _waiting;
}

QImage ZVRImageProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    if (id.isEmpty() || !id.contains(QLatin1Char('/'))) {
        return _waitingImage();
    }

    const QStringList pieces = id.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.count() != 2) {
        return _waitingImage();
    }
    bool vehicleOk = false;
    bool counterOk = false;
    const uint vehicleId = pieces[0].toUInt(&vehicleOk);
    (void)pieces[1].toUInt(&counterOk);
    if (!vehicleOk || !counterOk) {
        return _waitingImage();
    }

    const auto it = _images.constFind(static_cast<quint8>(vehicleId & 0xFF));
    if (it == _images.constEnd()) {
        return _waitingImage();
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
