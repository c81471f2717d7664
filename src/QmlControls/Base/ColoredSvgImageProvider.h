#pragma once

#include <QtQuick/QQuickImageProvider>

// "image://coloredsvg/<resource path>?color=<hex>": a resource image (SVG or raster)
// tinted in one colour, keeping each pixel's own alpha. Runs on QML's image-loading
// thread and keeps no state.
class ColoredSvgImageProvider : public QQuickImageProvider
{
public:
    ColoredSvgImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
