#pragma once

#include "ZVRCorePlugin.h"
#include "ZVRFlyViewOptions.h"
#include "ZVROptions.h"

#include <QtCore/QSet>
#include <QtCore/QString>

// The real core plugin whose yes/no options a test turns over by name, as an edition would
// by overriding them: every option named in `flipped` answers the opposite of its default.
class SwitchableOptions : public ZVROptions
{
public:
    QSet<QString> flipped;

    bool showSensorCalibrationAccel() const override { return !flipped.contains(QStringLiteral("showSensorCalibrationAccel")); }
    bool showSensorCalibrationAirspeed() const override { return !flipped.contains(QStringLiteral("showSensorCalibrationAirspeed")); }
    bool showSensorCalibrationCompass() const override { return !flipped.contains(QStringLiteral("showSensorCalibrationCompass")); }
    bool showSensorCalibrationGyro() const override { return !flipped.contains(QStringLiteral("showSensorCalibrationGyro")); }
    bool showSensorCalibrationLevel() const override { return !flipped.contains(QStringLiteral("showSensorCalibrationLevel")); }
    bool allowJoystickSelection() const override { return !flipped.contains(QStringLiteral("allowJoystickSelection")); }
    bool sensorsHaveFixedOrientation() const override { return flipped.contains(QStringLiteral("sensorsHaveFixedOrientation")); }
    bool showSimpleMissionStart() const override { return flipped.contains(QStringLiteral("showSimpleMissionStart")); }
    ZVRFlyViewOptions *flyView() override { return &_flyView; }

private:
    class FlyView : public ZVRFlyViewOptions
    {
    public:
        explicit FlyView(SwitchableOptions *options) : ZVRFlyViewOptions(options), _options(options) {}
        bool showMultiVehicleList() const override { return !_options->flipped.contains(QStringLiteral("showMultiVehicleList")); }

    private:
        SwitchableOptions *_options;
    };

    FlyView _flyView{this};
};

class SwitchableCorePlugin : public ZVRCorePlugin
{
public:
    SwitchableOptions switchable;

    ZVROptions *options() override { return &switchable; }
};
