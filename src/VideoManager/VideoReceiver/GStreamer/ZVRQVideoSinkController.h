#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QTimer>

#include <gst/gst.h>

class QQuickItem;
class QVideoSink;

// The Qt-side handle of one "zvrqvideosink": binds it to a QVideoSink, switches delivery
// with the window's visibility and publishes the delivered frames and the negotiated format.
// Thread: the controller's own (its parent's); the receiver's bus handling reaches it queued.
class ZVRQVideoSinkController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint64 frameCount READ frameCount NOTIFY frameCountsChanged)
    Q_PROPERTY(QString negotiatedFormat READ negotiatedFormat NOTIFY negotiationChanged)
    Q_PROPERTY(QSize negotiatedResolution READ negotiatedResolution NOTIFY negotiationChanged)

public:
    ZVRQVideoSinkController(GstElement *element, QObject *parent);
    ~ZVRQVideoSinkController() override;

    void setVideoSink(QPointer<QVideoSink> sink);
    void setActive(bool active);
    void updateNegotiation(const QString &format, const QSize &size);
    void prepareForRelease();

    // The controlled "zvrqvideosink".
    GstElement *element() const { return _element; }
    quint64 frameCount() const;
    QString negotiatedFormat() const;
    QSize negotiatedResolution() const;

    // Keeps every controller directly under controllerParent active exactly while the
    // video output's window is shown, following the output into other windows.
    static void syncActiveToWindowVisibility(QObject *controllerParent, QQuickItem *videoOutput);

signals:
    void frameCountsChanged();
    void negotiationChanged();

public slots:
    void refreshLatency();

private:
    bool _onOwnThread() const;
    void _onEmitTimer();
    void _releaseElementBinding();

    GstElement *_element = nullptr;
    QMetaObject::Connection _videoSinkDestroyedConnection;
    bool _released = false;
    QTimer _emitTimer;
    mutable QMutex _negotiationMutex; // guards _negotiatedFormat and _negotiatedResolution
    QString _negotiatedFormat;
    QSize _negotiatedResolution;
    quint64 _lastFrameCount = 0;
};
