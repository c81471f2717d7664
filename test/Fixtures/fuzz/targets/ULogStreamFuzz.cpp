// LOGGING_DATA as a vehicle streams it: any sequence numbers, offsets and bytes. The writer
// never holds back more than one message and one packet, and never writes more than the
// packets brought plus the dropouts it adds.
#include "FuzzEnvironment.h"
#include "MAVLinkLogProcessor.h"

#include <QtCore/QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ULogStream");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzEnvironment::homeDir() + QStringLiteral("/stream.ulg");
    // The processor opens only a new file: each input writes its log afresh.
    QFile::remove(path);
    MAVLinkLogProcessor processor;
    if (!processor.open(path)) {
        std::abort();
    }
    // Each packet: sequence (2 bytes), offset (1), length (1, at most 249), the data.
    qint64 received = 0;
    int packets = 0;
    size_t at = 0;
    while (at + 4 <= size) {
        const uint16_t sequence = uint16_t(data[at] | (data[at + 1] << 8));
        const uint8_t offset = data[at + 2];
        const size_t length = qMin<size_t>(qMin<size_t>(data[at + 3], 249), size - at - 4);
        at += 4;
        const QByteArray bytes = FuzzEnvironment::bytes(data + at, length);
        at += length;
        received += qint64(length);
        ++packets;
        if (!processor.processStreamData(sequence, offset, bytes)) {
            break;
        }
    }
    // A dropout message is 5 bytes, at most one per packet.
    if (processor.written() > received + qint64(packets) * 5) {
        std::abort();
    }
    processor.close();
    if (QFile(path).size() != processor.written()) {
        std::abort();
    }
    return 0;
}
