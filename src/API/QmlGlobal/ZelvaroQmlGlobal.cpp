#include "ZelvaroQmlGlobal.h"

#include "ADSBVehicleManager.h"
#include "AudioOutput.h"
#include "BrantelModCorePlugin.h"
#include "CredentialStore.h"
#include "FactGroup.h"
#include "FactPanelController.h"
#include "ParameterEditorController.h"
#include "FirmwarePluginManager.h"
#include "FlightMapSettings.h"
#include "GPSManager.h"
#include "KeyboardGimbalController.h"
#include "LinkManager.h"
#include "MAVLinkSigningKeys.h"
#include "MissionCommandTree.h"
#include "MultiVehicleManager.h"
#include "NTRIPManager.h"
#include "QmlUnitsConversion.h"
#include "SettingsFileFormat.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMapEngineManager.h"
#include "ZVRPalette.h"
#include "ZVRPositionManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLineF>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>

CredentialStore *ZelvaroQmlGlobal::credentialStore() const
{
    return CredentialStore::instance();
}

ZVR_LOGGING_CATEGORY(ZelvaroQmlGlobalLog, "API.ZelvaroQmlGlobal")
// Read by name from the fly view's QML guided actions controller.
ZVR_LOGGING_CATEGORY(GuidedActionsControllerLog, "QMLControls.GuidedActionsController")

namespace {
constexpr const char *kQmlSettingsGroup = "ZVRQml";
constexpr const char *kFlightMapPositionGroup = "FlightMapPosition";
constexpr const char *kLatitudeKey = "Latitude";
constexpr const char *kLongitudeKey = "Longitude";
constexpr const char *kZoomKey = "FlightMapZoom";
constexpr int kPX4FirmwareClass = 12;
constexpr int kArduPilotFirmwareClass = 3;
} // namespace

QGeoCoordinate ZelvaroQmlGlobal::_coord = QGeoCoordinate(0.0, 0.0);
double ZelvaroQmlGlobal::_zoom = 2.0;

ZelvaroQmlGlobal::ZelvaroQmlGlobal(QObject *parent)
    : QObject(parent)
    , _mapEngineManager(ZVRMapEngineManager::instance())
    , _adsbVehicleManager(ADSBVehicleManager::instance())
    , _ntripManager(NTRIPManager::instance())
    , _positionManager(ZVRPositionManager::instance())
    , _missionCommandTree(MissionCommandTree::instance())
    , _mavlinkSigningKeys(MAVLinkSigningKeys::instance())
    , _videoManager(VideoManager::instance())
    , _linkManager(LinkManager::instance())
    , _multiVehicleManager(MultiVehicleManager::instance())
    , _settingsManager(SettingsManager::instance())
    , _corePlugin(BrantelModCorePlugin::instance())
    , _globalPalette(new ZVRPalette(this))
    , _gpsRtk(GPSManager::instance()->gpsRtkFactGroup())
    , _unitsConversion(new QmlUnitsConversion(this))
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kFlightMapPositionGroup));
    _coord.setLatitude(settings.value(QLatin1String(kLatitudeKey), _coord.latitude()).toDouble());
    _coord.setLongitude(settings.value(QLatin1String(kLongitudeKey), _coord.longitude()).toDouble());
    _zoom = settings.value(QLatin1String(kZoomKey), _zoom).toDouble();
    settings.endGroup();

    _flightMapPositionSettledTimer.setSingleShot(true);
    _flightMapPositionSettledTimer.setInterval(kFlightMapPositionSaveDelayMs);
    connect(&_flightMapPositionSettledTimer, &QTimer::timeout, this, &ZelvaroQmlGlobal::_saveFlightMapPosition);
    connect(this, &ZelvaroQmlGlobal::flightMapPositionChanged, this, &ZelvaroQmlGlobal::_startSaveTimer);
    connect(this, &ZelvaroQmlGlobal::flightMapZoomChanged, this, &ZelvaroQmlGlobal::_startSaveTimer);
}

ZelvaroQmlGlobal::~ZelvaroQmlGlobal() = default;

void ZelvaroQmlGlobal::registerQmlType()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterSingletonType<ZelvaroQmlGlobal>("Zelvaro", 1, 0, "Zelvaro",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * { return new ZelvaroQmlGlobal(); });
    // The fly view's video declares one.
    qmlRegisterType<KeyboardGimbalController>("Zelvaro", 1, 0, "KeyboardGimbalController");
    // The base of the parameter pages' controllers, created by the pages themselves.
    FactPanelController::registerQmlType();
    ParameterEditorController::registerQmlType();
}

QString ZelvaroQmlGlobal::appName() const
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    return displayName.isEmpty() ? QCoreApplication::applicationName() : displayName;
}

void ZelvaroQmlGlobal::saveGlobalSetting(const QString &key, const QString &value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kQmlSettingsGroup));
    settings.setValue(key, value);
    settings.sync();
    SettingsFileFormat::checkSaved(settings);
}

QString ZelvaroQmlGlobal::loadGlobalSetting(const QString &key, const QString &defaultValue)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kQmlSettingsGroup));
    return settings.value(key, defaultValue).toString();
}

void ZelvaroQmlGlobal::saveBoolGlobalSetting(const QString &key, bool value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kQmlSettingsGroup));
    settings.setValue(key, value);
    settings.sync();
    SettingsFileFormat::checkSaved(settings);
}

bool ZelvaroQmlGlobal::loadBoolGlobalSetting(const QString &key, bool defaultValue)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kQmlSettingsGroup));
    return settings.value(key, defaultValue).toBool();
}

bool ZelvaroQmlGlobal::_fuzzyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0) {
        return std::abs(a - b) <= 1e-12;
    }
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool ZelvaroQmlGlobal::linesIntersect(QPointF xLine1, QPointF yLine1, QPointF xLine2, QPointF yLine2) const
{
    QPointF intersectPoint;
    const auto type = QLineF(xLine1, yLine1).intersects(QLineF(xLine2, yLine2), &intersectPoint);
    if (type != QLineF::BoundedIntersection) {
        return false;
    }
    const auto same = [](const QPointF &p, const QPointF &q) { return _fuzzyEqual(p.x(), q.x()) && _fuzzyEqual(p.y(), q.y()); };
    return !same(intersectPoint, xLine1) && !same(intersectPoint, yLine1);
}

QString ZelvaroQmlGlobal::altitudeFrameExtraUnits(AltitudeFrame altFrame) const
{
    switch (altFrame) {
    case AltitudeFrameMixed: return tr("Mixed");
    case AltitudeFrameRelative: return tr("Rel");
    case AltitudeFrameAbsolute: return tr("AMSL");
    case AltitudeFrameCalcAboveTerrain: return tr("AGLC");
    case AltitudeFrameTerrain: return tr("AGL");
    case AltitudeFrameNone: break;
    }
    return QString();
}

QString ZelvaroQmlGlobal::altitudeFrameShortDescription(AltitudeFrame altFrame) const
{
    switch (altFrame) {
    case AltitudeFrameMixed: return tr("Mixed");
    case AltitudeFrameRelative: return tr("Relative (%1)").arg(altitudeFrameExtraUnits(altFrame));
    case AltitudeFrameAbsolute: return tr("Absolute (%1)").arg(altitudeFrameExtraUnits(altFrame));
    case AltitudeFrameCalcAboveTerrain: return tr("Above Terrain Calced (%1)").arg(altitudeFrameExtraUnits(altFrame));
    case AltitudeFrameTerrain: return tr("Above Terrain (%1)").arg(altitudeFrameExtraUnits(altFrame));
    case AltitudeFrameNone: break;
    }
    return QString();
}

void ZelvaroQmlGlobal::showMessageDialog(QObject *owner, const QString &title, const QString &text, int buttons,
                                         QJSValue acceptFunction, QJSValue closeFunction)
{
    emit showMessageDialogRequested(owner, title, text, buttons, acceptFunction, closeFunction);
}

void ZelvaroQmlGlobal::testAudioOutput()
{
    if (AudioOutput *audio = AudioOutput::instance()) {
        audio->testAudioOutput();
    }
}

void ZelvaroQmlGlobal::copyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
}

bool ZelvaroQmlGlobal::singleFirmwareSupport() const
{
    return FirmwarePluginManager::instance()->supportedFirmwareClasses().count() == 1;
}

bool ZelvaroQmlGlobal::singleVehicleSupport() const
{
    if (!singleFirmwareSupport()) {
        return false;
    }
    FirmwarePluginManager *manager = FirmwarePluginManager::instance();
    return manager->supportedVehicleClasses(manager->supportedFirmwareClasses().constFirst()).count() == 1;
}

bool ZelvaroQmlGlobal::px4ProFirmwareSupported() const
{
    return FirmwarePluginManager::instance()->supportedFirmwareClasses().contains(kPX4FirmwareClass);
}

int ZelvaroQmlGlobal::apmFirmwareSupported() const
{
    return FirmwarePluginManager::instance()->supportedFirmwareClasses().contains(kArduPilotFirmwareClass) ? 1 : 0;
}

void ZelvaroQmlGlobal::setFlightMapPosition(const QGeoCoordinate &coordinate)
{
    if (coordinate == _coord) {
        return;
    }
    _coord.setLatitude(coordinate.latitude());
    _coord.setLongitude(coordinate.longitude());
    emit flightMapPositionChanged(coordinate);
}

void ZelvaroQmlGlobal::setFlightMapZoom(double zoom)
{
    if (zoom != _zoom) {
        _zoom = zoom;
        emit flightMapZoomChanged(zoom);
    }
}

void ZelvaroQmlGlobal::_startSaveTimer()
{
    // Not restarted: a continuous pan saves once per second, not only when it stops.
    if (!_flightMapPositionSettledTimer.isActive()) {
        _flightMapPositionSettledTimer.start();
    }
}

void ZelvaroQmlGlobal::_saveFlightMapPosition()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kFlightMapPositionGroup));
    settings.setValue(QLatin1String(kLatitudeKey), _coord.latitude());
    settings.setValue(QLatin1String(kLongitudeKey), _coord.longitude());
    settings.setValue(QLatin1String(kZoomKey), _zoom);
}

QString ZelvaroQmlGlobal::zvrVersion() const
{
    QString version = QCoreApplication::applicationVersion();
    const QString abi = QSysInfo::buildAbi();
    if (abi.contains(QLatin1String("32"))) {
        version += QLatin1Char(' ') + tr("32 bit");
    } else if (abi.contains(QLatin1String("64"))) {
        version += QLatin1Char(' ') + tr("64 bit");
    }
    return version;
}

// Written when the build is configured (ZvrBuildDate.cpp in the build folder).
extern const char zvrBuildDate[];

QString ZelvaroQmlGlobal::zvrAppDate() const
{
    return QString::fromLatin1(zvrBuildDate);
}

QString ZelvaroQmlGlobal::elevationProviderName() const
{
    if (FlightMapSettings *settings = _settingsManager->flightMapSettings()) {
        return settings->elevationMapProvider()->rawValue().toString();
    }
    return QString();
}

#include "moc_ZelvaroQmlGlobal.cpp"
