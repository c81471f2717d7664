#include "GStreamerTestEnvironment.h"
#include "GStreamerHelpers.h"
#include "GstVideoReceiver.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"
#include "TestChildProcess.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The receiver on real loopback streams: each scheme played and decoded, the statuses of
// start and stop, low latency, recordings read back, and the failures it must tidy up.
class GstVideoReceiverTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsEachScheme_data();
    void playsEachScheme();
    void startAndStopStatuses();
    void lowLatencyDropsJitterBufferAndClockSync();
    void decodingRequestedBeforeStart();
    void recordings_data();
    void recordings();
    void stopFinalisesARunningRecording();
    void killedRecordingStaysPlayable();
    void secondStopRecordingLeavesTheFirstAlone();
    void failedStartAfterLinkedPadClearsStreaming();
    void screenshotAndManualGraph();
};

namespace {

// A receiver with a widget and a sink bin feeding a QVideoSink.
struct ReceiverHarness
{
    ReceiverHarness()
        : sink(GStreamerTestEnvironment::videoSinkBin(collector.sink()))
        , receiver(new GstVideoReceiver)
        , events(receiver)
    {
        receiver->setWidget(&widget);
    }
    ~ReceiverHarness()
    {
        delete receiver;
        gst_object_unref(sink);
    }
    Q_DISABLE_COPY_MOVE(ReceiverHarness)

    bool play(const QString &uri, uint32_t timeout = 5)
    {
        receiver->setUri(uri);
        receiver->start(timeout);
        receiver->startDecoding(sink);
        return events.waitFor(QStringLiteral("start:OK")) && events.waitFor(QStringLiteral("decoding:1"));
    }
    bool stop()
    {
        const int before = events.count(QStringLiteral("stop:OK"));
        receiver->stop();
        return events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, before + 1);
    }

    QQuickItem widget;
    VideoFrameCollector collector;
    GstElement *sink;
    GstVideoReceiver *receiver;
    ReceiverEvents events;
};

// The types of an MP4 or MOV file's top-level boxes, in order.
QStringList topLevelBoxes(const QString &path)
{
    QStringList types;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return types;
    }
    qint64 at = 0;
    while (at + 8 <= file.size() && file.seek(at)) {
        const QByteArray header = file.read(16);
        if (header.size() < 8) {
            break;
        }
        auto be32 = [&header](int i) { return quint32(quint8(header[i])) << 24 | quint32(quint8(header[i + 1])) << 16
                                              | quint32(quint8(header[i + 2])) << 8 | quint32(quint8(header[i + 3])); };
        qint64 size = be32(0);
        if (size == 1 && header.size() == 16) {
            size = qint64(quint64(be32(8)) << 32 | be32(12));
        } else if (size == 0) {
            size = file.size() - at;
        }
        types.append(QString::fromLatin1(header.mid(4, 4)));
        if (size < 8) {
            break;
        }
        at += size;
    }
    return types;
}

bool bySinkFactory(GstElement *pipeline, const char *factoryName)
{
    GstIterator *it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    bool found = false;
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElementFactory *factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
        found = factory && g_strcmp0(GST_OBJECT_NAME(factory), factoryName) == 0;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

} // namespace

void GstVideoReceiverTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    // As the child of killedRecordingStaysPlayable: record until killed.
    if (const QString path = qEnvironmentVariable("ZVR_RECORD_UNTIL_KILLED"); !path.isEmpty()) {
        LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
        QVERIFY(source.start());
        ReceiverHarness h;
        QVERIFY(h.play(source.uri()));
        h.receiver->startRecording(path, VideoReceiver::FILE_FORMAT_MP4);
        QEventLoop().exec();
    }
}

void GstVideoReceiverTest::playsEachScheme_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("rtp h.264 over udp") << int(LoopbackVideoSource::UdpH264);
    QTest::newRow("rtp h.265 over udp") << int(LoopbackVideoSource::UdpH265);
    QTest::newRow("mpeg-ts over udp") << int(LoopbackVideoSource::MpegTsUdp);
    QTest::newRow("mpeg-ts over tcp") << int(LoopbackVideoSource::MpegTsTcp);
    QTest::newRow("rtsp") << -1;
}

void GstVideoReceiverTest::playsEachScheme()
{
    QFETCH(int, kind);
    std::unique_ptr<LoopbackVideoSource> source;
    std::unique_ptr<LoopbackRtspServer> server;
    QString uri;
    if (kind < 0) {
        server = std::make_unique<LoopbackRtspServer>();
        QVERIFY(server->start());
        uri = server->uri();
    } else {
        source = std::make_unique<LoopbackVideoSource>(LoopbackVideoSource::Kind(kind));
        QVERIFY(source->start());
        uri = source->uri();
    }

    ReceiverHarness h;
    QVERIFY(h.play(uri));
    QVERIFY(h.events.events().contains(QStringLiteral("streaming:1")));
    QVERIFY(h.events.waitFor(QStringLiteral("size:320x240")));
    QTRY_VERIFY(h.collector.count() >= 3);
    QCOMPARE(h.collector.frames().last().size(), QSize(320, 240));
    QVERIFY(!h.receiver->decoderName().isEmpty());

    QVERIFY(h.stop());
    QCOMPARE(h.events.count(QStringLiteral("streaming:0")), 1);
    QCOMPARE(h.events.count(QStringLiteral("decoding:0")), 1);
    QVERIFY(!h.receiver->pipeline());
}

void GstVideoReceiverTest::startAndStopStatuses()
{
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;

    // Nothing to play.
    h.receiver->start(5);
    QVERIFY(h.events.waitFor(QStringLiteral("start:INVALID_URL")));
    // Idle: stopped all the same, without a streaming change.
    QVERIFY(h.stop());
    QCOMPARE(h.events.count(QStringLiteral("streaming:0")), 0);

    QVERIFY(h.play(source.uri()));
    GstElement *running = h.receiver->pipeline();
    h.receiver->start(5);
    QVERIFY(h.events.waitFor(QStringLiteral("start:INVALID_STATE")));
    GstElement *still = h.receiver->pipeline();
    QCOMPARE(still, running);
    gst_object_unref(still);
    gst_object_unref(running);

    // Queued in order: the stop runs completely before the next start.
    h.events.clear();
    h.receiver->stop();
    h.receiver->start(5);
    QVERIFY(h.events.waitFor(QStringLiteral("start:OK")));
    const QStringList order = h.events.events();
    QVERIFY(order.indexOf(QStringLiteral("stop:OK")) >= 0);
    QVERIFY(order.indexOf(QStringLiteral("stop:OK")) < order.indexOf(QStringLiteral("start:OK")));
    QVERIFY(h.stop());
}

void GstVideoReceiverTest::lowLatencyDropsJitterBufferAndClockSync()
{
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    for (const bool lowLatency : {false, true}) {
        ReceiverHarness h;
        h.receiver->setLowLatency(lowLatency);
        QVERIFY(h.play(source.uri()));
        gboolean sync = !lowLatency;
        g_object_get(h.sink, "sync", &sync, nullptr);
        QCOMPARE(bool(sync), !lowLatency);
        GstElement *pipeline = h.receiver->pipeline();
        QCOMPARE(bySinkFactory(pipeline, "rtpjitterbuffer"), !lowLatency);
        gst_object_unref(pipeline);
        QVERIFY(h.stop());
    }
}

void GstVideoReceiverTest::decodingRequestedBeforeStart()
{
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;
    GstElement *firstSink = GStreamerTestEnvironment::videoSinkBin(h.collector.sink());
    h.receiver->setUri(source.uri());
    // A sink given before start is replaced by the next one, not refused.
    h.receiver->startDecoding(firstSink);
    h.receiver->startDecoding(h.sink);
    QVERIFY(h.events.waitFor(QStringLiteral("startDecoding:OK"), TestWait::kHangGuardMs, 2));
    h.receiver->start(5);
    QVERIFY(h.events.waitFor(QStringLiteral("decoding:1")));
    QTRY_VERIFY(h.collector.count() >= 1);
    GstObject *parent = gst_element_get_parent(h.sink);
    QVERIFY(parent);
    gst_object_unref(parent);
    QVERIFY(!gst_element_get_parent(firstSink));
    QVERIFY(h.stop());
    gst_object_unref(firstSink);
}

void GstVideoReceiverTest::recordings_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("plainIsoFile");
    QTest::newRow("mp4") << int(VideoReceiver::FILE_FORMAT_MP4) << "clip.mp4" << true;
    QTest::newRow("mov") << int(VideoReceiver::FILE_FORMAT_MOV) << "clip.mov" << true;
    QTest::newRow("mkv") << int(VideoReceiver::FILE_FORMAT_MKV) << "clip.mkv" << false;
    // splitmuxsink reads the location as a pattern.
    QTest::newRow("percent in the name") << int(VideoReceiver::FILE_FORMAT_MP4) << "100%s %d clip.mp4" << true;
}

void GstVideoReceiverTest::recordings()
{
    QFETCH(int, format);
    QFETCH(QString, fileName);
    QFETCH(bool, plainIsoFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;
    QVERIFY(h.play(source.uri()));

    h.receiver->startRecording(path, VideoReceiver::FILE_FORMAT(format));
    QVERIFY(h.events.waitFor(QStringLiteral("startRecording:OK")));
    QVERIFY(h.events.waitFor(QStringLiteral("recording:1")));
    QVERIFY(h.events.waitFor(QStringLiteral("keyframe")));
    QTest::qWait(2000);
    h.receiver->stopRecording();
    QVERIFY(h.events.waitFor(QStringLiteral("stopRecording:OK")));
    const QStringList events = h.events.events();
    QVERIFY(events.indexOf(QStringLiteral("recording:0")) < events.indexOf(QStringLiteral("stopRecording:OK")));
    QCOMPARE(h.events.count(QStringLiteral("keyframe")), 1);
    // The stream goes on after the recording.
    QVERIFY(h.receiver->streaming());
    QVERIFY(h.stop());

    QVERIFY2(QFile::exists(path), qPrintable(QDir(dir.path()).entryList().join(QLatin1Char(','))));
    QVERIFY(!QFile::exists(GstVideoReceiver::partialRecordingName(path)));
    const RecordingReadBack file = readRecording(path);
    QVERIFY(file.readable);
    QVERIFY(file.firstFrameIsKey);
    QVERIFY2(file.durationMs > 1000, qPrintable(QString::number(file.durationMs)));
    if (plainIsoFile) {
        // Written in fragments, finished as one file with one index.
        const QStringList boxes = topLevelBoxes(path);
        QVERIFY2(boxes.contains(QStringLiteral("moov")) && !boxes.contains(QStringLiteral("moof")),
                 qPrintable(boxes.join(QLatin1Char(' '))));
    }
}

void GstVideoReceiverTest::stopFinalisesARunningRecording()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stopped.mp4"));
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;
    QVERIFY(h.play(source.uri()));
    h.receiver->startRecording(path, VideoReceiver::FILE_FORMAT_MP4);
    QVERIFY(h.events.waitFor(QStringLiteral("keyframe")));
    QTest::qWait(1500);
    QVERIFY(h.stop());
    QCOMPARE(h.events.count(QStringLiteral("recording:0")), 1);
    // No stopRecording was asked for, so none is answered.
    QCOMPARE(h.events.count(QStringLiteral("stopRecording:OK")), 0);
    const RecordingReadBack file = readRecording(path);
    QVERIFY(file.readable);
    QVERIFY(file.firstFrameIsKey);
    QVERIFY(file.durationMs > 500);
}

// A program killed while it records leaves its file under the partial name, playable up to
// what its index held when the kill came.
void GstVideoReceiverTest::killedRecordingStaysPlayable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("killed.mp4"));
    const QString partial = GstVideoReceiver::partialRecordingName(path);
    QCOMPARE(partial, dir.filePath(QStringLiteral("killed.partial.mp4")));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZVR_RECORD_UNTIL_KILLED"), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestChildProcess::start(child, QStringLiteral("GstVideoReceiverTest"), QStringLiteral("killedRecordingStaysPlayable"));
    QVERIFY(child.waitForStarted());
    qint64 written = 0;
    QVERIFY(TestWait::until([&] {
        written = QFileInfo::exists(partial) ? readRecording(partial).durationMs : 0;
        return written >= 3000 || child.state() == QProcess::NotRunning;
    }));
    QVERIFY2(child.state() == QProcess::Running, child.readAll().constData());
    child.kill();
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QVERIFY(!QFile::exists(path));
    const RecordingReadBack file = readRecording(partial);
    QVERIFY(file.readable);
    QVERIFY(file.firstFrameIsKey);
    QVERIFY2(file.durationMs >= written, qPrintable(QString::number(file.durationMs)));
}

void GstVideoReceiverTest::secondStopRecordingLeavesTheFirstAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("twice.mkv"));
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;
    QVERIFY(h.play(source.uri()));
    // Not running: refused before anything touches the disk.
    ReceiverHarness idle;
    idle.receiver->startRecording(dir.filePath(QStringLiteral("idle.mkv")), VideoReceiver::FILE_FORMAT_MKV);
    QVERIFY(idle.events.waitFor(QStringLiteral("startRecording:INVALID_STATE")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("idle.mkv"))));

    h.receiver->startRecording(path, VideoReceiver::FILE_FORMAT_MKV);
    QVERIFY(h.events.waitFor(QStringLiteral("keyframe")));
    h.receiver->startRecording(path, VideoReceiver::FILE_FORMAT_MKV);
    QVERIFY(h.events.waitFor(QStringLiteral("startRecording:INVALID_STATE")));
    h.receiver->stopRecording();
    h.receiver->stopRecording();
    QVERIFY(h.events.waitFor(QStringLiteral("stopRecording:INVALID_STATE")));
    QVERIFY(h.events.waitFor(QStringLiteral("recording:0")));
    QVERIFY(h.events.waitFor(QStringLiteral("stopRecording:OK")));
    QCOMPARE(h.events.count(QStringLiteral("stopRecording:FAIL")), 0);
    QVERIFY(h.stop());
    QVERIFY(readRecording(path).readable);
}

void GstVideoReceiverTest::failedStartAfterLinkedPadClearsStreaming()
{
    // A port held without address reuse: udpsrc cannot bind it, so PLAYING is refused after
    // the H.265 source's static pad was already linked.
    const int held = ::socket(AF_INET, SOCK_DGRAM, 0);
    QVERIFY(held >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QVERIFY(::bind(held, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
    socklen_t length = sizeof(address);
    QVERIFY(::getsockname(held, reinterpret_cast<sockaddr *>(&address), &length) == 0);

    ReceiverHarness h;
    h.receiver->setUri(QStringLiteral("udp265://127.0.0.1:%1").arg(ntohs(address.sin_port)));
    h.receiver->start(5);
    QVERIFY(h.events.waitFor(QStringLiteral("start:FAIL")));
    ::close(held);
    QCOMPARE(h.events.events().mid(0, 3),
             QStringList({"streaming:1", "streaming:0", "start:FAIL"}));
    QVERIFY(!h.receiver->streaming());
    QVERIFY(!h.receiver->pipeline());
    QVERIFY(h.stop());
}

void GstVideoReceiverTest::screenshotAndManualGraph()
{
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    ReceiverHarness h;

    h.receiver->takeScreenshot(cache.filePath(QStringLiteral("shot.png")));
    QVERIFY(h.events.waitFor(QStringLiteral("screenshot:NOT_IMPLEMENTED")));
    QVERIFY(!QFile::exists(cache.filePath(QStringLiteral("shot.png"))));

    LogCapture log(QStringLiteral("Video.GStreamer.GstVideoReceiver.debug=true\nVideo.GStreamer.GstVideoReceiver.info=true"));
    h.receiver->dumpPipelineGraph(QStringLiteral("x"));
    QTRY_COMPARE(log.count(QStringLiteral("dumpPipelineGraph: pipeline not running")), 1);

    QVERIFY(h.play(source.uri()));
    h.receiver->dumpPipelineGraph();
    QTRY_COMPARE(log.count(QStringLiteral("Pipeline graph saved to")), 1);
    const QString folder = GStreamer::pipelineDotFolder();
    QVERIFY(folder.startsWith(cache.path()));
    const QStringList graphs = QDir(folder).entryList({QStringLiteral("manual-*.dot")}, QDir::Files);
    QCOMPARE(graphs.size(), 1);
    QVERIFY(h.stop());
}

QTEST_MAIN(GstVideoReceiverTest)
#include "GstVideoReceiverTest.moc"
