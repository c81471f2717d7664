#include "ADSBTCPLink.h"
#include "TestWait.h"

#include <QtCore/QLoggingCategory>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

// One BaseStation line of fieldCount fields: the given fields set, the others empty.
QString sbsLine(const QString &kind, const QString &type, const QString &hexIdent, int fieldCount,
                const QMap<int, QString> &fields = {})
{
    QStringList parts(fieldCount);
    parts[0] = kind;
    parts[1] = type;
    parts[2] = QStringLiteral("1");
    parts[3] = QStringLiteral("1");
    if (fieldCount > 4) {
        parts[4] = hexIdent;
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key() < fieldCount) {
            parts[it.key()] = it.value();
        }
    }
    return parts.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString position(int fieldCount, const QString &altitude, const QString &lat, const QString &lon, const QString &emergency)
{
    return sbsLine(QStringLiteral("MSG"), QStringLiteral("3"), QStringLiteral("ABC123"), fieldCount,
                   {{11, altitude}, {14, lat}, {15, lon}, {19, emergency}});
}

QString velocity(int fieldCount, const QString &speed, const QString &track, const QString &rate)
{
    return sbsLine(QStringLiteral("MSG"), QStringLiteral("4"), QStringLiteral("ABC123"), fieldCount,
                   {{12, speed}, {13, track}, {16, rate}});
}

QString ident(const QString &type, const QString &callsign, const QString &hexIdent = QStringLiteral("ABC123"))
{
    // Types 5 and 6 also carry altitude and squawk, which must not reach the record.
    return sbsLine(QStringLiteral("MSG"), type, hexIdent, 22, {{10, callsign}, {11, QStringLiteral("35000")}, {17, QStringLiteral("7000")}});
}

QStringList s_warnings;
QtMessageHandler s_previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        s_warnings.append(message);
    }
    s_previousHandler(type, context, message);
}

} // namespace

// The SBS-1 line parser and the line reader over a real loopback TCP connection.
class ADSBTCPLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void parseLine_data();
    void parseLine();
    void invalidTypeIsLogged();
    void lineSplitOverTwoWrites();
    void overlongLinesAreDropped_data();
    void overlongLinesAreDropped();
    void socketErrorIsReported();

private:
    // A link connected to a loopback server of the test; the server's end in *peer.
    std::unique_ptr<ADSBTCPLink> connectedLink(QTcpServer &server, QTcpSocket **peer);
};

void ADSBTCPLinkTest::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<uint>("icao");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QVariantList>("values"); // per flag set: lat, lon, alt | heading, speed, vspeed | callsign
    QTest::addColumn<bool>("alert");

    const uint position3 = ADSB::HasLocation | ADSB::HasAltitude | ADSB::HasAlert;
    const uint velocity2 = ADSB::HasHeading | ADSB::HasVelocity;
    const uint abc = 0xABC123;

    QTest::newRow("position, alert") << position(22, "100H", "53.1", "-6.2", "1") << true << abc << position3
                                     << QVariantList{53.1, -6.2, 30.48} << true;
    QTest::newRow("position, no alert") << position(22, "100H", "53.1", "-6.2", "0") << true << abc << position3
                                        << QVariantList{53.1, -6.2, 30.48} << false;
    QTest::newRow("position, altitude without H") << position(22, "1000", "53.1", "-6.2", "0") << true << abc
                                                  << position3 << QVariantList{53.1, -6.2, 304.8} << false;
    QTest::newRow("position, 20 fields") << position(20, "100", "53.1", "-6.2", "1") << true << abc << position3
                                         << QVariantList{53.1, -6.2, 30.48} << true;
    QTest::newRow("position, emergency empty") << position(22, "100H", "53.1", "-6.2", "") << false << 0u << 0u
                                               << QVariantList{} << false;
    QTest::newRow("position, emergency not a number") << position(22, "100H", "53.1", "-6.2", "x") << false << 0u
                                                      << 0u << QVariantList{} << false;
    QTest::newRow("position 0,0") << position(22, "100H", "0", "0.0", "0") << false << 0u << 0u << QVariantList{}
                                  << false;
    QTest::newRow("position, 19 fields") << position(19, "100H", "53.1", "-6.2", "0") << false << 0u << 0u
                                         << QVariantList{} << false;
    QTest::newRow("position, altitude over 32 bits") << position(22, "4294967296", "53.1", "-6.2", "0") << false
                                                     << 0u << 0u << QVariantList{} << false;
    QTest::newRow("position, latitude missing") << position(22, "100H", "", "-6.2", "0") << false << 0u << 0u
                                                << QVariantList{} << false;

    QTest::newRow("velocity") << velocity(22, "100", "90", "") << true << abc << velocity2
                              << QVariantList{90.0, 51.4444, 0.0} << false;
    QTest::newRow("velocity, climb rate") << velocity(22, "100", "90", "-100") << true << abc
                                          << (velocity2 | ADSB::HasVerticalVel) << QVariantList{90.0, 51.4444, -0.508}
                                          << false;
    QTest::newRow("velocity, rate as last field") << velocity(17, "100", "90", "-100") << true << abc
                                                  << (velocity2 | ADSB::HasVerticalVel)
                                                  << QVariantList{90.0, 51.4444, -0.508} << false;
    for (int fields = 14; fields <= 16; ++fields) {
        QTest::addRow("velocity, %d fields", fields) << velocity(fields, "100", "90", "-100") << true << abc
                                                     << velocity2 << QVariantList{90.0, 51.4444, 0.0} << false;
    }
    QTest::newRow("velocity, 13 fields") << velocity(13, "100", "90", "") << false << 0u << 0u << QVariantList{}
                                         << false;
    QTest::newRow("velocity, track missing") << velocity(22, "100", "", "") << false << 0u << 0u << QVariantList{}
                                             << false;

    QTest::newRow("ident") << ident("1", "KLM123") << true << abc << uint(ADSB::HasCallsign)
                           << QVariantList{"KLM123"} << false;
    QTest::newRow("ident, padded") << ident("1", "  KLM123  ") << true << abc << uint(ADSB::HasCallsign)
                                   << QVariantList{"KLM123"} << false;
    QTest::newRow("ident, blank") << ident("1", "        ") << false << 0u << 0u << QVariantList{} << false;
    QTest::newRow("type 5 carries only the callsign") << ident("5", "EIN7") << true << abc
                                                      << uint(ADSB::HasCallsign) << QVariantList{"EIN7"} << false;
    QTest::newRow("type 6 carries only the callsign") << ident("6", "EIN7") << true << abc
                                                      << uint(ADSB::HasCallsign) << QVariantList{"EIN7"} << false;
    QTest::newRow("ident, 32-bit address") << ident("1", "X", "FFFFFFFF") << true << 0xFFFFFFFFu
                                           << uint(ADSB::HasCallsign) << QVariantList{"X"} << false;
    QTest::newRow("ident, 10 fields") << sbsLine("MSG", "1", "ABC123", 10) << false << 0u << 0u << QVariantList{}
                                      << false;

    QTest::newRow("hex ident not hexadecimal") << ident("1", "KLM1", "XYZ123") << false << 0u << 0u
                                               << QVariantList{} << false;
    QTest::newRow("hex ident over 32 bits") << ident("1", "KLM1", "1FFFFFFFF") << false << 0u << 0u
                                            << QVariantList{} << false;
    QTest::newRow("hex ident empty") << ident("1", "KLM1", "") << false << 0u << 0u << QVariantList{} << false;
    for (const char *type : {"0", "2", "7", "8", "9"}) {
        QTest::addRow("type %s", type) << sbsLine("MSG", type, "ABC123", 22,
                                                  {{10, "KLM1"}, {11, "100"}, {12, "100"}, {13, "90"}, {14, "53.1"}, {15, "-6.2"}, {19, "0"}})
                                       << false << 0u << 0u << QVariantList{} << false;
    }
    QTest::newRow("lower-case msg") << ident("1", "KLM1").replace(0, 3, "msg") << false << 0u << 0u
                                    << QVariantList{} << false;
    QTest::newRow("other message kind") << sbsLine("SEL", "1", "ABC123", 22, {{10, "KLM1"}}) << false << 0u << 0u
                                        << QVariantList{} << false;
    QTest::newRow("letter at position 4") << sbsLine("MSG", "A", "ABC123", 22, {{10, "KLM1"}}) << false << 0u
                                          << 0u << QVariantList{} << false;
    QTest::newRow("shorter than 5") << QStringLiteral("MSG,") << false << 0u << 0u << QVariantList{} << false;
    QTest::newRow("fewer than 5 fields") << QStringLiteral("MSG,1,1,1\r\n") << false << 0u << 0u << QVariantList{}
                                         << false;
    QTest::newRow("empty") << QString() << false << 0u << 0u << QVariantList{} << false;
}

void ADSBTCPLinkTest::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, emitted);
    QFETCH(uint, icao);
    QFETCH(uint, flags);
    QFETCH(QVariantList, values);
    QFETCH(bool, alert);

    // Through the slot, so "at most one record per line" is what is counted.
    ADSBTCPLink link(QStringLiteral("127.0.0.1"), 1);
    QSignalSpy records(&link, &ADSBTCPLink::adsbVehicleUpdate);
    link._parseLine(line);
    QCOMPARE(records.count(), emitted ? 1 : 0);
    if (!emitted) {
        return;
    }
    const auto info = records.first().first().value<ADSB::VehicleInfo_t>();
    QCOMPARE(info.icaoAddress, icao);
    QCOMPARE(info.availableInfo, flags);
    if (flags & ADSB::HasLocation) {
        QCOMPARE(info.coordinate.latitude(), values.at(0).toDouble());
        QCOMPARE(info.coordinate.longitude(), values.at(1).toDouble());
        QVERIFY(qAbs(info.coordinate.altitude() - values.at(2).toDouble()) < 1e-9);
        QCOMPARE(info.alert, alert);
    } else {
        QVERIFY(!info.coordinate.isValid());
        QVERIFY(!info.alert);
    }
    if (flags & ADSB::HasHeading) {
        QCOMPARE(info.heading, values.at(0).toDouble());
        QVERIFY(qAbs(info.velocity - values.at(1).toDouble()) < 1e-9);
        QVERIFY(qAbs(info.verticalVel - values.at(2).toDouble()) < 1e-9);
    }
    if (flags & ADSB::HasCallsign) {
        QCOMPARE(info.callsign, values.at(0).toString());
        QCOMPARE(info.squawk, quint16(0));
    } else {
        QVERIFY(info.callsign.isEmpty());
    }
}

void ADSBTCPLinkTest::invalidTypeIsLogged()
{
    QLoggingCategory::setFilterRules(QStringLiteral("ADSB.ADSBTCPLink.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "ADSB Invalid message type -1");
    QVERIFY(!ADSBTCPLink::parseLine(sbsLine("MSG", "A", "ABC123", 22)));
    QLoggingCategory::setFilterRules(QString());
}

std::unique_ptr<ADSBTCPLink> ADSBTCPLinkTest::connectedLink(QTcpServer &server, QTcpSocket **peer)
{
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        return nullptr;
    }
    auto link = std::make_unique<ADSBTCPLink>(QStringLiteral("127.0.0.1"), server.serverPort());
    if (!link->init() || !server.waitForNewConnection(5000)) {
        return nullptr;
    }
    *peer = server.nextPendingConnection();
    return link;
}

void ADSBTCPLinkTest::lineSplitOverTwoWrites()
{
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    const auto link = connectedLink(server, &peer);
    QVERIFY(link && peer);
    QSignalSpy records(link.get(), &ADSBTCPLink::adsbVehicleUpdate);

    const QByteArray line = position(22, "100H", "53.1", "-6.2", "1").toLatin1();
    peer->write(line.left(40));
    QVERIFY(peer->waitForBytesWritten(5000));
    // Gives the link time to read the first half on its own; nothing marks that it has.
    QTest::qWait(200);
    QCOMPARE(records.count(), 0);

    // A whole line after the rest: once it is read, so is everything before it.
    peer->write(line.mid(40) + ident("1", "MARKER", "444444").toLatin1());
    QTRY_VERIFY(records.count() >= 2);
    QCOMPARE(records.count(), 2);
    QCOMPARE(records.first().first().value<ADSB::VehicleInfo_t>().icaoAddress, 0xABC123u);
    QCOMPARE(records.last().first().value<ADSB::VehicleInfo_t>().icaoAddress, 0x444444u);
}

void ADSBTCPLinkTest::overlongLinesAreDropped_data()
{
    QTest::addColumn<int>("chunk"); // bytes per write of the over-long lines
    QTest::newRow("arriving in pieces") << 300;
    QTest::newRow("arriving whole") << 100000;
}

void ADSBTCPLinkTest::overlongLinesAreDropped()
{
    QFETCH(int, chunk);
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    const auto link = connectedLink(server, &peer);
    QVERIFY(link && peer);
    QSignalSpy records(link.get(), &ADSBTCPLink::adsbVehicleUpdate);

    s_warnings.clear();
    s_previousHandler = qInstallMessageHandler(recordWarnings);
    // Two over-long lines that would parse if they were read (a huge callsign), each followed
    // by a good line: the good lines come through, one warning for the connection.
    const QByteArray longLine = ident("1", QString(3000, QLatin1Char('A')), "111111").toLatin1();
    for (const char *hex : {"222222", "333333"}) {
        for (qsizetype at = 0; at < longLine.size(); at += chunk) {
            peer->write(longLine.mid(at, chunk));
            if (chunk < longLine.size()) {
                QVERIFY(peer->waitForBytesWritten(5000));
                QTest::qWait(5);
            }
        }
        peer->write(ident("1", "GOOD", hex).toLatin1());
    }
    // A last good line: once it is read, everything before it has been.
    peer->write(ident("1", "LAST", "444444").toLatin1());
    const bool arrived = TestWait::until([&] { return records.count() >= 3; });
    qInstallMessageHandler(s_previousHandler);

    QVERIFY(arrived);
    QCOMPARE(records.count(), 3);
    QCOMPARE(records.at(0).first().value<ADSB::VehicleInfo_t>().icaoAddress, 0x222222u);
    QCOMPARE(records.at(1).first().value<ADSB::VehicleInfo_t>().icaoAddress, 0x333333u);
    QCOMPARE(s_warnings.count(), 1);
}

void ADSBTCPLinkTest::socketErrorIsReported()
{
    // A port nobody listens on: bound once, then released.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ADSBTCPLink link(QStringLiteral("127.0.0.1"), port);
    QSignalSpy errors(&link, &ADSBTCPLink::errorOccurred);
    QVERIFY(link.init());
    QVERIFY(TestWait::forSignals(errors));
    // One report for the failure, not one per retry.
    QTest::qWait(200);
    QCOMPARE(errors.count(), 1);
    QVERIFY(!errors.first().at(0).toString().isEmpty());
    QCOMPARE(errors.first().at(1).toBool(), false);

    ADSBTCPLink noHost(QString(), 30003);
    QVERIFY(!noHost.init());
}

QTEST_GUILESS_MAIN(ADSBTCPLinkTest)
#include "ADSBTCPLinkTest.moc"
