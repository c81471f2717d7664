#include "BluetoothLink.h"

#include "BluetoothConfiguration.h"
#include "BluetoothWorker.h"

#include <QtCore/QThread>
#include <QtGui/QTextDocument>

ZVR_LOGGING_CATEGORY(BluetoothLinkLog, "Comms.Bluetooth.BluetoothLink")

namespace {

// The device name and error texts come from the remote device. The message dialog takes
// text that looks like markup for rich text, so such a text is escaped and shown as it is.
QString plainMessage(const QString &text)
{
    return Qt::mightBeRichText(text) ? QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()) : text;
}

} // namespace

BluetoothLink::BluetoothLink(const SharedLinkConfigurationPtr &config, QObject *parent,
                             const BluetoothWorker::Factory &makeWorker)
    : LinkInterface(config, parent)
    , _bluetoothConfig(qobject_cast<BluetoothConfiguration *>(config.get()))
    , _workerThread(new QThread(this))
{
    if (!_bluetoothConfig) {
        qCCritical(BluetoothLinkLog) << "Invalid BluetoothConfiguration";
        return;
    }

    _worker = makeWorker ? makeWorker(_bluetoothConfig) : BluetoothWorker::create(_bluetoothConfig, nullptr);
    qCDebug(BluetoothLinkLog) << this;
    _workerThread->setObjectName((_bluetoothConfig->isLowEnergy() ? QStringLiteral("BLE_%1") : QStringLiteral("Bluetooth_%1"))
                                     .arg(_bluetoothConfig->name()));
    _worker->moveToThread(_workerThread);

    (void)connect(_workerThread, &QThread::started, _worker, &BluetoothWorker::setupConnection);
    (void)connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);
    (void)connect(_worker, &BluetoothWorker::connected, this, &BluetoothLink::_onConnected, Qt::QueuedConnection);
    (void)connect(_worker, &BluetoothWorker::disconnected, this, &BluetoothLink::_onDisconnected, Qt::QueuedConnection);
    (void)connect(_worker, &BluetoothWorker::errorOccurred, this, &BluetoothLink::_onErrorOccurred, Qt::QueuedConnection);
    (void)connect(_worker, &BluetoothWorker::dataReceived, this, &BluetoothLink::_onDataReceived, Qt::QueuedConnection);
    (void)connect(_worker, &BluetoothWorker::dataSent, this, &BluetoothLink::_onDataSent, Qt::QueuedConnection);
    (void)connect(_worker, &BluetoothWorker::rssiUpdated, this, &BluetoothLink::_onRssiUpdated, Qt::QueuedConnection);
    (void)connect(_bluetoothConfig, &BluetoothConfiguration::errorOccurred, this, &BluetoothLink::_onErrorOccurred);

    BluetoothBackend *backend = BluetoothBackend::instance();
    const BluetoothBackend::PermissionStatus status = backend->permissionStatus();
    if (status == BluetoothBackend::PermissionStatus::Undetermined) {
        backend->requestPermission(this, [this](BluetoothBackend::PermissionStatus answer) { _handlePermissionStatus(answer); });
    } else {
        _handlePermissionStatus(status);
    }
}

BluetoothLink::~BluetoothLink()
{
    if (_workerThread) {
        if (_workerThread->isRunning()) {
            if (_connected && _worker) {
                (void)QMetaObject::invokeMethod(_worker, "disconnectLink", Qt::QueuedConnection);
            }
            _workerThread->quit();
            if (!_workerThread->wait(kThreadWaitMs)) {
                // Terminating a thread can leave BlueZ and the heap in any state: let it go
                // and free itself (and the worker) once it does finish.
                qCWarning(BluetoothLinkLog) << "Worker thread did not stop within timeout, detaching it";
                _workerThread->setParent(nullptr);
                (void)connect(_workerThread, &QThread::finished, _workerThread, &QObject::deleteLater);
            }
        } else if (_worker) {
            // The thread never ran (permission refused), so nothing would delete the worker.
            delete _worker.data();
        }
    }
    qCDebug(BluetoothLinkLog) << this;
}

void BluetoothLink::_handlePermissionStatus(BluetoothBackend::PermissionStatus status)
{
    if (status == BluetoothBackend::PermissionStatus::Granted) {
        qCDebug(BluetoothLinkLog) << "Bluetooth Permission Granted";
        if (_workerThread && !_workerThread->isRunning()) {
            _workerThread->start(QThread::InheritPriority);
        }
        if (!_workerThread || !_workerThread->isRunning()) {
            qCCritical(BluetoothLinkLog) << "Failed to start worker thread";
            _refusal = tr("Failed to start Bluetooth worker thread");
            _onErrorOccurred(_refusal);
            if (_worker) {
                delete _worker.data();
            }
            _worker = nullptr;
        }
        return;
    }
    qCWarning(BluetoothLinkLog) << "Bluetooth Permission Denied";
    _refusal = tr("Bluetooth Permission Denied");
    _onErrorOccurred(_refusal);
    _connected = false;
    if (!_disconnectedEmitted.exchange(true)) {
        emit disconnected();
    }
}

bool BluetoothLink::_connect()
{
    if (!_refusal.isEmpty()) {
        _onErrorOccurred(_refusal);
        return false;
    }
    if (!_worker) {
        return false;
    }
    _bluetoothConfig->stopScan();
    return QMetaObject::invokeMethod(_worker, "connectLink", Qt::QueuedConnection);
}

void BluetoothLink::disconnect()
{
    if (_worker) {
        (void)QMetaObject::invokeMethod(_worker, "disconnectLink", Qt::QueuedConnection);
    }
}

void BluetoothLink::_writeBytes(const QByteArray &bytes)
{
    if (_worker) {
        (void)QMetaObject::invokeMethod(_worker, "writeData", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
    }
}

void BluetoothLink::_onConnected()
{
    _connected = true;
    _disconnectedEmitted = false;
    emit connected();
}

void BluetoothLink::_onDisconnected()
{
    _connected = false;
    if (!_disconnectedEmitted.exchange(true)) {
        emit disconnected();
    }
}

void BluetoothLink::_onErrorOccurred(const QString &errorString)
{
    qCWarning(BluetoothLinkLog) << "Communication error:" << errorString;
    if (!_bluetoothConfig) {
        emit communicationError(tr("Bluetooth Link Error"), plainMessage(errorString));
        return;
    }
    const QString kind = _bluetoothConfig->isLowEnergy() ? tr("Bluetooth Low Energy") : tr("Bluetooth");
    const QString name = _bluetoothConfig->name();
    const QString device = _bluetoothConfig->deviceName();
    QString message = tr("Link %1: (Device: %2) %3").arg(name, device, errorString);
    if (Qt::mightBeRichText(message)) {
        message = QStringLiteral("<p>%1</p>")
                      .arg(tr("Link %1: (Device: %2) %3").arg(name.toHtmlEscaped(), device.toHtmlEscaped(), errorString.toHtmlEscaped()));
    }
    emit communicationError(tr("%1 Link Error").arg(kind), message);
}

void BluetoothLink::_onDataReceived(const QByteArray &data)
{
    emit bytesReceived(this, data);
}

void BluetoothLink::_onDataSent(const QByteArray &data)
{
    emit bytesSent(this, data);
}

void BluetoothLink::_onRssiUpdated(short rssi)
{
    if (_bluetoothConfig) {
        _bluetoothConfig->setConnectedRssi(rssi);
    }
}

#include "moc_BluetoothLink.cpp"
