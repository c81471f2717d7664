// A Femto receiver's output as it might arrive: binary logs with any header and body length,
// GGA sentences, RTCM and noise, through a configured driver; nothing may read or write
// outside its buffers, whatever the frames announce.
#include "FemtoScript.h"
#include "FuzzEnvironment.h"
#include "GPSDriverFemto.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FemtoStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    FemtoScript femto;
    ScriptedReceiver receiver;
    receiver.setScript(femto.script());
    sensor_gps_s gps;
    satellite_info_s satellites;
    // The first byte picks binary (position) or text (base station) decoding.
    GPSDriverFemto driver(&ScriptedReceiver::callback, &receiver, &gps, (data[0] & 4) ? nullptr : &satellites);
    driver.setClock(receiver.clock());
    if (data[0] & 8) {
        driver.setBasePosition(47.5, -8.25, 400.0f, 10.0f);
    }
    GPSHelper::GPSConfig config;
    config.outputMode = (data[0] & 1) ? GPSHelper::RtcmOnly : GPSHelper::PositionOnly;
    uint32_t baud = 0;
    if (driver.configure(baud, config) != 0) {
        return 0;
    }
    receiver.queue(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    for (int i = 0; i < 10000 && driver.receive(50) >= 0; ++i) {
    }
    return 0;
}
