#include "PX4RadioComponent.h"

#include "PX4ParameterRead.h"

PX4RadioComponent::PX4RadioComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownRadioVehicleComponent, parent)
    , _name(tr("Radio"))
{
}

QString PX4RadioComponent::description() const
{
    return tr("Configure and calibrate your transmitter and assign control channels.");
}

QString PX4RadioComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/RadioComponentIcon.png");
}

bool PX4RadioComponent::requiresSetup() const
{
    return px4IntParam(_vehicle, QStringLiteral("COM_RC_IN_MODE")) != 1;
}

bool PX4RadioComponent::setupComplete() const
{
    if (!requiresSetup()) {
        return true;
    }
    for (const char *mapping : {"RC_MAP_ROLL", "RC_MAP_PITCH", "RC_MAP_YAW", "RC_MAP_THROTTLE"}) {
        if (px4IntParam(_vehicle, QString::fromLatin1(mapping)) == 0) {
            return false;
        }
    }
    return true;
}

QUrl PX4RadioComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/RadioComponent.qml"));
}

QUrl PX4RadioComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/PX4RadioComponentSummary.qml"));
}

QStringList PX4RadioComponent::setupCompleteChangedTriggerList() const
{
    return {QStringLiteral("COM_RC_IN_MODE"), QStringLiteral("RC_MAP_ROLL"), QStringLiteral("RC_MAP_PITCH"), QStringLiteral("RC_MAP_YAW"), QStringLiteral("RC_MAP_THROTTLE")};
}

#include "moc_PX4RadioComponent.cpp"
