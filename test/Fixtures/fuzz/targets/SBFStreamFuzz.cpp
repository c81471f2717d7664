// A Septentrio receiver's output as it might arrive: SBF blocks of any number and length,
// RTCM and noise, through a configured driver; nothing may read or write outside its
// buffers, whatever Length says.
#include "FuzzEnvironment.h"
#include "GPSDriverSBF.h"
#include "SeptentrioScript.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SBFStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    SeptentrioScript septentrio;
    ScriptedReceiver receiver;
    receiver.setScript(septentrio.script());
    sensor_gps_s gps;
    satellite_info_s satellites;
    GPSDriverSBF driver(&ScriptedReceiver::callback, &receiver, &gps, (data[0] & 4) ? nullptr : &satellites);
    driver.setClock(receiver.clock());
    GPSHelper::GPSConfig config;
    config.outputMode = uint8_t(data[0] % 3);
    uint32_t baud = 0;
    if (driver.configure(baud, config) != 0) {
        return 0;
    }
    receiver.queue(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    for (int i = 0; i < 10000 && driver.receive(50) >= 0; ++i) {
    }
    return 0;
}
