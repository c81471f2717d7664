// A u-blox receiver's output as it might arrive: UBX messages of any class, id and length,
// RTCM and noise in any order, through a configured driver; nothing may read or write
// outside its buffers, whatever the lengths and counts say.
#include "FuzzEnvironment.h"
#include "GPSDriverUBX.h"
#include "UbxScript.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "UBXStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    UbxScript ubx;
    ubx.hardwareVersion = (data[0] & 16) ? "00080000" : "00190000";
    ubx.speaksValset = !(data[0] & 16);
    ScriptedReceiver receiver;
    receiver.setScript(ubx.script());
    sensor_gps_s gps;
    satellite_info_s satellites;
    // The first byte picks the output mode, the base mode and whether there is a satellite record.
    GPSDriverUBX driver(&ScriptedReceiver::callback, &receiver, &gps, (data[0] & 4) ? nullptr : &satellites);
    driver.setClock(receiver.clock());
    if (data[0] & 8) {
        driver.setBasePosition(47.5, -8.25, 400.0f, 10.0f);
    } else {
        driver.setSurveyInSpecs(20000, 60);
    }
    GPSHelper::GPSConfig config;
    config.outputMode = uint8_t(data[0] % 3);
    uint32_t baud = 0;
    (void) driver.configure(baud, config);
    receiver.queue(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    for (int i = 0; i < 10000 && driver.receive(50) >= 0; ++i) {
    }
    return 0;
}
