#include "Bootloader.h"
#include "FirmwareImage.h"
#include "FirmwareTestFiles.h"
#include "SimulatedBootloader.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace FirmwareTestFiles;
using BootloaderFault = SimulatedBootloader::Fault;

Q_DECLARE_METATYPE(SimulatedBootloader::Fault)

class BootloaderTest : public QObject
{
    Q_OBJECT

private slots:
    void answerCodes_data();
    void answerCodes();
    void revisions_data();
    void revisions();
    void largeFlashBoardId_data();
    void largeFlashBoardId();
    void eraseTimeout_data();
    void eraseTimeout();
    void programAndReadBack();
    void crcOfEmptyImage();
    void wrongReadBack();
    void silentBoardPrefixChain();
    void sikRadioFlashesIhx();
    void sikRadioRefusesCommandMode();

private:
    static SimulatedBootloader::Config pixhawk(uint32_t revision = 5, uint32_t flashSize = 64 * 1024)
    {
        SimulatedBootloader::Config config;
        config.bootloaderRevision = revision;
        config.flashSize = flashSize;
        return config;
    }
    static QString binImage(QTemporaryDir &dir, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("image.bin"));
        return write(path, bytes) ? path : QString();
    }
};

void BootloaderTest::answerCodes_data()
{
    QTest::addColumn<BootloaderFault>("fault");
    QTest::addColumn<QString>("error");

    QTest::newRow("invalid") << BootloaderFault::InvalidCommand << "Erase failed: Send Command: Command failed: 0x13 (PROTO_INVALID)";
    QTest::newRow("bad sync") << BootloaderFault::BadSync << "Erase failed: Send Command: Invalid sync response: 0x00 0x10";
}

void BootloaderTest::answerCodes()
{
    QFETCH(BootloaderFault, fault);
    QFETCH(QString, error);

    SimulatedBootloader sim(pixhawk());
    QVERIFY(sim.isValid());
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 0, boardId = 0, flashSize = 0;
    QVERIFY2(bootloader.getBoardInfo(revision, boardId, flashSize), qPrintable(bootloader.errorString()));
    sim.setFault(fault, 0x23);
    QVERIFY(!bootloader.erase());
    QCOMPARE(bootloader.errorString(), error);
    QCOMPARE(sim.eraseCount(), 1);
}

void BootloaderTest::revisions_data()
{
    QTest::addColumn<uint32_t>("revision");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1") << 1u << false;
    QTest::newRow("2") << 2u << true;
    QTest::newRow("5") << 5u << true;
    QTest::newRow("6") << 6u << false;
}

void BootloaderTest::revisions()
{
    QFETCH(uint32_t, revision);
    QFETCH(bool, accepted);

    SimulatedBootloader sim(pixhawk(revision));
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t gotRevision = 0, boardId = 0, flashSize = 0;
    QCOMPARE(bootloader.getBoardInfo(gotRevision, boardId, flashSize), accepted);
    if (accepted) {
        QCOMPARE(gotRevision, revision);
        QCOMPARE(boardId, 50u);
        QCOMPARE(flashSize, 64u * 1024);
    } else {
        QCOMPARE(bootloader.errorString(), QStringLiteral("Get Board Info: Found unsupported bootloader version: %1").arg(revision));
    }
}

void BootloaderTest::largeFlashBoardId_data()
{
    QTest::addColumn<uint32_t>("revision");
    QTest::addColumn<uint32_t>("flashSize");
    QTest::addColumn<uint32_t>("reported");

    QTest::newRow("fmuv3") << 5u << 0x100000u << 255u;
    QTest::newRow("old bootloader") << 4u << 0x100000u << 9u;
    QTest::newRow("small flash") << 5u << 0xFC000u << 9u;
}

void BootloaderTest::largeFlashBoardId()
{
    QFETCH(uint32_t, revision);
    QFETCH(uint32_t, flashSize);
    QFETCH(uint32_t, reported);

    SimulatedBootloader::Config config = pixhawk(revision, flashSize);
    config.boardId = 9;
    SimulatedBootloader sim(config);
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t gotRevision = 0, boardId = 0, gotFlash = 0;
    QVERIFY(bootloader.getBoardInfo(gotRevision, boardId, gotFlash));
    QCOMPARE(boardId, reported);
}

void BootloaderTest::eraseTimeout_data()
{
    QTest::addColumn<uint32_t>("flashSize");
    QTest::addColumn<int>("timeout");

    QTest::newRow("small") << 1024u * 1024 << 20000;
    QTest::newRow("limit") << 2048000u << 20000;
    QTest::newRow("above") << 2048001u << 28192;
    QTest::newRow("2 MiB") << 2097152u << 28388;
}

void BootloaderTest::eraseTimeout()
{
    QFETCH(uint32_t, flashSize);
    QFETCH(int, timeout);
    QCOMPARE(Bootloader::eraseTimeoutMs(flashSize), timeout);
}

void BootloaderTest::programAndReadBack()
{
    QTemporaryDir dir;
    const QByteArray bytes = pattern(130);
    FirmwareImage image;
    QVERIFY(image.load(binImage(dir, bytes), 50));

    // Revision 2 verifies by reading back; later ones by the CRC.
    for (const uint32_t revision : {2u, 5u}) {
        SimulatedBootloader sim(pixhawk(revision));
        Bootloader bootloader(false);
        QVERIFY(bootloader.open(sim.portName()));
        uint32_t gotRevision = 0, boardId = 0, flashSize = 0;
        QVERIFY(bootloader.getBoardInfo(gotRevision, boardId, flashSize));
        QSignalSpy progress(&bootloader, &Bootloader::updateProgress);
        QVERIFY(bootloader.erase());
        QVERIFY2(bootloader.program(&image), qPrintable(bootloader.errorString()));
        QCOMPARE(sim.programChunks(), QList<int>({64, 64, 2}));
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.at(0), QVariantList({64, 130}));
        QCOMPARE(progress.at(1), QVariantList({128, 130}));
        QCOMPARE(progress.at(2), QVariantList({130, 130}));
        QVERIFY2(bootloader.verify(&image), qPrintable(bootloader.errorString()));
        QCOMPARE(sim.readChunks(), revision == 2 ? QList<int>({40, 40, 40, 10}) : QList<int>());
        QCOMPARE(sim.flash().left(130), bytes);
        QVERIFY(bootloader.reboot());
        QTRY_COMPARE(sim.rebootCount(), 1);
    }
}

void BootloaderTest::crcOfEmptyImage()
{
    QTemporaryDir dir;
    FirmwareImage image;
    QVERIFY(image.load(binImage(dir, QByteArray()), 50));

    SimulatedBootloader sim(pixhawk(5, 4096));
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 0, boardId = 0, flashSize = 0;
    QVERIFY(bootloader.getBoardInfo(revision, boardId, flashSize));
    QVERIFY(bootloader.program(&image));
    QVERIFY(sim.programChunks().isEmpty());
    // The board's CRC over its erased flash is the image's.
    QVERIFY2(bootloader.verify(&image), qPrintable(bootloader.errorString()));
    QCOMPARE(sim.flashCrc(), SimulatedBootloader::crc(QByteArray(4096, char(0xFF))));
}

void BootloaderTest::wrongReadBack()
{
    QTemporaryDir dir;
    const QByteArray bytes = pattern(100);
    FirmwareImage image;
    QVERIFY(image.load(binImage(dir, bytes), 50));

    SimulatedBootloader sim(pixhawk(2));
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 0, boardId = 0, flashSize = 0;
    QVERIFY(bootloader.getBoardInfo(revision, boardId, flashSize));
    QVERIFY(bootloader.program(&image));
    sim.setFault(BootloaderFault::WrongReadBack, 0x28);
    QVERIFY(!bootloader.verify(&image));
    const uint8_t expected = uint8_t(bytes.at(0));
    QCOMPARE(bootloader.errorString(), QStringLiteral("Compare failed: expected(0x%1) actual(0x%2) at address: 0x00000000")
                                           .arg(expected, 2, 16, QLatin1Char('0'))
                                           .arg(uint8_t(~expected), 2, 16, QLatin1Char('0')));
}

void BootloaderTest::silentBoardPrefixChain()
{
    SimulatedBootloader sim(pixhawk());
    sim.setFault(BootloaderFault::Silent);
    Bootloader bootloader(false);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 0, boardId = 0, flashSize = 0;
    QVERIFY(!bootloader.getBoardInfo(revision, boardId, flashSize));
    QCOMPARE(bootloader.errorString(), QStringLiteral("Get Board Info: Sync: Send Command: Get Command Response: "
                                                      "Timeout waiting for bytes to be available"));
}

void BootloaderTest::sikRadioFlashesIhx()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("radio.ihx"));
    // The second block spans several read-back chunks.
    QVERIFY(write(path, ihxRecord(0x0000, 0, pattern(16)) + ihxRecord(0x1000, 0, pattern(32, 1)) +
                            ihxRecord(0x1020, 0, pattern(32, 2)) + ihxEnd()));
    FirmwareImage image;
    QVERIFY(image.load(path, 78));

    SimulatedBootloader::Config config;
    config.board = SimulatedBootloader::Board::SiKRadio;
    config.boardId = 78;
    SimulatedBootloader sim(config);
    Bootloader bootloader(true);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 1, boardId = 0, flashSize = 1;
    QVERIFY2(bootloader.getBoardInfo(revision, boardId, flashSize), qPrintable(bootloader.errorString()));
    QCOMPARE(boardId, 78u);
    QCOMPARE(revision, 0u);
    QCOMPARE(flashSize, 0u);
    QVERIFY(!sim.inBootloader());

    QVERIFY2(bootloader.initFlashSequence(), qPrintable(bootloader.errorString()));
    QVERIFY(sim.inBootloader());
    QVERIFY(bootloader.erase());
    QSignalSpy progress(&bootloader, &Bootloader::updateProgress);
    QVERIFY2(bootloader.program(&image), qPrintable(bootloader.errorString()));
    QCOMPARE(progress.last(), QVariantList({80, 80}));
    QVERIFY2(bootloader.verify(&image), qPrintable(bootloader.errorString()));
    QCOMPARE(sim.flash().mid(0x1000, 64), pattern(32, 1) + pattern(32, 2));

    // A wrong byte in the block's second chunk is reported at its own address.
    sim.setFault(BootloaderFault::WrongReadBack, 0x28);
    QVERIFY(!bootloader.verify(&image));
    QVERIFY2(bootloader.errorString().endsWith(QLatin1String("at address: 0x00000000")),
             qPrintable(bootloader.errorString()));
}

void BootloaderTest::sikRadioRefusesCommandMode()
{
    SimulatedBootloader::Config config;
    config.board = SimulatedBootloader::Board::SiKRadio;
    SimulatedBootloader sim(config);
    sim.setCommandModeReply(QByteArrayLiteral("ERROR\r\n"));
    Bootloader bootloader(true);
    QVERIFY(bootloader.open(sim.portName()));
    uint32_t revision = 0, boardId = 0, flashSize = 0;
    QVERIFY(!bootloader.getBoardInfo(revision, boardId, flashSize));
    QCOMPARE(bootloader.errorString(), QStringLiteral("Get Board Info: Radio did not respond to command mode"));
}

QTEST_GUILESS_MAIN(BootloaderTest)
#include "BootloaderTest.moc"
