#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

#include "ZVRMAVLink.h"

class MissionController;
class PlanMasterController;

// A template the plan view offers for starting a new plan: a button (name and picture) and
// the operation that fills the plan around the map centre. Owned by its master controller.
class PlanCreator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString imageResource READ imageResource CONSTANT)
    Q_PROPERTY(bool blankPlan READ blankPlan CONSTANT)

public:
    PlanCreator(PlanMasterController *planMasterController, const QString &name, const QString &imageResource,
                bool blankPlan, const QList<ZVRMAVLink::VehicleClass_t> &supportedVehicleClasses);

    QString name() const { return _name; }
    QString imageResource() const { return _imageResource; }
    bool blankPlan() const { return _blankPlan; }
    // The vehicle classes the creator is offered for.
    const QList<ZVRMAVLink::VehicleClass_t> &supportedVehicleClasses() const { return _supportedVehicleClasses; }

    Q_INVOKABLE virtual void createPlan(const QGeoCoordinate &mapCenterCoord) = 0;

protected:
    PlanMasterController *_planMasterController = nullptr;
    MissionController *_missionController = nullptr;

private:
    const QString _name;
    const QString _imageResource;
    const bool _blankPlan;
    const QList<ZVRMAVLink::VehicleClass_t> _supportedVehicleClasses;
};
