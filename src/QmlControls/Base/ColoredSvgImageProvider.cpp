#include "ColoredSvgImageProvider.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cmath>

ZVR_LOGGING_CATEGORY(ColoredSvgImageProviderLog, "QmlControls.ColoredSvgImageProvider")

namespace {

// Larger images than this are refused: a URL must not make us allocate gigabytes.
constexpr int kMaxImageSide = 4096;

int toSide(double value)
{
    return static_cast<int>(std::lround(qBound(0.0, value, double(1 << 20))));
}

// Fills the missing side of a half-given size from the aspect ratio.
QSize completeSize(QSize size, const QSize &defaultSize)
{
    if (defaultSize.width() > 0 && defaultSize.height() > 0) {
        if (size.width() > 0 && size.height() <= 0) {
            size.setHeight(toSide(double(size.width()) * defaultSize.height() / defaultSize.width()));
        } else if (size.height() > 0 && size.width() <= 0) {
            size.setWidth(toSide(double(size.height()) * defaultSize.width() / defaultSize.height()));
        }
    }
    return size;
}

// Each side at least 1; an oversized request is scaled down, keeping its shape.
QSize clampSize(QSize size)
{
    const int largest = qMax(size.width(), size.height());
    if (largest > kMaxImageSide) {
        size = QSize(static_cast<int>(qint64(size.width()) * kMaxImageSide / largest),
                     static_cast<int>(qint64(size.height()) * kMaxImageSide / largest));
    }
    return QSize(qMax(1, size.width()), qMax(1, size.height()));
}

} // namespace

ColoredSvgImageProvider::ColoredSvgImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
{
}

QImage ColoredSvgImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    qCDebug(ColoredSvgImageProviderLog) << "id:" << id << "requestedSize:" << requestedSize;

    const qsizetype queryStart = id.indexOf(QLatin1Char('?'));
    if (queryStart < 0) {
        qCWarning(ColoredSvgImageProviderLog) << "missing ?color= in id:" << id;
        return QImage();
    }

    QString path = id.left(queryStart);
    if (path.startsWith(QLatin1String("qrc:/"))) {
        path = path.mid(3);
    } else if (path.startsWith(QLatin1Char('/'))) {
        path.prepend(QLatin1Char(':'));
    } else {
        path.prepend(QLatin1String(":/"));
    }

    QColor color;
    const QStringList pieces = id.mid(queryStart + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece.startsWith(QLatin1String("color="))) {
            color = QColor::fromString(QLatin1Char('#') + piece.mid(6));
            break;
        }
    }
    if (!color.isValid()) {
        qCWarning(ColoredSvgImageProviderLog) << "invalid color in id:" << id;
        return QImage();
    }

    QImage image;
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            qCWarning(ColoredSvgImageProviderLog) << "QSvgRenderer rejected:" << path;
            return QImage();
        }
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);

        const QSize defaultSize = renderer.defaultSize();
        QSize renderSize = completeSize(requestedSize, defaultSize);
        if (renderSize.width() < 1 || renderSize.height() < 1) {
            renderSize = defaultSize;
        }
        renderSize = clampSize(renderSize);

        image = QImage(renderSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    } else {
        image = QImage(path);
        if (image.isNull()) {
            qCWarning(ColoredSvgImageProviderLog) << "failed to load:" << path;
            return QImage();
        }
        const QSize scaledSize = clampSize(completeSize(requestedSize, image.size()));
        if (requestedSize.width() > 0 || requestedSize.height() > 0) {
            if (scaledSize != image.size()) {
                image = image.scaled(scaledSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
        }
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }

    if (size) {
        *size = image.size();
    }
    return image;
}
