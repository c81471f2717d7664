#include "BulkRefreshJob.h"

#include "AppMessages.h"
#include "ParameterManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)

BulkRefreshJob::BulkRefreshJob(ParameterManager *manager, int componentId, const QStringList &names,
                               bool notifyFailure, RequestSender requestSender, QObject *parent)
    : QObject(parent)
    , _manager(manager)
    , _componentId(componentId)
    , _notifyFailure(notifyFailure)
    , _requestSender(std::move(requestSender))
    , _pending(names.cbegin(), names.cend())
{
    _retryTimer.setSingleShot(true);
    connect(&_retryTimer, &QTimer::timeout, this, &BulkRefreshJob::_sendPendingRequests);
    connect(_manager, &ParameterManager::_paramRequestReadSuccess, this, &BulkRefreshJob::_onReadSuccess);
    connect(_manager, &ParameterManager::_paramRequestReadFailure, this, &BulkRefreshJob::_onReadFailure);
    _sendPendingRequests();
}

void BulkRefreshJob::_sendPendingRequests()
{
    qCDebug(ParameterManagerLog) << "BulkRefreshJob: round" << _round << "— firing" << _pending.count() << "requests";
    // A copy: the reads' signals change the set.
    const QSet<QString> names = _pending;
    for (const QString &name : names) {
        _requestSender(name);
    }
}

void BulkRefreshJob::_onReadSuccess(int componentId, const QString &paramName, int paramIndex)
{
    Q_UNUSED(paramIndex);
    if (componentId != _componentId) {
        return;
    }
    const bool wasPending = _pending.remove(paramName);
    const bool wasFailed = _failed.remove(paramName);
    if (wasPending || wasFailed) {
        _checkRoundComplete();
    }
}

void BulkRefreshJob::_onReadFailure(int componentId, const QString &paramName, int paramIndex)
{
    Q_UNUSED(paramIndex);
    if (componentId != _componentId || !_pending.remove(paramName)) {
        return;
    }
    _failed.insert(paramName);
    _checkRoundComplete();
}

void BulkRefreshJob::_checkRoundComplete()
{
    if (!_pending.isEmpty()) {
        return;
    }
    _retryTimer.stop();

    if (_failed.isEmpty()) {
        qCDebug(ParameterManagerLog) << "BulkRefreshJob: complete after round" << _round
                                     << "— all params refreshed successfully";
        deleteLater();
        return;
    }

    if (_round >= kLastRound) {
        qCDebug(ParameterManagerLog) << "BulkRefreshJob: complete after round" << _round << "—" << _failed.count()
                                     << "params still failed";
        if (_notifyFailure && QCoreApplication::instance()) {
            const QStringList failed(_failed.cbegin(), _failed.cend());
            (void) AppMessages::showAppMessage(
                ParameterManager::tr("Parameter refresh failed for: %1").arg(failed.join(QStringLiteral(", "))),
                ParameterManager::tr("Parameter Bulk Refresh"));
        }
        // Once only, even if more signals arrive before the deletion.
        _failed.clear();
        disconnect(_manager, nullptr, this, nullptr);
        deleteLater();
        return;
    }

    const int delayMs = _retryBaseMs << _round;
    qCDebug(ParameterManagerLog) << "BulkRefreshJob: round" << _round << "finished with" << _failed.count()
                                 << "failures — retrying in" << delayMs << "ms";
    _pending = _failed;
    _failed.clear();
    ++_round;
    _retryTimer.start(delayMs);
}
