#include "GStreamerTestEnvironment.h"
#include "GlRendererContext.h"
#include "GstHwPathTelemetry.h"
#include "HwBuffers.h"
#include "TestWait.h"
#include "ZVRQVideoSinkController.h"
#include "ZVRRhiCapture.h"
#include "gstzvrqvideosink.h"
#include "gstzvrvideosinkbin.h"

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The whole way on a real X display: moving colour bars from videotestsrc through
// "zvrvideosinkbin" into a QML VideoOutput, with the controller publishing the count.
class VideoSinkSceneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void colourBarsMoveOnScreen();
    void glMemoryFromAnUnsharedContextFallsBack();

private:
    // Plays "videotestsrc ! <between> ! zvrvideosinkbin" into the output; the controller
    // lives under _receiver as the back end would place it.
    bool _play(const char *between, bool gpu);

    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQmlEngine> _engine;
    QQuickItem *_output = nullptr;
    std::unique_ptr<QObject> _receiver;
    ZVRQVideoSinkController *_controller = nullptr;
    GstElement *_pipeline = nullptr;
};

namespace {

constexpr char kVideoOutputQml[] = "import QtQuick\nimport QtMultimedia\n"
                                   "VideoOutput { width: 320; height: 240; fillMode: VideoOutput.Stretch }\n";

// A channel is on above 140 and off below 90, whatever the range the renderer expands to.
bool near(QRgb pixel, int r, int g, int b)
{
    auto matches = [](int value, int wanted) { return wanted ? value > 140 : value < 90; };
    return matches(qRed(pixel), r) && matches(qGreen(pixel), g) && matches(qBlue(pixel), b);
}

// Which of the bars' colours a row of the picture shows.
QStringList barColours(const QImage &image)
{
    struct Bar
    {
        const char *name;
        int r, g, b;
    };
    const Bar bars[] = {{"yellow", 191, 191, 0}, {"cyan", 0, 191, 191},  {"green", 0, 191, 0},
                        {"magenta", 191, 0, 191}, {"red", 191, 0, 0},    {"blue", 0, 0, 191}};
    QStringList seen;
    const int y = image.height() / 4;
    for (const Bar &bar : bars) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixel(x, y), bar.r, bar.g, bar.b)) {
                seen.append(QString::fromLatin1(bar.name));
                break;
            }
        }
    }
    return seen;
}

} // namespace

void VideoSinkSceneTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "runs on a virtual X display");
}

void VideoSinkSceneTest::init()
{
    _window = std::make_unique<QQuickWindow>();
    _window->resize(320, 240);
    _engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(_engine.get());
    component.setData(kVideoOutputQml, QUrl());
    _output = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(_output, qPrintable(component.errorString()));
    _output->setObjectName(QStringLiteral("videoContent"));
    _output->setParentItem(_window->contentItem());
    ZVRRhiCapture::connectWindow(_window.get());
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    _receiver = std::make_unique<QObject>();
}

void VideoSinkSceneTest::cleanup()
{
    if (_pipeline) {
        gst_element_set_state(_pipeline, GST_STATE_NULL);
        gst_object_unref(_pipeline);
        _pipeline = nullptr;
    }
    _receiver.reset();
    _controller = nullptr;
    delete _output;
    _output = nullptr;
    _engine.reset();
    _window.reset();
}

bool VideoSinkSceneTest::_play(const char *between, bool gpu)
{
    const QByteArray description =
        QByteArray("videotestsrc is-live=true pattern=smpte horizontal-speed=8 ! "
                   "video/x-raw,width=320,height=240,framerate=30/1 ! ")
        + between + " ! zvrvideosinkbin name=sink gpu-zerocopy=" + (gpu ? "true" : "false");
    GError *error = nullptr;
    _pipeline = gst_parse_launch(description.constData(), &error);
    if (error) {
        qWarning() << error->message;
        g_clear_error(&error);
        return false;
    }
    GstElement *bin = gst_bin_get_by_name(GST_BIN(_pipeline), "sink");
    GstElement *inner = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin));
    GstZvr::setHwContext(GST_ZVR_QVIDEO_SINK(inner), HwBuffers::makeAdapterContext(gpu));
    _controller = new ZVRQVideoSinkController(inner, _receiver.get());
    _controller->setVideoSink(_output->property("videoSink").value<QVideoSink *>());
    _controller->setActive(true);
    ZVRQVideoSinkController::syncActiveToWindowVisibility(_receiver.get(), _output);
    gst_object_unref(inner);
    gst_object_unref(bin);
    return gst_element_set_state(_pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void VideoSinkSceneTest::colourBarsMoveOnScreen()
{
    LogCapture log(QStringLiteral("Video.GStreamer.ZvrQVideoSink.info=true"));
    QVERIFY(_play("identity", false));
    QSignalSpy counts(_controller, &ZVRQVideoSinkController::frameCountsChanged);
    QVERIFY(TestWait::forSignals(counts));
    const quint64 first = _controller->frameCount();
    // Frames keep coming; a loaded machine only slows them.
    QTRY_VERIFY2(_controller->frameCount() > first + 10,
                 qPrintable(QStringLiteral("%1 -> %2").arg(first).arg(_controller->frameCount())));
    QVERIFY(ZVRRhiCapture::s_rhi.load() != nullptr);

    const QImage before = _window->grabWindow();
    QImage after;
    QTRY_VERIFY((after = _window->grabWindow()) != before);
    QVERIFY(!before.isNull());
    const QStringList colours = barColours(before);
    QVERIFY2(colours.size() >= 5, qPrintable(colours.join(QLatin1Char(','))));
    QVERIFY(barColours(after).size() >= 5);

    // The sink names the path the frames took.
    QCOMPARE(log.count(QStringLiteral("first frame delivered via CPU path 320x240")), 1);

    // Minimised, the sink stops delivering; restored, it goes on.
    _window->showMinimized();
    QTRY_VERIFY(!_window->isExposed() || _window->visibility() == QWindow::Minimized);
    gboolean active = TRUE;
    GstElement *bin = gst_bin_get_by_name(GST_BIN(_pipeline), "sink");
    GstElement *inner = gst_zvr_video_sink_bin_get_qvideosink(GST_ZVR_VIDEO_SINK_BIN(bin));
    QTRY_VERIFY((g_object_get(inner, "active", &active, nullptr), !active));
    _window->showNormal();
    QTRY_VERIFY((g_object_get(inner, "active", &active, nullptr), active));
    gst_object_unref(inner);
    gst_object_unref(bin);
}

void VideoSinkSceneTest::glMemoryFromAnUnsharedContextFallsBack()
{
    HwBuffers::takeExtraPathStats();
    HwBuffers::formatPathStats(true);
    // Not told of the renderer's context, glupload makes one of its own: its textures mean
    // nothing in Qt's, so the frames are downloaded and shown through system memory.
    GlRendererContext::release();
    QVERIFY(_play("glupload", true));
    QSignalSpy counts(_controller, &ZVRQVideoSinkController::frameCountsChanged);
    QVERIFY(TestWait::forSignals(counts));
    QVERIFY(TestWait::forSignals(counts, 2));
    QVERIFY(_controller->frameCount() > 10);
    const QImage shot = _window->grabWindow();
    QVERIFY2(barColours(shot).size() >= 5, qPrintable(barColours(shot).join(QLatin1Char(','))));

    const HwBuffers::PathStats stats = HwBuffers::formatPathStats(false);
    QCOMPARE(stats.hwFrames, 0u);
    QCOMPARE(stats.text, QStringLiteral(" GL:0/0 IOSurface:0/0"));
    const QString extra = HwBuffers::takeExtraPathStats();
    QVERIFY2(extra.contains(QStringLiteral(" GL-fallback[import-unsupported=")), qPrintable(extra));
    QVERIFY2(extra.endsWith(QStringLiteral(" None-demotions:1")), qPrintable(extra)); // once per caps
}

QTEST_MAIN(VideoSinkSceneTest)
#include "VideoSinkSceneTest.moc"
