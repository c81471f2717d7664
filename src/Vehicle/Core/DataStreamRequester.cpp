#include "DataStreamRequester.h"

#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

DataStreamRequester::DataStreamRequester(Vehicle *vehicle, MAVLinkMessageSender &sender)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _sender(sender)
{
    _sendMultipleTimer.setInterval(kSendMessageMultipleIntervalMSecs);
}

void DataStreamRequester::start()
{
    connect(&_sendMultipleTimer, &QTimer::timeout, this, [this] {
        _sendMessageMultipleList.sendNext(&_sender);
        // Ticks only while something is queued: a vehicle with nothing to repeat costs nothing.
        if (_sendMessageMultipleList.count() == 0) {
            _sendMultipleTimer.stop();
        }
    });
    _started = true;
    // What the firmware plugin asked for while the vehicle was being made goes out now.
    if (_sendMessageMultipleList.count() > 0) {
        _sendMultipleTimer.start();
    }
}

void DataStreamRequester::stop()
{
    _started = false;
    _sendMultipleTimer.stop();
    _sendMultipleTimer.disconnect();
    _sendMessageMultipleList.clear();
}

void DataStreamRequester::requestDataStream(MAV_DATA_STREAM stream, uint16_t rate, bool sendMultiple)
{
    if (!_vehicle->primaryLinkFacts().present) {
        qCDebug(VehicleLog) << "requestDataStream: primary link gone!";
        return;
    }
    mavlink_request_data_stream_t dataStream{};
    dataStream.req_stream_id = static_cast<uint8_t>(stream);
    dataStream.req_message_rate = rate;
    dataStream.start_stop = 1;
    dataStream.target_system = static_cast<uint8_t>(_vehicle->id());
    dataStream.target_component = static_cast<uint8_t>(_vehicle->defaultComponentId());
    const MAVLinkMessageEncoder encode = [dataStream](uint8_t systemId, uint8_t componentId, uint8_t channel,
                                                      mavlink_message_t *message) {
        mavlink_msg_request_data_stream_encode_chan(systemId, componentId, channel, message, &dataStream);
    };
    if (sendMultiple) {
        // A repeated request for the same stream replaces the queued one instead of piling up.
        const SendMessageMultipleList::Key key = (uint64_t{MAVLINK_MSG_ID_REQUEST_DATA_STREAM} << 32)
                                                 | (uint64_t{dataStream.target_system} << 16)
                                                 | (uint64_t{dataStream.target_component} << 8) | dataStream.req_stream_id;
        _sendMessageMultipleList.replaceOrAppend(key, encode);
        if (_started && !_sendMultipleTimer.isActive()) {
            _sendMultipleTimer.start();
        }
    } else {
        (void) _sender.sendMessage(encode);
    }
}

#include "moc_DataStreamRequester.cpp"
