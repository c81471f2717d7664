#include "QmlObjectTreeModel.h"

#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

class DirtyTreeItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void dirtyChanged(bool dirty);
};

bool separatorOf(const QmlObjectTreeModel &model, const QModelIndex &index)
{
    return model.data(index, QmlObjectTreeModel::SeparatorRole).toBool();
}

} // namespace

class QmlObjectTreeModelTest : public QObject
{
    Q_OBJECT

private slots:
    void appendAndSeparators();
    void childrenParentsAndDepth();
    void removeItemSubtree();
    void removeLastSiblingRefreshesSeparator();
    void invalidRequests();
    void clearAndRemoveChildren();
    void indexForObjectAndRoles();
    void resetBracketBulkBuild();
};

void QmlObjectTreeModelTest::appendAndSeparators()
{
    QmlObjectTreeModel model;
    QObject a, b;

    model.appendItem(&a);
    QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy countSpy(&model, &ObjectItemModelBase::countChanged);
    const QModelIndex bIndex = model.appendItem(&b);

    QCOMPARE(model.count(), 2);
    QCOMPARE(changedSpy.count(), 1);
    QCOMPARE(changedSpy.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changedSpy.at(0).at(1).value<QModelIndex>().row(), 1);
    QCOMPARE(changedSpy.at(0).at(2).value<QList<int>>(), QList<int>({QmlObjectTreeModel::SeparatorRole}));
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(countSpy.at(0).at(0).toInt(), 2);

    QVERIFY(separatorOf(model, model.index(0, 0)));
    QVERIFY(!separatorOf(model, bIndex));
    QVERIFY(model.dirty());
    QCOMPARE(QJSEngine::objectOwnership(&a), QJSEngine::CppOwnership);
}

void QmlObjectTreeModelTest::childrenParentsAndDepth()
{
    QmlObjectTreeModel model;
    QObject a, b, child;
    const QModelIndex aIndex = model.appendItem(&a);
    model.appendItem(&b);
    const QModelIndex childIndex = model.appendItem(&child, aIndex, QStringLiteral("leaf"));

    QCOMPARE(model.count(), 3);
    QVERIFY(!separatorOf(model, model.index(0, 0))); // a now has children
    QCOMPARE(model.depth(childIndex), 1);
    QCOMPARE(model.depth(aIndex), 0);
    QCOMPARE(model.depth(QModelIndex()), -1);
    QCOMPARE(model.parentIndex(childIndex), aIndex);
    QVERIFY(!model.parentIndex(aIndex).isValid());
    QCOMPARE(model.childCount(aIndex), 1);
    QCOMPARE(model.childCount(), 2);
    QCOMPARE(model.childIndex(0, aIndex), childIndex);
    QCOMPARE(model.getObject(childIndex), &child);
    QVERIFY(model.hasChildren(aIndex));
    QVERIFY(!model.hasChildren(childIndex));
}

void QmlObjectTreeModelTest::removeItemSubtree()
{
    QmlObjectTreeModel model;
    DirtyTreeItem a, child, grandChild;
    QObject other;
    const QModelIndex aIndex = model.appendItem(&a);
    model.appendItem(&other);
    const QModelIndex childIndex = model.appendItem(&child, aIndex);
    model.appendItem(&grandChild, childIndex);
    model.setDirty(false);

    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
    QCOMPARE(model.removeItem(model.index(0, 0)), &a);
    QCOMPARE(model.count(), 1);
    QCOMPARE(removedSpy.count(), 1);
    QVERIFY(model.dirty());

    // All three are untied from the model.
    model.setDirty(false);
    emit a.dirtyChanged(true);
    emit child.dirtyChanged(true);
    emit grandChild.dirtyChanged(true);
    QVERIFY(!model.dirty());
}

void QmlObjectTreeModelTest::removeLastSiblingRefreshesSeparator()
{
    QmlObjectTreeModel model;
    QObject a, b, c;
    model.appendItem(&a);
    model.appendItem(&b);
    model.appendItem(&c);
    QVERIFY(separatorOf(model, model.index(1, 0)));

    QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
    model.removeItem(model.index(2, 0));
    QVERIFY(!separatorOf(model, model.index(1, 0)));
    QCOMPARE(changedSpy.count(), 1);
    QCOMPARE(changedSpy.at(0).at(0).value<QModelIndex>().row(), 1);
}

void QmlObjectTreeModelTest::invalidRequests()
{
    QmlObjectTreeModel model;
    QObject a, b, obj;
    const QModelIndex aIndex = model.appendItem(&a);
    model.appendItem(&b, aIndex);
    model.appendItem(&b, aIndex);
    model.setDirty(false);
    QSignalSpy countSpy(&model, &ObjectItemModelBase::countChanged);

    QTest::ignoreMessage(QtWarningMsg, "insertItem: invalid row 5 count: 2");
    QVERIFY(!model.insertItem(5, &obj, aIndex).isValid());
    QTest::ignoreMessage(QtWarningMsg, "insertItem: invalid row -1 count: 1");
    QVERIFY(!model.insertItem(-1, &obj).isValid());
    QTest::ignoreMessage(QtWarningMsg, "removeItem: invalid index");
    QCOMPARE(model.removeItem(QModelIndex()), nullptr);
    QTest::ignoreMessage(QtWarningMsg, "insertRows() not supported — use insertItem()");
    QVERIFY(!model.insertRows(0, 1));
    QTest::ignoreMessage(QtWarningMsg, "removeRows() not supported — use removeItem()");
    QVERIFY(!model.removeRows(0, 1));

    QCOMPARE(model.count(), 3);
    QCOMPARE(countSpy.count(), 0);
    QVERIFY(!model.dirty());
    QVERIFY(!model.setData(aIndex, QVariant::fromValue<QObject *>(&obj), ObjectItemModelBase::TextRole));
}

void QmlObjectTreeModelTest::clearAndRemoveChildren()
{
    QmlObjectTreeModel model;
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(resetSpy.count(), 0); // empty: not even a reset

    QObject a, c1, c2, c3;
    const QModelIndex aIndex = model.appendItem(&a);
    model.appendItem(&c1, aIndex);
    model.appendItem(&c2, aIndex);
    model.appendItem(&c3, aIndex);
    model.setDirty(false);

    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countSpy(&model, &ObjectItemModelBase::countChanged);
    model.removeChildren(aIndex);
    QCOMPARE(removedSpy.count(), 1);
    QCOMPARE(removedSpy.at(0).at(1).toInt(), 0);
    QCOMPARE(removedSpy.at(0).at(2).toInt(), 2);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(model.count(), 1);
    QVERIFY(!model.dirty());

    model.setDirty(true);
    countSpy.clear();
    model.clear();
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(countSpy.at(0).at(0).toInt(), 0);
    QVERIFY(model.dirty());
}

void QmlObjectTreeModelTest::indexForObjectAndRoles()
{
    QmlObjectTreeModel model;
    QObject a, child, grandChild, stranger;
    grandChild.setObjectName("gc");
    const QModelIndex aIndex = model.appendItem(&a);
    const QModelIndex childIndex = model.appendItem(&child, aIndex);
    const QModelIndex gcIndex = model.appendItem(&grandChild, childIndex, QStringLiteral("leaf"));
    const QModelIndex emptyIndex = model.appendItem(nullptr, QModelIndex(), QStringLiteral("group"));

    QCOMPARE(model.indexForObject(&grandChild), gcIndex);
    QVERIFY(!model.indexForObject(&stranger).isValid());
    QVERIFY(!model.indexForObject(nullptr).isValid());

    QCOMPARE(model.data(gcIndex, ObjectItemModelBase::TextRole).toString(), QString("gc"));
    QCOMPARE(model.data(gcIndex, QmlObjectTreeModel::NodeTypeRole).toString(), QString("leaf"));
    QCOMPARE(model.data(emptyIndex, QmlObjectTreeModel::NodeTypeRole).toString(), QString("group"));
    QVERIFY(!model.data(emptyIndex, ObjectItemModelBase::ObjectRole).isValid());
    QVERIFY(!model.data(emptyIndex, ObjectItemModelBase::TextRole).isValid());
    QCOMPARE(model.roleNames().value(QmlObjectTreeModel::NodeTypeRole), QByteArray("nodeType"));
    QCOMPARE(model.roleNames().value(QmlObjectTreeModel::SeparatorRole), QByteArray("separator"));

    // setData ties the new object; the dirty flag stays as it is.
    model.setDirty(false);
    DirtyTreeItem replacement;
    QVERIFY(model.setData(emptyIndex, QVariant::fromValue<QObject *>(&replacement), ObjectItemModelBase::ObjectRole));
    QVERIFY(!model.dirty());
    emit replacement.dirtyChanged(true);
    QVERIFY(model.dirty());
}

void QmlObjectTreeModelTest::resetBracketBulkBuild()
{
    QmlObjectTreeModel model;
    QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy countSpy(&model, &ObjectItemModelBase::countChanged);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QObject objects[10];

    model.beginResetModel();
    for (QObject &object : objects) {
        model.appendItem(&object);
    }
    QCOMPARE(insertedSpy.count(), 0);
    QCOMPARE(countSpy.count(), 0);
    model.endResetModel();

    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(countSpy.at(0).at(0).toInt(), 10);
    QVERIFY(model.dirty());
    QCOMPARE(model.rowCount(), 10);
}

QTEST_GUILESS_MAIN(QmlObjectTreeModelTest)
#include "QmlObjectTreeModelTest.moc"
