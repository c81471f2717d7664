#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class MissionItem;
class Vehicle;

// Transfers one kind of plan item list (mission, geofence or rally points) with a
// vehicle. The transfer protocol arrives with the mission subsystem; until then a
// load reports an empty list at once.
class PlanManager : public QObject
{
    Q_OBJECT

public:
    explicit PlanManager(Vehicle *vehicle, QObject *parent = nullptr);
    ~PlanManager() override;

    Vehicle *vehicle() const { return _vehicle; }
    int currentIndex() const { return _currentIndex; }
    const QList<MissionItem *> &missionItems() const { return _missionItems; }
    bool inProgress() const { return _transactionInProgress; }

    // Starts downloading the item list from the vehicle.
    virtual void loadFromVehicle();

signals:
    void progressPctChanged(double progressPct);
    void newMissionItemsAvailable(bool removeAllRequested);
    void sendComplete(bool error);
    void currentIndexChanged(int currentIndex);
    void error(int errorCode, const QString &errorText);

protected:
    // Ends a download; each manager announces it with its own signal.
    virtual void _finishLoad();

    Vehicle *_vehicle = nullptr;
    int _currentIndex = -1;
    QList<MissionItem *> _missionItems;
    bool _transactionInProgress = false;
};
