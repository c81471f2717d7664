#include "APMFollowComponentController.h"

#include "ArduRoverFirmwarePlugin.h"
#include "FactMetaData.h"
#include "SettingsFact.h"
#include "Vehicle.h"

#include <QtCore/QtMath>

namespace {
const QString kFollowSettingsGroup = QStringLiteral("APMFollow");
// Offsets closer to 0 than this are written as 0, so a right angle gives no stray remainder.
constexpr double kFollowOffsetEpsilon = 0.0001;
} // namespace

APMFollowComponentController::APMFollowComponentController(QObject *parent)
    : FactPanelController(parent)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/APMFollowComponent.FactMetaData.json"), this))
{
    const auto make = [this](const QString &name) {
        return _metaDataMap.contains(name) ? new SettingsFact(kFollowSettingsGroup, _metaDataMap.value(name), this) : nullptr;
    };
    _angle = make(QStringLiteral("angle"));
    _distance = make(QStringLiteral("distance"));
    _height = make(QStringLiteral("height"));
    _roverFirmware = vehicle() && qobject_cast<ArduRoverFirmwarePlugin *>(vehicle()->firmwarePlugin());
}

Fact *APMFollowComponentController::angle() const
{
    return _angle;
}

Fact *APMFollowComponentController::distance() const
{
    return _distance;
}

Fact *APMFollowComponentController::height() const
{
    return _height;
}

QVariantList APMFollowComponentController::offsetsFromSettings(double angle, double distance, double height) const
{
    double x = 0;
    double y = 0;
    if (distance != 0) {
        const double g = qDegreesToRadians(90.0 - angle);
        if (g == 0) {
            y = distance;
        } else {
            x = std::sin(g) * distance;
            y = std::cos(g) * distance;
            x = std::abs(x) < kFollowOffsetEpsilon ? 0 : x;
            y = std::abs(y) < kFollowOffsetEpsilon ? 0 : y;
        }
    }
    return {x, y, -height};
}

QVariantList APMFollowComponentController::settingsFromOffsets(double x, double y, double z) const
{
    if (x == 0 && y == 0 && z == 0) {
        return {0.0, 0.0, 0.0};
    }
    const double a = std::atan2(x, y);
    // The length of the offset: X / sin(a) would lose it straight behind (X 0, a 180 degrees).
    const double distance = std::hypot(x, y);
    double angle = 90.0 - qRadiansToDegrees(a);
    if (angle < 0) {
        angle += 360;
    } else if (angle > 360) {
        angle -= 360;
    }
    return {angle, distance, -z};
}

#include "moc_APMFollowComponentController.cpp"
