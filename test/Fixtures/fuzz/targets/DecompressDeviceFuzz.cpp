// Compressed files read as a stream (metadata, logs): the device must deliver bytes,
// end or fail with -1, and never read past what it was asked for.
#include "FuzzEnvironment.h"
#include "ZVRDecompressDevice.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr qint64 kMaxBytes = 1024 * 1024;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "DecompressDevice");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = FuzzEnvironment::bytes(data, size);
    QBuffer source(&input);
    source.open(QIODevice::ReadOnly);
    ZVRDecompressDevice device(&source);
    if (!device.open(QIODevice::ReadOnly)) {
        return 0;
    }
    qint64 total = 0;
    char block[7001];
    while (total < kMaxBytes) {
        const qint64 n = device.read(block, sizeof block);
        if (n < 0 || n == 0) {
            break;
        }
        if (n > qint64(sizeof block)) {
            abort();
        }
        total += n;
    }
    return 0;
}
