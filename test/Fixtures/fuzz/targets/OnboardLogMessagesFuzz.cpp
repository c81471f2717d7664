// A vehicle's LOG_ENTRY and LOG_DATA as the onboard log page's controller takes them, through
// the link, the vehicle and its log handler: lists whose length changes, ids out of range,
// data at any offset and past the log's end, answers to what was asked, downloads started and
// cancelled, waits that run out. Whatever comes, the list keeps the length its first entry
// gave with each id once, one log is written at a time, and no file grows past its log.
#include "AppSettings.h"
#include "CredentialStore.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "FuzzEnvironment.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "MavlinkMessageStream.h"
#include "MultiVehicleManager.h"
#include "OnboardLogController.h"
#include "OnboardLogEntry.h"
#include "SettingsManager.h"
#include "TestLink.h"
#include "Vehicle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Flags of a message's head byte.
constexpr int kTimePasses = 0; // after it, the controller's wait runs out
constexpr int kDownload = 1;   // before it, the user selects every log and downloads
constexpr int kCancel = 2;     // before it, the user cancels
constexpr int kAnswer = 3;     // an entry of a short list in turn, or the next data asked for

std::shared_ptr<TestLink> s_link;
OnboardLogController *s_controller = nullptr;

// The last LOG_REQUEST_DATA the controller wrote to the link, and how many it wrote.
int lastDataRequest(mavlink_log_request_data_t *request)
{
    int count = 0;
    for (const QByteArray &bytes : std::as_const(s_link->written)) {
        mavlink_message_t frame{};
        mavlink_status_t status{};
        mavlink_message_t message;
        mavlink_status_t messageStatus;
        for (const char byte : bytes) {
            if (mavlink_frame_char_buffer(&frame, &status, uint8_t(byte), &message, &messageStatus) == MAVLINK_FRAMING_OK
                && message.msgid == MAVLINK_MSG_ID_LOG_REQUEST_DATA) {
                mavlink_msg_log_request_data_decode(&message, request);
                ++count;
            }
        }
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "OnboardLogMessages");
    // The vehicle, its link and the controller live for the whole run.
    __lsan_disable();
    CredentialStore::instance()->setKeychainEnabled(false);
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MultiVehicleManager::instance()->init();
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());
    s_link = TestLink::create(QStringLiteral("fuzz"));
    s_link->_connect();
    if (!LinkManager::instance()->addConnectedLink(s_link)) {
        std::abort();
    }
    // A PX4 quadrotor's heartbeat makes the vehicle, which becomes active a moment later.
    mavlink_message_t heartbeat;
    mavlink_msg_heartbeat_pack_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &heartbeat, MAV_TYPE_QUADROTOR,
                                    MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_STANDBY);
    s_link->receive(heartbeat);
    for (int i = 0; i < 500 && !MultiVehicleManager::instance()->activeVehicle(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (!MultiVehicleManager::instance()->activeVehicle()) {
        std::abort();
    }
    s_controller = new OnboardLogController();
    // Waits run out only when an input lets time pass.
    s_controller->setTimings({0, 0});
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString dir = FuzzEnvironment::homeDir() + QStringLiteral("/logs");
    s_controller->cancel();
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QCoreApplication::sendPostedEvents();
    s_link->written.clear();
    s_controller->refresh();

    // What the vehicle said since the last refresh, for the checks.
    QSet<int> listLengths;
    int firstLength = 0;
    uint largestSize = 0;
    int nextEntry = 0;
    int requestsSeen = 0;
    int answersSinceRequest = 0;
    const auto check = [&] {
        QmlObjectListModel *model = s_controller->model();
        const int count = model->count();
        if (count != 0 && !listLengths.contains(count)) {
            std::abort();
        }
        if (firstLength == 0 && count != 0) {
            firstLength = count;
            // Ids never change, so a list is checked once: its length may be 65535.
            QList<bool> seen(count, false);
            for (int i = 0; i < count; ++i) {
                const uint id = model->value<ZVROnboardLogEntry>(i)->id();
                if (id >= uint(count) || seen.at(int(id))) {
                    std::abort();
                }
                seen[int(id)] = true;
            }
        } else if (count != firstLength) {
            std::abort();
        }
        if (s_controller->requestingList() && s_controller->downloadingLogs()) {
            std::abort();
        }
        int partial = 0;
        for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden)) {
            partial += file.fileName().endsWith(QLatin1String(".part")) ? 1 : 0;
            if (file.size() > qint64(largestSize)) {
                std::abort();
            }
        }
        if (partial > 1) {
            std::abort();
        }
    };
    const auto refreshed = [&] {
        listLengths.clear();
        firstLength = 0;
        nextEntry = 0;
    };

    MavlinkMessageStream stream(data, size, {MAVLINK_MSG_ID_LOG_ENTRY, MAVLINK_MSG_ID_LOG_DATA});
    while (stream.next()) {
        if (stream.flag(kCancel)) {
            s_controller->cancel();
        }
        if (stream.flag(kDownload)) {
            s_controller->selectAll(true);
            s_controller->download(dir);
        }
        if (!s_controller->requestingList() && !s_controller->downloadingLogs() && stream.flag(kCancel)
            && stream.flag(kDownload)) {
            // Both at once while idle: the user lists again.
            s_controller->refresh();
            refreshed();
        }
        mavlink_message_t message = stream.message();
        if (message.msgid == MAVLINK_MSG_ID_LOG_ENTRY) {
            mavlink_log_entry_t entry;
            mavlink_msg_log_entry_decode(&message, &entry);
            // A list of a thousand takes the paths one of 65535 takes, which only costs time
            // (OnboardLogBench clears the longest).
            entry.num_logs &= 0x03ff;
            if (stream.flag(kAnswer)) {
                entry.num_logs = uint16_t(1 + entry.num_logs % 4);
                entry.id = uint16_t(nextEntry++ % entry.num_logs);
                entry.size %= 2000;
            }
            mavlink_msg_log_entry_encode_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, &entry);
            if (entry.num_logs > 0) {
                listLengths.insert(entry.num_logs);
            }
            largestSize = qMax(largestSize, uint(entry.size));
        } else {
            mavlink_log_data_t logData;
            mavlink_msg_log_data_decode(&message, &logData);
            QCoreApplication::sendPostedEvents();
            mavlink_log_request_data_t request;
            const int requests = lastDataRequest(&request);
            if (requests != requestsSeen) {
                requestsSeen = requests;
                answersSinceRequest = 0;
            }
            if (stream.flag(kAnswer) && requests > 0) {
                logData.id = request.id;
                logData.ofs = request.ofs + uint32_t(answersSinceRequest++) * 90;
                logData.count = 90;
            }
            mavlink_msg_log_data_encode_chan(1, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, &logData);
        }
        s_link->receive(message);
        check();
        if (stream.flag(kTimePasses)) {
            fireTimers(s_controller);
            check();
        }
    }
    s_controller->cancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
