#pragma once

#include <cstdint>
#include <string>

#include "EventsParser.h"

namespace events::parser {

// One received EVENT bound to its definition. Refers to its Parser's configuration and
// definition, so it must not outlive the Parser.
class ParsedEvent
{
public:
    ParsedEvent(uint32_t eventId, uint8_t logLevels, const uint8_t (&arguments)[40], const Config &config,
                const EventDefinition &definition);

    uint32_t eventId() const { return _eventId; }
    uint8_t logLevels() const { return _logLevels; }
    const EventDefinition &definition() const { return _definition; }

    // The argument's bytes (little-endian) in the low bytes; 0 when they lie beyond the
    // 40 bytes. The index must be below the number of arguments.
    uint64_t argumentValue(int index) const;
    // Sign-extended as its type says; a float truncated to an unsigned integer.
    int64_t argumentValueInt(int index) const;

    // A definition text with arguments, links and profile parts filled in; its plain
    // parts go through the configuration's escape hook.
    std::string processMessage(const std::string &text) const;

private:
    float _argumentFloat(int index) const;
    std::string _valueText(int index, int decimals, const std::string &unit) const;
    std::string _enumText(const EnumDefinition &enumDefinition, uint64_t value) const;
    bool _parsePlaceholder(const std::string &inner, int &index, int &decimals, std::string &unit) const;

    uint32_t _eventId;
    uint8_t _logLevels;
    uint8_t _argumentData[40];
    const Config &_config;
    const EventDefinition &_definition;
};

} // namespace events::parser
