#include "GStreamer.h"
#include "GStreamerTestEnvironment.h"
#include "GlRendererContext.h"
#include "GstHwPathTelemetry.h"
#include "GstVideoReceiver.h"
#include "LogCapture.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"
#include "TestChildProcess.h"

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <set>

// The way a stream's frames take follows the renderer: an OpenGL scene graph gets the frames
// in GL memory uploaded in a context shared with its own, the software renderer gets them in
// system memory. A loopback H.264 stream is played through the receiver into a VideoOutput
// as the application does, and its picture must reach the screen either way.
class VideoSinkPathChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamReachesTheScreen();
    void softwareRendererTakesTheCpuPath();
};

namespace {

constexpr char kStretchedOutputQml[] = "import QtQuick\nimport QtMultimedia\n"
                                   "VideoOutput { width: 320; height: 240; fillMode: VideoOutput.Stretch }\n";

// The test picture is a moving ball on black: a picture has more than a couple of colours.
int coloursIn(const QImage &image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
        }
    }
    return static_cast<int>(colours.size());
}

quint64 glFrames()
{
    return GstHwPathTelemetry::counters(HwVideoBufferPath::GL).frames.load();
}

} // namespace

void VideoSinkPathChoiceTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "runs on a virtual X display");
}

void VideoSinkPathChoiceTest::streamReachesTheScreen()
{
    LogCapture log(QStringLiteral("Video.GStreamer.Path.info=true\nVideo.GStreamer.GlRenderer.info=true"));
    QQuickWindow window;
    window.resize(320, 240);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kStretchedOutputQml, QUrl());
    std::unique_ptr<QQuickItem> output(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(output, qPrintable(component.errorString()));
    output->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GStreamer::onMainWindowReady(&window);
    // The render thread says once what it found.
    QTRY_VERIFY(log.count(QStringLiteral("GL zero-copy")) == 1);
    const bool openGl = window.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    QCOMPARE(GlRendererContext::shared(), openGl);
    if (qgetenv("QT_QUICK_BACKEND") == "software") {
        QVERIFY(!openGl);
    }

    // The H.265 encoder makes 4:4:4 12-bit frames, which the GL upload cannot take as they come.
    for (const LoopbackVideoSource::Kind kind : {LoopbackVideoSource::UdpH264, LoopbackVideoSource::UdpH265}) {
        LoopbackVideoSource source(kind);
        QVERIFY(source.start());
        GStreamer::VideoSinkConfig config;
        config.gpuZeroCopy = true;
        GstElement *sink = static_cast<GstElement *>(GStreamer::createVideoSink(config));
        QVERIFY(sink);
        gst_object_ref_sink(sink);
        auto *receiver = new GstVideoReceiver;
        ReceiverEvents events(receiver);
        receiver->setWidget(output.get());
        GStreamer::attachAppSink(receiver, sink, output.get());
        receiver->setUri(source.uri());
        const quint64 glBefore = glFrames();
        // Counted before the start: the stream's line may come before its decoding is reported.
        const QString path = openGl ? QStringLiteral("video path: GPU/GlMemory 320x240")
                                    : QStringLiteral("video path: CPU 320x240");
        const int pathLines = int(log.count(path));
        receiver->start(5);
        receiver->startDecoding(sink);
        QVERIFY(events.waitFor(QStringLiteral("start:OK")));
        QVERIFY(events.waitFor(QStringLiteral("decoding:1")));

        QTRY_VERIFY2(log.count(path) > pathLines, qPrintable(log.lines().join('\n')));
        // Qt 6.4's VideoOutput draws nothing under the software renderer: there the picture is
        // read from the frames its QVideoSink receives; under OpenGL from the window itself.
        auto *videoSink = output->property("videoSink").value<QVideoSink *>();
        QVERIFY(videoSink);
        auto picture = [&] { return openGl ? window.grabWindow() : videoSink->videoFrame().toImage(); };
        QImage shot;
        QTRY_VERIFY2(coloursIn(shot = picture()) > 4, qPrintable(log.lines().join('\n')));
        // The ball moves: later pictures differ.
        QTRY_VERIFY(picture() != shot);
        // One line per negotiation, and a restarted stream on a busy machine negotiates again:
        // every line names the same path.
        QCOMPARE(log.count(QStringLiteral("video path:")), log.count(path));
        if (openGl) {
            QVERIFY(glFrames() > glBefore);
            // Where its textures cannot be used, a GL frame is still read, downloaded.
            QVideoFrame frame = videoSink->videoFrame();
            QCOMPARE(frame.handleType(), QVideoFrame::RhiTextureHandle);
            QVERIFY(frame.map(QVideoFrame::ReadOnly));
            // I420 as decoded; the converted 4:4:4 picture comes in whatever layout the upload took.
            if (kind == LoopbackVideoSource::UdpH264) {
                QCOMPARE(frame.planeCount(), 3);
            }
            const uchar *luma = frame.bits(0);
            QVERIFY(std::any_of(luma, luma + frame.mappedBytes(0), [luma](uchar y) { return y != luma[0]; }));
            frame.unmap();
        } else {
            QCOMPARE(glFrames(), glBefore);
        }

        receiver->stop();
        QVERIFY(events.waitFor(QStringLiteral("stop:OK")));
        delete receiver;
        gst_object_unref(sink);
    }
}

// The renderer is chosen once per process: the software one runs in a child of this program.
void VideoSinkPathChoiceTest::softwareRendererTakesTheCpuPath()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestChildProcess::start(child, QStringLiteral("VideoSinkPathChoiceTest"), QStringLiteral("streamReachesTheScreen"));
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : VideoSinkPathChoiceTest::streamReachesTheScreen()")),
             qPrintable(output));
}

QTEST_MAIN(VideoSinkPathChoiceTest)
#include "VideoSinkPathChoiceTest.moc"
