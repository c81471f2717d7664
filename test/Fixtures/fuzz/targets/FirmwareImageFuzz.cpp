// Firmware files the user picks or a server sends: the same bytes as a ".px4"/".apj" JSON
// image (for its board, and as the large-flash board that takes board 9's images), as an
// Intel HEX ".ihx" radio image and as a raw ".bin". What loads is whole: a JSON image's
// unpacked file holds its declared size padded to whole words, and the HEX blocks hold every
// data byte, each block starting where the one before did not end.
#include "FirmwareImage.h"
#include "FuzzEnvironment.h"

#include <QtCore/QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkHex(const FirmwareImage &image)
{
    uint32_t total = 0;
    uint32_t previousEnd = 0;
    for (uint16_t i = 0; i < image.hexBlockCount(); ++i) {
        uint16_t address = 0;
        QByteArray bytes;
        if (!image.hexBlock(i, address, bytes) || (i > 0 && address == previousEnd)) {
            std::abort();
        }
        total += uint32_t(bytes.size());
        previousEnd = uint32_t(address) + uint32_t(bytes.size());
    }
    uint16_t address = 0;
    QByteArray bytes;
    if (total != image.imageSize() || image.hexBlock(image.hexBlockCount(), address, bytes)) {
        std::abort();
    }
}

void checkBinary(const FirmwareImage &image, const QString &path)
{
    const QFileInfo unpacked(image.binaryFilePath());
    if (path.endsWith(QLatin1String(".bin"))) {
        if (image.binaryFilePath() != path || image.imageSize() != uint32_t(unpacked.size())) {
            std::abort();
        }
        return;
    }
    if (unpacked.fileName() != QLatin1String("PX4FlashUpgrade.bin") || image.imageSize() == 0
        || unpacked.size() != qint64((image.imageSize() + 3) / 4 * 4)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FirmwareImage");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    struct Load {
        const char *name;
        uint32_t boardId;
    };
    for (const Load &load : {Load{"input.px4", 50}, Load{"input.apj", 255}, Load{"input.ihx", 50}, Load{"input.bin", 50}}) {
        const QString path = FuzzEnvironment::writeInput(data, size, QString::fromLatin1(load.name));
        FirmwareImage image;
        if (!image.load(path, load.boardId)) {
            continue;
        }
        if (image.isBinaryImage()) {
            checkBinary(image, path);
        } else {
            checkHex(image);
        }
    }
    return 0;
}
