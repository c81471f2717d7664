#include "GStreamerTestEnvironment.h"
#include "ZVRQVideoSinkController.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The Qt-side handle of a sink element: binding, visibility, published counts and
// negotiation, and its thread rule.
class VideoSinkControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void negotiationSignalsOnChangeOnly();
    void frameCountsOncePerSecond();
    void destroyedSinkUnbinds();
    void followsWindowVisibility();
    void releasedControllerIsQuiet();
    void wrongThreadIsRefused();

private:
    GstElement *_element = nullptr;

    bool _active() const
    {
        gboolean active = FALSE;
        g_object_get(_element, "active", &active, nullptr);
        return active;
    }
    gpointer _boundSink() const
    {
        gpointer sink = nullptr;
        g_object_get(_element, "qvideosink", &sink, nullptr);
        return sink;
    }
};

void VideoSinkControllerTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void VideoSinkControllerTest::init()
{
    _element = gst_element_factory_make("zvrqvideosink", nullptr);
    gst_object_ref_sink(_element);
}

void VideoSinkControllerTest::cleanup()
{
    gst_object_unref(_element);
    _element = nullptr;
}

void VideoSinkControllerTest::negotiationSignalsOnChangeOnly()
{
    ZVRQVideoSinkController controller(_element, nullptr);
    QCOMPARE(controller.negotiatedResolution(), QSize(-1, -1));
    QSignalSpy spy(&controller, &ZVRQVideoSinkController::negotiationChanged);
    controller.updateNegotiation(QStringLiteral("NV12"), QSize(1920, 1080));
    controller.updateNegotiation(QStringLiteral("NV12"), QSize(1920, 1080));
    QCOMPARE(spy.count(), 1);
    controller.updateNegotiation(QStringLiteral("NV12"), QSize(1920, 1088));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(controller.negotiatedFormat(), QStringLiteral("NV12"));
    QCOMPARE(controller.property("negotiatedResolution").toSize(), QSize(1920, 1088));
}

void VideoSinkControllerTest::frameCountsOncePerSecond()
{
    VideoFrameCollector collector;
    AppSrcPipeline pipeline("video/x-raw,format=GRAY8,width=32,height=16,framerate=50/1");
    QVERIFY(pipeline.isValid());
    QObject parent;
    // Started before the controller, whose reporting seconds count from its making.
    QElapsedTimer clock;
    clock.start();
    auto *controller = new ZVRQVideoSinkController(pipeline.sink(), &parent);
    controller->setVideoSink(collector.sink());
    controller->setActive(true);
    QList<qint64> signalled;
    connect(controller, &ZVRQVideoSinkController::frameCountsChanged, this, [&] { signalled.append(clock.elapsed()); });

    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_GRAY8, 32, 16);
    qint64 pts = 0;
    QTimer feeder;
    connect(&feeder, &QTimer::timeout, this, [&] {
        pipeline.push(GStreamerTestEnvironment::makeBuffer(info, pts));
        pts += 20000000;
    });
    feeder.start(20);
    QTRY_VERIFY(signalled.size() >= 2);
    feeder.stop();
    // Once a second, not once a frame: the n-th report comes n seconds in at the earliest. (Not
    // the gaps: a report a busy machine made late is followed by the next on time, sooner.)
    for (qsizetype i = 0; i < signalled.size(); ++i) {
        QVERIFY2(signalled.at(i) >= (i + 1) * 900, qPrintable(QStringLiteral("report %1 at %2 ms").arg(i + 1).arg(signalled.at(i))));
    }
    // Every frame the sink delivered, however many a busy machine pushed in those seconds.
    QTRY_COMPARE(controller->frameCount(), pipeline.counter("frames-delivered"));
    QVERIFY(controller->frameCount() > 0);

    // Stalled: the count stops changing, so does the signal. The next report may still bring
    // the last frames; over two more seconds nothing else comes.
    const qsizetype reported = signalled.size();
    QTest::qWait(2500);
    QVERIFY2(signalled.size() - reported <= 1, qPrintable(QString::number(signalled.size() - reported)));
}

void VideoSinkControllerTest::destroyedSinkUnbinds()
{
    ZVRQVideoSinkController controller(_element, nullptr);
    auto collector = std::make_unique<VideoFrameCollector>();
    controller.setVideoSink(collector->sink());
    controller.setActive(true);
    QCOMPARE(_boundSink(), static_cast<gpointer>(collector->sink()));
    collector.reset();
    QVERIFY(!_boundSink());
    QVERIFY(!_active());
    controller.setActive(true);
    QVERIFY(!_active());

    VideoFrameCollector next;
    controller.setVideoSink(next.sink());
    controller.setActive(true);
    QVERIFY(_active());
}

void VideoSinkControllerTest::followsWindowVisibility()
{
    QObject parent;
    auto *first = new ZVRQVideoSinkController(_element, &parent);
    GstElement *other = gst_element_factory_make("zvrqvideosink", nullptr);
    gst_object_ref_sink(other);
    auto *second = new ZVRQVideoSinkController(other, &parent);
    VideoFrameCollector collector;
    first->setVideoSink(collector.sink());
    second->setVideoSink(collector.sink());
    // A grandchild is not one of the parent's controllers.
    QObject middle(&parent);
    GstElement *deep = gst_element_factory_make("zvrqvideosink", nullptr);
    gst_object_ref_sink(deep);
    auto *grandchild = new ZVRQVideoSinkController(deep, &middle);
    grandchild->setVideoSink(collector.sink());
    auto activeOf = [](GstElement *element) {
        gboolean active = FALSE;
        g_object_get(element, "active", &active, nullptr);
        return bool(active);
    };

    QQuickItem output;
    // No window: off at once.
    ZVRQVideoSinkController::syncActiveToWindowVisibility(&parent, &output);
    QVERIFY(!activeOf(_element));
    QVERIFY(!activeOf(other));
    QVERIFY(activeOf(deep));

    QQuickWindow window;
    window.resize(200, 150);
    output.setParentItem(window.contentItem());
    QVERIFY(!activeOf(_element)); // hidden window
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(activeOf(_element) && activeOf(other));
    window.showMinimized();
    QTRY_VERIFY(!activeOf(_element) && !activeOf(other));
    window.showNormal();
    QTRY_VERIFY(activeOf(_element) && activeOf(other));

    // Moved to another (hidden) window: that window's visibility counts, the old one's no more.
    QQuickWindow another;
    output.setParentItem(another.contentItem());
    QVERIFY(!activeOf(_element));
    window.showMinimized();
    window.showNormal();
    QTest::qWait(50);
    QVERIFY(!activeOf(_element));
    another.show();
    QTRY_VERIFY(activeOf(_element) && activeOf(other));
    QVERIFY(activeOf(deep));

    delete second;
    gst_object_unref(other);
    delete grandchild;
    gst_object_unref(deep);
}

void VideoSinkControllerTest::releasedControllerIsQuiet()
{
    VideoFrameCollector collector;
    AppSrcPipeline pipeline("video/x-raw,format=GRAY8,width=32,height=16,framerate=50/1");
    auto *controller = new ZVRQVideoSinkController(pipeline.sink(), this);
    controller->setVideoSink(collector.sink());
    controller->setActive(true);
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_GRAY8, 32, 16);
    QVERIFY(pipeline.push(GStreamerTestEnvironment::makeBuffer(info, 0)));
    QVERIFY(pipeline.waitForCounter("frames-delivered", 1));
    QCOMPARE(controller->frameCount(), 1u);

    controller->prepareForRelease();
    QCOMPARE(controller->frameCount(), 0u);
    gboolean active = TRUE;
    gpointer sink = nullptr;
    g_object_get(pipeline.sink(), "active", &active, "qvideosink", &sink, nullptr);
    QVERIFY(!active);
    QVERIFY(!sink);
    QSignalSpy counts(controller, &ZVRQVideoSinkController::frameCountsChanged);
    QSignalSpy negotiation(controller, &ZVRQVideoSinkController::negotiationChanged);
    controller->updateNegotiation(QStringLiteral("GRAY8"), QSize(32, 16));
    controller->refreshLatency();
    QTest::qWait(1200);
    QCOMPARE(counts.count(), 0);
    QCOMPARE(negotiation.count(), 0);
    QVERIFY(controller->negotiatedFormat().isEmpty());

    // Destroying a bound controller leaves its element switched off and unbound.
    VideoFrameCollector again;
    controller->setVideoSink(again.sink());
    controller->setActive(true);
    delete controller;
    g_object_get(pipeline.sink(), "active", &active, "qvideosink", &sink, nullptr);
    QVERIFY(!active);
    QVERIFY(!sink);
}

void VideoSinkControllerTest::wrongThreadIsRefused()
{
    ZVRQVideoSinkController controller(_element, nullptr);
    VideoFrameCollector collector;
    controller.setVideoSink(collector.sink());
    controller.setActive(false);
    LogCapture log;
    QThread *thread = QThread::create([&] {
        controller.setActive(true);
        controller.setVideoSink(nullptr);
        controller.updateNegotiation(QStringLiteral("NV12"), QSize(2, 2));
        controller.prepareForRelease();
    });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(log.count(QStringLiteral("called from wrong thread")), 4);
    QVERIFY(!_active());
    QCOMPARE(_boundSink(), static_cast<gpointer>(collector.sink()));
    QVERIFY(controller.negotiatedFormat().isEmpty());
}

QTEST_MAIN(VideoSinkControllerTest)
#include "VideoSinkControllerTest.moc"
