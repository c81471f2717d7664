// An Ashtech receiver's output as it might arrive: sentences, replies and RTCM in any order
// and length, through a configured base-station driver; nothing may read or write outside
// its buffers, whatever the fields and counts say.
#include "FuzzEnvironment.h"
#include "GPSDriverAshtech.h"
#include "ScriptedReceiver.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "AshtechStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    ScriptedReceiver receiver;
    receiver.setScript([](const QByteArray &written, uint32_t) -> QByteArray {
        if (written.startsWith("$PASHQ,PRT")) {
            return "$PASHR,PRT,A,9*5A\r\n";
        }
        if (written.startsWith("$PASHQ,RID")) {
            return "$PASHR,RID,MB2*3A\r\n";
        }
        return "$PASHR,ACK*3D\r\n";
    });
    sensor_gps_s gps;
    satellite_info_s satellites;
    // The first byte picks the output mode and whether there is a satellite record.
    GPSDriverAshtech driver(&ScriptedReceiver::callback, &receiver, &gps, (data[0] & 4) ? nullptr : &satellites);
    driver.setClock(receiver.clock());
    if (data[0] & 8) {
        driver.setBasePosition(47.5, -8.25, 400.0f, 10.0f);
    } else {
        driver.setSurveyInSpecs(20000, 60);
    }
    GPSHelper::GPSConfig config;
    config.outputMode = uint8_t(data[0] % 3);
    uint32_t baud = 115200;
    (void) driver.configure(baud, config);
    receiver.queue(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    for (int i = 0; i < 10000 && driver.receive(50) >= 0; ++i) {
    }
    return 0;
}
