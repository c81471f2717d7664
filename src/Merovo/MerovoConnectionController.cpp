#include "MerovoConnectionController.h"

#include "MerovoDiagnostics.h"
#include "MerovoService.h"

MerovoConnectionController::MerovoConnectionController(MerovoService *service, QObject *parent)
    : QObject(parent)
    , _service(service)
{
}

void MerovoConnectionController::setSelectedStreamId(const QString &streamId)
{
    if (streamId != _selectedStreamId) {
        _selectedStreamId = streamId;
        emit selectedStreamIdChanged();
    }
}

void MerovoConnectionController::connectToTerminal(const QString &towerId)
{
    // Terminal connections are not offered yet; the request is only recorded.
    MerovoDiagnostics record;
    record.operation = QStringLiteral("connection.unavailable");
    record.towerId = towerId;
    record.log();
}

void MerovoConnectionController::disconnectFromTerminal()
{
    teardownConnection(true);
}

void MerovoConnectionController::teardownConnection(bool graceful)
{
    Q_UNUSED(graceful)
    setSelectedStreamId(QString());
    if (!_activeTowerId.isEmpty()) {
        _activeTowerId.clear();
        emit activeTowerIdChanged();
    }
    if (_actionsBlocked) {
        _actionsBlocked = false;
        emit actionsBlockedChanged();
    }
}

#include "moc_MerovoConnectionController.cpp"
