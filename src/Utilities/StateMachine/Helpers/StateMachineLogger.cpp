#include "StateMachineLogger.h"

#include "ZVRStateMachine.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

namespace {

const QString kEsc = QString(QChar(27));
const QString kReset = kEsc + QStringLiteral("[0m");
const QString kGrey = kEsc + QStringLiteral("[90m");

QString colourFor(int kind)
{
    switch (kind) {
    case StateMachineLogger::KindEntered:
    case StateMachineLogger::KindMachineStarted:
        return kEsc + QStringLiteral("[32m");
    case StateMachineLogger::KindExited:
    case StateMachineLogger::KindMachineStopped:
        return kEsc + QStringLiteral("[34m");
    case StateMachineLogger::KindTransition:
    case StateMachineLogger::KindProgress:
        return kEsc + QStringLiteral("[36m");
    case StateMachineLogger::KindSignal:
        return kEsc + QStringLiteral("[35m");
    case StateMachineLogger::KindTimeout:
    case StateMachineLogger::KindRetry:
        return kEsc + QStringLiteral("[33m");
    case StateMachineLogger::KindError:
        return kEsc + QStringLiteral("[1;31m");
    default:
        return kEsc + QStringLiteral("[37m");
    }
}

QString textFor(const StateMachineLogger::LogEntry &entry)
{
    switch (entry.kind) {
    case StateMachineLogger::KindEntered:
        return QStringLiteral("▶ Entered %1").arg(entry.stateName);
    case StateMachineLogger::KindExited: {
        QString text = QStringLiteral("◀ Exited %1").arg(entry.stateName);
        if (entry.durationMsecs > 0) {
            text += QStringLiteral(" (duration: %1ms)").arg(entry.durationMsecs);
        }
        return text;
    }
    case StateMachineLogger::KindTransition: {
        QString text = QStringLiteral("→ Transition %1 -> %2").arg(entry.previousState, entry.stateName);
        if (!entry.trigger.isEmpty()) {
            text += QStringLiteral(" [%1]").arg(entry.trigger);
        }
        return text;
    }
    case StateMachineLogger::KindSignal:
        return QStringLiteral("⚡ Signal: %1").arg(entry.message);
    case StateMachineLogger::KindTimeout:
        return QStringLiteral("⏱ Timeout in %1").arg(entry.stateName);
    case StateMachineLogger::KindError: {
        QString text = QStringLiteral("✖ Error in %1").arg(entry.stateName);
        if (!entry.message.isEmpty()) {
            text += QStringLiteral(": %1").arg(entry.message);
        }
        return text;
    }
    case StateMachineLogger::KindMachineStarted:
        return QStringLiteral("▷ Machine started: %1").arg(entry.machineName);
    case StateMachineLogger::KindMachineStopped:
        return QStringLiteral("□ Machine stopped: %1").arg(entry.machineName);
    case StateMachineLogger::KindRetry: {
        QString text = QStringLiteral("↻ Retry in %1").arg(entry.stateName);
        if (!entry.message.isEmpty()) {
            text += QStringLiteral(": %1").arg(entry.message);
        }
        return text;
    }
    case StateMachineLogger::KindProgress:
        return QStringLiteral("◐ Progress: %1").arg(entry.message);
    default:
        return entry.message;
    }
}

} // namespace

StateMachineLogger::StateMachineLogger(ZVRStateMachine *machine)
    : QObject(machine)
    , _machine(machine)
    , _follower(machine, this, &StateMachineLogger::_onStateEntered, &StateMachineLogger::_onStateExited)
{
}

StateMachineLogger::~StateMachineLogger()
{
    delete _logStream;
    if (_logFile) {
        _logFile->close();
        delete _logFile;
    }
}

bool StateMachineLogger::setLogFile(const QString &fileName)
{
    delete _logStream;
    _logStream = nullptr;
    delete _logFile;
    _logFile = nullptr;
    if (fileName.isEmpty()) {
        return true;
    }
    auto *file = new QFile(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        delete file;
        return false;
    }
    _logFile = file;
    _logStream = new QTextStream(_logFile);
    return true;
}

void StateMachineLogger::setEnabled(bool enabled)
{
    if (!_follower.setEnabled(enabled)) {
        return;
    }
    if (enabled) {
        _machineConnections.append(connect(_machine, &QStateMachine::started, this, &StateMachineLogger::_onMachineStarted));
        _machineConnections.append(connect(_machine, &QStateMachine::stopped, this, &StateMachineLogger::_onMachineStopped));
        _machineConnections.append(connect(_machine, &QStateMachine::finished, this, [this] { _runBegun = false; }));
        _elapsed.start();
    } else {
        for (const QMetaObject::Connection &connection : std::as_const(_machineConnections)) {
            disconnect(connection);
        }
        _machineConnections.clear();
    }
}

void StateMachineLogger::followNewStates()
{
    _follower.followNewStates();
}

StateMachineLogger::LogLevel StateMachineLogger::_levelFor(const QString &stateName) const
{
    return _stateLogLevels.value(stateName, _logLevel);
}

StateMachineLogger::LogEntry StateMachineLogger::_makeEntry(int kind, const QString &stateName) const
{
    LogEntry entry;
    entry.timestamp = QDateTime::currentDateTime();
    entry.elapsedMsecs = _elapsed.isValid() ? _elapsed.elapsed() : 0;
    entry.level = Normal;
    entry.kind = kind;
    entry.machineName = _machine->objectName();
    entry.stateName = stateName;
    entry.depth = _depth;
    return entry;
}

void StateMachineLogger::_onMachineStarted()
{
    _beginRun();
}

// The framework enters the initial state before it emits started(); the run
// begins with whichever comes first, so the start line leads.
void StateMachineLogger::_beginRun()
{
    if (_runBegun || !isEnabled() || !(_eventKinds & KindMachineStarted)) {
        return;
    }
    _runBegun = true;
    _elapsed.restart();
    _depth = 0;
    _previousState.clear();
    _entryTimes.clear();
    LogEntry entry = _makeEntry(KindMachineStarted, QString());
    entry.elapsedMsecs = 0;
    _log(entry);
}

void StateMachineLogger::_onMachineStopped()
{
    _runBegun = false;
    if (!isEnabled() || !(_eventKinds & KindMachineStopped)) {
        return;
    }
    _log(_makeEntry(KindMachineStopped, QString()));
}

void StateMachineLogger::_onStateEntered()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (!state) {
        return;
    }
    _beginRun();
    const QString name = state->objectName();
    if (_excludedStates.contains(name) || _levelFor(name) < Normal) {
        return;
    }
    const qint64 now = _elapsed.isValid() ? _elapsed.elapsed() : 0;
    _entryTimes.insert(name, now);
    if (_eventKinds & KindEntered) {
        LogEntry entry = _makeEntry(KindEntered, name);
        entry.previousState = _previousState;
        entry.elapsedMsecs = now;
        _log(entry);
        _previousState = name;
        ++_depth;
    } else {
        _previousState = name;
    }
}

void StateMachineLogger::_onStateExited()
{
    const auto *state = qobject_cast<QAbstractState *>(sender());
    if (!state) {
        return;
    }
    const QString name = state->objectName();
    if (_excludedStates.contains(name)) {
        return;
    }
    _depth = qMax(0, _depth - 1);
    if (_levelFor(name) < Normal || !(_eventKinds & KindExited)) {
        return;
    }
    const qint64 now = _elapsed.isValid() ? _elapsed.elapsed() : 0;
    LogEntry entry = _makeEntry(KindExited, name);
    entry.elapsedMsecs = now;
    const auto entryTime = _entryTimes.constFind(name);
    if (entryTime != _entryTimes.constEnd()) {
        entry.durationMsecs = now - *entryTime;
        _entryTimes.erase(entryTime);
    }
    _log(entry);
}

QString StateMachineLogger::formatEntry(const LogEntry &entry, bool colors) const
{
    QString line;
    if (_timestamps) {
        const QString stamp = QStringLiteral("[+%1]").arg(static_cast<double>(entry.elapsedMsecs) / 1000.0, 7, 'f', 3);
        line += colors ? kGrey + stamp + kReset + QLatin1Char(' ') : stamp + QLatin1Char(' ');
    }
    if (_indentation && entry.depth > 0) {
        line += QString(entry.depth * 2, QLatin1Char(' '));
    }
    const QString text = textFor(entry);
    line += colors ? colourFor(entry.kind) + text + kReset : text;
    return line;
}

void StateMachineLogger::_log(const LogEntry &entry)
{
    if (_recentLimit > 0) {
        _recentEntries.append(entry);
        while (_recentEntries.size() > _recentLimit) {
            _recentEntries.removeFirst();
        }
    }

    qCDebug(ZVRStateMachineLog).noquote() << formatEntry(entry, _colors);

    if (_logStream) {
        *_logStream << formatEntry(entry, false) << "\n";
        _logStream->flush();
    }

    if (_outputCallback) {
        _outputCallback(entry);
    }
}

#include "moc_StateMachineLogger.cpp"
