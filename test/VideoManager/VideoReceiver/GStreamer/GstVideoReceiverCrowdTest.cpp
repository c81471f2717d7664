#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"
#include "TestWait.h"

#include <QtCore/QElapsedTimer>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

// Many cameras whose H.264 parameter sets travel in packets of their own, all started at once.
// A receiver that is short of time may build its caps from the SPS alone and stay black; the
// watchdog restarts it, and the restarted stream shows its picture.
class GstVideoReceiverCrowdTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sixteenApartStreamsAllShowAPicture();
};

namespace {

constexpr int kStreams = 16;
// The application's default stream timeout.
constexpr uint32_t kTimeoutSecs = 8;

// One camera and the receiver that plays it, decoding again after every start as the
// video manager has it do.
struct Stream
{
    Stream()
        : sender(LoopbackVideoSource::UdpH264Apart)
        , receiver(std::make_unique<GstVideoReceiver>())
        , events(receiver.get())
        , sink(GStreamerTestEnvironment::videoSinkBin(collector.sink()))
    {
        receiver->setWidget(&widget);
        receiver->setUri(sender.uri());
        QObject::connect(receiver.get(), &VideoReceiver::onStartComplete, &events, [this](VideoReceiver::STATUS status) {
            if (status == VideoReceiver::STATUS_OK) {
                receiver->startDecoding(sink);
            }
        });
    }
    ~Stream()
    {
        receiver->stop();
        (void)events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, events.count(QStringLiteral("stop:OK")) + 1);
        receiver.reset();
        gst_object_unref(sink);
    }
    Q_DISABLE_COPY_MOVE(Stream)

    LoopbackVideoSource sender;
    QQuickItem widget;
    VideoFrameCollector collector;
    std::unique_ptr<GstVideoReceiver> receiver;
    ReceiverEvents events;
    GstElement *sink;
    qint64 pictureAt = -1;
    int restartsBeforePicture = 0;
};

} // namespace

void GstVideoReceiverCrowdTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void GstVideoReceiverCrowdTest::sixteenApartStreamsAllShowAPicture()
{
    std::vector<std::unique_ptr<Stream>> streams;
    for (int i = 0; i < kStreams; ++i) {
        streams.push_back(std::make_unique<Stream>());
    }
    QElapsedTimer clock;
    clock.start();
    for (const auto &stream : streams) {
        stream->events.restartClock();
        QVERIFY(stream->sender.start());
        stream->receiver->start(kTimeoutSecs);
    }

    // Each stream shows a picture, at once or after the watchdog restarted it once. The waits
    // are for those events, not for the clock: a stream is done when its picture came or the
    // watchdog gave up on it a second time.
    const auto settled = [&] {
        bool all = true;
        for (const auto &stream : streams) {
            if (stream->pictureAt < 0 && stream->collector.count() > 0) {
                stream->pictureAt = clock.elapsed();
                stream->restartsBeforePicture = stream->events.count(QStringLiteral("timeout"));
            }
            // The frames are not needed, only that one came.
            stream->collector.clear();
            all = all && (stream->pictureAt >= 0 || stream->events.count(QStringLiteral("timeout")) > 1);
        }
        return all;
    };
    for (const auto &stream : streams) {
        QVERIFY(stream->events.waitFor(QStringLiteral("start:OK")));
    }
    QVERIFY(TestWait::until(settled));

    int restarted = 0;
    qint64 slowest = 0;
    for (int i = 0; i < kStreams; ++i) {
        const Stream &stream = *streams.at(i);
        const qint64 started = stream.events.firstAt(QStringLiteral("start:OK"));
        QVERIFY2(stream.pictureAt >= 0 && stream.restartsBeforePicture <= 1,
                 qPrintable(QStringLiteral("stream %1: started at %2 ms, picture at %3 ms; events %4")
                                .arg(i)
                                .arg(started)
                                .arg(stream.pictureAt)
                                .arg(stream.events.events().join(QLatin1Char(' ')))));
        restarted += stream.restartsBeforePicture > 0;
        slowest = std::max(slowest, stream.pictureAt - started);
    }
    qInfo("%d of %d streams needed a restart for their picture; the slowest came %lld ms after its start",
          restarted, kStreams, slowest);
}

QTEST_MAIN(GstVideoReceiverCrowdTest)
#include "GstVideoReceiverCrowdTest.moc"
