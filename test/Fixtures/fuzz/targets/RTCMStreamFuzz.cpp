// RTCM 3 bytes as a caster or a UDP sender might send them, cut where the input says,
// through the frame parser; every frame it passes on must be whole and check out.
#include "FuzzEnvironment.h"
#include "RTCMParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "RTCMStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes = FuzzEnvironment::bytes(data + 1, size - 1);
    const qsizetype cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    RTCMParser parser;
    int good = 0;
    int bad = 0;
    QByteArray frames = parser.extractValidFrames(bytes.left(cut), &good, &bad);
    int moreGood = 0;
    frames += parser.extractValidFrames(bytes.mid(cut), &moreGood, &bad);
    good += moreGood;

    int seen = 0;
    RTCMParser check;
    for (qsizetype i = 0; i < frames.size();) {
        if (static_cast<uint8_t>(frames.at(i)) != 0xD3 || frames.size() - i < 6) {
            abort();
        }
        const int length = ((static_cast<uint8_t>(frames.at(i + 1)) & 0x03) << 8) | static_cast<uint8_t>(frames.at(i + 2));
        if (length == 0 || frames.size() - i < length + 6) {
            abort();
        }
        int valid = 0;
        if (check.extractValidFrames(frames.mid(i, length + 6), &valid) != frames.mid(i, length + 6) || valid != 1) {
            abort();
        }
        (void)check.messageId();
        i += length + 6;
        ++seen;
    }
    if (seen != good) {
        abort();
    }
    return 0;
}
