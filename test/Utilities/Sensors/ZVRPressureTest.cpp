#include "HandFedPressureBackend.h"
#include "ZVRPressure.h"
#include "ZVRPressureFilter.h"

#include <QtSensors/QPressureReading>
#include <QtSensors/QPressureSensor>
#include <QtSensors/QSensorBackend>
#include <QtSensors/QSensorManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class ZVRPressureTest : public QObject
{
    Q_OBJECT

private slots:
    void filterBounds_data();
    void filterBounds();
    void readingsFromBackend();
    void withoutBackend();
};

void ZVRPressureTest::filterBounds_data()
{
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<bool>("kept");

    QTest::newRow("sea level") << 101325.0 << 20.0 << true;
    QTest::newRow("lowest pressure") << 45000.0 << 20.0 << true;
    QTest::newRow("below lowest") << 44999.0 << 20.0 << false;
    QTest::newRow("highest pressure") << 110000.0 << 20.0 << true;
    QTest::newRow("above highest") << 110001.0 << 20.0 << false;
    QTest::newRow("coldest") << 101325.0 << -40.0 << true;
    QTest::newRow("too cold") << 101325.0 << -40.5 << false;
    QTest::newRow("hottest") << 101325.0 << 85.0 << true;
    QTest::newRow("too hot") << 101325.0 << 85.5 << false;
    QTest::newRow("both out") << 0.0 << 200.0 << false;
}

void ZVRPressureTest::filterBounds()
{
    QFETCH(double, pressure);
    QFETCH(double, temperature);
    QFETCH(bool, kept);

    ZVRSensors::ZVRPressureFilter filter;
    QPressureReading reading;
    reading.setPressure(pressure);
    reading.setTemperature(temperature);
    QCOMPARE(filter.filter(&reading), kept);
    QVERIFY(!filter.filter(nullptr));
}

void ZVRPressureTest::readingsFromBackend()
{
    static HandFedPressureFactory factory;
    QSensorManager::registerBackend(QPressureSensor::sensorType, HandFedPressureBackend::kIdentifier, &factory);
    {
        ZVRSensors::ZVRPressure pressure;
        QVERIFY(HandFedPressureBackend::s_running);
        QCOMPARE(pressure.pressure(), 0.0);
        QCOMPARE(pressure.temperature(), 0.0);

        QSignalSpy updates(&pressure, &ZVRSensors::ZVRPressure::pressureUpdated);
        HandFedPressureBackend::s_running->feed(101325.0, 20.0);
        QCOMPARE(updates.count(), 1);
        QCOMPARE(updates.at(0).at(0).toDouble(), 101325.0);
        QCOMPARE(updates.at(0).at(1).toDouble(), 20.0);

        // An implausible reading leaves the last good one in place.
        HandFedPressureBackend::s_running->feed(44999.0, 21.0);
        HandFedPressureBackend::s_running->feed(90000.0, 90.0);
        QCOMPARE(updates.count(), 1);
        QCOMPARE(pressure.pressure(), 101325.0);
        QCOMPARE(pressure.temperature(), 20.0);
    }
    QVERIFY(!HandFedPressureBackend::s_running);
    QSensorManager::unregisterBackend(QPressureSensor::sensorType, HandFedPressureBackend::kIdentifier);
}

void ZVRPressureTest::withoutBackend()
{
    QVERIFY(!QSensorManager::isBackendRegistered(QPressureSensor::sensorType, HandFedPressureBackend::kIdentifier));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to connect to pressure backend"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error Initializing Pressure Sensor"));
    ZVRSensors::ZVRPressure pressure;
    QSignalSpy updates(&pressure, &ZVRSensors::ZVRPressure::pressureUpdated);
    QCOMPARE(pressure.pressure(), 0.0);
    QCOMPARE(pressure.temperature(), 0.0);
    QCOMPARE(updates.count(), 0);
}

QTEST_GUILESS_MAIN(ZVRPressureTest)
#include "ZVRPressureTest.moc"
