#include "PowerComponent.h"

#include "PX4ParameterRead.h"

namespace {
const QString kUavcanSection = QStringLiteral("UAVCAN Bus Configuration");
const QString kUavcanEnable = QStringLiteral("UAVCAN_ENABLE");
} // namespace

PowerComponent::PowerComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownPowerVehicleComponent, parent)
    , _name(tr("Power"))
{
}

QString PowerComponent::description() const
{
    return tr("Configure battery parameters, ESC calibration, and UAVCAN bus settings.");
}

QString PowerComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/Battery.svg");
}

bool PowerComponent::setupComplete() const
{
    for (const QString &name : setupCompleteChangedTriggerList()) {
        if (!PX4ParameterRead::exists(_vehicle, name)) {
            return true;
        }
    }
    // -1: battery monitoring is off, nothing to set up.
    if (px4IntParam(_vehicle, QStringLiteral("BAT1_SOURCE")) == -1) {
        return true;
    }
    return px4FloatParam(_vehicle, QStringLiteral("BAT1_V_CHARGED")) != 0.0f
        && px4FloatParam(_vehicle, QStringLiteral("BAT1_V_EMPTY")) != 0.0f
        && px4IntParam(_vehicle, QStringLiteral("BAT1_N_CELLS")) != 0;
}

QUrl PowerComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PowerComponent.qml"));
}

QUrl PowerComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PowerComponentSummary.qml"));
}

QString PowerComponent::vehicleConfigJson() const
{
    return QStringLiteral(":/qml/Zelvaro/AutoPilotPlugins/PX4/VehicleConfig/Power.VehicleConfig.json");
}

// The page hides the UAVCAN section while the bus is missing or off; the side menu follows,
// so it never offers a section that opens onto nothing.
QStringList PowerComponent::sections() const
{
    QStringList listed = VehicleComponent::sections();
    if (px4IntParam(_vehicle, kUavcanEnable) == 0) {
        listed.removeAll(kUavcanSection);
    }
    return listed;
}

void PowerComponent::setupTriggerSignals()
{
    VehicleComponent::setupTriggerSignals();
    if (PX4ParameterRead::exists(_vehicle, kUavcanEnable)) {
        connect(_vehicle->parameterManager()->getParameter(ParameterManager::defaultComponentId, kUavcanEnable),
                &Fact::valueChanged, this, &VehicleComponent::sectionsChanged);
    }
}

QStringList PowerComponent::setupCompleteChangedTriggerList() const
{
    return {QStringLiteral("BAT1_SOURCE"), QStringLiteral("BAT1_V_CHARGED"), QStringLiteral("BAT1_V_EMPTY"), QStringLiteral("BAT1_N_CELLS")};
}

#include "moc_PowerComponent.cpp"
