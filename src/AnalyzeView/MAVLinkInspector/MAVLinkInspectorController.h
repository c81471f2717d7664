#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <mavlink.h>

class LinkInterface;
class QTimer;
class QmlObjectListModel;
class Vehicle;
class ZVRMAVLinkSystem;

Q_MOC_INCLUDE("QmlObjectListModel.h")
Q_MOC_INCLUDE("ZVRMAVLinkSystem.h")
Q_MOC_INCLUDE("LinkInterface.h")
Q_MOC_INCLUDE("Vehicle.h")

// Every MAVLink message received on any link, grouped by system and kind, with rates measured
// once a second; the time scales and ranges offered to the message page's charts.
class MAVLinkInspectorController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QmlObjectListModel *systems READ systems NOTIFY systemsChanged)
    Q_PROPERTY(ZVRMAVLinkSystem *activeSystem READ activeSystem NOTIFY activeSystemChanged)
    Q_PROPERTY(QStringList timeScales READ timeScales NOTIFY timeScalesChanged)
    Q_PROPERTY(QStringList rangeList READ rangeList NOTIFY rangeListChanged)
    Q_PROPERTY(QStringList systemNames READ systemNames NOTIFY systemsChanged)

public:
    struct TimeScale {
        QString label;
        uint32_t timeScaleMs;
    };
    struct YRange {
        QString label;
        double range;
    };

    // Outside input: a peer inventing message kinds cannot grow the list without end.
    static constexpr int kMaxEntriesPerSystem = 1024;

    explicit MAVLinkInspectorController(QObject *parent = nullptr);
    ~MAVLinkInspectorController() override;

    static void registerQmlType();

    QmlObjectListModel *systems() const { return _systems; }
    ZVRMAVLinkSystem *activeSystem() const { return _activeSystem; }
    QStringList timeScales();
    QStringList rangeList();
    QStringList systemNames() const;
    const QList<TimeScale> &timeScaleRecords() const { return _timeScales; }
    const QList<YRange> &rangeRecords() const { return _ranges; }

    Q_INVOKABLE void setActiveSystem(int systemId);
    Q_INVOKABLE void setMessageInterval(int32_t rate) const;

signals:
    void systemsChanged();
    void activeSystemChanged();
    void timeScalesChanged();
    void rangeListChanged();

public slots:
    void _receiveMessage(LinkInterface *link, const mavlink_message_t &message);
    void _refreshFrequency();
    void _setActiveVehicle(Vehicle *vehicle);
    void _vehicleAdded(Vehicle *vehicle);
    void _vehicleRemoved(const Vehicle *vehicle);

private:
    ZVRMAVLinkSystem *_findSystem(int id) const;
    void _connectRates(Vehicle *vehicle);

    QmlObjectListModel *_systems = nullptr;
    ZVRMAVLinkSystem *_activeSystem = nullptr;
    QTimer *_refreshTimer = nullptr;
    QList<TimeScale> _timeScales;
    QList<YRange> _ranges;
    QStringList _timeScaleLabels;
    QStringList _rangeLabels;
};
