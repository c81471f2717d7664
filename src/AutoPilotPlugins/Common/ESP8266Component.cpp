#include "ESP8266Component.h"

#include "ParameterManager.h"
#include "Vehicle.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kBridgeComponentId = 240;
}

ESP8266Component::ESP8266Component(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::UnknownVehicleComponent, parent)
    , _name(tr("WiFi Bridge"))
{
}

QString ESP8266Component::description() const
{
    return tr("The ESP8266 WiFi Bridge Component is used to setup the WiFi link.");
}

QString ESP8266Component::iconResource() const
{
    return QStringLiteral("/qmlimages/wifi.svg");
}

QUrl ESP8266Component::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/ESP8266Component.qml"));
}

QUrl ESP8266Component::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/ESP8266ComponentSummary.qml"));
}

bool ESP8266Component::bridgeKnown(Vehicle *vehicle)
{
    ParameterManager *parameters = vehicle ? vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return false;
    }
    QStringList names{QStringLiteral("SW_VER"), QStringLiteral("UART_BAUDRATE")};
    for (int part = 1; part <= 4; part++) {
        names << QStringLiteral("WIFI_SSID%1").arg(part) << QStringLiteral("WIFI_PASSWORD%1").arg(part);
    }
    return std::all_of(names.cbegin(), names.cend(),
                       [parameters](const QString &name) { return parameters->parameterExists(kBridgeComponentId, name); });
}

void ESP8266Component::offerWhenKnown(Vehicle *vehicle, QObject *context, const std::function<void()> &offer)
{
    ParameterManager *parameters = vehicle ? vehicle->parameterManager() : nullptr;
    if (!parameters) {
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Queued: the fact just added gets its value before the page reads it.
    *connection = connect(
        parameters, &ParameterManager::factAdded, context,
        [vehicle, connection, offer](int componentId, Fact *) {
            if (componentId != kBridgeComponentId || !*connection || !bridgeKnown(vehicle)) {
                return;
            }
            disconnect(*connection);
            *connection = QMetaObject::Connection();
            offer();
        },
        Qt::QueuedConnection);
}

#include "moc_ESP8266Component.cpp"
