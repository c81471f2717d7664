#include "AshtechScript.h"
#include "UbxScript.h"
#include "GPSProvider.h"
#include "GPSRTKFactGroup.h"
#include "GPSRtk.h"
#include "PseudoTerminal.h"
#include "PtyReceiver.h"
#include "RTCMMavlink.h"
#include "RTKSettings.h"
#include "SentRtcm.h"
#include "AppSettings.h"
#include "SettingsManager.h"
#include "TestWait.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

QByteArray rtcmTestFrame()
{
    return QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
}

} // namespace

class GPSProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void makers_data();
    void makers();
    void missingDeviceFailsAtOnce();
    void silentReceiverOneErrorAndPromptStop();
    void quietReceiverIsConfiguredAgain();
    void baseStationSurveysAndForwards();
    void reportsToFacts();

private:
    QTemporaryDir _settingsDir;
};

void GPSProviderTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    QVERIFY(SettingsManager::instance()->rtkSettings());
}

void GPSProviderTest::makers_data()
{
    QTest::addColumn<QString>("maker");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("manufacturer");

    QTest::newRow("u-blox AG") << "u-blox AG" << int(GPSType::UBlox) << 4;
    QTest::newRow("Septentrio") << "Septentrio" << int(GPSType::Septentrio) << 2;
    QTest::newRow("Femtomes") << "FEMTOMES Inc" << int(GPSType::Femtomes) << 3;
    QTest::newRow("Trimble before u-blox") << "u-blox by Trimble" << int(GPSType::Trimble) << 1;
    QTest::newRow("empty") << "" << int(GPSType::UBlox) << 4;
}

void GPSProviderTest::makers()
{
    QFETCH(QString, maker);
    QFETCH(int, type);
    QFETCH(int, manufacturer);
    int id = 0;
    QCOMPARE(int(GPSRtk::typeFromMaker(maker, &id)), type);
    QCOMPARE(id, manufacturer);
}

void GPSProviderTest::missingDeviceFailsAtOnce()
{
    auto stop = std::make_shared<std::atomic_bool>(false);
    GPSProvider provider(QStringLiteral("/dev/zvr-no-such-receiver"), GPSType::Trimble, GPSReceiverConfig(), stop);
    QSignalSpy errors(&provider, &GPSProvider::connectionError);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to open Serial Device"));
    QElapsedTimer timer;
    timer.start();
    provider.start();
    QVERIFY(provider.wait(5000));
    // Not waited for as a busy device is (60 tries half a second apart); opening takes milliseconds.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(TestWait::forSignals(errors));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<GPSConnectionError>(), GPSConnectionError::OpenFailed);
}

void GPSProviderTest::silentReceiverOneErrorAndPromptStop()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    AshtechScript script;
    PtyReceiver receiver(pty, [&script](const QByteArray &line) { return script.answer(line, 0); });
    receiver.silent = true;

    auto stop = std::make_shared<std::atomic_bool>(false);
    GPSProvider provider(pty.slavePath(), GPSType::Trimble, GPSReceiverConfig(), stop);
    QSignalSpy errors(&provider, &GPSProvider::connectionError);
    provider.start();
    // Several configuration attempts, one error for the whole run of failures.
    QTRY_VERIFY(receiver.lines.count(QByteArray("$PASHQ,PRT\r\n")) >= 6);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<GPSConnectionError>(), GPSConnectionError::ConfigurationRejected);

    QElapsedTimer timer;
    timer.start();
    stop->store(true);
    QVERIFY(provider.wait(GPSProvider::kReceiveTimeoutMs + 500));
    QVERIFY(timer.elapsed() < GPSProvider::kReceiveTimeoutMs + 500);
    QCOMPARE(errors.count(), 1);
}

// A configured receiver that falls silent is configured afresh, not dropped as lost.
void GPSProviderTest::quietReceiverIsConfiguredAgain()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    UbxScript ubx;
    PtyReceiver receiver(pty, [&ubx](const QByteArray &written) { return ubx.answer(written, 0); }, false);
    pty.closeSlave();

    auto stop = std::make_shared<std::atomic_bool>(false);
    GPSProvider provider(pty.slavePath(), GPSType::UBlox, GPSReceiverConfig(), stop);
    QSignalSpy errors(&provider, &GPSProvider::connectionError);
    provider.start();
    // The version poll opens every configuration.
    QTRY_VERIFY(ubx.count(0x0A, 0x04) >= 1);
    const int firstRun = ubx.count(0x0A, 0x04);
    QTRY_VERIFY(ubx.count(0x0A, 0x04) > firstRun || provider.isFinished());
    QVERIFY(!provider.isFinished());
    QCOMPARE(errors.count(), 0);

    stop->store(true);
    QVERIFY(provider.wait(GPSProvider::kReceiveTimeoutMs + 2000));
}

void GPSProviderTest::baseStationSurveysAndForwards()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    AshtechScript script;
    PtyReceiver receiver(pty, [&script](const QByteArray &line) { return script.answer(line, 0); });
    pty.closeSlave(); // a closed master must reach the ground station as a hang-up

    RTKSettings *settings = SettingsManager::instance()->rtkSettings();
    settings->useFixedBasePosition()->setRawValue(0);
    settings->surveyInMinObservationDuration()->setRawValue(180);
    settings->baseReceiverManufacturers()->setRawValue(0);

    RTCMMavlink rtcm;
    FakeVehicleServiceHost vehicles;
    rtcm.setSender(&vehicles);
    const auto forwarded = [&vehicles] { return sentRtcm(vehicles); };

    GPSRtk rtk;
    rtk.setRtcmMavlink(&rtcm);
    GPSRTKFactGroup *facts = rtk.gpsRtkFactGroup();
    rtk.connectGPS(pty.slavePath(), u"Trimble Navigation");
    QVERIFY(rtk.connected());
    QCOMPARE(settings->baseReceiverManufacturers()->rawValue().toInt(), 1);

    // Configured as a base: survey-in announced active.
    QTRY_VERIFY(facts->active()->rawValue().toBool());
    // The first position starts the averaging for the configured time.
    receiver.send(AshtechScript::line(
        "$PASHR,POS,13,20,123519.00,4807.0380,N,01131.0000,E,545.4,,90.0,0.0,0.0,1.8,0.9,1.2,1.0,FW"));
    QTRY_VERIFY(receiver.lines.contains("$PASHS,POS,AVG,180\r\n"));

    receiver.send(AshtechScript::line("$PASHR,RECEIPT,POS,AVG,FINISHED,0,0,4807.0380,N,01131.0000,E,545.4"));
    QTRY_VERIFY(facts->valid()->rawValue().toBool());
    QVERIFY(!facts->active()->rawValue().toBool());
    QVERIFY(qAbs(facts->currentLatitude()->rawValue().toDouble() - (48 + 7.038 / 60)) < 1e-7);
    QTRY_VERIFY(receiver.lines.contains("$PASHS,RT3,1005,B,ON,1\r\n"));

    // Its corrections reach the vehicles' forwarder as GPS_RTCM_DATA.
    receiver.send(rtcmTestFrame());
    QTRY_COMPARE(forwarded().size(), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(forwarded().first().data), forwarded().first().len),
             rtcmTestFrame());

    // Unplugged: the thread ends by itself and the base shows disconnected.
    QSignalSpy connectedChanges(&rtk, &GPSRtk::connectedChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("device error, connection lost"));
    receiver.hangUp();
    QTRY_VERIFY(!rtk.connected());
    QCOMPARE(facts->lastError()->rawValue().toUInt(), 3u);
    QCOMPARE(connectedChanges.count(), 1);
    rtk.disconnectGPS(); // nothing left to stop
}

void GPSProviderTest::reportsToFacts()
{
    GPSRtk rtk;
    GPSRTKFactGroup *facts = rtk.gpsRtkFactGroup();
    GPSSurveyInStatus status;
    status.accuracy = 1234;
    status.duration = 42;
    status.latitude = 47.5;
    status.longitude = 8.25;
    status.altitude = 410.5f;
    status.active = true;
    rtk._onGPSSurveyInStatus(status);
    QCOMPARE(facts->currentAccuracy()->rawValue().toDouble(), 1.234);
    QCOMPARE(facts->currentDuration()->rawValue().toUInt(), 42u);
    QVERIFY(facts->active()->rawValue().toBool());
    QVERIFY(!facts->valid()->rawValue().toBool());

    satellite_info_s satellites;
    satellites.satelliteCount = 25; // more than the record holds
    for (int i = 0; i < satellite_info_s::kMaxSatellites; ++i) {
        satellites.usedFlags[i] = i % 2;
    }
    rtk._satelliteInfoUpdate(satellites);
    QCOMPARE(facts->numSatellites()->rawValue().toInt(), 20);
    QCOMPARE(facts->numSatellitesUsed()->rawValue().toInt(), 10);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("did not accept configuration"));
    rtk._onGPSConnectionError(GPSConnectionError::ConfigurationRejected);
    QCOMPARE(facts->lastError()->enumStringValue(), QStringLiteral("Configuration rejected"));
}

QTEST_GUILESS_MAIN(GPSProviderTest)
#include "GPSProviderTest.moc"
