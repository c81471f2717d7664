#include "APMRadioComponent.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

APMRadioComponent::APMRadioComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownRadioVehicleComponent, parent)
    , _name(tr("Radio"))
    , _mapParams{QStringLiteral("RCMAP_ROLL"), QStringLiteral("RCMAP_PITCH"), QStringLiteral("RCMAP_YAW"),
                 QStringLiteral("RCMAP_THROTTLE")}
{
}

QString APMRadioComponent::description() const
{
    return tr("Configure transmitter calibration and channel assignment.");
}

QString APMRadioComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/RadioComponentIcon.png");
}

bool APMRadioComponent::setupComplete() const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return false;
    }
    for (const QString &mapParam : _mapParams) {
        if (!parameters->parameterExists(-1, mapParam)) {
            return false;
        }
        const int channel = parameters->getParameter(-1, mapParam)->rawValue().toInt();
        if (channel <= 0) {
            return false;
        }
        for (const QString &format : {QStringLiteral("RC%1_MIN"), QStringLiteral("RC%1_MAX"), QStringLiteral("RC%1_TRIM")}) {
            if (!parameters->parameterExists(-1, format.arg(channel))) {
                return false;
            }
        }
    }
    return true;
}

void APMRadioComponent::setupTriggerSignals()
{
    VehicleComponent::setupTriggerSignals();
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return;
    }
    for (const QString &mapParam : _mapParams) {
        if (parameters->parameterExists(-1, mapParam)) {
            connect(parameters->getParameter(-1, mapParam), &Fact::valueChanged, this, &APMRadioComponent::_triggerChanged);
        }
    }
}

void APMRadioComponent::_triggerChanged()
{
    emit setupCompleteChanged();
}

QUrl APMRadioComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/RadioComponent.qml"));
}

QUrl APMRadioComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/APM/APMRadioComponentSummary.qml"));
}

#include "moc_APMRadioComponent.cpp"
