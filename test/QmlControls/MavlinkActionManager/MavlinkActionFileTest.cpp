#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "AppSettings.h"
#include "MavlinkActionManager.h"
#include "MavlinkActionsSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>

// Action files named by the fly view's setting, loaded from the save path and sent to a vehicle.
class MavlinkActionFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadFailures_data();
    void loadFailures();
    void settingChangeReloads();
    void sendToReachesVehicle();

private:
    bool _write(const QString &name, const QByteArray &contents);
    Fact *_setting() const { return SettingsManager::instance()->mavlinkActionsSettings()->flyViewActionsFile(); }

    ConnectedSimulatedVehicle::Connection _connection;
    QTemporaryDir _saveDir;
};

static QByteArray actionsFile(const QByteArray &actions, const QByteArray &fileType = "MavlinkActions", int version = 1)
{
    return R"({"fileType": ")" + fileType + R"(", "version": )" + QByteArray::number(version) + R"(, "actions": )" + actions
           + "}";
}

static const QByteArray kTwoActions =
    R"([{"label": "Lights", "description": "Lights on", "mavCmd": 183, "param1": 9, "param2": 1900.1},
        {"label": "Pause", "description": "Hold", "mavCmd": 252, "param3": 2.5, "param5": 0.1, "param6": 47.123456789}])";

bool MavlinkActionFileTest::_write(const QString &name, const QByteArray &contents)
{
    QFile file(QDir(SettingsManager::instance()->appSettings()->mavlinkActionsSavePath()).filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

void MavlinkActionFileTest::initTestCase()
{
    QVERIFY(_connection.connect());
    QVERIFY(_saveDir.isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir.path());
    const QString folder = SettingsManager::instance()->appSettings()->mavlinkActionsSavePath();
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder));
}

void MavlinkActionFileTest::cleanupTestCase()
{
    _connection.disconnect();
}

void MavlinkActionFileTest::init()
{
    _setting()->setRawValue(QString());
    ConnectedSimulatedVehicle::app()->messages.clear();
}

void MavlinkActionFileTest::loadFailures_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");

    QTest::newRow("second action without label")
        << actionsFile(R"([{"label": "A", "description": "d", "mavCmd": 1}, {"description": "d", "mavCmd": 2}])")
        << "Custom actions file - incorrect format: ";
    QTest::newRow("wrong type") << actionsFile(R"([{"label": "A", "description": 5, "mavCmd": 1}])")
                                << "Custom actions file - incorrect format: ";
    QTest::newRow("actions not an array") << actionsFile(R"({"label": "A"})") << "Custom actions file - incorrect format: ";
    QTest::newRow("wrong file type") << actionsFile(kTwoActions, "Plan") << "Failed to load custom actions file: `";
    QTest::newRow("unsupported version") << actionsFile(kTwoActions, "MavlinkActions", 2)
                                         << "Failed to load custom actions file: `";
    QTest::newRow("not JSON") << QByteArray("{\"fileType\": ") << "Failed to load custom actions file: `";
}

void MavlinkActionFileTest::loadFailures()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);

    QVERIFY(_write(QStringLiteral("bad.json"), contents));
    MavlinkActionManager manager(_setting());
    _setting()->setRawValue(QStringLiteral("bad.json"));
    QCOMPARE(manager.actions()->count(), 0);
    const QStringList messages = ConnectedSimulatedVehicle::app()->messages;
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(message), qPrintable(messages.first()));
}

void MavlinkActionFileTest::settingChangeReloads()
{
    QVERIFY(_write(QStringLiteral("two.json"), actionsFile(kTwoActions)));
    QVERIFY(_write(QStringLiteral("one.json"), actionsFile(R"([{"label": "Only", "description": "d", "mavCmd": 16.5}])")));
    _setting()->setRawValue(QStringLiteral("two.json"));

    MavlinkActionManager manager(_setting());
    QCOMPARE(manager.actions()->count(), 2);
    QCOMPARE(manager.actions()->value<MavlinkAction>(0)->label(), QStringLiteral("Lights"));
    QCOMPARE(manager.actions()->value<MavlinkAction>(1)->label(), QStringLiteral("Pause"));

    _setting()->setRawValue(QStringLiteral("one.json"));
    QCOMPARE(manager.actions()->count(), 1);
    QCOMPARE(manager.actions()->value<MavlinkAction>(0)->data().command, 0);

    _setting()->setRawValue(QStringLiteral("missing.json"));
    QCOMPARE(manager.actions()->count(), 0);
    _setting()->setRawValue(QStringLiteral("two.json"));
    QCOMPARE(manager.actions()->count(), 2);
    _setting()->setRawValue(QString());
    QCOMPARE(manager.actions()->count(), 0);
    QVERIFY(ConnectedSimulatedVehicle::app()->messages.isEmpty());
}

void MavlinkActionFileTest::sendToReachesVehicle()
{
    QVERIFY(_write(QStringLiteral("two.json"), actionsFile(kTwoActions)));
    MavlinkActionManager manager(_setting());
    _setting()->setRawValue(QStringLiteral("two.json"));
    QCOMPARE(manager.actions()->count(), 2);
    QVERIFY(_connection.settle());

    QSignalSpy results(_connection.vehicle, &Vehicle::mavCommandResult);
    manager.actions()->value<MavlinkAction>(1)->sendTo(_connection.vehicle);
    manager.actions()->value<MavlinkAction>(0)->sendTo(nullptr);
    QVERIFY(TestWait::until([&] { return _connection.sim.commandCount(252) == 1 && !results.isEmpty(); }));

    const auto commands = _connection.sim.commands();
    const auto sent = std::find_if(commands.cbegin(), commands.cend(), [](const auto &c) { return c.command == 252; });
    QVERIFY(sent != commands.cend());
    QVERIFY(!sent->commandInt);
    QCOMPARE(sent->targetComponent, uint8_t(1)); // no "compId" in the file
    QCOMPARE(sent->params[4], 0.1f);
    QCOMPARE(sent->params[5], static_cast<float>(47.123456789));
    QCOMPARE(sent->params[0], 0.0f);
    QCOMPARE(sent->params[2], 2.5f);
    QCOMPARE(sent->params[3], 0.0f);
    QCOMPARE(_connection.sim.commandCount(183), 0);
    QCOMPARE(results.first().at(2).toInt(), 252);
}

ZVR_VEHICLE_TEST_MAIN(MavlinkActionFileTest)
#include "MavlinkActionFileTest.moc"
