#include "TerrainTile.h"
#include "TerrainTileCopernicus.h"

#include <QtCore/QDataStream>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

namespace {

QJsonObject reply(const QJsonArray &carpet, const QJsonObject &stats = {{"min", 400}, {"max", 420}, {"avg", 410.5}})
{
    const QJsonObject bounds{{"sw", QJsonArray{47.0, 8.0}}, {"ne", QJsonArray{47.01, 8.01}}};
    return QJsonObject{{"status", "success"},
                       {"data", QJsonObject{{"bounds", bounds}, {"stats", stats}, {"carpet", carpet}}}};
}

QByteArray bytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The reply with one key of "data" (or of an object inside it) replaced.
QByteArray withData(const QString &key, const QJsonValue &value, const QString &inner = QString())
{
    QJsonObject root = reply({QJsonArray{400, 401.7}, QJsonArray{419, 420}});
    QJsonObject data = root["data"].toObject();
    if (inner.isEmpty()) {
        if (value.isUndefined()) {
            data.remove(key);
        } else {
            data[key] = value;
        }
    } else {
        QJsonObject object = data[inner].toObject();
        object[key] = value;
        data[inner] = object;
    }
    root["data"] = data;
    return bytes(root);
}

int16_t gridValue(const QByteArray &tile, int index)
{
    QDataStream stream(tile.mid(TerrainTile::kHeaderSize + 2 * index, 2));
    stream.setByteOrder(QDataStream::LittleEndian);
    qint16 value = 0;
    stream >> value;
    return value;
}

int16_t headerShort(const QByteArray &tile, int offset)
{
    QDataStream stream(tile.mid(offset, 2));
    stream.setByteOrder(QDataStream::LittleEndian);
    qint16 value = 0;
    stream >> value;
    return value;
}

} // namespace

class TerrainTileCopernicusTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void heightsAndStatistics();
    void rejected_data();
    void rejected();
    void sizes();
    void gzipReply();
    void elevationAtCoordinate();
};

// Written field by field here, independent of the converter and of TerrainTile::serialize.
void TerrainTileCopernicusTest::workedExample()
{
    QByteArray expected;
    QDataStream out(&expected, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << 47.0 << 8.0 << 47.01 << 8.01 << qint16(400) << qint16(420) << 410.5 << qint16(2) << qint16(2)
        << qint16(400) << qint16(401) << qint16(419) << qint16(420);
    QCOMPARE(expected.size(), 56);

    const QByteArray tile =
        TerrainTileCopernicus::serializeFromData(bytes(reply({QJsonArray{400, 401.7}, QJsonArray{419, 420}})));
    QCOMPARE(tile, expected);
}

void TerrainTileCopernicusTest::heightsAndStatistics()
{
    const QByteArray tile = TerrainTileCopernicus::serializeFromData(
        bytes(reply({QJsonArray{12.9, -3.7, 7}, QJsonArray{1, 2, 3, 99}}, {{"min", 400.5}, {"max", 420.0}, {"avg", 1}})));
    QCOMPARE(tile.size(), 48 + 2 * 6);
    // Truncated towards zero; the extra value of a longer row is ignored.
    QCOMPARE(gridValue(tile, 0), int16_t(12));
    QCOMPARE(gridValue(tile, 1), int16_t(-3));
    QCOMPARE(gridValue(tile, 5), int16_t(3));
    // A minimum that is not a whole number reads 0; 420.0 is whole.
    QCOMPARE(headerShort(tile, 32), int16_t(0));
    QCOMPARE(headerShort(tile, 34), int16_t(420));
}

void TerrainTileCopernicusTest::rejected_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("warning");

    QJsonObject capital = reply({QJsonArray{1}});
    capital["status"] = "Success";
    QTest::newRow("status Success") << bytes(capital) << "Invalid terrain tile.";
    QTest::newRow("no stats") << withData("stats", QJsonValue::Undefined) << "Error in reading json: .*stats";
    QTest::newRow("short sw") << withData("sw", QJsonArray{47.0}, "bounds") << "Incomplete bounding location";
    QTest::newRow("stats not numbers") << withData("avg", "high", "stats") << "Error in reading json: .*avg";
    QTest::newRow("empty carpet") << withData("carpet", QJsonArray{}) << "Empty carpet array in terrain data";
    QTest::newRow("empty first row") << withData("carpet", QJsonArray{QJsonValue(QJsonArray{})})
                                     << "Empty first row in carpet array";
    QTest::newRow("short second row") << withData("carpet", QJsonArray{QJsonArray{1, 2}, QJsonArray{3}}) << "";
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << "Terrain tile json doc parse error";
    QTest::newRow("top-level array") << QByteArray("[1,2]") << "Terrain tile json doc is no object";
    QTest::newRow("no data") << bytes(QJsonObject{{"status", "success"}}) << "Error in reading json: .*data";
    QTest::newRow("empty") << QByteArray() << "Terrain tile json doc parse error";

    // More rows than the 16-bit header can hold: refused before anything is allocated.
    QJsonArray tall;
    for (int i = 0; i < 40000; ++i) {
        tall.append(QJsonArray{1});
    }
    QTest::newRow("40000 rows") << withData("carpet", tall) << "Carpet exceeds grid size limits:";
}

void TerrainTileCopernicusTest::rejected()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    QVERIFY(TerrainTileCopernicus::serializeFromData(data).isEmpty());
}

void TerrainTileCopernicusTest::sizes()
{
    const QJsonArray row{1, 2, 3, 4};
    QCOMPARE(TerrainTileCopernicus::serializeFromData(bytes(reply({row, row, row}))).size(), 72);
    QJsonArray wide;
    for (int i = 0; i < 10000; ++i) {
        wide.append(i % 100);
    }
    QCOMPARE(TerrainTileCopernicus::serializeFromData(bytes(reply(QJsonArray{QJsonValue(wide)}))).size(), 48 + 2 * 10000);
}

void TerrainTileCopernicusTest::gzipReply()
{
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    if (gzip.isEmpty()) {
        QSKIP("gzip is not installed");
    }
    const QByteArray plain = bytes(reply({QJsonArray{400, 401.7}, QJsonArray{419, 420}}));
    QProcess process;
    process.start(gzip, {QStringLiteral("-c")});
    QVERIFY(process.waitForStarted());
    process.write(plain);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    const QByteArray compressed = process.readAllStandardOutput();
    QVERIFY(compressed.startsWith("\x1f\x8b"));
    QCOMPARE(TerrainTileCopernicus::serializeFromData(compressed), TerrainTileCopernicus::serializeFromData(plain));
}

void TerrainTileCopernicusTest::elevationAtCoordinate()
{
    const TerrainTile tile(
        TerrainTileCopernicus::serializeFromData(bytes(reply({QJsonArray{400, 401.7}, QJsonArray{419, 420}}))));
    QVERIFY(tile.isValid());
    QCOMPARE(tile.elevation(QGeoCoordinate(47.001, 8.006)), 401.0);
    QCOMPARE(tile.elevation(QGeoCoordinate(47.006, 8.001)), 419.0);
}

QTEST_GUILESS_MAIN(TerrainTileCopernicusTest)
#include "TerrainTileCopernicusTest.moc"
