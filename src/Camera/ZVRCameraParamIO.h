#pragma once

#include "FactMetaData.h"
#include "MAVLinkMessageEncoder.h"
#include "ZVRMAVLink.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <chrono>
#include <functional>

class Fact;
class MavlinkCameraControlInterface;

// Outside the class: a nested struct with member initialisers cannot be a default argument there.
struct ZVRCameraParamIOTimings
{
    std::chrono::milliseconds requestTimeout{3500};
    std::chrono::milliseconds writeTimeout{3000};
};

// Keeps one camera setting in step with the camera over the extended parameter protocol:
// reads with PARAM_EXT_REQUEST_READ, writes with PARAM_EXT_SET and takes PARAM_EXT_VALUE and
// PARAM_EXT_ACK, each direction with its own timer and retries.
class ZVRCameraParamIO : public QObject
{
    Q_OBJECT

public:
    using Timings = ZVRCameraParamIOTimings;

    static constexpr int kIdLength = 16;
    static constexpr int kValueLength = 128;

    // sender: the camera's vehicle, null when it has none; with no live link the timers run
    // all the same.
    ZVRCameraParamIO(MavlinkCameraControlInterface *control, Fact *fact, uint8_t targetSystem,
                     MAVLinkMessageSender *sender, Timings timings = {}, QObject *parent = nullptr);
    ~ZVRCameraParamIO() override;

    void paramRequest(bool reset = true);
    // Before one request for all parameters: every setting not answered in time is read
    // on its own afterwards.
    void prepareBulkRequest();
    void handleParamAck(const mavlink_param_ext_ack_t &ack);
    void handleParamValue(const mavlink_param_ext_value_t &value);
    bool paramDone() const { return _done; }
    Fact *fact() const { return _fact; }

    // The wire form of a value of the fact's type; ok false when the raw value did not
    // convert (the converted 0 is still written).
    static MAV_PARAM_EXT_TYPE paramType(FactMetaData::ValueType_t type);
    static void encodeValue(FactMetaData::ValueType_t type, const QVariant &rawValue, char (&out)[kValueLength], bool *ok);
    static QVariant decodeValue(const char (&value)[kValueLength], uint8_t paramType);
    // The id field: the name cut to 16 characters, zero-padded, not terminated when full.
    static void encodeId(const QString &name, char (&out)[kIdLength]);

signals:
    // Once: the value arrived, reading was given up, or the setting is write-only.
    void becameDone();

private slots:
    void _paramRequestTimeout();
    void _paramWriteTimeout();
    void _factChanged(const QVariant &value);
    void _containerRawValueChanged(const QVariant &value);

private:
    void _send(const MAVLinkMessageEncoder &encode);
    void _sendParameter();
    void _sendRequest();
    void _setDone();

    MavlinkCameraControlInterface *_control = nullptr;
    Fact *_fact = nullptr;
    uint8_t _targetSystem = 0;
    MAVLinkMessageSender *_sender = nullptr;
    MAV_PARAM_EXT_TYPE _mavParamType = MAV_PARAM_EXT_TYPE_INT32;
    bool _done = false;
    bool _forceUIUpdate = false;
    int _requestRetries = 0;
    int _writeRetries = 0;
    QTimer _requestTimer;
    QTimer _writeTimer;
};
