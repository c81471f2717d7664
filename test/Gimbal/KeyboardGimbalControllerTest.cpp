#include "MultiVehicleManager.h"
#include "ConnectedSimulatedVehicle.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "GimbalControllerSettings.h"
#include "KeyboardGimbalController.h"
#include "ManualClockWait.h"
#include "MavlinkCameraControlInterface.h"
#include "ZVRCameraManager.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

// Held keys in a real window (offscreen) drive the simulated vehicle's gimbal and camera:
// rates while held and the repeated stop on release, modifiers and focused text fields
// left alone, zoom, centre tracking, focus loss and the lost-release watchdog.
class KeyboardGimbalControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void heldKeyMovesThenStops();
    void keysTogether_data();
    void keysTogether();
    void modifiers_data();
    void modifiers();
    void textFieldKeepsLetters();
    void zoomKeys();
    void trackingKey_data();
    void trackingKey();
    void focusLossStops();
    void watchdogReleases();

private:
    QList<mavlink_gimbal_manager_set_attitude_t> _rates() const { return _connection->sim.gimbalSetAttitudes(); }
    int _cameraCommands(uint16_t command) const { return _connection->sim.cameraCommandCount(command); }
    // Until no rate message has come for several stop repeats: the last release's have ended.
    bool _waitRatesQuiet() const;
    // Puts the keyboard on a manual clock and moves it on by hold ticks, each looked at.
    bool _holdTicks(int ticks);

    std::unique_ptr<ZVRManualClock> _time;

    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _connection;
    QQmlEngine *_engine = nullptr;
    std::unique_ptr<QQuickWindow> _window;
    QQuickItem *_textField = nullptr;
    std::unique_ptr<KeyboardGimbalController> _keyboard;
};

void KeyboardGimbalControllerTest::initTestCase()
{
    MultiVehicleManager::instance()->setVehicleServices(
        {.gimbalController = &GimbalController::makeForVehicle, .cameraManager = &ZVRCameraManager::makeForVehicle});
    QVERIFY(ConnectedSimulatedVehicle::initServices());
    SettingsManager::instance()->gimbalControllerSettings()->keyboardSpeed()->setRawValue(20);
    _connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    _connection->gimbalDiscovery = true;
    _connection->cameraDiscovery = true;
    // A release's twenty stops come ten milliseconds apart; the re-send of held rates keeps
    // its half second, which the held key's count below relies on.
    _connection->prepareVehicle = [](Vehicle *vehicle) {
        GimbalTimings timings;
        timings.stopRepeatInterval = 10ms;
        timings.statusRequestGap = 100ms;
        GimbalController::of(vehicle)->setTimings(timings);
    };
    SimulatedVehicle &sim = _connection->sim;
    sim.setGimbalEnabled(true);
    sim.setCameraEnabled(true);
    sim.setGimbalPrimaryControl(static_cast<uint8_t>(MAVLinkProtocol::instance()->getSystemId()), MAV_COMP_ID_MISSIONPLANNER);
    QVERIFY(_connection->connect());
    QCOMPARE(MultiVehicleManager::instance()->activeVehicle(), _connection->vehicle.data());
    QTRY_VERIFY(GimbalController::of(_connection->vehicle)->activeGimbal());
    QTRY_VERIFY(ZVRCameraManager::of(_connection->vehicle)->currentCameraInstance());

    // A window with a text field beside plain space, as the fly view has.
    _engine = new QQmlEngine(this);
    QQmlComponent component(_engine);
    component.setData("import QtQuick\nimport QtQuick.Window\n"
                      "Window { width: 400; height: 300; visible: true\n"
                      "  TextInput { objectName: \"field\"; width: 100; height: 30 } }",
                      QUrl());
    _window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(_window, qPrintable(component.errorString()));
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    _textField = _window->findChild<QQuickItem *>(QStringLiteral("field"));
    QVERIFY(_textField);
}

void KeyboardGimbalControllerTest::cleanupTestCase()
{
    _keyboard.reset();
    _window.reset();
    _connection.reset();
}

bool KeyboardGimbalControllerTest::_waitRatesQuiet() const
{
    const int windowMs = int(10 * GimbalController::of(_connection->vehicle)->timings().stopRepeatInterval.count());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        const qsizetype before = _rates().count();
        if (!QTest::qWaitFor([&] { return _rates().count() != before; }, windowMs)) {
            return true;
        }
    }
    qWarning() << "rate messages still coming after 10 s";
    return false;
}

bool KeyboardGimbalControllerTest::_holdTicks(int ticks)
{
    if (!_time) {
        _time = std::make_unique<ZVRManualClock>();
        _keyboard->setClock(_time->clock());
    }
    for (int i = 0; i < ticks; ++i) {
        _time->advanceMs(KeyboardGimbalController::kHoldTickMs);
        if (!TestWait::forClockTimers(*_time)) {
            return false;
        }
    }
    return true;
}

void KeyboardGimbalControllerTest::init()
{
    _textField->setFocus(false);
    _window->contentItem()->forceActiveFocus();
    QVERIFY(!_textField->hasActiveFocus());
    _keyboard = std::make_unique<KeyboardGimbalController>();
    _keyboard->setActive(true);
    _keyboard->setVideoWidth(1920);
    // Let the stop repeats of the last case end before counting.
    QVERIFY(_waitRatesQuiet());
    _connection->sim.clearGimbalSetAttitudes();
    _connection->sim.clearCameraCommands();
}

void KeyboardGimbalControllerTest::cleanup()
{
    _keyboard.reset();
    _time.reset();
}

void KeyboardGimbalControllerTest::heldKeyMovesThenStops()
{
    const auto movingRates = [this] {
        const QList<mavlink_gimbal_manager_set_attitude_t> rates = _rates();
        return std::count_if(rates.cbegin(), rates.cend(),
                             [](const mavlink_gimbal_manager_set_attitude_t &set) { return set.angular_velocity_y > 0.0f; });
    };
    QElapsedTimer held;
    held.start();
    QTest::keyPress(_window.get(), Qt::Key_W);
    QTRY_VERIFY(movingRates() >= 8);
    QTest::keyRelease(_window.get(), Qt::Key_W);
    // One rate a hold tick, no more: not one per event or per key repeat.
    const qint64 heldMs = held.elapsed();
    const qint64 mostTicks = heldMs / KeyboardGimbalController::kHoldTickMs + 1;
    const auto zeros = [this] {
        const QList<mavlink_gimbal_manager_set_attitude_t> rates = _rates();
        return std::count_if(rates.cbegin(), rates.cend(),
                             [](const mavlink_gimbal_manager_set_attitude_t &set) { return set.angular_velocity_y == 0.0f; });
    };
    QTRY_VERIFY(zeros() >= 21);
    QVERIFY(_waitRatesQuiet());

    int moving = 0;
    int stopped = 0;
    for (const mavlink_gimbal_manager_set_attitude_t &set : _rates()) {
        if (set.angular_velocity_y > 0.0f) {
            QCOMPARE(set.angular_velocity_y, 20 * 0.017453292f);
            QCOMPARE(set.angular_velocity_z, 0.0f);
            QCOMPARE(stopped, 0);
            ++moving;
        } else {
            ++stopped;
        }
    }
    QVERIFY2(moving >= 8 && moving <= mostTicks,
             qPrintable(QStringLiteral("%1 rates in %2 ms held").arg(moving).arg(heldMs)));
    QCOMPARE(stopped, 21);
}

void KeyboardGimbalControllerTest::keysTogether_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");

    QTest::newRow("up and down") << QList<int>{Qt::Key_W, Qt::Key_S} << 0.0f << 0.0f;
    QTest::newRow("up and right") << QList<int>{Qt::Key_W, Qt::Key_D} << 20.0f << 20.0f;
    QTest::newRow("arrows down and left") << QList<int>{Qt::Key_Down, Qt::Key_Left} << -20.0f << -20.0f;
}

void KeyboardGimbalControllerTest::keysTogether()
{
    QFETCH(QList<int>, keys);
    QFETCH(float, pitch);
    QFETCH(float, yaw);

    for (int key : keys) {
        QTest::keyPress(_window.get(), static_cast<Qt::Key>(key));
    }
    // A hold tick has set and sent the rates of both keys (late stops of the last case are zero).
    const auto sent = [this, pitch, yaw] {
        const QList<mavlink_gimbal_manager_set_attitude_t> rates = _rates();
        return std::any_of(rates.cbegin(), rates.cend(), [pitch, yaw](const mavlink_gimbal_manager_set_attitude_t &set) {
            return qAbs(set.angular_velocity_y - pitch * 0.017453292f) < 1e-4f
                   && qAbs(set.angular_velocity_z - yaw * 0.017453292f) < 1e-4f;
        });
    };
    QTRY_VERIFY(sent());
    Gimbal *gimbal = GimbalController::of(_connection->vehicle)->activeGimbal();
    QCOMPARE(gimbal->pitchRate(), pitch);
    QCOMPARE(gimbal->yawRate(), yaw);
    for (int key : keys) {
        QTest::keyRelease(_window.get(), static_cast<Qt::Key>(key));
    }
    QCOMPARE(gimbal->pitchRate(), 0.0f);
    QCOMPARE(gimbal->yawRate(), 0.0f);
}

void KeyboardGimbalControllerTest::modifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");

    QTest::newRow("ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false;
    QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << false;
    QTest::newRow("shift+D") << int(Qt::Key_D) << int(Qt::ShiftModifier) << false;
    QTest::newRow("keypad left") << int(Qt::Key_Left) << int(Qt::KeypadModifier) << true;
}

void KeyboardGimbalControllerTest::modifiers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);

    const auto moved = [this] {
        const QList<mavlink_gimbal_manager_set_attitude_t> rates = _rates();
        return std::any_of(rates.cbegin(), rates.cend(), [](const mavlink_gimbal_manager_set_attitude_t &set) {
            return set.angular_velocity_z != 0.0f || set.angular_velocity_y != 0.0f;
        });
    };
    QVERIFY(_holdTicks(0));
    QTest::keyPress(_window.get(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    // A few hold ticks, and for none a round trip that brings in what they would have sent.
    QVERIFY(_holdTicks(3));
    if (moves) {
        QTRY_VERIFY(moved());
    } else {
        QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
        QVERIFY(!moved());
    }
    QTest::keyRelease(_window.get(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
}

void KeyboardGimbalControllerTest::textFieldKeepsLetters()
{
    // W held before the field took focus: its release still stops the gimbal.
    QTest::keyPress(_window.get(), Qt::Key_W);
    QTRY_VERIFY(GimbalController::of(_connection->vehicle)->activeGimbal()->pitchRate() > 0.0f);
    _textField->forceActiveFocus();
    QTest::keyRelease(_window.get(), Qt::Key_W);
    QTRY_COMPARE_WITH_TIMEOUT(GimbalController::of(_connection->vehicle)->activeGimbal()->pitchRate(), 0.0f, 1000);

    QVERIFY(_waitRatesQuiet());
    _connection->sim.clearGimbalSetAttitudes();
    QVERIFY(_holdTicks(0));
    QTest::keyPress(_window.get(), Qt::Key_W);
    // A few hold ticks, and a round trip that brings in what they would have sent.
    QVERIFY(_holdTicks(3));
    QTest::keyRelease(_window.get(), Qt::Key_W);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    // Stop repeats of the first release may still come in late on a busy machine; only a
    // rate that moves the gimbal would be the letter's doing.
    const QList<mavlink_gimbal_manager_set_attitude_t> rates = _rates();
    QVERIFY(std::none_of(rates.cbegin(), rates.cend(), [](const mavlink_gimbal_manager_set_attitude_t &set) {
        return set.angular_velocity_y != 0.0f || set.angular_velocity_z != 0.0f;
    }));
    QCOMPARE(_textField->property("text").toString(), QStringLiteral("w"));
    _textField->setProperty("text", QString());
}

void KeyboardGimbalControllerTest::zoomKeys()
{
    // E, then Q while E is held: in, then stop; E up: out; Q up: stop. Each waits for the
    // camera's answer, since the command queue holds one zoom command at a time.
    const QList<QPair<int, bool>> steps{{Qt::Key_E, true}, {Qt::Key_Q, true}, {Qt::Key_E, false}, {Qt::Key_Q, false}};
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    const auto zoomAnswers = [&results] {
        return std::count_if(results.cbegin(), results.cend(),
                             [](const QList<QVariant> &result) { return result.at(2).toInt() == MAV_CMD_SET_CAMERA_ZOOM; });
    };
    for (int i = 0; i < steps.count(); ++i) {
        if (steps.at(i).second) {
            QTest::keyPress(_window.get(), static_cast<Qt::Key>(steps.at(i).first));
        } else {
            QTest::keyRelease(_window.get(), static_cast<Qt::Key>(steps.at(i).first));
        }
        QTRY_COMPARE(_cameraCommands(MAV_CMD_SET_CAMERA_ZOOM), i + 1);
        QTRY_COMPARE(zoomAnswers(), i + 1);
    }
    QList<float> directions;
    for (const SimulatedVehicle::ReceivedCommand &command : _connection->sim.cameraCommands()) {
        if (command.command == MAV_CMD_SET_CAMERA_ZOOM) {
            QCOMPARE(command.params[0], float(ZOOM_TYPE_CONTINUOUS));
            directions.append(command.params[1]);
        }
    }
    QCOMPARE(directions, (QList<float>{1, 0, -1, 0}));
}

void KeyboardGimbalControllerTest::trackingKey_data()
{
    QTest::addColumn<double>("videoWidth");
    QTest::addColumn<float>("radius"); // negative: ignored

    QTest::newRow("1920 wide") << 1920.0 << float(20.0 / 1920.0);
    QTest::newRow("no video") << 0.0 << -1.0f;
    QTest::newRow("10 wide") << 10.0 << 1.0f;
}

void KeyboardGimbalControllerTest::trackingKey()
{
    QFETCH(double, videoWidth);
    QFETCH(float, radius);

    MavlinkCameraControlInterface *camera = ZVRCameraManager::of(_connection->vehicle)->currentCameraInstance();
    _keyboard->setVideoWidth(videoWidth);
    QTest::keyClick(_window.get(), Qt::Key_F);
    if (radius < 0.0f) {
        // A command sent at the key would arrive before this marker's answer.
        QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
        QCOMPARE(_cameraCommands(MAV_CMD_CAMERA_TRACK_POINT), 0);
        QVERIFY(!camera->trackingEnabled());
        return;
    }
    QTRY_COMPARE(_cameraCommands(MAV_CMD_CAMERA_TRACK_POINT), 1);
    SimulatedVehicle::ReceivedCommand track;
    for (const SimulatedVehicle::ReceivedCommand &command : _connection->sim.cameraCommands()) {
        if (command.command == MAV_CMD_CAMERA_TRACK_POINT) {
            track = command;
        }
    }
    QCOMPARE(track.params[0], 0.5f);
    QCOMPARE(track.params[1], 0.5f);
    QCOMPARE(track.params[2], radius);
    QVERIFY(camera->trackingEnabled());

    // While tracking, direction keys send no rates.
    QVERIFY(_holdTicks(0));
    QTest::keyPress(_window.get(), Qt::Key_D);
    // A few hold ticks, and a round trip that brings in what they would have sent.
    QVERIFY(_holdTicks(3));
    QTest::keyRelease(_window.get(), Qt::Key_D);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    QVERIFY(_rates().isEmpty());

    // Again: released, and tracking switched off since this controller switched it on.
    QTest::keyClick(_window.get(), Qt::Key_F);
    QTRY_VERIFY(!camera->trackingEnabled());
}

void KeyboardGimbalControllerTest::focusLossStops()
{
    QTest::keyPress(_window.get(), Qt::Key_D);
    QTRY_VERIFY_WITH_TIMEOUT(GimbalController::of(_connection->vehicle)->activeGimbal()->yawRate() > 0.0f, 1000);
    // Another application takes the focus; the offscreen platform cannot switch away itself.
    emit qGuiApp->focusWindowChanged(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(GimbalController::of(_connection->vehicle)->activeGimbal()->yawRate(), 0.0f, 1000);
    QTest::keyRelease(_window.get(), Qt::Key_D);
}

void KeyboardGimbalControllerTest::watchdogReleases()
{
    _keyboard->setWatchdogInterval(500);
    QVERIFY(_holdTicks(0));
    QTest::keyPress(_window.get(), Qt::Key_S);
    QVERIFY(_holdTicks(1));
    QTRY_VERIFY(GimbalController::of(_connection->vehicle)->activeGimbal()->pitchRate() < 0.0f);
    // Held, with no key event, for the watchdog's interval: still moving; the next tick lets go.
    QVERIFY(_holdTicks(4));
    QVERIFY(GimbalController::of(_connection->vehicle)->activeGimbal()->pitchRate() < 0.0f);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the key up was lost")));
    QVERIFY(_holdTicks(1));
    QTRY_COMPARE(GimbalController::of(_connection->vehicle)->activeGimbal()->pitchRate(), 0.0f);
}

ZVR_TEST_MAIN_FUNCTION(KeyboardGimbalControllerTest)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    KeyboardGimbalControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KeyboardGimbalControllerTest.moc"
