#include "FirmwareImage.h"
#include "FirmwareTestFiles.h"
#include "PX4FirmwareUpgradeThread.h"
#include "SimulatedBootloader.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace FirmwareTestFiles;

namespace {

constexpr int kThreadWaitMs = 15000;

// The thread controller's reports in the order they arrived; runs of progress count once.
class Recorder : public QObject
{
public:
    explicit Recorder(PX4FirmwareUpgradeThreadController *controller)
    {
        using C = PX4FirmwareUpgradeThreadController;
        connect(controller, &C::eraseStarted, this, [this] { add(QStringLiteral("eraseStarted")); });
        connect(controller, &C::eraseComplete, this, [this] { add(QStringLiteral("eraseComplete")); });
        connect(controller, &C::flashComplete, this, [this] { add(QStringLiteral("flashComplete")); });
        connect(controller, &C::status, this, [this](const QString &text) { add(QStringLiteral("status ") + text); });
        connect(controller, &C::error, this, [this](const QString &text) { add(QStringLiteral("error ") + text); });
        connect(controller, &C::updateProgress, this, [this](int, int) {
            if (events.isEmpty() || events.last() != QLatin1String("progress")) {
                add(QStringLiteral("progress"));
            }
        });
    }
    void add(const QString &event) { events.append(event); }
    QStringList events;
};

SimulatedBootloader::Config inBootloader()
{
    SimulatedBootloader::Config config;
    config.flashSize = 64 * 1024;
    return config;
}

} // namespace

class PX4FirmwareUpgradeThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void portListEntries();
    void replugFlow();
    void goodFlashSignalOrder();
    void eraseFailure();
};

void PX4FirmwareUpgradeThreadTest::portListEntries()
{
    SimulatedBootloader sim(inBootloader());
    ZVRSerialPortInfo::PortDetails other;
    other.portName = QStringLiteral("ttyS9");
    other.systemLocation = QStringLiteral("/dev/ttyS9");
    sim.setOtherPorts({other});

    PX4FirmwareUpgradeThreadController controller;
    QSignalSpy ports(&controller, &PX4FirmwareUpgradeThreadController::portsAvailable);
    QSignalSpy found(&controller, &PX4FirmwareUpgradeThreadController::foundBoard);
    controller.startFindBoardLoop();
    QTRY_VERIFY(ports.count() >= 2);

    const QVariantList list = ports.last().first().toList();
    QCOMPARE(list.size(), 2);
    const QVariantMap board = list.at(0).toMap();
    QCOMPARE(board.value(QStringLiteral("systemLocation")).toString(), sim.systemLocation());
    QCOMPARE(board.value(QStringLiteral("boardType")).toInt(), int(ZVRSerialPortInfo::BoardTypePixhawk));
    QCOMPARE(board.value(QStringLiteral("recognized")).toBool(), true);
    QCOMPARE(board.value(QStringLiteral("displayName")).toString(),
             sim.portName() + QStringLiteral(" \u2014 PX4 BL FMU v5.x [PX4 FMU V1]"));
    const QVariantMap plain = list.at(1).toMap();
    QCOMPARE(plain.value(QStringLiteral("boardType")).toInt(), int(ZVRSerialPortInfo::BoardTypeUnknown));
    QCOMPARE(plain.value(QStringLiteral("displayName")).toString(), QStringLiteral("ttyS9"));
    // Without a target nothing is looked for.
    QCOMPARE(found.count(), 0);
}

void PX4FirmwareUpgradeThreadTest::replugFlow()
{
    SimulatedBootloader::Config config = inBootloader();
    config.description = QStringLiteral("PX4 FMU v5.x");
    SimulatedBootloader sim(config);

    PX4FirmwareUpgradeThreadController controller;
    QSignalSpy found(&controller, &PX4FirmwareUpgradeThreadController::foundBoard);
    QSignalSpy gone(&controller, &PX4FirmwareUpgradeThreadController::boardGone);
    QSignalSpy info(&controller, &PX4FirmwareUpgradeThreadController::foundBoardInfo);
    controller.startFindBoardLoop();
    controller.setTargetPort(sim.systemLocation());

    // Still running its firmware: found, but no bootloader is opened.
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(found.first().at(0).toBool(), true);
    QCOMPARE(found.first().at(2).toInt(), int(ZVRSerialPortInfo::BoardTypePixhawk));

    sim.setPlugged(false);
    QTRY_COMPARE(gone.count(), 1);
    QCOMPARE(info.count(), 0);

    // Back in its bootloader under the same serial number.
    sim.setDescription(QStringLiteral("PX4 BL FMU v5.x"));
    sim.setPlugged(true);
    QTRY_COMPARE(info.count(), 1);
    QCOMPARE(found.count(), 2);
    QCOMPARE(found.last().at(0).toBool(), false);
    QCOMPARE(info.first(), QVariantList({5, 50, 64 * 1024}));
    controller.cancel();
    QTRY_COMPARE(sim.rebootCount(), 1);
}

void PX4FirmwareUpgradeThreadTest::goodFlashSignalOrder()
{
    QTemporaryDir dir;
    const QByteArray bytes = pattern(1000);
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    QVERIFY(write(path, bytes));
    FirmwareImage image;
    QVERIFY(image.load(path, 50));

    SimulatedBootloader sim(inBootloader());
    PX4FirmwareUpgradeThreadController controller;
    Recorder recorder(&controller);
    QSignalSpy info(&controller, &PX4FirmwareUpgradeThreadController::foundBoardInfo);
    QSignalSpy complete(&controller, &PX4FirmwareUpgradeThreadController::flashComplete);
    controller.startFindBoardLoop();
    controller.setTargetPort(sim.systemLocation());
    QTRY_COMPARE(info.count(), 1);

    controller.flash(&image);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(recorder.events, QStringList({
                                  QStringLiteral("eraseStarted"),
                                  QStringLiteral("status Erasing previous program..."),
                                  QStringLiteral("status Erase complete"),
                                  QStringLiteral("eraseComplete"),
                                  QStringLiteral("status Programming new version..."),
                                  QStringLiteral("progress"),
                                  QStringLiteral("status Verifying program..."),
                                  QStringLiteral("status Rebooting board"),
                                  QStringLiteral("flashComplete"),
                              }));
    QCOMPARE(sim.flash().left(bytes.size()), bytes);
    QCOMPARE(sim.eraseCount(), 1);
    QVERIFY(sim.rebootCount() >= 1);
}

void PX4FirmwareUpgradeThreadTest::eraseFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    QVERIFY(write(path, pattern(100)));
    FirmwareImage image;
    QVERIFY(image.load(path, 50));

    SimulatedBootloader sim(inBootloader());
    PX4FirmwareUpgradeThreadController controller;
    Recorder recorder(&controller);
    QSignalSpy info(&controller, &PX4FirmwareUpgradeThreadController::foundBoardInfo);
    QSignalSpy errors(&controller, &PX4FirmwareUpgradeThreadController::error);
    QSignalSpy ports(&controller, &PX4FirmwareUpgradeThreadController::portsAvailable);
    controller.startFindBoardLoop();
    controller.setTargetPort(sim.systemLocation());
    QTRY_COMPARE(info.count(), 1);

    sim.setFault(SimulatedBootloader::Fault::InvalidCommand, 0x23);
    controller.flash(&image);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("Erase failed: Send Command: Command failed: 0x13 (PROTO_INVALID)"));
    QVERIFY(!recorder.events.contains(QStringLiteral("eraseComplete")));
    QVERIFY(!recorder.events.contains(QStringLiteral("flashComplete")));
    QTRY_COMPARE(sim.rebootCount(), 1);
    // The worker lists the ports again.
    const int before = ports.count();
    QTRY_VERIFY(ports.count() > before);
}

QTEST_GUILESS_MAIN(PX4FirmwareUpgradeThreadTest)
#include "PX4FirmwareUpgradeThreadTest.moc"
