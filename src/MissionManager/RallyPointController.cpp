#include "RallyPointController.h"

#include "QmlObjectListModel.h"

#include <QtQml/QQmlEngine>

RallyPointController::RallyPointController(QObject *parent)
    : QObject(parent)
    , _points(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_points, QQmlEngine::CppOwnership);
    connect(_points, &QmlObjectListModel::countChanged, this, [this] { emit containsItemsChanged(containsItems()); });
}

bool RallyPointController::containsItems() const
{
    return _points->count() > 0;
}
