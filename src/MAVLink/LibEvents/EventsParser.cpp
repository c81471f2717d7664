#include "EventsParser.h"
#include "ParsedEvent.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace events::parser {

namespace {

using json = nlohmann::json;

class LoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Integers, floats (toward zero, held at the limits) and booleans; nothing else.
int64_t readNumber(const json &value)
{
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                               : static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        if (std::isnan(d)) {
            return 0;
        }
        if (d >= 9.2233720368547758e18) {
            return std::numeric_limits<int64_t>::max();
        }
        if (d <= -9.2233720368547758e18) {
            return std::numeric_limits<int64_t>::min();
        }
        return static_cast<int64_t>(d);
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    throw LoadError("number expected");
}

// Leading blanks skipped, trailing text ignored; no digits or more than 64 bits throw.
uint64_t readNumericKey(const std::string &key)
{
    size_t i = 0;
    while (i < key.size() && (key[i] == ' ' || key[i] == '\t' || key[i] == '\n' || key[i] == '\v'
                              || key[i] == '\f' || key[i] == '\r')) {
        ++i;
    }
    if (i >= key.size() || key[i] < '0' || key[i] > '9') {
        throw LoadError("numeric key expected: " + key);
    }
    uint64_t value = 0;
    for (; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(key[i] - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
            throw LoadError("numeric key too large: " + key);
        }
        value = value * 10 + digit;
    }
    return value;
}

// The members of a value read for its keys: null or an empty array count as empty.
const json &keyedObject(const json &value)
{
    static const json empty = json::object();
    if (value.is_object()) {
        return value;
    }
    if (value.is_null() || (value.is_array() && value.empty())) {
        return empty;
    }
    throw LoadError("object expected");
}

std::string readString(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        throw LoadError(std::string("missing key: ") + key);
    }
    return it->get<std::string>();
}

bool has(const json &object, const char *key)
{
    return object.contains(key);
}

} // namespace

BaseType baseTypeFromString(const std::string &name)
{
    static const std::map<std::string, BaseType> types = {
        {"uint8_t", BaseTypeUint8},   {"int8_t", BaseTypeInt8},   {"uint16_t", BaseTypeUint16},
        {"int16_t", BaseTypeInt16},   {"uint32_t", BaseTypeUint32}, {"int32_t", BaseTypeInt32},
        {"uint64_t", BaseTypeUint64}, {"int64_t", BaseTypeInt64}, {"float", BaseTypeFloat},
    };
    const auto it = types.find(name);
    return it == types.end() ? BaseTypeInvalid : it->second;
}

int baseTypeSize(BaseType type)
{
    switch (type) {
    case BaseTypeUint8:
    case BaseTypeInt8:
        return 1;
    case BaseTypeUint16:
    case BaseTypeInt16:
        return 2;
    case BaseTypeUint32:
    case BaseTypeInt32:
    case BaseTypeFloat:
        return 4;
    case BaseTypeUint64:
    case BaseTypeInt64:
        return 8;
    case BaseTypeInvalid:
        break;
    }
    return 0;
}

int baseTypeBitCount(BaseType type)
{
    return baseTypeSize(type) * 8;
}

Parser::Parser() = default;
Parser::~Parser() = default;

bool Parser::loadDefinitionsFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    try {
        const json document = json::parse(file);
        return loadDefinitions(document);
    } catch (const std::exception &) {
        // Malformed files are the vehicle's fault; the caller reports the failure.
        return false;
    }
}

bool Parser::loadDefinitions(const json &document)
{
    if (!document.is_object() || !has(document, "version")) {
        return false;
    }
    if (readNumber(document.at("version")) < 1) {
        return false;
    }
    if (!has(document, "components")) {
        return true;
    }

    const json &components = document.at("components");
    if (!components.is_object()) {
        // Only a list that holds no real component can stand in for the object.
        if (components.is_array()) {
            for (const json &component : components) {
                if (component.is_object() && has(component, "namespace")) {
                    throw LoadError("components must be an object");
                }
            }
        }
        return true;
    }

    for (const auto &[key, component] : components.items()) {
        if (component.is_object() && has(component, "namespace")) {
            _loadEnums(readString(component, "namespace"), component);
        }
    }
    for (const auto &[key, component] : components.items()) {
        if (component.is_object() && has(component, "namespace")) {
            const std::string namespaceName = readString(component, "namespace");
            _loadComponent(static_cast<uint8_t>(readNumericKey(key) & 0xFF), namespaceName, component);
        }
    }
    return true;
}

void Parser::_loadEnums(const std::string &namespaceName, const json &component)
{
    if (!has(component, "enums")) {
        return;
    }
    for (const auto &[enumName, enumJson] : keyedObject(component.at("enums")).items()) {
        auto definition = std::make_unique<EnumDefinition>();
        definition->name = enumName;
        definition->namespaceName = namespaceName;
        const std::string typeName = readString(enumJson, "type");
        if (has(enumJson, "description")) {
            definition->description = enumJson.at("description").get<std::string>();
        }
        if (has(enumJson, "is_bitfield")) {
            definition->isBitfield = enumJson.at("is_bitfield").get<bool>();
        }
        if (has(enumJson, "separator")) {
            definition->separator = enumJson.at("separator").get<std::string>();
        }
        definition->type = baseTypeFromString(typeName);
        if (definition->type == BaseTypeInvalid) {
            continue;
        }
        if (has(enumJson, "entries")) {
            for (const auto &[valueKey, entryJson] : keyedObject(enumJson.at("entries")).items()) {
                const uint64_t value = readNumericKey(valueKey);
                EnumEntry entry;
                entry.name = readString(entryJson, "name");
                entry.description = readString(entryJson, "description");
                definition->entries.emplace(value, std::move(entry)); // the first one stays
            }
        }
        _enums.emplace(namespaceName + "::" + enumName, std::move(definition));
    }
}

void Parser::_loadComponent(uint8_t componentId, const std::string &namespaceName, const json &component)
{
    if (has(component, "event_groups")) {
        for (const auto &[groupName, groupJson] : keyedObject(component.at("event_groups")).items()) {
            if (!groupJson.is_object() || !has(groupJson, "events")) {
                throw LoadError("event group without events: " + groupName);
            }
            for (const auto &[subIdKey, eventJson] : keyedObject(groupJson.at("events")).items()) {
                auto event = std::make_unique<EventDefinition>();
                event->namespaceName = namespaceName;
                event->groupName = groupName;
                if (has(eventJson, "type")) {
                    event->type = eventJson.at("type").get<std::string>();
                }
                if (has(eventJson, "instance_arg_index")) {
                    event->instanceArgIndex = static_cast<int32_t>(readNumber(eventJson.at("instance_arg_index")));
                }
                event->name = readString(eventJson, "name");
                event->message = readString(eventJson, "message");
                if (has(eventJson, "description")) {
                    event->description = eventJson.at("description").get<std::string>();
                }
                const uint64_t subId = readNumericKey(subIdKey);
                event->id = static_cast<uint32_t>(subId & 0xFFFFFF) | (static_cast<uint32_t>(componentId) << 24);

                bool resolved = true;
                if (has(eventJson, "arguments") && !eventJson.at("arguments").is_null()) {
                    const json &arguments = eventJson.at("arguments");
                    if (!arguments.is_array()) {
                        throw LoadError("arguments must be a list");
                    }
                    for (const json &argumentJson : arguments) {
                        ArgumentDefinition argument;
                        argument.name = readString(argumentJson, "name");
                        if (has(argumentJson, "description")) {
                            argument.description = argumentJson.at("description").get<std::string>();
                        }
                        const std::string typeName = readString(argumentJson, "type");
                        argument.type = baseTypeFromString(typeName);
                        if (argument.type == BaseTypeInvalid) {
                            std::string enumNamespace = event->namespaceName;
                            std::string enumName = typeName;
                            const size_t colons = typeName.find("::");
                            if (colons != std::string::npos) {
                                enumNamespace = typeName.substr(0, colons);
                                enumName = typeName.substr(colons + 2);
                            }
                            const auto found = _enums.find(enumNamespace + "::" + enumName);
                            if (found == _enums.end()) {
                                resolved = false;
                            } else {
                                argument.type = found->second->type;
                                argument.enumDefinition = found->second.get();
                            }
                        }
                        event->arguments.push_back(std::move(argument));
                    }
                }
                if (resolved) {
                    const uint32_t id = event->id;
                    _events.emplace(id, std::move(event)); // the first one stays
                }
            }
        }
    }

    if (has(component, "supported_protocols")) {
        const json &list = component.at("supported_protocols");
        if (!list.is_array() && !list.is_null()) {
            throw LoadError("supported_protocols must be a list");
        }
        std::set<std::string> protocols;
        for (const json &protocol : list) {
            protocols.insert(protocol.get<std::string>());
        }
        _supportedProtocols[componentId] = std::move(protocols);
    }

    if (has(component, "navigation_mode_groups")) {
        const json &modeGroups = component.at("navigation_mode_groups");
        if (!modeGroups.is_object() && !modeGroups.is_null()) {
            throw LoadError("navigation_mode_groups must be an object");
        }
        std::map<int32_t, std::set<uint32_t>> groups;
        if (modeGroups.is_object() && has(modeGroups, "groups")) {
            for (const auto &[groupKey, modesJson] : keyedObject(modeGroups.at("groups")).items()) {
                const int32_t groupId = static_cast<int32_t>(readNumericKey(groupKey));
                std::set<uint32_t> modes;
                if (!modesJson.is_array() && !modesJson.is_null()) {
                    throw LoadError("a mode group must be a list");
                }
                for (const json &mode : modesJson) {
                    modes.insert(static_cast<uint32_t>(readNumber(mode)));
                }
                groups.emplace(groupId, std::move(modes)); // the first one stays
            }
        }
        _navigationModeGroups[componentId] = std::move(groups);
    }
}

std::unique_ptr<ParsedEvent> Parser::parse(uint32_t id, uint8_t logLevels, const uint8_t (&arguments)[40]) const
{
    const auto it = _events.find(id);
    if (it == _events.end()) {
        return nullptr;
    }
    return std::make_unique<ParsedEvent>(id, logLevels, arguments, config, *it->second);
}

std::set<std::string> Parser::supportedProtocols(uint8_t componentId) const
{
    const auto it = _supportedProtocols.find(componentId);
    return it == _supportedProtocols.end() ? std::set<std::string>{} : it->second;
}

std::map<int32_t, std::set<uint32_t>> Parser::navigationModeGroups(uint8_t componentId) const
{
    const auto it = _navigationModeGroups.find(componentId);
    return it == _navigationModeGroups.end() ? std::map<int32_t, std::set<uint32_t>>{} : it->second;
}

} // namespace events::parser
