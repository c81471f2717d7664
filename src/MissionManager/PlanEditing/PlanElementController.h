#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class PlanMasterController;

// One element of a plan (mission, geofence or rally points) as the master controller
// drives it: started, saved, loaded, transferred and cleared without knowing which it is.
class PlanElementController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("PlanMasterController.h")
    Q_PROPERTY(PlanMasterController *masterController READ masterController CONSTANT)
    Q_PROPERTY(bool supported READ supported NOTIFY supportedChanged)
    Q_PROPERTY(bool containsItems READ containsItems NOTIFY containsItemsChanged)
    Q_PROPERTY(bool syncInProgress READ syncInProgress NOTIFY syncInProgressChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)

public:
    explicit PlanElementController(PlanMasterController *masterController, QObject *parent = nullptr);
    ~PlanElementController() override;

    PlanMasterController *masterController() const { return _masterController; }
    bool flyView() const { return _flyView; }

    virtual void start(bool flyView);
    virtual void save(QJsonObject &json) = 0;
    virtual bool load(const QJsonObject &json, QString &errorString) = 0;
    virtual void loadFromVehicle() = 0;
    virtual void removeAll() = 0;
    // True while it still waits for a transfer to finish.
    virtual bool showPlanFromManagerVehicle() = 0;
    virtual bool supported() const = 0;
    virtual bool containsItems() const = 0;
    virtual bool syncInProgress() const = 0;
    virtual bool dirty() const = 0;
    virtual void setDirty(bool dirty) = 0;
    virtual void sendToVehicle() = 0;
    virtual void removeAllFromVehicle() = 0;

signals:
    void supportedChanged(bool supported);
    void containsItemsChanged();
    void syncInProgressChanged(bool syncInProgress);
    void dirtyChanged(bool dirty);
    void sendComplete();
    void removeAllComplete();

protected:
    PlanMasterController *const _masterController;
    bool _flyView = false;
};
