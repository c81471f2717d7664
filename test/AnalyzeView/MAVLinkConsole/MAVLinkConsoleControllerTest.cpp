// The MAVLink console against a simulated vehicle's shell on loopback UDP: how commands are
// cut into SERIAL_CONTROL messages, the history, a paste, the VT100 handling, the row cap
// and the rendering.
#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "MAVLinkConsoleController.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace ConnectedSimulatedVehicle;

class MAVLinkConsoleControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void commandsInChunks_data();
    void commandsInChunks();
    void shellAnswers();
    void historyWalk();
    void pasteSendsWholeLines();
    void output_data();
    void output();
    void rowCapAndHomeRow();
    void rendering();
    void vehicleChange();

private:
    // The data messages the shell received; a console closed earlier may still send its close request.
    QList<mavlink_serial_control_t> _dataMessages() const;
    // Output fed as the shell's, in the pieces given; the rows once the last piece is in.
    QStringList _feed(MAVLinkConsoleController &console, const QList<QByteArray> &pieces);

    std::unique_ptr<Connection> _connection;
};

void MAVLinkConsoleControllerTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
}

void MAVLinkConsoleControllerTest::cleanupTestCase()
{
    _connection.reset();
}

void MAVLinkConsoleControllerTest::init()
{
    // The last case's echoes reach no console of this one.
    QVERIFY(_connection->settle());
    _connection->sim.clearShell();
}

QStringList MAVLinkConsoleControllerTest::_feed(MAVLinkConsoleController &console, const QList<QByteArray> &pieces)
{
    for (const QByteArray &piece : pieces) {
        _connection->sim.sendShellOutput(piece);
    }
    // A marker line proves every piece has arrived; it is taken off again.
    _connection->sim.sendShellOutput("\x1b[31m#end\n");
    if (!TestWait::until([&] { return console.stringList().join(QLatin1Char('\n')).contains(QLatin1String("#end")); })) {
        return {QStringLiteral("(marker never arrived)")};
    }
    const QStringList rows = console.stringList();
    for (int row = 0; row < rows.count(); ++row) {
        if (rows.at(row).contains(QLatin1String("#end"))) {
            return rows.mid(0, row);
        }
    }
    return {};
}

QList<mavlink_serial_control_t> MAVLinkConsoleControllerTest::_dataMessages() const
{
    QList<mavlink_serial_control_t> messages;
    for (const mavlink_serial_control_t &message : _connection->sim.shellMessages()) {
        if (message.flags != 0) {
            messages.append(message);
        }
    }
    return messages;
}

void MAVLinkConsoleControllerTest::commandsInChunks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("150 characters") << 150 << QList<int>{70, 70, 11};
    QTest::newRow("69 characters") << 69 << QList<int>{70};
    QTest::newRow("70 characters") << 70 << QList<int>{70, 1};
    QTest::newRow("empty") << 0 << QList<int>{1};
}

void MAVLinkConsoleControllerTest::commandsInChunks()
{
    QFETCH(int, length);
    QFETCH(QList<int>, counts);

    MAVLinkConsoleController console;
    QByteArray command(length, 'x');
    for (int i = 0; i < length; ++i) {
        command[i] = char('a' + i % 26);
    }
    console.sendCommand(QString::fromLatin1(command));
    QTRY_COMPARE(_dataMessages().count(), counts.count());
    QByteArray sent;
    for (int i = 0; i < counts.count(); ++i) {
        const mavlink_serial_control_t message = _dataMessages().at(i);
        QCOMPARE(int(message.count), counts.at(i));
        QCOMPARE(int(message.flags), 22);
        QCOMPARE(int(message.device), 10);
        const QByteArray data(reinterpret_cast<const char *>(message.data), 70);
        QCOMPARE(data.mid(message.count), QByteArray(70 - message.count, '\0'));
        sent += data.left(message.count);
    }
    QCOMPARE(sent, command + '\n');
    QCOMPARE(console.historyUp(QStringLiteral("typed")), length ? QString::fromLatin1(command) : QStringLiteral("typed"));
}

void MAVLinkConsoleControllerTest::shellAnswers()
{
    _connection->sim.setShellAnswer("ver all", "HW arch: SIMULATED\r\n");
    MAVLinkConsoleController console;
    console.sendCommand(QStringLiteral("ver all"));
    QTRY_VERIFY(console.stringList().join(QLatin1Char('\n')).contains(QLatin1String("HW arch: SIMULATED")));
    QVERIFY(console.stringList().first().startsWith(QLatin1String("ver all")));
}

void MAVLinkConsoleControllerTest::historyWalk()
{
    MAVLinkConsoleController console;
    console.sendCommand(QStringLiteral("A"));
    console.sendCommand(QStringLiteral("B"));
    console.sendCommand(QStringLiteral("B"));
    const QStringList walk{console.historyUp(QStringLiteral("t")), console.historyUp(QStringLiteral("t")),
                           console.historyUp(QStringLiteral("t")), console.historyDown(QStringLiteral("t")),
                           console.historyDown(QStringLiteral("t")), console.historyDown(QStringLiteral("t"))};
    QCOMPARE(walk, (QStringList{"B", "A", "t", "B", "", "t"}));

    // The 101st distinct command drops the oldest.
    for (int i = 0; i < 100; ++i) {
        console.sendCommand(QStringLiteral("c%1").arg(i));
    }
    QString oldest;
    for (int i = 0; i < 100; ++i) {
        oldest = console.historyUp(QStringLiteral("t"));
    }
    QCOMPARE(oldest, QStringLiteral("c0"));
    QCOMPARE(console.historyUp(QStringLiteral("t")), QStringLiteral("t"));
}

void MAVLinkConsoleControllerTest::pasteSendsWholeLines()
{
    MAVLinkConsoleController console;
    QGuiApplication::clipboard()->setText(QStringLiteral("ls\nps\ntop"));
    QCOMPARE(console.handleClipboard(QStringLiteral("x")), QStringLiteral("top"));
    QTRY_COMPARE(_dataMessages().count(), 1);
    const mavlink_serial_control_t message = _dataMessages().first();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(message.data), message.count), QByteArray("xls\nps\n"));
    QCOMPARE(console.historyUp(QString()), QStringLiteral("ps"));
    QCOMPARE(console.historyUp(QString()), QStringLiteral("xls"));
}

void MAVLinkConsoleControllerTest::output_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("line in two pieces") << QList<QByteArray>{"abc", "def\n"} << QStringList{"abcdef"};
    QTest::newRow("cursor home overwrites") << QList<QByteArray>{"\x1b[Hfirst\n", "\x1b[Hxy\n"} << QStringList{"xyrst"};
    QTest::newRow("clear without home") << QList<QByteArray>{"one\n", "\x1b[2Jtwo\n"} << QStringList{"one", "two"};
    QTest::newRow("clear below home") << QList<QByteArray>{"\x1b[Hone\n", "two\n", "\x1b[H\x1b[2J\n"}
                                      << QStringList{""};
    QTest::newRow("erase to end of line") << QList<QByteArray>{"\x1b[H", "abcdef\n", "\x1b[H", "ab\x1b[Kc\n"}
                                          << QStringList{"abc"};
    QTest::newRow("colour stays as text") << QList<QByteArray>{"\x1b[31mred\n"} << QStringList{"\x1b[31mred"};
    QTest::newRow("sequence cut at data end waits") << QList<QByteArray>{"ab\x1b[", "Kc\n"} << QStringList{"abc"};
    QTest::newRow("lone escape dropped") << QList<QByteArray>{"a\x1bxb\n"} << QStringList{"axb"};
    QTest::newRow("cut sequence before newline dropped") << QList<QByteArray>{"ab\x1b[\n", "c\n"} << QStringList{"ab", "c"};
    QTest::newRow("past the row end pads") << QList<QByteArray>{"\x1b[H", "abc", "\x1b[2J", "x\n"}
                                           << QStringList{"   x"};
}

void MAVLinkConsoleControllerTest::output()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, rows);
    MAVLinkConsoleController console;
    QCOMPARE(_feed(console, pieces), rows);
}

void MAVLinkConsoleControllerTest::rowCapAndHomeRow()
{
    MAVLinkConsoleController console;
    QByteArray lines = "\x1b[H";
    for (int i = 0; i < 600; ++i) {
        lines += "line " + QByteArray::number(i) + '\n';
    }
    const QStringList rows = _feed(console, {lines});
    QCOMPARE(console.rowCount(), MAVLinkConsoleController::kMaxRows + 1);
    QCOMPARE(rows.last(), QStringLiteral("line 599"));
    // The home row was among the removed rows: the next home sets it anew instead of jumping.
    _connection->sim.sendShellOutput("\x1b[Hnew\n");
    QTRY_COMPARE(console.stringList().at(console.rowCount() - 2), QStringLiteral("new"));

    // An endless partial line is shown once it outgrows the buffer, in the pieces the link gives.
    MAVLinkConsoleController flooded;
    for (int i = 0; i * 70 <= MAVLinkConsoleController::kMaxIncomingBytes; ++i) {
        flooded.appendShellOutput(QByteArray(70, 'z'));
    }
    QCOMPARE(flooded.rowCount(), 1);
    QVERIFY(flooded.stringList().first().size() > MAVLinkConsoleController::kMaxIncomingBytes);
}

void MAVLinkConsoleControllerTest::rendering()
{
    MAVLinkConsoleController console;
    const QString warn = console.renderRow(QStringLiteral("WARN  x<y"));
    QVERIFY(warn.startsWith(QLatin1String("<font color=\"#")));
    QVERIFY(warn.endsWith(QLatin1String(">WARN</font>&nbsp;&nbsp;x&lt;y")));
    QVERIFY(console.renderRow(QStringLiteral("ERROR")).endsWith(QLatin1String(">ERROR</font>")));
    QCOMPARE(console.renderRow(QStringLiteral(" WARN")), QStringLiteral("&nbsp;WARN"));
    QCOMPARE(console.renderRow(QStringLiteral("warn\t\"<b>\"")), QStringLiteral("warn&nbsp;&nbsp;&nbsp;&nbsp;&quot;&lt;b&gt;&quot;"));
    QCOMPARE(_feed(console, {"a\n", "b\n"}), (QStringList{"a", "b"}));
    QVERIFY(console.property("text").toString().startsWith(QLatin1String("a<br>b<br>")));
}

void MAVLinkConsoleControllerTest::vehicleChange()
{
    MAVLinkConsoleController console;
    QCOMPARE(_feed(console, {"kept\n"}), QStringList{"kept"});
    _connection->disconnect();
    QTRY_VERIFY(!MultiVehicleManager::instance()->activeVehicle());
    QVERIFY(console.stringList().contains(QStringLiteral("kept")));

    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    QVERIFY(console.stringList().isEmpty());
}

ZVR_TEST_MAIN_FUNCTION(MAVLinkConsoleControllerTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    MAVLinkConsoleControllerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MAVLinkConsoleControllerTest.moc"
