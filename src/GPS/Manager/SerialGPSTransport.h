#pragma once

#include "GPSTransport.h"

#include <QtCore/QString>

#include <atomic>
#include <memory>

class QSerialPort;

// A receiver on a serial device. Busy devices are retried for up to 30 s; every read and
// write is refused once the owner's stop flag is set, so the thread ends promptly.
class SerialGPSTransport : public GPSTransport
{
public:
    static constexpr int kOpenRetries = 60;
    static constexpr int kOpenRetryMs = 500;
    static constexpr int kWriteWaitMs = 500;

    SerialGPSTransport(const QString &device, std::shared_ptr<std::atomic_bool> stop);
    ~SerialGPSTransport() override;

    bool open();
    // The port's error, as QSerialPort::SerialPortError.
    int error() const;

    int read(uint8_t *buffer, int length, int timeoutMs) override;
    int write(const uint8_t *buffer, int length) override;
    bool setBaudrate(uint32_t baud) override;

private:
    bool _stopping() const { return _stop && _stop->load(); }

    QString _device;
    std::shared_ptr<std::atomic_bool> _stop;
    std::unique_ptr<QSerialPort> _serial;
};
