#include "APMMavlinkStreamRateSettings.h"

#include <limits>

namespace {
APMMavlinkStreamRateSettings::DataStreamRequester s_requester;
} // namespace

APMMavlinkStreamRateSettings::APMMavlinkStreamRateSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("APMMavlinkStreamRate"), QStringLiteral("APMMavlinkStreamRate"), parent)
{
    connect(streamRateRawSensors(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateRawSensors);
    connect(streamRateExtendedStatus(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateExtendedStatus);
    connect(streamRateRCChannels(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateRCChannels);
    connect(streamRatePosition(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRatePosition);
    connect(streamRateExtra1(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateExtra1);
    connect(streamRateExtra2(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateExtra2);
    connect(streamRateExtra3(), &Fact::rawValueChanged, this, &APMMavlinkStreamRateSettings::_updateStreamRateExtra3);
}

void APMMavlinkStreamRateSettings::setDataStreamRequester(DataStreamRequester requester)
{
    s_requester = std::move(requester);
}

void APMMavlinkStreamRateSettings::_requestStream(int stream, const QVariant &value)
{
    if (!s_requester) {
        return;
    }
    bool isNumber = false;
    const int rate = value.toInt(&isNumber);
    // Negative is "Controlled By Vehicle": nothing is asked for.
    if (!isNumber || rate < 0 || rate > std::numeric_limits<quint16>::max()) {
        return;
    }
    s_requester(stream, static_cast<quint16>(rate));
}

void APMMavlinkStreamRateSettings::_updateStreamRateRawSensors(const QVariant &value)
{
    _requestStream(StreamRawSensors, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRateExtendedStatus(const QVariant &value)
{
    _requestStream(StreamExtendedStatus, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRateRCChannels(const QVariant &value)
{
    _requestStream(StreamRCChannels, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRatePosition(const QVariant &value)
{
    _requestStream(StreamPosition, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRateExtra1(const QVariant &value)
{
    _requestStream(StreamExtra1, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRateExtra2(const QVariant &value)
{
    _requestStream(StreamExtra2, value);
}

void APMMavlinkStreamRateSettings::_updateStreamRateExtra3(const QVariant &value)
{
    _requestStream(StreamExtra3, value);
}

DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateRawSensors)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateExtendedStatus)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateRCChannels)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRatePosition)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateExtra1)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateExtra2)
DECLARE_SETTINGSFACT(APMMavlinkStreamRateSettings, streamRateExtra3)

#include "moc_APMMavlinkStreamRateSettings.cpp"
