#include "LoopbackCaster.h"
#include "NTRIPHttpTransport.h"
#include "RtcmTestFrames.h"
#include "TestWait.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace std::chrono_literals;
using NTRIPErrors::NTRIPError;

// The NTRIP client's connection to a caster on loopback: request, answers, stream, TLS.
class NTRIPHttpTransportTest : public QObject
{
    Q_OBJECT

private slots:
    void requestIsExact();
    void answers_data();
    void answers();
    void detailsAreCleaned_data();
    void detailsAreCleaned();
    void silentCasterTimesOut();
    void emptyMountpointWatchdogStartsAtConnect();
    void chunkedFramesSurvive();
    void whitelistFilters();
    void tls_data();
    void tls();
    void nmeaOnlyWhileConnected();

private:
    static NTRIPTransportConfig config(const LoopbackCaster &caster, const QString &mountpoint = QStringLiteral("MP"))
    {
        NTRIPTransportConfig c;
        c.host = QStringLiteral("127.0.0.1");
        c.port = caster.port();
        c.mountpoint = mountpoint;
        return c;
    }
};

void NTRIPHttpTransportTest::requestIsExact()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    NTRIPTransportConfig c = config(caster);
    c.port = caster.port();
    c.password = QStringLiteral("p%1:w");
    NTRIPHttpTransport transport(c);
    QSignalSpy plaintext(&transport, &NTRIPTransport::plaintextCredentialsWarning);
    QSignalSpy request(&caster, &LoopbackCaster::requestReceived);
    transport.start();
    QVERIFY(TestWait::forSignals(request));
    QCOMPARE(caster.requests().first(), QByteArray("GET /MP HTTP/1.1\r\n"
                                                   "Host: 127.0.0.1\r\n"
                                                   "Ntrip-Version: Ntrip/2.0\r\n"
                                                   "User-Agent: NTRIP Zelvaro/1.0\r\n"
                                                   "Authorization: Basic ")
                 + QByteArray(":p%1:w").toBase64() + "\r\n\r\n");
    QCOMPARE(plaintext.count(), 1);

    // A second start while the socket lives leaves the connection alone.
    transport.start();
    QTest::qWait(50);
    QCOMPARE(caster.connections(), 1);
}

void NTRIPHttpTransportTest::answers_data()
{
    QTest::addColumn<LoopbackCaster::Answer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("detail");
    QTest::newRow("HTTP 200 with frames") << LoopbackCaster::Answer::Stream << true << -1 << QString();
    QTest::newRow("ICY with frames") << LoopbackCaster::Answer::Icy << true << -1 << QString();
    QTest::newRow("401 fatal text") << LoopbackCaster::Answer::Unauthorized << false << int(NTRIPError::AuthFailed)
                                    << QStringLiteral("Authentication failed (401): check username and password");
    QTest::newRow("503 bare") << LoopbackCaster::Answer::Unavailable << false << int(NTRIPError::HttpError)
                              << QStringLiteral("HTTP 503");
    QTest::newRow("header cap") << LoopbackCaster::Answer::EndlessHeader << false << int(NTRIPError::HeaderTooLarge)
                                << QStringLiteral("HTTP response header too large");
    QTest::newRow("closed before answer") << LoopbackCaster::Answer::Close << false << int(NTRIPError::SocketError)
                                          << QStringLiteral("(peer closed before HTTP response; check mountpoint and credentials)");
}

void NTRIPHttpTransportTest::answers()
{
    QFETCH(LoopbackCaster::Answer, answer);
    QFETCH(bool, accepted);
    QFETCH(int, code);
    QFETCH(QString, detail);
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setAnswer(answer);
    const QList<QByteArray> frames = {RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 300)};
    caster.setFrames(frames);
    NTRIPHttpTransport transport(config(caster));
    QSignalSpy connectedSpy(&transport, &NTRIPTransport::connected);
    QSignalSpy errorSpy(&transport, &NTRIPTransport::error);
    QSignalSpy rtcm(&transport, &NTRIPTransport::RTCMDataUpdate);
    transport.start();
    if (accepted) {
        QTRY_COMPARE(rtcm.count(), 2);
        QCOMPARE(connectedSpy.count(), 1);
        QCOMPARE(rtcm.at(0).at(0).toByteArray(), frames.at(0));
        QCOMPARE(rtcm.at(0).at(1).toInt(), 1005);
        QCOMPARE(rtcm.at(1).at(1).toInt(), 1077);
        QCOMPARE(errorSpy.count(), 0);
    } else {
        QTRY_VERIFY(errorSpy.count() >= 1);
        QCOMPARE(errorSpy.first().at(0).value<NTRIPError>(), NTRIPError(code));
        QVERIFY2(errorSpy.first().at(1).toString().endsWith(detail), qPrintable(errorSpy.first().at(1).toString()));
        QCOMPARE(connectedSpy.count(), 0);
    }
}

void NTRIPHttpTransportTest::detailsAreCleaned_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("detail");
    QTest::newRow("404 html body") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n<html><h1>Not   Found</h1>\n<p>gone</p></html>")
                                   << QStringLiteral("HTTP 404: Not Found — Not Found gone");
    QTest::newRow("long body cut") << QByteArray("HTTP/1.1 500 Oops\r\n\r\n") + QByteArray(600, 'a')
                                   << QStringLiteral("HTTP 500: Oops — ") + QString(200, QLatin1Char('a'));
    QTest::newRow("markup in reason") << QByteArray("HTTP/1.1 403 <b>No</b>\x07 way\r\n\r\n")
                                      << QStringLiteral("HTTP 403: No way");
    QTest::newRow("status on later line") << QByteArray("garbage\r\nX-Count: 200\r\n\r\n")
                                          << QString();
}

void NTRIPHttpTransportTest::detailsAreCleaned()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, detail);
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setAnswer(LoopbackCaster::Answer::Silent);
    NTRIPHttpTransport transport(config(caster));
    QSignalSpy connectedSpy(&transport, &NTRIPTransport::connected);
    QSignalSpy errorSpy(&transport, &NTRIPTransport::error);
    QSignalSpy request(&caster, &LoopbackCaster::requestReceived);
    transport.start();
    QVERIFY(TestWait::forSignals(request));
    // The caster answers by hand: send to the silent client's socket.
    const QList<QTcpSocket *> sockets = caster.findChildren<QTcpSocket *>();
    QCOMPARE(sockets.size(), 1);
    sockets.first()->write(reply);
    if (detail.isEmpty()) {
        // "X-Count: 200" is the first line matching the status pattern: accepted.
        QTRY_COMPARE(connectedSpy.count(), 1);
        return;
    }
    QTRY_COMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.first().at(1).toString(), detail);
}

void NTRIPHttpTransportTest::silentCasterTimesOut()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setAnswer(LoopbackCaster::Answer::Silent);
    NTRIPHttpTransport transport(config(caster), nullptr, {100ms, 10s});
    QSignalSpy errorSpy(&transport, &NTRIPTransport::error);
    transport.start();
    QVERIFY(TestWait::forSignals(errorSpy));
    QCOMPARE(errorSpy.first().at(0).value<NTRIPError>(), NTRIPError::ConnectionTimeout);
}

void NTRIPHttpTransportTest::emptyMountpointWatchdogStartsAtConnect()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setAnswer(LoopbackCaster::Answer::Silent);
    NTRIPHttpTransport transport(config(caster, QString()), nullptr, {10s, 150ms});
    QSignalSpy connectedSpy(&transport, &NTRIPTransport::connected);
    QSignalSpy errorSpy(&transport, &NTRIPTransport::error);
    transport.start();
    QVERIFY(TestWait::forSignals(connectedSpy));
    QVERIFY(TestWait::forSignals(errorSpy));
    QCOMPARE(errorSpy.first().at(0).value<NTRIPError>(), NTRIPError::DataWatchdog);
    QVERIFY(caster.requests().isEmpty());
}

void NTRIPHttpTransportTest::chunkedFramesSurvive()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setAnswer(LoopbackCaster::Answer::Chunked);
    const QList<QByteArray> frames = {RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 200),
                                      RtcmTestFrames::frame(1230, 6)};
    caster.setFrames(frames);
    NTRIPHttpTransport transport(config(caster));
    QSignalSpy rtcm(&transport, &NTRIPTransport::RTCMDataUpdate);
    transport.start();
    QTRY_COMPARE(rtcm.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rtcm.at(i).at(0).toByteArray(), frames.at(i));
    }
}

void NTRIPHttpTransportTest::whitelistFilters()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    caster.setFrames({RtcmTestFrames::frame(1230, 10), RtcmTestFrames::corrupted(RtcmTestFrames::frame(1005, 19)),
                      RtcmTestFrames::frame(1077, 10)});
    NTRIPTransportConfig c = config(caster);
    c.whitelist = QStringLiteral("1005, 1077");
    NTRIPHttpTransport transport(c);
    QSignalSpy rtcm(&transport, &NTRIPTransport::RTCMDataUpdate);
    transport.start();
    QTRY_COMPARE(rtcm.count(), 1);
    QCOMPARE(rtcm.first().at(1).toInt(), 1077);

    transport.setWhitelist({});
    caster.sendToClients(RtcmTestFrames::frame(1230, 10));
    QTRY_COMPARE(rtcm.count(), 2);
    QCOMPARE(rtcm.last().at(1).toInt(), 1230);
}

void NTRIPHttpTransportTest::tls_data()
{
    QFile file(LoopbackCaster::certificatePath(QStringLiteral("test-caster")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString fingerprint = NTRIPHttpTransport::certificateFingerprint(QSslCertificate(file.readAll()));

    QTest::addColumn<QString>("certificate");
    QTest::addColumn<bool>("allowSelfSigned");
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("newPin");
    QTest::newRow("refused") << "test-caster" << false << QString() << false << QString();
    QTest::newRow("allowed, pinned on first use") << "test-caster" << true << QString() << true << fingerprint;
    QTest::newRow("pinned, same") << "test-caster" << true << fingerprint << true << QString();
    QTest::newRow("pinned, changed") << "test-caster-other" << true << fingerprint << false << QString();
}

void NTRIPHttpTransportTest::tls()
{
    QFETCH(QString, certificate);
    QFETCH(bool, allowSelfSigned);
    QFETCH(QString, pinned);
    QFETCH(bool, accepted);
    QFETCH(QString, newPin);
    LoopbackCaster caster;
    QVERIFY(caster.listen(0, certificate));
    caster.setFrames({RtcmTestFrames::frame(1005, 19)});
    NTRIPTransportConfig c = config(caster);
    c.useTls = true;
    c.allowSelfSignedCerts = allowSelfSigned;
    c.username = QStringLiteral("user");
    c.pinnedCertificates = pinned.isEmpty() ? QString() : NTRIPTransportConfig::withPin({}, c.host, c.port, pinned);
    NTRIPHttpTransport transport(c);
    QSignalSpy rtcm(&transport, &NTRIPTransport::RTCMDataUpdate);
    QSignalSpy errorSpy(&transport, &NTRIPTransport::error);
    QSignalSpy pins(&transport, &NTRIPTransport::certificatePinned);
    QSignalSpy plaintext(&transport, &NTRIPTransport::plaintextCredentialsWarning);
    transport.start();
    if (accepted) {
        QTRY_COMPARE(rtcm.count(), 1);
        QCOMPARE(errorSpy.count(), 0);
    } else {
        QTRY_COMPARE(errorSpy.count(), 1);
        QCOMPARE(errorSpy.first().at(0).value<NTRIPError>(), NTRIPError::SslError);
        QVERIFY2(errorSpy.first().at(1).toString().contains(allowSelfSigned ? "changed" : "Self-signed certificate rejected"),
                 qPrintable(errorSpy.first().at(1).toString()));
        QVERIFY(caster.requests().isEmpty());
        QTest::qWait(50);
        QCOMPARE(errorSpy.count(), 1);
    }
    QCOMPARE(pins.count(), newPin.isEmpty() ? 0 : 1);
    if (!newPin.isEmpty()) {
        QCOMPARE(pins.first().at(0).toString(), newPin);
    }
    QCOMPARE(plaintext.count(), 0);
}

void NTRIPHttpTransportTest::nmeaOnlyWhileConnected()
{
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    NTRIPHttpTransport transport(config(caster));
    transport.sendNMEA("$GPGGA,early");
    QSignalSpy connectedSpy(&transport, &NTRIPTransport::connected);
    transport.start();
    QVERIFY(TestWait::forSignals(connectedSpy));
    QSignalSpy gga(&caster, &LoopbackCaster::ggaReceived);
    transport.sendNMEA("$GPGGA,1*00");
    QVERIFY(TestWait::forSignals(gga));
    QCOMPARE(caster.ggaLines(), QList<QByteArray>{"$GPGGA,1*4B\r\n"});
    QSignalSpy finished(&transport, &NTRIPTransport::finished);
    transport.stop();
    QCOMPARE(finished.count(), 1);
    transport.sendNMEA("$GPGGA,2");
    QTest::qWait(50);
    QCOMPARE(caster.ggaLines().size(), 1);
}

QTEST_GUILESS_MAIN(NTRIPHttpTransportTest)
#include "NTRIPHttpTransportTest.moc"
