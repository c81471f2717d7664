#include "APMSensorsComponent.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

namespace {
const QStringList kAccelOffsetParams{QStringLiteral("INS_ACCOFFS_X"), QStringLiteral("INS_ACCOFFS_Y"),
                                     QStringLiteral("INS_ACCOFFS_Z")};
const QStringList kCompassDeviceIdParams{QStringLiteral("COMPASS_DEV_ID"), QStringLiteral("COMPASS_DEV_ID2"),
                                         QStringLiteral("COMPASS_DEV_ID3")};
const QStringList kCompassUseParams{QStringLiteral("COMPASS_USE"), QStringLiteral("COMPASS_USE2"),
                                    QStringLiteral("COMPASS_USE3")};
const QList<QStringList> kCompassOffsetParams{
    {QStringLiteral("COMPASS_OFS_X"), QStringLiteral("COMPASS_OFS_Y"), QStringLiteral("COMPASS_OFS_Z")},
    {QStringLiteral("COMPASS_OFS2_X"), QStringLiteral("COMPASS_OFS2_Y"), QStringLiteral("COMPASS_OFS2_Z")},
    {QStringLiteral("COMPASS_OFS3_X"), QStringLiteral("COMPASS_OFS3_Y"), QStringLiteral("COMPASS_OFS3_Z")}};
} // namespace

APMSensorsComponent::APMSensorsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownSensorsVehicleComponent, parent)
    , _name(tr("Sensors"))
{
}

QString APMSensorsComponent::description() const
{
    return tr("Configure and calibrate compass, accelerometer, and other onboard sensors.");
}

QString APMSensorsComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SensorsComponentIcon.png");
}

QStringList APMSensorsComponent::compassDeviceIdParams()
{
    return kCompassDeviceIdParams;
}

QStringList APMSensorsComponent::compassUseParams()
{
    return kCompassUseParams;
}

bool APMSensorsComponent::compassSetupNeeded() const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return false;
    }
    // Like the accelerometer rule: a parameter the vehicle lacks reads as 0 without a report,
    // so a vehicle without a compass is not flagged.
    const auto value = [parameters](const QString &name) {
        return parameters->parameterExists(-1, name) ? parameters->getParameter(-1, name)->rawValue() : QVariant(0);
    };
    for (int compass = 0; compass < kCompassDeviceIdParams.size(); compass++) {
        // Any non-zero id counts as present here; negative ids are real devices too.
        if (value(kCompassDeviceIdParams[compass]).toInt() == 0 || value(kCompassUseParams[compass]).toInt() == 0) {
            continue;
        }
        for (const QString &offset : kCompassOffsetParams[compass]) {
            if (value(offset).toFloat() == 0.0f) {
                return true;
            }
        }
    }
    return false;
}

bool APMSensorsComponent::accelSetupNeeded() const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return false;
    }
    for (const QString &name : kAccelOffsetParams) {
        if (!parameters->parameterExists(-1, name)) {
            return false;
        }
        if (parameters->getParameter(-1, name)->rawValue().toFloat() != 0.0f) {
            return false;
        }
    }
    return true;
}

bool APMSensorsComponent::setupComplete() const
{
    return !compassSetupNeeded() && !accelSetupNeeded();
}

QUrl APMSensorsComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMSensorsComponent.qml"));
}

QUrl APMSensorsComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMSensorsComponentSummary.qml"));
}

QStringList APMSensorsComponent::setupCompleteChangedTriggerList() const
{
    QStringList triggers = kCompassDeviceIdParams + kCompassUseParams;
    for (const QStringList &offsets : kCompassOffsetParams) {
        triggers += offsets;
    }
    return triggers + kAccelOffsetParams;
}

#include "moc_APMSensorsComponent.cpp"
