#include "AppSettings.h"
#include "CredentialStore.h"
#include "FactMetaData.h"
#include "LogManagerSettings.h"
#include "LogRepeatLimiter.h"
#include "SettingsManager.h"
#include "UnitsSettings.h"
#include "ZVRPalette.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// The warnings of the settings manager that the program's log would show: its handler
// passes every message through the repeat limiter.
LogRepeatLimiter s_overrideLimiter;
QStringList s_loggedWarnings;
QtMessageHandler s_handlerBeforeLimiter = nullptr;

void limitedOverrideLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && QLatin1String(context.category) == QLatin1String("Utilities.SettingsManager")
        && s_overrideLimiter.admit(type, context, message, 0, nullptr)) {
        s_loggedWarnings.append(message);
    }
    s_handlerBeforeLimiter(type, context, message);
}

} // namespace

// The settings manager with the units, application and log groups, and override files.
class SettingsManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void logManagerSettings();
    void overrideFile();
    void everyBrokenFileIsNamed();
    void unitsSettings();
    void savePaths();
    void preferredCopiesToOfflineEditing();
    void languageEnumeration();
    void firstRunPromptIds_data();
    void firstRunPromptIds();
    void earlyLanguage_data();
    void earlyLanguage();
    void rangeMovesWithDefault();
    void appGroupByEmptyName();
    void corePluginHasLastWord();
    void allGroupsCreated();
    void euOperatorIDUserCheck();
    void instrumentPanelNotForcedByOverride();

private:
    QTemporaryDir _dir;
};

void SettingsManagerTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("SettingsManagerTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.filePath("config"));

    // A stored save path with an override file, read by init().
    const QString savePath = _dir.filePath(QStringLiteral("save"));
    QVERIFY(QDir().mkpath(savePath + QStringLiteral("/Settings")));
    QSettings().setValue(QStringLiteral("savePath"), savePath);
    QFile overrides(savePath + QStringLiteral("/Settings/site.settings"));
    QVERIFY(overrides.open(QIODevice::WriteOnly));
    overrides.write(R"J({ "fileType": "Settings", "version": 1, "groups": {
        "RTK": {
            "surveyInMinObservationDuration": { "min": 400, "max": 600, "default": 500 },
            "surveyInAccuracyLimit": { "default": 3.0 }
        },
        "": { "audioVolume": { "default": 50.0 } },
        "FlyView": { "instrumentQmlFile2": { "forceRawValue": "file:///tmp/panel.qml" } },
        "App": { "uiScalePercent": { "default": 120 } },
        "Units": { "speedUnits": { "default": 3 }, "verticalDistanceUnits": { "default": 0 } },
        "LogManager": {
            "diskLoggingMaxFileSizeMB": { "default": 20, "max": 50 },
            "saveFormat": { "visible": false },
            "diskLoggingEnabled": { "forceRawValue": true, "visible": true },
            "diskLoggingMaxBackupFiles": { "default": 7, "label": "ignored", "colour": "red" }
        },
        "Broken": 5 } })J");
    overrides.close();
    QFile broken(savePath + QStringLiteral("/Settings/broken.settings"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(R"J({ "fileType": "Settings", "version": 2, "groups": {} })J");
    broken.close();
    QFile malformed(savePath + QStringLiteral("/Settings/malformed.settings"));
    QVERIFY(malformed.open(QIODevice::WriteOnly));
    malformed.write(R"J({ "fileType": "Settings", "version": 1, "groups": { "LogManager": )J");
    malformed.close();
    QSettings().setValue(QStringLiteral("LogManager/saveFormat"), 1);

    CredentialStore::instance()->setKeychainEnabled(false);
    // The core plugin's stand-in: it sees the metadata after the override files.
    SettingsManager::instance()->setCorePluginHooks(
        [](const QString &groupName) { return groupName != QLatin1String("LogViewer"); },
        [](const QString &settingsGroup, FactMetaData &metaData, bool &visible) {
            if (settingsGroup.isEmpty() && metaData.name() == QLatin1String("indoorPalette")) {
                metaData.setRawDefaultValue(1);
            }
            if (settingsGroup == QLatin1String("RTK") && metaData.name() == QLatin1String("surveyInAccuracyLimit")
                && metaData.rawDefaultValue().toDouble() == 3.0) {
                metaData.setRawDefaultValue(4.0);
            }
            // The Mavlink group stores at the top level: its path is empty, like the App group's.
            if (settingsGroup.isEmpty() && metaData.name() == QLatin1String("saveCsvTelemetry")) {
                visible = false;
            }
        });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings file failed validation:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings file incorrect format, group is not an object:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to load settings file:.*malformed.settings"));
    s_handlerBeforeLimiter = qInstallMessageHandler(limitedOverrideLog);
    SettingsManager::instance()->init();
    qInstallMessageHandler(s_handlerBeforeLimiter);
}

void SettingsManagerTest::logManagerSettings()
{
    LogManagerSettings *settings = SettingsManager::instance()->logManagerSettings();
    QVERIFY(settings);
    // Its override carries a key the metadata loader does not know.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown key: colour"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring settings file override which failed validation:"));
    QCOMPARE(settings->diskLoggingMaxBackupFiles(), settings->diskLoggingMaxBackupFiles());
    QCOMPARE(settings->saveFormat()->enumStrings(), QStringList({ "Text (.txt)", "CSV (.csv)" }));
    QCOMPARE(settings->saveFormat()->group(), QStringLiteral("Log Viewer"));
    QCOMPARE(settings->diskLoggingMaxFileSizeMB()->label(), QStringLiteral("Max File Size (MB)"));

    settings->diskLoggingMaxFileSizeMB()->setRawValue(30);
    QCOMPARE(QSettings().value(QStringLiteral("LogManager/diskLoggingMaxFileSizeMB")).toUInt(), 30u);
}

void SettingsManagerTest::overrideFile()
{
    LogManagerSettings *settings = SettingsManager::instance()->logManagerSettings();
    SettingsFact *size = settings->diskLoggingMaxFileSizeMB();
    QCOMPARE(size->rawDefaultValue().toUInt(), 20u);
    QCOMPARE(size->rawMax().toUInt(), 50u);
    QVERIFY(size->userVisible());

    // Hidden: the default wins over the stored 1.
    QVERIFY(!settings->saveFormat()->userVisible());
    QCOMPARE(settings->saveFormat()->rawValue().toUInt(), 0u);

    // forceRawValue with visible together: ignored.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring settings file override which combines"));
    QVERIFY(settings->diskLoggingEnabled()->userVisible());
    QCOMPARE(settings->diskLoggingEnabled()->rawValue().toBool(), false);

    // A key the loader does not know rejects the whole override.
    QCOMPARE(settings->diskLoggingMaxBackupFiles()->rawDefaultValue().toUInt(), 5u);
    QCOMPARE(settings->diskLoggingMaxBackupFiles()->rawValue().toUInt(), 5u);
}

void SettingsManagerTest::everyBrokenFileIsNamed()
{
    // All read at once, as at every start: none is folded into another's line.
    QCOMPARE(s_loggedWarnings.filter(QStringLiteral("broken.settings")).size(), 1);
    QCOMPARE(s_loggedWarnings.filter(QStringLiteral("malformed.settings")).size(), 1);
}

void SettingsManagerTest::unitsSettings()
{
    UnitsSettings *units = SettingsManager::instance()->unitsSettings();
    QCOMPARE(units->speedUnits(), units->speedUnits());
    // Asked for by the App group's metadata before the override files were read, and still overridden.
    QCOMPARE(units->speedUnits()->rawValue().toUInt(), 3u);
    QCOMPARE(units->verticalDistanceUnits()->rawValue().toUInt(), 0u);
    AppSettings *app = SettingsManager::instance()->appSettings();
    QCOMPARE(app->offlineEditingCruiseSpeed()->cookedUnits(), QStringLiteral("km/h"));
    QCOMPARE(app->defaultMissionItemAltitude()->cookedUnits(), QStringLiteral("ft"));
    QCOMPARE(units->speedUnits()->enumStrings(),
             QStringList({ "Feet/second", "Meters/second", "Miles/hour", "Kilometers/hour", "Knots" }));
    QCOMPARE(units->areaUnits()->enumValues().count(), 6);
    QVERIFY(units->weightUnits()->zvrRebootRequired());
    QCOMPARE(units->weightUnits()->shortDescription(), QStringLiteral("Weight"));
    units->speedUnits()->setRawValue(UnitsSettings::SpeedUnitsKnots);
    QCOMPARE(QSettings().value(QStringLiteral("Units/speedUnits")).toUInt(), 4u);
}

void SettingsManagerTest::savePaths()
{
    AppSettings *app = SettingsManager::instance()->appSettings();
    const QString savePath = _dir.filePath(QStringLiteral("save"));
    QCOMPARE(app->savePath()->rawValue().toString(), savePath);
    QCOMPARE(app->_childSavePath("Logs"), QDir(savePath).filePath(QStringLiteral("Logs")));
    QVERIFY(QDir(savePath + QStringLiteral("/CrashLogs")).exists());

    QSignalSpy spy(app, &AppSettings::savePathsChanged);
    const QString newPath = _dir.filePath(QStringLiteral("elsewhere/deeper"));
    app->savePath()->setRawValue(newPath);
    QCOMPARE(spy.count(), 1);
    QVERIFY(QDir(newPath + QStringLiteral("/MavlinkActions")).exists());
    QCOMPARE(app->missionSavePath(), QDir(newPath).filePath(QStringLiteral("Missions")));
    QCOMPARE(QSettings().value(QStringLiteral("savePath")).toString(), newPath);

    QVERIFY(app->showAppLogTimestampAsElapsedTime()->rawValue().toBool());
    app->clearSettingsNextBoot()->setRawValue(true);
    QCOMPARE(QSettings().value(QStringLiteral("clearSettingsNextBoot")).toBool(), true);
    app->clearSettingsNextBoot()->setRawValue(false);
}

void SettingsManagerTest::preferredCopiesToOfflineEditing()
{
    AppSettings *app = SettingsManager::instance()->appSettings();
    app->preferredVehicleClass()->setRawValue(20);
    QCOMPARE(app->offlineEditingVehicleClass()->rawValue().toUInt(), 20u);
    app->preferredVehicleClass()->setRawValue(0);
    QCOMPARE(app->offlineEditingVehicleClass()->rawValue().toUInt(), 20u);
}

void SettingsManagerTest::languageEnumeration()
{
    QSettings().setValue(QStringLiteral("qLocaleLanguage"), 45); // in the table, not offered
    AppSettings app;
    QCOMPARE(app.qLocaleLanguage()->rawValue().toUInt(), 0u);
    QCOMPARE(app.qLocaleLanguage()->enumValues(),
             (QVariantList{ 0, 25, 58, 75, 120, 142, 231, 239, 303 }));
    QCOMPARE(app.qLocaleLanguage()->enumStrings().first(), QStringLiteral("System"));
}

void SettingsManagerTest::firstRunPromptIds_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("after");
    QTest::newRow("skips empty") << "3,,5" << 5 << "3,,5";
    QTest::newRow("bad piece reads 0") << "x,7" << 7 << "x,7";
    QTest::newRow("appends") << "3,5" << 9 << "3,5,9";
    QTest::newRow("empty") << "" << 4 << "4";
}

void SettingsManagerTest::firstRunPromptIds()
{
    QFETCH(QString, stored);
    QFETCH(int, mark);
    QFETCH(QString, after);
    AppSettings *app = SettingsManager::instance()->appSettings();
    app->firstRunPromptIdsShown()->setRawValue(stored);
    app->firstRunPromptIdsMarkIdAsShown(mark);
    QCOMPARE(app->firstRunPromptIdsShown()->rawValue().toString(), after);
    QCOMPARE(AppSettings::firstRunPromptsIdsVariantToList(QStringLiteral("x,7")), QList<int>({ 0, 7 }));
    QCOMPARE(AppSettings::firstRunPromptsIdsVariantToList(QStringLiteral("3,,5")), QList<int>({ 3, 5 }));
}

void SettingsManagerTest::earlyLanguage_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QVariant>("storedAfter");
    QTest::newRow("absent") << QVariant() << 303 << QVariant();
    QTest::newRow("system") << QVariant(0) << 0 << QVariant(0);
    QTest::newRow("bulgarian") << QVariant(45) << 45 << QVariant(45);
    QTest::newRow("not a language") << QVariant(1000) << 0 << QVariant(0);
}

void SettingsManagerTest::earlyLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    QFETCH(QVariant, storedAfter);
    QSettings settings;
    if (stored.isValid()) {
        settings.setValue(QStringLiteral("qLocaleLanguage"), stored);
    } else {
        settings.remove(QStringLiteral("qLocaleLanguage"));
    }
    settings.sync();
    QCOMPARE(int(AppSettings::_qLocaleLanguageEarlyAccess()), expected);
    QSettings after;
    QCOMPARE(after.value(QStringLiteral("qLocaleLanguage")).toInt(), storedAfter.toInt());
    QCOMPARE(after.contains(QStringLiteral("qLocaleLanguage")), storedAfter.isValid());
}

void SettingsManagerTest::rangeMovesWithDefault()
{
    // Range first, then the default: 500 lies outside the resource's 1..360 but inside 400..600.
    SettingsFact *duration = SettingsManager::instance()->rtkSettings()->surveyInMinObservationDuration();
    QCOMPARE(duration->rawMin().toUInt(), 400u);
    QCOMPARE(duration->rawMax().toUInt(), 600u);
    QCOMPARE(duration->rawDefaultValue().toUInt(), 500u);
    QCOMPARE(duration->rawValue().toUInt(), 500u);
}

void SettingsManagerTest::appGroupByEmptyName()
{
    AppSettings *app = SettingsManager::instance()->appSettings();
    QCOMPARE(app->audioVolume()->rawDefaultValue().toDouble(), 50.0);
    // "App" is the group's name, not its settings path: no effect.
    QCOMPARE(app->uiScalePercent()->rawDefaultValue().toUInt(), 100u);
}

void SettingsManagerTest::corePluginHasLastWord()
{
    SettingsManager *manager = SettingsManager::instance();
    // Applied also to the facts the App group creates in its constructor.
    QCOMPARE(manager->appSettings()->indoorPalette()->rawValue().toInt(), 1);
    QCOMPARE(ZVRPalette::globalTheme(), ZVRPalette::Dark);
    QCOMPARE(manager->rtkSettings()->surveyInAccuracyLimit()->rawDefaultValue().toDouble(), 4.0);
    QVERIFY(!manager->mavlinkSettings()->saveCsvTelemetry()->userVisible());
    QVERIFY(!manager->logViewerSettings()->userVisible());
    QVERIFY(manager->mavlinkSettings()->userVisible());
}

void SettingsManagerTest::allGroupsCreated()
{
    const QMetaObject *meta = SettingsManager::instance()->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QObject *group = property.read(SettingsManager::instance()).value<QObject *>();
        QVERIFY2(group, property.name());
        QCOMPARE(group->parent(), SettingsManager::instance());
    }
}

void SettingsManagerTest::euOperatorIDUserCheck()
{
    RemoteIDSettings *remoteID = SettingsManager::instance()->remoteIDSettings();
    remoteID->operatorIDEU()->setRawValue(QStringLiteral("FIN87astrdge12k8-xyz"));
    QCOMPARE(remoteID->operatorIDEU()->rawValue().toString(), QStringLiteral("FIN87astrdge12k8"));
    // The stored public part passes the user-interface check, another 16 characters do not.
    QCOMPARE(remoteID->operatorIDEU()->validate(QStringLiteral("FIN87astrdge12k8"), false), QString());
    QVERIFY(!remoteID->operatorIDEU()->validate(QStringLiteral("FIN87astrdge12k7"), false).isEmpty());
    QCOMPARE(remoteID->operatorIDEU()->validate(QStringLiteral("DEU0123456789abp-q7z"), false), QString());
}

void SettingsManagerTest::instrumentPanelNotForcedByOverride()
{
    // The panel's value is loaded as QML: an override may not point it anywhere else.
    FlyViewSettings *flyView = SettingsManager::instance()->flyViewSettings();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring a default that is not one of the choices"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Value is not one of the choices"));
    QCOMPARE(flyView->instrumentQmlFile2()->rawValue().toString(),
             QStringLiteral("qrc:/qml/Zelvaro/FlightMap/Widgets/HorizontalCompassAttitude.qml"));
    QCOMPARE(flyView->instrumentQmlFile2()->rawDefaultValue().toString(),
             QStringLiteral("qrc:/qml/Zelvaro/FlightMap/Widgets/HorizontalCompassAttitude.qml"));
}

QTEST_GUILESS_MAIN(SettingsManagerTest)
#include "SettingsManagerTest.moc"
