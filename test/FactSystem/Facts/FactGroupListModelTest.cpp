#include "FactGroup.h"
#include "FactGroupListModel.h"
#include "SettingsManager.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
mavlink_message_t makeBatteryStatus(uint8_t id)
{
    mavlink_battery_status_t batteryStatus {};
    batteryStatus.id = id;
    mavlink_message_t message {};
    mavlink_msg_battery_status_encode(1, 1, &message, &batteryStatus);
    return message;
}

mavlink_message_t makeHeartbeat()
{
    mavlink_heartbeat_t heartbeat {};
    mavlink_message_t message {};
    mavlink_msg_heartbeat_encode(1, 1, &message, &heartbeat);
    return message;
}
} // namespace

class TestBatteryFactGroup : public FactGroupWithId
{
    Q_OBJECT

public:
    TestBatteryFactGroup(uint32_t id, const QString &metaDataFile)
        : FactGroupWithId(0, metaDataFile)
    {
        _idFact.setRawValue(id);
    }
};

// One group per battery id from BATTERY_STATUS; everything else is ignored.
class TestBatteryListModel : public FactGroupListModel
{
    Q_OBJECT

public:
    explicit TestBatteryListModel(const QString &metaDataFile)
        : FactGroupListModel(QStringLiteral("battery"))
        , _metaDataFile(metaDataFile)
    {
    }

    int createdCount = 0;

protected:
    bool _shouldHandleMessage(const mavlink_message_t &message, QList<uint32_t> &ids) const override
    {
        if (message.msgid != MAVLINK_MSG_ID_BATTERY_STATUS) {
            return false;
        }
        mavlink_battery_status_t batteryStatus;
        mavlink_msg_battery_status_decode(&message, &batteryStatus);
        ids.append(batteryStatus.id);
        return true;
    }

    FactGroupWithId *_createFactGroupWithId(uint32_t id) override
    {
        createdCount++;
        return new TestBatteryFactGroup(id, _metaDataFile);
    }

private:
    QString _metaDataFile;
};

class FactGroupListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createsGroupsById_data();
    void createsGroupsById();
    void ignoresOtherMessages();
    void ownsItsGroups();

private:
    QString _metaDataFile;
    QTemporaryDir _dir;
};

void FactGroupListModelTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    _metaDataFile = _dir.filePath(QStringLiteral("Battery.FactMetaData.json"));
    QFile file(_metaDataFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"J({ "version": 1, "fileType": "FactMetaData", "ZVR.MetaData.Facts": [
        { "name": "id", "type": "uint32", "shortDesc": "Battery id" } ] })J");
}

void FactGroupListModelTest::createsGroupsById_data()
{
    QTest::addColumn<QList<int>>("messageIds");
    QTest::addColumn<QList<int>>("insertedRows");
    QTest::addColumn<QList<int>>("listIds");
    QTest::addColumn<QStringList>("groupNames");

    QTest::newRow("out of order") << QList<int> { 3, 1, 2 } << QList<int> { 0, 0, 1 }
                                  << QList<int> { 1, 2, 3 } << QStringList { "battery1", "battery2", "battery3" };
    QTest::newRow("repeated ids found again") << QList<int> { 2, 2, 0, 2, 0 } << QList<int> { 0, 0 }
                                              << QList<int> { 0, 2 } << QStringList { "battery0", "battery2" };
    QTest::newRow("multi-digit ids") << QList<int> { 255, 10, 9 } << QList<int> { 0, 0, 0 }
                                     << QList<int> { 9, 10, 255 } << QStringList { "battery10", "battery255", "battery9" };
}

void FactGroupListModelTest::createsGroupsById()
{
    QFETCH(QList<int>, messageIds);
    QFETCH(QList<int>, insertedRows);
    QFETCH(QList<int>, listIds);
    QFETCH(QStringList, groupNames);

    FactGroup vehicle(0);
    TestBatteryListModel model(_metaDataFile);
    QSignalSpy insertSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy groupNamesSpy(&vehicle, &FactGroup::factGroupNamesChanged);

    QStringList namesAsAdded;
    connect(&vehicle, &FactGroup::factGroupNamesChanged, this, [&]() {
        // The newest name is the one not seen before.
        for (const QString &name : vehicle.factGroupNames()) {
            if (!namesAsAdded.contains(name)) {
                namesAsAdded.append(name);
            }
        }
    });

    QStringList expectedNamesAsAdded;
    for (const int id : messageIds) {
        model.handleMessageForFactGroupCreation(&vehicle, makeBatteryStatus(static_cast<uint8_t>(id)));
        const QString name = QStringLiteral("battery%1").arg(id);
        if (!expectedNamesAsAdded.contains(name)) {
            expectedNamesAsAdded.append(name);
        }
    }

    QList<int> rows;
    for (const QList<QVariant> &args : std::as_const(insertSpy)) {
        QCOMPARE(args.at(1).toInt(), args.at(2).toInt()); // one row at a time
        rows.append(args.at(1).toInt());
    }
    QCOMPARE(rows, insertedRows);
    QCOMPARE(model.createdCount, listIds.count());

    QList<int> ids;
    for (int row = 0; row < model.count(); row++) {
        FactGroupWithId *group = model.value<FactGroupWithId>(row);
        QVERIFY(group);
        ids.append(group->id()->rawValue().toInt());
        QCOMPARE(vehicle.getFactGroup(QStringLiteral("battery%1").arg(ids.last())), group);
        QCOMPARE(group->id()->shortDescription(), QStringLiteral("Battery id"));
    }
    QCOMPARE(ids, listIds);
    QCOMPARE(vehicle.factGroupNames(), groupNames);
    QCOMPARE(groupNamesSpy.count(), listIds.count());
    QCOMPARE(namesAsAdded, expectedNamesAsAdded);
}

void FactGroupListModelTest::ignoresOtherMessages()
{
    FactGroup vehicle(0);
    TestBatteryListModel model(_metaDataFile);
    QSignalSpy groupNamesSpy(&vehicle, &FactGroup::factGroupNamesChanged);

    model.handleMessageForFactGroupCreation(&vehicle, makeHeartbeat());
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.createdCount, 0);
    QVERIFY(vehicle.factGroupNames().isEmpty());
    QCOMPARE(groupNamesSpy.count(), 0);
}

void FactGroupListModelTest::ownsItsGroups()
{
    FactGroup vehicle(0);
    auto *model = new TestBatteryListModel(_metaDataFile);
    model->handleMessageForFactGroupCreation(&vehicle, makeBatteryStatus(4));
    QPointer<QObject> group = model->get(0);
    QVERIFY(group);
    QCOMPARE(QQmlEngine::objectOwnership(group), QQmlEngine::CppOwnership);
    delete model;
    QVERIFY(group.isNull());
}

QTEST_GUILESS_MAIN(FactGroupListModelTest)
#include "FactGroupListModelTest.moc"
