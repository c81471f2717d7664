#include "MAVLinkEventManager.h"
#include "EventHandler.h"
#include "HealthAndArmingCheckReport.h"
#include "ParsedEvent.h"

ZVR_LOGGING_CATEGORY(EventManagerLog, "MAVLink.LibEvents.EventManager")

MAVLinkEventManager::MAVLinkEventManager(QObject *vehicle, VehicleHooks hooks)
    : QObject(vehicle)
    , _hooks(std::move(hooks))
    , _report(new HealthAndArmingCheckReport(vehicle))
{
}

MAVLinkEventManager::~MAVLinkEventManager()
{
    delete _report;
    _report = nullptr;
    _handlers.clear();
}

void MAVLinkEventManager::handleEventMessage(const mavlink_message_t &message)
{
    EventHandler *handler = _eventHandlerForCompId(message.compid);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_EVENT:
    case MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE:
    case MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR:
        handler->receiveMessage(message);
        break;
    default:
        break;
    }
}

EventHandler *MAVLinkEventManager::existingEventHandler(uint8_t componentId) const
{
    const auto it = _handlers.constFind(componentId);
    return it == _handlers.constEnd() ? nullptr : it->get();
}

EventHandler *MAVLinkEventManager::_eventHandlerForCompId(uint8_t componentId)
{
    if (EventHandler *existing = existingEventHandler(componentId)) {
        return existing;
    }
    // A QObject child as well: deleted by the shared pointer first, which unparents it.
    auto handler = std::make_shared<EventHandler>(
        this, QStringLiteral("dev"),
        [this, componentId](std::unique_ptr<events::parser::ParsedEvent> event) {
            _handleEvent(componentId, std::move(event));
        },
        [this](const mavlink_request_event_t &request) {
            if (_hooks.sendRequestEvent) {
                _hooks.sendRequestEvent(request);
            }
        },
        _hooks.ourSystemId(), OurComponentId, _hooks.vehicleSystemId(), componentId);
    _handlers.insert(componentId, handler);
    connect(handler.get(), &EventHandler::healthAndArmingChecksUpdated, this,
            [this, componentId]() { _updateHealthReport(componentId); });
    return handler.get();
}

void MAVLinkEventManager::setMetadata(uint8_t componentId, const QString &path)
{
    EventHandler *handler = _eventHandlerForCompId(componentId);
    handler->setMetadata(path);

    // The report reads the autopilot alone, so only its metadata places the takeoff and
    // mission modes in mode groups; a camera's would reset them to "not found".
    if (componentId != MAV_COMP_ID_AUTOPILOT1) {
        return;
    }
    const auto modeGroupOf = [this, handler](const QString &flightMode) {
        uint32_t customMode = 0;
        if (flightMode.isEmpty() || !_hooks.customModeForFlightMode
            || !_hooks.customModeForFlightMode(flightMode, &customMode)) {
            return -1;
        }
        const int group = handler->getModeGroup(static_cast<int>(customMode));
        if (group == -1) {
            qCDebug(EventManagerLog) << "Failed to get mode group for mode" << flightMode << "(Might not be in metadata)";
        }
        return group;
    };
    const int takeoffGroup = modeGroupOf(_hooks.takeoffFlightMode ? _hooks.takeoffFlightMode() : QString());
    const int missionGroup = modeGroupOf(_hooks.missionFlightMode ? _hooks.missionFlightMode() : QString());
    _report->setModeGroups(takeoffGroup, missionGroup);
}

void MAVLinkEventManager::_updateHealthReport(uint8_t componentId)
{
    const EventHandler *handler = existingEventHandler(componentId);
    if (!handler) {
        return;
    }
    const uint32_t customMode = _hooks.currentCustomMode ? _hooks.currentCustomMode() : 0;
    _report->update(componentId, *handler, handler->getModeGroup(static_cast<int>(customMode)));
}

void MAVLinkEventManager::onFlightModeChanged()
{
    const QList<uint8_t> componentIds = _handlers.keys();
    for (const uint8_t componentId : componentIds) {
        const EventHandler *handler = existingEventHandler(componentId);
        if (handler && handler->healthAndArmingChecksValid()) {
            _updateHealthReport(componentId);
        }
    }
}

void MAVLinkEventManager::_handleEvent(uint8_t componentId, std::unique_ptr<events::parser::ParsedEvent> event)
{
    const events::parser::EventDefinition &definition = event->definition();
    const int level = event->logLevels() & 0x0F;
    if (definition.groupName == "calibration") {
        qCDebug(EventManagerLog) << "Calibration Event Receieved";
        return;
    }
    if (definition.groupName != "default" || level > MAV_SEVERITY_INFO) {
        return;
    }

    std::string message = event->processMessage(definition.message);
    const std::string description = event->processMessage(definition.description);

    if (definition.type == "append_health_and_arming_messages" && !definition.arguments.empty()) {
        const EventHandler *handler = existingEventHandler(componentId);
        if (handler) {
            const uint32_t customMode = static_cast<uint32_t>(event->argumentValue(0));
            const int group = handler->getModeGroup(static_cast<int>(customMode));
            const auto checks = handler->checkResults().checks(group);
            std::vector<std::string> texts;
            for (const auto &check : checks) {
                if ((check.logLevels & 0x0F) <= MAV_SEVERITY_WARNING) {
                    texts.push_back(check.message);
                }
            }
            if (texts.empty()) {
                for (const auto &check : checks) {
                    texts.push_back(check.message);
                }
            }
            if (!message.empty() && !texts.empty()) {
                message += '\n';
            }
            if (texts.size() == 1) {
                message += texts.front();
            } else {
                for (const std::string &text : texts) {
                    message += "- " + text + "\n";
                }
            }
        }
    }

    if (message.empty()) {
        return;
    }
    if (_hooks.px4Firmware && _hooks.px4Firmware() && message.rfind("[cal]", 0) == 0) {
        return; // calibration progress, shown by the calibration pages
    }
    emit statusTextMessageFromEvent(componentId, level, QString::fromStdString(message),
                                    QString::fromStdString(description));
}

#include "moc_MAVLinkEventManager.cpp"
