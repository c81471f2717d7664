#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>

#include <functional>

class QObject;

// Which vehicles may download their full parameter list now. A fleet that connects together
// takes turns: every vehicle's list at once floods the shared link and the GUI thread that
// turns each value into a Fact, while the vehicles stay listed and stream telemetry meanwhile.
// GUI thread only.
class ParameterDownloadTurns
{
public:
    // Vehicles downloading at once in the application's instance.
    static constexpr int kConcurrent = 2;

    explicit ParameterDownloadTurns(int concurrent = kConcurrent);

    static ParameterDownloadTurns &instance();

    // Calls granted once the owner's turn comes: at once when a turn is free, otherwise from
    // the finish of an earlier owner, in the order asked. Asking again while waiting only
    // replaces granted; asking while holding a turn calls it at once.
    void request(const QObject *owner, const std::function<void()> &granted);
    // Gives the owner's turn back, or takes it out of the queue; nothing for an unknown owner.
    void finish(const QObject *owner);

    bool holds(const QObject *owner) const { return _running.contains(owner); }
    int running() const { return int(_running.size()); }
    int waiting() const { return int(_waiting.size()); }

private:
    int _concurrent;
    QSet<const QObject *> _running;
    QList<QPair<const QObject *, std::function<void()>>> _waiting;
};
