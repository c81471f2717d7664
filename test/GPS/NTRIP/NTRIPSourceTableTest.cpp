#include "LoopbackCaster.h"
#include "NTRIPSourceTableController.h"
#include "NTRIPSourceTableModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using FetchStatus = NTRIPSourceTableController::FetchStatus;

// A caster's mountpoints: the table parsed and sorted, and fetched once a minute at most.
class NTRIPSourceTableTest : public QObject
{
    Q_OBJECT

private slots:
    void parseRows();
    void sortByDistance();
    void oneRequestAndCache();
    void failures_data();
    void failures();
    void invalidConfig();
};

namespace {

QByteArray strRow(const QByteArray &mountpoint, const QByteArray &lat, const QByteArray &lon, int extra = 0)
{
    QByteArray row = "STR;" + mountpoint + ";id;RTCM 3;1005;2;GPS;NET;CHE;" + lat + ";" + lon + ";1;0;gen;none;B;N;9600";
    for (int i = 0; i < extra; ++i) {
        row += ";x";
    }
    return row + "\r\n";
}

NTRIPTransportConfig casterConfig(const LoopbackCaster &caster)
{
    NTRIPTransportConfig c;
    c.host = QStringLiteral("127.0.0.1");
    c.port = caster.port();
    return c;
}

} // namespace

void NTRIPSourceTableTest::parseRows()
{
    NTRIPSourceTableModel model;
    QSignalSpy count(&model, &NTRIPSourceTableModel::countChanged);
    model.parseSourceTable(QString::fromUtf8(
        "CAS;caster;2101;x\r\n"
        "STR;short;id;RTCM 3;1005;2;GPS;NET;CHE;47;8;1;0;gen;none;B;N\r\n" // 17 fields
        + strRow("long", "47", "8", 1) + "str;lower;id;RTCM 3;d;x;GPS;NET;CHE;95;abc;01;1;gen;none;B;y;fast\r\n"
        "ENDSOURCETABLE\r\n" + strRow("after", "1", "1")));
    QCOMPARE(count.count(), 1);
    QCOMPARE(model.count(), 3);
    const QList<NTRIPMountpointEntry> &e = model.entries();
    QCOMPARE(e.at(0).mountpoint, QStringLiteral("long"));
    QCOMPARE(e.at(0).bitrate, 9600);
    QVERIFY(e.at(0).nmea);
    QCOMPARE(e.at(1).mountpoint, QStringLiteral("lower"));
    QCOMPARE(e.at(1).latitude, 0.0);
    QCOMPARE(e.at(1).longitude, 0.0);
    QCOMPARE(e.at(1).carrier, 0);
    QVERIFY(!e.at(1).nmea);
    QVERIFY(!e.at(1).fee);
    QCOMPARE(e.at(1).bitrate, 0);
    QCOMPARE(e.at(2).mountpoint, QStringLiteral("after"));
    QCOMPARE(model.roleNames().size(), 18);
    QCOMPARE(model.data(model.index(0), NTRIPSourceTableModel::MountpointRole).toString(), QStringLiteral("long"));
    QCOMPARE(model.data(model.index(0), NTRIPSourceTableModel::DistanceKmRole).toDouble(), -1.0);
}

void NTRIPSourceTableTest::sortByDistance()
{
    NTRIPSourceTableModel model;
    model.parseSourceTable(QString::fromUtf8(strRow("unknownA", "0", "0") + strRow("far", "50", "8")
                                             + strRow("nearA", "47.1", "8") + strRow("unknownB", "x", "0")
                                             + strRow("nearB", "47.1", "8")));
    model.updateDistances(QGeoCoordinate());
    QCOMPARE(model.entries().first().mountpoint, QStringLiteral("unknownA"));
    model.updateDistances(QGeoCoordinate(47.0, 8.0));
    QStringList order;
    for (const NTRIPMountpointEntry &e : model.entries()) {
        order << e.mountpoint;
    }
    QCOMPARE(order, (QStringList{"nearA", "nearB", "far", "unknownA", "unknownB"}));
    QVERIFY(qAbs(model.entries().first().distanceKm - 11.1) < 0.1);
}

void NTRIPSourceTableTest::oneRequestAndCache()
{
    LoopbackCaster caster;
    caster.setMountpoints({QStringLiteral("FAR"), QStringLiteral("NEAR")});
    QVERIFY(caster.listen());
    NTRIPSourceTableController controller;
    QSignalSpy status(&controller, &NTRIPSourceTableController::fetchStatusChanged);
    const NTRIPTransportConfig c = casterConfig(caster);
    controller.fetch(c, QGeoCoordinate(48.4, 8.54));
    controller.fetch(c, QGeoCoordinate(48.4, 8.54));
    QTRY_COMPARE(controller.fetchStatus(), FetchStatus::Success);
    QCOMPARE(caster.requests().size(), 1);
    QVERIFY(caster.requests().first().startsWith("GET / HTTP/1.1\r\n"));
    QVERIFY(caster.requests().first().contains("Ntrip-Version: Ntrip/2.0\r\n"));
    // The second table row (48.40) is nearest.
    QCOMPARE(controller.model()->entries().first().mountpoint, QStringLiteral("NEAR"));

    status.clear();
    controller.fetch(c, QGeoCoordinate(47.4, 8.54));
    QCOMPARE(status.count(), 1);
    QCOMPARE(controller.fetchStatus(), FetchStatus::Success);
    QCOMPARE(caster.requests().size(), 1);
    QCOMPARE(controller.model()->entries().first().mountpoint, QStringLiteral("NEAR"));

    NTRIPTransportConfig other = c;
    other.username = QStringLiteral("someone");
    QSignalSpy plaintext(&controller, &NTRIPSourceTableController::plaintextCredentialsWarning);
    controller.fetch(other, QGeoCoordinate());
    QCOMPARE(plaintext.count(), 1);
    QTRY_COMPARE(controller.fetchStatus(), FetchStatus::Success);
    QCOMPARE(caster.requests().size(), 2);
    QVERIFY(caster.requests().last().contains("Authorization: Basic "));
}

void NTRIPSourceTableTest::failures_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("error");
    QTest::newRow("html page") << QByteArray("<html>busy</html>")
                               << QStringLiteral("Response does not contain a valid source table");
    QTest::newRow("over 8 MiB") << QByteArray(9 * 1024 * 1024, ';') + "ENDSOURCETABLE\r\n"
                                << QStringLiteral("Source table too large (exceeds 8 MB)");
}

void NTRIPSourceTableTest::failures()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, error);
    LoopbackCaster caster;
    QVERIFY(caster.listen());
    NTRIPSourceTableController controller;
    controller.fetch(casterConfig(caster), QGeoCoordinate());
    QTRY_COMPARE(controller.fetchStatus(), FetchStatus::Success);
    QCOMPARE(controller.model()->count(), 0);

    caster.setMountpoints({QStringLiteral("A")});
    caster.setSourceTable(table);
    NTRIPTransportConfig other = casterConfig(caster);
    other.username = QStringLiteral("u");
    controller.fetch(other, QGeoCoordinate());
    QTRY_COMPARE(controller.fetchStatus(), FetchStatus::Error);
    QCOMPARE(controller.fetchError(), error);
    QCOMPARE(controller.model()->count(), 0);
}

void NTRIPSourceTableTest::invalidConfig()
{
    NTRIPSourceTableController controller;
    QSignalSpy errorSpy(&controller, &NTRIPSourceTableController::fetchErrorChanged);
    controller.fetch(NTRIPTransportConfig(), QGeoCoordinate());
    QCOMPARE(controller.fetchStatus(), FetchStatus::Error);
    QCOMPARE(controller.fetchError(), QStringLiteral("No host address"));
    QCOMPARE(errorSpy.count(), 1);
}

QTEST_GUILESS_MAIN(NTRIPSourceTableTest)
#include "NTRIPSourceTableTest.moc"
