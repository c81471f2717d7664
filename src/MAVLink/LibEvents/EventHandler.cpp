#include "EventHandler.h"
#include "EventSequenceReceiver.h"
#include "EventsParser.h"
#include "ParsedEvent.h"

#include <QtCore/QList>
#include <QtCore/QTimer>

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <utility>
#include <cstdio>

ZVR_LOGGING_CATEGORY(EventHandlerLog, "MAVLink.LibEvents.EventHandler")
ZVR_LOGGING_CATEGORY(LibEventsLog, "MAVLink.LibEvents.LibEvents")
ZVR_LOGGING_CATEGORY(EventsParserLog, "MAVLink.LibEvents.Parser")

void zvr_events_debug_printf(const char *format, ...)
{
    if (!LibEventsLog().isDebugEnabled()) {
        return;
    }
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    buffer[sizeof(buffer) - 1] = '\0';
    QByteArray text(buffer);
    text.chop(1); // every format ends with a newline
    qCDebug(LibEventsLog) << text.constData();
}

class EventHandler::Impl
{
public:
    Impl(EventHandler *owner, const QString &profile, handle_event_f handleEventCallback,
         send_request_event_message_f sendRequestCallback, uint8_t ourSystemId, uint8_t ourComponentId,
         uint8_t vehicleSystemId, uint8_t componentId);

    void gotEvent(const mavlink_event_t &event);

    EventHandler *owner;
    std::unique_ptr<events::EventSequenceReceiver> receiver;
    QTimer *timer;
    events::parser::Parser parser;
    events::HealthAndArmingChecks healthAndArmingChecks;
    bool healthAndArmingChecksValid = false;
    QList<mavlink_event_t> pendingEvents;
    handle_event_f handleEventCallback;
    send_request_event_message_f sendRequestCallback;
    uint8_t componentId;
};

EventHandler::Impl::Impl(EventHandler *owner_, const QString &profile, handle_event_f handleEventCallback_,
                         send_request_event_message_f sendRequestCallback_, uint8_t ourSystemId, uint8_t ourComponentId,
                         uint8_t vehicleSystemId, uint8_t componentId_)
    : owner(owner_)
    , timer(new QTimer(owner_))
    , handleEventCallback(std::move(handleEventCallback_))
    , sendRequestCallback(std::move(sendRequestCallback_))
    , componentId(componentId_)
{
    if (profile == QLatin1String("dev") || profile == QLatin1String("normal")) {
        parser.config.profile = profile.toStdString();
    }
    parser.config.formatters.url = &EventHandler::formatLink;
    parser.config.formatters.param = &EventHandler::formatParam;
    parser.config.formatters.escape = &EventHandler::escapeHtml;

    events::EventReceiverCallbacks callbacks;
    callbacks.lost = [this](int count) {
        healthAndArmingChecks.reset();
        qCWarning(EventHandlerLog) << "Events got lost:" << count << "comp_id:" << static_cast<int>(componentId);
    };
    callbacks.sendRequest = [this](const mavlink_request_event_t &request) { sendRequestCallback(request); };
    callbacks.deliver = [this](const mavlink_event_t &event) { gotEvent(event); };
    callbacks.startTimer = [this](int milliseconds) {
        if (milliseconds < 0) {
            timer->stop();
        } else {
            timer->setSingleShot(true);
            timer->start(milliseconds);
        }
    };
    receiver = std::make_unique<events::EventSequenceReceiver>(callbacks, ourSystemId, ourComponentId,
                                                              vehicleSystemId, componentId);
    QObject::connect(timer, &QTimer::timeout, owner, [this]() { receiver->onTimeout(); });
}

void EventHandler::Impl::gotEvent(const mavlink_event_t &event)
{
    if (!parser.hasDefinitions()) {
        if (pendingEvents.size() >= MaxPendingEvents) {
            pendingEvents.clear();
        }
        qCDebug(EventHandlerLog) << "No metadata, queuing event, ID:" << event.id
                                 << "num pending:" << pendingEvents.size();
        pendingEvents.append(event);
        return;
    }

    uint8_t arguments[40];
    static_assert(sizeof(event.arguments) == sizeof(arguments));
    std::memcpy(arguments, event.arguments, sizeof(arguments));
    std::unique_ptr<events::parser::ParsedEvent> parsed = parser.parse(event.id, event.log_levels, arguments);
    if (!parsed) {
        qCWarning(EventHandlerLog) << "Got Event w/o known metadata: ID:" << event.id << "comp id:" << static_cast<int>(componentId);
        return;
    }
    qCDebug(EventHandlerLog) << "Got Event: ID:" << parsed->eventId()
                             << "namespace:" << parsed->definition().namespaceName.c_str()
                             << "name:" << parsed->definition().name.c_str()
                             << "msg:" << parsed->processMessage(parsed->definition().message).c_str();

    if (healthAndArmingChecks.handleEvent(*parsed)) {
        healthAndArmingChecksValid = true;
        emit owner->healthAndArmingChecksUpdated();
    }
    handleEventCallback(std::move(parsed));
}

EventHandler::EventHandler(QObject *parent, const QString &profile, handle_event_f handleEventCallback,
                           send_request_event_message_f sendRequestCallback, uint8_t ourSystemId,
                           uint8_t ourComponentId, uint8_t vehicleSystemId, uint8_t componentId)
    : QObject(parent)
    , _impl(std::make_unique<Impl>(this, profile, std::move(handleEventCallback), std::move(sendRequestCallback),
                                   ourSystemId, ourComponentId, vehicleSystemId, componentId))
{
}

EventHandler::~EventHandler() = default;

uint8_t EventHandler::componentId() const
{
    return _impl->componentId;
}

void EventHandler::receiveMessage(const mavlink_message_t &message)
{
    _impl->receiver->receiveMessage(message);
}

void EventHandler::setMetadata(const QString &path)
{
    if (!_impl->parser.loadDefinitionsFile(path.toStdString())) {
        qCWarning(EventHandlerLog) << "Failed to load events JSON metadata file";
    }
    // Also after a failure: what loaded before the fault stays, and queued events that it
    // defines would otherwise never be shown.
    if (_impl->parser.hasDefinitions() && !_impl->pendingEvents.isEmpty()) {
        const QList<mavlink_event_t> pending = std::exchange(_impl->pendingEvents, {});
        for (const mavlink_event_t &event : pending) {
            _impl->gotEvent(event);
        }
    }
}

int EventHandler::getModeGroup(int customMode) const
{
    const auto groups = _impl->parser.navigationModeGroups(_impl->componentId);
    for (const auto &[group, modes] : groups) {
        if (modes.count(static_cast<uint32_t>(customMode))) {
            return group;
        }
    }
    return -1;
}

bool EventHandler::healthAndArmingChecksSupported() const
{
    return _impl->parser.supportedProtocols(_impl->componentId).count("health_and_arming_check") > 0;
}

const events::HealthAndArmingChecks::Results &EventHandler::checkResults() const
{
    return _impl->healthAndArmingChecks.results();
}

bool EventHandler::healthAndArmingChecksValid() const
{
    return _impl->healthAndArmingChecksValid;
}

int EventHandler::pendingEventCount() const
{
    return static_cast<int>(_impl->pendingEvents.size());
}

QString EventHandler::profile() const
{
    return QString::fromStdString(_impl->parser.config.profile);
}

std::string EventHandler::escapeHtml(const std::string &text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string EventHandler::formatLink(const std::string &content, const std::string &link)
{
    // The link comes from the vehicle: only web links become anchors, and always quoted safely.
    const std::string scheme = link.substr(0, link.find(':'));
    std::string lower;
    for (const char c : scheme) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (link.find(':') == std::string::npos || (lower != "http" && lower != "https")) {
        return content;
    }
    std::string quoted = escapeHtml(link);
    for (size_t i = quoted.find('\''); i != std::string::npos; i = quoted.find('\'', i)) {
        quoted.replace(i, 1, "&#39;");
    }
    return "<a href=\"" + quoted + "\">" + content + "</a>";
}

std::string EventHandler::formatParam(const std::string &name)
{
    return "<a href=\"param://" + name + "\">" + name + "</a>";
}

#include "moc_EventHandler.cpp"
