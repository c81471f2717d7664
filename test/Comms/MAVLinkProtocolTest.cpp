#include "Fact.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "MavlinkSettings.h"
#include "ReceiverTestSupport.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "ZvrTestMain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkDatagram>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ReceiverTestSupport;

Q_DECLARE_METATYPE(QList<int>)

// The receive path: parsing on a link's channel, per-link statistics, the MAVLink 1 policy,
// heartbeat announcements and forwarding, through real UDP links on loopback.
class MAVLinkProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void framesSpanningBlocks();
    void sequenceLoss_data();
    void sequenceLoss();
    void lossPercentAndStatus();
    void corruptFramesCountPerLink();
    void mavlink1Policy();
    void mavlink1TrafficReportedOnce();
    void heartbeatInfo_data();
    void heartbeatInfo();
    void forwarding();
    void systemReceiversGetTheirSystemOnly();
    void ownSystemIdOnOtherThreads();

private:
    QTemporaryDir _dir;
};

void MAVLinkProtocolTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings().setValue(QStringLiteral("savePath"), _dir.path());
    SettingsManager::instance()->init();
    // No log is wanted here; the telemetry log has its own test.
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
}

void MAVLinkProtocolTest::init()
{
    app()->messages.clear();
    app()->titles.clear();
}

void MAVLinkProtocolTest::framesSpanningBlocks()
{
    auto link = openLink(QStringLiteral("blocks"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);

    const QByteArray third = frame(attitude(3), 7, 1, 2);
    const QByteArray first = frame(attitude(1), 7, 1, 0) + frame(attitude(2), 7, 1, 1) + third.left(9);
    QVERIFY(link->send(first));
    QTRY_COMPARE(received.count(), 2);
    QVERIFY(link->send(third.mid(9)));
    QTRY_COMPARE(received.count(), 3);

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(received.at(i).at(0).value<LinkInterface *>(), link->link.get());
        const auto msg = received.at(i).at(1).value<mavlink_message_t>();
        QCOMPARE(msg.msgid, uint32_t(MAVLINK_MSG_ID_ATTITUDE));
        QCOMPARE(attitudeTime(msg), uint32_t(i + 1));
    }
    QCOMPARE(MAVLinkProtocol::instance()->channelStatistics(link->link.get()).lost, 0u);
}

void MAVLinkProtocolTest::sequenceLoss_data()
{
    QTest::addColumn<QList<int>>("sequences");
    QTest::addColumn<quint64>("lost");

    QTest::newRow("first frame of a sender") << QList<int>{200} << quint64(0);
    QTest::newRow("no gap") << QList<int>{10, 11, 12} << quint64(0);
    QTest::newRow("gap of three") << QList<int>{10, 14} << quint64(3);
    QTest::newRow("wrap-around") << QList<int>{250, 2} << quint64(7);
    QTest::newRow("repeat counts nothing") << QList<int>{5, 5, 6} << quint64(0);
    QTest::newRow("repeat keeps stored number") << QList<int>{5, 5, 7} << quint64(1);
}

void MAVLinkProtocolTest::sequenceLoss()
{
    QFETCH(QList<int>, sequences);
    QFETCH(quint64, lost);

    auto link = openLink(QStringLiteral("loss"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);

    QByteArray bytes;
    for (int seq : sequences) {
        bytes += frame(attitude(uint32_t(seq)), 9, 1, uint8_t(seq));
    }
    // A second sender on the same link counts apart.
    bytes += frame(attitude(0), 9, 2, 100);
    QVERIFY(link->send(bytes));
    QTRY_COMPARE(received.count(), int(sequences.size()) + 1);

    const auto stats = MAVLinkProtocol::instance()->channelStatistics(link->link.get());
    QCOMPARE(stats.lost, lost);
    QCOMPARE(stats.received, quint64(sequences.size()) + 1);
}

void MAVLinkProtocolTest::lossPercentAndStatus()
{
    auto link = openLink(QStringLiteral("status"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);
    QSignalSpy status(MAVLinkProtocol::instance(), &MAVLinkProtocol::mavlinkMessageStatus);

    // A MAVLink 1 heartbeat before any MAVLink 2 frame reports the empty totals.
    QVERIFY(link->send(frame(heartbeat(), 11, 1, 0, true)));
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toInt(), 11);
    QCOMPARE(status.at(0).at(2).toULongLong(), 0u);

    // Sequences 0, 2, 3 ... 61: one frame lost after the first.
    QByteArray bytes = frame(attitude(0), 11, 1, 0);
    for (int seq = 2; seq <= 62; ++seq) {
        bytes += frame(attitude(uint32_t(seq)), 11, 1, uint8_t(seq));
    }
    QVERIFY(link->send(bytes));
    QTRY_COMPARE(received.count(), 1 + 62);

    // Reported at 31 and 62 frames received.
    QCOMPARE(status.count(), 3);
    QCOMPARE(status.at(1).at(2).toULongLong(), 31u);
    QCOMPARE(status.at(1).at(3).toULongLong(), 1u);
    QCOMPARE(status.at(1).at(1).toULongLong(), 32u);
    QCOMPARE(status.at(2).at(2).toULongLong(), 62u);

    // The running percentage halves towards the current loss at each frame.
    double percent = 0.0;
    percent = (percent + 0.0) / 2.0;
    for (int received = 2; received <= 62; ++received) {
        percent = (percent + 100.0 * 1.0 / (1.0 + received)) / 2.0;
    }
    const auto stats = MAVLinkProtocol::instance()->channelStatistics(link->link.get());
    QVERIFY(qAbs(double(stats.lossPercent) - percent) < 1e-4);
    QVERIFY(qAbs(status.at(2).at(4).toFloat() - stats.lossPercent) < 1e-6);
}

void MAVLinkProtocolTest::corruptFramesCountPerLink()
{
    auto bad = openLink(QStringLiteral("corrupt"));
    auto good = openLink(QStringLiteral("clean"));
    QVERIFY(bad && good);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);
    const mavlink_status_t *badStatus = mavlink_get_channel_status(bad->link->mavlinkChannel());
    const mavlink_status_t *goodStatus = mavlink_get_channel_status(good->link->mavlinkChannel());
    const uint32_t badErrors = badStatus->parse_error;
    const uint32_t goodErrors = goodStatus->parse_error;

    QByteArray corrupted = frame(attitude(2), 12, 1, 1);
    corrupted[14] = char(corrupted.at(14) ^ 0x5A);
    QVERIFY(bad->send(frame(attitude(1), 12, 1, 0) + corrupted + frame(attitude(3), 12, 1, 2)));
    QVERIFY(good->send(frame(attitude(1), 12, 1, 0) + frame(attitude(2), 12, 1, 1)));
    QTRY_COMPARE(received.count(), 4);
    // A marker behind each link's frames: once both are in, no frame of those is still on its way.
    QVERIFY(bad->send(frame(attitude(100), 12, 1, 3)));
    QVERIFY(good->send(frame(attitude(100), 12, 1, 2)));
    QTRY_COMPARE(received.count(), 6);

    QList<uint32_t> fromBad;
    for (const auto &args : received) {
        if (args.at(0).value<LinkInterface *>() == bad->link.get()) {
            const auto msg = args.at(1).value<mavlink_message_t>();
            fromBad.append(attitudeTime(msg));
        }
    }
    QCOMPARE(fromBad, (QList<uint32_t>{1, 3, 100}));

    QVERIFY(badStatus->parse_error > badErrors);
    QCOMPARE(goodStatus->parse_error, goodErrors);
    // The corrupt frame's sequence number is missing: one loss, on that link only.
    QCOMPARE(MAVLinkProtocol::instance()->channelStatistics(bad->link.get()).lost, 1u);
    QCOMPARE(MAVLinkProtocol::instance()->channelStatistics(good->link.get()).lost, 0u);
}

void MAVLinkProtocolTest::mavlink1Policy()
{
    auto link = openLink(QStringLiteral("v1"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);
    QSignalSpy heartbeats(MAVLinkProtocol::instance(), &MAVLinkProtocol::vehicleHeartbeatInfo);

    QVERIFY(link->send(frame(commandAck(), 13, 1, 0, true) + frame(heartbeat(), 13, 1, 1, true)
                       + frame(attitude(5), 13, 1, 2)));
    QTRY_COMPARE(received.count(), 2);
    // A MAVLink 1 heartbeat behind them as a marker: once it is in, the first frames are all handled.
    QVERIFY(link->send(frame(heartbeat(), 13, 1, 3, true)));
    QTRY_COMPARE(received.count(), 3);
    QCOMPARE(received.at(0).at(1).value<mavlink_message_t>().msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(received.at(1).at(1).value<mavlink_message_t>().msgid, uint32_t(MAVLINK_MSG_ID_ATTITUDE));
    QCOMPARE(received.at(2).at(1).value<mavlink_message_t>().msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(heartbeats.count(), 2);
    // Only the MAVLink 2 frame is counted.
    QCOMPARE(MAVLinkProtocol::instance()->channelStatistics(link->link.get()).received, 1u);
    QVERIFY(link->link->mavlink2Seen());
}

void MAVLinkProtocolTest::mavlink1TrafficReportedOnce()
{
    auto link = openLink(QStringLiteral("v1 only"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);

    // The user hears of it only once such frames still come after the notice delay
    // (ten seconds for the user, one here).
    constexpr std::chrono::milliseconds delay{1000};
    link->link->setMavlinkV1NoticeDelay(delay);
    const auto v1Frames = [&link](int seq) {
        return link->send(frame(commandAck(), 14, 1, uint8_t(seq), true));
    };
    int seq = 0;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    QVERIFY(v1Frames(seq++));
    QTest::qWait(200); // not told at once
    QVERIFY(app()->messages.isEmpty());
    QVERIFY(TestWait::until([&] {
        (void)v1Frames(seq++);
        QTest::qWait(100);
        return !app()->messages.isEmpty();
    }));
    QVERIFY(sinceFirst.elapsed() >= delay.count());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(v1Frames(seq++));
    }
    // A MAVLink 2 frame behind them: once it is in, they have all been handled.
    QVERIFY(link->send(frame(attitude(1), 14, 1, uint8_t(seq++))));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages.first().contains(QStringLiteral("'v1 only'")));
    // Only the marker: the MAVLink 1 frames themselves are dropped.
    QCOMPARE(received.at(0).at(1).value<mavlink_message_t>().msgid, uint32_t(MAVLINK_MSG_ID_ATTITUDE));
}

void MAVLinkProtocolTest::heartbeatInfo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("vehicleType");

    QTest::newRow("heartbeat") << frame(heartbeat(MAV_TYPE_FIXED_WING, MAV_AUTOPILOT_ARDUPILOTMEGA), 20, 1, 0)
                               << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING);

    // Only the custom mode is set, so the frame is cut to one payload byte; an attitude
    // frame first leaves other bytes in the channel's buffer, which must not show through.
    mavlink_message_t shortHeartbeat{};
    shortHeartbeat.msgid = MAVLINK_MSG_ID_HEARTBEAT;
    reinterpret_cast<uint8_t *>(shortHeartbeat.payload64)[0] = 7;
    const QByteArray shortFrame = frame(shortHeartbeat, 20, 1, 1);
    QCOMPARE(uint8_t(shortFrame.at(1)), uint8_t(1));
    const QByteArray cut = frame(attitude(0xFFFFFFFF), 20, 1, 0) + shortFrame;
    QTest::newRow("short heartbeat") << cut << 0 << 0;

    mavlink_message_t highLatency{};
    mavlink_high_latency_t hl{};
    hl.base_mode = 1;
    (void)mavlink_msg_high_latency_encode(1, 1, &highLatency, &hl);
    QTest::newRow("high latency") << frame(highLatency, 20, 1, 0) << 0 << 0;

    mavlink_message_t highLatency2{};
    mavlink_high_latency2_t hl2{};
    hl2.type = MAV_TYPE_GROUND_ROVER;
    hl2.autopilot = MAV_AUTOPILOT_PX4;
    (void)mavlink_msg_high_latency2_encode(1, 1, &highLatency2, &hl2);
    QTest::newRow("high latency 2") << frame(highLatency2, 20, 1, 0) << int(MAV_AUTOPILOT_PX4)
                                    << int(MAV_TYPE_GROUND_ROVER);
}

void MAVLinkProtocolTest::heartbeatInfo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, firmware);
    QFETCH(int, vehicleType);

    auto link = openLink(QStringLiteral("heartbeats"));
    QVERIFY(link);
    QSignalSpy heartbeats(MAVLinkProtocol::instance(), &MAVLinkProtocol::vehicleHeartbeatInfo);
    QVERIFY(link->send(bytes));
    QTRY_COMPARE(heartbeats.count(), 1);
    const QList<QVariant> args = heartbeats.first();
    QCOMPARE(args.at(0).value<LinkInterface *>(), link->link.get());
    QCOMPARE(args.at(1).toInt(), 20);
    QCOMPARE(args.at(2).toInt(), 1);
    QCOMPARE(args.at(3).toInt(), firmware);
    QCOMPARE(args.at(4).toInt(), vehicleType);
}

void MAVLinkProtocolTest::forwarding()
{
    MavlinkSettings *settings = SettingsManager::instance()->mavlinkSettings();
    settings->forwardMavlink()->setRawValue(true);

    // The far end of the forwarding link.
    QUdpSocket target;
    QVERIFY(target.bind(QHostAddress::LocalHost, 0));
    UDPConfiguration *forwardConfig = nullptr;
    auto forward = openLink(QStringLiteral("MAVLink Forwarding Link"), &forwardConfig);
    QVERIFY(forward);
    forwardConfig->addHost(QStringLiteral("127.0.0.1"), target.localPort());
    QCOMPARE(LinkManager::instance()->mavlinkForwardingLink(), forward->link);

    auto input = openLink(QStringLiteral("vehicle"));
    QVERIFY(input);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);

    const QByteArray one = frame(attitude(1), 21, 1, 0);
    const QByteArray two = frame(attitude(2), 21, 1, 1);
    // Sends a frame on the input link and returns the first datagram that comes out forwarded.
    const auto forwardedNext = [&](const QByteArray &bytes) {
        QByteArray out;
        if (!input->send(bytes)
            || !TestWait::until([&] { return target.hasPendingDatagrams(); })) {
            return out;
        }
        return target.receiveDatagram().data();
    };

    QVERIFY(input->send(one + frame(setupSigning(), 21, 1, 2) + two));
    QTRY_COMPARE(received.count(), 3);

    QByteArray forwarded;
    QTRY_VERIFY([&] {
        while (target.hasPendingDatagrams()) {
            forwarded += target.receiveDatagram().data();
        }
        return forwarded.size() >= one.size() + two.size();
    }());
    // Unchanged, and the signing setup is never passed on.
    QCOMPARE(forwarded, one + two);

    // Frames that arrive on the forwarding link itself do not go back out of it.
    const int before = int(received.count());
    QVERIFY(forward->send(frame(attitude(9), 22, 1, 0)));
    QTRY_COMPARE(received.count(), before + 1);
    // A forwarded frame behind it is the first to come out.
    QCOMPARE(forwardedNext(frame(attitude(4), 21, 1, 3)), frame(attitude(4), 21, 1, 3));

    // Switched off, nothing is forwarded: switched on again, the next frame is the first out.
    settings->forwardMavlink()->setRawValue(false);
    QVERIFY(input->send(frame(attitude(3), 21, 1, 4)));
    QTRY_COMPARE(received.count(), before + 3);
    settings->forwardMavlink()->setRawValue(true);
    QCOMPARE(forwardedNext(frame(attitude(5), 21, 1, 5)), frame(attitude(5), 21, 1, 5));
    settings->forwardMavlink()->setRawValue(false);
}

void MAVLinkProtocolTest::systemReceiversGetTheirSystemOnly()
{
    auto link = openLink(QStringLiteral("systems"));
    QVERIFY(link);
    QSignalSpy received(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived);

    // What each system's receiver was handed, as "system:message id".
    QHash<int, QStringList> heard;
    QObject first, second;
    auto third = std::make_unique<QObject>();
    const auto listen = [&heard](int system) {
        return [&heard, system](LinkInterface *, const mavlink_message_t &message) {
            heard[system].append(QStringLiteral("%1:%2").arg(message.sysid).arg(message.msgid));
        };
    };
    MAVLinkProtocol::instance()->addSystemReceiver(1, &first, listen(1));
    MAVLinkProtocol::instance()->addSystemReceiver(2, &second, listen(2));
    MAVLinkProtocol::instance()->addSystemReceiver(3, third.get(), listen(3));
    third.reset();

    mavlink_message_t radio;
    mavlink_msg_radio_status_pack_chan(51, 68, MAVLINK_COMM_0, &radio, 200, 190, 100, 10, 10, 0, 0);
    QVERIFY(link->send(frame(attitude(1), 1, 1, 0) + frame(attitude(2), 2, 1, 0) + frame(attitude(3), 3, 1, 0)
                       + frame(attitude(4), 0, 1, 0) + frame(radio, 51, 68, 0)));
    QTRY_COMPARE(received.count(), 5);

    // Its own system, a broadcast and a radio's status; never another vehicle's traffic.
    const QString broadcast = QStringLiteral("0:%1").arg(MAVLINK_MSG_ID_ATTITUDE);
    const QString radioStatus = QStringLiteral("51:%1").arg(MAVLINK_MSG_ID_RADIO_STATUS);
    QCOMPARE(heard.value(1), (QStringList{QStringLiteral("1:%1").arg(MAVLINK_MSG_ID_ATTITUDE), broadcast, radioStatus}));
    QCOMPARE(heard.value(2), (QStringList{QStringLiteral("2:%1").arg(MAVLINK_MSG_ID_ATTITUDE), broadcast, radioStatus}));
    QVERIFY(!heard.contains(3)); // gone before the frames came
}

// The ground station's heartbeat and a joystick's sends pack on threads of their own: they
// see the setting as the main thread last left it, also when nothing there asked since.
void MAVLinkProtocolTest::ownSystemIdOnOtherThreads()
{
    Fact *setting = SettingsManager::instance()->mavlinkSettings()->gcsMavlinkSystemID();
    const auto restore = qScopeGuard([setting] { setting->setRawValue(255); });
    const auto fromAnotherThread = [] {
        int id = -1;
        std::unique_ptr<QThread> thread(QThread::create([&id] { id = MAVLinkProtocol::instance()->getSystemId(); }));
        thread->start();
        thread->wait();
        return id;
    };
    setting->setRawValue(250);
    QCOMPARE(MAVLinkProtocol::instance()->getSystemId(), 250);
    QCOMPARE(fromAnotherThread(), 250);
    setting->setRawValue(251);
    QCOMPARE(fromAnotherThread(), 251);
}

ZVR_TEST_MAIN_FUNCTION(MAVLinkProtocolTest)
{
    RecordingApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("MAVLinkProtocolTest"));
    MAVLinkProtocolTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MAVLinkProtocolTest.moc"
