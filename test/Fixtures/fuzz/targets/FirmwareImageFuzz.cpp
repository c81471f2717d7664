// Firmware files the user picks or a server sends: the same bytes as a ".px4"/".apj" JSON
// image and as an Intel HEX ".ihx" radio image.
#include "FirmwareImage.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FirmwareImage");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const char *name : {"input.px4", "input.ihx"}) {
        const QString path = FuzzEnvironment::writeInput(data, size, QString::fromLatin1(name));
        FirmwareImage image;
        if (image.load(path, 50)) {
            uint16_t address = 0;
            QByteArray bytes;
            for (uint16_t i = 0; i < image.hexBlockCount(); ++i) {
                (void)image.hexBlock(i, address, bytes);
            }
        }
    }
    return 0;
}
