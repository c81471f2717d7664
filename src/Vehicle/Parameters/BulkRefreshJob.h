#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <functional>

class ParameterManager;

// Reads a set of parameters of one component again: every name once, then the failed ones
// in up to three more rounds after growing pauses. Owned by the manager; deletes itself
// when done.
class BulkRefreshJob : public QObject
{
public:
    using RequestSender = std::function<void(const QString &paramName)>;

    BulkRefreshJob(ParameterManager *manager, int componentId, const QStringList &names, bool notifyFailure,
                   RequestSender requestSender, QObject *parent);

    // Pause before the second round; each later one doubles it.
    void setRetryBaseMs(int msecs) { _retryBaseMs = msecs; }

private:
    void _sendPendingRequests();
    void _onReadSuccess(int componentId, const QString &paramName, int paramIndex);
    void _onReadFailure(int componentId, const QString &paramName, int paramIndex);
    void _checkRoundComplete();

    ParameterManager *_manager = nullptr;
    int _componentId = 0;
    bool _notifyFailure = false;
    RequestSender _requestSender;
    QSet<QString> _pending;
    QSet<QString> _failed;
    int _round = 0;
    int _retryBaseMs = 1000;
    QTimer _retryTimer;

    static constexpr int kLastRound = 3;
};
