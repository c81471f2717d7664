#include "Fact.h"
#include "MerovoSettings.h"
#include "MerovoTerminalModel.h"
#include "SettingsManager.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class MerovoTerminalModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SettingsManager::instance()->init(); }
    void inventoryRows_data();
    void inventoryRows();
    void filterHidesOfflineTerminals();
    void eventsChangeRowsInPlace();
};

namespace {
QJsonArray terminalModelArray(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}
} // namespace

void MerovoTerminalModelTest::inventoryRows_data()
{
    QTest::addColumn<QByteArray>("tower");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    using M = MerovoTerminalModel;
    QTest::newRow("no is_online: offline") << QByteArray(R"({"id":"t"})") << int(M::OnlineRole) << QVariant(false);
    QTest::newRow("active from second key") << QByteArray(R"({"id":"t","active":true})") << int(M::ActiveRole) << QVariant(true);
    QTest::newRow("date with ms") << QByteArray(R"({"id":"t","disconnected_at":"2026-03-01T09:00:00.250Z"})")
                                  << int(M::DisconnectedAtRole)
                                  << QVariant(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0, 250), Qt::UTC));
    QTest::newRow("date without ms") << QByteArray(R"({"id":"t","disconnected_at":"2026-03-01T09:00:00Z"})")
                                     << int(M::DisconnectedAtRole)
                                     << QVariant(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0), Qt::UTC));
    QTest::newRow("date as number is invalid") << QByteArray(R"({"id":"t","disconnected_at":5})") << int(M::DisconnectedAtRole)
                                               << QVariant(QDateTime());
    QTest::newRow("version inside software") << QByteArray(R"({"id":"t","software":{"version":"2.1"}})")
                                             << int(M::SoftwareVersionRole) << QVariant(QStringLiteral("2.1"));
    QTest::newRow("teams mixed") << QByteArray(R"({"id":"t","teams":[{"_id":"a"},"b",3,{"id":"c"},""]})") << int(M::TeamIdsRole)
                                 << QVariant(QStringList{"a", "b", "c"});
    QTest::newRow("control state null is present") << QByteArray(R"({"id":"t","userControl":null,"controlState":{"x":1}})")
                                                   << int(M::ControlStateRole) << QVariant::fromValue(nullptr);
}

void MerovoTerminalModelTest::inventoryRows()
{
    QFETCH(QByteArray, tower);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    MerovoTerminalModel model;
    model.populateFromTowers(terminalModelArray("[1, " + tower + ", \"x\"]"));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), role), expected);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole), QVariant());
    QCOMPARE(model.roleNames().size(), 13);
}

void MerovoTerminalModelTest::filterHidesOfflineTerminals()
{
    Fact *show = SettingsManager::instance()->merovoSettings()->showOfflineTerminals();
    show->setRawValue(true);
    MerovoTerminalModel model;
    model.populateFromTowers(terminalModelArray(R"([{"id":"a","is_online":true},{"id":"b"}])"));
    QAbstractItemModel *filtered = model.filteredModel();
    QCOMPARE(filtered->rowCount(), 2);

    model.setViewPermission(false);
    QCOMPARE(filtered->rowCount(), 1);
    QCOMPARE(filtered->index(0, 0).data(MerovoTerminalModel::TowerIdRole).toString(), QStringLiteral("a"));

    model.setViewPermission(true);
    show->setRawValue(false);
    QCOMPARE(filtered->rowCount(), 1);
    show->setRawValue(true);
    QCOMPARE(filtered->rowCount(), 2);
}

void MerovoTerminalModelTest::eventsChangeRowsInPlace()
{
    MerovoTerminalModel model;
    model.populateFromTowers(terminalModelArray(
        R"([{"id":"a","is_online":true},{"id":"b","disconnected_at":"2026-03-01T09:00:00Z","software_version":"1"}])"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Already online without a disconnection time: nothing to say.
    model.handleTowerNew(QJsonObject{{"tower_id", "a"}});
    QCOMPARE(changed.count(), 0);
    // Unknown terminals are not added.
    model.handleTowerNew(QJsonObject{{"tower_id", "zzz"}});
    QCOMPARE(model.rowCount(), 2);

    model.handleTowerNew(QJsonObject{{"tower_id", "b"}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(),
             (QList<int>{MerovoTerminalModel::OnlineRole, MerovoTerminalModel::DisconnectedAtRole}));
    QVERIFY(!model.data(model.index(1), MerovoTerminalModel::DisconnectedAtRole).toDateTime().isValid());

    // The id at the top level instead of inside "tower" is not this event's shape.
    model.handleTowerDisconnect(QJsonObject{{"tower_id", "a"}});
    QCOMPARE(changed.count(), 1);
    model.handleTowerDisconnect(QJsonObject{{"tower", QJsonObject{{"tower_id", "a"}}}});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.data(model.index(0), MerovoTerminalModel::OnlineRole), QVariant(false));
    QVERIFY(model.data(model.index(0), MerovoTerminalModel::DisconnectedAtRole).toDateTime().isValid());

    // Only the streams change: kept, but no row change.
    const QJsonArray streams{QJsonObject{{"suffix", "ir"}}};
    const QJsonObject settings{{"additionalVideoStreams", streams}};
    model.handleTowerUpdated(QJsonObject{{"tower_id", "b"}, {"tower", QJsonObject{{"settings", settings}}}});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.findTerminal("b")->additionalVideoStreams.size(), 1);
    model.handleTowerUpdated(QJsonObject{{"tower_id", "b"}, {"tower", QJsonObject{{"software_version", "2"}}}});
    QCOMPARE(changed.count(), 3);
    QCOMPARE(model.data(model.index(1), MerovoTerminalModel::SoftwareVersionRole).toString(), QStringLiteral("2"));
    QVERIFY(!model.findTerminal(QString()));
}

QTEST_GUILESS_MAIN(MerovoTerminalModelTest)
#include "MerovoTerminalModelTest.moc"
