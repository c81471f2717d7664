#include "ULogField.h"

#include "ULogException.h"
#include "ULogMessageFormat.h"

#include <array>
#include <charconv>
#include <climits>
#include <string_view>

namespace ulog_cpp {

namespace {

struct BasicTypeEntry
{
    std::string_view name;
    Field::BasicType type;
    int size;
};

constexpr std::array<BasicTypeEntry, 12> kBasicTypes{{
    {"int8_t", Field::BasicType::Int8, 1},     {"uint8_t", Field::BasicType::UInt8, 1},
    {"int16_t", Field::BasicType::Int16, 2},   {"uint16_t", Field::BasicType::UInt16, 2},
    {"int32_t", Field::BasicType::Int32, 4},   {"uint32_t", Field::BasicType::UInt32, 4},
    {"int64_t", Field::BasicType::Int64, 8},   {"uint64_t", Field::BasicType::UInt64, 8},
    {"float", Field::BasicType::Float, 4},     {"double", Field::BasicType::Double, 8},
    {"char", Field::BasicType::Char, 1},       {"bool", Field::BasicType::Bool, 1},
}};

// Formats nest only a few levels in real logs; a deep chain is a damaged or hostile file.
constexpr int kMaxNesting = 32;

} // namespace

Field::Field(const char *text, int length)
{
    const std::string_view definition(text, size_t(length > 0 ? length : 0));
    const size_t space = definition.find(' ');
    if (space == std::string_view::npos) {
        throw ParsingException("Invalid key format");
    }
    _name = std::string(definition.substr(space + 1));
    std::string_view typePart = definition.substr(0, space);
    const size_t bracket = typePart.find('[');
    if (bracket != std::string_view::npos) {
        if (typePart.back() != ']') {
            throw ParsingException("Invalid key format (missing ])");
        }
        const std::string_view digits = typePart.substr(bracket + 1, typePart.size() - bracket - 2);
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // -1 is the one negative that means something: no array
        if (error != std::errc() || end != digits.data() + digits.size() || value < -1) {
            throw ParsingException("Invalid array length");
        }
        _arrayLength = value;
        typePart = typePart.substr(0, bracket);
    }
    _type.name = std::string(typePart);
    for (const BasicTypeEntry &entry : kBasicTypes) {
        if (entry.name == typePart) {
            _type.type = entry.type;
            _type.size = entry.size;
            break;
        }
    }
}

void Field::resolveDefinition(int offset)
{
    if (definitionResolved()) {
        return;
    }
    if (_type.type == BasicType::Nested) {
        throw ParsingException("Nested type not resolved");
    }
    _offset = offset;
}

void Field::resolveDefinition(const FormatMap &formats, int offset, int depth)
{
    if (_offset < 0) {
        _offset = offset;
        if (_type.type != BasicType::Nested) {
            return;
        }
    } else if (_type.type != BasicType::Nested || _type.nestedMessage) {
        return;
    }
    _offset = offset;
    if (depth >= kMaxNesting) {
        throw ParsingException("Message format nesting too deep: " + _type.name);
    }
    const auto it = formats.find(_type.name);
    if (it == formats.end() || !it->second) {
        throw ParsingException("Message format not found: " + _type.name);
    }
    it->second->resolveDefinition(formats, depth + 1);
    const int64_t size = it->second->sizeBytes();
    if (size > INT_MAX) {
        throw ParsingException("Message format too large: " + _type.name);
    }
    _type.nestedMessage = it->second;
    _type.size = int(size);
}

} // namespace ulog_cpp
