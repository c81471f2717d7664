#include "ParameterDownloadTurns.h"

#include <QtCore/QtGlobal>

ParameterDownloadTurns::ParameterDownloadTurns(int concurrent, int mostConcurrent)
    : _leastConcurrent(qMax(1, concurrent))
    , _mostConcurrent(qMax(_leastConcurrent, mostConcurrent))
    , _concurrent(_leastConcurrent)
{
}

ParameterDownloadTurns &ParameterDownloadTurns::instance()
{
    static ParameterDownloadTurns turns;
    return turns;
}

void ParameterDownloadTurns::request(const QObject *owner, const std::function<void()> &granted, bool answered)
{
    if (_running.contains(owner) || _unanswered.contains(owner)) {
        granted();
        return;
    }
    for (auto &[waiting, callback] : _waiting) {
        if (waiting == owner) {
            callback = granted;
            return;
        }
    }
    if (!answered) {
        _unanswered.insert(owner);
        granted();
        return;
    }
    if (_running.size() < _concurrent) {
        _running.insert(owner);
        granted();
        return;
    }
    _waiting.append({owner, granted});
}

void ParameterDownloadTurns::setAnswered(const QObject *owner)
{
    if (_unanswered.remove(owner)) {
        _running.insert(owner);
    }
}

void ParameterDownloadTurns::report(const QObject *owner, bool askedAgain)
{
    if (!_running.contains(owner)) {
        return;
    }
    if (askedAgain) {
        _concurrent = qMax(_leastConcurrent, _concurrent / 2);
    } else {
        _concurrent = qMin(_mostConcurrent, _concurrent + 1);
        _grantWaiting();
    }
}

void ParameterDownloadTurns::finish(const QObject *owner)
{
    for (qsizetype i = 0; i < _waiting.size(); ++i) {
        if (_waiting.at(i).first == owner) {
            _waiting.removeAt(i);
            return;
        }
    }
    if (_unanswered.remove(owner)) {
        return;
    }
    if (!_running.remove(owner)) {
        return;
    }
    _grantWaiting();
}

void ParameterDownloadTurns::_grantWaiting()
{
    while (!_waiting.isEmpty() && _running.size() < _concurrent) {
        const auto [next, granted] = _waiting.takeFirst();
        _running.insert(next);
        // Granted may start a download that finishes (and calls back here) at once: the loop
        // then sees the turns as they are afterwards.
        granted();
    }
}
