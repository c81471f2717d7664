#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

#include <memory>

#include "Fact.h"

class Vehicle;

// A named collection of facts and sub-groups, filled from MAVLink messages; with an
// update interval it signals value changes once per interval.
class FactGroup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QStringList factNames READ factNames NOTIFY factNamesChanged)
    Q_PROPERTY(QStringList factGroupNames READ factGroupNames NOTIFY factGroupNamesChanged)
    Q_PROPERTY(bool telemetryAvailable READ telemetryAvailable NOTIFY telemetryAvailableChanged)

public:
    FactGroup(int updateRateMsecs, const QString &metaDataFile, QObject *parent = nullptr, bool ignoreCamelCase = false);
    FactGroup(int updateRateMsecs, QObject *parent = nullptr, bool ignoreCamelCase = false);
    ~FactGroup() override;

    Q_INVOKABLE bool factExists(const QString &name) const;
    Q_INVOKABLE Fact *getFact(const QString &name) const;
    Q_INVOKABLE FactGroup *getFactGroup(const QString &name) const;
    Q_INVOKABLE void setLiveUpdates(bool liveUpdates);
    // A paused group's timer stands still; changes wait in their facts until the first tick
    // after it resumes. A vehicle pauses its groups while it is heard on no link.
    virtual void setUpdatesPaused(bool paused);
    bool updatesPaused() const { return _updatesPaused; }

    QStringList factNames() const { return _factNames; }
    QStringList factGroupNames() const { return _nameToFactGroupMap.keys(); }
    // In name order.
    QList<FactGroup *> factGroups() const { return _nameToFactGroupMap.values(); }
    bool telemetryAvailable() const { return _telemetryAvailable; }

    // Telemetry subclasses handle the messages they understand, and name their ids: the
    // vehicle hands a group only those.
    virtual void handleMessage(Vehicle *vehicle, const mavlink_message_t &message);
    virtual QList<uint32_t> handledMessageIds() const { return {}; }

signals:
    void factNamesChanged();
    void factGroupNamesChanged();
    void telemetryAvailableChanged(bool telemetryAvailable);

protected slots:
    virtual void _updateAllValues();

protected:
    // Attaches the per-id groups it creates to the vehicle's group.
    friend class FactGroupListModel;

    void _addFact(Fact *fact, const QString &name);
    void _addFactGroup(FactGroup *factGroup, const QString &name);
    void _setTelemetryAvailable(bool telemetryAvailable);

    int _updateRateMSecs = 0;
    QMap<QString, Fact *> _nameToFactMap;
    // Raised by the group's facts when they defer a signal; shared, as a fact may outlive it.
    std::shared_ptr<bool> _deferredSignalsPending = std::make_shared<bool>(false);
    QMap<QString, FactGroup *> _nameToFactGroupMap;
    QMap<QString, FactMetaData *> _nameToFactMetaDataMap;
    QStringList _factNames;

private:
    // Ticks the main thread's groups of one interval together.
    friend class FactGroupUpdateTicker;
    friend class FactGroupTest;

    void _setupTimer();
    // Whether the interval's updates run, on the shared tick or the group's own timer: while
    // the group neither updates live nor is paused.
    void _setUpdatesRunning(bool running);
    QString _mappedName(const QString &name) const;
    // The fact a name or a group.fact path leads to; warns of an unknown fact when asked.
    Fact *_findFact(const QString &name, bool warnIfUnknown) const;

    // Used only off the main thread (or without an application), where no shared tick runs.
    QTimer _updateTimer;
    bool _ownTimer = false;
    bool _liveUpdates = false;
    bool _updatesPaused = false;
    bool _ignoreCamelCase = false;
    bool _telemetryAvailable = false;
};

// A fact group that carries an "id" fact (one battery, one ESC).
class FactGroupWithId : public FactGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(Fact *id READ id CONSTANT)

public:
    FactGroupWithId(int updateRateMsecs, const QString &metaDataFile, QObject *parent = nullptr, bool ignoreCamelCase = false);

    Fact *id() { return &_idFact; }

protected:
    Fact _idFact;
};
