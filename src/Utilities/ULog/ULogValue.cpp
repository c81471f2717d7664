#include "ULogValue.h"

#include "ULogMessageFormat.h"
#include "ULogMessages.h"

#include <cstring>

namespace ulog_cpp {

const uint8_t *Value::element(int index) const
{
    const int i = index >= 0 ? index : (_arrayIndex >= 0 ? _arrayIndex : 0);
    const int64_t size = _end - _begin;
    const int64_t position = int64_t(_field->offset()) + int64_t(i) * _field->type().size;
    if (_begin > _end || _field->offset() < 0 || position + _field->type().size > size) {
        throw AccessException("Unexpected data type size");
    }
    return _begin + position;
}

Value::NativeTypeVariant Value::asNativeTypeVariant() const
{
    const Field::BasicType type = _field->type().type;
    if (type == Field::BasicType::Nested) {
        throw AccessException("Can't get nested field as basic type. Field " + _field->name());
    }
    const int length = _field->arrayLength();
    if (_arrayIndex >= 0 && length < 0) {
        throw AccessException("Can not access array element of non-array field");
    }
    if (length < 0 || _arrayIndex >= 0) {
        const uint8_t *p = element();
        switch (type) {
        case Field::BasicType::Int8: return load<int8_t>(p);
        case Field::BasicType::UInt8: return load<uint8_t>(p);
        case Field::BasicType::Int16: return load<int16_t>(p);
        case Field::BasicType::UInt16: return load<uint16_t>(p);
        case Field::BasicType::Int32: return load<int32_t>(p);
        case Field::BasicType::UInt32: return load<uint32_t>(p);
        case Field::BasicType::Int64: return load<int64_t>(p);
        case Field::BasicType::UInt64: return load<uint64_t>(p);
        case Field::BasicType::Float: return load<float>(p);
        case Field::BasicType::Double: return load<double>(p);
        case Field::BasicType::Bool: return *p != 0;
        case Field::BasicType::Char: return char(*p);
        case Field::BasicType::Nested: break;
        }
        return {};
    }
    if (type == Field::BasicType::Char) {
        const int64_t end = int64_t(_field->offset()) + length;
        if (_begin > _end || _field->offset() < 0 || end > _end - _begin) {
            throw AccessException("Decoding fault, memory too short");
        }
        const char *text = reinterpret_cast<const char *>(_begin + _field->offset());
        const void *nul = std::memchr(text, 0, size_t(length));
        return std::string(text, nul ? size_t(static_cast<const char *>(nul) - text) : size_t(length));
    }
    // Element by element, so a claimed length larger than the payload fails at the first miss.
    auto readAll = [&](auto tag) {
        using T = decltype(tag);
        std::vector<T> values;
        for (int i = 0; i < length; ++i) {
            const uint8_t *p = element(i);
            if constexpr (std::is_same_v<T, bool>) {
                values.push_back(*p != 0);
            } else {
                values.push_back(load<T>(p));
            }
        }
        return NativeTypeVariant(std::move(values));
    };
    switch (type) {
    case Field::BasicType::Int8: return readAll(int8_t());
    case Field::BasicType::UInt8: return readAll(uint8_t());
    case Field::BasicType::Int16: return readAll(int16_t());
    case Field::BasicType::UInt16: return readAll(uint16_t());
    case Field::BasicType::Int32: return readAll(int32_t());
    case Field::BasicType::UInt32: return readAll(uint32_t());
    case Field::BasicType::Int64: return readAll(int64_t());
    case Field::BasicType::UInt64: return readAll(uint64_t());
    case Field::BasicType::Float: return readAll(float());
    case Field::BasicType::Double: return readAll(double());
    case Field::BasicType::Bool: return readAll(bool());
    case Field::BasicType::Char:
    case Field::BasicType::Nested: break;
    }
    return {};
}

Value Value::operator[](unsigned long index) const
{
    if (_field->arrayLength() < 0) {
        throw AccessException("Cannot access field of non-array type");
    }
    if (index >= static_cast<unsigned long>(_field->arrayLength())) {
        throw AccessException("Index out of bounds");
    }
    return Value(*_field, _begin, _end, int(index));
}

Value TypedDataView::operator[](const std::string &fieldName) const
{
    return (*this)[*_format.field(fieldName)];
}

Value TypedDataView::operator[](const Field &field) const
{
    if (!field.definitionResolved()) {
        throw ParsingException("Field definition not resolved");
    }
    return Value(field, _data.payload());
}

} // namespace ulog_cpp
