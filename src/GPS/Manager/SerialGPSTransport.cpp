#include "SerialGPSTransport.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QThread>
#include <QtSerialPort/QSerialPort>

ZVR_LOGGING_CATEGORY(SerialGPSTransportLog, "GPS.SerialGPSTransport")

SerialGPSTransport::SerialGPSTransport(const QString &device, std::shared_ptr<std::atomic_bool> stop)
    : _device(device)
    , _stop(std::move(stop))
{
}

SerialGPSTransport::~SerialGPSTransport() = default;

bool SerialGPSTransport::open()
{
    _serial = std::make_unique<QSerialPort>();
    _serial->setPortName(_device);
    if (!_serial->open(QIODevice::ReadWrite)) {
        // Another program holding the device shows as a permission error: wait for it a while.
        for (int retry = 0; retry < kOpenRetries && !_stopping()
                            && _serial->error() == QSerialPort::PermissionError;
             ++retry) {
            qCDebug(SerialGPSTransportLog) << "Cannot open device... retrying";
            QThread::msleep(kOpenRetryMs);
            if (_serial->open(QIODevice::ReadWrite)) {
                _serial->clearError();
                break;
            }
        }
    }
    if (_serial->error() != QSerialPort::NoError) {
        qCWarning(SerialGPSTransportLog) << "GPS: Failed to open Serial Device" << _device << _serial->errorString();
        return false;
    }
    (void) _serial->setBaudRate(9600);
    (void) _serial->setDataBits(QSerialPort::Data8);
    (void) _serial->setParity(QSerialPort::NoParity);
    (void) _serial->setStopBits(QSerialPort::OneStop);
    (void) _serial->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

int SerialGPSTransport::error() const
{
    return _serial ? int(_serial->error()) : int(QSerialPort::NotOpenError);
}

int SerialGPSTransport::read(uint8_t *buffer, int length, int timeoutMs)
{
    if (_stopping() || !_serial || length <= 0) {
        return -1;
    }
    if (_serial->bytesAvailable() == 0 && !_serial->waitForReadyRead(timeoutMs)) {
        if (_serial->error() == QSerialPort::TimeoutError) {
            // A quiet receiver is not a port error: left standing, the timeout read as one
            // once the polls went idle and the base was dropped instead of configured again.
            _serial->clearError();
        }
        return _serial->isOpen() && _serial->error() != QSerialPort::ResourceError ? 0 : -1;
    }
    return int(_serial->read(reinterpret_cast<char *>(buffer), length));
}

int SerialGPSTransport::write(const uint8_t *buffer, int length)
{
    if (_stopping() || !_serial) {
        return -1;
    }
    if (length <= 0) {
        return 0;
    }
    int written = 0;
    while (written < length) {
        const qint64 count = _serial->write(reinterpret_cast<const char *>(buffer) + written, length - written);
        if (count < 0 || !_serial->waitForBytesWritten(kWriteWaitMs)) {
            return -1;
        }
        written += int(count);
    }
    return length;
}

bool SerialGPSTransport::setBaudrate(uint32_t baud)
{
    return _serial && _serial->setBaudRate(qint32(baud));
}
