#include "SettingsManager.h"

#include "CredentialStore.h"
#include "FactMetaData.h"
#include "FactUnitsProvider.h"
#include "SettingsFact.h"
#include "JsonParsing.h"
#include "LogManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QMutex>

#include <memory>

ZVR_LOGGING_CATEGORY(SettingsManagerLog, "Utilities.SettingsManager")

namespace {
QMutex s_settingsManagerMutex;
SettingsManager *s_settingsManager = nullptr;
bool s_postRoutineAdded = false;
} // namespace

SettingsManager::SettingsManager(QObject *parent)
    : QObject(parent)
{
    // Every settings fact passes its metadata through the override files and the core plugin.
    SettingsFact::setMetaDataAdjuster(&SettingsManager::adjustSettingMetaData);
    // The log manager's disk log follows the settings once it starts.
    LogManager::setSettingsConnector(&LogManagerSettings::connectLogManager);
    qCDebug(SettingsManagerLog) << this;
}

SettingsManager::~SettingsManager()
{
    qCDebug(SettingsManagerLog) << this;
}

SettingsManager *SettingsManager::instance()
{
    QMutexLocker lock(&s_settingsManagerMutex);
    if (!s_settingsManager) {
        s_settingsManager = new SettingsManager();
        // Dies with the application object; a later call builds a fresh one.
        if (QCoreApplication::instance() && !s_postRoutineAdded) {
            s_postRoutineAdded = true;
            qAddPostRoutine(_destroyInstance);
        }
    }
    return s_settingsManager;
}

void SettingsManager::_destroyInstance()
{
    SettingsManager *manager = nullptr;
    {
        QMutexLocker lock(&s_settingsManagerMutex);
        manager = s_settingsManager;
        s_settingsManager = nullptr;
        s_postRoutineAdded = false;
    }
    delete manager;
}

void SettingsManager::init()
{
    if (_unitsSettings) {
        return;
    }
    _unitsSettings = new UnitsSettings(this);
    // Fact metadata converts to the user's units through these settings.
    FactUnitsProvider::install(_unitsSettings);
    // The App group's save path locates the override files, so it comes before them.
    _appSettings = new AppSettings(this);
    _loadSettingsFiles();
    // The App group's metadata asked for the units as it loaded: the overrides may change them.
    _unitsSettings->remakeFacts();
    _appSettings->reselectUnits();
    _autoConnectSettings = new AutoConnectSettings(this);
    _batteryIndicatorSettings = new BatteryIndicatorSettings(this);
    _mavlinkActionsSettings = new MavlinkActionsSettings(this);
    _firmwareUpgradeSettings = new FirmwareUpgradeSettings(this);
    _flightMapSettings = new FlightMapSettings(this);
    _flightModeSettings = new FlightModeSettings(this);
    _flyViewSettings = new FlyViewSettings(this);
    _gimbalControllerSettings = new GimbalControllerSettings(this);
    _mapsSettings = new MapsSettings(this);
    _offlineMapsSettings = new OfflineMapsSettings(this);
    _planViewSettings = new PlanViewSettings(this);
    _remoteIDSettings = new RemoteIDSettings(this);
    _merovoSettings = new MerovoSettings(this);
    _rtkSettings = new RTKSettings(this);
    _ntripSettings = new NTRIPSettings(this);
    _videoSettings = new VideoSettings(this);
    _mavlinkSettings = new MavlinkSettings(this);
    _joystickManagerSettings = new JoystickManagerSettings(this);
    _logManagerSettings = new LogManagerSettings(this);
    _logViewerSettings = new LogViewerSettings(this);
    _viewer3DSettings = new Viewer3DSettings(this);
    _updateSettings = new UpdateSettings(this);
    _adsbVehicleManagerSettings = new ADSBVehicleManagerSettings(this);
    _apmMavlinkStreamRateSettings = new APMMavlinkStreamRateSettings(this);
}

void SettingsManager::setCorePluginHooks(GroupVisibleHook groupVisible, MetaDataAdjustHook adjustMetaData)
{
    _groupVisibleHook = std::move(groupVisible);
    _metaDataAdjustHook = std::move(adjustMetaData);
}

bool SettingsManager::settingsGroupVisible(const QString &groupName)
{
    SettingsManager *manager = nullptr;
    {
        QMutexLocker lock(&s_settingsManagerMutex);
        manager = s_settingsManager;
    }
    return manager && manager->_groupVisibleHook ? manager->_groupVisibleHook(groupName) : true;
}

void SettingsManager::_loadSettingsFiles()
{
    const QString settingsPath = _appSettings->_childSavePath("Settings");
    if (settingsPath.isEmpty()) {
        // Never the working directory: without a usable save path no override is read.
        qCWarning(SettingsManagerLog) << "No usable save path; settings override files are not read";
        return;
    }
    const QDir settingsDir(settingsPath);
    if (!settingsDir.exists()) {
        qCWarning(SettingsManagerLog) << "Settings directory does not exist:" << settingsDir.absolutePath();
        return;
    }

    const QFileInfoList entries = settingsDir.entryInfoList({ QStringLiteral("*.%1").arg(QStringLiteral("settings")) },
                                                            QDir::Files, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile()) {
            continue;
        }
        const QString path = entry.absoluteFilePath();
        qCDebug(SettingsManagerLog) << "Loading settings file:" << path;
        QString errorString;
        if (!readSettingsFile(path, _overrides, errorString)) {
            // Without a line the log's repeat limiter tells these apart by their text, so
            // every broken file is named, not only the first.
            QMessageLogger(__FILE__, 0, Q_FUNC_INFO).warning(SettingsManagerLog()).noquote() << errorString;
        }
    }
}

bool SettingsManager::readSettingsFile(const QString &path, Overrides &overrides, QString &errorString)
{
    QJsonDocument document;
    QString readError;
    if (!JsonParsing::isJsonFile(path, document, readError) || !document.isObject()) {
        errorString = QStringLiteral("Failed to load settings file: %1 %2").arg(path, readError);
        return false;
    }
    const QJsonObject root = document.object();
    int version = 0;
    if (!JsonParsing::validateInternalZVRJsonFile(root, QStringLiteral("Settings"), 1, 1, version, readError)) {
        errorString = QStringLiteral("Settings file failed validation: %1 %2").arg(path, readError);
        return false;
    }
    static const QList<JsonParsing::KeyValidateInfo> rootKeys = {
        { "groups", QJsonValue::Object, true },
    };
    if (!JsonParsing::validateKeys(root, rootKeys, readError)) {
        errorString = QStringLiteral("Settings file incorrect format: %1 %2").arg(path, readError);
        return false;
    }

    const QJsonObject groups = root.value(QStringLiteral("groups")).toObject();
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        qCDebug(SettingsManagerLog) << "  Loading settings group:" << group.key();
        if (!group.value().isObject()) {
            qCWarning(SettingsManagerLog) << "Settings file incorrect format, group is not an object:" << path << group.key();
            continue;
        }
        const QJsonObject settings = group.value().toObject();
        for (auto setting = settings.constBegin(); setting != settings.constEnd(); ++setting) {
            qCDebug(SettingsManagerLog) << "  Loading settings:" << group.key() << setting.key();
            if (!setting.value().isObject()) {
                qCWarning(SettingsManagerLog) << "Settings file incorrect format, setting is not an object:" << path
                                              << group.key() << setting.key();
                continue;
            }
            overrides[group.key()][setting.key()] = setting.value().toObject();
        }
    }
    return true;
}

void SettingsManager::adjustSettingMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible)
{
    visible = true;

    SettingsManager *manager = nullptr;
    {
        QMutexLocker lock(&s_settingsManagerMutex);
        manager = s_settingsManager;
    }
    if (!manager) {
        qCWarning(SettingsManagerLog) << "SettingsManager instance not available";
        return;
    }

    const auto groupIt = manager->_overrides.constFind(settingsGroup);
    if (groupIt != manager->_overrides.constEnd()) {
        const auto settingIt = groupIt->constFind(metaData.name());
        if (settingIt != groupIt->constEnd()) {
            applyOverride(settingsGroup, *settingIt, metaData, visible);
        }
    }

    // The core plugin has the last word over the override files.
    if (manager->_metaDataAdjustHook) {
        manager->_metaDataAdjustHook(settingsGroup, metaData, visible);
    }
}

namespace {

// Override values may carry secrets (a forced token, a URL with a password).
QString loggable(const QVariant &value)
{
    return CredentialStore::mask(value.toString());
}

// The metadata refuses a minimum below the one it holds and falls back to the type's
// minimum; from there the requested one is accepted. So an override may widen the range.
void applyRawMin(FactMetaData &metaData, const QVariant &min)
{
    metaData.setRawMin(min);
    if (metaData.rawMin() != min) {
        metaData.setRawMin(min);
    }
}

void applyRawMax(FactMetaData &metaData, const QVariant &max)
{
    metaData.setRawMax(max);
    if (metaData.rawMax() != max) {
        metaData.setRawMax(max);
    }
}

} // namespace

void SettingsManager::applyOverride(const QString &settingsGroup, const QJsonObject &override, FactMetaData &metaData,
                                    bool &visible)
{
    const QString name = metaData.name();
    qCDebug(SettingsManagerLog) << "Applying settings file override for" << settingsGroup << name;

    QJsonObject metaDataJson = override;
    metaDataJson[QStringLiteral("name")] = name;
    metaDataJson[QStringLiteral("type")] = FactMetaData::typeToString(metaData.type());
    metaDataJson.remove(QStringLiteral("visible"));
    metaDataJson.remove(QStringLiteral("forceRawValue"));

    const bool hasForce = override.contains(QStringLiteral("forceRawValue"));
    const bool hasVisible = override.contains(QStringLiteral("visible"));
    if (hasForce && hasVisible) {
        qCWarning(SettingsManagerLog) << "Ignoring settings file override which combines 'forceRawValue' and 'visible' keys:"
                                      << settingsGroup << name;
        return;
    }

    std::unique_ptr<FactMetaData> parsed(
        FactMetaData::createFromJsonObject(metaDataJson, FactMetaData::DefineMap_t(), nullptr));
    if (parsed->name() != name) {
        qCWarning(SettingsManagerLog) << "Ignoring settings file override which failed validation:" << settingsGroup << name;
        return;
    }

    const auto has = [&metaDataJson](const char *key) { return metaDataJson.contains(QLatin1String(key)); };
    if (has("bitmask")) {
        qCDebug(SettingsManagerLog) << "  Setting bitmaskInfo to" << parsed->bitmaskStrings() << parsed->bitmaskValues();
        metaData.setBitmaskInfo(parsed->bitmaskStrings(), parsed->bitmaskValues());
    }
    if (has("decimalPlaces")) {
        qCDebug(SettingsManagerLog) << "  Setting decimalPlaces to" << parsed->rawDecimalPlaces();
        metaData.setDecimalPlaces(parsed->rawDecimalPlaces());
    }
    if (has("enumValues")) {
        qCDebug(SettingsManagerLog) << "  Setting enumInfo to" << parsed->enumStrings() << parsed->enumValues();
        metaData.setEnumInfo(parsed->enumStrings(), parsed->enumValues());
    }
    if (has("longDesc")) {
        qCDebug(SettingsManagerLog) << "  Setting longDesc to" << parsed->longDescription();
        metaData.setLongDescription(parsed->longDescription());
    }
    if (has("shortDesc")) {
        qCDebug(SettingsManagerLog) << "  Setting shortDesc to" << parsed->shortDescription();
        metaData.setShortDescription(parsed->shortDescription());
    }
    // The range first, then the default: an override that moves all three together
    // gets its default checked against its own range.
    if (has("min")) {
        qCDebug(SettingsManagerLog) << "  Setting min to" << parsed->rawMin();
        applyRawMin(metaData, parsed->rawMin());
    }
    if (has("max")) {
        qCDebug(SettingsManagerLog) << "  Setting max to" << parsed->rawMax();
        applyRawMax(metaData, parsed->rawMax());
    }
    if (has("default") && parsed->defaultValueAvailable()) {
        qCDebug(SettingsManagerLog) << "  Setting default to" << loggable(parsed->rawDefaultValue());
        metaData.setRawDefaultValue(parsed->rawDefaultValue());
    }
    if (hasForce) {
        const QVariant forced = override.value(QStringLiteral("forceRawValue")).toVariant();
        qCDebug(SettingsManagerLog) << "  Setting forceRawValue to" << loggable(forced);
        metaData.setRawDefaultValue(forced);
        visible = false;
    }
    if (hasVisible) {
        const bool shown = override.value(QStringLiteral("visible")).toBool(false);
        qCDebug(SettingsManagerLog) << "  Setting visibility to" << (shown ? "true" : "false");
        visible = shown;
    }
}

#include "moc_SettingsManager.cpp"
