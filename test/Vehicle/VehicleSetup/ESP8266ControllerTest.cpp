#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "ESP8266ComponentController.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "SyslinkComponentController.h"

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kBridge = ESP8266ComponentController::kComponentId;



QList<SimulatedVehicle::Parameter> bridgeVehicleBasics()
{
    return {{QStringLiteral("SYS_AUTOSTART"), MAV_PARAM_TYPE_REAL32, 4001.0f},
            {QStringLiteral("COM_ARM_WO_GPS"), MAV_PARAM_TYPE_REAL32, 1.0f}};
}

} // namespace

// The Wi-Fi bridge and Syslink radio controllers against a simulated vehicle over loopback
// UDP, the bridge answering as component 240 with the parameters of params/wifi-bridge.params.
class ESP8266ControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void version_data();
    void version();
    void packedTexts_data();
    void packedTexts();
    void addressComputedOnce();
    void baudRate_data();
    void baudRate();
    void busyUntilAcknowledged_data();
    void busyUntilAcknowledged();
    void restoreReloadsBridgeParameters();
    void syslinkAddress_data();
    void syslinkAddress();
    void syslinkRateAndChannel();
    void parametersMissing();

private:
    bool _set(int component, const QString &name, const QVariant &value);

    std::unique_ptr<Connection> _connection;
};

void ESP8266ControllerTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    _connection = std::make_unique<Connection>();
    QString error;
    QVERIFY2(_connection->sim.loadParameterFile(
                 zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/wifi-bridge.params")), &error),
             qPrintable(error));
    QList<SimulatedVehicle::Parameter> vehicleParams = bridgeVehicleBasics();
    vehicleParams += {{QStringLiteral("SLNK_RADIO_CHAN"), MAV_PARAM_TYPE_UINT8, 80},
                      {QStringLiteral("SLNK_RADIO_RATE"), MAV_PARAM_TYPE_UINT8, 2},
                      {QStringLiteral("SLNK_RADIO_ADDR1"), MAV_PARAM_TYPE_UINT32, 0xE7u},
                      {QStringLiteral("SLNK_RADIO_ADDR2"), MAV_PARAM_TYPE_UINT32, 0xE7E7E7E7u}};
    _connection->sim.setComponentParameters(1, vehicleParams);
    QVERIFY(_connection->connect());
    QTRY_VERIFY(_connection->vehicle->parameterManager()->parameterExists(kBridge, QStringLiteral("SW_VER")));
}

void ESP8266ControllerTest::init()
{
    QVERIFY(_connection->settle());
    app()->missingParameters.clear();
}

void ESP8266ControllerTest::cleanupTestCase()
{
    _connection.reset();
}

bool ESP8266ControllerTest::_set(int component, const QString &name, const QVariant &value)
{
    _connection->vehicle->parameterManager()->getParameter(component, name)->setRawValue(value);
    return TestWait::until([this] { return !_connection->vehicle->parameterManager()->pendingWrites(); });
}

void ESP8266ControllerTest::version_data()
{
    QTest::addColumn<uint>("swVer");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.2.3") << ((1u << 24) | (2u << 16) | 3u) << "1.2.3";
    QTest::newRow("build above 255") << ((10u << 24) | 256u) << "10.0.256";
}

void ESP8266ControllerTest::version()
{
    QFETCH(uint, swVer);
    QFETCH(QString, text);
    ESP8266ComponentController controller;
    QSignalSpy changed(&controller, &ESP8266ComponentController::versionChanged);
    QVERIFY(_set(kBridge, QStringLiteral("SW_VER"), swVer));
    QCOMPARE(controller.version(), text);
    QVERIFY(changed.count() <= 1);
    QCOMPARE(app()->missingParameters, QStringList());
}

// The first byte is the lowest of part 1; at most 16 bytes are kept.
void ESP8266ControllerTest::packedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<quint32>>("parts");
    QTest::newRow("four letters") << "abcd" << "abcd" << QList<quint32>{0x64636261u, 0, 0, 0};
    QTest::newRow("only the first part changes") << "zvr" << "zvr" << QList<quint32>{0x0072767Au, 0, 0, 0};
    QTest::newRow("sixteen bytes") << "0123456789abcdef" << "0123456789abcdef"
                                   << QList<quint32>{0x33323130u, 0x37363534u, 0x62613938u, 0x66656463u};
    QTest::newRow("twenty bytes") << "0123456789abcdefWXYZ" << "0123456789abcdef"
                                  << QList<quint32>{0x33323130u, 0x37363534u, 0x62613938u, 0x66656463u};
    QTest::newRow("utf-8") << QString::fromUtf8("caf\u00e9") << QString::fromUtf8("caf\u00e9")
                           << QList<quint32>{0xC3666163u, 0xA9u, 0, 0};
}

void ESP8266ControllerTest::packedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QList<quint32>, parts);
    ESP8266ComponentController controller;
    QSignalSpy ssidChanged(&controller, &ESP8266ComponentController::wifiSSIDChanged);
    const bool changes = controller.wifiSSID() != stored;
    controller.setWifiSSID(text);
    for (int part = 0; part < 4; part++) {
        QTRY_COMPARE(simParameter(_connection->sim, kBridge, QStringLiteral("WIFI_SSID%1").arg(part + 1)).toUInt(), parts.at(part));
    }
    QCOMPARE(controller.wifiSSID(), stored);
    // Announced even when the last part stays 0, so the page shows the new text.
    QCOMPARE(ssidChanged.count() > 0, changes);

    controller.setWifiPassword(text);
    QTRY_COMPARE(simParameter(_connection->sim, kBridge, QStringLiteral("WIFI_PASSWORD4")).toUInt(), parts.at(3));
    QTRY_COMPARE(simParameter(_connection->sim, kBridge, QStringLiteral("WIFI_PASSWORD1")).toUInt(), parts.at(0));
    QCOMPARE(controller.wifiPassword(), stored);
    // No station parameters on this bridge: empty, and nothing is written.
    QVERIFY(_connection->settle());
    controller.setWifiSSIDSta(text);
    controller.setWifiPasswordSta(text);
    QCOMPARE(controller.wifiSSIDSta(), QString());
    QVERIFY(_connection->settle());
    QCOMPARE(paramSetNames(_connection->sim), QStringList());
}

void ESP8266ControllerTest::addressComputedOnce()
{
    ESP8266ComponentController controller;
    QCOMPARE(controller.wifiIPAddress(), QStringLiteral("192.168.1.10"));
    QVERIFY(_set(kBridge, QStringLiteral("WIFI_IPADDRESS"), 0x0201A8C0u));
    QCOMPARE(controller.wifiIPAddress(), QStringLiteral("192.168.1.10"));
    ESP8266ComponentController later;
    QCOMPARE(later.wifiIPAddress(), QStringLiteral("192.168.1.2"));
    QVERIFY(_set(kBridge, QStringLiteral("WIFI_IPADDRESS"), 167880896u));
}

void ESP8266ControllerTest::baudRate_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("written"); // 0: nothing written
    QTest::newRow("921600 reads 4") << 921600 << 4 << 2 << 230400;
    QTest::newRow("9600 reads 4") << 9600 << 4 << 0 << 57600;
    QTest::newRow("57600, index 4") << 57600 << 0 << 4 << 921600;
    QTest::newRow("57600, index 5") << 57600 << 0 << 5 << 921600;
    QTest::newRow("57600, index 17") << 57600 << 0 << 17 << 921600;
    QTest::newRow("current index") << 115200 << 1 << 1 << 0;
    QTest::newRow("negative index") << 115200 << 1 << -1 << 0;
}

void ESP8266ControllerTest::baudRate()
{
    QFETCH(int, stored);
    QFETCH(int, index);
    QFETCH(int, write);
    QFETCH(int, written);
    QVERIFY(_set(kBridge, QStringLiteral("UART_BAUDRATE"), stored));
    QVERIFY(_connection->settle());
    ESP8266ComponentController controller;
    QCOMPARE(controller.baudIndex(), index);
    controller.setBaudIndex(write);
    QVERIFY(_connection->settle());
    if (written) {
        QCOMPARE(simParameter(_connection->sim, kBridge, QStringLiteral("UART_BAUDRATE")).toInt(), written);
    } else {
        QCOMPARE(paramSetNames(_connection->sim), QStringList());
    }
}

// Busy from the request to its own final answer: accepted, refused or never answered.
// Another command's acknowledgement does not end the wait.
void ESP8266ControllerTest::busyUntilAcknowledged_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("answered");
    QTest::newRow("restart accepted") << true << int(MAV_RESULT_ACCEPTED) << true;
    QTest::newRow("restore accepted") << false << int(MAV_RESULT_ACCEPTED) << true;
    QTest::newRow("restart refused") << true << int(MAV_RESULT_DENIED) << true;
    QTest::newRow("restart unanswered") << true << int(MAV_RESULT_ACCEPTED) << false;
}

void ESP8266ControllerTest::busyUntilAcknowledged()
{
    QFETCH(bool, restart);
    QFETCH(int, result);
    QFETCH(bool, answered);
    const MAV_CMD command = restart ? MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN : MAV_CMD_PREFLIGHT_STORAGE;
    SimulatedVehicle::CommandScript script;
    script.result = MAV_RESULT(result);
    script.noAnswer = !answered;
    _connection->sim.setCommandScript(command, script);

    ESP8266ComponentController controller;
    QSignalSpy busy(&controller, &ESP8266ComponentController::busyChanged);
    restart ? controller.reboot() : controller.restoreDefaults();
    QVERIFY(controller.busy());
    QTRY_VERIFY(!controller.busy());
    QCOMPARE(busy.count(), 2);

    const QList<SimulatedVehicle::ReceivedCommand> commands = _connection->sim.commands();
    QVERIFY(!commands.isEmpty());
    QCOMPARE(commands.first().targetComponent, kBridge);
    QCOMPARE(commands.first().params[0], restart ? 0.0f : 2.0f);
    QCOMPARE(commands.first().params[1], restart ? 1.0f : 0.0f);
}

void ESP8266ControllerTest::restoreReloadsBridgeParameters()
{
    SimulatedVehicle::CommandScript slowRestart;
    slowRestart.delayMs = 1500;
    _connection->sim.setCommandScript(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN, slowRestart);
    ESP8266ComponentController controller;
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    controller.reboot();
    // A restore's acknowledgement while waiting for the restart leaves the controller busy.
    _connection->vehicle->sendCommand(
        VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_STORAGE).to(kBridge).params(1).quiet());
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(results.first().at(2).toInt(), int(MAV_CMD_PREFLIGHT_STORAGE));
    QVERIFY(controller.busy());
    QTRY_VERIFY(!controller.busy());
    QVERIFY(_connection->settle());

    controller.restoreDefaults();
    QTRY_VERIFY(!controller.busy());
    QTRY_VERIFY(std::any_of(_connection->sim.received().cbegin(), _connection->sim.received().cend(),
                            [](const mavlink_message_t &message) {
                                if (message.msgid != MAVLINK_MSG_ID_PARAM_REQUEST_LIST) {
                                    return false;
                                }
                                mavlink_param_request_list_t request;
                                mavlink_msg_param_request_list_decode(&message, &request);
                                return request.target_component == kBridge;
                            }));
}

// Without a bridge or a radio: all is reported missing, reads are empty and nothing is written.
void ESP8266ControllerTest::parametersMissing()
{
    _connection.reset();
    auto bare = std::make_unique<Connection>();
    QVERIFY(bare->connect());
    app()->missingParameters.clear();
    {
        ESP8266ComponentController controller;
        QVERIFY(app()->missingParameters.contains(QStringLiteral("240:SW_VER")));
        QVERIFY(app()->missingParameters.contains(QStringLiteral("240:WIFI_PASSWORD4")));
        QCOMPARE(controller.version(), QString());
        QCOMPARE(controller.wifiSSID(), QString());
        QCOMPARE(controller.baudIndex(), 0);
        QCOMPARE(controller.wifiIPAddress(), QStringLiteral("192.168.4.1"));
        controller.setWifiSSID(QStringLiteral("x"));
        controller.setBaudIndex(3);
        QVERIFY(bare->settle());
        QCOMPARE(paramSetNames(bare->sim), QStringList());
    }
    app()->missingParameters.clear();
    SyslinkComponentController syslink;
    QCOMPARE(app()->missingParameters, (QStringList{"1:SLNK_RADIO_CHAN", "1:SLNK_RADIO_RATE", "1:SLNK_RADIO_ADDR1",
                                                     "1:SLNK_RADIO_ADDR2"}));
    QCOMPARE(syslink.radioAddress(), QString());
    QCOMPARE(syslink.radioChannel(), 0);
    syslink.setRadioAddress(QStringLiteral("ff"));
    syslink.setRadioChannel(3);
    QVERIFY(bare->settle());
    QCOMPARE(paramSetNames(bare->sim), QStringList());
    _connection = std::move(bare);
}

void ESP8266ControllerTest::syslinkAddress_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<uint>("high");
    QTest::addColumn<uint>("low");
    QTest::addColumn<QString>("read");
    QTest::newRow("default") << "E7E7E7E7E7" << 0xE7u << 0xE7E7E7E7u << "e7e7e7e7e7";
    QTest::newRow("no leading zeros") << "00000000ff" << 0u << 0xFFu << "ff";
    QTest::newRow("empty") << "" << 0u << 0u << "0";
    QTest::newRow("not hexadecimal") << "e7zz" << 0u << 0u << "0";
}

void ESP8266ControllerTest::syslinkAddress()
{
    QFETCH(QString, written);
    QFETCH(uint, high);
    QFETCH(uint, low);
    QFETCH(QString, read);
    SyslinkComponentController controller;
    controller.setRadioAddress(written);
    QTRY_COMPARE(simParameter(_connection->sim, 1, QStringLiteral("SLNK_RADIO_ADDR1")).toUInt(), high);
    QTRY_COMPARE(simParameter(_connection->sim, 1, QStringLiteral("SLNK_RADIO_ADDR2")).toUInt(), low);
    QCOMPARE(controller.radioAddress(), read);
}

void ESP8266ControllerTest::syslinkRateAndChannel()
{
    SyslinkComponentController controller;
    QCOMPARE(controller.radioRate(), 2);
    QCOMPARE(controller.radioChannel(), 80);
    controller.setRadioRate(3);
    controller.setRadioRate(-1);
    controller.setRadioRate(2);
    QVERIFY(_connection->settle());
    QCOMPARE(paramSetNames(_connection->sim), QStringList());
    controller.setRadioRate(0);
    controller.setRadioChannel(125);
    QTRY_COMPARE(paramSetNames(_connection->sim), (QStringList{"SLNK_RADIO_RATE", "SLNK_RADIO_CHAN"}));
    QCOMPARE(controller.radioRate(), 0);
    QCOMPARE(controller.radioChannel(), 125);
}

ZVR_VEHICLE_TEST_MAIN(ESP8266ControllerTest)
#include "ESP8266ControllerTest.moc"
