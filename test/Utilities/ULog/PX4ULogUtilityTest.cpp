#include "PX4ULogUtility.h"
#include "ULogWriter.h"

#include <QtTest/QTest>

namespace {

QByteArray cameraLog()
{
    ULogWriter writer;
    writer.start();
    writer.format("camera_capture:uint64_t timestamp;double lat;uint32_t seq;");
    writer.format("vehicle_attitude:uint64_t timestamp;float q;");
    writer.subscribe(0, 1, "camera_capture");
    writer.subscribe(1, 2, "camera_capture");
    writer.subscribe(0, 3, "vehicle_attitude");
    auto capture = [](quint64 t, double lat, quint32 seq) {
        return ULogWriter::le<quint64>(t) + ULogWriter::le<double>(lat) + ULogWriter::le<quint32>(seq);
    };
    writer.data(1, capture(1, 47.1, 1));
    writer.data(3, ULogWriter::le<quint64>(2) + ULogWriter::le<float>(1.0f));
    writer.data(2, capture(3, 47.2, 100));
    writer.data(1, capture(4, 47.3, 2));
    return writer.bytes();
}

bool iterate(const QByteArray &log, const std::string &name, const PX4ULogUtility::SampleCallback &callback, QString &error)
{
    return PX4ULogUtility::iterateMessages(reinterpret_cast<const uint8_t *>(log.constData()), log.size(), name, callback, error);
}

} // namespace

class PX4ULogUtilityTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversEveryInstanceInFileOrder();
    void nameMustMatchExactly();
    void missingFieldSkipsOnlyThatSample();
    void results_data();
    void results();
    void nestedFieldCostsTheSubscription();
};

void PX4ULogUtilityTest::deliversEveryInstanceInFileOrder()
{
    QList<quint32> seqs;
    QList<double> lats;
    QString error = QStringLiteral("stale");
    const bool ok = iterate(cameraLog(), "camera_capture", [&](const ulog_cpp::TypedDataView &sample) {
        seqs.append(sample["seq"].as<quint32>());
        lats.append(sample["lat"].as<double>());
        return false; // does not stop the walk
    }, error);
    QVERIFY(ok);
    QVERIFY(error.isEmpty());
    QCOMPARE(seqs, QList<quint32>({1, 100, 2}));
    QCOMPARE(lats, QList<double>({47.1, 47.2, 47.3}));
}

void PX4ULogUtilityTest::nameMustMatchExactly()
{
    int samples = 0;
    QString error;
    QVERIFY(iterate(cameraLog(), "Camera_Capture", [&](const ulog_cpp::TypedDataView &) { return ++samples > 0; }, error));
    QCOMPARE(samples, 0);
    QVERIFY(error.isEmpty());
}

void PX4ULogUtilityTest::missingFieldSkipsOnlyThatSample()
{
    int calls = 0;
    QList<quint32> seqs;
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to parse \"camera_capture\" : Field not found: altitude"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to parse \"camera_capture\" : Field not found: altitude"));
    QVERIFY(iterate(cameraLog(), "camera_capture", [&](const ulog_cpp::TypedDataView &sample) {
        if (++calls != 2) {
            sample["altitude"];
        }
        seqs.append(sample["seq"].as<quint32>());
        return true;
    }, error));
    QCOMPARE(calls, 3);
    QCOMPARE(seqs, QList<quint32>({100}));
}

void PX4ULogUtilityTest::results_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    const QByteArray header = ULogWriter().header().bytes();
    QTest::newRow("header only") << header << false << "Could not parse ULog header";
    QTest::newRow("header and 1 byte") << header + "F" << false << "Could not parse ULog";
    QTest::newRow("header and 42 bytes") << header + QByteArray(42, 'F') << false << "Could not parse ULog";
    QTest::newRow("15 bytes") << header.left(15) << false << "Could not parse ULog";
    QTest::newRow("empty") << QByteArray() << false << "Could not parse ULog";
    QTest::newRow("definitions never end") << ULogWriter().start().format("a:uint8_t x;").bytes() << false
                                           << "Could not parse ULog header";
    QTest::newRow("two corruptions: one text")
        << ULogWriter().start().logging('6', 0, "x").raw(QByteArray(3, '\0')).dropout(1).raw(QByteArray(3, '\0')).dropout(2).bytes()
        << true << "Message corruption detected";
    QTest::newRow("appended data goes on")
        << ULogWriter().header().flagBits(1, 99).logging('6', 0, "x").bytes() << true
        << "File contains appended offsets - this is not supported";
}

void PX4ULogUtilityTest::results()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QString text;
    QCOMPARE(iterate(log, "camera_capture", [](const ulog_cpp::TypedDataView &) { return true; }, text), ok);
    QCOMPARE(text, error);
}

void PX4ULogUtilityTest::nestedFieldCostsTheSubscription()
{
    // The kept format cannot resolve its nested field against itself alone: the message that
    // ends the definitions is taken for corrupt, and with it the subscription it carried.
    ULogWriter writer;
    writer.start();
    writer.format("inner:uint8_t a;");
    writer.format("camera_capture:uint64_t timestamp;inner in;");
    writer.subscribe(0, 1, "camera_capture");
    writer.subscribe(0, 2, "camera_capture");
    writer.data(1, QByteArray(9, '\1'));
    writer.data(2, QByteArray(9, '\2'));
    QList<quint64> stamps;
    QString error;
    QVERIFY(iterate(writer.bytes(), "camera_capture", [&](const ulog_cpp::TypedDataView &sample) {
        stamps.append(sample["timestamp"].as<quint64>());
        return true;
    }, error));
    QCOMPARE(error, QStringLiteral("Message corruption detected"));
    QCOMPARE(stamps, QList<quint64>({0x0202020202020202ULL}));
}

QTEST_GUILESS_MAIN(PX4ULogUtilityTest)
#include "PX4ULogUtilityTest.moc"
