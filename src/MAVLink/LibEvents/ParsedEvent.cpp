#include "ParsedEvent.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace events::parser {

ParsedEvent::ParsedEvent(uint32_t eventId, uint8_t logLevels, const uint8_t (&arguments)[40], const Config &config,
                         const EventDefinition &definition)
    : _eventId(eventId)
    , _logLevels(logLevels)
    , _config(config)
    , _definition(definition)
{
    std::memcpy(_argumentData, arguments, sizeof(_argumentData));
}

uint64_t ParsedEvent::argumentValue(int index) const
{
    int offset = 0;
    for (int i = 0; i < index; ++i) {
        offset += baseTypeSize(_definition.arguments[static_cast<size_t>(i)].type);
    }
    const int size = baseTypeSize(_definition.arguments[static_cast<size_t>(index)].type);
    if (offset + size > static_cast<int>(sizeof(_argumentData))) {
        return 0;
    }
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | _argumentData[offset + i];
    }
    return value;
}

float ParsedEvent::_argumentFloat(int index) const
{
    const uint32_t bits = static_cast<uint32_t>(argumentValue(index));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

int64_t ParsedEvent::argumentValueInt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_definition.arguments.size())) {
        return 0;
    }
    const uint64_t raw = argumentValue(index);
    switch (_definition.arguments[static_cast<size_t>(index)].type) {
    case BaseTypeInt8:
        return static_cast<int8_t>(raw);
    case BaseTypeInt16:
        return static_cast<int16_t>(raw);
    case BaseTypeInt32:
        return static_cast<int32_t>(raw);
    case BaseTypeFloat: {
        const float value = _argumentFloat(index);
        if (!(value > 0.0f)) { // negative and NaN
            return 0;
        }
        if (value >= 18446744073709551616.0f) {
            return static_cast<int64_t>(std::numeric_limits<uint64_t>::max());
        }
        return static_cast<int64_t>(static_cast<uint64_t>(value));
    }
    default:
        return static_cast<int64_t>(raw);
    }
}

std::string ParsedEvent::_enumText(const EnumDefinition &enumDefinition, uint64_t value) const
{
    const std::string unknown = "(unknown: " + std::to_string(value) + ")";
    if (!enumDefinition.isBitfield) {
        const auto it = enumDefinition.entries.find(value);
        return it == enumDefinition.entries.end() ? unknown : it->second.description;
    }
    const int bits = enumDefinition.type == BaseTypeFloat ? 32 : baseTypeBitCount(enumDefinition.type);
    std::string text;
    bool first = true;
    for (int bit = 0; bit < bits; ++bit) {
        const uint64_t mask = uint64_t(1) << bit;
        if (!(value & mask)) {
            continue;
        }
        if (!first) {
            text += enumDefinition.separator;
        }
        first = false;
        const auto it = enumDefinition.entries.find(mask);
        text += it == enumDefinition.entries.end() ? unknown : it->second.description;
    }
    return text;
}

std::string ParsedEvent::_valueText(int index, int decimals, const std::string &unit) const
{
    const ArgumentDefinition &argument = _definition.arguments[static_cast<size_t>(index)];
    if (argument.enumDefinition) {
        const uint64_t value =
            argument.type == BaseTypeFloat ? 0 : static_cast<uint64_t>(argumentValueInt(index));
        return _enumText(*argument.enumDefinition, value);
    }

    std::string text;
    if (argument.type == BaseTypeFloat) {
        const float value = _argumentFloat(index);
        char buffer[128];
        // to_chars is independent of the C locale, which the application sets from the system.
        const auto result = decimals >= 0
                                ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed,
                                                decimals)
                                : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
        text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("nan");
    } else if (argument.type == BaseTypeUint64) {
        text = std::to_string(argumentValue(index));
    } else {
        text = std::to_string(argumentValueInt(index));
    }
    if (!unit.empty()) {
        text += ' ';
        text += unit == "m_v" ? std::string("m") : unit;
    }
    return text;
}

bool ParsedEvent::_parsePlaceholder(const std::string &inner, int &index, int &decimals, std::string &unit) const
{
    const char *start = inner.c_str();
    char *end = nullptr;
    const long number = std::strtol(start, &end, 0);
    if (end == start || number < 1 || number > static_cast<long>(_definition.arguments.size())) {
        return false;
    }
    index = static_cast<int>(number) - 1;
    decimals = -1;
    unit.clear();
    const size_t rest = static_cast<size_t>(end - start);
    if (rest >= inner.size()) {
        return true;
    }
    if (inner[rest] != ':') {
        unit = inner.substr(rest);
        return true;
    }
    if (rest + 1 < inner.size() && inner[rest + 1] == '.') {
        const char *decimalsStart = start + rest + 2;
        char *decimalsEnd = nullptr;
        const long d = std::strtol(decimalsStart, &decimalsEnd, 0);
        decimals = d < 0 ? -1 : static_cast<int>(std::min<long>(d, 60));
        unit = inner.substr(static_cast<size_t>(decimalsEnd - start));
    } else {
        unit = inner.substr(rest + 1);
    }
    return true;
}

namespace {

// The first of the characters at or after from, a backslash skipping the one after it.
size_t findUnescaped(const std::string &text, size_t from, const char *chars)
{
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (std::strchr(chars, text[i]) && text[i] != '\0') {
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

std::string ParsedEvent::processMessage(const std::string &message) const
{
    const Formatters &formatters = _config.formatters;
    std::string t = message;
    size_t p = 0;
    size_t s = 0;
    auto flush = [&]() {
        if (p > s) {
            const std::string escaped = formatters.escape(t.substr(s, p - s));
            t.replace(s, p - s, escaped);
            p = s + escaped.size();
        }
        s = p;
    };

    while (p < t.size()) {
        const char c = t[p];
        if (c == '\\') {
            t.erase(p, 1);
            ++p;
            continue;
        }
        if (c == '<') {
            const size_t nameEnd = findUnescaped(t, p, " >");
            const size_t tagEnd = findUnescaped(t, p, ">");
            if (tagEnd == std::string::npos || nameEnd == std::string::npos) {
                ++p;
                continue;
            }
            const std::string name = t.substr(p + 1, nameEnd - p - 1);
            const std::string closing = "</" + name + ">";
            const size_t closePos = t.find(closing, nameEnd);
            if (closePos == std::string::npos || closePos < tagEnd) {
                ++p;
                continue;
            }
            const std::string content = t.substr(tagEnd + 1, closePos - tagEnd - 1);

            std::string attributeName;
            std::string attributeValue;
            bool hasAttribute = false;
            if (t[nameEnd] == ' ') {
                const std::string attribute = t.substr(nameEnd + 1, tagEnd - nameEnd - 1);
                const size_t equals = attribute.size() >= 2 ? attribute.find("=\"") : std::string::npos;
                if (equals != std::string::npos) {
                    size_t i = equals + 2;
                    std::string value;
                    for (; i < attribute.size() && attribute[i] != '"'; ++i) {
                        value += attribute[i];
                        if (attribute[i] == '\\' && i + 1 < attribute.size()) {
                            value += attribute[++i];
                        }
                    }
                    if (i < attribute.size()) {
                        hasAttribute = true;
                        attributeName = attribute.substr(0, equals);
                        attributeValue = value;
                    }
                }
            }

            std::string replacement;
            bool skipReplacement = true;
            if (name == "a") {
                const std::string link = hasAttribute && attributeName == "href" && !attributeValue.empty()
                                             ? attributeValue
                                             : content;
                replacement = formatters.url(formatters.escape(content), link);
            } else if (name == "param") {
                replacement = formatters.param(formatters.escape(content));
            } else if (name == "profile") {
                skipReplacement = false;
                replacement = content;
                if (hasAttribute && attributeName == "name" && !attributeValue.empty()) {
                    if (attributeValue[0] == '!') {
                        if (attributeValue.substr(1) == _config.profile) {
                            replacement.clear();
                        }
                    } else if (attributeValue != _config.profile) {
                        replacement.clear();
                    }
                }
            } else {
                skipReplacement = false;
            }

            const size_t tagLength = closePos + closing.size() - p;
            flush();
            t.replace(p, tagLength, replacement);
            if (skipReplacement) {
                p += replacement.size();
                s = p;
            }
            continue;
        }
        if (c == '{') {
            const size_t close = t.find('}', p);
            int index = 0;
            int decimals = -1;
            std::string unit;
            if (close == std::string::npos || !_parsePlaceholder(t.substr(p + 1, close - p - 1), index, decimals, unit)) {
                ++p;
                continue;
            }
            const size_t length = close + 1 - p;
            // Enum descriptions and units come from the vehicle's file: escaped like any plain text.
            const std::string value = formatters.escape(_valueText(index, decimals, unit));
            flush();
            t.replace(p, length, value);
            p += value.size();
            s = p;
            continue;
        }
        ++p;
    }
    flush();

    const char *blanks = " \t\n\v\f\r";
    const size_t first = t.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = t.find_last_not_of(blanks);
    return t.substr(first, last - first + 1);
}

} // namespace events::parser
