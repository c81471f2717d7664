#include "MerovoRedact.h"

#include <QtTest/QTest>

class MerovoRedactTest : public QObject
{
    Q_OBJECT

private slots:
    void sanitize_data();
    void sanitize();
};

void MerovoRedactTest::sanitize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("vt query") << "rtsp://relay/v?vt=abc123&x=1" << "rtsp://relay/v?vt=[REDACTED]&x=1";
    QTest::newRow("vt in capitals, last") << "whep://h/p?a=1&VT=Zz9" << "whep://h/p?a=1&VT=[REDACTED]";
    QTest::newRow("vt only as query name") << "avt=1 vt=2" << "avt=1 vt=2";
    QTest::newRow("app-token quoted json, quotes masked too") << "{\"app-token\": \"s3cr3t\", \"n\": 1}"
                                                             << "{\"app-token\": [REDACTED], \"n\": 1}";
    QTest::newRow("header in capitals, single quotes with a space") << "APP-TOKEN: 'se cret' tail"
                                                                    << "APP-TOKEN: [REDACTED] tail";
    QTest::newRow("vt ends at a quote") << "\"url\":\"rtsp://h/s?vt=abc\"" << "\"url\":\"rtsp://h/s?vt=[REDACTED]\"";
    QTest::newRow("bearer bare value ends at a brace") << "{auth: Bearer abc}" << "{auth: Bearer [REDACTED]}";
    QTest::newRow("app-token bare") << "App-Token=s3cr3t; more" << "App-Token=[REDACTED]; more";
    QTest::newRow("bearer") << "Authorization: bearer eyJhbGciOi.x.y done" << "Authorization: bearer [REDACTED] done";
    QTest::newRow("nothing secret") << "udp://0.0.0.0:5600" << "udp://0.0.0.0:5600";
    // Left to CredentialStore::mask, which the logging callers apply as well.
    QTest::newRow("user info untouched") << "rtsp://u:p@h/s" << "rtsp://u:p@h/s";
}

void MerovoRedactTest::sanitize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(MerovoRedact::sanitize(text), expected);
}

QTEST_GUILESS_MAIN(MerovoRedactTest)
#include "MerovoRedactTest.moc"
