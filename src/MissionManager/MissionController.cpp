#include "MissionController.h"

#include "QmlObjectListModel.h"

#include <QtQml/QQmlEngine>

MissionController::MissionController(QObject *parent)
    : QObject(parent)
    , _visualItems(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_visualItems, QQmlEngine::CppOwnership);
    connect(_visualItems, &QmlObjectListModel::countChanged, this, [this] { emit containsItemsChanged(containsItems()); });
}

bool MissionController::containsItems() const
{
    return _visualItems->count() > 0;
}

void MissionController::resumeMission(int resumeIndex)
{
    if (!containsItems() || resumeIndex < 0 || resumeIndex >= _visualItems->count()) {
        emit resumeMissionUploadFail();
    }
}

void MissionController::setCurrentMissionIndex(int index)
{
    if (_currentMissionIndex != index) {
        _currentMissionIndex = index;
        emit currentMissionIndexChanged(index);
    }
}

void MissionController::setResumeMissionIndex(int index)
{
    if (_resumeMissionIndex != index) {
        _resumeMissionIndex = index;
        emit resumeMissionIndexChanged();
    }
}

void MissionController::setProgressPct(double progressPct)
{
    if (!qFuzzyCompare(_progressPct + 1.0, progressPct + 1.0)) {
        _progressPct = progressPct;
        emit progressPctChanged(progressPct);
    }
}
