#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "SysStatusSensorInfo.h"

namespace {
mavlink_sys_status_t sysStatus(uint32_t present, uint32_t enabled, uint32_t health)
{
    mavlink_sys_status_t status{};
    status.onboard_control_sensors_present = present;
    status.onboard_control_sensors_enabled = enabled;
    status.onboard_control_sensors_health = health;
    return status;
}
} // namespace

class SysStatusSensorInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void healthBits_data();
    void healthBits();
    void changesOnlyNotifyOnce();
};

void SysStatusSensorInfoTest::healthBits_data()
{
    QTest::addColumn<quint32>("present");
    QTest::addColumn<quint32>("enabled");
    QTest::addColumn<quint32>("health");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("states");

    QTest::newRow("groups") << 0x7u << 0x3u << 0x1u << QStringList{"Accelerometer", "Gyro", "Magnetometer"}
                            << QStringList{"Error", "Normal", "Disabled"};
    QTest::newRow("ascending within group") << 0x25u << 0x25u << 0x0u << QStringList{"Gyro", "Magnetometer", "GPS"}
                                            << QStringList{"Error", "Error", "Error"};
    QTest::newRow("health of disabled ignored") << 0x3u << 0x0u << 0x3u << QStringList{"Gyro", "Accelerometer"}
                                                << QStringList{"Disabled", "Disabled"};
    QTest::newRow("bits outside present ignored") << 0x1u << 0xFFu << 0xFEu << QStringList{"Gyro"} << QStringList{"Error"};
    QTest::newRow("none present") << 0x0u << 0xFFu << 0xFFu << QStringList{} << QStringList{};
}

void SysStatusSensorInfoTest::healthBits()
{
    QFETCH(quint32, present);
    QFETCH(quint32, enabled);
    QFETCH(quint32, health);
    QFETCH(QStringList, names);
    QFETCH(QStringList, states);

    SysStatusSensorInfo info;
    info.update(sysStatus(present, enabled, health));
    QCOMPARE(info.sensorNames(), names);
    QCOMPARE(info.sensorStatus(), states);
    QCOMPARE(info.property("sensorNames").toStringList(), names);
}

void SysStatusSensorInfoTest::changesOnlyNotifyOnce()
{
    SysStatusSensorInfo info;
    QSignalSpy changed(&info, &SysStatusSensorInfo::sensorInfoChanged);

    info.update(sysStatus(0x7, 0x3, 0x1));
    QCOMPARE(changed.size(), 1);
    info.update(sysStatus(0x7, 0x3, 0x1));
    QCOMPARE(changed.size(), 1);

    // The healthy gyro turns unhealthy: one signal, and it joins the front group.
    info.update(sysStatus(0x7, 0x3, 0x0));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(info.sensorNames(), (QStringList{"Gyro", "Accelerometer", "Magnetometer"}));
    QCOMPARE(info.sensorStatus(), (QStringList{"Error", "Error", "Disabled"}));

    info.update(sysStatus(0x6, 0x3, 0x0));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(info.sensorNames(), (QStringList{"Accelerometer", "Magnetometer"}));

    info.update(sysStatus(0x0, 0x0, 0x0));
    QCOMPARE(changed.size(), 4);
    QVERIFY(info.sensorNames().isEmpty());
    info.update(sysStatus(0x0, 0x0, 0x0));
    QCOMPARE(changed.size(), 4);
}

QTEST_GUILESS_MAIN(SysStatusSensorInfoTest)
#include "SysStatusSensorInfoTest.moc"
