#include "ConnectedSimulatedVehicle.h"
#include "GPSRTKFactGroup.h"
#include "GPSRtk.h"
#include "../NTRIP/NTRIPTestVehicles.h"
#include "NTRIPManager.h"
#include "PtyReceiver.h"
#include "RTCMMavlink.h"
#include "RTKSettings.h"
#include "UbxScript.h"

#include <QtCore/QtEndian>

// A u-blox base receiver on a pseudo-terminal, started by GPSRtk::connectGPS as auto-connect
// does: it surveys in, its RTCM reaches a simulated vehicle, and unplugging it ends the thread.
class GPSRtkBaseStationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ubloxSurveysInAndFeedsTheVehicle();
    void cleanupTestCase();

private:
    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _vehicle;
};

namespace {

QByteArray baseStationNavSvin(uint32_t duration, uint32_t meanAccTenthMm, bool valid, bool active)
{
    QByteArray payload(40, '\0');
    qToLittleEndian<uint32_t>(duration, payload.data() + 8);
    qToLittleEndian<int32_t>(428362474, payload.data() + 12);
    qToLittleEndian<int32_t>(64655148, payload.data() + 16);
    qToLittleEndian<int32_t>(472577070, payload.data() + 20);
    qToLittleEndian<uint32_t>(meanAccTenthMm, payload.data() + 28);
    payload[36] = char(valid);
    payload[37] = char(active);
    return UbxScript::frame(0x01, 0x3B, payload);
}

} // namespace

void GPSRtkBaseStationTest::initTestCase()
{
    _vehicle = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    QVERIFY(_vehicle->connect());
    NTRIPManager::instance()->init();
    QVERIFY(NTRIPManager::instance()->rtcmMavlink());
}

void GPSRtkBaseStationTest::ubloxSurveysInAndFeedsTheVehicle()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    UbxScript ubx;
    PtyReceiver receiver(pty, [&ubx](const QByteArray &written) { return ubx.answer(written, 0); }, false);
    pty.closeSlave(); // a closed master must reach the ground station as a hang-up

    RTKSettings *settings = SettingsManager::instance()->rtkSettings();
    settings->useFixedBasePosition()->setRawValue(0);
    settings->surveyInAccuracyLimit()->setRawValue(2.0);
    settings->surveyInMinObservationDuration()->setRawValue(180);

    GPSRtk rtk;
    rtk.setRtcmMavlink(NTRIPManager::instance()->rtcmMavlink());
    GPSRTKFactGroup *facts = rtk.gpsRtkFactGroup();
    rtk.connectGPS(pty.slavePath(), u"u-blox AG - www.u-blox.com");
    QVERIFY(rtk.connected());
    QCOMPARE(settings->baseReceiverManufacturers()->rawValue().toInt(), 4);

    // Configured as a surveying base with the settings' limits.
    QTRY_VERIFY(ubx.valsetKeys().value(0x20030001) == 1u);
    QTRY_COMPARE(ubx.valsetKeys().value(0x20910088 + 1), 5u);
    QCOMPARE(ubx.valsetKeys().value(0x40030010), 180u);
    QCOMPARE(ubx.valsetKeys().value(0x40030011), 20000u);

    receiver.send(baseStationNavSvin(37, 35000, false, true));
    QTRY_COMPARE(facts->currentDuration()->rawValue().toUInt(), 37u);
    QCOMPARE(facts->currentAccuracy()->rawValue().toDouble(), 3.5);
    QVERIFY(facts->active()->rawValue().toBool());
    QVERIFY(!facts->valid()->rawValue().toBool());

    // The survey is done: RTCM switched on.
    const int valsets = ubx.count(0x06, 0x8A);
    receiver.send(baseStationNavSvin(181, 15000, true, false));
    QTRY_VERIFY(facts->valid()->rawValue().toBool());
    QVERIFY(!facts->active()->rawValue().toBool());
    QCOMPARE(facts->currentDuration()->rawValue().toUInt(), 181u);
    QTRY_VERIFY(ubx.count(0x06, 0x8A) > valsets);
    QCOMPARE(ubx.valsetKeys().value(0x209102BD + 1), 1u);

    // Its corrections reach the vehicle as GPS_RTCM_DATA.
    _vehicle->sim.clearReceived();
    const QByteArray frame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
    receiver.send(frame + frame);
    QTRY_COMPARE(NTRIPTestVehicles::rtcmPayloads(_vehicle->sim), frame + frame);

    // Unplugged: the thread ends by itself and the base shows disconnected.
    QSignalSpy connectedChanges(&rtk, &GPSRtk::connectedChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("device error, connection lost"));
    receiver.hangUp();
    QTRY_VERIFY(!rtk.connected());
    QCOMPARE(facts->lastError()->rawValue().toUInt(), 3u);
    QCOMPARE(connectedChanges.count(), 1);
}

void GPSRtkBaseStationTest::cleanupTestCase()
{
    _vehicle.reset();
}

ZVR_VEHICLE_TEST_MAIN(GPSRtkBaseStationTest)
#include "GPSRtkBaseStationTest.moc"
