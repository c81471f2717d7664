// A vehicle's side of the parameter protocol as the parameter manager takes it: PARAM_VALUE
// and PARAM_ERROR in any order, with duplicate and out-of-range indices, counts that change,
// several components, answers to what was asked and waits that run out. Whatever comes, the
// load's progress stays a fraction, each parameter is one Fact of a name the vehicle sent,
// "ready" is reported once, and every index asked for again is one the component declared.
#include "ComponentInformationManager.h"
#include "FTPManager.h"
#include "FakeVehicleServiceHost.h"
#include "FuzzEnvironment.h"
#include "MavlinkMessageStream.h"
#include "ParameterManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Flags of a message's head byte.
constexpr int kTimePasses = 0;   // after it, every wait runs out
constexpr int kSecondComponent = 1; // from a camera rather than the autopilot
constexpr int kAnswer = 2;       // names the index or name of the manager's last read request
constexpr int kInOrder = 3;      // the component's next index, of a small count

QString paramName(const char *field)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN)));
}

// The last PARAM_REQUEST_READ the manager sent, if any.
bool lastReadRequest(const FakeVehicleServiceHost &host, mavlink_param_request_read_t *request)
{
    for (auto it = host.sent.crbegin(); it != host.sent.crend(); ++it) {
        if (it->msgid == MAVLINK_MSG_ID_PARAM_REQUEST_READ) {
            mavlink_msg_param_request_read_decode(&*it, request);
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ParameterProtocol");
    return 0;
}

// Byte 0 picks the firmware; the rest is a message stream (MavlinkMessageStream.h).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // A PX4 load writes the cache a later input's hash check would read.
    QDir cache = ParameterManager::parameterCacheDir();
    (void) cache.removeRecursively();
    (void) cache.mkpath(QStringLiteral("."));

    FakeVehicleServiceHost host;
    static constexpr MAV_AUTOPILOT kFirmware[] = {MAV_AUTOPILOT_PX4, MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_AUTOPILOT_GENERIC};
    host.autopilot = kFirmware[data[0] % 3];
    // ArduPilot's packed file over FTP has a target of its own: here the protocol carries all.
    host.capabilitiesFromVehicle = true;
    host.capabilities = 0;
    FTPManager ftp(&host);
    ComponentInformationManager compInfo(&host, &ftp);
    auto manager = std::make_unique<ParameterManager>(&host, &compInfo, [&ftp] { return &ftp; });
    // Every wait is over at the next turn of the event loop, which only kTimePasses runs.
    ParameterManager::Timings timings;
    timings.hashCheckReply = timings.requestList = timings.waitingParam = timings.paramAckWait =
        timings.bulkRefreshRetryBase = std::chrono::milliseconds(0);
    manager->setTimings(timings);

    int factsAdded = 0;
    int readyReports = 0;
    QObject::connect(manager.get(), &ParameterManager::factAdded, [&factsAdded] { ++factsAdded; });
    QObject::connect(manager.get(), &ParameterManager::parametersReadyChanged, [&readyReports] { ++readyReports; });

    QHash<int, QSet<QString>> sentNames;
    QHash<int, int> highestCount;
    QHash<int, int> nextIndex;
    qsizetype checkedRequests = 0;
    const auto check = [&] {
        const double progress = manager->loadProgress();
        if (!std::isfinite(progress) || progress < 0.0 || progress > 1.0 || readyReports > 1) {
            std::abort();
        }
        int facts = 0;
        for (const int componentId : manager->componentIds()) {
            const QStringList names = manager->parameterNames(componentId);
            facts += int(names.count());
            for (const QString &name : names) {
                if (!sentNames.value(componentId).contains(name)) {
                    std::abort();
                }
            }
        }
        if (facts != factsAdded) {
            std::abort();
        }
        for (; checkedRequests < host.sent.count(); ++checkedRequests) {
            const mavlink_message_t &sent = host.sent.at(checkedRequests);
            if (sent.msgid != MAVLINK_MSG_ID_PARAM_REQUEST_READ) {
                continue;
            }
            mavlink_param_request_read_t request;
            mavlink_msg_param_request_read_decode(&sent, &request);
            if (request.param_index >= 0 && request.param_index >= highestCount.value(request.target_component)) {
                std::abort();
            }
        }
    };

    manager->refreshAllParameters(0);
    MavlinkMessageStream stream(data + 1, size - 1, {MAVLINK_MSG_ID_PARAM_VALUE, MAVLINK_MSG_ID_PARAM_ERROR});
    while (stream.next()) {
        const uint8_t componentId = stream.flag(kSecondComponent) ? MAV_COMP_ID_CAMERA : MAV_COMP_ID_AUTOPILOT1;
        mavlink_message_t message = stream.message();
        if (message.msgid == MAVLINK_MSG_ID_PARAM_VALUE) {
            mavlink_param_value_t value;
            mavlink_msg_param_value_decode(&message, &value);
            mavlink_param_request_read_t request;
            if (stream.flag(kAnswer) && lastReadRequest(host, &request)) {
                if (request.param_index >= 0) {
                    value.param_index = uint16_t(request.param_index);
                } else {
                    std::memcpy(value.param_id, request.param_id, sizeof(value.param_id));
                }
            }
            // A count of thousands takes the same paths as one of tens of thousands, which only
            // costs time (every index of it is tracked); indices keep their whole range.
            value.param_count &= 0x0fff;
            if (stream.flag(kInOrder)) {
                value.param_count = uint16_t(1 + value.param_count % 16);
                value.param_index = uint16_t(nextIndex[componentId]++ % value.param_count);
            }
            mavlink_msg_param_value_encode_chan(1, componentId, MAVLINK_COMM_0, &message, &value);
            sentNames[componentId].insert(paramName(value.param_id));
            highestCount[componentId] = qMax(highestCount.value(componentId), int(value.param_count));
        } else {
            mavlink_param_error_t error;
            mavlink_msg_param_error_decode(&message, &error);
            mavlink_msg_param_error_encode_chan(1, componentId, MAVLINK_COMM_0, &message, &error);
        }
        // As the vehicle hands it on: to each subscriber, the manager's own first.
        host.deliver(message);
        check();
        if (stream.flag(kTimePasses)) {
            QCoreApplication::processEvents();
            check();
        }
    }
    manager.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
