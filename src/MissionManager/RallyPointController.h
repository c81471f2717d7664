#pragma once

#include "PlanElementController.h"

class QmlObjectListModel;

// The rally points of a plan; their editing and transfer arrive with the plan view.
class RallyPointController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *points READ points CONSTANT)

public:
    explicit RallyPointController(PlanMasterController *masterController, QObject *parent = nullptr);

    QmlObjectListModel *points() const { return _points; }

    void save(QJsonObject &json) override;
    bool load(const QJsonObject &json, QString &errorString) override;
    void loadFromVehicle() override {}
    void removeAll() override;
    bool showPlanFromManagerVehicle() override { return false; }
    bool supported() const override { return true; }
    bool containsItems() const override;
    bool syncInProgress() const override { return false; }
    bool dirty() const override { return _dirty; }
    void setDirty(bool dirty) override;
    void sendToVehicle() override {}
    void removeAllFromVehicle() override {}

private:
    QmlObjectListModel *_points = nullptr;
    bool _dirty = false;
};
