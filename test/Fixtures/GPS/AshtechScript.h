#pragma once

#include "NMEAUtils.h"
#include "ScriptedReceiver.h"

// An Ashtech receiver's answers: PRT at its line speed, SPD followed, its name in RID and an
// acknowledgement for every setting. Needs the NMEA helpers (ZVR::GPSManager).
struct AshtechScript
{
    uint32_t lineBaud = 115200;
    QByteArray receiverId = "MB2";
    bool answersRid = true;
    char port = 'B';

    static QByteArray line(const QByteArray &text) { return NMEAUtils::repairChecksum(text); }

    // baud 0: the line speed is not known (a pseudo-terminal) and always fits.
    QByteArray answer(const QByteArray &written, uint32_t baud)
    {
        if (baud != 0 && baud != lineBaud) {
            return {};
        }
        if (written.startsWith("$PASHQ,PRT")) {
            return line(QByteArray("$PASHR,PRT,").append(port).append(",9"));
        }
        if (written.startsWith("$PASHS,SPD")) {
            lineBaud = 115200;
            return {};
        }
        if (written.startsWith("$PASHQ,RID")) {
            return answersRid ? line("$PASHR,RID," + receiverId + ",DU,,,Q1,ZC") : QByteArray();
        }
        if (written.startsWith("$PASHS,POS,AVG")) {
            return line("$PASHR,RECEIPT,POS,AVG,STARTED");
        }
        if (written.startsWith("$PASHS")) {
            return line("$PASHR,ACK");
        }
        return {};
    }

    ScriptedReceiver::Script script()
    {
        return [this](const QByteArray &written, uint32_t baud) { return answer(written, baud); };
    }
};
