#include "AppSettings.h"
#include "AutoConnectSettings.h"
#include "BatteryIndicatorSettings.h"
#include "CredentialStore.h"
#include "FileSizeLimit.h"
#include "FirmwareUpgradeSettings.h"
#include "FlightMapSettings.h"
#include "FlightModeSettings.h"
#include "FlyViewSettings.h"
#include "LogManagerSettings.h"
#include "LogViewerSettings.h"
#include "MavlinkActionsSettings.h"
#include "MavlinkSettings.h"
#include "MerovoSettings.h"
#include "NTRIPSettings.h"
#include "RecordedAppMessages.h"
#include "RTKSettings.h"
#include "RemoteIDSettings.h"
#include "SettingsManager.h"
#include "SettingsTestSupport.h"
#include "UnitsSettings.h"

#include <QtCore/QLocale>
#include <QtCore/QMetaProperty>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>

// Every key of every group: its default from a fresh settings file, and a changed value
// that survives the trip through the file into a new group. A group joins by adding its
// factory and its groupRows; keysCovered() then insists that no key of it lacks a row.
class SettingsGroupsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsAndRoundTrip_data();
    void defaultsAndRoundTrip();
    void keysCovered();

    void secretsStayOutOfSettingsFile_data();
    void secretsStayOutOfSettingsFile();
    void plainSecretsMoveIntoStore();
    void plainSecretsWaitForTheAnswer_data();
    void plainSecretsWaitForTheAnswer();
    void lostSecretIsSaid();
    void toggleOnAFullDiskKeepsTheFile_data();
    void toggleOnAFullDiskKeepsTheFile();

    void instrumentPanelOnlyShipped_data();
    void instrumentPanelOnlyShipped();

    void batteryThresholds_data();
    void batteryThresholds();
    void batteryThresholdWriteSettles();

    void euOperatorID_data();
    void euOperatorID();
    void elevationServiceUrl_data();
    void elevationServiceUrl();
    void autoConnectPortsFitTheLink();
    void remoteIDFlags();

    void savePathNeverWorkingDirectory();

private:
    using Factory = SettingsFactory;
    static QMap<QString, Factory> factories();

    std::unique_ptr<FreshSettings> _settings;
};

namespace {

// Keys whose value goes to the credential store, by settings path.
const QStringList secretKeys = {
    QStringLiteral("tiandituToken"), QStringLiteral("mapboxToken"), QStringLiteral("esriToken"),
    QStringLiteral("vworldToken"), QStringLiteral("openaipToken"), QStringLiteral("linzToken"),
    QStringLiteral("NTRIP/ntripPassword"),
};

struct GroupRow {
    const char *group;
    const char *key;
    QVariant defaultValue;
    QVariant changed;
};

uint unitsDefault(uint metric, uint us, uint uk)
{
    switch (QLocale::system().measurementSystem()) {
    case QLocale::ImperialUSSystem:
        return us;
    case QLocale::ImperialUKSystem:
        return uk;
    default:
        return metric;
    }
}

QList<GroupRow> groupRows()
{
    const QString defaultSavePath = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                        .filePath(QCoreApplication::applicationName());
    const QString apmMultiRotor = QStringLiteral(
        "Acro,Circle,Drift,Sport,Flip,Brake,Throw,Guided,Guided No GPS,Flow Hold,ZigZag,Turtle,Autotune,SystemID,AutoRotate");
    const QString apmFixedWing = QStringLiteral(
        "Circle,Training,Acro,FBW B,Cruise,Autotune,QuadPlane Stabilize,Guided,QuadPlane Hover,QuadPlane Loiter,"
        "QuadPlane Land,QuadPlane RTL,QuadPlane AutoTune,QuadPlane Acro,Thermal");
    return {
        { "Units", "horizontalDistanceUnits", unitsDefault(1, 0, 0), 0u + (unitsDefault(1, 0, 0) == 0 ? 1 : 0) },
        { "Units", "verticalDistanceUnits", unitsDefault(1, 0, 0), 0u + (unitsDefault(1, 0, 0) == 0 ? 1 : 0) },
        { "Units", "areaUnits", unitsDefault(1, 5, 5), 3u },
        { "Units", "speedUnits", unitsDefault(1, 2, 2), 4u },
        { "Units", "temperatureUnits", unitsDefault(0, 1, 1), 0u + (unitsDefault(0, 1, 1) == 0 ? 1 : 0) },
        { "Units", "weightUnits", unitsDefault(0, 2, 0), 3u },

        { "App", "preferredFirmwareClass", 3, 12 },
        { "App", "preferredVehicleClass", 2, 1 },
        { "App", "offlineEditingFirmwareClass", 3, 12 },
        { "App", "offlineEditingVehicleClass", 2, 20 },
        { "App", "offlineEditingCruiseSpeed", 15.0, 20.5 },
        { "App", "offlineEditingHoverSpeed", 5.0, 7.5 },
        { "App", "offlineEditingAscentSpeed", 3.0, 2.5 },
        { "App", "offlineEditingDescentSpeed", 1.0, 1.5 },
        { "App", "batteryPercentRemainingAnnounce", 30, 20 },
        { "App", "defaultMissionItemAltitude", 100.0, 50.0 },
        { "App", "audioMuted", false, true },
        { "App", "audioVolume", 100.0, 40.0 },
        { "App", "virtualJoystick", false, true },
        { "App", "virtualJoystickAutoCenterThrottle", true, false },
        { "App", "virtualJoystickLeftHandedMode", false, true },
        { "App", "gstDebugLevel", 0, 3 },
        { "App", "useChecklist", false, true },
        { "App", "enforceChecklist", false, true },
        { "App", "enableMultiVehiclePanel", true, false },
        { "App", "uiScalePercent", 100, 150 },
        // Without a core plugin the resource default stands.
        { "App", "indoorPalette", 0, 1 },
        { "App", "savePath", defaultSavePath, QDir(QDir::tempPath()).filePath(QStringLiteral("Saved")) },
        { "App", "androidDontSaveToSDCard", false, true },
        { "App", "tiandituToken", QString(), QStringLiteral("tianditu-secret") },
        { "App", "mapboxToken", QString(), QStringLiteral("pk.mapbox-secret") },
        { "App", "mapboxAccount", QString(), QStringLiteral("account") },
        { "App", "mapboxStyle", QString(), QStringLiteral("style") },
        { "App", "esriToken", QString(), QStringLiteral("esri-secret") },
        { "App", "customURL", QString(), QStringLiteral("https://tiles.example.com/{z}/{x}/{y}.png") },
        { "App", "vworldToken", QString(), QStringLiteral("vworld-secret") },
        { "App", "openaipToken", QString(), QStringLiteral("openaip-secret") },
        { "App", "linzToken", QString(), QStringLiteral("linz-secret") },
        { "App", "followTarget", 2, 1 },
        { "App", "qLocaleLanguage", 0, 75 },
        { "App", "clearSettingsNextBoot", false, true },
        { "App", "disableAllPersistence", false, true },
        { "App", "firstRunPromptIdsShown", QString(), QStringLiteral("1,2") },
        { "App", "favoriteParameters", QString(), QStringLiteral("RC1_MIN,RC1_MAX") },
        { "App", "showAppLogTimestampAsElapsedTime", true, false },

        { "AutoConnect", "autoConnectUDP", true, false },
        { "AutoConnect", "autoConnectPixhawk", true, false },
        { "AutoConnect", "autoConnectSiKRadio", true, false },
        { "AutoConnect", "autoConnectRTKGPS", true, false },
        { "AutoConnect", "autoConnectLibrePilot", true, false },
        { "AutoConnect", "autoConnectNmeaPort", QStringLiteral("Disabled"), QStringLiteral("/dev/ttyUSB0") },
        { "AutoConnect", "autoConnectNmeaBaud", 4800, 9600 },
        { "AutoConnect", "udpListenPort", 14550, 14560 },
        { "AutoConnect", "udpTargetHostIP", QString(), QStringLiteral("192.168.1.20") },
        { "AutoConnect", "udpTargetHostPort", 14550, 14551 },
        { "AutoConnect", "nmeaUdpPort", 14401, 14402 },
        { "AutoConnect", "nmeaUdpAllowRemote", false, true },

        { "BatteryIndicator", "valueDisplay", 0, 2 },
        { "BatteryIndicator", "threshold1", 80, 70 },
        { "BatteryIndicator", "threshold2", 60, 40 },
        { "BatteryIndicator", "consolidateMultipleBatteries", true, false },

        { "MavlinkActions", "flyViewActionsFile", QString(), QStringLiteral("fly.json") },
        { "MavlinkActions", "joystickActionsFile", QString(), QStringLiteral("joystick.json") },

        { "FirmwareUpgrade", "defaultFirmwareType", 12, 3 },
        { "FirmwareUpgrade", "apmChibiOS", 0, 1 },
        { "FirmwareUpgrade", "apmVehicleType", 0, 4 },

        { "FlightMap", "mapProvider", QStringLiteral("Google"), QStringLiteral("Bing") },
        { "FlightMap", "mapType", QStringLiteral("Hybrid"), QStringLiteral("Satellite") },
        { "FlightMap", "elevationMapProvider", QStringLiteral("Copernicus"), QStringLiteral("Other") },
        { "FlightMap", "elevationServiceUrl", QString(), QStringLiteral("https://elevation.example") },

        { "FlightMode", "px4HiddenFlightModesMultiRotor", QStringLiteral("Manual,Offboard,Rattitude,Precision Land"), QStringLiteral("Offboard") },
        { "FlightMode", "px4HiddenFlightModesFixedWing", QStringLiteral("Offboard,Acro,Rattitude"), QString() },
        { "FlightMode", "px4HiddenFlightModesVTOL", QStringLiteral("Offboard,Rattitude,Precision Land"), QStringLiteral("Acro") },
        { "FlightMode", "px4HiddenFlightModesRoverBoat", QStringLiteral("Offboard"), QStringLiteral("Manual") },
        { "FlightMode", "px4HiddenFlightModesSub", QStringLiteral("Offboard"), QStringLiteral("Manual") },
        { "FlightMode", "px4HiddenFlightModesAirship", QStringLiteral("Offboard"), QStringLiteral("Manual") },
        { "FlightMode", "apmHiddenFlightModesMultiRotor", apmMultiRotor, QStringLiteral("Acro") },
        { "FlightMode", "apmHiddenFlightModesFixedWing", apmFixedWing, QStringLiteral("Circle") },
        { "FlightMode", "apmHiddenFlightModesVTOL", QString(), QStringLiteral("Circle") },
        { "FlightMode", "apmHiddenFlightModesRoverBoat", QString(), QStringLiteral("Hold") },
        { "FlightMode", "apmHiddenFlightModesSub", QString(), QStringLiteral("Surface") },
        { "FlightMode", "apmHiddenFlightModesAirship", QString(), QStringLiteral("Manual") },
        { "FlightMode", "requireModeChangeConfirmation", true, false },

        { "RemoteID", "operatorIDEU", QString(), QStringLiteral("FIN87astrdge12k8") },
        { "RemoteID", "operatorIDFAA", QString(), QStringLiteral("FA3ABCDEFGH") },
        { "RemoteID", "operatorIDType", 0, 0 },
        { "RemoteID", "sendOperatorID", false, true },
        { "RemoteID", "selfIDFree", QString(), QStringLiteral("Survey") },
        { "RemoteID", "selfIDEmergency", QStringLiteral("Pilot Emergency Status"), QStringLiteral("Mayday") },
        { "RemoteID", "selfIDExtended", QString(), QStringLiteral("Extended") },
        { "RemoteID", "selfIDType", 0, 2 },
        { "RemoteID", "sendSelfID", false, true },
        { "RemoteID", "basicID", QString(), QStringLiteral("SN12345") },
        { "RemoteID", "basicIDType", 2, 1 },
        { "RemoteID", "basicIDUaType", 0, 15 },
        { "RemoteID", "sendBasicID", false, true },
        { "RemoteID", "region", 0, 1 },
        { "RemoteID", "locationType", 1, 2 },
        { "RemoteID", "latitudeFixed", 0.0, 47.3977419 },
        { "RemoteID", "longitudeFixed", 0.0, -122.0840575 },
        { "RemoteID", "altitudeFixed", 0.0, 488.5 },
        { "RemoteID", "classificationType", 0, 1 },
        { "RemoteID", "categoryEU", 0, 3 },
        { "RemoteID", "classEU", 0, 7 },

        { "Merovo", "autostartVideo", true, false },
        { "Merovo", "videoTransport", 0, 1 },
        { "Merovo", "autoConnectMavlink", true, false },
        { "Merovo", "showOfflineTerminals", true, false },
        { "Merovo", "crsfTxRateHz", 10.0, 25.5 },
        { "Merovo", "serverAddress", QStringLiteral("merovo.cloud"), QStringLiteral("example.org") },
        { "Merovo", "autoRestoreSession", true, false },
        { "Merovo", "spectatorClaimOnConnect", true, false },
        { "Merovo", "username", QString(), QStringLiteral("pilot") },

        { "RTK", "baseReceiverManufacturers", 1, 4 },
        { "RTK", "surveyInAccuracyLimit", 2.0, 0.25 },
        { "RTK", "surveyInMinObservationDuration", 180, 300 },
        { "RTK", "useFixedBasePosition", 0, 1 },
        { "RTK", "fixedBasePositionLatitude", 0.0, 47.397741912 },
        { "RTK", "fixedBasePositionLongitude", 0.0, 8.545594123 },
        { "RTK", "fixedBasePositionAltitude", 0.0, 488.25 },
        { "RTK", "fixedBasePositionAccuracy", 0.0, 0.5 },

        { "NTRIP", "ntripServerConnectEnabled", false, true },
        { "NTRIP", "ntripServerHostAddress", QString(), QStringLiteral("caster.example.com") },
        { "NTRIP", "ntripServerPort", 2101, 2102 },
        { "NTRIP", "ntripUsername", QString(), QStringLiteral("rover") },
        { "NTRIP", "ntripPassword", QString(), QStringLiteral("caster-secret") },
        { "NTRIP", "ntripMountpoint", QString(), QStringLiteral("MOUNT1") },
        { "NTRIP", "ntripWhitelist", QString(), QStringLiteral("1005,1077") },
        { "NTRIP", "ntripUseTls", false, true },
        { "NTRIP", "ntripAllowSelfSignedCerts", false, true },
        { "NTRIP", "ntripGgaPositionSource", 0, 4 },
        { "NTRIP", "ntripGgaIntervalSec", 5, 10 },
        { "NTRIP", "ntripUdpForwardEnabled", false, true },
        { "NTRIP", "ntripUdpTargetAddress", QString(), QStringLiteral("127.0.0.1") },
        { "NTRIP", "ntripUdpTargetPort", 0, 5000 },
        { "NTRIP", "rtcmUdpInputEnabled", false, true },
        { "NTRIP", "rtcmUdpInputPort", 13320, 13321 },
        { "NTRIP", "rtcmUdpValidate", true, false },
        { "NTRIP", "rtcmUdpInputSender", QString(), QStringLiteral("192.0.2.7") },
        { "NTRIP", "ntripPinnedCertificates", QString(), QStringLiteral("caster.example.com:2101=ab12") },

        { "Mavlink", "telemetrySave", true, false },
        { "Mavlink", "telemetrySaveNotArmed", false, true },
        { "Mavlink", "saveCsvTelemetry", false, true },
        { "Mavlink", "forwardMavlink", false, true },
        { "Mavlink", "forwardMavlinkHostName", QStringLiteral("localhost:14445"), QStringLiteral("10.0.0.2:14550") },
        { "Mavlink", "forwardMavlinkAPMSupportHostName", QStringLiteral("support.ardupilot.org:xxxx"), QStringLiteral("support.ardupilot.org:1234") },
        { "Mavlink", "sendGCSHeartbeat", true, false },
        { "Mavlink", "gcsMavlinkSystemID", 255, 200 },
        { "Mavlink", "noInitialDownloadWhenFlying", false, true },
        { "Mavlink", "apmStartMavlinkStreams", true, false },

        { "LogManager", "diskLoggingEnabled", false, true },
        { "LogManager", "diskLoggingMaxFileSizeMB", 10, 20 },
        { "LogManager", "diskLoggingMaxBackupFiles", 5, 7 },
        { "LogManager", "saveFormat", 0, 1 },

        { "LogViewer", "xAxisShowLocalTime", false, true },
    };
}

} // namespace

QMap<QString, SettingsGroupsTest::Factory> SettingsGroupsTest::factories()
{
    return {
        { QStringLiteral("Units"), [] { return new UnitsSettings(); } },
        { QStringLiteral("App"), [] { return new AppSettings(); } },
        { QStringLiteral("AutoConnect"), [] { return new AutoConnectSettings(); } },
        { QStringLiteral("BatteryIndicator"), [] { return new BatteryIndicatorSettings(); } },
        { QStringLiteral("MavlinkActions"), [] { return new MavlinkActionsSettings(); } },
        { QStringLiteral("FirmwareUpgrade"), [] { return new FirmwareUpgradeSettings(); } },
        { QStringLiteral("FlightMap"), [] { return new FlightMapSettings(); } },
        { QStringLiteral("FlightMode"), [] { return new FlightModeSettings(); } },
        { QStringLiteral("RemoteID"), [] { return new RemoteIDSettings(); } },
        { QStringLiteral("Merovo"), [] { return new MerovoSettings(); } },
        { QStringLiteral("RTK"), [] { return new RTKSettings(); } },
        { QStringLiteral("NTRIP"), [] { return new NTRIPSettings(); } },
        { QStringLiteral("Mavlink"), [] { return new MavlinkSettings(); } },
        { QStringLiteral("LogManager"), [] { return new LogManagerSettings(); } },
        { QStringLiteral("LogViewer"), [] { return new LogViewerSettings(); } },
    };
}

void SettingsGroupsTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("SettingsGroupsTest"));
    QVERIFY(SettingsManager::instance());
}

void SettingsGroupsTest::init()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
}

void SettingsGroupsTest::cleanup()
{
    _settings.reset();
}

void SettingsGroupsTest::defaultsAndRoundTrip_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("changed");
    for (const GroupRow &row : groupRows()) {
        QTest::addRow("%s/%s", row.group, row.key)
            << QString::fromLatin1(row.group) << QString::fromLatin1(row.key) << row.defaultValue << row.changed;
    }
}

void SettingsGroupsTest::defaultsAndRoundTrip()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, changed);

    const Factory factory = factories().value(group);
    QVERIFY2(factory, qPrintable(QStringLiteral("no factory for group ") + group));

    std::unique_ptr<SettingsGroup> first(factory());
    verifyDefaultThenChange(first.get(), key, defaultValue, changed);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (settingsFact(first.get(), key)->enumValues().count() != 1) {
        QVERIFY2(!sameValue(changed, defaultValue), "the changed value must differ from the default");
    }
    first.reset();

    // Through the file on disk: the key is there (a secret only as its marker).
    const QByteArray text = FreshSettings::fileText();
    if (!sameValue(changed, defaultValue)) {
        QVERIFY2(text.contains(key.toLatin1() + '='), text.constData());
    }
    const QString path = (group == "App" || group == "Mavlink") ? key : group + '/' + key;
    if (secretKeys.contains(path)) {
        QVERIFY(!text.contains(changed.toString().toUtf8()));
    }

    verifyReread(factory, key, changed);
}

void SettingsGroupsTest::keysCovered()
{
    QMap<QString, QSet<QString>> covered;
    for (const GroupRow &row : groupRows()) {
        covered[QString::fromLatin1(row.group)].insert(QString::fromLatin1(row.key));
    }
    const auto all = factories();
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        std::unique_ptr<SettingsGroup> group(it.value()());
        const QMetaObject *meta = group->metaObject();
        QSet<QString> keys;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            if (QByteArray(meta->property(i).typeName()) == "Fact*") {
                keys.insert(QString::fromLatin1(meta->property(i).name()));
            }
        }
        QCOMPARE(covered.value(it.key()), keys);
    }
}

void SettingsGroupsTest::secretsStayOutOfSettingsFile_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::newRow("NTRIP password") << "NTRIP" << "ntripPassword";
    QTest::newRow("Mapbox token") << "App" << "mapboxToken";
    QTest::newRow("TianDiTu token") << "App" << "tiandituToken";
    QTest::newRow("LINZ token") << "App" << "linzToken";
}

void SettingsGroupsTest::secretsStayOutOfSettingsFile()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    const QString secret = QStringLiteral("s3cr3t-%1").arg(key);

    std::unique_ptr<SettingsGroup> settings(factories().value(group)());
    settingsFact(settings.get(), key)->setRawValue(secret);
    settings.reset();

    QByteArray text = FreshSettings::fileText();
    QVERIFY(!text.contains(secret.toUtf8()));
    QVERIFY(text.contains(CredentialStore::storedMarker().toUtf8()));

    // Read back in a new session: the cache is dropped, only the store's file is left.
    CredentialStore::instance()->setKeychainEnabled(false);
    settings.reset(factories().value(group)());
    QCOMPARE(settingsFact(settings.get(), key)->rawValue().toString(), secret);

    // Cleared: gone from the store and from the settings file.
    settingsFact(settings.get(), key)->setRawValue(QString());
    settings.reset();
    text = FreshSettings::fileText();
    QVERIFY(!text.contains(CredentialStore::storedMarker().toUtf8()));
    CredentialStore::instance()->setKeychainEnabled(false);
    QVERIFY(!CredentialStore::instance()->contains(group == "App" ? key : group + '/' + key));
}

void SettingsGroupsTest::plainSecretsMoveIntoStore()
{
    // An earlier version kept the password in the clear.
    QSettings().setValue(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("old-plain-password"));
    QSettings().setValue(QStringLiteral("esriToken"), QStringLiteral("old-plain-token"));

    NTRIPSettings ntrip;
    AppSettings app;
    QCOMPARE(ntrip.ntripPassword()->rawValue().toString(), QStringLiteral("old-plain-password"));
    QCOMPARE(app.esriToken()->rawValue().toString(), QStringLiteral("old-plain-token"));

    const QByteArray text = FreshSettings::fileText();
    QVERIFY(!text.contains("old-plain"));
    QCOMPARE(CredentialStore::instance()->secret(QStringLiteral("NTRIP/ntripPassword")), QStringLiteral("old-plain-password"));

    QFile store(CredentialStore::instance()->fallbackFilePath());
    QCOMPARE(store.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::Permissions());
}

void SettingsGroupsTest::plainSecretsWaitForTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("the file") << int(CredentialStore::FileAllowed);
    QTest::newRow("this session only") << int(CredentialStore::SessionOnly);
}

void SettingsGroupsTest::plainSecretsWaitForTheAnswer()
{
    // Without a key store and before the user answered where secrets may go, an earlier
    // version's clear secrets stay in the settings file: a process killed now keeps them.
    QFETCH(int, answer);
    CredentialStore *store = CredentialStore::instance();
    store->setFileConsent(CredentialStore::Undecided);
    QSettings().setValue(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("old-plain-password"));
    QSettings().setValue(QStringLiteral("mapboxToken"), QStringLiteral("old-plain-token"));

    NTRIPSettings ntrip;
    AppSettings app;
    QCOMPARE(ntrip.ntripPassword()->rawValue().toString(), QStringLiteral("old-plain-password"));
    QCOMPARE(app.mapboxToken()->rawValue().toString(), QStringLiteral("old-plain-token"));
    QByteArray text = FreshSettings::fileText();
    QVERIFY2(text.contains("old-plain-password") && text.contains("old-plain-token"), text.constData());
    QVERIFY(!text.contains(CredentialStore::storedMarker().toUtf8()));
    QVERIFY(store->fileConsentNeeded());
    QCOMPARE(store->savedSecretsToForget(), 2);

    store->setFileConsent(CredentialStore::FileConsent(answer));
    text = FreshSettings::fileText();
    QVERIFY2(!text.contains("old-plain"), text.constData());
    // A marker only for what is kept beyond this session.
    QCOMPARE(text.count(CredentialStore::storedMarker().toUtf8()), answer == CredentialStore::FileAllowed ? 2 : 0);
    QCOMPARE(ntrip.ntripPassword()->rawValue().toString(), QStringLiteral("old-plain-password"));

    // A secret typed now is kept as the answer says.
    ntrip.ntripPassword()->setRawValue(QStringLiteral("typed-password"));
    text = FreshSettings::fileText();
    QVERIFY(!text.contains("typed-password"));
    QCOMPARE(text.contains("ntripPassword="), answer == CredentialStore::FileAllowed);
    store->setKeychainEnabled(false);
    QCOMPARE(store->secret(QStringLiteral("NTRIP/ntripPassword")),
             answer == CredentialStore::FileAllowed ? QStringLiteral("typed-password") : QString());
}

void SettingsGroupsTest::lostSecretIsSaid()
{
    // A marker whose secret the store no longer has: the user is told to enter it again.
    QSettings().setValue(QStringLiteral("NTRIP/ntripPassword"), CredentialStore::storedMarker());
    RecordedAppMessages shown;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not available from the credential store")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("enter it again")));
    NTRIPSettings ntrip;
    QCOMPARE(ntrip.ntripPassword()->rawValue().toString(), QString());
    QCOMPARE(shown.messages.size(), 1);
    QVERIFY2(shown.messages.constFirst().contains(ntrip.ntripPassword()->label()), qPrintable(shown.messages.constFirst()));
}

void SettingsGroupsTest::toggleOnAFullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("limit");
    // The small file is refused only as it is flushed; with less room Qt's lock file is refused first.
    QTest::newRow("lock written, file refused") << 256;
    QTest::newRow("lock refused") << 16;
}

void SettingsGroupsTest::toggleOnAFullDiskKeepsTheFile()
{
    // General › "Mute audio" on a nearly full disk: the file stays as it was, the change
    // lives on in memory, and the user hears of it once, and again when it is saved.
    QFETCH(int, limit);
    AppSettings app;
    app.audioVolume()->setRawValue(40.0);
    app.savePath()->setRawValue(_settings->path(QStringLiteral("save-") + QString(400, QLatin1Char('s'))));
    const QByteArray before = FreshSettings::fileText();
    QVERIFY(before.contains("audioVolume=40"));
    QVERIFY(before.size() > limit);
    RecordedAppMessages shown;
    {
        const FileSizeLimit full(limit);
        QVERIFY(full.active());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Settings could not be saved")));
        for (const bool muted : {true, false, true}) {
            app.audioMuted()->setRawValue(muted);
        }
        QFile file(QSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(shown.messages.size(), 1);
    }
    QVERIFY(app.audioMuted()->rawValue().toBool());
    app.audioMuted()->setRawValue(false);
    QVERIFY(FreshSettings::fileText().contains("audioMuted=false"));
    QVERIFY2(shown.messages.size() == 2, qPrintable(shown.messages.join(" | ")));
}

void SettingsGroupsTest::instrumentPanelOnlyShipped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    const QString horizontal = QStringLiteral("qrc:/qml/Zelvaro/FlightMap/Widgets/HorizontalCompassAttitude.qml");
    const QString vertical = QStringLiteral("qrc:/qml/Zelvaro/FlightMap/Widgets/VerticalCompassAttitude.qml");
    QTest::newRow("shipped") << vertical << vertical;
    QTest::newRow("local file") << "file:///tmp/evil.qml" << horizontal;
    QTest::newRow("remote") << "http://example.com/panel.qml" << horizontal;
    QTest::newRow("empty") << "" << horizontal;
}

void SettingsGroupsTest::instrumentPanelOnlyShipped()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QSettings().setValue(QStringLiteral("FlyView/instrumentQmlFile2"), stored);

    FlyViewSettings flyView;
    QCOMPARE(flyView.instrumentQmlFile2()->rawValue().toString(), expected);
    QCOMPARE(QSettings().value(QStringLiteral("FlyView/instrumentQmlFile2")).toString(), expected);

    // A later write outside the choices does not stay either.
    flyView.instrumentQmlFile2()->setRawValue(QStringLiteral("file:///tmp/other.qml"));
    QCOMPARE(flyView.instrumentQmlFile2()->rawValue().toString(), flyView.instrumentQmlFile2()->rawDefaultValue().toString());
}

void SettingsGroupsTest::batteryThresholds_data()
{
    QTest::addColumn<int>("t1");
    QTest::addColumn<int>("t2");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectT1");
    QTest::addColumn<int>("expectT2");
    QTest::newRow("t1 too low") << 80 << 60 << 1 << 10 << 61 << 60;
    QTest::newRow("t1 too high") << 80 << 60 << 1 << 150 << 99 << 60;
    QTest::newRow("t1 below t2") << 80 << 60 << 1 << 50 << 61 << 60;
    QTest::newRow("t1 above t2") << 80 << 60 << 1 << 70 << 70 << 60;
    QTest::newRow("t2 too low") << 80 << 60 << 2 << 5 << 80 << 16;
    QTest::newRow("t2 above t1") << 80 << 60 << 2 << 90 << 80 << 79;
    QTest::newRow("t2 below t1") << 80 << 60 << 2 << 40 << 80 << 40;
    // Both ends at their limits: the old rule bounced between 99 and 100 for ever.
    QTest::newRow("t1 at top, t2 at top") << 99 << 98 << 1 << 150 << 99 << 98;
    QTest::newRow("stored t2 out of range") << 80 << 120 << 1 << 90 << 99 << 98;
    QTest::newRow("stored t1 out of range") << 10 << 16 << 2 << 30 << 17 << 16;
}

void SettingsGroupsTest::batteryThresholds()
{
    QFETCH(int, t1);
    QFETCH(int, t2);
    QFETCH(int, which);
    QFETCH(int, value);
    QFETCH(int, expectT1);
    QFETCH(int, expectT2);
    QSettings().setValue(QStringLiteral("BatteryIndicator/threshold1"), t1);
    QSettings().setValue(QStringLiteral("BatteryIndicator/threshold2"), t2);

    BatteryIndicatorSettings battery;
    if (which == 1) {
        battery.setThreshold1(value);
    } else {
        battery.setThreshold2(value);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(battery.threshold1()->rawValue().toInt(), expectT1);
    QCOMPARE(battery.threshold2()->rawValue().toInt(), expectT2);
    QCOMPARE(QSettings().value(QStringLiteral("BatteryIndicator/threshold1")).toInt(), expectT1);
    QCOMPARE(QSettings().value(QStringLiteral("BatteryIndicator/threshold2")).toInt(), expectT2);
}

void SettingsGroupsTest::batteryThresholdWriteSettles()
{
    BatteryIndicatorSettings battery;
    QCOMPARE(battery.threshold2()->rawValue().toInt(), 60);
    QList<int> seen;
    connect(battery.threshold1(), &Fact::rawValueChanged, this, [&seen](const QVariant &v) { seen.append(v.toInt()); });

    // A raw write (from QML or code) is corrected through the change handler.
    battery.threshold1()->setRawValue(17);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(battery.threshold1()->rawValue().toInt(), 61);
    QCOMPARE(battery.threshold2()->rawValue().toInt(), 60);
    // Every listener sees the corrected value last, and the correction stops.
    QCOMPARE(seen, QList<int>({ 17, 61 }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(seen.count(), 2);
}

void SettingsGroupsTest::euOperatorID_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("with dash") << "FIN87astrdge12k8-xyz" << true;
    QTest::newRow("without dash") << "FIN87astrdge12k8xyz" << true;
    QTest::newRow("second id") << "DEU0123456789abp-q7z" << true;
    QTest::newRow("base changed") << "FIN87astrdge13k8-xyz" << false;
    QTest::newRow("secret changed") << "FIN87astrdge12k8-xya" << false;
    QTest::newRow("check changed") << "FIN87astrdge12k9-xyz" << false;
    QTest::newRow("lower-case country") << "fin87astrdge12k8-xyz" << false;
    QTest::newRow("upper-case in base") << "FIN87ASTRDGE12k8-xyz" << false;
    QTest::newRow("dash misplaced") << "FIN87astrdge12k-8xyz" << false;
    QTest::newRow("19 with dash") << "FIN87astrdge12k8-xy" << false;
    QTest::newRow("public part only") << "FIN87astrdge12k8" << false;
    QTest::newRow("empty") << "" << false;
}

void SettingsGroupsTest::euOperatorID()
{
    QFETCH(QString, id);
    QFETCH(bool, valid);
    QCOMPARE(RemoteIDSettings::_isEUOperatorIDValid(id), valid);

    RemoteIDSettings remoteID;
    remoteID.operatorIDEU()->setRawValue(id);
    // A valid full id keeps only its public part; anything else is stored as written.
    QCOMPARE(remoteID.operatorIDEU()->rawValue().toString(), valid ? id.left(16) : id);
}

void SettingsGroupsTest::elevationServiceUrl_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // a word of the refusal; empty: accepted
    QTest::addColumn<QString>("base");  // what tile requests start with; empty: no service

    QTest::newRow("empty: no service") << "" << "" << "";
    QTest::newRow("https") << "https://elevation.example" << "" << "https://elevation.example";
    QTest::newRow("port, path and trailing slash") << "https://elevation.example:8443/terrain/" << ""
                                                   << "https://elevation.example:8443/terrain";
    QTest::newRow("spaces and capitals") << "  HTTPS://Elevation.Example  " << "" << "https://elevation.example";
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8088" << "" << "http://127.0.0.1:8088";
    QTest::newRow("http to localhost") << "http://localhost:8088/" << "" << "http://localhost:8088";
    QTest::newRow("http to ::1") << "http://[::1]:8088" << "" << "http://[::1]:8088";
    QTest::newRow("http to another host") << "http://elevation.example" << "https" << "";
    QTest::newRow("http to a LAN address") << "http://192.168.1.20:8088" << "https" << "";
    QTest::newRow("no scheme") << "elevation.example" << "https://host" << "";
    QTest::newRow("other scheme") << "ftp://elevation.example" << "https://host" << "";
    QTest::newRow("no host") << "https://" << "https://host" << "";
    QTest::newRow("user name") << "https://user:pw@elevation.example" << "user name" << "";
    QTest::newRow("query") << "https://elevation.example/?key=1" << "query" << "";
    QTest::newRow("fragment") << "https://elevation.example/#top" << "fragment" << "";
}

void SettingsGroupsTest::elevationServiceUrl()
{
    QFETCH(QString, value);
    QFETCH(QString, error);
    QFETCH(QString, base);

    SettingsManager::instance()->init();
    Fact *fact = SettingsManager::instance()->flightMapSettings()->elevationServiceUrl();
    // What the settings page's field reports on entry.
    const QString refusal = fact->validate(value, false);
    if (error.isEmpty()) {
        QCOMPARE(refusal, QString());
    } else {
        QVERIFY2(refusal.contains(error), qPrintable(refusal));
    }
    // A refused value written around the page (a hand-edited file) still reaches no server.
    fact->setRawValue(value);
    QCOMPARE(FlightMapSettings::elevationServiceBase().toString(), base);
    fact->setRawValue(QString());
}

void SettingsGroupsTest::autoConnectPortsFitTheLink()
{
    // A port the link cannot bind is refused on entry: 70000 was kept and shown while the
    // link listened on 4464 (70000 cut to 16 bits).
    SettingsManager::instance()->init();
    AutoConnectSettings *autoConnect = SettingsManager::instance()->autoConnectSettings();
    for (Fact *port : {autoConnect->udpListenPort(), autoConnect->udpTargetHostPort(), autoConnect->nmeaUdpPort()}) {
        QVERIFY2(!port->validate(QStringLiteral("70000"), false).isEmpty(), qPrintable(port->name()));
        QVERIFY2(!port->validate(QStringLiteral("0"), false).isEmpty(), qPrintable(port->name()));
        QCOMPARE(port->validate(QStringLiteral("65535"), false), QString());
        QCOMPARE(port->validate(QStringLiteral("14551"), false), QString());
    }
}

void SettingsGroupsTest::remoteIDFlags()
{
    RemoteIDSettings remoteID;
    QVERIFY(!remoteID.operatorIDValidForRegion());
    QVERIFY(!remoteID.basicIDValid());
    remoteID.operatorIDEU()->setRawValue(QStringLiteral("FIN87astrdge12k8"));
    QVERIFY(!remoteID.operatorIDValidForRegion());

    QSignalSpy regionSpy(&remoteID, &RemoteIDSettings::operatorIDValidForRegionChanged);
    remoteID.region()->setRawValue(int(RemoteIDSettings::EU));
    QVERIFY(remoteID.operatorIDValidForRegion());
    QCOMPARE(regionSpy.count(), 1);
    QVERIFY(remoteID.sendOperatorID()->rawValue().toBool());

    remoteID.locationType()->setRawValue(int(RemoteIDSettings::FIXED));
    remoteID.region()->setRawValue(int(RemoteIDSettings::FAA));
    QCOMPARE(remoteID.locationType()->rawValue().toInt(), int(RemoteIDSettings::LIVE));
    QVERIFY(!remoteID.operatorIDValidForRegion());

    QSignalSpy basicSpy(&remoteID, &RemoteIDSettings::basicIDValidChanged);
    remoteID.basicID()->setRawValue(QStringLiteral("SN1"));
    remoteID.basicID()->setRawValue(QStringLiteral("SN2"));
    QCOMPARE(basicSpy.count(), 1);
    QVERIFY(remoteID.basicIDValid());
}

void SettingsGroupsTest::savePathNeverWorkingDirectory()
{
    QTemporaryDir workingDir;
    QVERIFY(workingDir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDir.path()));

    AppSettings app;
    app.savePath()->setRawValue(QString());
    app.savePath()->setRawValue(QStringLiteral("relative/path"));
    QCOMPARE(app.missionSavePath(), QString());
    QCOMPARE(app.settingsSavePath(), QString());
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(QDir(workingDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(SettingsGroupsTest)
#include "SettingsGroupsTest.moc"
