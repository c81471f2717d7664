#include "LogDownloadHandler.h"

#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(LogDownloadHandlerLog, "Vehicle.LogDownloadHandler")

LogDownloadHandler::LogDownloadHandler(VehicleServiceHost *vehicle)
    : QObject(vehicle->hostObject())
{
    vehicle->subscribeMessage(MAVLINK_MSG_ID_LOG_ENTRY, this,
                              [this](const mavlink_message_t &message) { _handleLogEntry(message); });
    vehicle->subscribeMessage(MAVLINK_MSG_ID_LOG_DATA, this,
                              [this](const mavlink_message_t &message) { _handleLogData(message); });
}

void LogDownloadHandler::_handleLogEntry(const mavlink_message_t &message)
{
    mavlink_log_entry_t entry;
    mavlink_msg_log_entry_decode(&message, &entry);
    emit logEntry(entry.time_utc, entry.size, entry.id, entry.num_logs, entry.last_log_num);
}

void LogDownloadHandler::_handleLogData(const mavlink_message_t &message)
{
    mavlink_log_data_t data;
    mavlink_msg_log_data_decode(&message, &data);
    if (data.count <= sizeof(data.data)) {
        emit logData(data.ofs, data.id, data.count, data.data);
    } else {
        qCWarning(LogDownloadHandlerLog) << "Invalid count for LOG_DATA, discarding." << data.count;
    }
}

#include "moc_LogDownloadHandler.cpp"
