#include "RTCMMavlink.h"

#include "ZVRLoggingCategory.h"

#include <cstring>

ZVR_LOGGING_CATEGORY(RTCMMavlinkLog, "GPS.RTCMMavlink")

RTCMMavlink::RTCMMavlink(QObject *parent)
    : QObject(parent)
{
    _windowStart = _clock.nowMs();
    qCDebug(RTCMMavlinkLog) << this;
}

RTCMMavlink::~RTCMMavlink()
{
    qCDebug(RTCMMavlinkLog) << this;
}

void RTCMMavlink::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
    _windowStart = _clock.nowMs();
}

void RTCMMavlink::RTCMDataUpdate(QByteArrayView data)
{
    _totalBytes += data.size();
    _windowBytes += data.size();
    emit totalBytesSentChanged();
    _measureBandwidth();

    // A longer block goes as several blocks, each numbered apart, so that no fragment id
    // overflows into the sequence bits.
    qsizetype offset = 0;
    do {
        const QByteArrayView block = data.sliced(offset, qMin<qsizetype>(kMaxBlockBytes, data.size() - offset));
        _sendBlock(block);
        offset += block.size();
    } while (offset < data.size());
}

void RTCMMavlink::_measureBandwidth()
{
    const qint64 now = _clock.nowMs();
    const qint64 elapsed = now - _windowStart;
    if (elapsed < 1000) {
        return;
    }
    _bandwidth = static_cast<double>(_windowBytes) / static_cast<double>(elapsed) * 1000.0;
    _windowBytes = 0;
    _windowStart = now;
    qCDebug(RTCMMavlinkLog) << QStringLiteral("RTCM bandwidth: %1 kB/s").arg(_bandwidth / 1024.0, 0, 'f', 3);
    emit bandwidthChanged();
}

void RTCMMavlink::_sendBlock(QByteArrayView block)
{
    mavlink_gps_rtcm_data_t message{};
    const auto send = [this, &message] {
        if (_sender) {
            (void) _sender->sendMessage([&message](uint8_t systemId, uint8_t componentId, uint8_t channel,
                                                   mavlink_message_t *out) {
                mavlink_msg_gps_rtcm_data_encode_chan(systemId, componentId, channel, out, &message);
            });
        }
    };

    if (block.size() < kFragmentBytes) {
        message.len = static_cast<uint8_t>(block.size());
        message.flags = static_cast<uint8_t>(_sequence << 3);
        if (!block.isEmpty()) {
            std::memcpy(message.data, block.data(), static_cast<size_t>(block.size()));
        }
        send();
    } else {
        int fragment = 0;
        for (qsizetype start = 0; start < block.size(); start += kFragmentBytes, ++fragment) {
            const qsizetype length = qMin<qsizetype>(kFragmentBytes, block.size() - start);
            std::memset(message.data, 0, sizeof(message.data));
            message.len = static_cast<uint8_t>(length);
            message.flags = static_cast<uint8_t>(1 | (fragment << 1) | (_sequence << 3));
            std::memcpy(message.data, block.data() + start, static_cast<size_t>(length));
            send();
        }
    }
    ++_sequence;
}

#include "moc_RTCMMavlink.cpp"
