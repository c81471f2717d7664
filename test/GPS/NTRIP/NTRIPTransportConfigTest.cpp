#include "NTRIPTransportConfig.h"

#include <QtTest/QTest>

// The caster settings as a connection: validation, what needs a reconnect, the filter.
class NTRIPTransportConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void validation_data();
    void validation();
    void transportDiffers();
    void casterIdentity();
    void parseWhitelist_data();
    void parseWhitelist();
    void pins();
};

void NTRIPTransportConfigTest::validation_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mountpoint");
    QTest::addColumn<QString>("error");
    const QString ok = QStringLiteral("caster.example");
    QTest::newRow("default") << QString() << 2101 << "" << "" << "" << "No host address";
    QTest::newRow("host before port") << QString() << 0 << "" << "" << "" << "No host address";
    QTest::newRow("port 0") << ok << 0 << "" << "" << "" << "Invalid port";
    QTest::newRow("port 65536") << ok << 65536 << "" << "" << "" << "Invalid port";
    QTest::newRow("port 1") << ok << 1 << "" << "" << "" << "";
    QTest::newRow("port 65535") << ok << 65535 << "" << "" << "" << "";
    QTest::newRow("tab in host") << "a\tb" << 2101 << "" << "" << "" << "Invalid host (contains control characters)";
    QTest::newRow("line feed in host") << "a\nb" << 2101 << "" << "" << "" << "Invalid host (contains control characters)";
    QTest::newRow("space in host") << "two words" << 2101 << "" << "" << "" << "";
    QTest::newRow("mountpoint CR") << ok << 2101 << "" << "" << "MP\r"
                                   << "Invalid mountpoint name (contains control characters)";
    QTest::newRow("colon in user") << ok << 2101 << "a:b" << "" << "" << "Invalid username (must not contain ':')";
    QTest::newRow("colon in password") << ok << 2101 << "a" << "p:w" << "MP" << "";
}

void NTRIPTransportConfigTest::validation()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, mountpoint);
    QFETCH(QString, error);
    NTRIPTransportConfig c;
    c.host = host;
    c.port = port;
    c.username = user;
    c.password = password;
    c.mountpoint = mountpoint;
    QCOMPARE(c.validationError(), error);
}

void NTRIPTransportConfigTest::transportDiffers()
{
    NTRIPTransportConfig a;
    a.host = QStringLiteral("h");
    NTRIPTransportConfig b = a;
    b.whitelist = QStringLiteral("1005");
    b.udpForwardEnabled = true;
    b.udpTargetAddress = QStringLiteral("127.0.0.1");
    b.udpTargetPort = 9000;
    b.pinnedCertificates = QStringLiteral("h:2101=ab");
    QVERIFY(!a.transportDiffers(b));
    b.allowSelfSignedCerts = true;
    QVERIFY(a.transportDiffers(b));
    b = a;
    b.mountpoint = QStringLiteral("M");
    QVERIFY(a.transportDiffers(b));
}

void NTRIPTransportConfigTest::casterIdentity()
{
    NTRIPTransportConfig c;
    c.host = QStringLiteral("caster");
    c.username = QStringLiteral("u");
    c.password = QStringLiteral("p");
    c.mountpoint = QStringLiteral("ignored");
    const QString identity = c.casterIdentity();
    QCOMPARE(identity.size(), 17);
    QCOMPARE(identity, QStringLiteral("caster\x1f" "2101\x1fu\x1fp\x1f" "0"));
    c.password = QStringLiteral("%1x");
    QVERIFY(c.casterIdentity().contains(QStringLiteral("\x1f%1x\x1f")));
}

void NTRIPTransportConfigTest::parseWhitelist_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("mixed") << " 1005 ,1077,,abc,-5,0,1005" << QList<int>{1005, 1077, 1005};
    QTest::newRow("letters") << "abc" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
    QTest::newRow("too large") << "99999999999,1230" << QList<int>{1230};
}

void NTRIPTransportConfigTest::parseWhitelist()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QCOMPARE(NTRIPTransportConfig::parseWhitelist(text), ids);
}

void NTRIPTransportConfigTest::pins()
{
    QString pins = NTRIPTransportConfig::withPin({}, QStringLiteral("a"), 2101, QStringLiteral("11"));
    pins = NTRIPTransportConfig::withPin(pins, QStringLiteral("b"), 2102, QStringLiteral("22"));
    pins = NTRIPTransportConfig::withPin(pins, QStringLiteral("a"), 2101, QStringLiteral("33"));
    NTRIPTransportConfig c;
    c.pinnedCertificates = pins;
    c.host = QStringLiteral("a");
    QCOMPARE(c.pinnedFingerprint(), QStringLiteral("33"));
    c.port = 2102;
    QCOMPARE(c.pinnedFingerprint(), QString());
    c.host = QStringLiteral("b");
    QCOMPARE(c.pinnedFingerprint(), QStringLiteral("22"));
}

QTEST_GUILESS_MAIN(NTRIPTransportConfigTest)
#include "NTRIPTransportConfigTest.moc"
