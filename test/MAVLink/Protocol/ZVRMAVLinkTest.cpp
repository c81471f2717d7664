#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "MavlinkFTP.h"
#include "ZVRMAVLink.h"

class ZVRMAVLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void compIdToString_data();
    void compIdToString();
    void vehicleTypeFromString_data();
    void vehicleTypeFromString();
    void firmwareVersionTypeFromString_data();
    void firmwareVersionTypeFromString();
    void mavTypeTable_data();
    void mavTypeTable();
    void mavResultToString();
    void sensorNames_data();
    void sensorNames();
    void allVehicleClasses();
    void firmwareClasses();
    void channelStatusIsShared();
    void metaTypesRegistered();
    void ftpTexts_data();
    void ftpTexts();
};

void ZVRMAVLinkTest::compIdToString_data()
{
    QTest::addColumn<int>("compId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("autopilot") << 1 << "Autopilot (1)";
    QTest::newRow("none") << 0 << "Unknown (0)";
    QTest::newRow("camera1") << 100 << "Camera1 (100)";
    QTest::newRow("camera6") << 105 << "Camera6 (105)";
    QTest::newRow("servo14") << 153 << "Servo14 (153)";
    QTest::newRow("gimbal1") << 154 << "Gimbal1 (154)";
    QTest::newRow("gap 155") << 155 << "Unknown (155)";
    QTest::newRow("gimbal2") << 171 << "Gimbal2 (171)";
    QTest::newRow("gimbal6") << 175 << "Gimbal6 (175)";
    QTest::newRow("imu3") << 202 << "IMU3 (202)";
    QTest::newRow("gps2") << 221 << "GPS2 (221)";
    QTest::newRow("250") << 250 << "Unknown (250)";
}

void ZVRMAVLinkTest::compIdToString()
{
    QFETCH(int, compId);
    QFETCH(QString, expected);
    QCOMPARE(ZVRMAVLink::compIdToString(static_cast<uint8_t>(compId)), expected);
}

void ZVRMAVLinkTest::vehicleTypeFromString_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    QTest::newRow("multi-rotor padded") << "  Multi-Rotor \t" << 2;
    QTest::newRow("lower case") << "multi-rotor" << 0;
    QTest::newRow("fixed wing") << "Fixed Wing" << 1;
    QTest::newRow("rover") << "Rover" << 10;
    QTest::newRow("rover-boat") << "Rover-Boat" << 10;
    QTest::newRow("sub") << "Sub" << 12;
    QTest::newRow("vtol") << "VTOL" << 0;
    QTest::newRow("airship") << "Airship" << 0;
}

void ZVRMAVLinkTest::vehicleTypeFromString()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    QCOMPARE(ZVRMAVLink::vehicleTypeFromString(name), expected);
}

void ZVRMAVLinkTest::firmwareVersionTypeFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("rc padded") << " rc " << 192;
    QTest::newRow("RC") << "RC" << 255;
    QTest::newRow("empty") << "" << 255;
    QTest::newRow("dev") << "dev" << 0;
    QTest::newRow("alpha") << "alpha" << 64;
    QTest::newRow("beta") << "beta" << 128;
}

void ZVRMAVLinkTest::firmwareVersionTypeFromString()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ZVRMAVLink::firmwareVersionTypeFromString(text), expected);
}

void ZVRMAVLinkTest::mavTypeTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("vehicleClass");
    QTest::newRow("generic") << 0 << "Generic micro air vehicle" << 0;
    QTest::newRow("helicopter") << 4 << "Normal helicopter with tail rotor." << 2;
    QTest::newRow("boat") << 11 << "Surface vessel, boat, ship" << 10;
    QTest::newRow("vtol reserved") << 25 << "VTOL reserved 5" << 20;
    QTest::newRow("gimbal") << 26 << "Onboard gimbal" << 0;
    QTest::newRow("unknown 30") << 30 << "MAV_TYPE_UNKNOWN" << 0;
    QTest::newRow("spacecraft") << 45 << "Spacecraft, orbiter" << 45;
    QTest::newRow("past end") << 46 << "MAV_TYPE_UNKNOWN" << 0;
}

void ZVRMAVLinkTest::mavTypeTable()
{
    QFETCH(int, type);
    QFETCH(QString, description);
    QFETCH(int, vehicleClass);
    QCOMPARE(ZVRMAVLink::mavTypeToString(static_cast<MAV_TYPE>(type)), description);
    QCOMPARE(ZVRMAVLink::vehicleClassFromMavType(static_cast<MAV_TYPE>(type)), vehicleClass);
}

void ZVRMAVLinkTest::mavResultToString()
{
    QCOMPARE(ZVRMAVLink::mavResultToString(0), QStringLiteral("MAV_RESULT_ACCEPTED"));
    QCOMPARE(ZVRMAVLink::mavResultToString(5), QStringLiteral("MAV_RESULT_IN_PROGRESS"));
    QCOMPARE(ZVRMAVLink::mavResultToString(6), QStringLiteral("MAV_RESULT unknown 6"));
}

void ZVRMAVLinkTest::sensorNames_data()
{
    QTest::addColumn<quint32>("sensor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warns");
    QTest::newRow("gyro") << quint32(1) << "Gyro" << false;
    QTest::newRow("propulsion") << quint32(1u << 30) << "Propulsion" << false;
    QTest::newRow("two bits") << quint32(3) << "Unknown sensor" << true;
    QTest::newRow("zero") << quint32(0) << "Unknown sensor" << true;
    QTest::newRow("bit 31") << quint32(1u << 31) << "Unknown sensor" << true;
}

void ZVRMAVLinkTest::sensorNames()
{
    QFETCH(quint32, sensor);
    QFETCH(QString, expected);
    QFETCH(bool, warns);
    if (warns) {
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("ZVRMAVLink::mavSysStatusSensorToString: Unknown sensor %1").arg(sensor)));
    }
    QCOMPARE(ZVRMAVLink::mavSysStatusSensorToString(static_cast<MAV_SYS_STATUS_SENSOR>(sensor)), expected);
}

void ZVRMAVLinkTest::allVehicleClasses()
{
    const QList<int> expected = {1, 10, 12, 2, 20, 0};
    QCOMPARE(ZVRMAVLink::allVehicleClasses(), expected);
    QCOMPARE(ZVRMAVLink::allVehicleClasses(), ZVRMAVLink::allVehicleClasses());
    QCOMPARE(ZVRMAVLink::vehicleClassDisplayName(ZVRMAVLink::VehicleClassRoverBoat), QStringLiteral("Rover-Boat"));
    QCOMPARE(ZVRMAVLink::vehicleClassKeyName(ZVRMAVLink::VehicleClassMultiRotor), QStringLiteral("MultiRotor"));
}

void ZVRMAVLinkTest::firmwareClasses()
{
    QCOMPARE(ZVRMAVLink::firmwareClassFromAutopilot(MAV_AUTOPILOT_PX4), ZVRMAVLink::FirmwareClassPX4);
    QCOMPARE(ZVRMAVLink::firmwareClassFromAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA), ZVRMAVLink::FirmwareClassArduPilot);
    QCOMPARE(ZVRMAVLink::firmwareClassFromAutopilot(static_cast<MAV_AUTOPILOT>(8)), ZVRMAVLink::FirmwareClassGeneric);
    QCOMPARE(ZVRMAVLink::firmwareClassName(8), QStringLiteral("Unknown"));
    QCOMPARE(ZVRMAVLink::firmwareClassName(12), QStringLiteral("PX4 Pro"));
}

void ZVRMAVLinkTest::channelStatusIsShared()
{
    mavlink_status_t *last = mavlink_get_channel_status(15);
    QVERIFY(last);
    QCOMPARE(last, mavlink_get_channel_status(0) + 15);

    // The parser writes into the very records the program hands out.
    mavlink_message_t message;
    mavlink_msg_heartbeat_pack(1, 1, &message, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, 0, 0, 0);
    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint16_t length = mavlink_msg_to_send_buffer(buffer, &message);
    const uint32_t packetsBefore = mavlink_get_channel_status(3)->packet_rx_success_count;
    mavlink_message_t parsed;
    mavlink_status_t status;
    for (uint16_t i = 0; i < length; ++i) {
        mavlink_parse_char(3, buffer[i], &parsed, &status);
    }
    QCOMPARE(mavlink_get_channel_status(3)->packet_rx_success_count, packetsBefore + 1);

    QTest::ignoreMessage(QtWarningMsg, "mavlink_status_t *mavlink_get_channel_status(uint8_t) Invalid Channel Number: 16");
    QVERIFY(!mavlink_get_channel_status(16));
}

void ZVRMAVLinkTest::metaTypesRegistered()
{
    ZVRMAVLink helper;
    QVERIFY(QMetaType::fromName("mavlink_message_t").isValid());
    QVERIFY(QMetaType::fromName("GRIPPER_ACTIONS").isValid());
    const QMetaEnum calibration = QMetaEnum::fromType<ZVRMAVLink::CalibrationType>();
    QCOMPARE(calibration.keyToValue("CalibrationAPMAccelSimple"), 13);
}

void ZVRMAVLinkTest::ftpTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("errno known") << MavlinkFTP::errorCodeToString(MavlinkFTP::kErrFailErrno, 28)
                                 << "the vehicle file system reported errno 28 (no space left on the device)";
    QTest::newRow("errno unknown") << MavlinkFTP::errorCodeToString(MavlinkFTP::kErrFailErrno, 3)
                                   << "the vehicle file system reported errno 3";
    QTest::newRow("errno negative") << MavlinkFTP::errnoToString(-1) << "errno -1";
    QTest::newRow("code 11") << MavlinkFTP::errorCodeToString(static_cast<MavlinkFTP::ErrorCode_t>(11), 28)
                             << "unknown vehicle file transfer error 11";
    QTest::newRow("errno ignored") << MavlinkFTP::errorCodeToString(MavlinkFTP::kErrFailFileNotFound, 2)
                                   << "the file was not found on the vehicle";
    QTest::newRow("opcode 16") << MavlinkFTP::opCodeToString(MavlinkFTP::kCmdListDirectoryWithTime) << "List Directory With Time";
    QTest::newRow("opcode 17") << MavlinkFTP::opCodeToString(static_cast<MavlinkFTP::OpCode_t>(17)) << "Unknown OpCode";
    QTest::newRow("opcode 129") << MavlinkFTP::opCodeToString(MavlinkFTP::kRspNak) << "Nak";
    QTest::newRow("opcode 130") << MavlinkFTP::opCodeToString(static_cast<MavlinkFTP::OpCode_t>(130)) << "Unknown OpCode";
}

void ZVRMAVLinkTest::ftpTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(ZVRMAVLinkTest)
#include "ZVRMAVLinkTest.moc"
