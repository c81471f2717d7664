#include "QmlObjectListModel.h"

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// An item that takes part in dirty tracking, as mission items do.
class DirtyItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
public:
    using QObject::QObject;
    bool dirty() const { return _dirty; }
    void setDirty(bool dirty)
    {
        if (dirty != _dirty) {
            _dirty = dirty;
            emit dirtyChanged(dirty);
        }
    }
signals:
    void dirtyChanged(bool dirty);
private:
    bool _dirty = false;
};

// Records the model's notifications as one readable trace.
class ModelTrace : public QObject
{
public:
    explicit ModelTrace(QmlObjectListModel *model)
    {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int f, int l) { events << QStringLiteral("aboutToInsert %1-%2").arg(f).arg(l); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int f, int l) { events << QStringLiteral("inserted %1-%2").arg(f).arg(l); });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int f, int l) { events << QStringLiteral("aboutToRemove %1-%2").arg(f).arg(l); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int f, int l) { events << QStringLiteral("removed %1-%2").arg(f).arg(l); });
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { events << QStringLiteral("aboutToReset"); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { events << QStringLiteral("reset"); });
        connect(model, &ObjectItemModelBase::countChanged, this, [this](int c) { events << QStringLiteral("count %1").arg(c); });
        connect(model, &ObjectItemModelBase::dirtyChanged, this, [this](bool d) { events << QStringLiteral("dirty %1").arg(d); });
    }
    QStringList events;
};

} // namespace

class QmlObjectListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void insertAndRemoveSignalOrder();
    void listInsertIsOneRange();
    void nestedResetBracket();
    void unbalancedEndReset();
    void outOfRange_data();
    void outOfRange();
    void dirtyPropagation();
    void setDirtyFalseCleansChildren();
    void removedChildNoLongerDirtiesModel();
    void ownershipAndDeletion();
    void dataAndSetData();
    void itemModelShape();
};

void QmlObjectListModelTest::insertAndRemoveSignalOrder()
{
    QmlObjectListModel model;
    ModelTrace trace(&model);
    QObject a, b;

    model.append(&a);
    QCOMPARE(trace.events, QStringList({"aboutToInsert 0-0", "inserted 0-0", "count 1", "dirty 1"}));

    trace.events.clear();
    model.insert(0, &b);
    // Already dirty: no second dirtyChanged.
    QCOMPARE(trace.events, QStringList({"aboutToInsert 0-0", "inserted 0-0", "count 2"}));
    QCOMPARE(model.get(0), &b);
    QCOMPARE(model.get(1), &a);

    model.setDirty(false);
    trace.events.clear();
    QCOMPARE(model.removeAt(0), &b);
    QCOMPARE(trace.events, QStringList({"aboutToRemove 0-0", "removed 0-0", "count 1", "dirty 1"}));

    QCOMPARE(model.removeOne(&a), &a);
    QCOMPARE(model.count(), 0);
    QVERIFY(model.isEmpty());
    QVERIFY(!model.contains(&a));
}

void QmlObjectListModelTest::listInsertIsOneRange()
{
    QmlObjectListModel model;
    ModelTrace trace(&model);
    QObject a, b, c;

    model.insert(0, QList<QObject *>{&a, &b, &c});
    QCOMPARE(trace.events, QStringList({"aboutToInsert 0-2", "inserted 0-2", "count 3", "dirty 1"}));

    // insert(count) appends.
    QObject d;
    model.insert(model.count(), &d);
    QCOMPARE(model.get(3), &d);

    // An empty list marks dirty but announces no range.
    model.setDirty(false);
    trace.events.clear();
    model.append(QList<QObject *>{});
    QCOMPARE(trace.events, QStringList({"dirty 1"}));
}

void QmlObjectListModelTest::nestedResetBracket()
{
    QmlObjectListModel model;
    ModelTrace trace(&model);
    QObject a, b;

    model.beginResetModel();
    model.beginResetModel();
    model.append(&a);
    model.append(&b);
    model.endResetModel();
    QCOMPARE(trace.events, QStringList({"aboutToReset", "dirty 1"}));
    model.endResetModel();
    QCOMPARE(trace.events, QStringList({"aboutToReset", "dirty 1", "reset", "count 2"}));

    trace.events.clear();
    model.clear();
    QCOMPARE(trace.events, QStringList({"aboutToReset", "reset", "count 0"}));
    QVERIFY(model.dirty()); // clear() leaves the flag alone
}

void QmlObjectListModelTest::unbalancedEndReset()
{
    QmlObjectListModel model;
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);

    QTest::ignoreMessage(QtWarningMsg, "endResetModel called without prior beginResetModel");
    model.endResetModel();
    QCOMPARE(resetSpy.count(), 0);
    QCOMPARE(model.count(), 0);

    model.beginResetModel();
    model.endResetModel();
    QCOMPARE(resetSpy.count(), 1);
}

void QmlObjectListModelTest::outOfRange_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("warning");

    QTest::newRow("get -1") << "get" << -1 << "InternalError: Invalid index - index:count";
    QTest::newRow("get count") << "get" << 2 << "InternalError: Invalid index - index:count";
    QTest::newRow("insert -1") << "insert" << -1 << "Invalid index - index:count";
    QTest::newRow("insert count+1") << "insert" << 3 << "Invalid index - index:count";
    QTest::newRow("removeAt count") << "removeAt" << 2 << "Invalid position - position:count";
    QTest::newRow("removeRows past end") << "removeRows" << 1 << "Invalid rows - position:rows:count";
}

void QmlObjectListModelTest::outOfRange()
{
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(QString, warning);

    QmlObjectListModel model;
    QObject a, b, extra;
    model.append(QList<QObject *>{&a, &b});
    model.setDirty(false);
    ModelTrace trace(&model);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(warning)));
    if (operation == "get") {
        QCOMPARE(model.get(index), nullptr);
    } else if (operation == "insert") {
        model.insert(index, &extra);
    } else if (operation == "removeAt") {
        QCOMPARE(model.removeAt(index), nullptr);
    } else {
        QVERIFY(!model.removeRows(index, 5));
    }

    // Nothing outside the list is touched and views hear of nothing.
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.get(0), &a);
    QCOMPARE(model.get(1), &b);
    QCOMPARE(trace.events, QStringList());
}

void QmlObjectListModelTest::dirtyPropagation()
{
    QmlObjectListModel model;
    DirtyItem item;
    model.append(&item);
    model.setDirty(false);

    QSignalSpy dirtySpy(&model, &ObjectItemModelBase::dirtyChanged);
    item.setDirty(true);
    QVERIFY(model.dirty());
    QCOMPARE(dirtySpy.count(), 1);
    QCOMPARE(dirtySpy.at(0).at(0).toBool(), true);

    // A child becoming clean does not clean the model but is still re-emitted.
    item.setDirty(false);
    QVERIFY(model.dirty());
    QCOMPARE(dirtySpy.count(), 2);
    QCOMPARE(dirtySpy.at(1).at(0).toBool(), true);
}

void QmlObjectListModelTest::setDirtyFalseCleansChildren()
{
    QmlObjectListModel model;
    DirtyItem declared;
    QObject dynamicItem;
    dynamicItem.setProperty("dirty", true);
    QObject plain;
    model.append(QList<QObject *>{&declared, &dynamicItem, &plain, nullptr});
    declared.setDirty(true);

    QSignalSpy dirtySpy(&model, &ObjectItemModelBase::dirtyChanged);
    model.setDirty(false);
    QVERIFY(!model.dirty());
    QVERIFY(!declared.dirty());
    QCOMPARE(dynamicItem.property("dirty").toBool(), false);
    QVERIFY(!plain.property("dirty").isValid()); // no property forced onto it
    QVERIFY(dirtySpy.count() >= 1);
    QCOMPARE(dirtySpy.last().at(0).toBool(), false);

    // Clean model: nothing at all.
    dirtySpy.clear();
    model.setDirty(false);
    QCOMPARE(dirtySpy.count(), 0);
}

void QmlObjectListModelTest::removedChildNoLongerDirtiesModel()
{
    QmlObjectListModel model;
    DirtyItem removed, cleared;
    model.append(QList<QObject *>{&removed, &cleared});

    model.removeAt(0);
    model.setDirty(false);
    removed.setDirty(true);
    QVERIFY(!model.dirty());

    // clear() does not disconnect.
    model.clear();
    cleared.setDirty(true);
    QVERIFY(model.dirty());
}

void QmlObjectListModelTest::ownershipAndDeletion()
{
    QmlObjectListModel model;
    auto *kept = new QObject;
    QPointer<QObject> keptGuard(kept);
    model.append(kept);
    QCOMPARE(QJSEngine::objectOwnership(kept), QJSEngine::CppOwnership);
    QCOMPARE(kept->parent(), nullptr); // never reparented

    model.removeAt(0);
    model.append(kept);
    model.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(keptGuard); // clear and removeAt never delete
    delete kept;

    QPointer<QObject> a(new QObject), b(new QObject), c(new QObject);
    model.append(QList<QObject *>{a, b, c, nullptr});
    model.setDirty(false);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QSignalSpy countSpy(&model, &ObjectItemModelBase::countChanged);
    model.clearAndDeleteContents();
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(countSpy.at(0).at(0).toInt(), 0);
    QVERIFY(!model.dirty());
    QVERIFY(a && b && c); // deleted later, not at once
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a && !b && !c);

    // The model itself is never collected by a JavaScript engine.
    QCOMPARE(QJSEngine::objectOwnership(&model), QJSEngine::CppOwnership);
}

void QmlObjectListModelTest::dataAndSetData()
{
    QmlObjectListModel model;
    QObject a, b;
    a.setObjectName("alpha");
    model.append(&a);
    model.append(static_cast<QObject *>(nullptr));

    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.data(first, ObjectItemModelBase::TextRole).toString(), QString("alpha"));
    QCOMPARE(model.data(first, ObjectItemModelBase::ObjectRole).value<QObject *>(), &a);
    QVERIFY(!model.data(first, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(model.index(1, 0), ObjectItemModelBase::TextRole).isValid()); // null entry
    QVERIFY(!model.data(model.index(5, 0), ObjectItemModelBase::ObjectRole).isValid());

    QCOMPARE(model.roleNames().value(ObjectItemModelBase::ObjectRole), QByteArray("object"));
    QCOMPARE(model.roleNames().value(ObjectItemModelBase::TextRole), QByteArray("text"));

    QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(first, QVariant::fromValue<QObject *>(&b), ObjectItemModelBase::ObjectRole));
    QCOMPARE(changedSpy.count(), 1);
    QCOMPARE(model.get(0), &b);
    QVERIFY(!model.setData(first, QVariant::fromValue<QObject *>(&a), ObjectItemModelBase::TextRole));
    QVERIFY(!model.setData(QModelIndex(), QVariant::fromValue<QObject *>(&a), ObjectItemModelBase::ObjectRole));
}

void QmlObjectListModelTest::itemModelShape()
{
    QmlObjectListModel model;
    QObject a;
    model.append(&a);

    QCOMPARE(model.rowCount(model.index(0, 0)), 1); // parent not looked at
    QVERIFY(!model.hasChildren(model.index(0, 0)));
    QVERIFY(model.hasChildren());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.index(1, 0).isValid());
    QVERIFY(!model.parent(model.index(0, 0)).isValid());
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.value<QObject>(0), &a);
}

QTEST_GUILESS_MAIN(QmlObjectListModelTest)
#include "QmlObjectListModelTest.moc"
