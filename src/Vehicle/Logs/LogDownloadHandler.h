#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

class VehicleServiceHost;

// The replies of an onboard log download (LOG_ENTRY, LOG_DATA), checked and handed on
// to whoever runs the download.
class LogDownloadHandler : public QObject
{
    Q_OBJECT

public:
    explicit LogDownloadHandler(VehicleServiceHost *vehicle);

signals:
    void logEntry(uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs, uint16_t last_log_num);
    void logData(uint32_t ofs, uint16_t id, uint8_t count, const uint8_t *data);

private:
    void _handleLogEntry(const mavlink_message_t &message);
    void _handleLogData(const mavlink_message_t &message);
};
