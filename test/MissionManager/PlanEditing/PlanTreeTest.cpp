#include "PlanTestSupport.h"

#include "FlightPathSegment.h"
#include "QmlObjectTreeModel.h"
#include "RallyPoint.h"
#include "RallyPointController.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

QString s_planTreeNodeType(QmlObjectTreeModel *tree, const QModelIndex &index)
{
    return tree->data(index, QmlObjectTreeModel::NodeTypeRole).toString();
}

QStringList s_planTreeChildTypes(QmlObjectTreeModel *tree, const QModelIndex &parent)
{
    QStringList types;
    for (int row = 0; row < tree->rowCount(parent); ++row) {
        types.append(s_planTreeNodeType(tree, tree->index(row, 0, parent)));
    }
    return types;
}

QList<QObject *> s_planTreeChildObjects(QmlObjectTreeModel *tree, const QModelIndex &parent)
{
    QList<QObject *> objects;
    for (int row = 0; row < tree->rowCount(parent); ++row) {
        objects.append(tree->getObject(tree->index(row, 0, parent)));
    }
    return objects;
}

} // namespace

// The plan view's tree of the whole plan: fixed groups, the mission's items and the rally
// points, kept in step with their lists.
class PlanTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupsAfterStart();
    void missionBranchFollowsInsertAndRemove();
    void rallyBranchSwapsPlaceholder();
    void replacedMissionRebuildsOnlyItsBranch();

private:
    MissionController *_mission() const { return _plan->missionController(); }
    QmlObjectTreeModel *_tree() const { return _mission()->visualItemsTree(); }
    QList<QPersistentModelIndex> _groupIndexes() const
    {
        return {_mission()->planFileGroupIndex(), _mission()->defaultsGroupIndex(), _mission()->missionGroupIndex(),
                _mission()->fenceGroupIndex(),    _mission()->rallyGroupIndex(),    _mission()->transformGroupIndex()};
    }
    void _checkGroupIndexes() const
    {
        const QStringList groupTypes{QStringLiteral("planFileGroup"), QStringLiteral("defaultsGroup"),
                                     QStringLiteral("missionGroup"),  QStringLiteral("fenceGroup"),
                                     QStringLiteral("rallyGroup"),    QStringLiteral("transformGroup")};
        const QList<QPersistentModelIndex> indexes = _groupIndexes();
        for (int i = 0; i < indexes.count(); ++i) {
            QVERIFY(indexes[i].isValid());
            QCOMPARE(indexes[i].row(), i);
            QCOMPARE(s_planTreeNodeType(_tree(), indexes[i]), groupTypes[i]);
        }
    }

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void PlanTreeTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void PlanTreeTest::init()
{
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
    _plan->startStaticActiveVehicle(nullptr);
}

void PlanTreeTest::cleanup()
{
    _plan.reset();
}

void PlanTreeTest::groupsAfterStart()
{
    QCOMPARE(s_planTreeChildTypes(_tree(), QModelIndex()),
             QStringList({"planFileGroup", "defaultsGroup", "missionGroup", "fenceGroup", "rallyGroup",
                          "transformGroup"}));
    QStringList titles;
    for (QObject *group : s_planTreeChildObjects(_tree(), QModelIndex())) {
        titles.append(group->objectName());
    }
    QCOMPARE(titles, QStringList({"Plan Info", "Defaults", "Mission Items", "GeoFence", "Rally Points", "Transform"}));
    _checkGroupIndexes();

    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->planFileGroupIndex()), QStringList{"planFileInfo"});
    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->defaultsGroupIndex()), QStringList{"defaultsInfo"});
    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->fenceGroupIndex()), QStringList{"fenceEditor"});
    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->rallyGroupIndex()), QStringList{"rallyHeader"});
    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->transformGroupIndex()), QStringList{"transformEditor"});
    // Only the settings item.
    QCOMPARE(s_planTreeChildObjects(_tree(), _mission()->missionGroupIndex()),
             QList<QObject *>{_mission()->visualItems()->get(0)});
    QCOMPARE(s_planTreeChildTypes(_tree(), _mission()->missionGroupIndex()), QStringList{"missionItem"});
}

void PlanTreeTest::missionBranchFollowsInsertAndRemove()
{
    const QGeoCoordinate home(47.0, 8.0);
    _mission()->setHomePosition(home);
    for (int i = 1; i <= 3; ++i) {
        _mission()->insertSimpleMissionItem(home.atDistanceAndAzimuth(100.0 * i, 0), i);
    }
    QmlObjectListModel *items = _mission()->visualItems();
    const auto listObjects = [items] {
        QList<QObject *> objects;
        for (int i = 0; i < items->count(); ++i) {
            objects.append(items->get(i));
        }
        return objects;
    };
    QCOMPARE(s_planTreeChildObjects(_tree(), _mission()->missionGroupIndex()), listObjects());

    VisualMissionItem *inserted = _mission()->insertSimpleMissionItem(home.atDistanceAndAzimuth(50, 90), 2);
    QCOMPARE(_tree()->getObject(_tree()->index(2, 0, _mission()->missionGroupIndex())), inserted);
    QCOMPARE(s_planTreeChildObjects(_tree(), _mission()->missionGroupIndex()), listObjects());
    _checkGroupIndexes();

    _mission()->removeVisualItem(2);
    QCOMPARE(s_planTreeChildObjects(_tree(), _mission()->missionGroupIndex()), listObjects());
    QVERIFY(!s_planTreeChildObjects(_tree(), _mission()->missionGroupIndex()).contains(inserted));
    _checkGroupIndexes();
}

void PlanTreeTest::rallyBranchSwapsPlaceholder()
{
    RallyPointController *rally = _plan->rallyPointController();
    QmlObjectListModel *points = rally->points();
    const QModelIndex rallyGroup = _mission()->rallyGroupIndex();

    auto *first = new RallyPoint(QGeoCoordinate(47.0, 8.0, 30), rally);
    points->append(first);
    QCOMPARE(s_planTreeChildTypes(_tree(), rallyGroup), QStringList{"rallyItem"});
    QCOMPARE(_tree()->getObject(_tree()->index(0, 0, rallyGroup)), first);

    auto *second = new RallyPoint(QGeoCoordinate(47.1, 8.0, 30), rally);
    points->insert(0, second);
    QCOMPARE(s_planTreeChildObjects(_tree(), rallyGroup), (QList<QObject *>{second, first}));

    points->removeAt(0)->deleteLater();
    QCOMPARE(s_planTreeChildObjects(_tree(), rallyGroup), QList<QObject *>{first});
    points->removeAt(0)->deleteLater();
    QCOMPARE(s_planTreeChildTypes(_tree(), rallyGroup), QStringList{"rallyHeader"});

    // A loaded set arrives as one reset.
    QJsonObject json{{"version", 2}, {"points", QJsonArray{QJsonArray{47.0, 8.0, 20.0}, QJsonArray{47.2, 8.1, 25.0}}}};
    QString error;
    QVERIFY2(rally->load(json, error), qPrintable(error));
    QCOMPARE(s_planTreeChildTypes(_tree(), rallyGroup), QStringList({"rallyItem", "rallyItem"}));
    rally->removeAll();
    QCOMPARE(s_planTreeChildTypes(_tree(), rallyGroup), QStringList{"rallyHeader"});
    _checkGroupIndexes();
}

void PlanTreeTest::replacedMissionRebuildsOnlyItsBranch()
{
    _mission()->insertSimpleMissionItem(QGeoCoordinate(47.0, 8.0), 1);
    QList<QList<QObject *>> before;
    for (const QPersistentModelIndex &group : _groupIndexes()) {
        before.append(s_planTreeChildObjects(_tree(), group));
    }
    const QList<QPersistentModelIndex> indexesBefore = _groupIndexes();

    _mission()->removeAll();

    const QList<QPersistentModelIndex> indexes = _groupIndexes();
    QCOMPARE(indexes, indexesBefore);
    _checkGroupIndexes();
    for (int i = 0; i < indexes.count(); ++i) {
        const QList<QObject *> after = s_planTreeChildObjects(_tree(), indexes[i]);
        if (indexes[i] == _mission()->missionGroupIndex()) {
            QCOMPARE(after, QList<QObject *>{_mission()->visualItems()->get(0)});
            QVERIFY(after != before[i]);
        } else {
            QCOMPARE(after, before[i]);
        }
    }
}

QTEST_MAIN(PlanTreeTest)
#include "PlanTreeTest.moc"
