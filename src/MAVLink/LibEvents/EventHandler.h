#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "HealthAndArmingChecks.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(EventHandlerLog)
ZVR_DECLARE_LOGGING_CATEGORY(LibEventsLog)
ZVR_DECLARE_LOGGING_CATEGORY(EventsParserLog)

namespace events::parser {
class ParsedEvent;
}

// The events protocol of one component of one vehicle: keeps the stream complete and in
// order, holds events back until the component's definitions are loaded, feeds the health
// and arming checks and hands every parsed event to its owner.
class EventHandler : public QObject
{
    Q_OBJECT

public:
    using handle_event_f = std::function<void(std::unique_ptr<events::parser::ParsedEvent>)>;
    using send_request_event_message_f = std::function<void(const mavlink_request_event_t &)>;

    EventHandler(QObject *parent, const QString &profile, handle_event_f handleEventCallback,
                 send_request_event_message_f sendRequestCallback, uint8_t ourSystemId, uint8_t ourComponentId,
                 uint8_t vehicleSystemId, uint8_t componentId);
    ~EventHandler() override;

    uint8_t componentId() const;

    // EVENT, CURRENT_EVENT_SEQUENCE and RESPONSE_EVENT_ERROR of this component.
    void receiveMessage(const mavlink_message_t &message);
    // Loads the component's events definitions (a local JSON file).
    void setMetadata(const QString &path);

    // The navigation mode group holding this custom mode; -1 when none does.
    int getModeGroup(int customMode) const;
    bool healthAndArmingChecksSupported() const;
    const events::HealthAndArmingChecks::Results &checkResults() const;
    bool healthAndArmingChecksValid() const;

    // Only for tests: how many events wait for definitions, and the profile in use.
    int pendingEventCount() const;
    QString profile() const;

    // The HTML formatters every handler installs; outside tests only the handler calls them.
    static std::string formatLink(const std::string &content, const std::string &link);
    static std::string formatParam(const std::string &name);
    static std::string escapeHtml(const std::string &text);

    static constexpr int MaxPendingEvents = 51;

signals:
    void healthAndArmingChecksUpdated();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
