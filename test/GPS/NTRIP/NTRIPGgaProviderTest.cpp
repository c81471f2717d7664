#include "NTRIPGgaProvider.h"
#include "NTRIPTransport.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Which position goes to the caster, and how often it is tried.
class NTRIPGgaProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void autoTakesFirstValidSource();
    void probingFallsBackToInterval();
};

namespace {

class RecordingTransport : public NTRIPTransport
{
public:
    void start() override {}
    void stop() override {}
    void sendNMEA(const QByteArray &sentence) override { sentences << sentence; }
    void setWhitelist(const QList<int> &) override {}
    QList<QByteArray> sentences;
};

using Result = NTRIPGgaProvider::PositionResult;

} // namespace

void NTRIPGgaProviderTest::autoTakesFirstValidSource()
{
    NTRIPGgaProvider provider;
    QGeoCoordinate vehicleGps; // none yet
    provider.setResolver(NTRIPGgaProvider::VehicleGPS, [&] { return Result{vehicleGps, QStringLiteral("Vehicle GPS")}; });
    provider.setResolver(NTRIPGgaProvider::VehicleEKF, [] { return Result{}; });
    provider.setResolver(NTRIPGgaProvider::RTKBase, [] { return Result{}; });
    provider.setResolver(NTRIPGgaProvider::GCSPosition,
                         [] { return Result{QGeoCoordinate(47.397742, 8.545594, 488.2), QStringLiteral("GCS Position")}; });
    RecordingTransport transport;
    QSignalSpy source(&provider, &NTRIPGgaProvider::sourceChanged);
    provider.start(&transport);
    QCOMPARE(transport.sentences.size(), 1);
    QVERIFY(transport.sentences.first().contains(",4723.8645,N,00832.7356,E,1,12,1.0,488.2,M,0.0,M,,*"));
    QCOMPARE(provider.currentSource(), QStringLiteral("GCS Position"));
    QCOMPARE(provider.intervalMs(), 5000);

    vehicleGps = QGeoCoordinate(-33.8568, -151.2153, 10.0);
    provider.setPositionSource(NTRIPGgaProvider::Auto);
    provider.stop();
    provider.start(&transport);
    QCOMPARE(provider.currentSource(), QStringLiteral("Vehicle GPS"));
    QVERIFY(transport.sentences.last().contains(",3351.4080,S,15112.9180,W,"));
    QCOMPARE(source.last().first().toString(), QStringLiteral("Vehicle GPS"));

    provider.stop();
    QCOMPARE(provider.currentSource(), QString());
    QCOMPARE(source.last().first().toString(), QString());
}

void NTRIPGgaProviderTest::probingFallsBackToInterval()
{
    NTRIPGgaProvider provider;
    int tries = 0;
    provider.setResolver(NTRIPGgaProvider::RTKBase, [&tries] {
        ++tries;
        return Result{QGeoCoordinate(0.0, 0.0), QStringLiteral("RTK Base")};
    });
    provider.setPositionSource(NTRIPGgaProvider::RTKBase);
    RecordingTransport transport;
    QElapsedTimer clock;
    clock.start();
    provider.start(&transport);
    QCOMPARE(provider.intervalMs(), 1000);
    // A position at 0, 0 is none: four more tries a second apart, then the configured interval.
    QTRY_COMPARE(provider.intervalMs(), 5000);
    QCOMPARE(tries, 5);
    QVERIFY2(clock.elapsed() >= 3500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(transport.sentences.isEmpty());
    QCOMPARE(provider.currentSource(), QString());
}

QTEST_GUILESS_MAIN(NTRIPGgaProviderTest)
#include "NTRIPGgaProviderTest.moc"
