#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>

#include "StateFollower.h"

class QFile;
class QTextStream;
class ZVRStateMachine;

// Writes one readable line per machine start and stop and per state entry and exit.
class StateMachineLogger : public QObject
{
    Q_OBJECT

public:
    enum LogLevel { Silent = 0, Error, Normal, Verbose, Trace };
    Q_ENUM(LogLevel)

    enum EventKind {
        KindEntered = 0x1,
        KindExited = 0x2,
        KindTransition = 0x4,
        KindSignal = 0x8,
        KindTimeout = 0x10,
        KindError = 0x20,
        KindMachineStarted = 0x40,
        KindMachineStopped = 0x80,
        KindRetry = 0x100,
        KindProgress = 0x200,
        KindAll = 0xFFFF,
    };

    struct LogEntry {
        QDateTime timestamp;
        qint64 elapsedMsecs = 0;
        LogLevel level = Normal;
        int kind = 0;
        QString machineName;
        QString stateName;
        QString previousState;
        QString message;
        QString trigger;
        qint64 durationMsecs = 0;
        int depth = 0;
    };

    using OutputCallback = std::function<void(const LogEntry &entry)>;

    explicit StateMachineLogger(ZVRStateMachine *machine);
    ~StateMachineLogger() override;

    bool isEnabled() const { return _follower.isEnabled(); }
    void setEnabled(bool enabled);
    void followNewStates();

    void setLogLevel(LogLevel level) { _logLevel = level; }
    void setEventKinds(int kinds) { _eventKinds = kinds; }
    void setColorsEnabled(bool enabled) { _colors = enabled; }
    void setTimestampsEnabled(bool enabled) { _timestamps = enabled; }
    void setIndentationEnabled(bool enabled) { _indentation = enabled; }
    void setExcludedStates(const QSet<QString> &names) { _excludedStates = names; }
    void setStateLogLevel(const QString &stateName, LogLevel level) { _stateLogLevels.insert(stateName, level); }
    bool setLogFile(const QString &fileName);
    void setOutputCallback(const OutputCallback &callback) { _outputCallback = callback; }
    void setRecentEntryLimit(int limit) { _recentLimit = limit; }
    QList<LogEntry> recentEntries() const { return _recentEntries; }

    QString formatEntry(const LogEntry &entry, bool colors) const;
    void _log(const LogEntry &entry);

private slots:
    void _onMachineStarted();
    void _onMachineStopped();
    void _onStateEntered();
    void _onStateExited();

private:
    void _beginRun();
    LogLevel _levelFor(const QString &stateName) const;
    LogEntry _makeEntry(int kind, const QString &stateName) const;

    ZVRStateMachine *_machine;
    LogLevel _logLevel = Normal;
    int _eventKinds = KindAll;
    bool _colors = false;
    bool _timestamps = true;
    bool _indentation = true;
    QSet<QString> _excludedStates;
    QHash<QString, LogLevel> _stateLogLevels;
    QFile *_logFile = nullptr;
    QTextStream *_logStream = nullptr;
    OutputCallback _outputCallback;
    int _recentLimit = 0;

    QElapsedTimer _elapsed;
    QHash<QString, qint64> _entryTimes;
    QString _previousState;
    int _depth = 0;
    bool _runBegun = false;
    QList<LogEntry> _recentEntries;
    QList<QMetaObject::Connection> _machineConnections;
    StateFollower _follower;
};
