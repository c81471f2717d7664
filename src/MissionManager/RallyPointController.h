#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QmlObjectListModel;

// The rally points of a plan.
class RallyPointController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(bool containsItems READ containsItems NOTIFY containsItemsChanged)
    Q_PROPERTY(QmlObjectListModel *points READ points CONSTANT)

public:
    explicit RallyPointController(QObject *parent = nullptr);

    bool containsItems() const;
    QmlObjectListModel *points() const { return _points; }

signals:
    void containsItemsChanged(bool containsItems);

private:
    QmlObjectListModel *_points = nullptr;
};
