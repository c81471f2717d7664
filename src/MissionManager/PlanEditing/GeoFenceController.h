#pragma once

#include "Fact.h"
#include "PlanElementController.h"
#include "QmlObjectListModel.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtPositioning/QGeoCoordinate>

class FactMetaData;
class GeoFenceManager;
class Vehicle;
class ZVRFenceCircle;
class ZVRFencePolygon;

// The geofence of a plan: inclusion and exclusion polygons and circles, the breach return
// point, and the circular fence the vehicle's own parameters define.
class GeoFenceController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(QmlObjectListModel *polygons READ polygons CONSTANT)
    Q_PROPERTY(QmlObjectListModel *circles READ circles CONSTANT)
    Q_PROPERTY(QGeoCoordinate breachReturnPoint READ breachReturnPoint WRITE setBreachReturnPoint NOTIFY
                   breachReturnPointChanged)
    Q_PROPERTY(Fact *breachReturnAltitude READ breachReturnAltitude CONSTANT)
    Q_PROPERTY(double paramCircularFence READ paramCircularFence NOTIFY paramCircularFenceChanged)

public:
    explicit GeoFenceController(PlanMasterController *masterController, QObject *parent = nullptr);
    ~GeoFenceController() override;

    static constexpr int kJsonCurrentVersion = 2;

    QmlObjectListModel *polygons() { return &_polygons; }
    QmlObjectListModel *circles() { return &_circles; }
    QGeoCoordinate breachReturnPoint() const { return _breachReturnPoint; }
    void setBreachReturnPoint(const QGeoCoordinate &breachReturnPoint);
    Fact *breachReturnAltitude() { return &_breachReturnAltitudeFact; }
    // Metres; 0 when the vehicle defines no circular fence.
    double paramCircularFence() const;

    // Both take the corners of the visible map area the new shape is sized to.
    Q_INVOKABLE void addInclusionPolygon(QGeoCoordinate topLeft, QGeoCoordinate bottomRight);
    Q_INVOKABLE void addInclusionCircle(QGeoCoordinate topLeft, QGeoCoordinate bottomRight);
    Q_INVOKABLE void deletePolygon(int index);
    Q_INVOKABLE void deleteCircle(int index);
    Q_INVOKABLE void clearAllInteractive();

    void start(bool flyView) override;
    void save(QJsonObject &json) override;
    bool load(const QJsonObject &json, QString &errorString) override;
    void loadFromVehicle() override;
    void removeAll() override;
    bool showPlanFromManagerVehicle() override;
    bool supported() const override;
    bool containsItems() const override;
    bool syncInProgress() const override;
    bool dirty() const override { return _dirty; }
    void setDirty(bool dirty) override;
    void sendToVehicle() override;
    void removeAllFromVehicle() override;

signals:
    void breachReturnPointChanged(QGeoCoordinate breachReturnPoint);
    void loadComplete();
    void paramCircularFenceChanged();

private slots:
    void _polygonDirtyChanged(bool dirty);
    void _setDirty();
    void _setReturnPointFromManager(QGeoCoordinate breachReturnPoint);
    void _managerLoadComplete();
    void _managerSendComplete(bool error);
    void _managerRemoveAllComplete(bool error);
    void _parametersReady();
    void _managerVehicleChanged(Vehicle *managerVehicle);

private:
    void _setFenceFromManager(const QList<ZVRFencePolygon> &polygons, const QList<ZVRFenceCircle> &circles);

    struct ShapeArea
    {
        QGeoCoordinate center;
        double halfWidth = 0;
        double halfHeight = 0;
    };
    static ShapeArea _shapeArea(const QGeoCoordinate &topLeft, const QGeoCoordinate &bottomRight);
    // The return point as it is saved and sent: carrying the edited altitude.
    QGeoCoordinate _breachReturnPointWithEditedAltitude() const;

    Vehicle *_managerVehicle = nullptr;
    GeoFenceManager *_geoFenceManager = nullptr;
    QList<QMetaObject::Connection> _managerConnections;
    QList<QMetaObject::Connection> _parameterConnections;
    bool _dirty = false;
    bool _clearingDirty = false;
    QmlObjectListModel _polygons;
    QmlObjectListModel _circles;
    QGeoCoordinate _breachReturnPoint;
    Fact _breachReturnAltitudeFact;
    double _breachReturnDefaultAltitude = 0;
    bool _itemsRequested = false;
    Fact *_px4ParamCircularFenceFact = nullptr;
    Fact *_apmParamCircularFenceRadiusFact = nullptr;
    Fact *_apmParamCircularFenceEnabledFact = nullptr;
    Fact *_apmParamCircularFenceTypeFact = nullptr;

    static QMap<QString, FactMetaData *> s_geoFenceMetaDataMap;
};
