#include "CredentialStore.h"
#include "GPSManager.h"
#include "GPSRtk.h"
#include "LinkManager.h"
#include "SettingsManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtTest/QTest>

// The serial pass with no board attached: what it forgets about ports that are gone.
// Boards themselves cannot be made up: the host's port list comes from the system.
class SerialAutoConnectTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goneRtkReceiverStopsBaseStation();
    void gonePortsAreForgotten();
};

void SerialAutoConnectTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SerialAutoConnectTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    CredentialStore::instance()->setKeychainEnabled(false);
    SettingsManager::instance()->init();

    LinkManager *manager = LinkManager::instance();
    manager->init();
    // The tests run the serial step themselves.
    manager->_autoConnectTimer->stop();
}

void SerialAutoConnectTest::goneRtkReceiverStopsBaseStation()
{
    LinkManager *manager = LinkManager::instance();
    GPSRtk *rtk = GPSManager::instance()->gpsRtk();
    const QString location = QStringLiteral("/dev/zvr-gone-rtk");

    manager->_autoConnectRTKPort = location;
    rtk->connectGPS(location, QStringLiteral("U-blox RTK GPS"));
    QTRY_VERIFY(rtk->connected());

    manager->_addSerialAutoConnectLink();
    QVERIFY(manager->_autoConnectRTKPort.isEmpty());
    QVERIFY(!rtk->connected());
}

void SerialAutoConnectTest::gonePortsAreForgotten()
{
    LinkManager *manager = LinkManager::instance();
    const QString location = QStringLiteral("/dev/zvr-gone");

    manager->_userDisconnectedPorts.insert(location);
    manager->_autoConnectWaitList.insert(location, 1);
    manager->_addSerialAutoConnectLink();

    // A user's disconnect is forgotten once the port is unplugged; a waiting port keeps its
    // place, so it is connected on the first pass that sees it again.
    QVERIFY(!manager->_userDisconnectedPorts.contains(location));
    QCOMPARE(manager->_autoConnectWaitList.value(location), 1);
}

QTEST_GUILESS_MAIN(SerialAutoConnectTest)
#include "SerialAutoConnectTest.moc"
