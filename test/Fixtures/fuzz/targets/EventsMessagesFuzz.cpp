// A vehicle's events protocol as its event manager receives it: EVENT, CURRENT_EVENT_SEQUENCE
// and RESPONSE_EVENT_ERROR of two components, sequences that jump, repeat, wrap and reset,
// errors that name any sequence, the definitions arriving at any point, request waits that run
// out and flight mode changes. Whatever comes, nothing crashes, no message asks for more than
// one event and every request goes to the component that spoke, for one sequence.
#include "../ChecksTestSupport.h"
#include "FuzzEnvironment.h"
#include "MAVLinkEventManager.h"
#include "MavlinkMessageStream.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Flags of a message's head byte.
constexpr int kTimePasses = 0;  // after it, the component's request wait runs out
constexpr int kCamera = 1;      // from the camera rather than the autopilot
constexpr int kKnownOrLoad = 2; // an EVENT takes one of the defined ids; the others load the definitions
constexpr int kModeChange = 3;  // the vehicle's flight mode changes to one the payload picks

constexpr uint8_t kVehicle = 1;
constexpr uint8_t kOurSystem = 255;

constexpr uint32_t kKnownIds[] = {ChecksTestSupport::ArmingSummaryId, ChecksTestSupport::SummaryWithoutEnumId,
                                  ChecksTestSupport::HealthSummaryId,  ChecksTestSupport::CheckAId,
                                  ChecksTestSupport::CheckBId,         ChecksTestSupport::CheckCId,
                                  ChecksTestSupport::TextId,           ChecksTestSupport::AppendId,
                                  ChecksTestSupport::CalTextId,        ChecksTestSupport::CalibrationId};
// Custom modes of each mode group of the definitions, and one in none.
constexpr uint32_t kModes[] = {100, 101, 200, 300, 7};

QString definitionsPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "EventsMessages");
    definitionsPath = FuzzEnvironment::writeInput(
        reinterpret_cast<const uint8_t *>(ChecksTestSupport::definitions.constData()),
        size_t(ChecksTestSupport::definitions.size()), QStringLiteral("events.json"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QObject vehicle;
    uint32_t customMode = 100;
    QList<mavlink_request_event_t> requests;
    QSet<uint8_t> loaded;
    MAVLinkEventManager::VehicleHooks hooks;
    hooks.vehicleSystemId = [] { return kVehicle; };
    hooks.ourSystemId = [] { return kOurSystem; };
    hooks.currentCustomMode = [&customMode] { return customMode; };
    hooks.px4Firmware = [] { return true; };
    hooks.takeoffFlightMode = [] { return QStringLiteral("Takeoff"); };
    hooks.missionFlightMode = [] { return QStringLiteral("Mission"); };
    hooks.customModeForFlightMode = [](const QString &flightMode, uint32_t *mode) {
        if (flightMode == QLatin1String("Takeoff")) {
            *mode = 200;
        } else if (flightMode == QLatin1String("Mission")) {
            *mode = 300;
        } else {
            return false;
        }
        return true;
    };
    hooks.sendRequestEvent = [&requests](const mavlink_request_event_t &request) { requests.append(request); };
    auto *manager = new MAVLinkEventManager(&vehicle, hooks);
    QObject::connect(manager, &MAVLinkEventManager::statusTextMessageFromEvent, manager,
                     [](uint8_t, int severity, const QString &message, const QString &) {
                         if (severity < MAV_SEVERITY_EMERGENCY || severity > MAV_SEVERITY_DEBUG || message.isNull()) {
                             std::abort();
                         }
                     });

    MavlinkMessageStream stream(data, size,
                                {MAVLINK_MSG_ID_EVENT, MAVLINK_MSG_ID_CURRENT_EVENT_SEQUENCE,
                                 MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR});
    while (stream.next()) {
        const uint8_t componentId = stream.flag(kCamera) ? MAV_COMP_ID_CAMERA : MAV_COMP_ID_AUTOPILOT1;
        if (stream.id() == MAVLINK_MSG_ID_EVENT && stream.flag(kKnownOrLoad)) {
            mavlink_event_t event;
            mavlink_msg_event_decode(&stream.message(), &event);
            event.id = kKnownIds[event.id % std::size(kKnownIds)];
            mavlink_message_t message;
            mavlink_msg_event_encode_chan(kVehicle, componentId, MAVLINK_COMM_0, &message, &event);
            manager->handleEventMessage(message);
        } else {
            if (stream.id() == MAVLINK_MSG_ID_RESPONSE_EVENT_ERROR && stream.payload()[0] & 1) {
                // Most errors are for us, or the receiver ignores them before any work.
                mavlink_response_event_error_t error;
                mavlink_msg_response_event_error_decode(&stream.message(), &error);
                error.target_system = kOurSystem;
                error.target_component = MAVLinkEventManager::OurComponentId;
                mavlink_message_t message;
                mavlink_msg_response_event_error_encode_chan(kVehicle, componentId, MAVLINK_COMM_0, &message, &error);
                manager->handleEventMessage(message);
            } else {
                stream.from(kVehicle, componentId);
                manager->handleEventMessage(stream.message());
            }
            // Once a component, as the vehicle hands it over: parsing the file is most of an
            // input's time.
            if (stream.flag(kKnownOrLoad) && !loaded.contains(componentId)) {
                loaded.insert(componentId);
                manager->setMetadata(componentId, definitionsPath);
            }
        }
        if (requests.size() > 1) {
            std::abort();
        }
        for (const mavlink_request_event_t &request : std::as_const(requests)) {
            if (request.target_system != kVehicle || request.target_component != componentId
                || request.first_sequence != request.last_sequence) {
                std::abort();
            }
        }
        requests.clear();
        if (stream.flag(kTimePasses)) {
            fireTimers(manager);
            // One wait a component, each asking once when it runs out.
            if (requests.size() > 2) {
                std::abort();
            }
            requests.clear();
        }
        if (stream.flag(kModeChange)) {
            customMode = kModes[stream.payload()[1] % std::size(kModes)];
            manager->onFlightModeChanged();
        }
    }
    delete manager;
    return 0;
}
