#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(EventManagerLog)

class EventHandler;
class HealthAndArmingCheckReport;

namespace events::parser {
class ParsedEvent;
}

// A vehicle's events protocol: one EventHandler per component that speaks it. Texts meant
// for the user are delivered through statusTextMessageFromEvent, already as HTML.
class MAVLinkEventManager : public QObject
{
    Q_OBJECT

public:
    // What the manager needs of its vehicle, which lives in a component above this one.
    struct VehicleHooks
    {
        std::function<uint8_t()> vehicleSystemId;
        std::function<uint8_t()> ourSystemId;
        std::function<uint32_t()> currentCustomMode;
        std::function<bool()> px4Firmware;
        std::function<QString()> takeoffFlightMode;
        std::function<QString()> missionFlightMode;
        // False when the firmware knows no such mode.
        std::function<bool(const QString &flightMode, uint32_t *customMode)> customModeForFlightMode;
        // Sends REQUEST_EVENT from us (component 190) on the primary link; dropped without one.
        std::function<void(const mavlink_request_event_t &request)> sendRequestEvent;
    };

    static constexpr uint8_t OurComponentId = MAV_COMP_ID_MISSIONPLANNER;

    MAVLinkEventManager(QObject *vehicle, VehicleHooks hooks);
    ~MAVLinkEventManager() override;

    // EVENT, CURRENT_EVENT_SEQUENCE and RESPONSE_EVENT_ERROR of the vehicle's system.
    void handleEventMessage(const mavlink_message_t &message);
    void setMetadata(uint8_t componentId, const QString &path);
    HealthAndArmingCheckReport *healthAndArmingCheckReport() const { return _report; }
    // Null when the component has not spoken the events protocol; creates nothing.
    EventHandler *existingEventHandler(uint8_t componentId) const;

public slots:
    // The vehicle's flight mode changed: the report is for another mode group now.
    void onFlightModeChanged();

signals:
    void statusTextMessageFromEvent(uint8_t compid, int severity, const QString &message,
                                    const QString &description);

private:
    EventHandler *_eventHandlerForCompId(uint8_t componentId);
    void _handleEvent(uint8_t componentId, std::unique_ptr<events::parser::ParsedEvent> event);
    void _updateHealthReport(uint8_t componentId);

    VehicleHooks _hooks;
    QMap<uint8_t, std::shared_ptr<EventHandler>> _handlers;
    HealthAndArmingCheckReport *_report = nullptr;
};
