#pragma once

#include "PlanElementController.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtPositioning/QGeoCoordinate>

class QmlObjectListModel;
class RallyPoint;
class RallyPointManager;
class Vehicle;

// The rally points of a plan: edited in the plan view, kept in the plan file and exchanged
// with the manager vehicle's rally point manager. In the fly view it follows the vehicle.
class RallyPointController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *points READ points CONSTANT)
    Q_PROPERTY(QString editorQml READ editorQml CONSTANT)
    Q_PROPERTY(QObject *currentRallyPoint READ currentRallyPoint WRITE setCurrentRallyPoint NOTIFY
                   currentRallyPointChanged)

public:
    explicit RallyPointController(PlanMasterController *masterController, QObject *parent = nullptr);

    static constexpr int kJsonCurrentVersion = 2;

    QmlObjectListModel *points() const { return _points; }
    QString editorQml() const { return QStringLiteral("qrc:/FirmwarePlugin/RallyPointEditor.qml"); }
    QObject *currentRallyPoint() const { return _currentRallyPoint; }
    void setCurrentRallyPoint(QObject *rallyPoint);

    Q_INVOKABLE void addPoint(QGeoCoordinate point);
    Q_INVOKABLE void removePoint(QObject *rallyPoint);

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
    void currentRallyPointChanged(QObject *rallyPoint);
    void loadComplete();

private slots:
    void _managerLoadComplete();
    void _managerSendComplete(bool error);
    void _managerRemoveAllComplete(bool error);
    void _setFirstPointCurrent();
    void _managerVehicleChanged(Vehicle *managerVehicle);

private:
    void _replacePoints(const QList<QGeoCoordinate> &coordinates);
    RallyPoint *_newPoint(const QGeoCoordinate &coordinate);
    // True (and logged) when a transfer may not start now.
    bool _refuseSync(const char *operation) const;

    QPointer<Vehicle> _managerVehicle;
    QPointer<RallyPointManager> _rallyPointManager;
    QList<QMetaObject::Connection> _managerConnections;
    QmlObjectListModel *_points = nullptr;
    QObject *_currentRallyPoint = nullptr;
    bool _dirty = false;
    bool _loadRequested = false;
    // An upload of ours is running; an edit meanwhile keeps the plan dirty after it.
    bool _sendPending = false;
    bool _editedWhileSending = false;
};
