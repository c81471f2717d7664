// A plan read from a vehicle as plan transfer takes it: MISSION_COUNT, MISSION_ITEM_INT and
// MISSION_ACK in any order, for any plan type and ground station, items out of turn and
// repeated, counts that change mid-read, reads started again and waits that run out; for the
// mission, the geofence (whose items become polygons and circles) and the rally points.
// Whatever comes, the kept items are in sequence order, each once and inside the count the
// vehicle gave, a read that ends well holds every item from 0 on, one that fails holds none,
// and each read ends at most once.
#include "FakeVehicleServiceHost.h"
#include "FuzzEnvironment.h"
#include "GeoFenceManager.h"
#include "MavlinkMessageStream.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "RallyPointManager.h"

#include <QtCore/QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Flags of a message's head byte.
constexpr int kTimePasses = 0; // after it, the manager's wait runs out
constexpr int kForUs = 1;      // addressed to this ground station, of the manager's plan type
constexpr int kAnswer = 2;     // a short count, or the item last asked for
constexpr int kReadAgain = 3;  // before it, the user asks for the plan again

// The sequence number of the last MISSION_REQUEST_INT sent, or -1.
int lastRequestedSeq(const FakeVehicleServiceHost &host)
{
    for (auto it = host.sent.crbegin(); it != host.sent.crend(); ++it) {
        if (it->msgid == MAVLINK_MSG_ID_MISSION_REQUEST_INT) {
            mavlink_mission_request_int_t request;
            mavlink_msg_mission_request_int_decode(&*it, &request);
            return request.seq;
        }
    }
    return -1;
}

// To this ground station, of the manager's plan type.
template<typename Payload>
void addressToUs(Payload &payload, const FakeVehicleServiceHost &host, uint8_t planType)
{
    payload.target_system = host.ownSystemId;
    payload.target_component = host.ownComponentId;
    payload.mission_type = planType;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MissionDownload");
    return 0;
}

// Byte 0 picks the firmware and the plan type; the rest is a message stream
// (MavlinkMessageStream.h).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    FakeVehicleServiceHost host;
    host.autopilot = (data[0] & 1) ? MAV_AUTOPILOT_ARDUPILOTMEGA : MAV_AUTOPILOT_PX4;
    std::unique_ptr<PlanManager> manager;
    switch ((data[0] >> 1) % 3) {
    case 0:
        manager = std::make_unique<MissionManager>(&host);
        break;
    case 1:
        manager = std::make_unique<GeoFenceManager>(&host);
        break;
    default:
        manager = std::make_unique<RallyPointManager>(&host);
        break;
    }
    const uint8_t planType = uint8_t(manager->planType());

    int readsStarted = 0;
    int readsEnded = 0;
    bool failed = false;
    int largestCount = 0;
    QObject::connect(manager.get(), &PlanManager::error, [&failed] { failed = true; });
    QObject::connect(manager.get(), &PlanManager::newMissionItemsAvailable, [&] {
        ++readsEnded;
        const QList<MissionItem *> &items = manager->missionItems();
        if (manager->inProgress() || readsEnded > readsStarted || (failed && !items.isEmpty())) {
            std::abort();
        }
        for (int i = 0; !failed && i < items.count(); ++i) {
            if (items.at(i)->sequenceNumber() != i) {
                std::abort();
            }
        }
    });
    const auto startRead = [&] {
        if (!manager->inProgress()) {
            failed = false;
            manager->loadFromVehicle();
            readsStarted += manager->inProgress() ? 1 : 0;
        }
    };
    const auto check = [&] {
        const QList<MissionItem *> &items = manager->missionItems();
        if (items.count() > largestCount) {
            std::abort();
        }
        for (int i = 0; i < items.count(); ++i) {
            const int seq = items.at(i)->sequenceNumber();
            if (seq < 0 || seq >= largestCount || (i > 0 && seq <= items.at(i - 1)->sequenceNumber())) {
                std::abort();
            }
        }
        const int requested = lastRequestedSeq(host);
        if (requested >= largestCount) {
            std::abort();
        }
    };

    startRead();
    MavlinkMessageStream stream(data + 1, size - 1,
                                {MAVLINK_MSG_ID_MISSION_COUNT, MAVLINK_MSG_ID_MISSION_ITEM_INT, MAVLINK_MSG_ID_MISSION_ACK});
    while (stream.next()) {
        if (stream.flag(kReadAgain)) {
            startRead();
        }
        mavlink_message_t message = stream.message();
        const bool forUs = stream.flag(kForUs);
        switch (message.msgid) {
        case MAVLINK_MSG_ID_MISSION_COUNT: {
            mavlink_mission_count_t count;
            mavlink_msg_mission_count_decode(&message, &count);
            if (forUs) {
                addressToUs(count, host, planType);
            }
            if (stream.flag(kAnswer)) {
                count.count %= 8;
            }
            mavlink_msg_mission_count_encode_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, &count);
            largestCount = qMax(largestCount, int(count.count));
            break;
        }
        case MAVLINK_MSG_ID_MISSION_ITEM_INT: {
            mavlink_mission_item_int_t item;
            mavlink_msg_mission_item_int_decode(&message, &item);
            if (forUs) {
                addressToUs(item, host, planType);
            }
            const int requested = lastRequestedSeq(host);
            if (stream.flag(kAnswer) && requested >= 0) {
                item.seq = uint16_t(requested);
            }
            mavlink_msg_mission_item_int_encode_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, &item);
            break;
        }
        default: {
            mavlink_mission_ack_t ack;
            mavlink_msg_mission_ack_decode(&message, &ack);
            if (forUs) {
                addressToUs(ack, host, planType);
            }
            mavlink_msg_mission_ack_encode_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, &ack);
            break;
        }
        }
        host.deliver(message);
        check();
        if (stream.flag(kTimePasses)) {
            fireTimers(manager.get());
            check();
        }
    }
    manager.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
