#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtPositioning/QGeoCoordinate>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

#include "AppMessages.h"
#include "FakeVehicleServiceHost.h"
#include "FirmwarePlugin.h"
#include "ZvrTestMain.h"

namespace {

// Keeps what would be shown to the user, with its title.
class RecordingApplication : public QCoreApplication, public AppMessages::Receiver
{
public:
    RecordingApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}

    void showAppMessage(const QString &message, const QString &title) override { shown.append({message, title}); }

    QList<QPair<QString, QString>> shown;
};

RecordingApplication *firmwarePluginTestApp()
{
    return static_cast<RecordingApplication *>(QCoreApplication::instance());
}

} // namespace

// The generic plugin's defaults: refusals, limits, resources and the Follow Me report.
class FirmwarePluginTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void guidedActionsRefuse_data();
    void guidedActionsRefuse();
    void followTargetReport();
    void followTargetWithoutPrimaryLink();
    void missionCommandOverrides_data();
    void missionCommandOverrides();
    void limitsAndPassThroughs();
    void toolIndicatorsSharedByVehicles();
    void flightModeNames_data();
    void flightModeNames();
    void duplicateCustomModes();
    void baseRefusesModeChanges();

private:
    FirmwarePlugin _plugin;
};

void FirmwarePluginTest::init()
{
    firmwarePluginTestApp()->shown.clear();
}

void FirmwarePluginTest::guidedActionsRefuse_data()
{
    QTest::addColumn<std::function<void(FirmwarePlugin &)>>("action");

    const QGeoCoordinate here(47.4, 8.5);
    QTest::newRow("setGuidedMode") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.setGuidedMode(nullptr, true); });
    QTest::newRow("pauseVehicle") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.pauseVehicle(nullptr); });
    QTest::newRow("guidedModeRTL") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeRTL(nullptr, true); });
    QTest::newRow("guidedModeLand") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeLand(nullptr); });
    QTest::newRow("guidedModeTakeoff") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeTakeoff(nullptr, 10); });
    QTest::newRow("guidedModeChangeHeading") << std::function<void(FirmwarePlugin &)>([here](FirmwarePlugin &p) { p.guidedModeChangeHeading(nullptr, here); });
    QTest::newRow("startTakeoff") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.startTakeoff(nullptr); });
    QTest::newRow("startMission") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.startMission(nullptr); });
    QTest::newRow("guidedModeGotoLocation returns false") << std::function<void(FirmwarePlugin &)>([here](FirmwarePlugin &p) {
        QVERIFY(!p.guidedModeGotoLocation(nullptr, here, 50));
    });
    QTest::newRow("guidedModeChangeAltitude") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeChangeAltitude(nullptr, 5, false); });
    QTest::newRow("groundspeed") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeChangeGroundSpeedMetersSecond(nullptr, 4); });
    QTest::newRow("airspeed") << std::function<void(FirmwarePlugin &)>([](FirmwarePlugin &p) { p.guidedModeChangeEquivalentAirspeedMetersSecond(nullptr, 14); });
}

void FirmwarePluginTest::guidedActionsRefuse()
{
    QFETCH(std::function<void(FirmwarePlugin &)>, action);

    action(_plugin);
    action(_plugin);
    const QPair<QString, QString> refusal{QStringLiteral("Guided mode not supported by Vehicle."), QString()};
    QCOMPARE(firmwarePluginTestApp()->shown, (QList<QPair<QString, QString>>{refusal, refusal}));
}

void FirmwarePluginTest::followTargetReport()
{
    FollowMe::GCSMotionReport report;
    report.lat_int = 474000000;
    report.lon_int = 85000000;
    report.altMetersAMSL = 432.5;
    report.vxMetersPerSec = 1.5;
    report.vyMetersPerSec = -2.0;
    report.vzMetersPerSec = 3.0;  // never sent
    report.pos_std_dev[0] = 0.7;
    report.pos_std_dev[1] = 0.8;  // never sent
    report.pos_std_dev[2] = 1.9;

    FakeVehicleServiceHost host;
    FirmwarePlugin::sendFollowTarget(host, report, 1 | 2 | 16);

    QCOMPARE(host.sent.count(), 1);
    const mavlink_message_t &message = host.sent.first();
    QCOMPARE(message.msgid, uint32_t(MAVLINK_MSG_ID_FOLLOW_TARGET));
    QCOMPARE(message.sysid, uint8_t(255));
    QCOMPARE(message.compid, uint8_t(MAV_COMP_ID_MISSIONPLANNER));
    mavlink_follow_target_t follow{};
    mavlink_msg_follow_target_decode(&message, &follow);
    QCOMPARE(follow.lat, 474000000);
    QCOMPARE(follow.lon, 85000000);
    QCOMPARE(follow.alt, 432.5f);
    QCOMPARE(follow.vel[0], 1.5f);
    QCOMPARE(follow.vel[1], -2.0f);
    QCOMPARE(follow.vel[2], 0.0f);
    QCOMPARE(follow.position_cov[0], 0.7f);
    QCOMPARE(follow.position_cov[1], 0.0f);
    QCOMPARE(follow.position_cov[2], 1.9f);
    QCOMPARE(follow.est_capabilities, uint8_t(19));
    QCOMPARE(follow.custom_state, uint64_t(0));
    QVERIFY(firmwarePluginTestApp()->shown.isEmpty());
}

void FirmwarePluginTest::followTargetWithoutPrimaryLink()
{
    FakeVehicleServiceHost host;
    host.linkUp = false;
    FirmwarePlugin::sendFollowTarget(host, FollowMe::GCSMotionReport{}, 1);
    QVERIFY(host.sent.isEmpty());
    QVERIFY(firmwarePluginTestApp()->shown.isEmpty());
}

void FirmwarePluginTest::missionCommandOverrides_data()
{
    QTest::addColumn<int>("vehicleClass");
    QTest::addColumn<QString>("resource");

    QTest::newRow("generic") << 0 << ":/json/MavCmdInfoCommon.json";
    QTest::newRow("fixed wing") << 1 << ":/json/MavCmdInfoFixedWing.json";
    QTest::newRow("multirotor") << 2 << ":/json/MavCmdInfoMultiRotor.json";
    QTest::newRow("rover") << 10 << ":/json/MavCmdInfoRover.json";
    QTest::newRow("submarine") << 12 << ":/json/MavCmdInfoSub.json";
    QTest::newRow("VTOL") << 20 << ":/json/MavCmdInfoVTOL.json";
    QTest::newRow("coaxial is no class") << 3 << "";
}

void FirmwarePluginTest::missionCommandOverrides()
{
    QFETCH(int, vehicleClass);
    QFETCH(QString, resource);

    if (resource.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, "FirmwarePlugin::missionCommandOverrides called with bad VehicleClass_t: 3");
    }
    QCOMPARE(_plugin.missionCommandOverrides(vehicleClass), resource);
}

void FirmwarePluginTest::limitsAndPassThroughs()
{
    QCOMPARE(_plugin.minimumTakeoffAltitudeMeters(nullptr), 3.048);
    QVERIFY(std::isnan(_plugin.maximumHorizontalSpeedMultirotorMetersSecond(nullptr)));
    QVERIFY(std::isnan(_plugin.maximumEquivalentAirspeed(nullptr)));
    QVERIFY(std::isnan(_plugin.minimumEquivalentAirspeed(nullptr)));
    QCOMPARE(_plugin.highLatencyCustomModeTo32Bits(0x1234), 0x1234u);
    QCOMPARE(_plugin._convertToCustomFlightModeEnum(7), 7u);
    QCOMPARE(_plugin.getHobbsMeter(nullptr), QStringLiteral("Not Supported"));

    // Out-arguments are cleared even though the answer is no.
    int mAh = 5000;
    double hover = 12, cruise = 8;
    QVERIFY(!_plugin.batteryConsumptionData(nullptr, mAh, hover, cruise));
    QCOMPARE(mAh, 0);
    QCOMPARE(hover, 0.0);
    QCOMPARE(cruise, 0.0);
    bool roll = true, pitch = true, yaw = true;
    QVERIFY(!_plugin.hasGimbal(nullptr, roll, pitch, yaw));
    QVERIFY(!roll && !pitch && !yaw);
}

void FirmwarePluginTest::toolIndicatorsSharedByVehicles()
{
    const QStringList names{"VehicleGPSIndicator", "GPSResilienceIndicator", "TelemetryRSSIIndicator",
                            "RCRSSIIndicator", "BatteryIndicator", "RemoteIDIndicator", "GimbalIndicator",
                            "EscIndicator", "JoystickIndicator", "MultiVehicleSelector"};
    QVariantList expected;
    for (const QString &name : names) {
        expected.append(QUrl(QStringLiteral("qrc:/qml/Zelvaro/Toolbar/%1.qml").arg(name)));
    }

    // Built once and handed to every vehicle (the connected-vehicle test asks with two).
    const QVariantList &a = _plugin.toolIndicators(nullptr);
    const QVariantList &b = _plugin.toolIndicators(nullptr);
    QCOMPARE(&a, &b);
    QCOMPARE(a, expected);
}

void FirmwarePluginTest::flightModeNames_data()
{
    QTest::addColumn<int>("baseMode");
    QTest::addColumn<uint>("customMode");
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing set, whatever the custom mode") << 0 << 7u << "PreFlight";
    QTest::newRow("custom mode with a name") << 1 << 5u << "Loiter";
    QTest::newRow("custom mode without a name") << 1 << 31u << "Custom:0x1f";
    QTest::newRow("custom mode zero") << 1 << 0u << "Custom:0x0";
    QTest::newRow("stabilize alone keeps its space") << 16 << 0u << " Stabilize";
    QTest::newRow("manual stabilize auto") << 84 << 0u << "Manual Stabilize Auto";
    QTest::newRow("guided test") << 10 << 0u << " Guided Test";
    QTest::newRow("armed only") << 128 << 0u << "";
    QTest::newRow("armed and hardware in the loop add nothing") << (128 | 32 | 64) << 0u << "Manual";
}

void FirmwarePluginTest::flightModeNames()
{
    QFETCH(int, baseMode);
    QFETCH(uint, customMode);
    QFETCH(QString, name);

    FirmwarePlugin plugin;
    FirmwareFlightMode loiter;
    loiter.modeName = QStringLiteral("Loiter");
    loiter.customMode = 5;
    plugin._updateFlightModeList({loiter});

    QCOMPARE(plugin.flightMode(static_cast<uint8_t>(baseMode), customMode), name);
}

// A custom mode listed twice: the table keeps the first entry, the name is the last one.
void FirmwarePluginTest::duplicateCustomModes()
{
    FirmwarePlugin plugin;
    const auto mode = [](const QString &name, uint32_t custom, bool canBeSet) {
        FirmwareFlightMode entry;
        entry.modeName = name;
        entry.customMode = custom;
        entry.canBeSet = canBeSet;
        return entry;
    };
    plugin._updateFlightModeList({mode("Auto", 5, true), mode("Hold", 2, true), mode("Mission", 5, false)});

    QCOMPARE(plugin.availableFlightModes().count(), 2);
    QCOMPARE(plugin.availableFlightModes().at(0).modeName, QStringLiteral("Auto"));
    QVERIFY(plugin.availableFlightModes().at(0).canBeSet);
    QCOMPARE(plugin.availableFlightModes().at(1).modeName, QStringLiteral("Hold"));
    QCOMPARE(plugin.flightMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 5), QStringLiteral("Mission"));

    // A new list replaces the old one entirely.
    FlightModeList reported{mode("Manual", 9, true)};
    plugin.updateAvailableFlightModes(reported);
    QCOMPARE(plugin.availableFlightModes().count(), 1);
    QCOMPARE(plugin.flightMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 5), QStringLiteral("Custom:0x5"));
}

void FirmwarePluginTest::baseRefusesModeChanges()
{
    uint8_t baseMode = 42;
    uint32_t customMode = 43;
    QVERIFY(!_plugin.setFlightMode(QStringLiteral("Loiter"), &baseMode, &customMode));
    QCOMPARE(baseMode, uint8_t(42));
    QCOMPARE(customMode, 43u);
    QVERIFY(_plugin.flightModes(nullptr).isEmpty());
}

ZVR_TEST_MAIN_FUNCTION(FirmwarePluginTest)
{
    RecordingApplication application(argc, argv);
    FirmwarePluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirmwarePluginTest.moc"
