#include "ChecksTestSupport.h"
#include "EventHandler.h"
#include "ParsedEvent.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ChecksTestSupport;

namespace {
constexpr uint8_t OurSystem = 255;
enum Kind { Event, Current, Error };
struct Step
{
    Kind kind;
    uint16_t sequence;
    uint32_t time = 1000;   // event time, or CURRENT_EVENT_SEQUENCE flags, or oldest available
    uint8_t destSystem = 0; // EVENT destination, or RESPONSE_EVENT_ERROR target system
    uint8_t destComponent = 0;
    uint8_t fromComponent = 1;
};
constexpr uint8_t OurComponent = 190;
constexpr uint8_t VehicleSystem = 1;
} // namespace

// The receive protocol of one component: order, gaps, resets, the queue before metadata.
class EventHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sequence_data();
    void sequence();
    void requestIsRepeatedUntilAnswered();
    void queueBeforeMetadata();
    void failedLoadStillReplaysWhatLoaded();
    void unknownIdIsDropped();
    void checksAndModeGroups();
    void profile();

private:
    void _apply(const Step &step);
    QString _writeDefinitions(const QByteArray &text);

    QTemporaryDir _dir;
    std::unique_ptr<EventHandler> _handler;
    QStringList _log; // "d<seq>" delivered, "r<seq>" requested, "lost<n>"
    QList<uint32_t> _deliveredIds;
    QString _definitions;
};


Q_DECLARE_METATYPE(Step)

void EventHandlerTest::initTestCase()
{
    _definitions = _writeDefinitions(definitions);
}

QString EventHandlerTest::_writeDefinitions(const QByteArray &text)
{
    static int count = 0;
    const QString path = _dir.filePath(QStringLiteral("events%1.json").arg(++count));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
    return path;
}

void EventHandlerTest::init()
{
    _log.clear();
    _deliveredIds.clear();
    _handler = std::make_unique<EventHandler>(
        nullptr, QStringLiteral("dev"),
        [this](std::unique_ptr<events::parser::ParsedEvent> event) { _deliveredIds.append(event->eventId()); },
        [this](const mavlink_request_event_t &request) {
            QCOMPARE(request.target_system, VehicleSystem);
            QCOMPARE(request.target_component, uint8_t(1));
            QCOMPARE(request.first_sequence, request.last_sequence);
            _log << QStringLiteral("r%1").arg(request.first_sequence);
        },
        OurSystem, OurComponent, VehicleSystem, 1);
}

void EventHandlerTest::_apply(const Step &step)
{
    mavlink_message_t message;
    switch (step.kind) {
    case Event: {
        // The sequence rides in the event's first argument byte too, to see what is delivered.
        uint8_t arguments[40] = {};
        mavlink_msg_event_pack(VehicleSystem, step.fromComponent, &message, step.destComponent, step.destSystem,
                               TextId, step.time, step.sequence, 6, arguments);
        break;
    }
    case Current:
        mavlink_msg_current_event_sequence_pack(VehicleSystem, 1, &message, step.sequence, static_cast<uint8_t>(step.time));
        break;
    case Error:
        mavlink_msg_response_event_error_pack(VehicleSystem, 1, &message, step.destSystem, step.destComponent,
                                              step.sequence, static_cast<uint16_t>(step.time), 0);
        break;
    }
    const int before = _deliveredIds.size();
    _handler->receiveMessage(message);
    if (_deliveredIds.size() > before && step.kind == Event) {
        _log << QStringLiteral("d%1").arg(step.sequence);
    }
}

void EventHandlerTest::sequence_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("expected");
    const auto ev = [](uint16_t seq, uint32_t time = 1000) { return Step{Event, seq, time}; };
    const auto to = [](uint16_t seq, uint8_t system, uint8_t component) { return Step{Event, seq, 1000, system, component}; };
    const auto current = [](uint16_t seq, uint32_t flags = 0) { return Step{Current, seq, flags}; };
    const auto error = [](uint16_t seq, uint16_t oldest, uint8_t system = OurSystem, uint8_t component = OurComponent) {
        return Step{Error, seq, oldest, system, component};
    };

    QTest::newRow("first event") << QList<Step>{ev(500)} << "d500";
    QTest::newRow("gap requested, filled") << QList<Step>{ev(500), ev(503), ev(501), ev(502), ev(503)}
                                           << "d500 r501 d501 d502 d503";
    QTest::newRow("announced tail requested") << QList<Step>{ev(500), current(503), ev(501)}
                                              << "d500 r501 r502 d501"; // requested before delivery
    QTest::newRow("wrap") << QList<Step>{ev(65535), ev(0)} << "d65535 d0";
    QTest::newRow("duplicates") << QList<Step>{ev(500), ev(500), ev(499)} << "d500";
    QTest::newRow("reset by timestamp") << QList<Step>{ev(500, 50000), ev(7, 1000), ev(8, 1100)} << "d500 d7 d8";
    QTest::newRow("no reset near the maximum")
        << QList<Step>{ev(500, 4294967295u - 10000), ev(501, 100), ev(7, 200)} << "d500 d501";
    QTest::newRow("reset flag") << QList<Step>{ev(10), current(42, 1), ev(43)} << "d10 d43";
    QTest::newRow("first contact by announcement") << QList<Step>{current(42), ev(43)} << "d43";
    QTest::newRow("lost events") << QList<Step>{ev(500), ev(505), error(501, 511), ev(511)}
                                 << "d500 r501 lost10 r511 d511";
    // Asked for again by the timer only: at once, the answer would come back as fast as the link carries.
    QTest::newRow("error naming the requested event the oldest")
        << QList<Step>{ev(500), ev(505), error(501, 501), error(501, 501), ev(501)} << "d500 r501 d501";
    QTest::newRow("error for another sequence or component")
        << QList<Step>{ev(500), ev(505), error(502, 511), error(501, 511, OurSystem, 1)} << "d500 r501";
    QTest::newRow("destination filter")
        << QList<Step>{to(1, 0, 0), to(2, 0, 1), to(3, 9, 0), to(4, OurSystem, OurComponent)} << "d1 d4";
    QTest::newRow("other component ignored") << QList<Step>{Step{Event, 5, 1000, 0, 0, 2}} << "";
}

void EventHandlerTest::sequence()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QString, expected);

    _handler->setMetadata(_definitions);
    const auto lostLog = connect(_handler.get(), &EventHandler::healthAndArmingChecksUpdated, this, [] {});
    Q_UNUSED(lostLog)
    QtMessageHandler previous = qInstallMessageHandler(nullptr);
    static QStringList *log = nullptr;
    log = &_log;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (text.startsWith(QLatin1String("Events got lost:"))) {
            *log << QStringLiteral("lost%1").arg(text.section(QLatin1Char(' '), 3, 3));
        }
    });
    for (const Step &step : steps) {
        _apply(step);
    }
    qInstallMessageHandler(previous);
    QCOMPARE(_log.join(QLatin1Char(' ')), expected);
}

void EventHandlerTest::requestIsRepeatedUntilAnswered()
{
    _handler->setMetadata(_definitions);
    _apply(Step{Event, 500});
    _apply(Step{Event, 502});
    QCOMPARE(_log, (QStringList{"d500", "r501"}));
    QElapsedTimer timer;
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(_log.count(QStringLiteral("r501")) >= 3, 2000);
    QVERIFY(timer.elapsed() >= 150); // every 100 ms
    _apply(Step{Event, 501});
    const int requests = _log.count(QStringLiteral("r501"));
    QTest::qWait(250); // two and a half periods: answered, it is asked for no more
    QCOMPARE(_log.count(QStringLiteral("r501")), requests);
}

void EventHandlerTest::queueBeforeMetadata()
{
    for (uint16_t sequence = 1; sequence <= 60; ++sequence) {
        _apply(Step{Event, sequence});
        if (sequence == 52) {
            QCOMPARE(_handler->pendingEventCount(), 1); // a full queue starts over
        }
    }
    QCOMPARE(_handler->pendingEventCount(), 9);
    QVERIFY(_deliveredIds.isEmpty());
    _handler->setMetadata(_definitions);
    QCOMPARE(_handler->pendingEventCount(), 0);
    QCOMPARE(_deliveredIds.size(), 9);
}

void EventHandlerTest::failedLoadStillReplaysWhatLoaded()
{
    _apply(Step{Event, 1});
    _apply(Step{Event, 2});
    // The event loads, then a broken entry fails the file: the loaded event must still show.
    const QString broken = _writeDefinitions(R"({"version": 1, "components": {
        "1": {"namespace": "a", "event_groups": {"default": {"events": {"20": {"name": "t", "message": "m"}}}}},
        "2": {"namespace": "b", "event_groups": {"default": {"events": {"1": {"name": "no message"}}}}}}})");
    QTest::ignoreMessage(QtWarningMsg, "Failed to load events JSON metadata file");
    _handler->setMetadata(broken);
    QCOMPARE(_deliveredIds, (QList<uint32_t>{TextId, TextId}));
    QCOMPARE(_handler->pendingEventCount(), 0);
}

void EventHandlerTest::unknownIdIsDropped()
{
    _handler->setMetadata(_definitions);
    mavlink_message_t message;
    uint8_t arguments[40] = {};
    mavlink_msg_event_pack(VehicleSystem, 1, &message, 0, 0, 0x01000999, 1000, 1, 6, arguments);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Got Event w/o known metadata: ID: 16779673 comp id: 1"));
    _handler->receiveMessage(message);
    QVERIFY(_deliveredIds.isEmpty());
    _apply(Step{Event, 2});
    QCOMPARE(_log, QStringList{"d2"}); // sequence tracking went on
}

void EventHandlerTest::checksAndModeGroups()
{
    QVERIFY(!_handler->healthAndArmingChecksSupported());
    QCOMPARE(_handler->getModeGroup(200), -1);
    _handler->setMetadata(_definitions);
    QVERIFY(_handler->healthAndArmingChecksSupported());
    QCOMPARE(_handler->getModeGroup(100), 0);
    QCOMPARE(_handler->getModeGroup(200), 1);
    QCOMPARE(_handler->getModeGroup(999), -1);

    QSignalSpy updated(_handler.get(), &EventHandler::healthAndArmingChecksUpdated);
    const auto send = [this](uint16_t sequence, uint32_t id, const Arguments &arguments) {
        mavlink_message_t message;
        mavlink_msg_event_pack(VehicleSystem, 1, &message, 0, 0, id, 1000, sequence, 4, arguments.bytes);
        _handler->receiveMessage(message);
    };
    send(1, ArmingSummaryId, armingSummary(0, 0, 0, 0x1, 0x1));
    send(2, CheckAId, check(0x1));
    QVERIFY(!_handler->healthAndArmingChecksValid());
    send(3, HealthSummaryId, healthSummary(0, 0, 0, 0));
    QCOMPARE(updated.count(), 1);
    QVERIFY(_handler->healthAndArmingChecksValid());
    QCOMPARE(_handler->checkResults().allChecks.front().message,
             std::string("Check A <a href=\"param://COM_A\">COM_A</a>"));
    QCOMPARE(_deliveredIds.size(), 3); // the owner still gets every event
}

void EventHandlerTest::profile()
{
    EventHandler release(nullptr, QStringLiteral("release"), [](auto) {}, [](const auto &) {}, 1, 1, 1, 1);
    QCOMPARE(release.profile(), QStringLiteral("dev"));
    EventHandler normal(nullptr, QStringLiteral("normal"), [](auto) {}, [](const auto &) {}, 1, 1, 1, 1);
    QCOMPARE(normal.profile(), QStringLiteral("normal"));
}

QTEST_GUILESS_MAIN(EventHandlerTest)
#include "EventHandlerTest.moc"
