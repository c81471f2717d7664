// ADSB_VEHICLE messages from a vehicle, with any field values, as time passes and stale
// targets are swept: the traffic list holds exactly one target per address that a message
// with a location introduced and that was heard within two minutes, never more than the cap.
#include "ADSBVehicleManager.h"
#include "FuzzEnvironment.h"
#include "MavlinkMessageStream.h"
#include "ZVRClock.h"

#include <QtCore/QHash>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ADSBVehicleMessages");
    return 0;
}

// A message's flags: the low three let that many times 20 s pass before it, the fourth sweeps
// the stale targets after it, as the manager's timer does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qint64 now = 0;
    ZVRManualClock clock(now);
    ADSBVehicleManager manager(nullptr, nullptr, clock.clock());
    // Address to the time of its last contact, for the targets the list should hold.
    QHash<quint32, qint64> expected;

    MavlinkMessageStream stream(data, size, {MAVLINK_MSG_ID_ADSB_VEHICLE});
    while (stream.next()) {
        now += qint64(stream.flags() & 7) * 20000;
        clock.setMs(now);
        mavlink_adsb_vehicle_t adsb;
        mavlink_msg_adsb_vehicle_decode(&stream.message(), &adsb);
        if (adsb.tslc <= 15) {
            if (expected.contains(adsb.ICAO_address)) {
                expected[adsb.ICAO_address] = now;
            } else if ((adsb.flags & ADSB_FLAGS_VALID_COORDS) && expected.size() < ADSBVehicleManager::kMaxTargets) {
                expected.insert(adsb.ICAO_address, now);
            }
        }
        manager._handleADSBVehicle(stream.message());
        if (stream.flag(3)) {
            expected.removeIf([now](const auto &entry) { return now - entry.value() > ADSBVehicleManager::kMaxAgeMs; });
            manager._cleanupStaleVehicles();
        }

        QmlObjectListModel *list = manager.adsbVehicles();
        if (list->count() != expected.size()) {
            std::abort();
        }
        QHash<quint32, bool> listed;
        for (int i = 0; i < list->count(); ++i) {
            const ADSBVehicle *target = list->value<ADSBVehicle>(i);
            if (!expected.contains(target->icaoAddress()) || std::exchange(listed[target->icaoAddress()], true)
                || target->callsign().size() > 9 || target->callsign().contains(QChar(0))) {
                std::abort();
            }
        }
    }
    return 0;
}
