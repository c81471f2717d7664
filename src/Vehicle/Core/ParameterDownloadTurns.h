#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>

#include <functional>

class QObject;

// Which vehicles may download their full parameter list now. A fleet that connects together
// takes turns: every vehicle's list at once floods the shared link and the GUI thread that
// turns each value into a Fact, while the vehicles stay listed and stream telemetry meanwhile.
// How many download at once follows the link: each download that came whole without asking
// again lets one more vehicle load at once, one that had to ask again halves that number, never
// below the start's. A vehicle that has answered nothing yet (random traffic on a port makes
// such vehicles) streams nothing and holds no turn. GUI thread only.
class ParameterDownloadTurns
{
public:
    // Vehicles downloading at once to begin with, and at most.
    static constexpr int kConcurrent = 2;
    static constexpr int kMostConcurrent = 32;

    explicit ParameterDownloadTurns(int concurrent = kConcurrent, int mostConcurrent = kMostConcurrent);

    static ParameterDownloadTurns &instance();

    // Calls granted once the owner's turn comes: at once when a turn is free, otherwise from
    // the finish of an earlier owner, in the order asked. Asking again while waiting only
    // replaces granted; asking while holding a turn calls it at once. An owner whose vehicle
    // has not answered is granted at once and takes no turn until setAnswered().
    void request(const QObject *owner, const std::function<void()> &granted, bool answered = true);
    // The owner's vehicle answered: a download granted without a turn takes one now (even
    // beyond the number at once: it is already running).
    void setAnswered(const QObject *owner);
    // How the owner's download went, before it finishes: whether values had to be asked again
    // (lost on the link, or answered so late that the wait ran out).
    void report(const QObject *owner, bool askedAgain);
    // Gives the owner's turn back, or takes it out of the queue; nothing for an unknown owner.
    void finish(const QObject *owner);

    bool holds(const QObject *owner) const { return _running.contains(owner) || _unanswered.contains(owner); }
    // Turns taken: downloads of vehicles that answered.
    int running() const { return int(_running.size()); }
    int waiting() const { return int(_waiting.size()); }
    // Downloads allowed at once now.
    int concurrent() const { return _concurrent; }

private:
    void _grantWaiting();

    int _leastConcurrent;
    int _mostConcurrent;
    int _concurrent;
    QSet<const QObject *> _running;
    QSet<const QObject *> _unanswered;
    QList<QPair<const QObject *, std::function<void()>>> _waiting;
};
