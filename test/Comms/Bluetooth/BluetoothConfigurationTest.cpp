#include "BluetoothConfiguration.h"
#include "FakeBluetoothBackend.h"
#include "TCPConfiguration.h"
#include "TestWait.h"
#include "ZvrTestMain.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

using Mode = BluetoothConfiguration::BluetoothMode;

const QString kOther = QStringLiteral("0000abcd-0000-1000-8000-00805f9b34fb");

QBluetoothDeviceInfo device(const QString &address, const QString &name, qint16 rssi = 0,
                            QBluetoothDeviceInfo::CoreConfigurations core = QBluetoothDeviceInfo::LowEnergyCoreConfiguration,
                            const QList<QBluetoothUuid> &services = {})
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), name, 0);
    info.setRssi(rssi);
    info.setCoreConfigurations(core);
    if (!services.isEmpty()) {
        info.setServiceUuids(services);
    }
    return info;
}

void discover(BluetoothConfiguration &config, const QBluetoothDeviceInfo &info)
{
    QVERIFY(QMetaObject::invokeMethod(&config, "_deviceDiscovered", Qt::DirectConnection, Q_ARG(QBluetoothDeviceInfo, info)));
}

QStringList addresses(const BluetoothConfiguration &config)
{
    QStringList list;
    for (const QVariant &entry : config.devicesModel()) {
        list.append(entry.toMap().value(QStringLiteral("address")).toString());
    }
    return list;
}

QStringList errors(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy) {
        list.append(args.first().toString());
    }
    return list;
}

} // namespace

// The configuration of a Bluetooth link and the model of its page: persistence, UUIDs,
// discovery fed through its slots, the local adapter, host mode and pairing, on fakes.
class BluetoothConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void uuidSetters_data();
    void uuidSetters();
    void settingsRoundTrip();
    void unknownModeKeptAndClassic();
    void copyFrom();
    void title();
    void discoveryListsEachDeviceOnce();
    void lowEnergyFilterAndNames();
    void discoveryCap();
    void uuidChoiceOnSelection_data();
    void uuidChoiceOnSelection();
    void selectionOfUnknownDevices();
    void adapterErrorsWithoutAdapters();
    void adapterListAndSelection();
    void hostModeRequestsQueueOneDeep();
    void powerOnFallback();
    void pairing();
    void scanPermissionDenied();
};

void BluetoothConfigurationTest::defaults()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    QCOMPARE(config.type(), LinkConfiguration::TypeBluetooth);
    QCOMPARE(config.property("mode").toInt(), 0);
    QCOMPARE(config.property("deviceName").toString(), QString());
    QCOMPARE(config.property("address").toString(), QStringLiteral("00:00:00:00:00:00"));
    QCOMPARE(config.property("serviceUuid").toString(), QStringLiteral("{6e400001-b5a3-f393-e0a9-e50e24dcca9e}"));
    QCOMPARE(config.property("readUuid").toString(), QStringLiteral("{6e400003-b5a3-f393-e0a9-e50e24dcca9e}"));
    QCOMPARE(config.property("writeUuid").toString(), QStringLiteral("{6e400002-b5a3-f393-e0a9-e50e24dcca9e}"));
    QCOMPARE(config.connectedRssi(), qint16(0));
    QCOMPARE(config.selectedRssi(), qint16(0));
    QCOMPARE(config.settingsURL(), QStringLiteral("BluetoothSettings.qml"));
    QVERIFY(!config.property("scanning").toBool());
    QVERIFY(!config.property("adapterAvailable").toBool());
    QCOMPARE(config.property("hostMode").toString(), QStringLiteral("Unavailable"));
}

void BluetoothConfigurationTest::uuidSetters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("stored");

    const QString readDefault = QStringLiteral("{6e400003-b5a3-f393-e0a9-e50e24dcca9e}");
    QTest::newRow("empty is the null UUID") << QByteArray("serviceUuid") << QString() << QString() << 1
                                            << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    QTest::newRow("xyz refused") << QByteArray("readUuid") << QStringLiteral("xyz")
                                 << QStringLiteral("Invalid read characteristic UUID format: xyz") << 0 << readDefault;
    QTest::newRow("null text refused") << QByteArray("writeUuid") << QStringLiteral("00000000-0000-0000-0000-000000000000")
                                       << QStringLiteral("Invalid write characteristic UUID format: 00000000-0000-0000-0000-000000000000")
                                       << 0 << QStringLiteral("{6e400002-b5a3-f393-e0a9-e50e24dcca9e}");
    QTest::newRow("same value upper case, unbraced") << QByteArray("readUuid")
                                                     << QStringLiteral("6E400003-B5A3-F393-E0A9-E50E24DCCA9E") << QString() << 0
                                                     << readDefault;
    QTest::newRow("new value braced") << QByteArray("serviceUuid") << QStringLiteral("{0000FFE0-0000-1000-8000-00805F9B34FB}")
                                      << QString() << 1 << QStringLiteral("{0000ffe0-0000-1000-8000-00805f9b34fb}");
}

void BluetoothConfigurationTest::uuidSetters()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(int, changes);
    QFETCH(QString, stored);

    BluetoothConfiguration config(QStringLiteral("BT"));
    const QMetaProperty meta = config.metaObject()->property(config.metaObject()->indexOfProperty(property));
    QSignalSpy changed(&config, meta.notifySignal());
    QSignalSpy errorSpy(&config, &BluetoothConfiguration::errorOccurred);
    QVERIFY(config.setProperty(property, text));
    QCOMPARE(errors(errorSpy), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(changed.count(), changes);
    QCOMPARE(config.property(property).toString(), stored);
}

void BluetoothConfigurationTest::settingsRoundTrip()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    {
        BluetoothConfiguration config(QStringLiteral("BT"));
        config.setMode(Mode::ModeLowEnergy);
        config.setServiceUuid(BluetoothConfiguration::TI_SENSORTAG_SERVICE.toString());
        config.setReadUuid(QString());
        config.setWriteUuid(BluetoothConfiguration::TI_SENSORTAG_CHAR.toString());
        discover(config, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Radio"), -60));
        config.setDeviceByAddress(QStringLiteral("11:22:33:44:55:66"));
        config.saveSettings(settings, QStringLiteral("LinkConfigurations/Link0"));
    }
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/Link0/deviceName")).toString(), QStringLiteral("Radio"));

    BluetoothConfiguration loaded(QStringLiteral("BT"));
    QSignalSpy anySignal(&loaded, &BluetoothConfiguration::deviceChanged);
    loaded.loadSettings(settings, QStringLiteral("LinkConfigurations/Link0"));
    QCOMPARE(anySignal.count(), 0);
    QCOMPARE(loaded.mode(), Mode::ModeLowEnergy);
    QCOMPARE(loaded.deviceName(), QStringLiteral("Radio"));
    QCOMPARE(loaded.address(), QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(loaded.serviceUuid(), BluetoothConfiguration::TI_SENSORTAG_SERVICE);
    QVERIFY(loaded.readUuid().isNull());
    QCOMPARE(loaded.writeUuid(), BluetoothConfiguration::TI_SENSORTAG_CHAR);
    // Not rediscovered yet: no RSSI, no services.
    QCOMPARE(loaded.selectedRssi(), qint16(0));
    QVERIFY(loaded.device().serviceUuids().isEmpty());

    // A text that is no UUID loads as the null UUID, quietly; a missing key keeps the default.
    settings.setValue(QStringLiteral("Broken/serviceUuid"), QStringLiteral("not a uuid"));
    BluetoothConfiguration broken(QStringLiteral("BT"));
    QSignalSpy brokenErrors(&broken, &BluetoothConfiguration::errorOccurred);
    broken.loadSettings(settings, QStringLiteral("Broken"));
    QVERIFY(broken.serviceUuid().isNull());
    QCOMPARE(broken.readUuid(), BluetoothConfiguration::NORDIC_UART_RX_CHAR);
    QCOMPARE(broken.deviceName(), QString());
    QCOMPARE(brokenErrors.count(), 0);
}

void BluetoothConfigurationTest::unknownModeKeptAndClassic()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Link/mode"), 5);
    BluetoothConfiguration config(QStringLiteral("BT"));
    config.loadSettings(settings, QStringLiteral("Link"));
    QVERIFY(!config.isLowEnergy());
    // Classic decisions: a Base Rate device is listed, selection leaves the UUIDs alone.
    discover(config, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("SPP"), 0,
                            QBluetoothDeviceInfo::BaseRateCoreConfiguration, {BluetoothConfiguration::TI_SENSORTAG_SERVICE}));
    config.setDevice(QStringLiteral("SPP"));
    QCOMPARE(config.deviceName(), QStringLiteral("SPP"));
    QCOMPARE(config.serviceUuid(), BluetoothConfiguration::NORDIC_UART_SERVICE);
    config.saveSettings(settings, QStringLiteral("Saved"));
    QCOMPARE(settings.value(QStringLiteral("Saved/mode")).toInt(), 5);
}

void BluetoothConfigurationTest::copyFrom()
{
    BluetoothConfiguration source(QStringLiteral("Source"));
    BluetoothConfiguration target(QStringLiteral("Target"));
    discover(source, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("New name")));
    source.setDeviceByAddress(QStringLiteral("11:22:33:44:55:66"));
    discover(target, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Old name")));
    target.setDeviceByAddress(QStringLiteral("11:22:33:44:55:66"));
    source.setMode(Mode::ModeLowEnergy);
    source.setWriteUuid(kOther);
    source.setConnectedRssi(-70);

    QSignalSpy deviceChanged(&target, &BluetoothConfiguration::deviceChanged);
    QSignalSpy modeChanged(&target, &BluetoothConfiguration::modeChanged);
    QSignalSpy writeChanged(&target, &BluetoothConfiguration::writeUuidChanged);
    QSignalSpy serviceChanged(&target, &BluetoothConfiguration::serviceUuidChanged);
    target.copyFrom(&source);
    QCOMPARE(target.name(), QStringLiteral("Source"));
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(writeChanged.count(), 1);
    QCOMPARE(serviceChanged.count(), 0);
    QCOMPARE(target.connectedRssi(), qint16(-70));
    // Same address, other name: the device is the same one.
    QCOMPARE(deviceChanged.count(), 0);
    QCOMPARE(target.deviceName(), QStringLiteral("Old name"));
    // The discovered list is the target's own.
    QCOMPARE(addresses(target), QStringList{QStringLiteral("11:22:33:44:55:66")});

    // The copy constructor carries the same fields and starts with an empty list.
    BluetoothConfiguration copy(&source);
    QCOMPARE(copy.mode(), Mode::ModeLowEnergy);
    QCOMPARE(copy.deviceName(), QStringLiteral("New name"));
    QCOMPARE(copy.writeUuid(), QBluetoothUuid(kOther));
    QVERIFY(copy.devicesModel().isEmpty());

    TCPConfiguration tcp(QStringLiteral("TCP"));
    QTest::ignoreMessage(QtWarningMsg, "Invalid source configuration type");
    target.copyFrom(&tcp);
    QCOMPARE(target.name(), QStringLiteral("TCP"));
    QCOMPARE(target.mode(), Mode::ModeLowEnergy);
}

void BluetoothConfigurationTest::title()
{
    FakeBluetoothBackend backend;
    BluetoothConfiguration config(QStringLiteral("BT"));
    QCOMPARE(config.settingsTitle(), QStringLiteral("Bluetooth Not Available"));
    config.setMode(Mode::ModeLowEnergy);
    QCOMPARE(config.settingsTitle(), QStringLiteral("Bluetooth Not Available"));

    backend.hosts = {FakeBluetoothBackend::host(QStringLiteral("hci0"), QStringLiteral("AA:AA:AA:AA:AA:01"))};
    QCOMPARE(config.settingsTitle(), QStringLiteral("Bluetooth Low Energy Link Settings"));
    config.setMode(Mode::ModeClassic);
    QCOMPARE(config.settingsTitle(), QStringLiteral("Bluetooth Link Settings"));
}

void BluetoothConfigurationTest::discoveryListsEachDeviceOnce()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    QSignalSpy modelChanged(&config, &BluetoothConfiguration::devicesModelChanged);
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("A"), -50));
    discover(config, device(QStringLiteral("11:22:33:44:55:02"), QStringLiteral("B")));
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("A"), -40));
    // The same report again changes nothing the page sees.
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("A"), -40));
    QCOMPARE(modelChanged.count(), 3);
    QCOMPARE(addresses(config), (QStringList{QStringLiteral("11:22:33:44:55:01"), QStringLiteral("11:22:33:44:55:02")}));
    const QVariantMap first = config.devicesModel().at(0).toMap();
    QCOMPARE(first.value(QStringLiteral("rssi")).toInt(), -40);
    QVERIFY(!config.devicesModel().at(1).toMap().contains(QStringLiteral("rssi")));

    // An update of the selected device moves its RSSI; an empty update is ignored.
    config.setDeviceByAddress(QStringLiteral("11:22:33:44:55:01"));
    QSignalSpy selectedRssi(&config, &BluetoothConfiguration::selectedRssiChanged);
    QVERIFY(QMetaObject::invokeMethod(&config, "_deviceUpdated", Qt::DirectConnection,
                                      Q_ARG(QBluetoothDeviceInfo, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("A"), -30)),
                                      Q_ARG(QBluetoothDeviceInfo::Fields, QBluetoothDeviceInfo::Field::RSSI)));
    QCOMPARE(selectedRssi.count(), 1);
    QCOMPARE(config.selectedRssi(), qint16(-30));
    QVERIFY(QMetaObject::invokeMethod(&config, "_deviceUpdated", Qt::DirectConnection,
                                      Q_ARG(QBluetoothDeviceInfo, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("A"), -20)),
                                      Q_ARG(QBluetoothDeviceInfo::Fields, QBluetoothDeviceInfo::Field::None)));
    QCOMPARE(config.selectedRssi(), qint16(-30));

    // Invalid reports are dropped; a mode change empties the list.
    discover(config, QBluetoothDeviceInfo());
    QCOMPARE(config.devicesModel().size(), 2);
    config.setMode(Mode::ModeLowEnergy);
    QVERIFY(config.devicesModel().isEmpty());
}

void BluetoothConfigurationTest::lowEnergyFilterAndNames()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    config.setMode(Mode::ModeLowEnergy);
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("Classic only"), 0,
                            QBluetoothDeviceInfo::BaseRateCoreConfiguration));
    discover(config, device(QStringLiteral("11:22:33:44:55:02"), QStringLiteral("Unknown core"), 0,
                            QBluetoothDeviceInfo::UnknownCoreConfiguration));
    discover(config, device(QStringLiteral("11:22:33:44:55:03"), QStringLiteral("Radio"), -70));
    QCOMPARE(addresses(config), (QStringList{QStringLiteral("11:22:33:44:55:02"), QStringLiteral("11:22:33:44:55:03")}));

    // The selected radio comes back under a new random address: same entry, new selection.
    config.setDevice(QStringLiteral("Radio"));
    QSignalSpy deviceChanged(&config, &BluetoothConfiguration::deviceChanged);
    QSignalSpy selectedRssi(&config, &BluetoothConfiguration::selectedRssiChanged);
    discover(config, device(QStringLiteral("11:22:33:44:55:09"), QStringLiteral("Radio"), -65));
    QCOMPARE(addresses(config), (QStringList{QStringLiteral("11:22:33:44:55:02"), QStringLiteral("11:22:33:44:55:09")}));
    QCOMPARE(deviceChanged.count(), 1);
    QCOMPARE(selectedRssi.count(), 1);
    QCOMPARE(config.address(), QStringLiteral("11:22:33:44:55:09"));
    QCOMPARE(config.selectedRssi(), qint16(-65));

    // Unnamed devices are told apart by address only: a selected one is never swapped.
    discover(config, device(QStringLiteral("11:22:33:44:55:21"), QString()));
    config.setDeviceByAddress(QStringLiteral("11:22:33:44:55:21"));
    deviceChanged.clear();
    discover(config, device(QStringLiteral("11:22:33:44:55:22"), QString()));
    QCOMPARE(deviceChanged.count(), 0);
    QCOMPARE(config.address(), QStringLiteral("11:22:33:44:55:21"));
    QCOMPARE(config.devicesModel().size(), 4);

    // In Classic mode the same name at a new address is another device.
    BluetoothConfiguration classic(QStringLiteral("Classic"));
    discover(classic, device(QStringLiteral("11:22:33:44:55:03"), QStringLiteral("Radio")));
    discover(classic, device(QStringLiteral("11:22:33:44:55:09"), QStringLiteral("Radio")));
    QCOMPARE(classic.devicesModel().size(), 2);
}

void BluetoothConfigurationTest::discoveryCap()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    for (int i = 0; i < BluetoothConfiguration::kMaxDiscoveredDevices; ++i) {
        discover(config, device(QStringLiteral("10:00:00:00:%1:%2").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0')),
                                QStringLiteral("D%1").arg(i)));
    }
    QCOMPARE(config.devicesModel().size(), BluetoothConfiguration::kMaxDiscoveredDevices);
    // One line for the whole crowd, however many more come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Discovered device list is full")));
    discover(config, device(QStringLiteral("20:00:00:00:00:01"), QStringLiteral("Late 1")));
    discover(config, device(QStringLiteral("20:00:00:00:00:02"), QStringLiteral("Late 2")));
    QCOMPARE(config.devicesModel().size(), BluetoothConfiguration::kMaxDiscoveredDevices);
    // Devices already listed still update.
    discover(config, device(QStringLiteral("10:00:00:00:00:00"), QStringLiteral("D0"), -42));
    QCOMPARE(config.devicesModel().first().toMap().value(QStringLiteral("rssi")).toInt(), -42);
}

void BluetoothConfigurationTest::uuidChoiceOnSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QBluetoothUuid>>("advertised");
    QTest::addColumn<QBluetoothUuid>("service");
    QTest::addColumn<QBluetoothUuid>("read");
    QTest::addColumn<QBluetoothUuid>("write");

    const QBluetoothUuid nordic = BluetoothConfiguration::NORDIC_UART_SERVICE;
    const QBluetoothUuid ti = BluetoothConfiguration::TI_SENSORTAG_SERVICE;
    const QBluetoothUuid tiChar = BluetoothConfiguration::TI_SENSORTAG_CHAR;
    const QBluetoothUuid other(kOther);
    QTest::newRow("Nordic") << 1 << QList<QBluetoothUuid>{other, nordic} << nordic << BluetoothConfiguration::NORDIC_UART_RX_CHAR
                            << BluetoothConfiguration::NORDIC_UART_TX_CHAR;
    QTest::newRow("other then FFE0") << 1 << QList<QBluetoothUuid>{other, ti} << ti << tiChar << tiChar;
    QTest::newRow("FFE0 before Nordic") << 1 << QList<QBluetoothUuid>{ti, nordic} << ti << tiChar << tiChar;
    QTest::newRow("other only") << 1 << QList<QBluetoothUuid>{other} << other << QBluetoothUuid() << QBluetoothUuid();
    QTest::newRow("none advertised") << 1 << QList<QBluetoothUuid>{} << nordic << BluetoothConfiguration::NORDIC_UART_RX_CHAR
                                     << BluetoothConfiguration::NORDIC_UART_TX_CHAR;
    QTest::newRow("Classic leaves them") << 0 << QList<QBluetoothUuid>{ti} << nordic << BluetoothConfiguration::NORDIC_UART_RX_CHAR
                                         << BluetoothConfiguration::NORDIC_UART_TX_CHAR;
}

void BluetoothConfigurationTest::uuidChoiceOnSelection()
{
    QFETCH(int, mode);
    QFETCH(QList<QBluetoothUuid>, advertised);
    QFETCH(QBluetoothUuid, service);
    QFETCH(QBluetoothUuid, read);
    QFETCH(QBluetoothUuid, write);

    BluetoothConfiguration config(QStringLiteral("BT"));
    config.setMode(Mode(mode));
    discover(config, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Radio"), 0,
                            QBluetoothDeviceInfo::LowEnergyCoreConfiguration, advertised));
    QSignalSpy serviceChanged(&config, &BluetoothConfiguration::serviceUuidChanged);
    QSignalSpy deviceChanged(&config, &BluetoothConfiguration::deviceChanged);
    config.setDevice(QStringLiteral("Radio"));
    QCOMPARE(deviceChanged.count(), 1);
    QCOMPARE(serviceChanged.count(), mode == 1 && !advertised.isEmpty() ? 1 : 0);
    QCOMPARE(config.serviceUuid(), service);
    QCOMPARE(config.readUuid(), read);
    QCOMPARE(config.writeUuid(), write);
}

void BluetoothConfigurationTest::selectionOfUnknownDevices()
{
    BluetoothConfiguration config(QStringLiteral("BT"));
    discover(config, device(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Radio")));
    QSignalSpy deviceChanged(&config, &BluetoothConfiguration::deviceChanged);
    for (const QString &text : {QString(), QStringLiteral("radio"), QStringLiteral("00:00:00:00:00:00"),
                                QStringLiteral("11:22:33:44:55:67")}) {
        config.setDeviceByAddress(text);
        config.setDevice(text);
    }
    QCOMPARE(deviceChanged.count(), 0);
    QCOMPARE(config.deviceName(), QString());
}

void BluetoothConfigurationTest::adapterErrorsWithoutAdapters()
{
    FakeBluetoothBackend backend;
    BluetoothConfiguration config(QStringLiteral("BT"));
    QSignalSpy errorSpy(&config, &BluetoothConfiguration::errorOccurred);

    config.selectAdapter(QString());
    config.selectAdapter(QStringLiteral("junk"));
    config.selectAdapter(QStringLiteral("00:00:00:00:00:00"));
    // No list yet: the membership check is skipped and the adapter does not open.
    config.selectAdapter(QStringLiteral("AA:AA:AA:AA:AA:01"));
    config.powerOffAdapter();
    config.setAdapterDiscoverable(true);
    config.requestPairing(QStringLiteral("11:22:33:44:55:66"));
    config.powerOnAdapter();
    QCOMPARE(errors(errorSpy), (QStringList{QStringLiteral("Invalid adapter address"), QStringLiteral("Invalid adapter address"),
                                            QStringLiteral("Invalid adapter address"), QStringLiteral("Failed to initialize adapter"),
                                            QStringLiteral("Bluetooth adapter not available"),
                                            QStringLiteral("Bluetooth adapter not available"),
                                            QStringLiteral("Bluetooth adapter not available"),
                                            QStringLiteral("Bluetooth adapter not available")}));
    QCOMPARE(config.getHostMode(), QStringLiteral("Unavailable"));
    QCOMPARE(config.getPairingStatus(QStringLiteral("11:22:33:44:55:66")), QStringLiteral("Adapter unavailable"));
    QVERIFY(config.getAllPairedDevices().isEmpty());
    QVERIFY(config.getConnectedDevices().isEmpty());
    // The listings started above find nothing and leave the list empty.
    QTRY_VERIFY(config.getAllAvailableAdapters().isEmpty());

    // Adapter errors reach the user in words.
    QVERIFY(QMetaObject::invokeMethod(&config, "_onLocalDeviceErrorOccurred", Qt::DirectConnection,
                                      Q_ARG(QBluetoothLocalDevice::Error, QBluetoothLocalDevice::UnknownError)));
    QCOMPARE(errorSpy.last().first().toString(), QStringLiteral("Unknown Bluetooth Adapter Error"));
}

void BluetoothConfigurationTest::adapterListAndSelection()
{
    FakeBluetoothBackend backend;
    backend.hosts = {FakeBluetoothBackend::host(QStringLiteral("hci0"), QStringLiteral("AA:AA:AA:AA:AA:01")),
                     FakeBluetoothBackend::host(QStringLiteral("hci1"), QStringLiteral("AA:AA:AA:AA:AA:02"))};
    BluetoothConfiguration config(QStringLiteral("BT"));
    QSignalSpy stateChanged(&config, &BluetoothConfiguration::adapterStateChanged);
    QVERIFY(config.getAllAvailableAdapters().isEmpty());
    QVERIFY(config.getAllAvailableAdapters().isEmpty());
    QTRY_COMPARE(config.getAllAvailableAdapters().size(), 2);
    QCOMPARE(stateChanged.count(), 1);

    QSignalSpy errorSpy(&config, &BluetoothConfiguration::errorOccurred);
    config.selectAdapter(QStringLiteral("AA:AA:AA:AA:AA:09"));
    QCOMPARE(errors(errorSpy), QStringList{QStringLiteral("Adapter not found")});
    QVERIFY(!config.isAdapterAvailable());

    stateChanged.clear();
    config.selectAdapter(QStringLiteral("AA:AA:AA:AA:AA:02"));
    QCOMPARE(stateChanged.count(), 2);
    QVERIFY(config.isAdapterAvailable());
    QCOMPARE(config.getAdapterName(), QStringLiteral("hci1"));
    QCOMPARE(config.getAdapterAddress(), QStringLiteral("AA:AA:AA:AA:AA:02"));
    QCOMPARE(config.getHostMode(), QStringLiteral("Connectable"));
    QVERIFY(config.isAdapterPoweredOn());
    QVERIFY(!config.isDiscoverable());
    const QVariantList adapters = config.getAllAvailableAdapters();
    QVERIFY(!adapters.at(0).toMap().value(QStringLiteral("selected")).toBool());
    QVERIFY(adapters.at(1).toMap().value(QStringLiteral("selected")).toBool());
}

void BluetoothConfigurationTest::hostModeRequestsQueueOneDeep()
{
    FakeBluetoothBackend backend;
    backend.hosts = {FakeBluetoothBackend::host(QStringLiteral("hci0"), QStringLiteral("AA:AA:AA:AA:AA:01"))};
    BluetoothConfiguration config(QStringLiteral("BT"));
    config.selectAdapter(QStringLiteral("AA:AA:AA:AA:AA:01"));
    FakeBluetoothAdapter *adapter = backend.adapters.last();
    QVERIFY(adapter && adapter->isValid());

    // A: discoverable; B: off and C: connectable wait; only the latest is replayed.
    config.setAdapterDiscoverable(true);
    config.powerOffAdapter();
    config.setAdapterDiscoverable(false); // connectable is the current mode: nothing at all
    adapter->mode = QBluetoothLocalDevice::HostDiscoverable;
    config.setAdapterDiscoverable(false);
    QCOMPARE(adapter->hostModeRequests, QList<QBluetoothLocalDevice::HostMode>{QBluetoothLocalDevice::HostDiscoverable});
    adapter->reportHostMode(QBluetoothLocalDevice::HostDiscoverable);
    QCOMPARE(adapter->hostModeRequests.size(), 1); // replayed on a later pass, not inside the report
    QTRY_COMPARE(adapter->hostModeRequests,
                 (QList<QBluetoothLocalDevice::HostMode>{QBluetoothLocalDevice::HostDiscoverable, QBluetoothLocalDevice::HostConnectable}));
    QTest::qWait(20);
    QCOMPARE(adapter->hostModeRequests.size(), 2);

    // Connectable is pending now; a queued request equal to the reported mode is dropped.
    config.powerOffAdapter();
    adapter->reportHostMode(QBluetoothLocalDevice::HostPoweredOff);
    QTest::qWait(20);
    QCOMPARE(adapter->hostModeRequests.size(), 2);
    QCOMPARE(config.getHostMode(), QStringLiteral("Powered Off"));
}

void BluetoothConfigurationTest::powerOnFallback()
{
    FakeBluetoothBackend backend;
    backend.hosts = {FakeBluetoothBackend::host(QStringLiteral("hci0"), QStringLiteral("AA:AA:AA:AA:AA:01"))};
    backend.adapterMode = QBluetoothLocalDevice::HostPoweredOff;
    const int previousFallbackMs = BluetoothConfiguration::powerOnFallbackMSecs();
    BluetoothConfiguration::setPowerOnFallbackMSecs(100);
    const auto restore = qScopeGuard([previousFallbackMs] { BluetoothConfiguration::setPowerOnFallbackMSecs(previousFallbackMs); });
    BluetoothConfiguration config(QStringLiteral("BT"));
    QSignalSpy stateChanged(&config, &BluetoothConfiguration::adapterStateChanged);
    // A timer of the fallback's length started after the power-on calls fires after any
    // fallback they armed: once it has fired, a missing request is missing for good.
    const auto fallbackTimePassed = [this] {
        bool fired = false;
        QTimer::singleShot(BluetoothConfiguration::powerOnFallbackMSecs(), Qt::PreciseTimer, this, [&fired] { fired = true; });
        return TestWait::until([&fired] { return fired; });
    };

    // No adapter yet: the host's list is read on the spot and its first adapter opened.
    config.powerOnAdapter();
    config.powerOnAdapter();
    QCOMPARE(backend.adapters.size(), 1);
    FakeBluetoothAdapter *adapter = backend.adapters.first();
    QCOMPARE(adapter->powerOns, 2);
    QVERIFY(stateChanged.count() >= 2);
    QCOMPARE(config.getHostMode(), QStringLiteral("Powered Off"));
    QVERIFY(adapter->hostModeRequests.isEmpty());
    // The platform did not power it on: connectable is asked for, once.
    QVERIFY(fallbackTimePassed());
    QTRY_COMPARE(adapter->hostModeRequests, QList<QBluetoothLocalDevice::HostMode>{QBluetoothLocalDevice::HostConnectable});
    QVERIFY(fallbackTimePassed());
    QCOMPARE(adapter->hostModeRequests.size(), 1);

    // An adapter that is on only gets powerOn() again, and no fallback.
    adapter->reportHostMode(QBluetoothLocalDevice::HostConnectable);
    config.powerOnAdapter();
    QCOMPARE(adapter->powerOns, 3);
    QVERIFY(fallbackTimePassed());
    QCOMPARE(adapter->hostModeRequests.size(), 1);
}

void BluetoothConfigurationTest::pairing()
{
    FakeBluetoothBackend backend;
    backend.hosts = {FakeBluetoothBackend::host(QStringLiteral("hci0"), QStringLiteral("AA:AA:AA:AA:AA:01"))};
    BluetoothConfiguration config(QStringLiteral("BT"));
    config.selectAdapter(QStringLiteral("AA:AA:AA:AA:AA:01"));
    FakeBluetoothAdapter *adapter = backend.adapters.last();
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("SPP radio"), -55,
                            QBluetoothDeviceInfo::BaseRateCoreConfiguration));
    discover(config, device(QStringLiteral("11:22:33:44:55:02"), QString()));
    adapter->pairings.insert(QStringLiteral("11:22:33:44:55:01"), QBluetoothLocalDevice::AuthorizedPaired);
    adapter->connected = {QBluetoothAddress(QStringLiteral("11:22:33:44:55:01")), QBluetoothAddress(QStringLiteral("11:22:33:44:55:07"))};

    QSignalSpy errorSpy(&config, &BluetoothConfiguration::errorOccurred);
    config.requestPairing(QStringLiteral("not an address"));
    config.requestPairing(QStringLiteral("11:22:33:44:55:02"));
    config.removePairing(QStringLiteral("11:22:33:44:55:01"));
    QCOMPARE(errors(errorSpy), QStringList{QStringLiteral("Invalid Bluetooth address")});
    QCOMPARE(adapter->pairingRequests.size(), 2);
    QCOMPARE(adapter->pairingRequests.at(0).second, QBluetoothLocalDevice::Paired);
    QCOMPARE(adapter->pairingRequests.at(1).second, QBluetoothLocalDevice::Unpaired);

    QCOMPARE(config.getPairingStatus(QStringLiteral("11:22:33:44:55:01")), QStringLiteral("Authorized Paired"));
    QCOMPARE(config.getPairingStatus(QStringLiteral("11:22:33:44:55:02")), QStringLiteral("Unpaired"));
    QCOMPARE(config.getPairingStatus(QStringLiteral("x")), QStringLiteral("Invalid address"));
    QVERIFY(config.isPaired(QStringLiteral("11:22:33:44:55:01")));

    const QVariantList paired = config.getAllPairedDevices();
    QCOMPARE(paired.size(), 1);
    QCOMPARE(paired.first().toMap().value(QStringLiteral("pairingStatus")).toString(), QStringLiteral("Authorized"));
    QVERIFY(paired.first().toMap().value(QStringLiteral("connected")).toBool());
    QCOMPARE(paired.first().toMap().value(QStringLiteral("rssi")).toInt(), -55);
    const QVariantList connected = config.getConnectedDevices();
    QCOMPARE(connected.size(), 2);
    QCOMPARE(connected.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("SPP radio"));
    QCOMPARE(connected.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Unknown Device"));
    QVERIFY(!connected.at(1).toMap().contains(QStringLiteral("rssi")));

    QSignalSpy statusChanged(&config, &BluetoothConfiguration::pairingStatusChanged);
    emit adapter->pairingFinished(QBluetoothAddress(QStringLiteral("11:22:33:44:55:01")), QBluetoothLocalDevice::Paired);
    QCOMPARE(statusChanged.count(), 1);

    // Low Energy has no pairing here.
    config.setMode(Mode::ModeLowEnergy);
    errorSpy.clear();
    config.requestPairing(QStringLiteral("11:22:33:44:55:01"));
    config.removePairing(QStringLiteral("11:22:33:44:55:01"));
    QCOMPARE(errors(errorSpy), (QStringList{QStringLiteral("Pairing is only supported for Classic Bluetooth"),
                                            QStringLiteral("Unpairing is only supported for Classic Bluetooth")}));
    QCOMPARE(config.getPairingStatus(QStringLiteral("11:22:33:44:55:01")), QStringLiteral("N/A (BLE mode)"));
    QVERIFY(!config.isPaired(QStringLiteral("11:22:33:44:55:01")));
}

void BluetoothConfigurationTest::scanPermissionDenied()
{
    FakeBluetoothBackend backend;
    backend.permission = BluetoothBackend::PermissionStatus::Undetermined;
    backend.answer = BluetoothBackend::PermissionStatus::Denied;
    BluetoothConfiguration config(QStringLiteral("BT"));
    discover(config, device(QStringLiteral("11:22:33:44:55:01"), QStringLiteral("Kept")));
    QSignalSpy errorSpy(&config, &BluetoothConfiguration::errorOccurred);
    QSignalSpy scanning(&config, &BluetoothConfiguration::scanningChanged);
    config.startScan();
    QTRY_COMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.first().first().toString(), QStringLiteral("Bluetooth Permission Denied"));
    QCOMPARE(backend.permissionRequests, 1);
    QCOMPARE(scanning.count(), 0);
    QCOMPARE(config.devicesModel().size(), 1);

    backend.permission = BluetoothBackend::PermissionStatus::Denied;
    config.startScan();
    QCOMPARE(errorSpy.count(), 2);
    QCOMPARE(backend.permissionRequests, 1);
}

ZVR_TEST_MAIN_FUNCTION(BluetoothConfigurationTest)
{
    QCoreApplication app(argc, argv);
    BluetoothConfigurationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BluetoothConfigurationTest.moc"
