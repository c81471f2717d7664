#include "ParameterDownloadTurns.h"

#include <QtCore/QtGlobal>

ParameterDownloadTurns::ParameterDownloadTurns(int concurrent)
    : _concurrent(qMax(1, concurrent))
{
}

ParameterDownloadTurns &ParameterDownloadTurns::instance()
{
    static ParameterDownloadTurns turns;
    return turns;
}

void ParameterDownloadTurns::request(const QObject *owner, const std::function<void()> &granted)
{
    if (_running.contains(owner)) {
        granted();
        return;
    }
    for (auto &[waiting, callback] : _waiting) {
        if (waiting == owner) {
            callback = granted;
            return;
        }
    }
    if (_running.size() < _concurrent) {
        _running.insert(owner);
        granted();
        return;
    }
    _waiting.append({owner, granted});
}

void ParameterDownloadTurns::finish(const QObject *owner)
{
    for (qsizetype i = 0; i < _waiting.size(); ++i) {
        if (_waiting.at(i).first == owner) {
            _waiting.removeAt(i);
            return;
        }
    }
    if (!_running.remove(owner)) {
        return;
    }
    if (!_waiting.isEmpty()) {
        const auto [next, granted] = _waiting.takeFirst();
        _running.insert(next);
        // Last: granted may start a download that finishes (and calls back here) at once.
        granted();
    }
}
