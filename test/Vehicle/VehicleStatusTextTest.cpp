#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "AudioOutput.h"
#include "EventHandler.h"
#include "MAVLinkEventManager.h"
#include "PrearmTextFilter.h"

#include <QtCore/QTemporaryDir>

#include <cstring>
#include <memory>

using namespace ConnectedSimulatedVehicle;

// What a vehicle does with the texts of its autopilot: drops duplicates of events, keeps
// the pre-arm error, speaks, signals and lists them, and shows error-level texts.
class VehicleStatusTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void prearmFilterWindow();
    void prearmTextsSpokenOncePerWindow();
    void prearmRecognition_data();
    void prearmRecognition();
    void speechSignalAndList_data();
    void speechSignalAndList();
    void eventHandlerOwnsPreflightTexts();
    void resetArithmetic();
    void errorLevelTextsNameTheVehicleWhenSeveral();
    void px4TabEndedTextsAreDroppedOnlyFromPx4_data();
    void px4TabEndedTextsAreDroppedOnlyFromPx4();

private:
    // Sends one whole text and waits until the vehicle has listed it (or dropped it).
    void _send(SimulatedVehicle &sim, Vehicle *vehicle, MAV_SEVERITY severity, const QString &text,
               bool expectListed = true);

    std::unique_ptr<Connection> _connection;
    Vehicle *_vehicle = nullptr;
    QStringList _spoken;
};

void VehicleStatusTextTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    _vehicle = _connection->vehicle;
    connect(AudioOutput::instance(), &AudioOutput::sayRequested, this, [this](const QString &text) { _spoken.append(text); });
}

void VehicleStatusTextTest::init()
{
    _spoken.clear();
    if (app()) {
        app()->criticalMessages.clear();
    }
}

void VehicleStatusTextTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleStatusTextTest::_send(SimulatedVehicle &sim, Vehicle *vehicle, MAV_SEVERITY severity,
                                  const QString &text, bool expectListed)
{
    mavlink_statustext_t statusText{};
    statusText.severity = severity;
    const QByteArray bytes = text.toUtf8();
    std::memcpy(statusText.text, bytes.constData(), std::min<size_t>(bytes.size(), sizeof(statusText.text)));
    QSignalSpy listed(vehicle, &Vehicle::newFormattedMessage);
    // A heartbeat after the text shows when the vehicle has handled everything before it.
    QSignalSpy received(vehicle, &Vehicle::mavlinkMessageReceived);
    sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, statusText);
    if (expectListed) {
        QVERIFY(TestWait::forSignals(listed));
    } else {
        QVERIFY(TestWait::until([&] {
            for (const QList<QVariant> &args : received) {
                if (args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_STATUSTEXT) {
                    return true;
                }
            }
            return false;
        }));
        QCOMPARE(listed.count(), 0);
    }
}

// The window runs on the monotonic clock; old entries go on each insert.
void VehicleStatusTextTest::prearmFilterWindow()
{
    PrearmTextFilter filter;
    ZVRManualClock clock(0);
    filter.setClock(clock.clock());
    QVERIFY(filter.accept(QStringLiteral("PreArm: A")));
    clock.setMs(9999);
    QVERIFY(!filter.accept(QStringLiteral("PreArm: A")));
    QVERIFY(filter.accept(QStringLiteral("PreArm: B")));
    clock.setMs(10000);
    QVERIFY(filter.accept(QStringLiteral("PreArm: A")));
    QCOMPARE(filter.size(), 2);
    clock.setMs(30000);
    QVERIFY(filter.accept(QStringLiteral("PreArm: C")));
    QCOMPARE(filter.size(), 1);

    // The steady clock, whatever the time of day.
    PrearmTextFilter real;
    QVERIFY(real.accept(QStringLiteral("PreArm: D")));
    QVERIFY(!real.accept(QStringLiteral("PreArm: D")));
}

void VehicleStatusTextTest::prearmTextsSpokenOncePerWindow()
{
    ZVRManualClock clock(1000);
    _vehicle->prearmTextFilter().setClock(clock.clock());
    const QString text = QStringLiteral("PreArm: Compass not calibrated");
    QSignalSpy errorChanged(_vehicle, &Vehicle::prearmErrorChanged);
    QSignalSpy signalled(_vehicle, &Vehicle::textMessageReceived);
    const uint countBefore = _vehicle->messageCount();

    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, text);
    QCOMPARE(_spoken.count(text.toLower()), 1);
    QCOMPARE(_vehicle->prearmError(), text);
    QCOMPARE(errorChanged.count(), 1);
    QCOMPARE(signalled.count(), 1);

    clock.advanceMs(5000);
    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, text);
    QCOMPARE(_spoken.count(text.toLower()), 1);
    QCOMPARE(errorChanged.count(), 1); // neither set again nor the 35 s timer restarted
    QCOMPARE(signalled.count(), 2);
    QCOMPARE(_vehicle->messageCount(), countBefore + 2);
    QCOMPARE(_vehicle->formattedMessages().count(text), 2);

    clock.advanceMs(6000);
    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, text);
    QCOMPARE(_spoken.count(text.toLower()), 2);
    QCOMPARE(errorChanged.count(), 2);
    QCOMPARE(signalled.count(), 3);
}

void VehicleStatusTextTest::prearmRecognition_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prearm");

    QTest::newRow("PreArm, any severity") << int(MAV_SEVERITY_INFO) << "PreArm: Throttle high" << true;
    QTest::newRow("Preflight, critical") << int(MAV_SEVERITY_CRITICAL) << "Preflight Fail: Accel" << true;
    QTest::newRow("PREFLIGHT, error") << int(MAV_SEVERITY_ERROR) << "PREFLIGHT FAIL: gyro" << true;
    QTest::newRow("Preflight, alert") << int(MAV_SEVERITY_ALERT) << "Preflight Fail: Baro" << false;
    QTest::newRow("prearm lower case") << int(MAV_SEVERITY_CRITICAL) << "prearm: not pre-arm" << false;
}

void VehicleStatusTextTest::prearmRecognition()
{
    QFETCH(int, severity);
    QFETCH(QString, text);
    QFETCH(bool, prearm);
    _vehicle->setPrearmError(QString());
    _send(_connection->sim, _vehicle, static_cast<MAV_SEVERITY>(severity), text);
    QCOMPARE(_vehicle->prearmError(), prearm ? text : QString());
}

void VehicleStatusTextTest::speechSignalAndList_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signalled");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("spoken"); // empty: not spoken

    QTest::newRow("# info is spoken") << int(MAV_SEVERITY_INFO) << "#Mission Started" << "Mission Started"
                                      << "Mission Started" << "mission started";
    QTest::newRow("warning is spoken") << int(MAV_SEVERITY_WARNING) << "Low Battery" << "Low Battery"
                                       << "Low Battery" << "low battery";
    QTest::newRow("notice is spoken") << int(MAV_SEVERITY_NOTICE) << "Landing" << "Landing" << "Landing"
                                      << "landing";
    QTest::newRow("info is not") << int(MAV_SEVERITY_INFO) << "Logging started" << "Logging started"
                                 << "Logging started" << "";
    QTest::newRow("vehicle text is not markup")
        << int(MAV_SEVERITY_INFO) << "<b>bold</b> & co" << "<b>bold</b> & co" << "&lt;b&gt;bold&lt;/b&gt; &amp; co" << "";
}

void VehicleStatusTextTest::speechSignalAndList()
{
    QFETCH(int, severity);
    QFETCH(QString, text);
    QFETCH(QString, signalled);
    QFETCH(QString, listed);
    QFETCH(QString, spoken);

    QSignalSpy signalSpy(_vehicle, &Vehicle::textMessageReceived);
    QSignalSpy listSpy(_vehicle, &Vehicle::newFormattedMessage);
    _send(_connection->sim, _vehicle, static_cast<MAV_SEVERITY>(severity), text);

    QCOMPARE(signalSpy.count(), 1);
    QCOMPARE(signalSpy.first().at(0).toInt(), _vehicle->id());
    QCOMPARE(signalSpy.first().at(2).toInt(), severity);
    QCOMPARE(signalSpy.first().at(3).toString(), signalled);
    // The line ends "<label>: <text>": what follows the label is the text as listed.
    const QString line = listSpy.first().first().toString();
    QVERIFY2(line.contains(QStringLiteral(": ") + listed + QStringLiteral("</font>")), qPrintable(line));
    if (spoken.isEmpty()) {
        QVERIFY2(_spoken.isEmpty(), qPrintable(_spoken.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(_spoken, QStringList{spoken});
    }
}

void VehicleStatusTextTest::eventHandlerOwnsPreflightTexts()
{
    // Metadata that declares the health and arming checks: pre-arm texts then come as events.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray definitions = "{\"version\": 1, \"components\": {\"%1\": {\"namespace\": \"px4\", "
                                   "\"supported_protocols\": [\"health_and_arming_check\"]}}}";
    file.write(QString::fromLatin1(definitions).arg(int(_connection->sim.componentId())).toUtf8());
    file.close();
    QVERIFY(!_vehicle->eventManager()->existingEventHandler(_connection->sim.componentId()));
    _vehicle->eventManager()->setMetadata(_connection->sim.componentId(), path);
    const EventHandler *handler = _vehicle->eventManager()->existingEventHandler(_connection->sim.componentId());
    QVERIFY(handler && handler->healthAndArmingChecksSupported());
    _vehicle->setPrearmError(QString());
    QSignalSpy signalled(_vehicle, &Vehicle::textMessageReceived);

    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, QStringLiteral("PreArm: GPS"), false);
    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, QStringLiteral("Preflight Fail: EKF"), false);
    QVERIFY(_vehicle->prearmError().isEmpty());
    QCOMPARE(signalled.count(), 0);
    QVERIFY(_spoken.isEmpty());
    // Other texts still pass.
    _send(_connection->sim, _vehicle, MAV_SEVERITY_WARNING, QStringLiteral("Geofence breach"));
    QCOMPARE(signalled.count(), 1);

    // The events' own texts are HTML already: listed as they are, not spoken or signalled.
    _spoken.clear();
    QSignalSpy listed(_vehicle, &Vehicle::newFormattedMessage);
    emit _vehicle->eventManager()->statusTextMessageFromEvent(_connection->sim.componentId(), MAV_SEVERITY_WARNING,
                                                              QStringLiteral("Arming <b>denied</b>"), QString());
    QCOMPARE(listed.count(), 1);
    QVERIFY(listed.first().first().toString().contains(QStringLiteral("Arming <b>denied</b>")));
    QCOMPARE(signalled.count(), 1);
    QVERIFY(_spoken.isEmpty());
}

void VehicleStatusTextTest::resetArithmetic()
{
    _vehicle->resetAllMessages();
    QVERIFY(_vehicle->messageTypeNone());
    QCOMPARE(_vehicle->messageCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        _send(_connection->sim, _vehicle, MAV_SEVERITY_ERROR, QStringLiteral("Error %1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        _send(_connection->sim, _vehicle, MAV_SEVERITY_WARNING, QStringLiteral("Warning %1").arg(i));
    }
    QCOMPARE(_vehicle->messageCount(), 5u);
    QVERIFY(_vehicle->messageTypeError());

    QSignalSpy countChanged(_vehicle, &Vehicle::messageCountChanged);
    QSignalSpy typeChanged(_vehicle, &Vehicle::messageTypeChanged);
    _vehicle->resetErrorLevelMessages();
    QCOMPARE(_vehicle->messageCount(), 2u);
    QVERIFY(_vehicle->messageTypeWarning());
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(countChanged.first().first().toUInt(), 2u);
    QCOMPARE(typeChanged.count(), 1);

    // Nothing left at error level: nothing changes, nothing is signalled.
    _vehicle->resetErrorLevelMessages();
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(typeChanged.count(), 1);

    _vehicle->resetAllMessages();
    QCOMPARE(_vehicle->messageCount(), 0u);
    QVERIFY(_vehicle->messageTypeNone());
    QCOMPARE(countChanged.count(), 2);
    QCOMPARE(typeChanged.count(), 2);
}

void VehicleStatusTextTest::errorLevelTextsNameTheVehicleWhenSeveral()
{
    _send(_connection->sim, _vehicle, MAV_SEVERITY_ERROR, QStringLiteral("Motor failure"));
    QCOMPARE(app()->criticalMessages, QStringList{QStringLiteral("Motor failure")});
    // The application escapes what it shows: it gets the vehicle's text as sent.
    _send(_connection->sim, _vehicle, MAV_SEVERITY_ERROR, QStringLiteral("ESC <3> & motor"));
    QCOMPARE(app()->criticalMessages.last(), QStringLiteral("ESC <3> & motor"));

    Connection second;
    second.sim.setSystemId(2);
    QVERIFY(second.connect());
    app()->criticalMessages.clear();
    _send(_connection->sim, _vehicle, MAV_SEVERITY_CRITICAL, QStringLiteral("Motor failure"));
    QCOMPARE(app()->criticalMessages, QStringList{QStringLiteral("Vehicle 1: Motor failure")});
    // Warnings are not error-level.
    _send(second.sim, second.vehicle, MAV_SEVERITY_WARNING, QStringLiteral("Wind"));
    QCOMPARE(app()->criticalMessages.count(), 1);
}

void VehicleStatusTextTest::px4TabEndedTextsAreDroppedOnlyFromPx4_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<bool>("kept");
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << false;
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true;
}

void VehicleStatusTextTest::px4TabEndedTextsAreDroppedOnlyFromPx4()
{
    QFETCH(int, autopilot);
    QFETCH(bool, kept);
    Connection connection;
    connection.sim.setSystemId(3);
    connection.sim.setAutopilot(static_cast<MAV_AUTOPILOT>(autopilot));
    QVERIFY(connection.connect());
    QSignalSpy signalled(connection.vehicle, &Vehicle::textMessageReceived);
    _send(connection.sim, connection.vehicle, MAV_SEVERITY_WARNING, QStringLiteral("PreArm: Arming denied\t"), kept);
    QCOMPARE(signalled.count(), kept ? 1 : 0);
    QCOMPARE(connection.vehicle->prearmError().isEmpty(), !kept);
}

ZVR_VEHICLE_TEST_MAIN(VehicleStatusTextTest)
#include "VehicleStatusTextTest.moc"
