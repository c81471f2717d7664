#pragma once

#include "SettingsGroup.h"

#include <QtCore/QLocale>
#include <QtQml/qqmlregistration.h>

// The application-wide preferences; stored at the top level of the settings file.
class AppSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit AppSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(preferredFirmwareClass)
    DEFINE_SETTINGFACT(preferredVehicleClass)
    DEFINE_SETTINGFACT(offlineEditingFirmwareClass)
    DEFINE_SETTINGFACT(offlineEditingVehicleClass)
    DEFINE_SETTINGFACT(offlineEditingCruiseSpeed)
    DEFINE_SETTINGFACT(offlineEditingHoverSpeed)
    DEFINE_SETTINGFACT(offlineEditingAscentSpeed)
    DEFINE_SETTINGFACT(offlineEditingDescentSpeed)
    DEFINE_SETTINGFACT(batteryPercentRemainingAnnounce)
    DEFINE_SETTINGFACT(defaultMissionItemAltitude)
    DEFINE_SETTINGFACT(audioMuted)
    DEFINE_SETTINGFACT(audioVolume)
    DEFINE_SETTINGFACT(virtualJoystick)
    DEFINE_SETTINGFACT(virtualJoystickAutoCenterThrottle)
    DEFINE_SETTINGFACT(virtualJoystickLeftHandedMode)
    DEFINE_SETTINGFACT(gstDebugLevel)
    DEFINE_SETTINGFACT(useChecklist)
    DEFINE_SETTINGFACT(enforceChecklist)
    DEFINE_SETTINGFACT(enableMultiVehiclePanel)
    DEFINE_SETTINGFACT(uiScalePercent)
    DEFINE_SETTINGFACT(indoorPalette)
    DEFINE_SETTINGFACT(savePath)
    DEFINE_SETTINGFACT(androidDontSaveToSDCard)
    DEFINE_SETTINGFACT(tiandituToken)
    DEFINE_SETTINGFACT(mapboxToken)
    DEFINE_SETTINGFACT(mapboxAccount)
    DEFINE_SETTINGFACT(mapboxStyle)
    DEFINE_SETTINGFACT(esriToken)
    DEFINE_SETTINGFACT(customURL)
    DEFINE_SETTINGFACT(vworldToken)
    DEFINE_SETTINGFACT(openaipToken)
    DEFINE_SETTINGFACT(linzToken)
    DEFINE_SETTINGFACT(followTarget)
    DEFINE_SETTINGFACT(qLocaleLanguage)
    DEFINE_SETTINGFACT(clearSettingsNextBoot)
    DEFINE_SETTINGFACT(disableAllPersistence)
    DEFINE_SETTINGFACT(firstRunPromptIdsShown)
    DEFINE_SETTINGFACT(favoriteParameters)
    DEFINE_SETTINGFACT(showAppLogTimestampAsElapsedTime)

    Q_PROPERTY(QString missionSavePath READ missionSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString parameterSavePath READ parameterSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString telemetrySavePath READ telemetrySavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString logSavePath READ logSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString videoSavePath READ videoSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString photoSavePath READ photoSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString crashSavePath READ crashSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString mavlinkActionsSavePath READ mavlinkActionsSavePath NOTIFY savePathsChanged)
    Q_PROPERTY(QString settingsSavePath READ settingsSavePath NOTIFY savePathsChanged)

    Q_PROPERTY(QString planFileExtension MEMBER planFileExtension CONSTANT)
    Q_PROPERTY(QString waypointsFileExtension MEMBER waypointsFileExtension CONSTANT)
    Q_PROPERTY(QString parameterFileExtension MEMBER parameterFileExtension CONSTANT)
    Q_PROPERTY(QString telemetryFileExtension MEMBER telemetryFileExtension CONSTANT)
    Q_PROPERTY(QString kmlFileExtension MEMBER kmlFileExtension CONSTANT)
    Q_PROPERTY(QString shpFileExtension MEMBER shpFileExtension CONSTANT)
    Q_PROPERTY(QString logFileExtension MEMBER logFileExtension CONSTANT)
    Q_PROPERTY(QString tilesetFileExtension MEMBER tilesetFileExtension CONSTANT)
    Q_PROPERTY(QString settingsFileExtension MEMBER settingsFileExtension CONSTANT)

    QString missionSavePath() { return _childSavePath("Missions"); }
    QString parameterSavePath() { return _childSavePath("Parameters"); }
    QString telemetrySavePath() { return _childSavePath("Telemetry"); }
    QString logSavePath() { return _childSavePath("Logs"); }
    QString videoSavePath() { return _childSavePath("Video"); }
    QString photoSavePath() { return _childSavePath("Photo"); }
    QString crashSavePath() { return _childSavePath("CrashLogs"); }
    QString mavlinkActionsSavePath() { return _childSavePath("MavlinkActions"); }
    QString settingsSavePath() { return _childSavePath("Settings"); }

    // The save path joined with a subfolder name, or empty while the save path is unset
    // or missing; creates nothing.
    QString _childSavePath(const char *name);

    Q_INVOKABLE void firstRunPromptIdsMarkIdAsShown(int id);
    static QList<int> firstRunPromptsIdsVariantToList(const QVariant &firstRunPromptIds);
    static QVariant firstRunPromptsIdsListToVariant(const QList<int> &rgIds);

    // The metadata files a firmware image carries, beside the settings file; only the
    // paths are built, nothing is created.
    static QString cachedParameterMetaDataFile();
    static QString cachedAirframeMetaDataFile();

    // The stored language, readable before any settings group exists.
    static QLocale::Language _qLocaleLanguageEarlyAccess();

    static const QString settingsGroup;
    static const char *androidDontSaveToSDCardName;
    static const char *gstDebugLevelName;
    static const char *indoorPaletteName;
    static const char *qLocaleLanguageName;

    const QString planFileExtension = QStringLiteral("plan");
    const QString waypointsFileExtension = QStringLiteral("waypoints");
    const QString parameterFileExtension = QStringLiteral("params");
    const QString telemetryFileExtension = QStringLiteral("tlog");
    const QString kmlFileExtension = QStringLiteral("kml");
    const QString shpFileExtension = QStringLiteral("shp");
    const QString logFileExtension = QStringLiteral("ulg");
    const QString tilesetFileExtension = QStringLiteral("zvrtiledb");
    const QString settingsFileExtension = QStringLiteral("settings");

signals:
    void savePathsChanged();

private slots:
    void _indoorPaletteChanged();
    void _checkSavePathDirectories();
    void _qLocaleLanguageChanged();
};
