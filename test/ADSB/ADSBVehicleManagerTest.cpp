#include "ADSBVehicle.h"
#include "ADSBVehicleManager.h"
#include "ADSBVehicleManagerSettings.h"
#include "AppMessages.h"
#include "Fact.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "ZvrTestMain.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

namespace {

// Keeps what would be shown to the user.
class RecordingApplication : public QCoreApplication, public AppMessages::Receiver
{
public:
    RecordingApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
    QStringList messages;
};

RecordingApplication *app()
{
    return static_cast<RecordingApplication *>(QCoreApplication::instance());
}

ADSB::VehicleInfo_t positionRecord(quint32 icao, double lat, double lon, double alt = 100, bool alert = false)
{
    ADSB::VehicleInfo_t info;
    info.icaoAddress = icao;
    info.coordinate = QGeoCoordinate(lat, lon, alt);
    info.alert = alert;
    info.availableInfo = ADSB::HasLocation | ADSB::HasAltitude | ADSB::HasAlert;
    return info;
}

ADSB::VehicleInfo_t callsignRecord(quint32 icao, const QString &callsign)
{
    ADSB::VehicleInfo_t info;
    info.icaoAddress = icao;
    info.callsign = callsign;
    info.availableInfo = ADSB::HasCallsign;
    return info;
}

QStringList s_adsbManagerWarnings;
QtMessageHandler s_adsbManagerPreviousHandler = nullptr;

void recordAdsbManagerWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        s_adsbManagerWarnings.append(message);
    }
    s_adsbManagerPreviousHandler(type, context, message);
}

struct WarningRecorder
{
    WarningRecorder()
    {
        s_adsbManagerWarnings.clear();
        s_adsbManagerPreviousHandler = qInstallMessageHandler(recordAdsbManagerWarnings);
    }
    ~WarningRecorder() { qInstallMessageHandler(s_adsbManagerPreviousHandler); }
};

// A port nobody listens on: bound once, then released.
quint16 closedPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

// Merging, throttling and expiry of the traffic targets, and the SBS-1 feed switched by its
// settings against a loopback server.
class ADSBVehicleManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void targetNeedsLocation();
    void throttleKeepsTargetAlive();
    void alertAppliesAtOnce();
    void altitudeOnlyChange();
    void foreignAddressChangesNothing();
    void expiry_data();
    void expiry();
    void capOnTargets();

    void feedDeliversOnMainThread();
    void switchingOffEmptiesListBeforeDeleting();
    void refusedConnectionShowsOneMessage();
    void badPortIsRefused_data();
    void badPortIsRefused();
    void emptyHostStartsNothing();

private:
    ADSBVehicleManager *newManager(ADSBVehicleManagerSettings *settings = nullptr);
    void setFeed(const QString &host, const QVariant &port, bool enabled);
    ADSBVehicleManagerSettings *settings() const;

    QTemporaryDir _settingsDir;
    ZVRManualClock _clock{0};
    std::unique_ptr<ADSBVehicleManager> _manager;
};

void ADSBVehicleManagerTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    QVERIFY(settings());
}

void ADSBVehicleManagerTest::init()
{
    _clock.setMs(1000000);
    app()->messages.clear();
    settings()->adsbServerConnectEnabled()->setRawValue(false);
}

void ADSBVehicleManagerTest::cleanup()
{
    _manager.reset();
    settings()->adsbServerConnectEnabled()->setRawValue(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ADSBVehicleManagerSettings *ADSBVehicleManagerTest::settings() const
{
    return SettingsManager::instance()->adsbVehicleManagerSettings();
}

ADSBVehicleManager *ADSBVehicleManagerTest::newManager(ADSBVehicleManagerSettings *group)
{
    _manager = std::make_unique<ADSBVehicleManager>(group, nullptr, _clock.clock());
    return _manager.get();
}

void ADSBVehicleManagerTest::setFeed(const QString &host, const QVariant &port, bool enabled)
{
    settings()->adsbServerHostAddress()->setRawValue(host);
    settings()->adsbServerPort()->setRawValue(port);
    settings()->adsbServerConnectEnabled()->setRawValue(enabled);
}

void ADSBVehicleManagerTest::targetNeedsLocation()
{
    ADSBVehicleManager *manager = newManager();
    manager->adsbVehicleUpdate(callsignRecord(0x10, QStringLiteral("EARLY")));
    QCOMPARE(manager->adsbVehicles()->count(), 0);

    manager->adsbVehicleUpdate(positionRecord(0x10, 53.1, -6.2));
    QCOMPARE(manager->adsbVehicles()->count(), 1);
    auto *target = manager->adsbVehicles()->value<ADSBVehicle>(0);
    QCOMPARE(target->icaoAddress(), 0x10u);
    QCOMPARE(target->coordinate().latitude(), 53.1);
    QCOMPARE(target->altitude(), 100.0);
    QVERIFY(target->callsign().isEmpty()); // the earlier callsign is not kept

    _clock.advanceMs(1000);
    manager->adsbVehicleUpdate(callsignRecord(0x10, QStringLiteral("LATER")));
    QCOMPARE(target->callsign(), QStringLiteral("LATER"));
    QCOMPARE(manager->adsbVehicles()->count(), 1); // same address, same target
}

void ADSBVehicleManagerTest::throttleKeepsTargetAlive()
{
    ADSBVehicleManager *manager = newManager();
    manager->adsbVehicleUpdate(positionRecord(0x20, 53.0, -6.0));
    auto *target = manager->adsbVehicles()->value<ADSBVehicle>(0);
    QSignalSpy moved(target, &ADSBVehicle::coordinateChanged);
    QSignalSpy renamed(target, &ADSBVehicle::callsignChanged);

    // Within the second nothing is redrawn; a feed's position and callsign lines of one
    // aircraft are held together...
    _clock.advanceMs(500);
    manager->adsbVehicleUpdate(positionRecord(0x20, 53.5, -6.5));
    manager->adsbVehicleUpdate(callsignRecord(0x20, QStringLiteral("KEPT")));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(target->coordinate().latitude(), 53.0);

    // ...and applied, both, once the second is over.
    QVERIFY(renamed.wait());
    QCOMPARE(target->callsign(), QStringLiteral("KEPT"));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(target->coordinate().latitude(), 53.5);

    // The held records count as contact: 119.9 s after them the target is still there.
    _clock.advanceMs(119900);
    manager->_cleanupStaleVehicles();
    QCOMPARE(manager->adsbVehicles()->count(), 1);

    // A second after the last applied one, records apply at once again.
    manager->adsbVehicleUpdate(positionRecord(0x20, 54.0, -7.0));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(target->coordinate().latitude(), 54.0);
}

void ADSBVehicleManagerTest::alertAppliesAtOnce()
{
    ADSBVehicleManager *manager = newManager();
    manager->adsbVehicleUpdate(positionRecord(0x30, 53.0, -6.0, 100, false));
    auto *target = manager->adsbVehicles()->value<ADSBVehicle>(0);
    QSignalSpy alerted(target, &ADSBVehicle::alertChanged);
    QSignalSpy moved(target, &ADSBVehicle::coordinateChanged);
    QSignalSpy climbed(target, &ADSBVehicle::altitudeChanged);

    _clock.advanceMs(100);
    manager->adsbVehicleUpdate(positionRecord(0x30, 53.2, -6.2, 250, true));
    QCOMPARE(alerted.count(), 1);
    QVERIFY(target->alert());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(climbed.count(), 1);
    QCOMPARE(target->coordinate().longitude(), -6.2);
    QCOMPARE(target->altitude(), 250.0);

    // The same alert again is no change, so the throttle holds.
    _clock.advanceMs(100);
    manager->adsbVehicleUpdate(positionRecord(0x30, 53.4, -6.4, 250, true));
    QCOMPARE(moved.count(), 1);
}

void ADSBVehicleManagerTest::altitudeOnlyChange()
{
    ADSBVehicle target(positionRecord(0x40, 53.0, -6.0, 100), nullptr, _clock.clock());
    QSignalSpy moved(&target, &ADSBVehicle::coordinateChanged);
    QSignalSpy climbed(&target, &ADSBVehicle::altitudeChanged);
    QSignalSpy heading(&target, &ADSBVehicle::headingChanged);

    _clock.advanceMs(1500);
    target.update(positionRecord(0x40, 53.0, -6.0, 200));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(climbed.count(), 1);
    QCOMPARE(heading.count(), 0);
    QCOMPARE(target.altitude(), 200.0);

    // A difference in the 13th digit is no change.
    _clock.advanceMs(1500);
    target.update(positionRecord(0x40, 53.0 * (1 + 1e-14), -6.0, 200));
    QCOMPARE(moved.count(), 0);
}

void ADSBVehicleManagerTest::foreignAddressChangesNothing()
{
    ADSBVehicle target(positionRecord(0x50, 53.0, -6.0), nullptr, _clock.clock());
    _clock.advanceMs(5000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ICAO address mismatch expected: 80 actual: 81")));
    target.update(positionRecord(0x51, 10.0, 10.0));
    QCOMPARE(target.coordinate().latitude(), 53.0);
    QCOMPARE(target.contactAgeMs(), qint64(5000));
}

void ADSBVehicleManagerTest::expiry_data()
{
    QTest::addColumn<qint64>("silentMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("119 s") << qint64(119000) << true;
    QTest::newRow("120 s") << qint64(120000) << true;
    QTest::newRow("120.5 s") << qint64(120500) << false;
}

void ADSBVehicleManagerTest::expiry()
{
    QFETCH(qint64, silentMs);
    QFETCH(bool, kept);
    ADSBVehicleManager *manager = newManager();
    manager->adsbVehicleUpdate(positionRecord(0x60, 53.0, -6.0));
    manager->adsbVehicleUpdate(positionRecord(0x61, 54.0, -6.0));
    QPointer<QObject> first = manager->adsbVehicles()->get(0);

    _clock.advanceMs(60000);
    manager->adsbVehicleUpdate(positionRecord(0x61, 54.1, -6.0)); // the other one stays fresh
    _clock.advanceMs(silentMs - 60000);
    manager->_cleanupStaleVehicles();
    QCOMPARE(manager->adsbVehicles()->count(), kept ? 2 : 1);
    if (!kept) {
        QCOMPARE(manager->adsbVehicles()->value<ADSBVehicle>(0)->icaoAddress(), 0x61u);
        QVERIFY(first); // removed from the list first, deleted later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        // The address is free again: a new report makes a new target.
        manager->adsbVehicleUpdate(positionRecord(0x60, 53.0, -6.0));
        QCOMPARE(manager->adsbVehicles()->count(), 2);
    }
}

void ADSBVehicleManagerTest::capOnTargets()
{
    ADSBVehicleManager *manager = newManager();
    WarningRecorder warnings;
    for (quint32 icao = 1; icao <= ADSBVehicleManager::kMaxTargets; ++icao) {
        manager->adsbVehicleUpdate(positionRecord(icao, 10.0 + icao * 1e-3, 20.0));
    }
    QCOMPARE(manager->adsbVehicles()->count(), ADSBVehicleManager::kMaxTargets);

    // Beyond the cap new addresses are dropped with one warning; known ones still update.
    _clock.advanceMs(1000);
    manager->adsbVehicleUpdate(positionRecord(0x900001, 1.0, 1.0));
    manager->adsbVehicleUpdate(positionRecord(0x900002, 1.0, 1.0));
    manager->adsbVehicleUpdate(positionRecord(1, 1.0, 1.0));
    QCOMPARE(manager->adsbVehicles()->count(), ADSBVehicleManager::kMaxTargets);
    QCOMPARE(manager->adsbVehicles()->value<ADSBVehicle>(0)->coordinate().latitude(), 1.0);
    QCOMPARE(s_adsbManagerWarnings.count(), 1);

    // Once targets expire there is room again.
    _clock.advanceMs(120000); // only target 1 was heard within the last 120 s
    manager->_cleanupStaleVehicles();
    QCOMPARE(manager->adsbVehicles()->count(), 1);
    manager->adsbVehicleUpdate(positionRecord(0x900001, 1.0, 1.0));
    QCOMPARE(manager->adsbVehicles()->count(), 2);
}

void ADSBVehicleManagerTest::feedDeliversOnMainThread()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    ADSBVehicleManager *manager = newManager(settings());
    setFeed(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()), true);
    QVERIFY(manager->feedRunning());
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket *peer = server.nextPendingConnection();

    QThread *mainThread = QThread::currentThread();
    QThread *updateThread = nullptr;
    connect(manager->adsbVehicles(), &QAbstractItemModel::rowsInserted, this,
            [&updateThread] { updateThread = QThread::currentThread(); });
    peer->write("MSG,3,1,1,4CA2D6,1,2024/05/01,10:00:00.000,2024/05/01,10:00:00.000,,3500H,,,53.4,-6.3,,,0,0,0,0\r\n"
                "MSG,1,1,1,4CA2D6,1,2024/05/01,10:00:00.100,2024/05/01,10:00:00.100,EIN123  ,,,,,,,,,,,0\r\n");
    QVERIFY(TestWait::until([manager] { return manager->adsbVehicles()->count() == 1; }));
    QCOMPARE(updateThread, mainThread);
    auto *target = manager->adsbVehicles()->value<ADSBVehicle>(0);
    QCOMPARE(target->thread(), mainThread);
    QCOMPARE(target->icaoAddress(), 0x4CA2D6u);
    QCOMPARE(target->coordinate().latitude(), 53.4);
    QVERIFY(qAbs(target->altitude() - 1066.8) < 1e-9);
    QVERIFY(app()->messages.isEmpty());

    // Host changes alone are not watched while the feed runs.
    settings()->adsbServerHostAddress()->setRawValue(QStringLiteral("127.0.0.2"));
    QVERIFY(manager->feedRunning());
    QCOMPARE(server.hasPendingConnections(), false);
}

void ADSBVehicleManagerTest::switchingOffEmptiesListBeforeDeleting()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    ADSBVehicleManager *manager = newManager(settings());
    setFeed(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()), true);
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket *peer = server.nextPendingConnection();
    peer->write("MSG,3,1,1,4CA2D6,1,,,,,,3500H,,,53.4,-6.3,,,0,0,0,0\r\n"
                "MSG,3,1,1,4CA2D7,1,,,,,,3500H,,,53.5,-6.3,,,0,0,0,0\r\n");
    QVERIFY(TestWait::until([manager] { return manager->adsbVehicles()->count() == 2; }));
    // Traffic from a vehicle goes too.
    manager->adsbVehicleUpdate(positionRecord(0x70, 50.0, 5.0));

    QList<QPointer<QObject>> targets;
    for (QObject *object : manager->adsbVehicles()->objectList()) {
        targets.append(object);
    }
    int aliveAtRemoval = 0;
    connect(manager->adsbVehicles(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] {
        aliveAtRemoval = static_cast<int>(std::count_if(targets.cbegin(), targets.cend(),
                                                        [](const QPointer<QObject> &t) { return !t.isNull(); }));
    });
    QSignalSpy removed(manager->adsbVehicles(), &QAbstractItemModel::rowsRemoved);

    settings()->adsbServerConnectEnabled()->setRawValue(false);
    QVERIFY(!manager->feedRunning());
    QCOMPARE(manager->adsbVehicles()->count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(aliveAtRemoval, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject> &target : targets) {
        QVERIFY(target.isNull());
    }

    // Records still queued from the stopped feed bring nothing back.
    QTest::qWait(100);
    QCOMPARE(manager->adsbVehicles()->count(), 0);
    QVERIFY(app()->messages.isEmpty());
}

void ADSBVehicleManagerTest::refusedConnectionShowsOneMessage()
{
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    ADSBVehicleManager *manager = newManager(settings());
    for (int round = 0; round < 2; ++round) {
        app()->messages.clear();
        setFeed(QStringLiteral("127.0.0.1"), port, true);
        QVERIFY(TestWait::until([] { return !app()->messages.isEmpty(); }));
        QTest::qWait(300);
        QCOMPARE(app()->messages.count(), 1);
        QVERIFY2(app()->messages.first().startsWith(QStringLiteral("ADSB Server Error: ")),
                 qPrintable(app()->messages.first()));
        // No reconnect of its own: the setting stays on, switching off and on tries again.
        QVERIFY(settings()->adsbServerConnectEnabled()->rawValue().toBool());
        settings()->adsbServerConnectEnabled()->setRawValue(false);
        QVERIFY(!manager->feedRunning());
    }
}

void ADSBVehicleManagerTest::badPortIsRefused_data()
{
    QTest::addColumn<QVariant>("port");
    QTest::newRow("above 16 bits") << QVariant(QStringLiteral("95539")); // would wrap to 30003
    QTest::newRow("zero") << QVariant(QStringLiteral("0"));
    QTest::newRow("text") << QVariant(QStringLiteral("port"));
    QTest::newRow("negative") << QVariant(QStringLiteral("-1"));
    QTest::newRow("fraction") << QVariant(QStringLiteral("300.5"));
    QTest::newRow("empty") << QVariant(QString());
}

void ADSBVehicleManagerTest::badPortIsRefused()
{
    QFETCH(QVariant, port);
    ADSBVehicleManager *manager = newManager(settings());
    setFeed(QStringLiteral("127.0.0.1"), port, true);
    QVERIFY(!manager->feedRunning());
    QCOMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages.first().startsWith(QStringLiteral("ADSB Server Error: ")));
}

void ADSBVehicleManagerTest::emptyHostStartsNothing()
{
    ADSBVehicleManager *manager = newManager(settings());
    QTest::ignoreMessage(QtWarningMsg, "No ADSB server host address set");
    setFeed(QString(), QStringLiteral("30003"), true);
    QVERIFY(!manager->feedRunning());
    QVERIFY(app()->messages.isEmpty());

    // A manager made while the setting is on starts the feed at once.
    settings()->adsbServerHostAddress()->setRawValue(QStringLiteral("127.0.0.1"));
    settings()->adsbServerPort()->setRawValue(closedPort());
    _manager.reset();
    QVERIFY(newManager(settings())->feedRunning());
}

ZVR_TEST_MAIN_FUNCTION(ADSBVehicleManagerTest)
{
    RecordingApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("ADSBVehicleManagerTest"));
    ADSBVehicleManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ADSBVehicleManagerTest.moc"
