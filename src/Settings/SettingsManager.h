#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ADSBVehicleManagerSettings.h"
#include "APMMavlinkStreamRateSettings.h"
#include "AppSettings.h"
#include "AutoConnectSettings.h"
#include "BatteryIndicatorSettings.h"
#include "FirmwareUpgradeSettings.h"
#include "FlightMapSettings.h"
#include "FlightModeSettings.h"
#include "FlyViewSettings.h"
#include "GimbalControllerSettings.h"
#include "JoystickManagerSettings.h"
#include "LogManagerSettings.h"
#include "LogViewerSettings.h"
#include "MapsSettings.h"
#include "MavlinkActionsSettings.h"
#include "MavlinkSettings.h"
#include "MerovoSettings.h"
#include "NTRIPSettings.h"
#include "OfflineMapsSettings.h"
#include "PlanViewSettings.h"
#include "RTKSettings.h"
#include "RemoteIDSettings.h"
#include "UnitsSettings.h"
#include "UpdateSettings.h"
#include "VideoSettings.h"
#include "Viewer3DSettings.h"

class FactMetaData;

// Process-wide owner of the settings groups, and the hook through which override
// files and the core plugin adjust every setting's metadata.
class SettingsManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QObject *adsbVehicleManagerSettings READ adsbVehicleManagerSettings CONSTANT)
    Q_PROPERTY(QObject *apmMavlinkStreamRateSettings READ apmMavlinkStreamRateSettings CONSTANT)
    Q_PROPERTY(QObject *appSettings READ appSettings CONSTANT)
    Q_PROPERTY(QObject *autoConnectSettings READ autoConnectSettings CONSTANT)
    Q_PROPERTY(QObject *batteryIndicatorSettings READ batteryIndicatorSettings CONSTANT)
    Q_PROPERTY(QObject *mavlinkActionsSettings READ mavlinkActionsSettings CONSTANT)
    Q_PROPERTY(QObject *firmwareUpgradeSettings READ firmwareUpgradeSettings CONSTANT)
    Q_PROPERTY(QObject *flightMapSettings READ flightMapSettings CONSTANT)
    Q_PROPERTY(QObject *flightModeSettings READ flightModeSettings CONSTANT)
    Q_PROPERTY(QObject *flyViewSettings READ flyViewSettings CONSTANT)
    Q_PROPERTY(QObject *gimbalControllerSettings READ gimbalControllerSettings CONSTANT)
    Q_PROPERTY(QObject *mapsSettings READ mapsSettings CONSTANT)
    Q_PROPERTY(QObject *offlineMapsSettings READ offlineMapsSettings CONSTANT)
    Q_PROPERTY(QObject *planViewSettings READ planViewSettings CONSTANT)
    Q_PROPERTY(QObject *remoteIDSettings READ remoteIDSettings CONSTANT)
    Q_PROPERTY(QObject *merovoSettings READ merovoSettings CONSTANT)
    Q_PROPERTY(QObject *rtkSettings READ rtkSettings CONSTANT)
    Q_PROPERTY(QObject *unitsSettings READ unitsSettings CONSTANT)
    Q_PROPERTY(QObject *ntripSettings READ ntripSettings CONSTANT)
    Q_PROPERTY(QObject *videoSettings READ videoSettings CONSTANT)
    Q_PROPERTY(QObject *mavlinkSettings READ mavlinkSettings CONSTANT)
    Q_PROPERTY(QObject *joystickManagerSettings READ joystickManagerSettings CONSTANT)
    Q_PROPERTY(QObject *logManagerSettings READ logManagerSettings CONSTANT)
    Q_PROPERTY(QObject *logViewerSettings READ logViewerSettings CONSTANT)
    Q_PROPERTY(QObject *viewer3DSettings READ viewer3DSettings CONSTANT)
    Q_PROPERTY(QObject *updateSettings READ updateSettings CONSTANT)

public:
    static SettingsManager *instance();

    // Creates every settings group and reads the override files; called once at start-up.
    void init();

    AppSettings *appSettings() const { return _appSettings; }
    AutoConnectSettings *autoConnectSettings() const { return _autoConnectSettings; }
    BatteryIndicatorSettings *batteryIndicatorSettings() const { return _batteryIndicatorSettings; }
    MavlinkActionsSettings *mavlinkActionsSettings() const { return _mavlinkActionsSettings; }
    FirmwareUpgradeSettings *firmwareUpgradeSettings() const { return _firmwareUpgradeSettings; }
    FlightMapSettings *flightMapSettings() const { return _flightMapSettings; }
    FlightModeSettings *flightModeSettings() const { return _flightModeSettings; }
    RemoteIDSettings *remoteIDSettings() const { return _remoteIDSettings; }
    MerovoSettings *merovoSettings() const { return _merovoSettings; }
    RTKSettings *rtkSettings() const { return _rtkSettings; }
    UnitsSettings *unitsSettings() const { return _unitsSettings; }
    NTRIPSettings *ntripSettings() const { return _ntripSettings; }
    MavlinkSettings *mavlinkSettings() const { return _mavlinkSettings; }
    LogManagerSettings *logManagerSettings() const { return _logManagerSettings; }
    LogViewerSettings *logViewerSettings() const { return _logViewerSettings; }
    ADSBVehicleManagerSettings *adsbVehicleManagerSettings() const { return _adsbVehicleManagerSettings; }
    APMMavlinkStreamRateSettings *apmMavlinkStreamRateSettings() const { return _apmMavlinkStreamRateSettings; }
    FlyViewSettings *flyViewSettings() const { return _flyViewSettings; }
    GimbalControllerSettings *gimbalControllerSettings() const { return _gimbalControllerSettings; }
    MapsSettings *mapsSettings() const { return _mapsSettings; }
    OfflineMapsSettings *offlineMapsSettings() const { return _offlineMapsSettings; }
    PlanViewSettings *planViewSettings() const { return _planViewSettings; }
    VideoSettings *videoSettings() const { return _videoSettings; }
    JoystickManagerSettings *joystickManagerSettings() const { return _joystickManagerSettings; }
    Viewer3DSettings *viewer3DSettings() const { return _viewer3DSettings; }
    UpdateSettings *updateSettings() const { return _updateSettings; }

    static void adjustSettingMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible);

    // The core plugin's customisation points. The application hands them over before init();
    // without them every group is visible and metadata passes unchanged.
    using GroupVisibleHook = std::function<bool(const QString &groupName)>;
    using MetaDataAdjustHook = std::function<void(const QString &settingsGroup, FactMetaData &metaData, bool &visible)>;
    void setCorePluginHooks(GroupVisibleHook groupVisible, MetaDataAdjustHook adjustMetaData);
    // Asks the manager's hook, if a manager exists.
    static bool settingsGroupVisible(const QString &groupName);

    // settings group path -> setting key -> override object
    using Overrides = QMap<QString, QMap<QString, QJsonObject>>;
    // Adds the overrides of one "*.settings" file; false with the reason when the file is
    // refused as a whole (entries of the wrong shape are skipped with a warning).
    static bool readSettingsFile(const QString &path, Overrides &overrides, QString &errorString);
    // Applies one override object to a setting's metadata.
    static void applyOverride(const QString &settingsGroup, const QJsonObject &override, FactMetaData &metaData,
                              bool &visible);

private:
    explicit SettingsManager(QObject *parent = nullptr);
    ~SettingsManager() override;

    void _loadSettingsFiles();
    static void _destroyInstance();

    AppSettings *_appSettings = nullptr;
    AutoConnectSettings *_autoConnectSettings = nullptr;
    BatteryIndicatorSettings *_batteryIndicatorSettings = nullptr;
    MavlinkActionsSettings *_mavlinkActionsSettings = nullptr;
    FirmwareUpgradeSettings *_firmwareUpgradeSettings = nullptr;
    FlightMapSettings *_flightMapSettings = nullptr;
    FlightModeSettings *_flightModeSettings = nullptr;
    RemoteIDSettings *_remoteIDSettings = nullptr;
    MerovoSettings *_merovoSettings = nullptr;
    RTKSettings *_rtkSettings = nullptr;
    UnitsSettings *_unitsSettings = nullptr;
    NTRIPSettings *_ntripSettings = nullptr;
    MavlinkSettings *_mavlinkSettings = nullptr;
    LogManagerSettings *_logManagerSettings = nullptr;
    LogViewerSettings *_logViewerSettings = nullptr;
    ADSBVehicleManagerSettings *_adsbVehicleManagerSettings = nullptr;
    APMMavlinkStreamRateSettings *_apmMavlinkStreamRateSettings = nullptr;
    FlyViewSettings *_flyViewSettings = nullptr;
    GimbalControllerSettings *_gimbalControllerSettings = nullptr;
    MapsSettings *_mapsSettings = nullptr;
    OfflineMapsSettings *_offlineMapsSettings = nullptr;
    PlanViewSettings *_planViewSettings = nullptr;
    VideoSettings *_videoSettings = nullptr;
    JoystickManagerSettings *_joystickManagerSettings = nullptr;
    Viewer3DSettings *_viewer3DSettings = nullptr;
    UpdateSettings *_updateSettings = nullptr;

    Overrides _overrides;
    GroupVisibleHook _groupVisibleHook;
    MetaDataAdjustHook _metaDataAdjustHook;
};
