#include "ScriptingComponent.h"

ScriptingComponent::ScriptingComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("Scripting"))
{
}

QString ScriptingComponent::description() const
{
    return tr("Provides access to onboard script management.");
}

QString ScriptingComponent::iconResource() const
{
    return QStringLiteral("/InstrumentValueIcons/folder-outline.svg");
}

QUrl ScriptingComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/ScriptingComponent.qml"));
}

QUrl ScriptingComponent::summaryQmlSource() const
{
    return QUrl();
}

#include "moc_ScriptingComponent.cpp"
