#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QmlObjectListModel;

// The mission of a plan as the fly view sees it: its items, where the vehicle is in it,
// and the progress of a transfer. Editing arrives with the plan view.
class MissionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(bool containsItems READ containsItems NOTIFY containsItemsChanged)
    Q_PROPERTY(QmlObjectListModel *visualItems READ visualItems CONSTANT)
    Q_PROPERTY(int currentMissionIndex READ currentMissionIndex NOTIFY currentMissionIndexChanged)
    Q_PROPERTY(int resumeMissionIndex READ resumeMissionIndex NOTIFY resumeMissionIndexChanged)
    Q_PROPERTY(double progressPct READ progressPct NOTIFY progressPctChanged)

public:
    explicit MissionController(QObject *parent = nullptr);

    bool containsItems() const;
    QmlObjectListModel *visualItems() const { return _visualItems; }
    int currentMissionIndex() const { return _currentMissionIndex; }
    int resumeMissionIndex() const { return _resumeMissionIndex; }
    double progressPct() const { return _progressPct; }

    // Builds and uploads a mission that resumes at that item; a plan without items cannot resume.
    Q_INVOKABLE void resumeMission(int resumeIndex);

    void setCurrentMissionIndex(int index);
    void setResumeMissionIndex(int index);
    void setProgressPct(double progressPct);

signals:
    void containsItemsChanged(bool containsItems);
    void currentMissionIndexChanged(int currentMissionIndex);
    void resumeMissionIndexChanged();
    void progressPctChanged(double progressPct);
    void newItemsFromVehicle();
    void resumeMissionUploadFail();

private:
    QmlObjectListModel *_visualItems = nullptr;
    int _currentMissionIndex = -1;
    int _resumeMissionIndex = -1;
    double _progressPct = 0.0;
};
