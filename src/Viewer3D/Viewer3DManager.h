#pragma once

#include "Viewer3DMapProvider.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DManagerLog)

class Fact;
class MultiVehicleManager;
class Vehicle;

// The spine of the 3D view: whether the fly view shows the 2D map or the 3D scene, the
// reference point of the scene's east-north-up frame (the map's, else the active vehicle's
// first position, held until its source lets go), and whether the active vehicle is
// outside the loaded map. The 3D scene ships as a separate resource; while that resource
// is not in the build, the mode stays on the map and sceneAvailable says why.
class Viewer3DManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Viewer3DMapProvider *mapProvider READ mapProvider CONSTANT)
    Q_PROPERTY(QGeoCoordinate gpsRef READ gpsRef NOTIFY gpsRefChanged)
    Q_PROPERTY(DisplayMode displayMode READ displayMode NOTIFY displayModeChanged)
    Q_PROPERTY(bool vehicleOutsideMapRegion READ vehicleOutsideMapRegion NOTIFY vehicleOutsideMapRegionChanged)
    Q_PROPERTY(bool sceneAvailable READ sceneAvailable CONSTANT)

public:
    enum DisplayMode {
        Map = 0,
        View3D = 1,
    };
    Q_ENUM(DisplayMode)

    // The application's: its own OSM provider, the settings and the vehicle manager.
    explicit Viewer3DManager(QObject *parent = nullptr);
    // enabledFact is the 3D viewer's "enabled" setting; sceneResource is where the 3D scene
    // would be; provider (not owned; null: none) gives the map; vehicles (null: none) the
    // active vehicle.
    Viewer3DManager(Fact *enabledFact, const QString &sceneResource, Viewer3DMapProvider *provider,
                    MultiVehicleManager *vehicles, QObject *parent = nullptr);

    static QString defaultSceneResource();

    Viewer3DMapProvider *mapProvider() const { return _mapProvider; }
    QGeoCoordinate gpsRef() const { return _gpsRef; }
    DisplayMode displayMode() const { return _displayMode; }
    bool vehicleOutsideMapRegion() const { return _vehicleOutsideMapRegion; }
    bool sceneAvailable() const { return _sceneAvailable; }

    // View3D is refused while the setting is off or there is no scene to show.
    Q_INVOKABLE void setDisplayMode(DisplayMode mode);

signals:
    void gpsRefChanged();
    void displayModeChanged();
    void vehicleOutsideMapRegionChanged();

private slots:
    void _onGpsRefChanged(const QGeoCoordinate &newGpsRef, bool isRefSet);
    void _onActiveVehicleChanged(Vehicle *vehicle);
    void _onActiveVehicleCoordinateChanged(const QGeoCoordinate &coordinate);
    void _updateVehicleOutsideMapRegion();

private:
    enum class RefSource { None, MapProvider, Vehicle };

    void _init(MultiVehicleManager *vehicles);
    bool _enabled() const;

    Fact *_enabledFact = nullptr;
    Viewer3DMapProvider *_mapProvider = nullptr;
    QPointer<Vehicle> _activeVehicle;
    QGeoCoordinate _gpsRef;
    RefSource _refSource = RefSource::None;
    bool _sceneAvailable = false;
    DisplayMode _displayMode = Map;
    bool _vehicleOutsideMapRegion = false;
};

namespace Viewer3D {
// Makes ZVRViewer3DManager, the camera controller and the provider types known to QML in the
// module "Zelvaro.Viewer3D". The scene's geometry types come with the 3D view, from the
// module "Zelvaro.Viewer3D.Scene".
void registerQmlTypes();
}
