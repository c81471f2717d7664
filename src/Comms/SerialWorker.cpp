#include "SerialWorker.h"

#include "SerialConfiguration.h"
#include "SerialLink.h"
#include "ZVRSerialPortInfo.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtSerialPort/QSerialPortInfo>

SerialWorker::SerialWorker(const SerialConfiguration *config, QObject *parent)
    : QObject(parent)
    , _config(config)
{
    qCDebug(SerialLinkLog) << this;
}

SerialWorker::~SerialWorker()
{
    if (_port && _port->isOpen()) {
        disconnectFromPort();
    }
    qCDebug(SerialLinkLog) << this;
}

void SerialWorker::setupPort()
{
    if (!_port) {
        _port = new QSerialPort(this);
    }
    if (!_portAvailabilityTimer) {
        _portAvailabilityTimer = new QTimer(this);
    }

    (void) connect(_port, &QIODevice::aboutToClose, this, &SerialWorker::_onPortDisconnected);
    (void) connect(_port, &QIODevice::readyRead, this, &SerialWorker::_onPortReadyRead);
    (void) connect(_port, &QSerialPort::errorOccurred, this, &SerialWorker::_onPortErrorOccurred);
    (void) connect(_portAvailabilityTimer, &QTimer::timeout, this, &SerialWorker::_checkPortAvailability);
}

void SerialWorker::connectToPort()
{
    if (!_port) {
        setupPort();
    }
    if (_port->isOpen()) {
        qCWarning(SerialLinkLog) << "Already connected to" << _port->portName();
        return;
    }

    const SerialConfiguration::PortSettings settings = _config->portSettings();
    _port->setPortName(settings.portName);

    const ZVRSerialPortInfo portInfo(*_port);
    if (portInfo.isBootloader()) {
        qCWarning(SerialLinkLog) << "Not connecting to bootloader" << _port->portName();
        emit errorOccurred(tr("Not connecting to a bootloader"));
        _onPortDisconnected();
        return;
    }

    _errorReported = false;
    qCDebug(SerialLinkLog) << "Attempting to open port" << _port->portName();

    if (_port->open(QIODevice::ReadWrite)) {
        _onPortConnected();
        return;
    }

    qCWarning(SerialLinkLog) << "Opening port" << _port->portName() << "failed:" << _port->errorString();
    // Another program holding an automatically found port is retried silently.
    const bool silentPermission = (_port->error() == QSerialPort::PermissionError) && settings.autoConnect;
    if (!_errorReported && !silentPermission) {
        emit errorOccurred(tr("Could not open port: %1").arg(_port->errorString()));
        _errorReported = true;
    }
    _onPortDisconnected();
}

void SerialWorker::_onPortConnected()
{
    qCDebug(SerialLinkLog) << "Port connected:" << _port->portName();

    const SerialConfiguration::PortSettings settings = _config->portSettings();
    _applyingLineSettings = true;
    (void) _port->setDataTerminalReady(!settings.dtrForceLow);
    (void) _port->setBaudRate(settings.baud);
    (void) _port->setDataBits(settings.dataBits);
    (void) _port->setFlowControl(settings.flowControl);
    (void) _port->setStopBits(settings.stopBits);
    (void) _port->setParity(settings.parity);
    _applyingLineSettings = false;

    _openedLocation = _systemLocation(settings.portName);
    _listedAtOpen = _isListed(_openedLocation);

    _portAvailabilityTimer->start(SerialLink::portAvailabilityCheckMSecs());
    _errorReported = false;
    _connected = true;
    emit connected();
}

void SerialWorker::disconnectFromPort()
{
    if (_port && _port->isOpen()) {
        qCDebug(SerialLinkLog) << "Attempting to close port:" << _port->portName();
        // Closing emits aboutToClose, which ends in _onPortDisconnected().
        _port->close();
        return;
    }

    if (_port) {
        qCDebug(SerialLinkLog) << "Already disconnected from port:" << _port->portName();
    }
    // The link may still be waiting for the end of an attempt; tell it the link is down.
    _onPortDisconnected();
}

void SerialWorker::_onPortDisconnected()
{
    qCDebug(SerialLinkLog) << "Port disconnected:" << (_port ? _port->portName() : QString());
    if (_portAvailabilityTimer) {
        _portAvailabilityTimer->stop();
    }
    _errorReported = false;
    _connected = false;
    emit disconnected();
}

void SerialWorker::_onPortReadyRead()
{
    const QByteArray data = _port->readAll();
    if (data.isEmpty()) {
        qCDebug(SerialLinkLog) << "Empty read on port" << _port->portName();
        return;
    }
    emit dataReceived(data);
}

void SerialWorker::writeData(const QByteArray &data)
{
    if (data.isEmpty()) {
        emit errorOccurred(tr("Data to Send is Empty"));
        return;
    }
    if (!_port || !_port->isOpen()) {
        emit errorOccurred(tr("Port is not Connected"));
        return;
    }
    if (!_port->isWritable()) {
        emit errorOccurred(tr("Port is not Writable"));
        return;
    }

    qint64 totalWritten = 0;
    while (totalWritten < data.size()) {
        const qint64 written = _port->write(data.constData() + totalWritten, data.size() - totalWritten);
        if (written < 0) {
            emit errorOccurred(tr("Could Not Send Data - Write Failed: %1").arg(_port->errorString()));
            return;
        }
        if (written == 0) {
            emit errorOccurred(tr("Could Not Send Data - Write Returned 0 Bytes"));
            return;
        }
        totalWritten += written;
    }

    emit dataSent(data);
}

void SerialWorker::_onPortErrorOccurred(QSerialPort::SerialPortError portError)
{
    switch (portError) {
    case QSerialPort::NoError:
        qCDebug(SerialLinkLog) << "About to open port" << _port->portName();
        return;
    case QSerialPort::ResourceError:
        qCDebug(SerialLinkLog) << "Resource error (likely USB disconnect):" << _port->errorString();
        if (_port->isOpen()) {
            _port->close();
        }
        return;
    case QSerialPort::PermissionError:
        if (_config->portSettings().autoConnect) {
            return;
        }
        break;
    case QSerialPort::ReadError:
        // A read that returned nothing: a hung-up device, or nothing at all. Not the user's
        // business; if the device has gone, the port is closed now rather than at the next check.
        qCDebug(SerialLinkLog) << "Empty read on port" << _port->portName() << ":" << _port->errorString();
        _port->clearError();
        _checkPortAvailability();
        return;
    case QSerialPort::UnsupportedOperationError:
        if (_applyingLineSettings) {
            qCDebug(SerialLinkLog) << "Line setting not supported by" << _port->portName() << ":"
                                   << _port->errorString();
            _port->clearError();
            return;
        }
        break;
    default:
        break;
    }

    const QString errorString = _port->errorString();
    qCWarning(SerialLinkLog) << "Port error:" << portError << errorString;
    if (!_errorReported) {
        emit errorOccurred(errorString);
        _errorReported = true;
    }
}

void SerialWorker::_checkPortAvailability()
{
    if (!_port || !_port->isOpen()) {
        return;
    }

    if (_listedAtOpen) {
        if (_isListed(_openedLocation)) {
            return;
        }
    } else if (QFileInfo::exists(_openedLocation)) {
        // The system never listed this port (a pseudo-terminal, say): its device node is
        // the only sign of life.
        return;
    }

    qCDebug(SerialLinkLog) << "Port no longer present:" << _openedLocation;
    _port->close();
}

QString SerialWorker::_systemLocation(const QString &portName)
{
    if (portName.startsWith(QLatin1Char('/'))) {
        return portName;
    }
    return QStringLiteral("/dev/") + portName;
}

bool SerialWorker::_isListed(const QString &systemLocation)
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        if (port.systemLocation() == systemLocation) {
            return true;
        }
    }
    return false;
}

#include "moc_SerialWorker.cpp"
