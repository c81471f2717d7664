#include "EventHandler.h"
#include "EventsParser.h"
#include "ParsedEvent.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cstring>

using events::parser::Parser;
using json = nlohmann::json;

// Definitions files to ids and records, and received events to the texts users read.
class EventsParserTest : public QObject
{
    Q_OBJECT

private slots:
    void loading_data();
    void loading();
    void failedLoadKeepsEarlierDefinitions();
    void secondLoad();
    void fileErrors();

    void formatting_data();
    void formatting();
    void argumentLayout();
    void htmlFormatters_data();
    void htmlFormatters();

private:
    QTemporaryDir _dir;
};

namespace {

QString ids(const Parser &parser)
{
    QStringList list;
    for (const auto &[id, event] : parser.events()) {
        list << QStringLiteral("%1:%2").arg(id, 8, 16, QLatin1Char('0')).arg(QString::fromStdString(event->name));
    }
    return list.join(QLatin1Char(' '));
}

bool loadText(Parser &parser, const QByteArray &text)
{
    try {
        return parser.loadDefinitions(json::parse(text.constData()));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void EventsParserTest::loading_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("events");

    const QByteArray ev = R"({"name": "%N", "message": "m"})";
    QTest::newRow("version 0") << QByteArray(R"({"version": 0, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"5": {"name": "e", "message": "m"}}}}}}})") << false << "";
    QTest::newRow("negative version") << QByteArray(R"({"version": -1})") << false << "";
    QTest::newRow("no version") << QByteArray(R"({"components": {}})") << false << "";
    QTest::newRow("version 1.9 is 1") << QByteArray(R"({"version": 1.9})") << true << "";
    QTest::newRow("version true is 1") << QByteArray(R"({"version": true})") << true << "";
    QTest::newRow("version as text") << QByteArray(R"({"version": "1"})") << false << "";
    QTest::newRow("not an object") << QByteArray(R"([1])") << false << "";
    QTest::newRow("component and sub id") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"5": {"name": "five", "message": "m"},
                                          "16777217": {"name": "wide", "message": "m"}}}}}}})")
                                          << true << "01000001:wide 01000005:five";
    QTest::newRow("key order 10 before 2") << QByteArray(R"({"version": 1, "components": {
        "2": {"namespace": "a", "event_groups": {"g": {"events": {"7": {"name": "two", "message": "m"}}}}},
        "10": {"namespace": "b", "event_groups": {"g": {"events": {"7": {"name": "ten", "message": "m"}}}}}}})")
                                           << true << "02000007:two 0a000007:ten";
    QTest::newRow("components 1 and 257: first key wins") << QByteArray(R"({"version": 1, "components": {
        "257": {"namespace": "b", "event_groups": {"g": {"events": {"3": {"name": "late", "message": "m"}}}}},
        "1": {"namespace": "a", "event_groups": {"g": {"events": {"3": {"name": "early", "message": "m"}}}}}}})")
                                                          << true << "01000003:early";
    QTest::newRow("enum across components, unresolved drops only its event") << QByteArray(R"({"version": 1,
        "components": {
        "1": {"namespace": "a", "enums": {"mode": {"type": "uint8_t", "entries": {"0": {"name": "x", "description": "X"}}},
                                           "bad": {"type": "char", "entries": {"0": {"name": "y", "description": "Y"}}}}},
        "2": {"namespace": "b", "event_groups": {"g": {"events": {
            "1": {"name": "qualified", "message": "m", "arguments": [{"name": "v", "type": "a::mode"}]},
            "2": {"name": "bare", "message": "m", "arguments": [{"name": "v", "type": "mode"}]},
            "3": {"name": "badtype", "message": "m", "arguments": [{"name": "v", "type": "a::bad"}]},
            "4": {"name": "plain", "message": "m", "arguments": [{"name": "v", "type": "float"}]}}}}}}})")
                                                                              << true
                                                                              << "02000001:qualified 02000004:plain";
    QTest::newRow("component without namespace skipped") << QByteArray(R"({"version": 1, "components": {
        "1": {"event_groups": {"g": {"events": {"1": {"name": "x", "message": "m"}}}}}, "2": 5}})") << true << "";
    QTest::newRow("events not an object") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": [1]}}}}})") << false << "";
    QTest::newRow("event without message") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"1": {"name": "x"}}}}}}})") << false << "";
    QTest::newRow("non-numeric key") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"x1": {"name": "x", "message": "m"}}}}}}})") << false << "";
    QTest::newRow("key beyond 64 bits") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"99999999999999999999": {"name": "x", "message": "m"}}}}}}})") << false << "";
    QTest::newRow("blank before key, text after") << QByteArray(R"({"version": 1, "components": {" 1x": {"namespace": "a",
        "event_groups": {"g": {"events": {"9abc": {"name": "x", "message": "m"}}}}}}})") << true << "01000009:x";
    QTest::newRow("name of wrong type") << QByteArray(R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"1": {"name": 3, "message": "m"}}}}}}})") << false << "";
    Q_UNUSED(ev)
}

void EventsParserTest::loading()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, ok);
    QFETCH(QString, events);

    const QString path = _dir.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();

    Parser parser;
    QCOMPARE(parser.loadDefinitionsFile(path.toStdString()), ok);
    if (ok) {
        QCOMPARE(ids(parser), events);
    }
}

void EventsParserTest::failedLoadKeepsEarlierDefinitions()
{
    Parser parser;
    // Component 1 loads its enum, then an entry without description fails the load.
    QVERIFY(!loadText(parser, R"({"version": 1, "components": {
        "1": {"namespace": "a", "enums": {"kept": {"type": "uint8_t", "entries": {"1": {"name": "x", "description": "X"}}}}},
        "2": {"namespace": "a", "enums": {"broken": {"type": "uint8_t", "entries": {"1": {"name": "y"}}}}}}})"));
    QVERIFY(parser.enums().count("a::kept"));
    QVERIFY(!parser.hasDefinitions());
    // A later file may still use it.
    QVERIFY(loadText(parser, R"({"version": 1, "components": {"1": {"namespace": "a",
        "event_groups": {"g": {"events": {"1": {"name": "x", "message": "m", "arguments": [{"name": "v", "type": "kept"}]}}}}}}})"));
    QCOMPARE(ids(parser), QStringLiteral("01000001:x"));
    QCOMPARE(parser.enums().at("a::kept")->separator, std::string("|"));
}

void EventsParserTest::secondLoad()
{
    Parser parser;
    QVERIFY(loadText(parser, R"({"version": 1, "components": {"1": {"namespace": "a",
        "supported_protocols": ["first", "health_and_arming_check"],
        "navigation_mode_groups": {"groups": {"3": [65536, 7], "3 ": [1], "5": [65536]}},
        "event_groups": {"g": {"events": {"1": {"name": "old", "message": "m"}}}}}}})"));
    QCOMPARE(parser.supportedProtocols(1), (std::set<std::string>{"first", "health_and_arming_check"}));
    QCOMPARE(parser.navigationModeGroups(1).size(), size_t(2));
    QCOMPARE(parser.navigationModeGroups(1).at(3), (std::set<uint32_t>{7, 65536}));

    QVERIFY(loadText(parser, R"({"version": 1, "components": {"1": {"namespace": "a",
        "supported_protocols": ["second"],
        "event_groups": {"g": {"events": {"1": {"name": "new", "message": "m"}, "2": {"name": "added", "message": "m"}}}}}}})"));
    QCOMPARE(ids(parser), QStringLiteral("01000001:old 01000002:added"));
    QCOMPARE(parser.supportedProtocols(1), (std::set<std::string>{"second"}));
    QCOMPARE(parser.navigationModeGroups(1).size(), size_t(2)); // not listed again: unchanged
    QVERIFY(parser.supportedProtocols(2).empty());
}

void EventsParserTest::fileErrors()
{
    Parser parser;
    QVERIFY(!parser.loadDefinitionsFile(_dir.filePath(QStringLiteral("missing.json")).toStdString()));
    const QString path = _dir.filePath(QStringLiteral("broken.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"version\": 1, ");
    file.close();
    QVERIFY(!parser.loadDefinitionsFile(path.toStdString()));
}

namespace {

// One event with the given arguments, its 40 bytes filled from the given pieces.
struct FormatFixture
{
    Parser parser;
    std::unique_ptr<events::parser::ParsedEvent> event;

    FormatFixture(const QByteArray &arguments, const QByteArray &bytes, const QByteArray &enums = "{}")
    {
        const QByteArray document = R"({"version": 1, "components": {"1": {"namespace": "a", "enums": )" + enums
                                    + R"(, "event_groups": {"g": {"events": {"1": {"name": "e", "message": "m",
                                    "arguments": )"
                                    + arguments + "}}}}}}}";
        if (!loadText(parser, document)) {
            qWarning() << "bad fixture" << document;
            return;
        }
        uint8_t data[40] = {};
        std::memcpy(data, bytes.constData(), std::min<size_t>(sizeof(data), static_cast<size_t>(bytes.size())));
        event = parser.parse(0x01000001, 6, data);
    }
};

QByteArray floatBytes(float value)
{
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

} // namespace

void EventsParserTest::formatting_data()
{
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("enums");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QByteArray f = R"([{"name": "v", "type": "float"}])";
    const QByteArray none = "[]";
    const QByteArray noEnums = "{}";
    QTest::newRow("plain, trimmed") << none << QByteArray() << noEnums << " \t plain text \n" << "plain text";
    QTest::newRow("float .1 and unit") << f << floatBytes(12.345f) << noEnums << "{1:.1m}" << "12.3 m";
    QTest::newRow("float %g exponent") << f << floatBytes(1234567.f) << noEnums << "{1}" << "1.23457e+06";
    QTest::newRow("float 0.7") << f << floatBytes(0.7f) << noEnums << "{1}" << "0.7";
    QTest::newRow("float .0 rounds") << f << floatBytes(0.7f) << noEnums << "{1:.0}" << "1";
    QTest::newRow("float .2") << f << floatBytes(0.7f) << noEnums << "{1:.2}" << "0.70";
    QTest::newRow("float . without digits") << f << floatBytes(2.5f) << noEnums << "{1:.s}" << "2 s";
    QTest::newRow("int16 m_v") << QByteArray(R"([{"name": "v", "type": "int16_t"}])") << QByteArray("\xfb\xff", 2)
                               << noEnums << "{1:m_v}" << "-5 m";
    QTest::newRow("int8 0xFF") << QByteArray(R"([{"name": "v", "type": "int8_t"}])") << QByteArray("\xff") << noEnums
                               << "{1}" << "-1";
    QTest::newRow("uint8 0xFF") << QByteArray(R"([{"name": "v", "type": "uint8_t"}])") << QByteArray("\xff") << noEnums
                                << "{1}" << "255";
    QTest::newRow("uint64 beyond 40 bytes")
        << QByteArray(R"([{"name": "a", "type": "uint64_t"}, {"name": "b", "type": "uint64_t"}, {"name": "c", "type": "uint64_t"},
                         {"name": "d", "type": "uint64_t"}, {"name": "e", "type": "uint32_t"}, {"name": "f", "type": "uint64_t"}])")
        << QByteArray(40, '\x01') << noEnums << "{5} {6}" << "16843009 0";
    QTest::newRow("placeholder out of range") << f << floatBytes(1.f) << noEnums << "{2} {0} {word} {1" << "{2} {0} {word} {1";
    QTest::newRow("backslashes") << f << floatBytes(1.f) << noEnums << R"(\{1} \\ end\)" << R"({1} \ end)";
    QTest::newRow("profile dev kept") << none << QByteArray() << noEnums << R"(a<profile name="dev">B</profile>c)" << "aBc";
    QTest::newRow("profile !dev dropped") << none << QByteArray() << noEnums << R"(a<profile name="!dev">B</profile>c)" << "ac";
    QTest::newRow("profile other dropped") << none << QByteArray() << noEnums << R"(a<profile name="normal">B</profile>c)" << "ac";
    QTest::newRow("profile without attribute") << f << floatBytes(3.f) << noEnums << R"(<profile>v={1}</profile>)" << "v=3";
    QTest::newRow("unknown tag removed") << none << QByteArray() << noEnums << "a <b>bold</b> c" << "a  c";
    QTest::newRow("a without href") << none << QByteArray() << noEnums << "<a>http://x</a>" << "http://x";
    QTest::newRow("unmatched <") << none << QByteArray() << noEnums << "a < b <c> d" << "a < b <c> d";
    QTest::newRow("param keeps placeholder") << f << floatBytes(1.f) << noEnums << "<param>{1}</param>" << "{1}";
    const QByteArray enums = R"({"plain": {"type": "uint8_t", "entries": {"0": {"name": "a", "description": "Zero"},
                                                                         "1": {"name": "b", "description": "One"}}},
                                "bits": {"type": "uint8_t", "is_bitfield": true, "entries": {
                                    "1": {"name": "a", "description": "A"}, "2": {"name": "b", "description": "B"},
                                    "8": {"name": "d", "description": "D"}}}})";
    QTest::newRow("enum value") << QByteArray(R"([{"name": "v", "type": "plain"}])") << QByteArray("\x01") << enums
                                << "{1:m}" << "One";
    QTest::newRow("enum unknown") << QByteArray(R"([{"name": "v", "type": "plain"}])") << QByteArray("\x03") << enums
                                  << "{1}" << "(unknown: 3)";
    QTest::newRow("bitfield unknown bit") << QByteArray(R"([{"name": "v", "type": "bits"}])") << QByteArray("\x07")
                                          << enums << "{1}" << "A|B|(unknown: 7)";
    QTest::newRow("bitfield none set") << QByteArray(R"([{"name": "v", "type": "bits"}])") << QByteArray("\x00", 1)
                                       << enums << "[{1}]" << "[]";
}

void EventsParserTest::formatting()
{
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, enums);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    FormatFixture fixture(arguments, bytes, enums);
    QVERIFY(fixture.event);
    QCOMPARE(QString::fromStdString(fixture.event->processMessage(text.toStdString())), expected);
}

void EventsParserTest::argumentLayout()
{
    QByteArray bytes;
    bytes.append('\x07');
    bytes.append(floatBytes(-2.5f));
    bytes.append("\x34\x12", 2);
    FormatFixture fixture(R"([{"name": "a", "type": "uint8_t"}, {"name": "b", "type": "float"}, {"name": "c", "type": "uint16_t"}])",
                          bytes);
    QVERIFY(fixture.event);
    QCOMPARE(fixture.event->argumentValueInt(0), 7);
    QCOMPARE(fixture.event->argumentValueInt(1), 0); // negative float: 0
    QCOMPARE(fixture.event->argumentValueInt(2), 0x1234);
    QCOMPARE(fixture.event->argumentValueInt(3), 0); // beyond the arguments
    QCOMPARE(QString::fromStdString(fixture.event->processMessage("{1} {2} {3}")), QStringLiteral("7 -2.5 4660"));
}

void EventsParserTest::htmlFormatters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("param link") << "Check <param>COM_ARM</param> & retry"
                                << R"(Check <a href="param://COM_ARM">COM_ARM</a> &amp; retry)";
    QTest::newRow("http link") << R"(<a href="https://x.org/?a=1&b='2'">docs</a>)"
                               << R"(<a href="https://x.org/?a=1&amp;b=&#39;2&#39;">docs</a>)";
    QTest::newRow("javascript link is plain text") << R"x(<a href="javascript:alert(1)">click <me></a>)x"
                                                   << "click &lt;me&gt;";
    QTest::newRow("quote cannot leave the attribute") << R"(<a href="http://x/\"onclick=\"y">z</a>)"
                                                      << R"(<a href="http://x/\&quot;onclick=\&quot;y">z</a>)";
    QTest::newRow("plain markup escaped") << R"(1 < 2 "quoted")" << "1 &lt; 2 &quot;quoted&quot;";
    QTest::newRow("enum description escaped") << "Mode {1}" << "Mode &lt;b&gt;Manual&lt;/b&gt;";
    QTest::newRow("unit escaped") << "{2:<i>}" << "3 &lt;i&gt;";
}

void EventsParserTest::htmlFormatters()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    FormatFixture fixture(R"([{"name": "v", "type": "mode"}, {"name": "n", "type": "uint8_t"}])", "\x01\x03",
                          R"({"mode": {"type": "uint8_t", "entries": {"1": {"name": "m", "description": "<b>Manual</b>"}}}})");
    QVERIFY(fixture.event);
    fixture.parser.config.formatters.url = &EventHandler::formatLink;
    fixture.parser.config.formatters.param = &EventHandler::formatParam;
    fixture.parser.config.formatters.escape = &EventHandler::escapeHtml;
    QCOMPARE(QString::fromStdString(fixture.event->processMessage(text.toStdString())), expected);
}

QTEST_GUILESS_MAIN(EventsParserTest)
#include "EventsParserTest.moc"
