#pragma once

#include "AutoPilotPlugin.h"

class APMAirframeComponent;
class APMRadioComponent;

ZVR_DECLARE_LOGGING_CATEGORY(APMAutoPilotPluginLog)

// The setup plugin of ArduPilot vehicles: which pages a vehicle gets by type, firmware
// version and parameters, and which must be finished before others.
class APMAutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    APMAutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
    ~APMAutoPilotPlugin() override;

    const QVariantList &vehicleComponents() override;
    QString prerequisiteSetup(VehicleComponent *component) const override;

    // Whether a board with a critical service bulletin is connected in the affected way:
    // over USB (a serial link whose port describes itself as a CubeBlack) with the third
    // IMU absent and enabled.
    static bool badCubeBlackConfiguration(bool serialLink, const QString &portDescription, Vehicle *vehicle);

private slots:
    void _checkForBadCubeBlack(bool parametersReady);

private:
    void _sortComponents();
    QVariantList _components;
    APMAirframeComponent *_airframeComponent = nullptr;
    APMRadioComponent *_radioComponent = nullptr;
};
