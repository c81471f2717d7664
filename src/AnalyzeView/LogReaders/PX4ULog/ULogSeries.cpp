#include "ULogSeries.h"

#include "ULogValue.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kMessageHeaderSize = 3;
constexpr int kDataHeaderSize = kMessageHeaderSize + 2; // and the message id

} // namespace

void ULogOffsetList::append(int64_t offset)
{
    if (_size % kBlock == 0) {
        _blocks.push_back(std::make_unique<uint32_t[]>(kBlock));
    }
    const auto high = uint32_t(uint64_t(offset) >> 32);
    if (_highFrom.empty() || _highFrom.back().second != high) {
        _highFrom.emplace_back(_size, high);
    }
    _blocks.back()[_size % kBlock] = uint32_t(offset);
    ++_size;
}

int64_t ULogOffsetList::at(size_t index) const
{
    uint32_t high = 0;
    for (const auto &[from, value] : _highFrom) {
        if (from > index) {
            break;
        }
        high = value;
    }
    return int64_t((uint64_t(high) << 32) | _blocks[index / kBlock][index % kBlock]);
}

ULogSeries::ULogSeries(const QString &path, std::vector<Topic> topics, QHash<QString, Series> series)
    : _window(path), _topics(std::move(topics)), _series(std::move(series))
{
}

qsizetype ULogSeries::sampleCount(const QString &name) const
{
    const auto series = _series.constFind(name);
    return series == _series.constEnd() ? 0 : qsizetype(_topics[size_t(series->topic)].offsets.size());
}

QList<QPointF> ULogSeries::decode(const QString &name)
{
    const Series series = _series.value(name);
    const Topic &topic = _topics[size_t(series.topic)];
    const ulog_cpp::Field &field = *series.field;
    const int64_t need = std::max(int64_t(topic.timestamp->offset()) + topic.timestamp->sizeBytes(),
                                  int64_t(field.offset()) + (series.element < 0 ? field.sizeBytes()
                                                                                : int64_t(series.element + 1) * field.type().size));
    QList<QPointF> samples;
    samples.reserve(qsizetype(topic.offsets.size()));
    for (size_t i = 0; i < topic.offsets.size(); ++i) {
        const int64_t offset = topic.offsets.at(i);
        const uint8_t *header = _window.read(offset, kDataHeaderSize);
        if (!header || header[2] != 'D') {
            break; // the file changed since it was read
        }
        const int size = header[0] | (header[1] << 8);
        const uint8_t *message = _window.read(offset, kMessageHeaderSize + size);
        if (!message || size < 2) {
            break;
        }
        if (size - 2 < need) {
            continue; // a message shorter than its format has no value of this field
        }
        const uint8_t *payload = message + kDataHeaderSize;
        const uint8_t *end = message + kMessageHeaderSize + size;
        try {
            const double t = double(ulog_cpp::Value(*topic.timestamp, payload, end).as<uint64_t>()) / 1000000.0;
            samples.append(QPointF(t, ulog_cpp::Value(field, payload, end, series.element).as<double>()));
        } catch (const std::exception &) {
            // a value the field's definition cannot read is no sample
        }
    }
    _window.release();
    return samples;
}
