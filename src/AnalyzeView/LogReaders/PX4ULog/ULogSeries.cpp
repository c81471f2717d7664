#include "ULogSeries.h"

#include "ULogValue.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

constexpr int kMessageHeaderSize = 3;
constexpr int kDataHeaderSize = kMessageHeaderSize + 2; // and the message id

template<typename T>
double load(const uint8_t *p)
{
    T value;
    std::memcpy(&value, p, sizeof(T)); // ULog is little-endian, as every host this runs on
    return double(value);
}

// A scalar of a basic type as a double, as the value's conversion gives it.
double readNumber(const uint8_t *p, ulog_cpp::Field::BasicType type)
{
    using T = ulog_cpp::Field::BasicType;
    switch (type) {
    case T::Int8: return load<int8_t>(p);
    case T::UInt8: return load<uint8_t>(p);
    case T::Int16: return load<int16_t>(p);
    case T::UInt16: return load<uint16_t>(p);
    case T::Int32: return load<int32_t>(p);
    case T::UInt32: return load<uint32_t>(p);
    case T::Int64: return load<int64_t>(p);
    case T::UInt64: return load<uint64_t>(p);
    case T::Float: return load<float>(p);
    case T::Double: return load<double>(p);
    case T::Bool: return *p != 0 ? 1.0 : 0.0;
    case T::Char: return double(*p);
    case T::Nested: break;
    }
    return 0.0;
}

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
    const ulog_cpp::Field &timestamp = *topic.timestamp;
    const int64_t fieldOffset = series.base + field.offset();
    const int64_t elementOffset = fieldOffset + int64_t(std::max(series.element, 0)) * field.type().size;
    const int64_t need = std::max(int64_t(timestamp.offset()) + timestamp.sizeBytes(),
                                  series.element < 0 ? fieldOffset + field.sizeBytes() : elementOffset + field.type().size);
    // A plain field and a 64-bit timestamp, as every logged topic has them, are read straight
    // from the bytes; anything else through the value's own conversion.
    const bool plainValue = (series.element >= 0 || field.arrayLength() < 0) && field.type().type != ulog_cpp::Field::BasicType::Nested;
    const bool plainTime = timestamp.type().type == ulog_cpp::Field::BasicType::UInt64 && timestamp.arrayLength() < 0;

    // Filled through a pointer: an append per sample costs more than the read.
    QList<QPointF> samples(qsizetype(topic.offsets.size()));
    QPointF *out = samples.data();
    qsizetype used = 0;
    auto retimed = topic.retimed.cbegin();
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
            uint64_t stamp = 0;
            if (plainTime) {
                std::memcpy(&stamp, payload + timestamp.offset(), sizeof(stamp));
            } else {
                stamp = ulog_cpp::Value(timestamp, payload, end).as<uint64_t>();
            }
            const double value = plainValue ? readNumber(payload + elementOffset, field.type().type)
                                            : ulog_cpp::Value(field, payload + series.base, end, series.element).as<double>();
            double t = double(stamp) / 1000000.0;
            for (; retimed != topic.retimed.cend() && retimed->first <= i; ++retimed) {
                if (retimed->first == i) {
                    t = retimed->second;
                }
            }
            out[used++] = QPointF(t, value);
        } catch (const std::exception &) {
            // a value the field's definition cannot read is no sample
        }
    }
    _window.release();
    samples.resize(used);
    return samples;
}
