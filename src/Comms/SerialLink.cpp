#include "SerialLink.h"

#include "SerialConfiguration.h"
#include "SerialWorker.h"

#include <QtCore/QThread>
#include <QtQml/QJSEngine>
#include <QtSerialPort/QSerialPort>

ZVR_LOGGING_CATEGORY(SerialLinkLog, "Comms.SerialLink")

namespace {
constexpr unsigned long kThreadWaitMs = 3000;
// Set on the main thread, read on the workers'.
std::atomic<int> s_portAvailabilityCheckMs{1000};
}

void SerialLink::setPortAvailabilityCheckMSecs(int msecs)
{
    s_portAvailabilityCheckMs = msecs;
}

int SerialLink::portAvailabilityCheckMSecs()
{
    return s_portAvailabilityCheckMs;
}

SerialLink::SerialLink(const SharedLinkConfigurationPtr &config, QObject *parent)
    : LinkInterface(config, parent)
    , _config(qobject_cast<SerialConfiguration *>(config.get()))
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    qCDebug(SerialLinkLog) << this;

    _worker = new SerialWorker(_config);
    (void) qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    _workerThread = new QThread(this);
    _disconnectEmitted = false;
    _workerThread->setObjectName(QStringLiteral("Serial_%1").arg(_config ? _config->name() : QString()));
    _worker->moveToThread(_workerThread);

    (void) connect(_workerThread, &QThread::started, _worker, &SerialWorker::setupPort);
    (void) connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);

    (void) connect(_worker, &SerialWorker::connected, this, &SerialLink::_onConnected, Qt::QueuedConnection);
    (void) connect(_worker, &SerialWorker::disconnected, this, &SerialLink::_onDisconnected, Qt::QueuedConnection);
    (void) connect(_worker, &SerialWorker::dataReceived, this, &SerialLink::_onDataReceived, Qt::QueuedConnection);
    (void) connect(_worker, &SerialWorker::dataSent, this, &SerialLink::_onDataSent, Qt::QueuedConnection);
    (void) connect(_worker, &SerialWorker::errorOccurred, this, &SerialLink::_onErrorOccurred, Qt::QueuedConnection);

    _workerThread->start(QThread::InheritPriority);
}

SerialLink::~SerialLink()
{
    const bool wasConnected = _worker && _worker->isConnected();

    // Closing the port and stopping the thread are queued in this order on the worker's
    // thread, and the wait is bounded: a port stuck in close must not hang the program.
    if (_workerThread->isRunning()) {
        (void) QMetaObject::invokeMethod(_worker, "disconnectFromPort", Qt::QueuedConnection);
        (void) QMetaObject::invokeMethod(_worker, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    }
    if (wasConnected && !_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }

    if (!_workerThread->wait(kThreadWaitMs)) {
        qCWarning(SerialLinkLog) << "Failed to wait for Serial Thread to close";
        // The worker still reads the configuration: keep it alive until the thread ends,
        // and let the thread object go then instead of with this link.
        _workerThread->setParent(nullptr);
        const SharedLinkConfigurationPtr keepAlive = linkConfiguration();
        (void) connect(_workerThread, &QThread::finished, _workerThread, [keepAlive]() {});
        (void) connect(_workerThread, &QThread::finished, _workerThread, &QObject::deleteLater);
        if (_workerThread->isFinished()) {
            _workerThread->deleteLater();
        }
    }

    qCDebug(SerialLinkLog) << this;
}

bool SerialLink::isConnected() const
{
    return _worker && _worker->isConnected();
}

bool SerialLink::isSecureConnection() const
{
    return _config && _config->usbDirect();
}

const QSerialPort *SerialLink::port() const
{
    return _worker ? _worker->port() : nullptr;
}

bool SerialLink::_connect()
{
    return QMetaObject::invokeMethod(_worker, "connectToPort", Qt::QueuedConnection);
}

void SerialLink::disconnect()
{
    // Also when not (yet) connected: an attempt in progress is ended, and the worker answers
    // with disconnected() either way, so the link manager always lets the link go.
    (void) QMetaObject::invokeMethod(_worker, "disconnectFromPort", Qt::QueuedConnection);
}

void SerialLink::_writeBytes(const QByteArray &bytes)
{
    (void) QMetaObject::invokeMethod(_worker, "writeData", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
}

void SerialLink::_onConnected()
{
    _disconnectEmitted = false;
    emit connected();
}

void SerialLink::_onDisconnected()
{
    if (!_disconnectEmitted.exchange(true)) {
        emit disconnected();
    }
}

void SerialLink::_onDataReceived(const QByteArray &data)
{
    emit bytesReceived(this, data);
}

void SerialLink::_onDataSent(const QByteArray &data)
{
    emit bytesSent(this, data);
}

void SerialLink::_onErrorOccurred(const QString &errorString)
{
    qCWarning(SerialLinkLog) << "Communication error:" << errorString;
    const QString name = _config ? _config->name() : QString();
    const QString portName = _config ? _config->portName() : QString();
    emit communicationError(tr("Serial Link Error"), tr("Link %1: (Port: %2) %3").arg(name, portName, errorString));
}

#include "moc_SerialLink.cpp"
