#pragma once

#include "ULogException.h"
#include "ULogField.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace ulog_cpp {

class Data;
class MessageFormat;

// A read-only view of one field (or one element of it) in one payload; points into both.
class Value
{
public:
    using NativeTypeVariant = std::variant<
        int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double, bool, char,
        std::vector<int8_t>, std::vector<uint8_t>, std::vector<int16_t>, std::vector<uint16_t>,
        std::vector<int32_t>, std::vector<uint32_t>, std::vector<int64_t>, std::vector<uint64_t>,
        std::vector<float>, std::vector<double>, std::vector<bool>, std::string>;

    Value(const Field &field, const uint8_t *begin, const uint8_t *end, int arrayIndex = -1)
        : _field(&field), _arrayIndex(arrayIndex), _begin(begin), _end(end) {}
    Value(const Field &field, const std::vector<uint8_t> &payload, int arrayIndex = -1)
        : Value(field, payload.data(), payload.data() + payload.size(), arrayIndex) {}

    const Field &field() const { return *_field; }
    NativeTypeVariant asNativeTypeVariant() const;
    Value operator[](unsigned long index) const;

    template<typename T>
    T as() const
    {
        static_assert(std::is_arithmetic_v<T>, "as<T> converts to arithmetic types");
        // A plain scalar needs no variant: the hot path of the log viewer.
        if (_field->type().type != Field::BasicType::Nested && (_field->arrayLength() < 0 || _arrayIndex >= 0)) {
            if (_arrayIndex >= 0 && _field->arrayLength() < 0) {
                throw AccessException("Can not access array element of non-array field");
            }
            return scalarAs<T>();
        }
        return std::visit([](const auto &native) { return convert<T>(native); }, asNativeTypeVariant());
    }

private:
    template<typename T, typename S>
    static T cast(S value)
    {
        if constexpr (std::is_same_v<S, char>) {
            return cast<T>(static_cast<unsigned char>(value)); // a char is a byte, 0 to 255
        }
        if constexpr (std::is_floating_point_v<S> && std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Toward zero, and NaN or out of range stays defined instead of undefined.
            if (std::isnan(value)) {
                return T(0);
            }
            if (value <= S(std::numeric_limits<T>::lowest())) {
                return std::numeric_limits<T>::lowest();
            }
            if (value >= S(std::numeric_limits<T>::max())) {
                return std::numeric_limits<T>::max();
            }
        }
        return static_cast<T>(value);
    }

    template<typename T, typename S>
    static T convert(const S &native)
    {
        if constexpr (std::is_same_v<S, std::string>) {
            throw AccessException("Assign strings and non-string types");
        } else if constexpr (std::is_arithmetic_v<S>) {
            return cast<T>(native);
        } else {
            if (native.empty()) {
                throw AccessException("Cannot convert empty vector to non-vector type");
            }
            return cast<T>(typename S::value_type(native.front()));
        }
    }

    template<typename T>
    T scalarAs() const
    {
        const uint8_t *p = element();
        switch (_field->type().type) {
        case Field::BasicType::Int8: return cast<T>(load<int8_t>(p));
        case Field::BasicType::UInt8: return cast<T>(load<uint8_t>(p));
        case Field::BasicType::Int16: return cast<T>(load<int16_t>(p));
        case Field::BasicType::UInt16: return cast<T>(load<uint16_t>(p));
        case Field::BasicType::Int32: return cast<T>(load<int32_t>(p));
        case Field::BasicType::UInt32: return cast<T>(load<uint32_t>(p));
        case Field::BasicType::Int64: return cast<T>(load<int64_t>(p));
        case Field::BasicType::UInt64: return cast<T>(load<uint64_t>(p));
        case Field::BasicType::Float: return cast<T>(load<float>(p));
        case Field::BasicType::Double: return cast<T>(load<double>(p));
        case Field::BasicType::Bool: return cast<T>(*p != 0);
        case Field::BasicType::Char: return cast<T>(char(*p));
        case Field::BasicType::Nested: break;
        }
        throw AccessException("Can't get nested field as basic type. Field " + _field->name());
    }

    // The element at the view's index, bounds-checked against the payload.
    const uint8_t *element(int index = -1) const;

    template<typename T>
    static T load(const uint8_t *p)
    {
        T value;
        std::memcpy(&value, p, sizeof(T)); // ULog is little-endian, as every host this runs on
        return value;
    }

    const Field *_field;
    int _arrayIndex;
    const uint8_t *_begin;
    const uint8_t *_end;
};

// A data message with the format that describes its payload, for one callback.
class TypedDataView
{
public:
    TypedDataView(const Data &data, const MessageFormat &format) : _data(data), _format(format) {}

    const Data &data() const { return _data; }
    const MessageFormat &format() const { return _format; }

    Value operator[](const std::string &fieldName) const;
    Value operator[](const Field &field) const;

private:
    const Data &_data;
    const MessageFormat &_format;
};

} // namespace ulog_cpp
