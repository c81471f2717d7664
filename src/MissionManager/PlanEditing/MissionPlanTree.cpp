#include "MissionPlanTree.h"

#include "QmlObjectListModel.h"
#include "VisualMissionItem.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>

MissionPlanTree::MissionPlanTree(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(&_tree, QQmlEngine::CppOwnership);
}

void MissionPlanTree::buildGroups()
{
    struct TreeGroup {
        QObject *group;
        const char *title;
        const char *nodeType;
        QObject *marker;
        const char *markerType;
    };
    // The titles keep the mission controller's translations.
    const TreeGroup groups[] = {
        {&_planFileGroup, QT_TRANSLATE_NOOP("MissionController", "Plan Info"), "planFileGroup", &_planFileInfoMarker,
         "planFileInfo"},
        {&_defaultsGroup, QT_TRANSLATE_NOOP("MissionController", "Defaults"), "defaultsGroup", &_defaultsInfoMarker,
         "defaultsInfo"},
        {&_missionGroup, QT_TRANSLATE_NOOP("MissionController", "Mission Items"), "missionGroup", nullptr, nullptr},
        {&_fenceGroup, QT_TRANSLATE_NOOP("MissionController", "GeoFence"), "fenceGroup", &_fenceEditorMarker,
         "fenceEditor"},
        {&_rallyGroup, QT_TRANSLATE_NOOP("MissionController", "Rally Points"), "rallyGroup", &_rallyHeaderMarker,
         "rallyHeader"},
        {&_transformGroup, QT_TRANSLATE_NOOP("MissionController", "Transform"), "transformGroup",
         &_transformEditorMarker, "transformEditor"},
    };

    _tree.beginResetModel();
    if (_tree.rowCount() > 0) {
        // Drops the nodes only; the fixed objects are members.
        _tree.clear();
    }
    for (const TreeGroup &entry : groups) {
        entry.group->setObjectName(QCoreApplication::translate("MissionController", entry.title));
        _tree.appendItem(entry.group, QModelIndex(), QString::fromLatin1(entry.nodeType));
        if (entry.marker) {
            entry.marker->setObjectName(QString::fromLatin1(entry.markerType));
            _tree.appendItem(entry.marker, _tree.indexForObject(entry.group), QString::fromLatin1(entry.markerType));
        }
    }
    _tree.endResetModel();

    _planFileGroupIndex = _tree.indexForObject(&_planFileGroup);
    _defaultsGroupIndex = _tree.indexForObject(&_defaultsGroup);
    _missionGroupIndex = _tree.indexForObject(&_missionGroup);
    _fenceGroupIndex = _tree.indexForObject(&_fenceGroup);
    _rallyGroupIndex = _tree.indexForObject(&_rallyGroup);
    _transformGroupIndex = _tree.indexForObject(&_transformGroup);
    emit groupIndexesChanged();
}

void MissionPlanTree::follow(QmlObjectListModel *missionItems, QmlObjectListModel *rallyPoints)
{
    _missionItems = missionItems;
    _rallyPoints = rallyPoints;
    _connections = {
        connect(missionItems, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { _missionItemsInserted(first, last); }),
        connect(missionItems, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { _missionItemsAboutToBeRemoved(first, last); }),
        connect(missionItems, &QAbstractItemModel::modelReset, this, [this] { _missionItemsReset(); }),
    };
    if (rallyPoints) {
        _connections.append({
            connect(rallyPoints, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &, int first, int last) { _rallyPointsInserted(first, last); }),
            connect(rallyPoints, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex &, int first, int last) { _rallyPointsAboutToBeRemoved(first, last); }),
            connect(rallyPoints, &QAbstractItemModel::rowsRemoved, this, [this] { _rallyPointsRemoved(); }),
            connect(rallyPoints, &QAbstractItemModel::modelReset, this, [this] { _rallyPointsReset(); }),
        });
    }
    _missionItemsReset();
    _rallyPointsReset();
}

void MissionPlanTree::stopFollowing()
{
    for (const QMetaObject::Connection &connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
}

void MissionPlanTree::_missionItemsInserted(int first, int last)
{
    if (!_missionGroupIndex.isValid()) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        if (auto *item = _missionItems->value<VisualMissionItem>(row)) {
            _tree.insertItem(row, item, _missionGroupIndex, QStringLiteral("missionItem"));
        }
    }
}

void MissionPlanTree::_missionItemsAboutToBeRemoved(int first, int last)
{
    if (!_missionGroupIndex.isValid()) {
        return;
    }
    for (int row = last; row >= first; --row) {
        _tree.removeItem(_tree.index(row, 0, _missionGroupIndex));
    }
}

void MissionPlanTree::_missionItemsReset()
{
    if (!_missionGroupIndex.isValid()) {
        return;
    }
    _tree.removeChildren(_missionGroupIndex);
    if (!_missionItems) {
        return;
    }
    for (int i = 0; i < _missionItems->count(); ++i) {
        _tree.appendItem(_missionItems->get(i), _missionGroupIndex, QStringLiteral("missionItem"));
    }
}

void MissionPlanTree::_appendRallyPlaceholder()
{
    _rallyHeaderMarker.setObjectName(QStringLiteral("rallyHeader"));
    _tree.appendItem(&_rallyHeaderMarker, _rallyGroupIndex, QStringLiteral("rallyHeader"));
}

void MissionPlanTree::_rallyPointsInserted(int first, int last)
{
    if (!_rallyGroupIndex.isValid() || !_rallyPoints) {
        return;
    }
    if (first == 0 && _tree.rowCount(_rallyGroupIndex) == 1) {
        const QModelIndex only = _tree.index(0, 0, _rallyGroupIndex);
        if (_tree.data(only, QmlObjectTreeModel::NodeTypeRole).toString() == QLatin1String("rallyHeader")) {
            _tree.removeItem(only);
        }
    }
    for (int row = first; row <= last; ++row) {
        QObject *point = row < _rallyPoints->count() ? _rallyPoints->get(row) : nullptr;
        _tree.insertItem(row, point, _rallyGroupIndex, QStringLiteral("rallyItem"));
    }
}

void MissionPlanTree::_rallyPointsAboutToBeRemoved(int first, int last)
{
    if (!_rallyGroupIndex.isValid()) {
        return;
    }
    for (int row = last; row >= first; --row) {
        _tree.removeItem(_tree.index(row, 0, _rallyGroupIndex));
    }
}

void MissionPlanTree::_rallyPointsRemoved()
{
    if (_rallyGroupIndex.isValid() && (!_rallyPoints || _rallyPoints->count() == 0)) {
        _appendRallyPlaceholder();
    }
}

void MissionPlanTree::_rallyPointsReset()
{
    if (!_rallyGroupIndex.isValid()) {
        return;
    }
    _tree.removeChildren(_rallyGroupIndex);
    if (_rallyPoints && _rallyPoints->count() > 0) {
        for (int i = 0; i < _rallyPoints->count(); ++i) {
            _tree.appendItem(_rallyPoints->get(i), _rallyGroupIndex, QStringLiteral("rallyItem"));
        }
    } else {
        _appendRallyPlaceholder();
    }
}

#include "moc_MissionPlanTree.cpp"
