#pragma once

#include "PlanElementController.h"

// The geofence of a plan; its polygons and circles arrive with the plan view.
class GeoFenceController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")

public:
    explicit GeoFenceController(PlanMasterController *masterController, QObject *parent = nullptr);

    void save(QJsonObject &json) override;
    bool load(const QJsonObject &json, QString &errorString) override;
    void loadFromVehicle() override {}
    void removeAll() override;
    bool showPlanFromManagerVehicle() override { return false; }
    bool supported() const override { return true; }
    bool containsItems() const override { return false; }
    bool syncInProgress() const override { return false; }
    bool dirty() const override { return _dirty; }
    void setDirty(bool dirty) override;
    void sendToVehicle() override {}
    void removeAllFromVehicle() override {}

private:
    bool _dirty = false;
};
