#pragma once

#include "PlanElementController.h"

#include <QtCore/QList>

class QmlObjectListModel;
class RallyPointManager;
class Vehicle;

// The rally points of a plan: kept in the plan file and exchanged with the manager vehicle's
// rally point manager. Editing of single points arrives with the plan view's rally editor.
class RallyPointController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *points READ points CONSTANT)

public:
    explicit RallyPointController(PlanMasterController *masterController, QObject *parent = nullptr);

    static constexpr int kJsonCurrentVersion = 2;

    QmlObjectListModel *points() const { return _points; }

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
    void loadComplete();

private slots:
    void _managerLoadComplete();
    void _managerSendComplete(bool error);
    void _managerRemoveAllComplete(bool error);
    void _managerVehicleChanged(Vehicle *managerVehicle);

private:
    void _replacePoints(const QList<QGeoCoordinate> &coordinates);

    Vehicle *_managerVehicle = nullptr;
    RallyPointManager *_rallyPointManager = nullptr;
    QList<QMetaObject::Connection> _managerConnections;
    QmlObjectListModel *_points = nullptr;
    bool _dirty = false;
    bool _loadRequested = false;
};
