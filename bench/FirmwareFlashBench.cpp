// Flashing through the serial bootloader: erase, program and CRC-verify a 1 MiB image against
// the simulated bootloader on a pseudo-terminal, as the upgrade worker runs it.
//   FirmwareFlashBench [rounds]   (default 3; the median round counts)
#include "BenchSupport.h"
#include "Bootloader.h"
#include "FirmwareImage.h"
#include "SimulatedBootloader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    constexpr int kImageSize = 1024 * 1024;

    QTemporaryDir dir;
    QByteArray bytes(kImageSize, Qt::Uninitialized);
    for (int i = 0; i < kImageSize; ++i) {
        bytes[i] = char((i * 131 + (i >> 9)) & 0xFF);
    }
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    if (!writeBenchFile(path, bytes)) {
        std::fprintf(stderr, "cannot write the image\n");
        return 1;
    }
    FirmwareImage image;
    if (!image.load(path, 50)) {
        std::fprintf(stderr, "cannot load the image\n");
        return 1;
    }

    QList<double> rates;
    for (int round = 0; round < rounds; ++round) {
        SimulatedBootloader::Config config;
        config.flashSize = 2 * 1024 * 1024;
        SimulatedBootloader sim(config);
        Bootloader bootloader(false);
        uint32_t revision = 0, boardId = 0, flashSize = 0;
        if (!bootloader.open(sim.portName()) || !bootloader.getBoardInfo(revision, boardId, flashSize)) {
            std::fprintf(stderr, "bootloader: %s\n", qPrintable(bootloader.errorString()));
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        if (!bootloader.erase() || !bootloader.program(&image) || !bootloader.verify(&image)) {
            std::fprintf(stderr, "flash: %s\n", qPrintable(bootloader.errorString()));
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        rates.append(kImageSize / 1024.0 / seconds);
        bootloader.close();
    }
    std::printf("FirmwareFlashBench: 1 MiB erase+program+CRC verify: %.1f KiB/s (median of %d)\n", median(rates),
                rounds);
    return 0;
}
