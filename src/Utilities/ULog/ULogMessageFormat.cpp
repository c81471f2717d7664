#include "ULogMessageFormat.h"

#include "ULogException.h"

#include <climits>
#include <cstring>
#include <string_view>

namespace ulog_cpp {

MessageFormat::MessageFormat(const uint8_t *message)
{
    uint16_t size;
    std::memcpy(&size, message, sizeof(size));
    parse(reinterpret_cast<const char *>(message + 3), size);
}

MessageFormat::MessageFormat(const char *text, int length)
{
    parse(text, length);
}

void MessageFormat::parse(const char *text, int length)
{
    const std::string_view definition(text, size_t(length > 0 ? length : 0));
    const size_t colon = definition.find(':');
    if (colon == std::string_view::npos) {
        throw ParsingException("Invalid message format (no :)");
    }
    _name = std::string(definition.substr(0, colon));
    size_t start = colon + 1;
    while (start < definition.size()) {
        const size_t semicolon = definition.find(';', start);
        if (semicolon == std::string_view::npos) {
            throw ParsingException("Invalid message format (no ;)");
        }
        auto field = std::make_shared<Field>(definition.data() + start, int(semicolon - start));
        _fieldsByName.emplace(field->name(), field); // the first of two equal names wins
        _fields.push_back(std::move(field));
        start = semicolon + 1;
    }
}

std::vector<std::string> MessageFormat::fieldNames() const
{
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto &field : _fields) {
        names.push_back(field->name());
    }
    return names;
}

std::shared_ptr<Field> MessageFormat::field(const std::string &name) const
{
    const auto it = _fieldsByName.find(name);
    if (it == _fieldsByName.end()) {
        throw AccessException("Field not found: " + name);
    }
    return it->second;
}

void MessageFormat::resolveDefinition(const FormatMap &formats, int depth) const
{
    if (_resolving) {
        throw ParsingException("Message format contains itself: " + _name);
    }
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{_resolving};
    _resolving = true;

    int64_t offset = 0;
    for (const auto &field : _fields) {
        if (offset > INT_MAX) {
            throw ParsingException("Message format too large: " + _name);
        }
        if (!field->definitionResolved()) {
            field->resolveDefinition(formats, int(offset), depth);
            if (!field->definitionResolved()) {
                throw ParsingException("Unresolved type " + field->type().name);
            }
        }
        offset += field->sizeBytes();
    }
    if (offset > INT_MAX) {
        throw ParsingException("Message format too large: " + _name);
    }
}

int64_t MessageFormat::sizeBytes() const
{
    int64_t size = 0;
    for (const auto &field : _fields) {
        if (!field->definitionResolved()) {
            throw ParsingException("Unresolved type " + field->type().name);
        }
        size += field->sizeBytes();
    }
    return size;
}

} // namespace ulog_cpp
