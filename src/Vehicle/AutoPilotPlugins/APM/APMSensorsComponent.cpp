#include "APMSensorsComponent.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

namespace {
const QStringList kAccelOffsetParams{QStringLiteral("INS_ACCOFFS_X"), QStringLiteral("INS_ACCOFFS_Y"),
                                     QStringLiteral("INS_ACCOFFS_Z")};
}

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

bool APMSensorsComponent::compassSetupNeeded() const
{
    // The compass rules arrive with the sensors page's calibration.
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
    return kAccelOffsetParams;
}

#include "moc_APMSensorsComponent.cpp"
