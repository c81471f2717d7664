// The camera records of both log formats: CAM records of DataFlash logs and camera_capture
// messages of ULog files, written by the log writers and read back into GeoTagData.
#include "DataFlashLogWriter.h"
// Two components have a DataFlashParser.h, and the tests of both build into one program.
#include "../../../src/AnalyzeView/GeoTag/DataFlashParser.h"
#include "ULogCameraParser.h"
#include "ULogWriter.h"

#include <QtTest/QTest>

#include <cmath>

namespace {

QList<GeoTagData> readCam(const QByteArray &log, bool expectOk, QString *error = nullptr)
{
    QList<GeoTagData> tags{GeoTagData()}; // a leftover that every call must clear
    QString text;
    const bool ok = DataFlashParser::getTagsFromLog(log.constData(), log.size(), tags, text);
    if (ok != expectOk) {
        qWarning() << "unexpected result" << ok << text;
    }
    if (error) {
        *error = text;
    }
    return tags;
}

QByteArray camLog(const std::function<void(DataFlashLogWriter &)> &records)
{
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    records(writer);
    return writer.bytes();
}

// A camera_capture log of the given captures, one subscription.
QByteArray captureLog(const QList<ULogWriter::CameraCapture> &captures, bool optional = true)
{
    ULogWriter writer;
    writer.start().cameraCaptureFormat(optional).subscribe(0, 7, "camera_capture");
    for (const auto &capture : captures) {
        writer.cameraCapture(7, capture, optional);
    }
    return writer.bytes();
}

bool readCaptures(const QByteArray &log, QList<GeoTagData> &tags, QString &error)
{
    tags = {GeoTagData()};
    return ULogParser::getTagsFromLog(log.constData(), log.size(), tags, error);
}

} // namespace

class GeoTagLogReadersTest : public QObject
{
    Q_OBJECT

private slots:
    void camRecordsInLogOrder();
    void camFailures_data();
    void camFailures();
    void camAltitudeFallback();
    void camAttitude_data();
    void camAttitude();
    void capturesInFileOrder();
    void captureLongitudeWrap_data();
    void captureLongitudeWrap();
    void captureOptionalFieldsAbsent();
    void captureMissingMandatoryField();
};

void GeoTagLogReadersTest::camRecordsInLogOrder()
{
    const QByteArray log = camLog([](DataFlashLogWriter &w) {
        w.camera(1999999, 4, 47.3977420, 8.5455940, 488.25);
        w.record(1, {qulonglong(2000000), QByteArray("ArduCopter V4.5.0")});
        w.camera(2000000, 4, -35.3632622, 149.1652375, 584.0); // same image number: still two records
        w.camera(3000000, 5, 95.0, 8.5, 500.0);                 // latitude out of range: dropped
    });
    const QList<GeoTagData> tags = readCam(log, true);
    QCOMPARE(tags.size(), 2);
    QCOMPARE(tags[0].timestamp, 1);
    QCOMPARE(tags[1].timestamp, 2);
    QCOMPARE(tags[0].imageSequence, 4u);
    QCOMPARE(tags[1].imageSequence, 4u);
    QVERIFY(std::abs(tags[0].coordinate.latitude() - 47.397742) < 1e-7);
    QVERIFY(std::abs(tags[1].coordinate.longitude() - 149.1652375) < 1e-7);
    QCOMPARE(tags[0].coordinate.altitude(), 488.25);
    for (const GeoTagData &tag : tags) {
        QCOMPARE(tag.captureResult, int8_t(1));
        QCOMPARE(tag.timestampUtc, 0);
        QCOMPARE(tag.groundDistance, 0.0f);
    }
}

void GeoTagLogReadersTest::camFailures_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("error");

    QTest::newRow("two bytes") << QByteArray("\xA3\x95", 2) << "Invalid DataFlash log format";
    QTest::newRow("wrong second byte") << QByteArray("\xA3\x96\x80", 3).append(QByteArray(100, '\0'))
                                       << "Invalid DataFlash log format";
    DataFlashLogWriter noFmt;
    noFmt.raw(QByteArray("\xA3\x95\x05", 3)).raw(QByteArray(40, '\0'));
    QTest::newRow("no formats") << noFmt.bytes() << "No message formats found in log";
    DataFlashLogWriter cam2;
    cam2.standardFormats().fmt(9, "CAM2", "QLL", "TimeUS,Lat,Lng").record(9, {qulonglong(1), 1, 1});
    QTest::newRow("only CAM2") << cam2.bytes() << "No CAM (camera) messages found in log";
    QTest::newRow("no CAM records") << camLog([](DataFlashLogWriter &) {}) << "No valid camera capture events found in log";
    QTest::newRow("only latitude 95") << camLog([](DataFlashLogWriter &w) { w.camera(1000000, 1, 95.0, 8.0, 1.0); })
                                      << "No valid camera capture events found in log";
}

void GeoTagLogReadersTest::camFailures()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, error);
    QString text;
    QVERIFY(readCam(log, false, &text).isEmpty());
    QCOMPARE(text, error);
}

void GeoTagLogReadersTest::camAltitudeFallback()
{
    DataFlashLogWriter writer;
    writer.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    writer.fmt(9, "CAM", "QLLd", "TimeUS,Lat,Lng,GPSAlt");
    writer.fmt(10, "CAM", "Qf", "TimeUS,Alt"); // a second CAM type: only the first is read
    writer.fmt(11, "XCAM", "Qf", "TimeUS,Alt");
    writer.record(9, {qulonglong(5000000), 471000000, 85000000, 512.3});
    QList<GeoTagData> tags = readCam(writer.bytes(), true);
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].coordinate.altitude(), 512.3);
    QCOMPARE(tags[0].coordinate.latitude(), 47.1);

    DataFlashLogWriter noPosition;
    noPosition.fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
    noPosition.fmt(9, "CAM", "QH", "TimeUS,Img");
    noPosition.record(9, {qulonglong(5000000), 3});
    tags = readCam(noPosition.bytes(), true);
    QCOMPARE(tags.size(), 1); // no Lat and Lng columns: kept at 0, 0, altitude 0
    QCOMPARE(tags[0].coordinate, QGeoCoordinate(0.0, 0.0, 0.0));
}

void GeoTagLogReadersTest::camAttitude_data()
{
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("yaw");
    QTest::addColumn<QQuaternion>("expected");
    const float h = 0.70710678f;
    QTest::newRow("level") << 0.0 << 0.0 << 0.0 << QQuaternion(1, 0, 0, 0);
    QTest::newRow("yaw 90") << 0.0 << 0.0 << 90.0 << QQuaternion(h, 0, 0, h);
    QTest::newRow("roll 90") << 90.0 << 0.0 << 0.0 << QQuaternion(h, h, 0, 0);
    QTest::newRow("pitch 90") << 0.0 << 90.0 << 0.0 << QQuaternion(h, 0, h, 0);
}

void GeoTagLogReadersTest::camAttitude()
{
    QFETCH(double, roll);
    QFETCH(double, pitch);
    QFETCH(double, yaw);
    QFETCH(QQuaternion, expected);
    const QList<GeoTagData> tags =
        readCam(camLog([&](DataFlashLogWriter &w) { w.camera(1000000, 1, 47.0, 8.0, 400.0, roll, pitch, yaw); }), true);
    QCOMPARE(tags.size(), 1);
    const QQuaternion q = tags[0].attitude;
    QVERIFY2(std::abs(q.scalar() - expected.scalar()) < 1e-6f && std::abs(q.x() - expected.x()) < 1e-6f
                 && std::abs(q.y() - expected.y()) < 1e-6f && std::abs(q.z() - expected.z()) < 1e-6f,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(q.scalar()).arg(q.x()).arg(q.y()).arg(q.z())));
}

void GeoTagLogReadersTest::capturesInFileOrder()
{
    ULogWriter::CameraCapture a;
    a.timestampUs = 2500000;
    a.timestampUtcUs = 1700000000999999ULL;
    a.seq = 1;
    a.lat = 47.1;
    a.lon = 8.5;
    a.alt = 420.5f;
    a.groundDistance = 55.25f;
    a.q[0] = 0.7071f;
    a.q[1] = 0.0f;
    a.q[3] = 0.7071f;
    ULogWriter::CameraCapture b = a;
    b.seq = 2;
    b.result = 0;
    ULogWriter::CameraCapture c = a;
    c.seq = 3;
    c.result = -1;

    QList<GeoTagData> tags;
    QString error;
    QVERIFY2(readCaptures(captureLog({a, b, c}), tags, error), qPrintable(error));
    QCOMPARE(tags.size(), 3);
    QCOMPARE(tags[0].imageSequence, 1u);
    QCOMPARE(tags[2].imageSequence, 3u);
    QCOMPARE(tags[0].timestamp, 2);
    QCOMPARE(tags[0].timestampUtc, 1700000000);
    QCOMPARE(tags[0].groundDistance, 55.25f);
    QCOMPARE(tags[0].coordinate, QGeoCoordinate(47.1, 8.5, 420.5));
    QCOMPARE(tags[0].attitude, QQuaternion(0.7071f, 0.0f, 0.0f, 0.7071f)); // not normalised
    QCOMPARE(tags[0].captureResult, int8_t(1));
    QCOMPARE(tags[1].captureResult, int8_t(0));
    QCOMPARE(tags[2].captureResult, int8_t(-1));
}

void GeoTagLogReadersTest::captureLongitudeWrap_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("valid");
    QTest::newRow("180") << 180.0 << -180.0 << true;
    QTest::newRow("190") << 190.0 << -170.0 << true;
    QTest::newRow("-190") << -190.0 << -190.0 << false;
    QTest::newRow("8.5") << 8.5 << 8.5 << true;
}

void GeoTagLogReadersTest::captureLongitudeWrap()
{
    QFETCH(double, lon);
    QFETCH(double, expected);
    QFETCH(bool, valid);
    ULogWriter::CameraCapture capture;
    capture.lat = 10.0;
    capture.lon = lon;
    QList<GeoTagData> tags;
    QString error;
    QVERIFY(readCaptures(captureLog({capture}), tags, error)); // kept even when invalid
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].coordinate.isValid(), valid);
    if (valid) {
        QCOMPARE(tags[0].coordinate.longitude(), expected);
    }
}

void GeoTagLogReadersTest::captureOptionalFieldsAbsent()
{
    ULogWriter::CameraCapture capture;
    capture.timestampUs = 7000000;
    capture.seq = 9;
    capture.lat = -35.5;
    capture.lon = 149.25;
    capture.alt = 600.0f;
    capture.result = 0; // not written without the optional fields
    QList<GeoTagData> tags;
    QString error;
    QVERIFY2(readCaptures(captureLog({capture}, false), tags, error), qPrintable(error));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags[0].timestampUtc, 0);
    QCOMPARE(tags[0].groundDistance, 0.0f);
    QCOMPARE(tags[0].attitude, QQuaternion());
    QCOMPARE(tags[0].captureResult, int8_t(1));
    QCOMPARE(tags[0].coordinate, QGeoCoordinate(-35.5, 149.25, 600.0));
}

void GeoTagLogReadersTest::captureMissingMandatoryField()
{
    ULogWriter noLat;
    noLat.start().format("camera_capture:uint64_t timestamp;uint32_t seq;double lon;float alt;");
    noLat.subscribe(0, 1, "camera_capture").data(1, ULogWriter::le<quint64>(1) + ULogWriter::le<quint32>(1)
                                                        + ULogWriter::le<double>(8.0) + ULogWriter::le<float>(1.0f));
    QList<GeoTagData> tags;
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Field not found: lat"));
    QVERIFY(!readCaptures(noLat.bytes(), tags, error));
    QCOMPARE(error, QStringLiteral("Could not detect camera_capture packets in ULog"));
    QVERIFY(tags.isEmpty());

    ULogWriter other;
    other.start().format("vehicle_status:uint64_t timestamp;uint8_t nav_state;").subscribe(0, 1, "vehicle_status");
    QVERIFY(!readCaptures(other.bytes(), tags, error));
    QCOMPARE(error, QStringLiteral("Could not detect camera_capture packets in ULog"));

    const QByteArray notULog("not a log at all");
    QVERIFY(!readCaptures(notULog, tags, error));
    QVERIFY(tags.isEmpty());
    QVERIFY(error.startsWith(QStringLiteral("Could not parse ULog")));
}

QTEST_GUILESS_MAIN(GeoTagLogReadersTest)
#include "GeoTagLogReadersTest.moc"
