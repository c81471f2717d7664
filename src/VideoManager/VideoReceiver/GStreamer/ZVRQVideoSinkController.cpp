#include "ZVRQVideoSinkController.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QThread>
#include <QtMultimedia/QVideoSink>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

ZVR_LOGGING_CATEGORY(ZVRQVideoSinkControllerLog, "Video.GStreamer.ZVRQVideoSinkController")

ZVRQVideoSinkController::ZVRQVideoSinkController(GstElement *element, QObject *parent)
    : QObject(parent)
    , _element(element ? GST_ELEMENT(gst_object_ref(element)) : nullptr)
{
    _emitTimer.setInterval(1000);
    _emitTimer.setSingleShot(false);
    connect(&_emitTimer, &QTimer::timeout, this, &ZVRQVideoSinkController::_onEmitTimer);
    _emitTimer.start();
}

ZVRQVideoSinkController::~ZVRQVideoSinkController()
{
    _releaseElementBinding();
    if (_element) {
        gst_object_unref(_element);
        _element = nullptr;
    }
    _emitTimer.stop();
}

bool ZVRQVideoSinkController::_onOwnThread() const
{
    if (QThread::currentThread() == thread()) {
        return true;
    }
    qCCritical(ZVRQVideoSinkControllerLog) << "called from wrong thread";
    return false;
}

void ZVRQVideoSinkController::setVideoSink(QPointer<QVideoSink> sink)
{
    if (!_onOwnThread() || !_element) {
        return;
    }
    if (_videoSinkDestroyedConnection) {
        disconnect(_videoSinkDestroyedConnection);
        _videoSinkDestroyedConnection = {};
    }
    if (sink) {
        g_object_set(_element, "qvideosink", static_cast<gpointer>(sink.data()), nullptr);
        _videoSinkDestroyedConnection =
            connect(sink.data(), &QObject::destroyed, this, [this] { setVideoSink(nullptr); });
        _released = false;
    } else {
        g_object_set(_element, "active", FALSE, "qvideosink", nullptr, nullptr);
        _released = true;
    }
}

void ZVRQVideoSinkController::setActive(bool active)
{
    if (!_onOwnThread() || !_element || _released) {
        return;
    }
    g_object_set(_element, "active", active ? TRUE : FALSE, nullptr);
}

void ZVRQVideoSinkController::updateNegotiation(const QString &format, const QSize &size)
{
    if (!_onOwnThread() || _released) {
        return;
    }
    {
        QMutexLocker locker(&_negotiationMutex);
        if (format == _negotiatedFormat && size == _negotiatedResolution) {
            return;
        }
        _negotiatedFormat = format;
        _negotiatedResolution = size;
    }
    qCDebug(ZVRQVideoSinkControllerLog).noquote() << "Negotiation update: format=" << format << "size=" << size;
    emit negotiationChanged();
}

void ZVRQVideoSinkController::refreshLatency()
{
    if (!_onOwnThread() || !_element || _released) {
        return;
    }
    GstQuery *query = gst_query_new_latency();
    if (!gst_element_query(_element, query)) {
        qCDebug(ZVRQVideoSinkControllerLog) << "Latency query not handled by sink element";
    }
    gst_query_unref(query);
}

void ZVRQVideoSinkController::prepareForRelease()
{
    if (!_onOwnThread()) {
        return;
    }
    _releaseElementBinding();
    _emitTimer.stop();
}

quint64 ZVRQVideoSinkController::frameCount() const
{
    if (!_element || _released) {
        return 0;
    }
    guint64 delivered = 0;
    g_object_get(_element, "frames-delivered", &delivered, nullptr);
    return delivered;
}

QString ZVRQVideoSinkController::negotiatedFormat() const
{
    QMutexLocker locker(&_negotiationMutex);
    return _negotiatedFormat;
}

QSize ZVRQVideoSinkController::negotiatedResolution() const
{
    QMutexLocker locker(&_negotiationMutex);
    return _negotiatedResolution;
}

void ZVRQVideoSinkController::_onEmitTimer()
{
    if (!_element || _released) {
        return;
    }
    const quint64 count = frameCount();
    if (count != _lastFrameCount) {
        _lastFrameCount = count;
        emit frameCountsChanged();
    }
}

void ZVRQVideoSinkController::_releaseElementBinding()
{
    if (!_element || _released) {
        return;
    }
    if (_videoSinkDestroyedConnection) {
        disconnect(_videoSinkDestroyedConnection);
        _videoSinkDestroyedConnection = {};
    }
    g_object_set(_element, "active", FALSE, "qvideosink", nullptr, nullptr);
    _released = true;
}

void ZVRQVideoSinkController::syncActiveToWindowVisibility(QObject *controllerParent, QQuickItem *videoOutput)
{
    if (!controllerParent || !videoOutput) {
        return;
    }
    auto visibility = std::make_shared<QMetaObject::Connection>();
    auto apply = [controllerParent](QQuickWindow *window) {
        const bool shown = window && window->visibility() != QWindow::Hidden
            && window->visibility() != QWindow::Minimized;
        const auto controllers =
            controllerParent->findChildren<ZVRQVideoSinkController *>(QString(), Qt::FindDirectChildrenOnly);
        for (ZVRQVideoSinkController *controller : controllers) {
            controller->setActive(shown);
        }
    };
    auto bind = [controllerParent, visibility, apply](QQuickWindow *window) {
        if (*visibility) {
            QObject::disconnect(*visibility);
            *visibility = {};
        }
        apply(window);
        if (window) {
            *visibility = QObject::connect(window, &QWindow::visibilityChanged, controllerParent,
                                           [window, apply] { apply(window); });
        }
    };
    bind(videoOutput->window());
    QObject::connect(videoOutput, &QQuickItem::windowChanged, controllerParent, bind);
}

#include "moc_ZVRQVideoSinkController.cpp"
