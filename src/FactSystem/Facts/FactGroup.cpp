#include "FactGroup.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(FactGroupLog, "FactSystem.FactGroup")

// One repeating timer per update interval for all fact groups of the main thread. A fleet's
// vehicles keep some twenty groups each: as many timers of their own make every timer the
// thread starts, stops or re-arms walk a list thousands long.
class FactGroupUpdateTicker : public QObject
{
public:
    // The main thread's ticker of the interval, made when asked to; null on any other
    // thread or without an application.
    static FactGroupUpdateTicker *forInterval(int intervalMs, bool create = true)
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            return nullptr;
        }
        static QHash<int, QPointer<FactGroupUpdateTicker>> tickers;
        QPointer<FactGroupUpdateTicker> &ticker = tickers[intervalMs];
        if (!ticker && create) {
            ticker = new FactGroupUpdateTicker(intervalMs, app);
        }
        return ticker;
    }

    void add(FactGroup *group)
    {
        _groups.insert(group);
        if (!_timer.isActive()) {
            _timer.start();
        }
    }

    void remove(FactGroup *group)
    {
        _groups.remove(group);
        if (_groups.isEmpty()) {
            _timer.stop();
        }
    }

private:
    FactGroupUpdateTicker(int intervalMs, QObject *parent)
        : QObject(parent)
    {
        _timer.setInterval(intervalMs);
        connect(&_timer, &QTimer::timeout, this, &FactGroupUpdateTicker::_tick);
    }

    void _tick()
    {
        // A copy, shared until changed: a group's signals may end another group.
        const QSet<FactGroup *> groups = _groups;
        for (FactGroup *group : groups) {
            if (_groups.contains(group)) {
                group->_updateAllValues();
            }
        }
    }

    QTimer _timer;
    QSet<FactGroup *> _groups;
};

FactGroup::FactGroup(int updateRateMsecs, const QString &metaDataFile, QObject *parent, bool ignoreCamelCase)
    : QObject(parent)
    , _updateRateMSecs(updateRateMsecs)
    , _ignoreCamelCase(ignoreCamelCase)
{
    _setupTimer();
    // One set for every group of this kind: a fleet of vehicles reads the file once.
    _nameToFactMetaDataMap = FactMetaData::sharedMapFromJsonFile(metaDataFile);
}

FactGroup::FactGroup(int updateRateMsecs, QObject *parent, bool ignoreCamelCase)
    : QObject(parent)
    , _updateRateMSecs(updateRateMsecs)
    , _ignoreCamelCase(ignoreCamelCase)
{
    _setupTimer();
}

FactGroup::~FactGroup()
{
    _setUpdatesRunning(false);
}

void FactGroup::_setupTimer()
{
    if (_updateRateMSecs <= 0) {
        return;
    }
    _ownTimer = !FactGroupUpdateTicker::forInterval(_updateRateMSecs);
    if (_ownTimer) {
        // Through the virtual, so a subclass override runs on each tick.
        connect(&_updateTimer, &QTimer::timeout, this, [this]() { _updateAllValues(); });
        _updateTimer.setSingleShot(false);
        _updateTimer.setInterval(_updateRateMSecs);
    }
    _setUpdatesRunning(true);
}

void FactGroup::_setUpdatesRunning(bool running)
{
    if (_updateRateMSecs <= 0) {
        return;
    }
    if (_ownTimer) {
        if (running) {
            _updateTimer.start();
        } else {
            _updateTimer.stop();
        }
        return;
    }
    if (FactGroupUpdateTicker *ticker = FactGroupUpdateTicker::forInterval(_updateRateMSecs, running)) {
        if (running) {
            ticker->add(this);
        } else {
            ticker->remove(this);
        }
    }
}

QString FactGroup::_mappedName(const QString &name) const
{
    if (_ignoreCamelCase || name.isEmpty()) {
        return name;
    }
    return name.at(0).toLower() + name.mid(1);
}

Fact *FactGroup::getFact(const QString &name) const
{
    return _findFact(name, true);
}

bool FactGroup::factExists(const QString &name) const
{
    return _findFact(name, false) != nullptr;
}

Fact *FactGroup::_findFact(const QString &name, bool warnIfUnknown) const
{
    // A fact whose own name has a dot in it (a camera's settings come from the camera's
    // file) is found as listed before the name is read as group.fact.
    const QString mappedName = _mappedName(name);
    if (Fact *fact = _nameToFactMap.value(mappedName, nullptr)) {
        return fact;
    }
    if (name.contains(QLatin1Char('.'))) {
        const QStringList parts = name.split(QLatin1Char('.'));
        if (parts.count() != 2) {
            qCWarning(FactGroupLog) << "Only single level of hierarchy supported";
            return nullptr;
        }
        FactGroup *factGroup = getFactGroup(parts[0]);
        if (!factGroup) {
            qCWarning(FactGroupLog) << "Unknown FactGroup" << parts[0];
            return nullptr;
        }
        return factGroup->_findFact(parts[1], warnIfUnknown);
    }
    if (warnIfUnknown) {
        qCWarning(FactGroupLog) << "Unknown Fact" << mappedName;
    }
    return nullptr;
}

FactGroup *FactGroup::getFactGroup(const QString &name) const
{
    const QString mappedName = _mappedName(name);
    FactGroup *factGroup = _nameToFactGroupMap.value(mappedName, nullptr);
    if (!factGroup) {
        qCWarning(FactGroupLog) << "Unknown FactGroup" << mappedName;
    }
    return factGroup;
}

void FactGroup::_addFact(Fact *fact, const QString &name)
{
    if (!fact) {
        return;
    }
    if (_nameToFactMap.contains(name)) {
        qCWarning(FactGroupLog) << "Duplicate Fact" << name;
        return;
    }
    QQmlEngine::setObjectOwnership(fact, QQmlEngine::CppOwnership);
    fact->setSendValueChangedSignals(_updateRateMSecs == 0);
    fact->setDeferredSignalNotice(_deferredSignalsPending);
    FactMetaData *metaData = _nameToFactMetaDataMap.value(name, nullptr);
    if (metaData) {
        fact->setMetaData(metaData, true /* setDefaultFromMetaData */);
    }
    // Until the vehicle reports it an integer reads as missing, not as a reported 0.
    if (FactMetaData::isIntegerType(fact->type()) && !(metaData && metaData->defaultValueAvailable())) {
        fact->clearRawValue();
    }
    _nameToFactMap[name] = fact;
    _factNames.append(name);
    emit factNamesChanged();
}

void FactGroup::_addFactGroup(FactGroup *factGroup, const QString &name)
{
    if (!factGroup) {
        return;
    }
    if (_nameToFactGroupMap.contains(name)) {
        qCWarning(FactGroupLog) << "Duplicate FactGroup" << name;
        return;
    }
    _nameToFactGroupMap[name] = factGroup;
    emit factGroupNamesChanged();
}

void FactGroup::_updateAllValues()
{
    // Most of a vehicle's groups hear nothing most ticks (a fleet has thousands of groups).
    if (!std::exchange(*_deferredSignalsPending, false)) {
        return;
    }
    for (Fact *fact : std::as_const(_nameToFactMap)) {
        fact->sendDeferredValueChangedSignal();
    }
}

void FactGroup::setLiveUpdates(bool liveUpdates)
{
    if (_updateRateMSecs <= 0) {
        return;
    }
    _liveUpdates = liveUpdates;
    _setUpdatesRunning(!_liveUpdates && !_updatesPaused);
    for (Fact *fact : std::as_const(_nameToFactMap)) {
        fact->setSendValueChangedSignals(liveUpdates);
    }
}

void FactGroup::setUpdatesPaused(bool paused)
{
    if (_updateRateMSecs <= 0 || paused == _updatesPaused) {
        return;
    }
    _updatesPaused = paused;
    _setUpdatesRunning(!_liveUpdates && !_updatesPaused);
}

void FactGroup::_setTelemetryAvailable(bool telemetryAvailable)
{
    if (telemetryAvailable != _telemetryAvailable) {
        _telemetryAvailable = telemetryAvailable;
        emit telemetryAvailableChanged(_telemetryAvailable);
    }
}

void FactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(message);
}

FactGroupWithId::FactGroupWithId(int updateRateMsecs, const QString &metaDataFile, QObject *parent, bool ignoreCamelCase)
    : FactGroup(updateRateMsecs, metaDataFile, parent, ignoreCamelCase)
    , _idFact(0, QStringLiteral("id"), FactMetaData::valueTypeUint32)
{
    _addFact(&_idFact, _idFact.name());
    // The id names the group rather than reporting a value.
    _idFact.setRawValue(0);
}

#include "moc_FactGroup.cpp"
