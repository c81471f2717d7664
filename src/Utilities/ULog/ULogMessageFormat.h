#pragma once

#include "ULogField.h"

#include <memory>
#include <string>
#include <vector>

namespace ulog_cpp {

// A message format of an 'F' message. Copies share their fields, so resolving one resolves all.
class MessageFormat
{
public:
    MessageFormat() = default;
    // From a whole 'F' message: the 3-byte header, then msg_size bytes of format text.
    explicit MessageFormat(const uint8_t *message);
    MessageFormat(const char *text, int length);

    const std::string &name() const { return _name; }
    const std::map<std::string, std::shared_ptr<Field>> &fieldMap() const { return _fieldsByName; }
    const std::vector<std::shared_ptr<Field>> &fields() const { return _fields; }
    std::vector<std::string> fieldNames() const;

    // Throws AccessException "Field not found: " for a name the format lacks.
    std::shared_ptr<Field> field(const std::string &name) const;

    void resolveDefinition(const FormatMap &formats, int depth = 0) const;
    // Sum of the spaces of the fields; valid once resolved.
    int64_t sizeBytes() const;

private:
    void parse(const char *text, int length);

    std::string _name;
    std::map<std::string, std::shared_ptr<Field>> _fieldsByName;
    std::vector<std::shared_ptr<Field>> _fields;
    // Set while this format is being resolved, to find a format that contains itself.
    mutable bool _resolving = false;
};

} // namespace ulog_cpp
