#include "LinkManager.h"
#include "PseudoTerminal.h"
#include "SerialConfiguration.h"
#include "SerialLink.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int kSerialWaitMs = 15000;

// A serial link made through the link manager, with what it reports.
struct Connection
{
    SharedLinkConfigurationPtr config;
    SharedLinkInterfacePtr link;
    QByteArray received;
    std::unique_ptr<QSignalSpy> connected;
    std::unique_ptr<QSignalSpy> disconnected;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> sent;
};

void watch(Connection &connection, LinkInterface *link)
{
    Connection *raw = &connection;
    QObject::connect(link, &LinkInterface::bytesReceived, link,
                     [raw](LinkInterface *, const QByteArray &data) { raw->received += data; });
    connection.connected = std::make_unique<QSignalSpy>(link, &LinkInterface::connected);
    connection.disconnected = std::make_unique<QSignalSpy>(link, &LinkInterface::disconnected);
    connection.errors = std::make_unique<QSignalSpy>(link, &LinkInterface::communicationError);
    connection.sent = std::make_unique<QSignalSpy>(link, &LinkInterface::bytesSent);
}

std::unique_ptr<Connection> connectTo(const QString &portName, bool autoConnect = false)
{
    auto connection = std::make_unique<Connection>();
    auto *config = new SerialConfiguration(QStringLiteral("Radio"));
    config->setPortName(portName);
    config->setBaud(115200);
    if (autoConnect) {
        config->setAutoConnect(true);
    }
    connection->config = SharedLinkConfigurationPtr(config);
    if (!LinkManager::instance()->createConnectedLink(connection->config)) {
        return connection;
    }
    connection->link = connection->config->link();
    if (connection->link) {
        watch(*connection, connection->link.get());
    }
    return connection;
}

// Lets the test start a link without the link manager.
class StartableSerialLink : public SerialLink
{
public:
    using SerialLink::SerialLink;
    using SerialLink::_connect;
};

} // namespace

class SerialLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void configurationDefaults();
    void portName();
    void saveAndLoad();
    void copyKeepsDisplayName();
    void supportedBaudRates();

    void exchangesBytes();
    void deviceGoesAway();
    void missingDevice();
    void disconnectBeforeConnect();
    void writeWhileClosed();
    void destroyedWhileConnected();
};

void SerialLinkTest::cleanup()
{
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    QTRY_VERIFY(manager->links().isEmpty());
}

void SerialLinkTest::configurationDefaults()
{
    SerialConfiguration config(QStringLiteral("Serial"));
    QCOMPARE(config.type(), LinkConfiguration::TypeSerial);
    QCOMPARE(config.settingsURL(), QStringLiteral("SerialSettings.qml"));
    QCOMPARE(config.baud(), 57600);
    QCOMPARE(config.dataBits(), QSerialPort::Data8);
    QCOMPARE(config.parity(), QSerialPort::NoParity);
    QCOMPARE(config.stopBits(), QSerialPort::OneStop);
    QCOMPARE(config.flowControl(), QSerialPort::NoFlowControl);
    QVERIFY(config.portName().isEmpty());
    QVERIFY(config.portDisplayName().isEmpty());
    QVERIFY(!config.usbDirect());
    QVERIFY(!config.dtrForceLow());

    // Notify only on change.
    QSignalSpy baudSpy(&config, &SerialConfiguration::baudChanged);
    config.setBaud(57600);
    config.setBaud(921600);
    config.setBaud(921600);
    QCOMPARE(baudSpy.count(), 1);
}

void SerialLinkTest::portName()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());

    SerialConfiguration config(QStringLiteral("Serial"));
    QSignalSpy nameSpy(&config, &SerialConfiguration::portNameChanged);
    QSignalSpy displaySpy(&config, &SerialConfiguration::portDisplayNameChanged);

    config.setPortName(QStringLiteral("   "));
    QVERIFY(config.portName().isEmpty());
    QCOMPARE(nameSpy.count(), 0);

    // Pseudo-terminals are not listed by the system, so no display name is found for them.
    config.setPortName(QStringLiteral("  %1 ").arg(pty.slavePath()));
    QCOMPARE(config.portName(), pty.slavePath());
    QCOMPARE(nameSpy.count(), 1);
    QVERIFY(config.portDisplayName().isEmpty());
    QCOMPARE(displaySpy.count(), 0);
}

void SerialLinkTest::saveAndLoad()
{
    SerialConfiguration config(QStringLiteral("Serial"));
    config.setBaud(115200);
    config.setDataBits(QSerialPort::Data7);
    config.setFlowControl(QSerialPort::HardwareControl);
    config.setStopBits(QSerialPort::TwoStop);
    config.setParity(QSerialPort::EvenParity);
    config.setPortName(QStringLiteral("/dev/zvr-absent"));
    config.setUsbDirect(true);
    config.setDtrForceLow(true);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    config.saveSettings(settings, QStringLiteral("Link0"));

    settings.beginGroup(QStringLiteral("Link0"));
    QStringList keys = settings.childKeys();
    settings.endGroup();
    keys.sort();
    QCOMPARE(keys, QStringList({QStringLiteral("baud"), QStringLiteral("dataBits"), QStringLiteral("dtrForceLow"),
                                QStringLiteral("flowControl"), QStringLiteral("parity"), QStringLiteral("portDisplayName"),
                                QStringLiteral("portName"), QStringLiteral("stopBits")}));

    SerialConfiguration loaded(QStringLiteral("Loaded"));
    loaded.loadSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(loaded.baud(), 115200);
    QCOMPARE(loaded.dataBits(), QSerialPort::Data7);
    QCOMPARE(loaded.flowControl(), QSerialPort::HardwareControl);
    QCOMPARE(loaded.stopBits(), QSerialPort::TwoStop);
    QCOMPARE(loaded.parity(), QSerialPort::EvenParity);
    QCOMPARE(loaded.portName(), QStringLiteral("/dev/zvr-absent"));
    QVERIFY(loaded.dtrForceLow());
    QVERIFY(!loaded.usbDirect()); // not persisted

    // A group without keys keeps every current value.
    loaded.loadSettings(settings, QStringLiteral("Empty"));
    QCOMPARE(loaded.baud(), 115200);
    QCOMPARE(loaded.portName(), QStringLiteral("/dev/zvr-absent"));
    QCOMPARE(loaded.parity(), QSerialPort::EvenParity);
}

void SerialLinkTest::copyKeepsDisplayName()
{
    SerialConfiguration source(QStringLiteral("Source"));
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Link0/portName"), QStringLiteral("/dev/zvr-absent"));
    settings.setValue(QStringLiteral("Link0/portDisplayName"), QStringLiteral("zvr-absent"));
    source.loadSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(source.portDisplayName(), QStringLiteral("zvr-absent"));
    source.setUsbDirect(true);

    std::unique_ptr<LinkConfiguration> copy(LinkConfiguration::duplicateSettings(&source));
    auto *serialCopy = qobject_cast<SerialConfiguration *>(copy.get());
    QVERIFY(serialCopy);
    QCOMPARE(serialCopy->portName(), QStringLiteral("/dev/zvr-absent"));
    QCOMPARE(serialCopy->portDisplayName(), QStringLiteral("zvr-absent"));
    QVERIFY(serialCopy->usbDirect());
    QCOMPARE(serialCopy->name(), QStringLiteral("Source"));
}

void SerialLinkTest::supportedBaudRates()
{
    const QStringList rates = SerialConfiguration::supportedBaudRates();
    QList<qint64> values;
    for (const QString &rate : rates) {
        bool ok = false;
        values.append(rate.toLongLong(&ok));
        QVERIFY(ok);
    }
    for (qsizetype i = 1; i < values.size(); ++i) {
        QVERIFY2(values.at(i - 1) < values.at(i), "ascending, each rate once");
    }
    for (const qint64 fixed : {50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400,
                               57600, 115200, 230400, 460800, 500000, 921600}) {
        QVERIFY(values.contains(fixed));
    }
    for (const qint32 standard : QSerialPortInfo::standardBaudRates()) {
        QVERIFY(values.contains(standard));
    }
}

void SerialLinkTest::exchangesBytes()
{
    // The port watch looks often here, so that many of its checks pass in a moment.
    const int checkMs = SerialLink::portAvailabilityCheckMSecs();
    SerialLink::setPortAvailabilityCheckMSecs(50);
    const auto restore = qScopeGuard([checkMs] { SerialLink::setPortAvailabilityCheckMSecs(checkMs); });
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    auto connection = connectTo(pty.slavePath());
    QVERIFY(connection->link);
    QTRY_COMPARE(connection->connected->count(), 1);
    QVERIFY(connection->link->isConnected());
    QVERIFY(!connection->link->isSecureConnection());
    auto *serialLink = qobject_cast<SerialLink *>(connection->link.get());
    QVERIFY(serialLink && serialLink->port());

    const QByteArray toVehicle("\xFD\x09\x00\x00 to the vehicle", 19);
    connection->link->writeBytesThreadSafe(toVehicle.constData(), int(toVehicle.size()));
    QByteArray atDevice;
    QTRY_COMPARE((atDevice += pty.readAvailable()), toVehicle);
    QTRY_COMPARE(connection->sent->count(), 1);
    QCOMPARE(connection->sent->at(0).at(1).toByteArray(), toVehicle);

    const QByteArray fromVehicle(2048, 'v');
    QVERIFY(pty.write(fromVehicle));
    QTRY_COMPARE(connection->received, fromVehicle);

    // The system never lists pseudo-terminals: the port watch must leave the link up.
    QTest::qWait(10 * 50);
    QVERIFY(connection->link->isConnected());
    QCOMPARE(connection->disconnected->count(), 0);

    connection->link->disconnect();
    QTRY_COMPARE(connection->disconnected->count(), 1);
    QVERIFY(!connection->link->isConnected());
    QTRY_VERIFY(!connection->config->link());
    QVERIFY(!connection->link->mavlinkChannelIsSet());
    // A device without modem lines refuses DTR; that is not the user's problem.
    QCOMPARE(connection->errors->count(), 0);

    // A second disconnect of a link that is down does not report it down again. A write
    // queued behind it comes back as an error once the worker has handled both.
    connection->link->disconnect();
    connection->link->writeBytesThreadSafe("x", 1);
    QTRY_COMPARE(connection->errors->count(), 1);
    QCOMPARE(connection->disconnected->count(), 1);
}

void SerialLinkTest::deviceGoesAway()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    auto connection = connectTo(pty.slavePath());
    QVERIFY(connection->link);
    QTRY_COMPARE(connection->connected->count(), 1);

    pty.closeSlave();
    pty.closeMaster();
    QTRY_COMPARE(connection->disconnected->count(), 1);
    QTRY_VERIFY(!connection->config->link());
    QVERIFY(LinkManager::instance()->links().isEmpty());
    QCOMPARE(connection->errors->count(), 0);
}

void SerialLinkTest::missingDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyZVR0"));
    auto connection = connectTo(path);
    QVERIFY(connection->link);

    QTRY_COMPARE(connection->disconnected->count(), 1);
    QTRY_COMPARE(connection->errors->count(), 1);
    QCOMPARE(connection->errors->at(0).at(0).toString(), QStringLiteral("Serial Link Error"));
    QVERIFY(connection->errors->at(0).at(1).toString().startsWith(QStringLiteral("Link Radio: (Port: %1) ").arg(path)));
    QTRY_VERIFY(!connection->config->link());
    QVERIFY(!connection->link->mavlinkChannelIsSet());
    QVERIFY(LinkManager::instance()->links().isEmpty());

    // Nothing more comes: a write queued on the worker is answered after anything pending.
    connection->link->writeBytesThreadSafe("x", 1);
    QTRY_COMPARE(connection->errors->count(), 2);
    QVERIFY(connection->errors->at(1).at(1).toString().endsWith(QStringLiteral("Port is not Connected")));
    QCOMPARE(connection->disconnected->count(), 1);
    QCOMPARE(connection->connected->count(), 0);
}

void SerialLinkTest::disconnectBeforeConnect()
{
    // A link asked to disconnect while it never connected still reports itself down once,
    // so whoever holds it can let it go.
    auto config = std::make_shared<SerialConfiguration>(QStringLiteral("Idle"));
    auto link = std::make_shared<SerialLink>(config);
    QSignalSpy disconnected(link.get(), &LinkInterface::disconnected);
    link->disconnect();
    QTRY_COMPARE(disconnected.count(), 1);
    link->disconnect();
    // A write queued behind the second disconnect comes back once the worker handled both.
    QSignalSpy errors(link.get(), &LinkInterface::communicationError);
    link->writeBytesThreadSafe("x", 1);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(disconnected.count(), 1);
}

void SerialLinkTest::writeWhileClosed()
{
    auto config = std::make_shared<SerialConfiguration>(QStringLiteral("Idle"));
    auto link = std::make_shared<SerialLink>(config);
    QSignalSpy errors(link.get(), &LinkInterface::communicationError);
    link->writeBytesThreadSafe("a", 1);
    link->writeBytesThreadSafe("b", 1);
    QTRY_COMPARE(errors.count(), 2);
    for (const QList<QVariant> &error : std::as_const(errors)) {
        QVERIFY(error.at(1).toString().endsWith(QStringLiteral("Port is not Connected")));
    }
}

void SerialLinkTest::destroyedWhileConnected()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    auto config = std::make_shared<SerialConfiguration>(QStringLiteral("Exit"));
    config->setPortName(pty.slavePath());
    auto link = std::make_shared<StartableSerialLink>(config);
    QSignalSpy connected(link.get(), &LinkInterface::connected);
    QSignalSpy disconnected(link.get(), &LinkInterface::disconnected);
    QVERIFY(link->_connect());
    QTRY_COMPARE(connected.count(), 1);

    // Going away with the port open closes it and reports the link down exactly once.
    link.reset();
    QCOMPARE(disconnected.count(), 1);
    // The worker's thread has ended: whatever it still reported is queued here already.
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 1);

    // The port is free again: a new link can open the same device.
    auto again = std::make_shared<StartableSerialLink>(config);
    QSignalSpy connectedAgain(again.get(), &LinkInterface::connected);
    QVERIFY(again->_connect());
    QTRY_COMPARE(connectedAgain.count(), 1);
}

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "SerialLinkTest.moc"
