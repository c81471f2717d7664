#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "ManualClockWait.h"
#include "SubtitleWriter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

// The subtitle file of a recording, written while a simulated vehicle is active.
class SubtitleWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void headerEventsAndTimes();
    void secondFileTruncatesAndUsesItsOwnSize();
    void unopenableFileWritesNothing();

private:
    static QStringList lines(const QString &path);
    // Moves the writer's clock on by whole seconds, each looked at.
    bool seconds(int count);

    ZVRManualClock _time;

    std::unique_ptr<ConnectedSimulatedVehicle::Connection> _connection;
    QTemporaryDir _dir;
};

void SubtitleWriterTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    _connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    QVERIFY(_connection->connect());
    QVERIFY(MultiVehicleManager::instance()->activeVehicle());
}

void SubtitleWriterTest::cleanupTestCase()
{
    _connection.reset();
}

QStringList SubtitleWriterTest::lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

bool SubtitleWriterTest::seconds(int count)
{
    for (int i = 0; i < count; ++i) {
        _time.advanceMs(1000);
        if (!TestWait::forClockTimers(_time)) {
            return false;
        }
    }
    return true;
}

void SubtitleWriterTest::headerEventsAndTimes()
{
    SubtitleWriter writer;
    writer.setClock(_time.clock());
    writer.startCapturingTelemetry(_dir.filePath(QStringLiteral("b.c.mkv")), QSize(1920, 1080));
    QVERIFY(seconds(2));
    writer.stopCapturingTelemetry();
    QCOMPARE(lines(_dir.filePath(QStringLiteral("b.c.ass"))).size(), 16 + 14);

    const QStringList text = lines(_dir.filePath(QStringLiteral("b.c.ass")));
    QCOMPARE(text.at(0), QStringLiteral("[Script Info]"));
    QCOMPARE(text.at(6), QStringLiteral("PlayResX: 1920"));
    QCOMPARE(text.at(7), QStringLiteral("PlayResY: 1080"));
    QVERIFY(text.at(11).startsWith(QLatin1String("Style: Default,Monospace,36,")));
    QCOMPARE(text.at(14), QStringLiteral("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"));
    // Columns 505 apart: names end 10 left of where the values start.
    QVERIFY(text.at(15).startsWith(QLatin1String("Dialogue: 0,0:00:00.0,0:00:01.0,Default,,0,0,0,,{\\an3\\pos(445,1050)}")));
    QVERIFY(text.at(16).startsWith(QLatin1String("Dialogue: 0,0:00:00.0,0:00:01.0,Default,,0,0,0,,{\\pos(455,1050)}")));
    QVERIFY(text.at(17).contains(QLatin1String("\\pos(950,1050)")));
    QVERIFY(text.at(20).contains(QLatin1String("\\pos(1465,1050)")));
    QVERIFY(text.at(21).startsWith(QLatin1String("Dialogue: 0,0:00:00.0,0:00:01.0,Default,,0,0,0,,{\\pos(10,35)}")));
    QVERIFY(text.at(22).startsWith(QLatin1String("Dialogue: 0,0:00:01.0,0:00:02.0,")));
}

void SubtitleWriterTest::secondFileTruncatesAndUsesItsOwnSize()
{
    const QString path = _dir.filePath(QStringLiteral("again.ass"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(20000, 'x'));
    }
    SubtitleWriter writer;
    writer.setClock(_time.clock());
    writer.startCapturingTelemetry(_dir.filePath(QStringLiteral("again.mp4")), QSize(640, 480));
    QVERIFY(seconds(1));
    writer.stopCapturingTelemetry();
    QVERIFY(lines(path).size() > 16);
    const QStringList text = lines(path);
    QVERIFY(!text.join(QLatin1Char('\n')).contains(QLatin1String("xxxxxxxx")));
    QVERIFY(QFileInfo(path).size() < 20000);
    // (640 + 100) / 4 = 185 for this file, whatever an earlier file's size was.
    QVERIFY(text.at(15).contains(QLatin1String("\\pos(125,450)")));
    QVERIFY(text.at(11).startsWith(QLatin1String("Style: Default,Monospace,12,")));
}

void SubtitleWriterTest::unopenableFileWritesNothing()
{
    SubtitleWriter writer;
    writer.setClock(_time.clock());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to write subtitle data to file")));
    writer.startCapturingTelemetry(_dir.filePath(QStringLiteral("missing/a.mp4")), QSize(640, 480));
    QVERIFY(seconds(1));
    QVERIFY(!QFile::exists(_dir.filePath(QStringLiteral("missing/a.ass"))));
}

ZVR_TEST_MAIN_FUNCTION(SubtitleWriterTest)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    SubtitleWriterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SubtitleWriterTest.moc"
