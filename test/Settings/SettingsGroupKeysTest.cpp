#include "ADSBVehicleManagerSettings.h"
#include "APMMavlinkStreamRateSettings.h"
#include "FlyViewSettings.h"
#include "GimbalControllerSettings.h"
#include "JoystickManagerSettings.h"
#include "JoystickSettings.h"
#include "MapsSettings.h"
#include "OfflineMapsSettings.h"
#include "PlanViewSettings.h"
#include "SettingsManager.h"
#include "SettingsTestSupport.h"
#include "UpdateSettings.h"
#include "VideoSettings.h"
#include "Viewer3DSettings.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>

// The ADS-B, maps, 3D viewer, update, stream-rate, fly-view, gimbal, plan-view,
// offline-map, joystick and video groups: every key's default from a fresh settings
// file, and a changed value that survives the trip through the file into a new group.
class SettingsGroupKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsAndRoundTrip_data();
    void defaultsAndRoundTrip();
    void keysCovered();

    void streamRateRequests_data();
    void streamRateRequests();

    void joystickPaths();
    void enumerations();

private:
    std::unique_ptr<FreshSettings> _settings;
};

namespace {

const QString kJoystickName = QStringLiteral("Pad");

struct Row {
    const char *group;
    const char *key;
    QVariant defaultValue;
    QVariant changed;
};

const QMap<QString, SettingsFactory> &factories()
{
    static const QMap<QString, SettingsFactory> map = {
        { "ADSBVehicleManager", [] { return new ADSBVehicleManagerSettings; } },
        { "APMMavlinkStreamRate", [] { return new APMMavlinkStreamRateSettings; } },
        { "FlyView", [] { return new FlyViewSettings; } },
        { "GimbalController", [] { return new GimbalControllerSettings; } },
        { "Joystick", [] { return new JoystickSettings(kJoystickName, 6, 16); } },
        { "JoystickManager", [] { return new JoystickManagerSettings; } },
        { "Maps", [] { return new MapsSettings; } },
        { "OfflineMaps", [] { return new OfflineMapsSettings; } },
        { "PlanView", [] { return new PlanViewSettings; } },
        { "Update", [] { return new UpdateSettings; } },
        { "Video", [] { return new VideoSettings; } },
        { "Viewer3D", [] { return new Viewer3DSettings; } },
    };
    return map;
}

QString settingsPath(const QString &group)
{
    return group == QLatin1String("Joystick") ? QStringLiteral("JoystickSettingsV2/") + kJoystickName : group;
}

const QString kWidgets = QStringLiteral("qrc:/qml/Zelvaro/FlightMap/Widgets/");

const QList<Row> &rows()
{
    static const QList<Row> list = {
        { "ADSBVehicleManager", "adsbServerConnectEnabled", false, true },
        { "ADSBVehicleManager", "adsbServerHostAddress", "127.0.0.1", "adsb.local" },
        { "ADSBVehicleManager", "adsbServerPort", "30003", "30004" },

        { "Maps", "maxCacheDiskSize", 1024u, 4096u },
        { "Maps", "maxCacheMemorySize", 128u, 256u },

        { "Viewer3D", "enabled", false, true },
        { "Viewer3D", "mapProvider", 0u, 0u },
        { "Viewer3D", "osmFilePath", QString(), "/data/city.osm" },
        { "Viewer3D", "buildingLevelHeight", 3.0, 4.5 },
        { "Viewer3D", "altitudeBias", 0.0, -12.5 },
        { "Viewer3D", "keepSceneAlive", true, false },

        { "Update", "updateCheckEnabled", true, false },
        { "Update", "updateChannel", 0u, 1u },
        { "Update", "allowSilentCritical", true, false },

        { "APMMavlinkStreamRate", "streamRateRawSensors", 2, 5 },
        { "APMMavlinkStreamRate", "streamRateExtendedStatus", 2, -1 },
        { "APMMavlinkStreamRate", "streamRateRCChannels", 2, 0 },
        { "APMMavlinkStreamRate", "streamRatePosition", 3, 10 },
        { "APMMavlinkStreamRate", "streamRateExtra1", 10, 50 },
        { "APMMavlinkStreamRate", "streamRateExtra2", 10, 100 },
        { "APMMavlinkStreamRate", "streamRateExtra3", 3, 1 },

        { "FlyView", "guidedMinimumAltitude", 2.0, 5.0 },
        { "FlyView", "guidedMaximumAltitude", 121.92, 60.0 },
        { "FlyView", "showLogReplayStatusBar", false, true },
        { "FlyView", "showAdditionalIndicatorsCompass", false, true },
        { "FlyView", "lockNoseUpCompass", false, true },
        { "FlyView", "maxGoToLocationDistance", 1000.0, 250.0 },
        { "FlyView", "forwardFlightGoToLocationLoiterRad", 80.0, 120.0 },
        { "FlyView", "goToLocationRequiresConfirmInGuided", true, false },
        { "FlyView", "keepMapCenteredOnVehicle", false, true },
        { "FlyView", "showSimpleCameraControl", false, true },
        { "FlyView", "showObstacleDistanceOverlay", false, true },
        { "FlyView", "updateHomePosition", false, true },
        { "FlyView", "instrumentQmlFile2", kWidgets + "HorizontalCompassAttitude.qml", kWidgets + "VerticalCompassAttitude.qml" },
        { "FlyView", "requestControlAllowTakeover", false, true },
        { "FlyView", "requestControlTimeout", 10u, 30u },
        { "FlyView", "enableAutomaticMissionPopups", true, false },

        { "GimbalController", "enableOnScreenControl", false, true },
        { "GimbalController", "clickAndDrag", false, true },
        { "GimbalController", "cameraVFov", 80u, 60u },
        { "GimbalController", "cameraHFov", 80u, 90u },
        { "GimbalController", "cameraSlideSpeed", 30u, 45u },
        { "GimbalController", "onScreenControlDeadzone", 5.0, 12.5 },
        { "GimbalController", "showAzimuthIndicatorOnMap", true, false },
        { "GimbalController", "toolbarIndicatorShowAzimuth", true, false },
        { "GimbalController", "toolbarIndicatorShowAcquireReleaseControl", false, true },
        { "GimbalController", "joystickButtonsSpeed", 20u, 35u },
        { "GimbalController", "enableKeyboardControl", false, true },
        { "GimbalController", "keyboardSpeed", 20u, 10u },
        { "GimbalController", "zoomMaxSpeed", 60u, 80u },
        { "GimbalController", "zoomMinSpeed", 5u, 2u },

        { "PlanView", "displayPresetsTabFirst", false, true },
        { "PlanView", "showMissionItemStatus", true, false },
        { "PlanView", "useConditionGate", false, true },
        { "PlanView", "takeoffItemNotRequired", true, false },
        { "PlanView", "allowMultipleLandingPatterns", true, false },
        { "PlanView", "showGimbalOnlyWhenSet", false, true },
        { "PlanView", "vtolTransitionDistance", 300.0, 450.0 },

        { "OfflineMaps", "minZoomLevelDownload", 13u, 10u },
        { "OfflineMaps", "maxZoomLevelDownload", 19u, 17u },
        { "OfflineMaps", "maxTilesForDownload", 100000u, 5000u },

        { "JoystickManager", "activeJoystickName", QString(), "Pad" },
        { "JoystickManager", "joystickEnabledVehiclesIds", QString(), "1,3" },

        { "Joystick", "calibrated", false, true },
        { "Joystick", "circleCorrection", false, true },
        { "Joystick", "useDeadband", true, false },
        { "Joystick", "negativeThrust", false, true },
        { "Joystick", "throttleSmoothing", false, true },
        { "Joystick", "axisFrequencyHz", 25.0, 50.0 },
        { "Joystick", "buttonFrequencyHz", 5.0, 2.5 },
        { "Joystick", "throttleModeCenterZero", false, true },
        { "Joystick", "transmitterMode", 2u, 1u },
        { "Joystick", "exponentialPct", 0.0, 20.0 },
        { "Joystick", "enableManualControlPitchExtension", false, true },
        { "Joystick", "enableManualControlRollExtension", false, true },
        { "Joystick", "additionalAxesFunction", 0u, 1u },
        { "Joystick", "enableAdditionalAxis1", false, true },
        { "Joystick", "enableAdditionalAxis2", false, true },
        { "Joystick", "enableAdditionalAxis3", false, true },
        { "Joystick", "enableAdditionalAxis4", false, true },
        { "Joystick", "enableAdditionalAxis5", false, true },
        { "Joystick", "enableAdditionalAxis6", false, true },

        { "Video", "videoSource", "Video Stream Disabled", "RTSP Video Stream" },
        { "Video", "udpUrl", "0.0.0.0:5600", "0.0.0.0:5601" },
        { "Video", "tcpUrl", QString(), "192.168.143.200:3001" },
        { "Video", "rtspUrl", QString(), "rtsp://192.168.42.1:554/live" },
        { "Video", "whepUrl", QString(), "https://192.168.1.10:8889/cam/whep" },
        { "Video", "whepStunServer", QString(), "stun:stun.example.org:3478" },
        { "Video", "aspectRatio", 1.777777, 1.333333 },
        { "Video", "videoFit", 1u, 3u },
        { "Video", "gridLines", false, true },
        { "Video", "showRecControl", true, false },
        { "Video", "recordingFormat", 2u, 0u },
        { "Video", "maxVideoSize", 10240u, 2048u },
        { "Video", "enableStorageLimit", false, true },
        { "Video", "rtspTimeout", 8u, 3u },
        { "Video", "streamEnabled", true, false },
        { "Video", "disableWhenDisarmed", false, true },
        { "Video", "lowLatencyMode", false, true },
        { "Video", "rtpJitterLatencyMs", 80u, 200u },
        { "Video", "rtspAutoReconnect", true, false },
        { "Video", "forceVideoDecoder", 0u, 1u },
        { "Video", "forceCpuVideoPath", false, true },
        { "Video", "videoConversionElement", QString(), "videoconvert" },
        { "Video", "disablePixelAspectRatio", false, true },
    };
    return list;
}

} // namespace

void SettingsGroupKeysTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("SettingsGroupKeysTest"));
    // The metadata hook needs a manager; init() is not needed for a single group.
    QVERIFY(SettingsManager::instance());
}

void SettingsGroupKeysTest::init()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
}

void SettingsGroupKeysTest::cleanup()
{
    APMMavlinkStreamRateSettings::setDataStreamRequester({});
    _settings.reset();
}

void SettingsGroupKeysTest::defaultsAndRoundTrip_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("changed");
    for (const Row &row : rows()) {
        QTest::addRow("%s/%s", row.group, row.key) << QString::fromLatin1(row.group) << QString::fromLatin1(row.key)
                                                   << row.defaultValue << row.changed;
    }
}

void SettingsGroupKeysTest::defaultsAndRoundTrip()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, changed);

    if (key == QLatin1String("videoConversionElement") && !VideoSettings::isVideoConversionElementAvailable(changed.toString())) {
        QSKIP("GStreamer's videoconvert is not installed");
    }

    const QString path = settingsPath(group) + QChar('/') + key;
    // A single choice has nothing to change to.
    const bool roundTrip = changed != defaultValue;
    {
        std::unique_ptr<SettingsGroup> fresh(factories().value(group)());
        verifyDefaultThenChange(fresh.get(), key, defaultValue, changed);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    if (!roundTrip) {
        return;
    }

    // Read back from a copy of the file, so nothing cached in this process answers.
    QSettings settings;
    settings.sync();
    const QString copy = _settings->path(QStringLiteral("copy.ini"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(settings.fileName(), copy));
    verifyReread(factories().value(group), key, changed);

    // The file holds text; read it as the fact's own type (a float keeps float precision).
    std::unique_ptr<SettingsGroup> typed(factories().value(group)());
    QVariant stored = QSettings(copy, QSettings::IniFormat).value(path);
    QVERIFY2(stored.convert(settingsFact(typed.get(), key)->rawValue().metaType()) && sameValue(stored, changed),
             qPrintable(path));
}

// Every key of the resources has a row and an accessor; every accessor has a resource key.
void SettingsGroupKeysTest::keysCovered()
{
    for (auto it = factories().constBegin(); it != factories().constEnd(); ++it) {
        std::unique_ptr<SettingsGroup> group(it.value()());
        QSet<QString> properties;
        const QMetaObject *meta = group->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            if (QByteArray(meta->property(i).typeName()) == "Fact*") {
                properties.insert(QString::fromLatin1(meta->property(i).name()));
            }
        }
        QSet<QString> tabled;
        for (const Row &row : rows()) {
            if (it.key() == QLatin1String(row.group)) {
                tabled.insert(QString::fromLatin1(row.key));
            }
        }
        QCOMPARE(properties, tabled);

        QFile resource(QStringLiteral(":/json/%1.SettingsGroup.json").arg(it.key()));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        QSet<QString> resourceKeys;
        for (const QJsonValue &fact : QJsonDocument::fromJson(resource.readAll()).object().value("ZVR.MetaData.Facts").toArray()) {
            resourceKeys.insert(fact.toObject().value("name").toString());
        }
        // The save folder of videos has metadata only; no code reads it as a setting.
        resourceKeys.remove(QStringLiteral("videoSavePath"));
        QCOMPARE(resourceKeys, tabled);
    }
}

void SettingsGroupKeysTest::streamRateRequests_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("stream"); // -1: nothing is requested
    QTest::newRow("position at 5") << "streamRatePosition" << 5 << 6;
    QTest::newRow("raw sensors") << "streamRateRawSensors" << 1 << 1;
    QTest::newRow("extended status") << "streamRateExtendedStatus" << 4 << 2;
    QTest::newRow("rc channels") << "streamRateRCChannels" << 0 << 3;
    QTest::newRow("extra1 at 50") << "streamRateExtra1" << 50 << 10;
    QTest::newRow("extra2 at 100") << "streamRateExtra2" << 100 << 11;
    QTest::newRow("extra3") << "streamRateExtra3" << 7 << 12;
    QTest::newRow("controlled by vehicle") << "streamRatePosition" << -1 << -1;
    QTest::newRow("same value") << "streamRatePosition" << 3 << -1;
}

void SettingsGroupKeysTest::streamRateRequests()
{
    QFETCH(QString, key);
    QFETCH(int, rate);
    QFETCH(int, stream);

    QList<QPair<int, int>> requests;
    APMMavlinkStreamRateSettings::setDataStreamRequester([&requests](int s, quint16 r) { requests.append({ s, int(r) }); });
    APMMavlinkStreamRateSettings group;
    QVERIFY(requests.isEmpty()); // reading the stored values requests nothing
    settingsFact(&group, key)->setRawValue(rate);
    QCOMPARE(settingsFact(&group, key)->rawValue().toInt(), rate);
    if (stream < 0) {
        QVERIFY(requests.isEmpty());
    } else {
        QCOMPARE(requests, (QList<QPair<int, int>>{ { stream, rate } }));
    }
}

void SettingsGroupKeysTest::joystickPaths()
{
    JoystickSettings six(QStringLiteral("Pad"), 6, 16);
    JoystickSettings twelve(QStringLiteral("Stick"), 12, 32);
    JoystickSettings nested(QStringLiteral("Vendor/Pad"), 4, 8);
    six.transmitterMode()->setRawValue(1);
    twelve.transmitterMode()->setRawValue(3);
    nested.calibrated()->setRawValue(true);

    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("JoystickSettingsV2/Pad/transmitterMode")).toUInt(), 1u);
    QCOMPARE(settings.value(QStringLiteral("JoystickSettingsV2/Stick/transmitterMode")).toUInt(), 3u);
    QCOMPARE(settings.value(QStringLiteral("JoystickSettingsV2/Vendor/Pad/calibrated")).toBool(), true);

    // The same name finds the same values; axis counts change nothing of the metadata.
    JoystickSettings again(QStringLiteral("Pad"), 12, 40);
    QCOMPARE(again.transmitterMode()->rawValue().toUInt(), 1u);
    QCOMPARE(again.axisFrequencyHz()->rawMax(), six.axisFrequencyHz()->rawMax());
    QCOMPARE(again.exponentialPct()->cookedUserMax().toDouble(), 50.0);
    QCOMPARE(again.additionalAxesFunction()->shortDescription(),
             QStringLiteral("Function for additional axes (manual control or RC override)"));
    QCOMPARE(again.userVisible(), true);
}

void SettingsGroupKeysTest::enumerations()
{
    UpdateSettings update;
    QCOMPARE(update.updateChannel()->enumStrings(), QStringList({ "Stable", "Dev" }));
    QCOMPARE(int(UpdateSettings::Dev), 1);

    APMMavlinkStreamRateSettings rates;
    QCOMPARE(rates.streamRateExtra3()->enumStrings().size(), 14);
    QCOMPARE(rates.streamRateExtra3()->enumStrings().first(), QStringLiteral("Controlled By Vehicle"));
    QCOMPARE(rates.streamRateExtra3()->enumValues().first().toInt(), -1);
    QCOMPARE(rates.streamRateExtra3()->enumValues().last().toInt(), 100);

    MapsSettings maps;
    QVERIFY(maps.maxCacheMemorySize()->zvrRebootRequired());
    QCOMPARE(maps.maxCacheDiskSize()->rawMax().toUInt(), 262144u);

    FlyViewSettings flyView;
    QCOMPARE(flyView.instrumentQmlFile2()->enumValues().size(), 3);
    // A panel file that the resources do not ship is never loaded.
    flyView.instrumentQmlFile2()->setRawValue(QStringLiteral("file:///tmp/panel.qml"));
    QCOMPARE(flyView.instrumentQmlFile2()->rawValue().toString(), kWidgets + "HorizontalCompassAttitude.qml");
}

QTEST_GUILESS_MAIN(SettingsGroupKeysTest)
#include "SettingsGroupKeysTest.moc"
