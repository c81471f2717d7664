#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

#include "FirmwarePlugin.h"
#include "VehicleTypes.h"

class Vehicle;

// Reads the flight modes that a vehicle describes itself (AVAILABLE_MODES, one
// request per mode index) and hands the finished list to the firmware plugin.
class StandardModes : public QObject
{
    Q_OBJECT

public:
    explicit StandardModes(Vehicle *vehicle);
    ~StandardModes() override;

    void request();
    void availableModesMonitorReceived(uint8_t seq);

    // Result handler for the vehicle's message request coordinator.
    void gotMessage(MAV_RESULT result, const mavlink_message_t &message);

    // The modes read so far in the current or last reading.
    const FlightModeList &modes() const { return _modeList; }

signals:
    void modesUpdated();
    void requestCompleted();

private:
    Vehicle *_vehicle = nullptr;
    bool _requestActive = false;
    bool _wantReset = false;
    int _lastSeq = -1;
    FlightModeList _modeList;
    int _repliesThisReading = 0;

    void _requestIndex(int modeIndex);
    static void _requestResultHandler(void *resultHandlerData, MAV_RESULT commandResult,
                                      VehicleTypes::RequestMessageResultHandlerFailureCode_t failureCode,
                                      const mavlink_message_t &message);
    // The untranslated name of a standard mode; null for one without a name of ours.
    static const char *_standardModeName(uint8_t standardMode);
};
