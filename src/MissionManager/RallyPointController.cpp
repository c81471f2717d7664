#include "RallyPointController.h"

#include "QmlObjectListModel.h"

#include <QtQml/QQmlEngine>

RallyPointController::RallyPointController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
    , _points(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_points, QQmlEngine::CppOwnership);
    connect(_points, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged);
}

void RallyPointController::save(QJsonObject &json)
{
    Q_UNUSED(json);
}

bool RallyPointController::load(const QJsonObject &json, QString &errorString)
{
    Q_UNUSED(json);
    errorString.clear();
    return true;
}

void RallyPointController::removeAll()
{
    _points->clearAndDeleteContents();
    setDirty(true);
}

bool RallyPointController::containsItems() const
{
    return _points->count() > 0;
}

void RallyPointController::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}
