#include "StatusTextAndEventHandler.h"

#include "AppMessages.h"
#include "AudioOutput.h"
#include "EventHandler.h"
#include "FirmwarePlugin.h"
#include "LinkInterface.h"
#include "MAVLinkEventManager.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "StatusTextHandler.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

StatusTextAndEventHandler::StatusTextAndEventHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    _createEventManager();
    connect(vehicle->statusTextHandler(), &StatusTextHandler::textMessageReceived, this,
            &StatusTextAndEventHandler::_textMessageReceived);
    connect(vehicle->statusTextHandler(), &StatusTextHandler::newErrorMessage, this,
            &StatusTextAndEventHandler::_errorMessageReceived);
    connect(_eventManager, &MAVLinkEventManager::statusTextMessageFromEvent, this,
            &StatusTextAndEventHandler::_onStatusTextFromEvent);
}

void StatusTextAndEventHandler::_createEventManager()
{
    Vehicle *vehicle = _vehicle;
    MAVLinkEventManager::VehicleHooks hooks;
    hooks.vehicleSystemId = [vehicle]() { return static_cast<uint8_t>(vehicle->id()); };
    hooks.ourSystemId = [vehicle]() { return vehicle->ourSystemId(); };
    hooks.currentCustomMode = [vehicle]() {
        return vehicle->reportsCurrentMode() ? vehicle->intendedCustomMode() : vehicle->customMode();
    };
    hooks.px4Firmware = [vehicle]() { return vehicle->px4Firmware(); };
    hooks.takeoffFlightMode = [vehicle]() {
        return vehicle->firmwarePlugin() ? vehicle->firmwarePlugin()->takeOffFlightMode() : QString();
    };
    hooks.missionFlightMode = [vehicle]() {
        return vehicle->firmwarePlugin() ? vehicle->firmwarePlugin()->missionFlightMode() : QString();
    };
    hooks.customModeForFlightMode = [vehicle](const QString &flightMode, uint32_t *customMode) {
        uint8_t baseMode = 0;
        return vehicle->firmwarePlugin() && vehicle->firmwarePlugin()->setFlightMode(flightMode, &baseMode, customMode);
    };
    hooks.sendRequestEvent = [vehicle](const mavlink_request_event_t &request) {
        const std::shared_ptr<LinkInterface> link = vehicle->primaryLink();
        if (!link) {
            return; // the handler asks again in 100 ms
        }
        vehicle->sendMessageOnLink(link.get(), [&](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_request_event_encode_chan(systemId, MAVLinkEventManager::OurComponentId, channel, out,
                                                  &request);
        });
    };
    _eventManager = new MAVLinkEventManager(vehicle, std::move(hooks));
    connect(vehicle, &Vehicle::flightModeChanged, _eventManager, &MAVLinkEventManager::onFlightModeChanged);

    for (const uint32_t messageId : {MAVLINK_MSG_ID_EVENT, MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE,
                                     MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR}) {
        vehicle->messageRouter()->subscribe(messageId, this, [this](LinkInterface *, const mavlink_message_t &message) {
            _eventManager->handleEventMessage(message);
        });
    }
}

void StatusTextAndEventHandler::_textMessageReceived(MAV_COMPONENT componentId, MAV_SEVERITY severity, QString text,
                                               QString description)
{
    // PX4 marks with a trailing tab the texts it also sends as events.
    if (_vehicle->px4Firmware() && text.endsWith(QLatin1Char('\t'))) {
        qCDebug(VehicleLog) << "Dropping message (expected as event):" << text;
        return;
    }

    bool skipSpeech = false;
    const bool prearmText = text.startsWith(QLatin1String("PreArm"))
                            || (text.startsWith(QLatin1String("preflight"), Qt::CaseInsensitive)
                                && static_cast<int>(severity) >= MAV_SEVERITY_CRITICAL);
    if (prearmText) {
        const EventHandler *handler = _eventManager->existingEventHandler(static_cast<uint8_t>(componentId));
        if (handler && handler->healthAndArmingChecksSupported()) {
            qCDebug(VehicleLog) << "Dropping preflight message (expected as event):" << text;
            return;
        }
        if (_vehicle->prearmTextFilter().accept(text)) {
            _vehicle->setPrearmError(text);
        } else {
            skipSpeech = true;
        }
    }

    bool speak = static_cast<int>(severity) <= MAV_SEVERITY_NOTICE;
    if (text.startsWith(QLatin1Char('#'))) {
        text.remove(0, 1);
        speak = true;
    }
    if (speak && !skipSpeech) {
        FirmwarePlugin *firmwarePlugin = _vehicle->firmwarePlugin();
        const QString spoken = firmwarePlugin ? firmwarePlugin->spokenStatusText(text) : text;
        if (AudioOutput *audio = AudioOutput::instance()) {
            audio->say(spoken.toLower());
        }
    }

    emit textMessageReceived(_vehicle->id(), componentId, severity, text, description);
    // Vehicle text is never markup; only the events' own texts come as HTML.
    _vehicle->statusTextHandler()->handleHTMLEscapedTextMessage(componentId, severity, text.toHtmlEscaped(),
                                                                description.toHtmlEscaped());
}

void StatusTextAndEventHandler::_errorMessageReceived(QString message)
{
    // The handler's texts are HTML-escaped for its list; the application escapes what it
    // shows itself, so it gets plain text (escaped twice, "&" would show as "&amp;"). An
    // event's text is HTML with its links: their tags go, their words stay.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    message.remove(tag);
    message.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (MultiVehicleManager::instance()->vehicles()->count() > 1) {
        // The vehicle's text, in its translation context.
        message = QCoreApplication::translate("Vehicle", "Vehicle %1: ").arg(_vehicle->id()) + message;
    }
    AppMessages::showCriticalVehicleMessage(message);
}

void StatusTextAndEventHandler::_onStatusTextFromEvent(uint8_t componentId, int severity, const QString &text,
                                                 const QString &description)
{
    _vehicle->statusTextHandler()->handleHTMLEscapedTextMessage(static_cast<MAV_COMPONENT>(componentId),
                                                                static_cast<MAV_SEVERITY>(severity), text, description);
}

#include "moc_StatusTextAndEventHandler.cpp"
