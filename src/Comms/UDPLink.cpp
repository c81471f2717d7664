#include "UDPLink.h"

#include <QtCore/QThread>

#include <algorithm>

#include "UDPWorker.h"

ZVR_LOGGING_CATEGORY(UDPLinkLog, "Comms.UDPLink")

UDPLink::UDPLink(const SharedLinkConfigurationPtr &config, QObject *parent)
    : LinkInterface(config, parent)
    , _udpConfiguration(qobject_cast<UDPConfiguration *>(config.get()))
    , _worker(new UDPWorker(_udpConfiguration))
    , _workerThread(new QThread(this))
{
    Q_ASSERT(_udpConfiguration);
    _workerThread->setObjectName(QStringLiteral("UDP_%1").arg(_udpConfiguration->name()));
    _worker->moveToThread(_workerThread);

    // With signing on, only a correctly signed frame may teach the worker a reply address.
    _worker->setPeerFrameCheck([this](const mavlink_message_t &message) { return verifyIncomingSignature(message); });

    (void) connect(_workerThread, &QThread::started, _worker, &UDPWorker::setupSocket);
    (void) connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);

    (void) connect(_worker, &UDPWorker::connected, this, &UDPLink::_onConnected, Qt::QueuedConnection);
    (void) connect(_worker, &UDPWorker::disconnected, this, &UDPLink::_onDisconnected, Qt::QueuedConnection);
    (void) connect(_worker, &UDPWorker::portTaken, this, [this] { _portTaken = true; }, Qt::QueuedConnection);
    (void) connect(_worker, &UDPWorker::errorOccurred, this, &UDPLink::_onErrorOccurred, Qt::QueuedConnection);
    (void) connect(_worker, &UDPWorker::dataReceived, this, &UDPLink::_onDataReceived, Qt::QueuedConnection);
    (void) connect(_worker, &UDPWorker::dataSent, this, &UDPLink::_onDataSent, Qt::QueuedConnection);

    _workerThread->start(QThread::InheritPriority);
}

UDPLink::~UDPLink()
{
    // The check reaches into this link; waits for a check in progress.
    _worker->setPeerFrameCheck({});

    const bool wasConnected = _worker->isConnected();
    // Queued, not blocking: the worker closes the socket before it sees the quit below,
    // and the wait for that is bounded.
    (void) QMetaObject::invokeMethod(_worker, "disconnectLink", Qt::QueuedConnection);
    QThread *thread = _workerThread;
    (void) QMetaObject::invokeMethod(_worker, [thread]() { thread->quit(); }, Qt::QueuedConnection);

    if (wasConnected && !_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }

    if (!_workerThread->wait(kThreadWaitMs)) {
        qCWarning(UDPLinkLog) << "Failed to wait for UDP Thread to close";
        // Destroying a running thread aborts the program: let it finish on its own and
        // keep the configuration the worker reads alive until then.
        _workerThread->setParent(nullptr);
        SharedLinkConfigurationPtr config = linkConfiguration();
        (void) connect(_workerThread, &QThread::finished, _workerThread, [thread, config]() {
            thread->wait();
            thread->deleteLater();
        });
    }

    qCDebug(UDPLinkLog) << this;
}

bool UDPLink::isConnected() const
{
    return _worker && _worker->isConnected();
}

namespace {
bool onThisComputer(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(ipv4).isLoopback() : address.isLoopback();
}
} // namespace

bool UDPLink::isSecureConnection() const
{
    // The socket listens on every interface, but what is written goes only to the configured
    // targets and the peers learned: secure while all of them are on this computer. A target
    // not resolved yet may be anywhere.
    if (!_worker || !_worker->isConnected()) {
        return false;
    }
    const QList<SharedUDPClientPtr> targets = _udpConfiguration->targetHosts();
    const QList<SharedUDPClientPtr> peers = _worker->sessionTargets();
    if (targets.isEmpty() && peers.isEmpty()) {
        return false;
    }
    const auto local = [](const SharedUDPClientPtr &client) { return client && onThisComputer(client->address); };
    return std::all_of(targets.cbegin(), targets.cend(), local) && std::all_of(peers.cbegin(), peers.cend(), local);
}

quint16 UDPLink::boundPort() const
{
    return _worker ? _worker->boundPort() : 0;
}

quint16 UDPLink::listenPort() const
{
    const quint16 bound = boundPort();
    return bound != 0 ? bound : _udpConfiguration->localPort();
}

bool UDPLink::_connect()
{
    return QMetaObject::invokeMethod(_worker, "connectLink", Qt::QueuedConnection);
}

void UDPLink::disconnect()
{
    // Always handed on: a link whose bind is still pending must end too.
    (void) QMetaObject::invokeMethod(_worker, "disconnectLink", Qt::QueuedConnection);
}

void UDPLink::_writeBytes(const QByteArray &bytes)
{
    (void) QMetaObject::invokeMethod(_worker, "writeData", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
}

void UDPLink::_onConnected()
{
    _disconnectEmitted = false;
    emit connected();
}

void UDPLink::_onDisconnected()
{
    if (!_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }
}

void UDPLink::_onErrorOccurred(const QString &errorString)
{
    // A taken port is retried every second by auto-connect; the link manager says it once.
    if (_portTaken) {
        qCDebug(UDPLinkLog) << "Communication error:" << errorString;
    } else {
        qCWarning(UDPLinkLog) << "Communication error:" << errorString;
    }
    emit communicationError(tr("UDP Link Error"), tr("Link %1: %2").arg(_udpConfiguration->name(), errorString));
}

void UDPLink::_onDataReceived(const QByteArray &data)
{
    emit bytesReceived(this, data);
}

void UDPLink::_onDataSent(const QByteArray &data)
{
    emit bytesSent(this, data);
}

#include "moc_UDPLink.cpp"
