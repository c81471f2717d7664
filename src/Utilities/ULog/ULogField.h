#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ulog_cpp {

class MessageFormat;
using FormatMap = std::map<std::string, std::shared_ptr<MessageFormat>>;

// One field definition of a format, or the key of an info or parameter message.
class Field
{
public:
    enum class BasicType : uint8_t {
        Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double, Char, Bool, Nested
    };

    struct TypeAttributes
    {
        std::string name;
        BasicType type = BasicType::Nested;
        int size = 0; // of one element, in bytes
        std::shared_ptr<MessageFormat> nestedMessage;
    };

    Field() = default;
    // Parses "type name" or "type[length] name"; the text need not be zero-terminated.
    Field(const char *text, int length);

    const TypeAttributes &type() const { return _type; }
    int arrayLength() const { return _arrayLength; }
    int offset() const { return _offset; }
    const std::string &name() const { return _name; }

    bool definitionResolved() const { return _offset >= 0 && (_type.type != BasicType::Nested || _type.nestedMessage); }
    // Bytes the field takes in a payload: element size times array length (times 1 for no array).
    int64_t sizeBytes() const { return int64_t(_type.size) * (_arrayLength >= 0 ? _arrayLength : 1); }

    void resolveDefinition(const FormatMap &formats, int offset, int depth = 0);
    // Without formats: only a basic field can take an offset here.
    void resolveDefinition(int offset);

private:
    TypeAttributes _type;
    int _arrayLength = -1;
    int _offset = -1;
    std::string _name;
};

} // namespace ulog_cpp
