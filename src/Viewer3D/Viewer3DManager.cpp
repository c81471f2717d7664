#include "Viewer3DManager.h"

#include "Fact.h"
#include "MultiVehicleManager.h"
#include "OsmParser.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "Viewer3DCameraController.h"
#include "Viewer3DGeoCoordinateType.h"
#include "Viewer3DSettings.h"

#include <QtCore/QFile>
#include <QtQml/qqml.h>

ZVR_LOGGING_CATEGORY(Viewer3DManagerLog, "Viewer3d.Viewer3DManager")

Viewer3DManager::Viewer3DManager(QObject *parent)
    : QObject(parent)
    , _enabledFact(SettingsManager::instance()->viewer3DSettings()->enabled())
    , _mapProvider(new OsmParser(this))
    , _sceneAvailable(QFile::exists(defaultSceneResource()))
{
    _init(MultiVehicleManager::instance());
}

Viewer3DManager::Viewer3DManager(Fact *enabledFact, const QString &sceneResource, Viewer3DMapProvider *provider,
                                 MultiVehicleManager *vehicles, QObject *parent)
    : QObject(parent)
    , _enabledFact(enabledFact)
    , _mapProvider(provider)
    , _sceneAvailable(!sceneResource.isEmpty() && QFile::exists(sceneResource))
{
    _init(vehicles);
}

void Viewer3DManager::_init(MultiVehicleManager *vehicles)
{
    if (!_sceneAvailable) {
        qCDebug(Viewer3DManagerLog) << "No 3D scene in this build; the fly view stays on the map";
    }
    if (vehicles) {
        _onActiveVehicleChanged(vehicles->activeVehicle());
    }
    if (_mapProvider) {
        (void) connect(_mapProvider, &Viewer3DMapProvider::gpsRefChanged, this, &Viewer3DManager::_onGpsRefChanged);
        (void) connect(_mapProvider, &Viewer3DMapProvider::mapChanged, this, &Viewer3DManager::_updateVehicleOutsideMapRegion);
    }
    if (vehicles) {
        (void) connect(vehicles, &MultiVehicleManager::activeVehicleChanged, this, &Viewer3DManager::_onActiveVehicleChanged);
    }
    if (_enabledFact) {
        (void) connect(_enabledFact, &Fact::rawValueChanged, this, [this](const QVariant &value) {
            if (!value.toBool()) {
                setDisplayMode(Map);
            }
        });
    }
}

QString Viewer3DManager::defaultSceneResource()
{
    return QStringLiteral(":/qml/Zelvaro/Viewer3D/Models3D/Viewer3DModel.qml");
}

bool Viewer3DManager::_enabled() const
{
    return _enabledFact && _enabledFact->rawValue().toBool();
}

void Viewer3DManager::setDisplayMode(DisplayMode mode)
{
    if (mode == _displayMode) {
        return;
    }
    if (mode == View3D && (!_enabled() || !_sceneAvailable)) {
        if (!_sceneAvailable) {
            qCDebug(Viewer3DManagerLog) << "3D view refused: no 3D scene in this build";
        }
        return;
    }
    _displayMode = mode;
    qCDebug(Viewer3DManagerLog) << "Display mode changed to" << (mode == View3D ? "View3D" : "Map");
    emit displayModeChanged();
}

void Viewer3DManager::_onGpsRefChanged(const QGeoCoordinate &newGpsRef, bool isRefSet)
{
    if (isRefSet) {
        _gpsRef = newGpsRef;
        _refSource = RefSource::MapProvider;
        qCDebug(Viewer3DManagerLog) << "GPS ref set by map provider:" << _gpsRef.latitude() << _gpsRef.longitude()
                                    << _gpsRef.altitude();
        emit gpsRefChanged();
        return;
    }
    if (_refSource != RefSource::MapProvider) {
        return;
    }
    _refSource = RefSource::None;
    if (_activeVehicle && _activeVehicle->coordinate().isValid()) {
        _gpsRef = _activeVehicle->coordinate();
        _gpsRef.setAltitude(0);
        _refSource = RefSource::Vehicle;
    } else {
        _gpsRef = QGeoCoordinate();
    }
    emit gpsRefChanged();
}

void Viewer3DManager::_onActiveVehicleCoordinateChanged(const QGeoCoordinate &coordinate)
{
    // The reference never follows a moving vehicle: it is taken once, while nothing holds it.
    if (_refSource == RefSource::None && coordinate.isValid()) {
        _gpsRef = coordinate;
        _gpsRef.setAltitude(0);
        _refSource = RefSource::Vehicle;
        qCDebug(Viewer3DManagerLog) << "GPS ref set by vehicle:" << _gpsRef.latitude() << _gpsRef.longitude()
                                    << _gpsRef.altitude();
        emit gpsRefChanged();
    }
    _updateVehicleOutsideMapRegion();
}

void Viewer3DManager::_onActiveVehicleChanged(Vehicle *vehicle)
{
    if (_activeVehicle) {
        (void) disconnect(_activeVehicle.data(), &Vehicle::coordinateChanged, this, nullptr);
    }
    _activeVehicle = vehicle;
    if (vehicle) {
        _onActiveVehicleCoordinateChanged(vehicle->coordinate());
        (void) connect(vehicle, &Vehicle::coordinateChanged, this, &Viewer3DManager::_onActiveVehicleCoordinateChanged);
    } else if (_refSource == RefSource::Vehicle) {
        _refSource = RefSource::None;
        _gpsRef = QGeoCoordinate();
        emit gpsRefChanged();
    }
    _updateVehicleOutsideMapRegion();
}

void Viewer3DManager::_updateVehicleOutsideMapRegion()
{
    bool outside = false;
    if (_mapProvider && _mapProvider->mapLoaded() && _activeVehicle && _activeVehicle->coordinate().isValid()) {
        const QGeoCoordinate position = _activeVehicle->coordinate();
        const auto [southWest, northEast] = _mapProvider->mapBoundingBox();
        // The box's edges count as inside; an invalid corner leaves nothing inside.
        const bool inside = southWest.isValid() && northEast.isValid()
            && southWest.latitude() <= position.latitude() && position.latitude() <= northEast.latitude()
            && southWest.longitude() <= position.longitude() && position.longitude() <= northEast.longitude();
        outside = !inside;
    }
    if (outside == _vehicleOutsideMapRegion) {
        return;
    }
    _vehicleOutsideMapRegion = outside;
    if (outside) {
        qCWarning(Viewer3DManagerLog) << "Vehicle is outside the loaded OSM map region";
    }
    emit vehicleOutsideMapRegionChanged();
}

namespace {

// The scene plugin's categories (Viewer3DScene), listed from the start so that they can be
// switched on before the 3D view first loads it; the plugin registers the same names again.
const ZVRLoggingCategory s_sceneLoggingCategories[] = {
    ZVRLoggingCategory(QStringLiteral("Viewer3d.CityMapGeometry")),
    ZVRLoggingCategory(QStringLiteral("Viewer3d.Viewer3DInstancing")),
    ZVRLoggingCategory(QStringLiteral("Viewer3d.Viewer3DTerrainGeometry")),
    ZVRLoggingCategory(QStringLiteral("Viewer3d.Viewer3DTerrainTexture")),
    ZVRLoggingCategory(QStringLiteral("Viewer3d.Viewer3DTileQuery")),
    ZVRLoggingCategory(QStringLiteral("Viewer3d.Viewer3DTileReply")),
};

} // namespace

namespace Viewer3D {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterSingletonType<Viewer3DManager>("Zelvaro.Viewer3D", 1, 0, "ZVRViewer3DManager",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new Viewer3DManager(); });
    qmlRegisterUncreatableType<Viewer3DMapProvider>("Zelvaro.Viewer3D", 1, 0, "Viewer3DMapProvider",
                                                    QStringLiteral("Base class"));
    qmlRegisterUncreatableType<OsmParser>("Zelvaro.Viewer3D", 1, 0, "OsmParser", QString());
    qmlRegisterType<Viewer3DCameraController>("Zelvaro.Viewer3D", 1, 0, "Viewer3DCameraController");
    qmlRegisterType<Viewer3DGeoCoordinateType>("Zelvaro.Viewer3D", 1, 0, "Viewer3DGeoCoordinateType");
}

} // namespace Viewer3D

#include "moc_Viewer3DManager.cpp"
