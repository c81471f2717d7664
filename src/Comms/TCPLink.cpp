#include "TCPLink.h"

#include "TCPWorker.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <memory>

ZVR_LOGGING_CATEGORY(TCPLinkLog, "Comms.TCPLink")

TCPLink::TCPLink(const SharedLinkConfigurationPtr &config, QObject *parent)
    : LinkInterface(config, parent)
    , _tcpConfiguration(qobject_cast<TCPConfiguration *>(config.get()))
    , _worker(new TCPWorker())
    , _workerThread(new QThread(this))
{
    Q_ASSERT(_tcpConfiguration);
    _workerThread->setObjectName(QStringLiteral("TCP_%1").arg(_tcpConfiguration->name()));
    _worker->moveToThread(_workerThread);

    (void)connect(_workerThread, &QThread::started, _worker, &TCPWorker::setupSocket);
    (void)connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);

    (void)connect(_worker, &TCPWorker::connected, this, &TCPLink::_onConnected, Qt::QueuedConnection);
    (void)connect(_worker, &TCPWorker::disconnected, this, &TCPLink::_onDisconnected, Qt::QueuedConnection);
    (void)connect(_worker, &TCPWorker::errorOccurred, this, &TCPLink::_onErrorOccurred, Qt::QueuedConnection);
    (void)connect(_worker, &TCPWorker::dataReceived, this, &TCPLink::_onDataReceived, Qt::QueuedConnection);
    (void)connect(_worker, &TCPWorker::dataSent, this, &TCPLink::_onDataSent, Qt::QueuedConnection);

    _workerThread->start(QThread::InheritPriority);
}

TCPLink::~TCPLink()
{
    if (_worker->isConnected()) {
        // Bounded, unlike a blocking-queued call: a stuck worker must not hang shutdown.
        auto done = std::make_shared<QSemaphore>();
        TCPWorker *worker = _worker;
        (void)QMetaObject::invokeMethod(
            _worker,
            [worker, done]() {
                worker->disconnectFromHost();
                done->release();
            },
            Qt::QueuedConnection);
        if (!done->tryAcquire(1, TCPWorker::kDisconnectTimeoutMs + 500)) {
            qCWarning(TCPLinkLog) << "Timed out waiting for the TCP worker to disconnect";
        }
        if (!_disconnectEmitted.exchange(true)) {
            emit disconnected();
        }
    }

    _workerThread->quit();
    if (!_workerThread->wait(kThreadWaitMs)) {
        qCWarning(TCPLinkLog) << "Failed to wait for TCP Thread to close";
        // Destroying a running thread aborts the program: let it go and free itself
        // once it does finish. The worker holds nothing of this link.
        _workerThread->setParent(nullptr);
        (void)connect(_workerThread, &QThread::finished, _workerThread, &QObject::deleteLater);
    }

    qCDebug(TCPLinkLog) << this;
}

bool TCPLink::isConnected() const
{
    return _worker && _worker->isConnected();
}

bool TCPLink::isSecureConnection() const
{
    // Only a server on this host is out of reach of others; a wired network is not.
    return _worker && _worker->isConnected() && _worker->peerIsLoopback();
}

bool TCPLink::_connect()
{
    return QMetaObject::invokeMethod(_worker, "connectToHost", Qt::QueuedConnection,
                                     Q_ARG(QString, _tcpConfiguration->host()),
                                     Q_ARG(quint16, _tcpConfiguration->port()));
}

void TCPLink::disconnect()
{
    // Always handed on: a link still connecting must end too.
    (void)QMetaObject::invokeMethod(_worker, "disconnectFromHost", Qt::QueuedConnection);
}

void TCPLink::_writeBytes(const QByteArray &bytes)
{
    (void)QMetaObject::invokeMethod(_worker, "writeData", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
}

void TCPLink::_onConnected()
{
    _disconnectEmitted = false;
    emit connected();
}

void TCPLink::_onDisconnected()
{
    if (!_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }
}

void TCPLink::_onErrorOccurred(const QString &errorString)
{
    qCWarning(TCPLinkLog) << "Communication error:" << errorString;
    emit communicationError(tr("TCP Link Error"),
                            tr("Link %1: (Host: %2 Port: %3) %4")
                                .arg(_tcpConfiguration->name(), _tcpConfiguration->host(),
                                     QString::number(_tcpConfiguration->port()), errorString));
}

void TCPLink::_onDataReceived(const QByteArray &data)
{
    emit bytesReceived(this, data);
}

void TCPLink::_onDataSent(const QByteArray &data)
{
    emit bytesSent(this, data);
}

#include "moc_TCPLink.cpp"
