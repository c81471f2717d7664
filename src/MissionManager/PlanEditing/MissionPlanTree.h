#pragma once

#include "QmlObjectTreeModel.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>

class QmlObjectListModel;

// The plan view's tree: fixed groups (plan info, defaults, mission items, geofence, rally
// points, transform) with the mission's items and the rally points mirrored under theirs as
// those lists change.
class MissionPlanTree : public QObject
{
    Q_OBJECT

public:
    explicit MissionPlanTree(QObject *parent = nullptr);

    QmlObjectTreeModel *model() { return &_tree; }
    QPersistentModelIndex planFileGroupIndex() const { return _planFileGroupIndex; }
    QPersistentModelIndex defaultsGroupIndex() const { return _defaultsGroupIndex; }
    QPersistentModelIndex missionGroupIndex() const { return _missionGroupIndex; }
    QPersistentModelIndex fenceGroupIndex() const { return _fenceGroupIndex; }
    QPersistentModelIndex rallyGroupIndex() const { return _rallyGroupIndex; }
    QPersistentModelIndex transformGroupIndex() const { return _transformGroupIndex; }

    void buildGroups();
    // Mirrors these lists (rally points may be null) until stopFollowing().
    void follow(QmlObjectListModel *missionItems, QmlObjectListModel *rallyPoints);
    void stopFollowing();

signals:
    void groupIndexesChanged();

private:
    void _missionItemsInserted(int first, int last);
    void _missionItemsAboutToBeRemoved(int first, int last);
    void _missionItemsReset();
    void _rallyPointsInserted(int first, int last);
    void _rallyPointsAboutToBeRemoved(int first, int last);
    void _rallyPointsRemoved();
    void _rallyPointsReset();
    void _appendRallyPlaceholder();

    QmlObjectListModel *_missionItems = nullptr;
    QmlObjectListModel *_rallyPoints = nullptr;
    QList<QMetaObject::Connection> _connections;
    // The fixed nodes outlive the tree that lists them.
    QObject _planFileGroup;
    QObject _defaultsGroup;
    QObject _missionGroup;
    QObject _fenceGroup;
    QObject _rallyGroup;
    QObject _transformGroup;
    QObject _planFileInfoMarker;
    QObject _defaultsInfoMarker;
    QObject _fenceEditorMarker;
    QObject _rallyHeaderMarker;
    QObject _transformEditorMarker;
    QmlObjectTreeModel _tree;
    QPersistentModelIndex _planFileGroupIndex;
    QPersistentModelIndex _defaultsGroupIndex;
    QPersistentModelIndex _missionGroupIndex;
    QPersistentModelIndex _fenceGroupIndex;
    QPersistentModelIndex _rallyGroupIndex;
    QPersistentModelIndex _transformGroupIndex;
};
