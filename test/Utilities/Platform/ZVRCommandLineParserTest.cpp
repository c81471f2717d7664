#include "ZVRCommandLineParser.h"

#include <QtTest/QTest>

using ZVRCommandLineParser::CommandLineParseResult;
using Status = CommandLineParseResult::Status;

class ZVRCommandLineParserTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void normalize_data();
    void normalize();
};

void ZVRCommandLineParserTest::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("systemId"); // -1: not set
    QTest::addColumn<QString>("loggingRules"); // null: not set
    QTest::addColumn<bool>("clearCache");
    QTest::addColumn<bool>("allowMultiple");

    const QString invalidId = QStringLiteral("Invalid System ID (must be 1-255): %1");

    QTest::newRow("no arguments") << QStringList{} << true << QString() << -1 << QString() << false << false;

    QTest::newRow("id colon") << QStringList{"--system-id:7"} << true << QString() << 7 << QString() << false << false;
    QTest::newRow("id blank") << QStringList{"--system-id", "7"} << true << QString() << 7 << QString() << false << false;
    QTest::newRow("id equals") << QStringList{"--system-id=7"} << true << QString() << 7 << QString() << false << false;
    QTest::newRow("id single dash") << QStringList{"-system-id", "7"} << true << QString() << 7 << QString() << false << false;
    QTest::newRow("id 1") << QStringList{"--system-id", "1"} << true << QString() << 1 << QString() << false << false;
    QTest::newRow("id 255") << QStringList{"--system-id", "255"} << true << QString() << 255 << QString() << false << false;

    for (const char *bad : {"0", "256", "-3", "abc"}) {
        QTest::addRow("id invalid %s", bad) << QStringList{"--system-id", QString::fromLatin1(bad)} << false
                                            << invalidId.arg(QString::fromLatin1(bad)) << -1 << QString() << false << false;
    }

    QTest::newRow("logging colon") << QStringList{"--logging:Vehicle"} << true << QString() << -1
                                   << QStringLiteral("Vehicle") << false << false;
    QTest::newRow("logging equals keeps colon") << QStringList{"--logging=Comms.LinkManager:verbose"} << true << QString()
                                                << -1 << QStringLiteral("Comms.LinkManager:verbose") << false << false;
    QTest::newRow("logging colon keeps later colon") << QStringList{"--logging:Comms.LinkManager:verbose"} << true
                                                     << QString() << -1 << QStringLiteral("Comms.LinkManager:verbose")
                                                     << false << false;
    QTest::newRow("empty value after colon") << QStringList{"--allow-multiple:"} << true << QString() << -1 << QString()
                                             << false << true;

    QTest::newRow("veloapp with value") << QStringList{"--veloapp-updated", "1.2.3", "--clear-cache"} << true << QString()
                                        << -1 << QString() << true << false;
    QTest::newRow("veloapp before option") << QStringList{"--veloapp-firstrun", "--clear-cache"} << true << QString() << -1
                                           << QString() << true << false;
    QTest::newRow("veloapp inline value") << QStringList{"--veloapp-x=1", "extra"} << false
                                          << QStringLiteral("Unexpected positional arguments: extra") << -1 << QString()
                                          << false << false;
    QTest::newRow("squirrel with value") << QStringList{"--squirrel-install", "2.0", "--allow-multiple"} << true
                                         << QString() << -1 << QString() << false << true;

    QTest::newRow("positional") << QStringList{"a", "b"} << false << QStringLiteral("Unexpected positional arguments: a, b")
                                << -1 << QString() << false << false;
    // Options after a positional argument are still options, and the
    // positional error wins over the invalid id.
    QTest::newRow("positional wins") << QStringList{"a", "--system-id", "0"} << false
                                     << QStringLiteral("Unexpected positional arguments: a") << -1 << QString() << false
                                     << false;
}

void ZVRCommandLineParserTest::parse()
{
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(int, systemId);
    QFETCH(QString, loggingRules);
    QFETCH(bool, clearCache);
    QFETCH(bool, allowMultiple);

    args.prepend(QStringLiteral("zelvaro"));
    const CommandLineParseResult result = ZVRCommandLineParser::parseCommandLineArgs(args);

    QVERIFY(result.parser);
    QCOMPARE(result.status, ok ? Status::Ok : Status::Error);
    if (ok) {
        QVERIFY(!result.errorMessage.has_value());
    } else {
        QCOMPARE(result.errorMessage.value_or(QString()), error);
        return;
    }

    QCOMPARE(result.systemId.has_value(), systemId >= 0);
    if (systemId >= 0) {
        QCOMPARE(int(*result.systemId), systemId);
    }
    QCOMPARE(result.loggingRules.has_value(), !loggingRules.isNull());
    if (!loggingRules.isNull()) {
        QCOMPARE(*result.loggingRules, loggingRules);
    }
    QCOMPARE(result.clearCache, clearCache);
    QCOMPARE(result.allowMultiple, allowMultiple);
    QVERIFY(result.positionalArguments.isEmpty());
}

void ZVRCommandLineParserTest::normalize_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");

    QTest::newRow("colon") << QStringList{"--system-id:7"} << QStringList{"--system-id", "7"};
    QTest::newRow("first colon only") << QStringList{"--logging:a:b"} << QStringList{"--logging", "a:b"};
    QTest::newRow("equals first") << QStringList{"--logging=a:b"} << QStringList{"--logging=a:b"};
    QTest::newRow("colon before equals") << QStringList{"--logging:a=b"} << QStringList{"--logging", "a=b"};
    QTest::newRow("empty value") << QStringList{"--allow-multiple:"} << QStringList{"--allow-multiple"};
    QTest::newRow("single dash untouched") << QStringList{"-system-id:7"} << QStringList{"-system-id:7"};
    QTest::newRow("plain value untouched") << QStringList{"C:/path"} << QStringList{"C:/path"};
}

void ZVRCommandLineParserTest::normalize()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QCOMPARE(ZVRCommandLineParser::normalizeArgs(in), out);
}

QTEST_GUILESS_MAIN(ZVRCommandLineParserTest)
#include "ZVRCommandLineParserTest.moc"
