#include <QtTest/QTest>

#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"

// Which plugin a vehicle gets from its autopilot and type, and what the manager says is supported.
class FirmwarePluginManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginForAutopilot_data();
    void pluginForAutopilot();
    void kindsShareOnePlugin_data();
    void kindsShareOnePlugin();
    void supportedFirmwareClasses();
    void supportedVehicleClasses_data();
    void supportedVehicleClasses();
};

void FirmwarePluginManagerTest::initTestCase()
{
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
}

static FirmwarePlugin *managerPluginFor(int autopilot, int type)
{
    return FirmwarePluginManager::instance()->firmwarePluginForAutopilot(static_cast<MAV_AUTOPILOT>(autopilot),
                                                                         static_cast<MAV_TYPE>(type));
}

void FirmwarePluginManagerTest::pluginForAutopilot_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");

    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    QTest::newRow("ArduPilot fixed wing") << apm << 1 << "ArduPlaneFirmwarePlugin";
    QTest::newRow("ArduPilot VTOL 19") << apm << 19 << "ArduPlaneFirmwarePlugin";
    QTest::newRow("ArduPilot VTOL 25") << apm << 25 << "ArduPlaneFirmwarePlugin";
    QTest::newRow("ArduPilot quad") << apm << 2 << "ArduCopterFirmwarePlugin";
    QTest::newRow("ArduPilot coaxial") << apm << 3 << "ArduCopterFirmwarePlugin";
    QTest::newRow("ArduPilot heli") << apm << 4 << "ArduCopterFirmwarePlugin";
    QTest::newRow("ArduPilot tricopter") << apm << 15 << "ArduCopterFirmwarePlugin";
    QTest::newRow("ArduPilot rover") << apm << 10 << "ArduRoverFirmwarePlugin";
    QTest::newRow("ArduPilot boat") << apm << 11 << "ArduRoverFirmwarePlugin";
    QTest::newRow("ArduPilot sub") << apm << 12 << "ArduSubFirmwarePlugin";
    QTest::newRow("ArduPilot tracker") << apm << 5 << "FirmwarePlugin";
    QTest::newRow("ArduPilot flapping wing") << apm << 16 << "FirmwarePlugin";
    QTest::newRow("ArduPilot GCS") << apm << 6 << "FirmwarePlugin";
    QTest::newRow("PX4 quad") << int(MAV_AUTOPILOT_PX4) << 2 << "PX4FirmwarePlugin";
    QTest::newRow("PX4 submarine") << int(MAV_AUTOPILOT_PX4) << 12 << "PX4FirmwarePlugin";
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << 2 << "FirmwarePlugin";
    QTest::newRow("unknown autopilot") << 8 << 1 << "FirmwarePlugin";
}

void FirmwarePluginManagerTest::pluginForAutopilot()
{
    QFETCH(int, autopilot);
    QFETCH(int, type);
    QFETCH(QString, className);

    FirmwarePlugin *plugin = managerPluginFor(autopilot, type);
    QVERIFY(plugin);
    QCOMPARE(QString::fromLatin1(plugin->metaObject()->className()), className);
}

void FirmwarePluginManagerTest::kindsShareOnePlugin_data()
{
    QTest::addColumn<int>("autopilotA");
    QTest::addColumn<int>("typeA");
    QTest::addColumn<int>("autopilotB");
    QTest::addColumn<int>("typeB");

    const int apm = MAV_AUTOPILOT_ARDUPILOTMEGA;
    const int px4 = MAV_AUTOPILOT_PX4;
    QTest::newRow("plane and tiltrotor") << apm << 1 << apm << 21;
    QTest::newRow("quad and hexa") << apm << 2 << apm << 13;
    QTest::newRow("tracker is generic") << apm << 5 << int(MAV_AUTOPILOT_GENERIC) << 0;
    QTest::newRow("flapping wing is generic") << apm << 16 << int(MAV_AUTOPILOT_GENERIC) << 2;
    QTest::newRow("PX4 any type") << px4 << 1 << px4 << 12;
}

void FirmwarePluginManagerTest::kindsShareOnePlugin()
{
    QFETCH(int, autopilotA);
    QFETCH(int, typeA);
    QFETCH(int, autopilotB);
    QFETCH(int, typeB);

    QCOMPARE(managerPluginFor(autopilotA, typeA), managerPluginFor(autopilotB, typeB));
}

void FirmwarePluginManagerTest::supportedFirmwareClasses()
{
    const QList<int> expected{3, 12, 0};
    QCOMPARE(FirmwarePluginManager::instance()->supportedFirmwareClasses(), expected);
    QCOMPARE(FirmwarePluginManager::instance()->supportedFirmwareClasses(), expected);
}

void FirmwarePluginManagerTest::supportedVehicleClasses_data()
{
    QTest::addColumn<int>("firmwareClass");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("warns");

    QTest::newRow("generic: no generic class") << 0 << QList<int>{1, 10, 12, 2, 20} << false;
    QTest::newRow("ArduPilot: all, generic last") << 3 << QList<int>{1, 10, 12, 2, 20, 0} << false;
    QTest::newRow("PX4: all, generic last") << 12 << QList<int>{1, 10, 12, 2, 20, 0} << false;
    QTest::newRow("unknown firmware") << 8 << QList<int>{} << true;
}

void FirmwarePluginManagerTest::supportedVehicleClasses()
{
    QFETCH(int, firmwareClass);
    QFETCH(QList<int>, expected);
    QFETCH(bool, warns);

    if (warns) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Request for unknown firmware plugin factory 8")));
    }
    QCOMPARE(FirmwarePluginManager::instance()->supportedVehicleClasses(firmwareClass), expected);
}

QTEST_GUILESS_MAIN(FirmwarePluginManagerTest)
#include "FirmwarePluginManagerTest.moc"
