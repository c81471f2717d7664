// SBS-1 "BaseStation" text from an ADS-B receiver's TCP feed: each line through the line
// parser, checking that a record carries only one of the field sets a line can deliver.
#include "ADSBTCPLink.h"
#include "FuzzEnvironment.h"

#include <QtCore/QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const ADSB::VehicleInfo_t &info)
{
    const quint32 flags = info.availableInfo;
    const quint32 velocity = ADSB::HasHeading | ADSB::HasVelocity;
    if (flags == ADSB::HasCallsign) {
        if (info.callsign.isEmpty() || info.callsign != info.callsign.trimmed()) {
            abort();
        }
    } else if (flags == (ADSB::HasLocation | ADSB::HasAltitude | ADSB::HasAlert)) {
        if (std::abs(info.coordinate.latitude()) <= 1e-12 && std::abs(info.coordinate.longitude()) <= 1e-12) {
            abort();
        }
    } else if (flags != velocity && flags != (velocity | ADSB::HasVerticalVel)) {
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SBS1Line");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    for (const QByteArray &line : input.split('\n')) {
        if (const auto info = ADSBTCPLink::parseLine(QString::fromLocal8Bit(line + '\n'))) {
            check(*info);
        }
    }
    return 0;
}
