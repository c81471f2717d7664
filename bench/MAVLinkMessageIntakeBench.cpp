// The Analyze view's MAVLink message intake: 300 kinds of message from 3 systems (100 each,
// half of them told apart by an instance field) fed round-robin into its controller, one
// entry per system shown and decoded (target >= 300,000 messages/s). Median of five rounds.

#include <QtCore/QElapsedTimer>

#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "ConnectedSimulatedVehicle.h"
#include "MAVLinkInspectorController.h"
#include "ZVRMAVLinkSystem.h"

namespace {

constexpr int kSystems = 3;
constexpr int kKindsPerSystem = 100;
constexpr int kMessagesPerRound = 3'000'000;
constexpr int kRounds = 5;

QList<mavlink_message_t> messages()
{
    QList<mavlink_message_t> list;
    for (int system = 1; system <= kSystems; ++system) {
        for (int kind = 0; kind < kKindsPerSystem; ++kind) {
            mavlink_message_t message;
            const auto sysId = static_cast<uint8_t>(system);
            const auto compId = static_cast<uint8_t>(1 + kind % 4);
            if (kind % 2 == 0) {
                // Named values: the name is the instance, read and compared on every message.
                mavlink_named_value_float_t named{};
                std::snprintf(named.name, sizeof(named.name), "value%d", kind);
                named.value = static_cast<float>(kind);
                mavlink_msg_named_value_float_encode(sysId, compId, &message, &named);
            } else if (kind % 4 == 1) {
                mavlink_battery_status_t battery{};
                battery.id = static_cast<uint8_t>(kind);
                mavlink_msg_battery_status_encode(sysId, compId, &message, &battery);
            } else {
                mavlink_debug_t debug{};
                debug.ind = static_cast<uint8_t>(kind);
                mavlink_msg_debug_encode(sysId, compId, &message, &debug);
            }
            list.append(message);
        }
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroBench"));
    if (!ConnectedSimulatedVehicle::initServices()) {
        std::fprintf(stderr, "MAVLinkMessageIntakeBench: services did not start\n");
        return 1;
    }
    const QList<mavlink_message_t> input = messages();

    QList<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        MAVLinkInspectorController controller;
        for (const mavlink_message_t &message : input) {
            controller._receiveMessage(nullptr, message);
        }
        int entries = 0;
        for (int i = 0; i < controller.systems()->count(); ++i) {
            entries += controller.systems()->value<ZVRMAVLinkSystem>(i)->messageCount();
        }
        if (entries != kSystems * kKindsPerSystem) {
            std::fprintf(stderr, "MAVLinkMessageIntakeBench: %d entries instead of %d\n", entries, kSystems * kKindsPerSystem);
            return 1;
        }

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kMessagesPerRound; ++i) {
            controller._receiveMessage(nullptr, input.at(i % input.size()));
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        rates.append(kMessagesPerRound / seconds);
    }
    const double rate = median(rates);
    std::printf("MAVLinkMessageIntakeBench: %.0f messages/s into %d entries of %d systems (target >= 300000)\n", rate,
                kSystems * kKindsPerSystem, kSystems);
    return rate >= 300000 ? 0 : 1;
}
