#pragma once

#include <QtCore/QMap>
#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

#include <mutex>

// "image://ZVRImages/<vehicle id>/<counter>": the last image each vehicle sent,
// or a "Waiting..." placeholder. The counter only makes QML reload.
class ZVRImageProvider : public QQuickImageProvider
{
public:
    explicit ZVRImageProvider(QQmlImageProviderBase::ImageType type = QQmlImageProviderBase::Image);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    void storeImage(unsigned int vehicleId, const QImage &image);

private:
    const QImage &_waitingImage();

    QMap<quint8, QImage> _images;
    QImage _waiting;
    std::once_flag _waitingPainted;
};
