#pragma once

// Qt Multimedia 6.4 exports QAbstractVideoBuffer and QVideoFrameTextures but ships their
// declarations only as private headers, which Debian does not package. These are the 6.4.2
// declarations as Qt lays them out (virtual slots and members in Qt's order); the build
// refuses any Qt Multimedia other than 6.4.x (VideoReceiver's CMakeLists), and a test maps
// a frame through them.

#include <QtGui/QMatrix4x4>
#include <QtMultimedia/QVideoFrame>

#include <memory>

class QRhi;
class QRhiTexture;

class QVideoFrameTextures
{
public:
    virtual ~QVideoFrameTextures() {}
    virtual QRhiTexture *texture(uint plane) const = 0;
};

class Q_MULTIMEDIA_EXPORT QAbstractVideoBuffer
{
public:
    QAbstractVideoBuffer(QVideoFrame::HandleType type, QRhi *rhi = nullptr);
    virtual ~QAbstractVideoBuffer();

    QVideoFrame::HandleType handleType() const;
    QRhi *rhi() const;

    struct MapData
    {
        int nPlanes = 0;
        int bytesPerLine[4] = {};
        uchar *data[4] = {};
        int size[4] = {};
    };

    virtual QVideoFrame::MapMode mapMode() const = 0;
    virtual MapData map(QVideoFrame::MapMode mode) = 0;
    virtual void unmap() = 0;

    virtual std::unique_ptr<QVideoFrameTextures> mapTextures(QRhi *) { return {}; }
    virtual quint64 textureHandle(int /*plane*/) const { return 0; }

    virtual QMatrix4x4 externalTextureMatrix() const { return {}; }

protected:
    QVideoFrame::HandleType m_type;
    QRhi *m_rhi = nullptr;

private:
    Q_DISABLE_COPY(QAbstractVideoBuffer)
};
