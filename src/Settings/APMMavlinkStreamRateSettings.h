#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

// Rates of the seven legacy MAVLink data streams asked of ArduPilot vehicles.
// A change is requested from the active vehicle at once.
class APMMavlinkStreamRateSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit APMMavlinkStreamRateSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(streamRateRawSensors)
    DEFINE_SETTINGFACT(streamRateExtendedStatus)
    DEFINE_SETTINGFACT(streamRateRCChannels)
    DEFINE_SETTINGFACT(streamRatePosition)
    DEFINE_SETTINGFACT(streamRateExtra1)
    DEFINE_SETTINGFACT(streamRateExtra2)
    DEFINE_SETTINGFACT(streamRateExtra3)

    // MAV_DATA_STREAM values of the streams above.
    enum DataStream {
        StreamRawSensors = 1,
        StreamExtendedStatus = 2,
        StreamRCChannels = 3,
        StreamPosition = 6,
        StreamExtra1 = 10,
        StreamExtra2 = 11,
        StreamExtra3 = 12,
    };

    // The vehicle core installs this: it asks the active vehicle, if any, for the stream
    // at the rate, sent several times. Settings sit below the vehicle, so they cannot
    // reach the vehicle manager themselves.
    using DataStreamRequester = std::function<void(int stream, quint16 rate)>;
    static void setDataStreamRequester(DataStreamRequester requester);

private slots:
    void _updateStreamRateRawSensors(const QVariant &value);
    void _updateStreamRateExtendedStatus(const QVariant &value);
    void _updateStreamRateRCChannels(const QVariant &value);
    void _updateStreamRatePosition(const QVariant &value);
    void _updateStreamRateExtra1(const QVariant &value);
    void _updateStreamRateExtra2(const QVariant &value);
    void _updateStreamRateExtra3(const QVariant &value);

private:
    static void _requestStream(int stream, const QVariant &value);
};
