#include "ADSBVehicle.h"
#include "ADSBVehicleManager.h"
#include "QmlObjectListModel.h"
#include "VehicleMessageTestSupport.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>

using VehicleMessageTestSupport::QuietConnection;

namespace {

mavlink_adsb_vehicle_t report(quint32 icao, quint16 flags)
{
    mavlink_adsb_vehicle_t adsb{};
    adsb.ICAO_address = icao;
    adsb.lat = 531000000;
    adsb.lon = -62000000;
    adsb.flags = flags;
    return adsb;
}

ADSBVehicle *target(quint32 icao)
{
    QmlObjectListModel *targets = ADSBVehicleManager::instance()->adsbVehicles();
    for (int i = 0; i < targets->count(); ++i) {
        auto *adsbVehicle = targets->value<ADSBVehicle>(i);
        if (adsbVehicle->icaoAddress() == icao) {
            return adsbVehicle;
        }
    }
    return nullptr;
}

} // namespace

// A vehicle's ADSB_VEHICLE messages reach the traffic list, decoded.
class ADSBVehicleMessageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ageLimit();
    void decoding();
    void trimmedPayload();

private:
    std::unique_ptr<QuietConnection> _connection;
};

void ADSBVehicleMessageTest::initTestCase()
{
    _connection = std::make_unique<QuietConnection>();
    QVERIFY(_connection->connectQuiet());
}

void ADSBVehicleMessageTest::cleanupTestCase()
{
    _connection.reset();
}

void ADSBVehicleMessageTest::ageLimit()
{
    mavlink_adsb_vehicle_t fresh = report(0x100015, ADSB_FLAGS_VALID_COORDS);
    fresh.tslc = 15;
    mavlink_adsb_vehicle_t stale = report(0x100016, ADSB_FLAGS_VALID_COORDS);
    stale.tslc = 16;
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ADSB_VEHICLE, fresh));
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ADSB_VEHICLE, stale));
    QVERIFY(target(0x100015));
    QVERIFY(!target(0x100016));
}

void ADSBVehicleMessageTest::decoding()
{
    mavlink_adsb_vehicle_t adsb = report(0x200001,
                                         ADSB_FLAGS_VALID_COORDS | ADSB_FLAGS_VALID_ALTITUDE | ADSB_FLAGS_VALID_HEADING
                                             | ADSB_FLAGS_VALID_VELOCITY | ADSB_FLAGS_VALID_CALLSIGN
                                             | ADSB_FLAGS_VALID_SQUAWK | ADSB_FLAGS_VERTICAL_VELOCITY_VALID);
    adsb.altitude = 1234567;
    adsb.heading = 27050;
    adsb.hor_velocity = 5150;
    adsb.ver_velocity = 250;
    adsb.squawk = 7700;
    std::memcpy(adsb.callsign, "ABCD\0\0\0\0\0", sizeof(adsb.callsign));
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ADSB_VEHICLE, adsb));

    ADSBVehicle *adsbVehicle = target(0x200001);
    QVERIFY(adsbVehicle);
    QCOMPARE(adsbVehicle->coordinate().latitude(), 53.1);
    QCOMPARE(adsbVehicle->coordinate().longitude(), -6.2);
    QCOMPARE(adsbVehicle->altitude(), 1234.567);
    QCOMPARE(adsbVehicle->heading(), 270.5);
    QCOMPARE(adsbVehicle->velocity(), 51.5);
    QCOMPARE(adsbVehicle->verticalVel(), 2.5);
    QCOMPARE(adsbVehicle->squawk(), quint16(7700));
    QCOMPARE(adsbVehicle->callsign(), QStringLiteral("ABCD"));
    QVERIFY(!adsbVehicle->alert());

    // Fields whose valid bit is clear are not taken.
    mavlink_adsb_vehicle_t partial = report(0x200002, ADSB_FLAGS_VALID_COORDS);
    partial.altitude = 5000;
    partial.squawk = 1200;
    std::memcpy(partial.callsign, "NOPE\0\0\0\0\0", sizeof(partial.callsign));
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ADSB_VEHICLE, partial));
    QVERIFY(target(0x200002));
    QVERIFY(qIsNaN(target(0x200002)->altitude()));
    QCOMPARE(target(0x200002)->squawk(), quint16(0));
    QVERIFY(target(0x200002)->callsign().isEmpty());
}

void ADSBVehicleMessageTest::trimmedPayload()
{
    // MAVLink 2 drops trailing zero bytes; what is missing reads as zero (tslc 0: fresh).
    const mavlink_adsb_vehicle_t adsb = report(0x300001, ADSB_FLAGS_VALID_COORDS);
    QByteArray payload = VehicleMessageTestSupport::payloadBytes(adsb).left(24);
    QVERIFY(_connection->send(MAVLINK_MSG_ID_ADSB_VEHICLE, payload));
    QVERIFY(target(0x300001));
    QCOMPARE(target(0x300001)->coordinate().latitude(), 53.1);
}

ZVR_VEHICLE_TEST_MAIN(ADSBVehicleMessageTest)
#include "ADSBVehicleMessageTest.moc"
