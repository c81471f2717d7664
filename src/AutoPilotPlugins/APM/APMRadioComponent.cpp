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

namespace {
const QStringList kRadioChannelCalibration{QStringLiteral("RC%1_MIN"), QStringLiteral("RC%1_MAX"), QStringLiteral("RC%1_TRIM")};
// What an uncalibrated channel still carries, in the order of kRadioChannelCalibration.
constexpr int kRadioUncalibrated[3] = {1100, 1900, 1500};
} // namespace

// A missing parameter reads as 0, without the missing-parameters report.
int APMRadioComponent::_intParameter(const QString &name) const
{
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters || !parameters->parameterExists(-1, name)) {
        return 0;
    }
    return parameters->getParameter(-1, name)->rawValue().toInt();
}

// Complete once every stick function is mapped and any mapped channel has left the values
// an uncalibrated transmitter leaves behind.
bool APMRadioComponent::setupComplete() const
{
    QList<int> channels;
    for (const QString &mapParam : _mapParams) {
        const int channel = _intParameter(mapParam);
        if (channel < 1) {
            return false;
        }
        channels.append(channel);
    }
    for (int channel : channels) {
        for (int i = 0; i < 3; ++i) {
            if (_intParameter(kRadioChannelCalibration[i].arg(channel)) != kRadioUncalibrated[i]) {
                return true;
            }
        }
    }
    return false;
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
    _connectSetupTriggers();
}

void APMRadioComponent::_connectSetupTriggers()
{
    for (const QPointer<Fact> &fact : std::as_const(_triggerFacts)) {
        if (fact) {
            disconnect(fact, &Fact::valueChanged, this, &APMRadioComponent::_triggerChanged);
        }
    }
    _triggerFacts.clear();
    ParameterManager *parameters = _vehicle ? _vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return;
    }
    for (const QString &mapParam : _mapParams) {
        const int channel = _intParameter(mapParam);
        for (const QString &format : kRadioChannelCalibration) {
            const QString name = format.arg(channel);
            if (!parameters->parameterExists(-1, name)) {
                continue;
            }
            Fact *fact = parameters->getParameter(-1, name);
            _triggerFacts.append(fact);
            connect(fact, &Fact::valueChanged, this, &APMRadioComponent::_triggerChanged);
        }
    }
}

void APMRadioComponent::_triggerChanged()
{
    emit setupCompleteChanged();
    // A changed mapping moves the triggers to the channels mapped now.
    _connectSetupTriggers();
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
