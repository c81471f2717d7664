#include "BluetoothBleWorker.h"
#include "BluetoothClassicWorker.h"
#include "BluetoothConfiguration.h"
#include "BluetoothLink.h"
#include "FakeBluetoothBackend.h"
#include "ZvrTestMain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSemaphore>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

// Reaches the link manager's entry point.
class ConnectableBluetoothLink : public BluetoothLink
{
public:
    using BluetoothLink::BluetoothLink;
    using BluetoothLink::_connect;
};

// A worker whose set-up never returns until the test lets it: a radio stack that hangs.
class StuckWorker : public BluetoothWorker
{
public:
    StuckWorker(const BluetoothConfiguration *config, std::shared_ptr<QSemaphore> release)
        : BluetoothWorker(config), _release(std::move(release))
    {
    }

protected:
    void onSetupConnection() override { _release->acquire(); }
    void onConnectLink() override {}
    void onDisconnectLink() override {}
    void onWriteData(const QByteArray &) override {}
    void onServiceDiscoveryTimeout() override {}
    void onResetAfterConsecutiveFailures() override {}

private:
    std::shared_ptr<QSemaphore> _release;
};

std::shared_ptr<BluetoothConfiguration> configuration(const QString &name, bool lowEnergy, const QString &deviceName = QString())
{
    auto config = std::make_shared<BluetoothConfiguration>(name);
    config->setMode(lowEnergy ? BluetoothConfiguration::BluetoothMode::ModeLowEnergy
                              : BluetoothConfiguration::BluetoothMode::ModeClassic);
    if (!deviceName.isEmpty()) {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("link.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Link/mode"), lowEnergy ? 1 : 0);
        settings.setValue(QStringLiteral("Link/deviceName"), deviceName);
        settings.setValue(QStringLiteral("Link/address"), QStringLiteral("11:22:33:44:55:66"));
        config->loadSettings(settings, QStringLiteral("Link"));
    }
    return config;
}

} // namespace

// The link around a worker: its thread, the permission, the signals it passes on to the
// link manager, and its end, with fakes in place of the radio.
class BluetoothLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threadAndTransport_data();
    void threadAndTransport();
    void errorTitleAndMessage_data();
    void errorTitleAndMessage();
    void oneDisconnectedPerConnection();
    void rssiReachesTheConfiguration();
    void deniedPermission();
    void permissionDeniedLater();
    void stuckThreadIsLeftToFinish();

private:
    std::unique_ptr<FakeBluetoothBackend> _backend;
};

void BluetoothLinkTest::init()
{
    _backend = std::make_unique<FakeBluetoothBackend>();
}

void BluetoothLinkTest::cleanup()
{
    _backend.reset();
}

void BluetoothLinkTest::threadAndTransport_data()
{
    QTest::addColumn<bool>("lowEnergy");
    QTest::addColumn<QString>("threadName");
    QTest::addColumn<QString>("workerClass");
    QTest::newRow("Classic") << false << QStringLiteral("Bluetooth_Drone") << QStringLiteral("BluetoothClassicWorker");
    QTest::newRow("Low Energy") << true << QStringLiteral("BLE_Drone") << QStringLiteral("BluetoothBleWorker");
}

void BluetoothLinkTest::threadAndTransport()
{
    QFETCH(bool, lowEnergy);
    QFETCH(QString, threadName);
    QFETCH(QString, workerClass);
    SharedLinkConfigurationPtr config = configuration(QStringLiteral("Drone"), lowEnergy);
    auto link = std::make_unique<ConnectableBluetoothLink>(config);
    QVERIFY(link->workerThread());
    QCOMPARE(link->workerThread()->objectName(), threadName);
    QVERIFY(link->workerThread()->isRunning());
    QCOMPARE(QString::fromLatin1(link->worker()->metaObject()->className()), workerClass);
    QVERIFY(link->_connect());
    QVERIFY(!link->isConnected());
    // The transport was set up on the worker thread, then asked to connect.
    if (lowEnergy) {
        QTRY_COMPARE(_backend->controllers.size(), 1);
        QTRY_COMPARE(_backend->controllers.first()->connects, 1);
    } else {
        QTRY_COMPARE(_backend->sockets.size(), 2);
    }
    QPointer<BluetoothWorker> worker = link->worker();
    link.reset();
    QTRY_VERIFY(!worker);
}

void BluetoothLinkTest::errorTitleAndMessage_data()
{
    QTest::addColumn<bool>("lowEnergy");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("Low Energy") << true << QStringLiteral("Radio") << QStringLiteral("X")
                                << QStringLiteral("Bluetooth Low Energy Link Error") << QStringLiteral("Link Drone: (Device: Radio) X");
    QTest::newRow("Classic") << false << QStringLiteral("Radio") << QStringLiteral("X") << QStringLiteral("Bluetooth Link Error")
                             << QStringLiteral("Link Drone: (Device: Radio) X");
    // What a remote device calls itself is shown as it is, never as markup.
    QTest::newRow("markup in the name") << false << QStringLiteral("<img src=\"http://example.com/x\">") << QStringLiteral("X & Y")
                                        << QStringLiteral("Bluetooth Link Error")
                                        << QStringLiteral("<p>Link Drone: (Device: &lt;img src=&quot;http://example.com/x&quot;&gt;) X &amp; Y</p>");
}

void BluetoothLinkTest::errorTitleAndMessage()
{
    QFETCH(bool, lowEnergy);
    QFETCH(QString, device);
    QFETCH(QString, error);
    QFETCH(QString, title);
    QFETCH(QString, message);
    auto config = configuration(QStringLiteral("Drone"), lowEnergy, device);
    ConnectableBluetoothLink link(config);
    QSignalSpy errors(&link, &LinkInterface::communicationError);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Communication error:")));
    emit link.worker()->errorOccurred(error);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(), title);
    QCOMPARE(errors.first().at(1).toString(), message);

    // The configuration's own errors take the same road, at once.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Communication error:")));
    config->setReadUuid(QStringLiteral("xyz"));
    QCOMPARE(errors.count(), 2);
    QVERIFY(errors.last().at(1).toString().contains(QStringLiteral("Invalid read characteristic UUID format: xyz")));
}

void BluetoothLinkTest::oneDisconnectedPerConnection()
{
    ConnectableBluetoothLink link(configuration(QStringLiteral("Drone"), false));
    QSignalSpy connected(&link, &LinkInterface::connected);
    QSignalSpy disconnected(&link, &LinkInterface::disconnected);
    emit link.worker()->connected();
    QTRY_VERIFY(link.isConnected());
    emit link.worker()->disconnected();
    emit link.worker()->disconnected();
    QTRY_COMPARE(disconnected.count(), 1);
    QVERIFY(!link.isConnected());
    // The next connection comes behind both reports: once it is in, both are handled.
    emit link.worker()->connected();
    QTRY_COMPARE(connected.count(), 2);
    QCOMPARE(disconnected.count(), 1);
    emit link.worker()->disconnected();
    QTRY_COMPARE(disconnected.count(), 2);
    QCOMPARE(connected.count(), 2);
}

void BluetoothLinkTest::rssiReachesTheConfiguration()
{
    auto config = configuration(QStringLiteral("Drone"), true);
    ConnectableBluetoothLink link(config);
    QSignalSpy rssi(config.get(), &BluetoothConfiguration::connectedRssiChanged);
    emit link.worker()->rssiUpdated(-61);
    emit link.worker()->rssiUpdated(-61);
    QTRY_COMPARE(config->connectedRssi(), qint16(-61));
    // Another value behind them: once it is in, the repeat has been handled without a signal.
    emit link.worker()->rssiUpdated(-62);
    QTRY_COMPARE(config->connectedRssi(), qint16(-62));
    QCOMPARE(rssi.count(), 2);
}

void BluetoothLinkTest::deniedPermission()
{
    _backend->permission = BluetoothBackend::PermissionStatus::Denied;
    QTest::ignoreMessage(QtWarningMsg, "Bluetooth Permission Denied");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Communication error:")));
    ConnectableBluetoothLink link(configuration(QStringLiteral("Drone"), false));
    QVERIFY(!link.workerThread()->isRunning());
    QVERIFY(_backend->sockets.isEmpty());

    // The refusal inside the constructor reached nobody: the connection attempt says it again.
    QSignalSpy errors(&link, &LinkInterface::communicationError);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Communication error:")));
    QVERIFY(!link._connect());
    QCOMPARE(errors.count(), 1);
    QVERIFY(errors.first().at(1).toString().endsWith(QStringLiteral("Bluetooth Permission Denied")));
}

void BluetoothLinkTest::permissionDeniedLater()
{
    _backend->permission = BluetoothBackend::PermissionStatus::Undetermined;
    _backend->answer = BluetoothBackend::PermissionStatus::Denied;
    ConnectableBluetoothLink link(configuration(QStringLiteral("Drone"), false));
    QSignalSpy errors(&link, &LinkInterface::communicationError);
    QSignalSpy disconnected(&link, &LinkInterface::disconnected);
    QVERIFY(link._connect()); // asked; the answer is still out
    QTest::ignoreMessage(QtWarningMsg, "Bluetooth Permission Denied");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Communication error:")));
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!link.workerThread()->isRunning());
}

void BluetoothLinkTest::stuckThreadIsLeftToFinish()
{
    auto release = std::make_shared<QSemaphore>();
    auto link = std::make_unique<ConnectableBluetoothLink>(
        configuration(QStringLiteral("Drone"), false), nullptr,
        [release](const BluetoothConfiguration *config) { return new StuckWorker(config, release); });
    QPointer<QThread> thread = link->workerThread();
    QPointer<BluetoothWorker> worker = link->worker();
    QVERIFY(thread->isRunning());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not stop within timeout")));
    QElapsedTimer timer;
    timer.start();
    link.reset();
    QVERIFY(timer.elapsed() >= BluetoothLink::kThreadWaitMs - 100);
    // Not terminated: still running, owned by nobody, until its work returns.
    QVERIFY(thread);
    QVERIFY(thread->isRunning());
    release->release();
    QTRY_VERIFY(!thread);
    QTRY_VERIFY(!worker);
}

ZVR_TEST_MAIN_FUNCTION(BluetoothLinkTest)
{
    QCoreApplication app(argc, argv);
    BluetoothLinkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BluetoothLinkTest.moc"
