#pragma once

// The events definitions of one vehicle component and the records read from them. Plain
// library code (no Qt) so that it can be fuzzed and tested without an application.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace events::parser {

// 0 is "not a base type"; the others as the definitions files name them.
enum BaseType : uint8_t {
    BaseTypeInvalid = 0,
    BaseTypeUint8 = 1,
    BaseTypeInt8 = 2,
    BaseTypeUint16 = 3,
    BaseTypeInt16 = 4,
    BaseTypeUint32 = 5,
    BaseTypeInt32 = 6,
    BaseTypeUint64 = 7,
    BaseTypeInt64 = 8,
    BaseTypeFloat = 9,
};

BaseType baseTypeFromString(const std::string &name);
int baseTypeSize(BaseType type);     // bytes in an EVENT's arguments
int baseTypeBitCount(BaseType type); // bits a bitfield of this type can set

struct EnumEntry
{
    std::string name;
    std::string description;
};

struct EnumDefinition
{
    std::string name;
    std::string namespaceName;
    BaseType type = BaseTypeInvalid;
    std::string description;
    bool isBitfield = false;
    std::string separator = "|";
    std::map<uint64_t, EnumEntry> entries;
};

struct ArgumentDefinition
{
    std::string name;
    BaseType type = BaseTypeInvalid;
    const EnumDefinition *enumDefinition = nullptr; // owned by the Parser
    std::string description;
};

struct EventDefinition
{
    uint32_t id = 0; // component id in bits 24..31, sub id below
    std::string namespaceName;
    std::string groupName;
    std::string type;
    int32_t instanceArgIndex = -1;
    std::string name;
    std::string message;
    std::string description;
    std::vector<ArgumentDefinition> arguments;
};

struct Formatters
{
    std::function<std::string(const std::string &content)> param = [](const std::string &c) { return c; };
    std::function<std::string(const std::string &content, const std::string &link)> url =
        [](const std::string &c, const std::string &) { return c; };
    std::function<std::string(const std::string &text)> escape = [](const std::string &t) { return t; };
};

struct Config
{
    std::string profile = "dev";
    Formatters formatters;
};

class ParsedEvent;

class Parser
{
public:
    Parser();
    ~Parser();
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    // False when the file cannot be read, is no JSON or its content is malformed. What
    // was loaded before a fault stays loaded.
    bool loadDefinitionsFile(const std::string &path);
    // False for a document without a usable version; malformed content throws.
    bool loadDefinitions(const nlohmann::json &document);

    // Null when no definition has this id.
    std::unique_ptr<ParsedEvent> parse(uint32_t id, uint8_t logLevels, const uint8_t (&arguments)[40]) const;

    bool hasDefinitions() const { return !_events.empty(); }
    std::set<std::string> supportedProtocols(uint8_t componentId) const;
    std::map<int32_t, std::set<uint32_t>> navigationModeGroups(uint8_t componentId) const;

    const std::map<std::string, std::unique_ptr<EnumDefinition>> &enums() const { return _enums; }
    const std::map<uint32_t, std::unique_ptr<EventDefinition>> &events() const { return _events; }

    Config config;

private:
    void _loadEnums(const std::string &namespaceName, const nlohmann::json &component);
    void _loadComponent(uint8_t componentId, const std::string &namespaceName, const nlohmann::json &component);

    std::map<std::string, std::unique_ptr<EnumDefinition>> _enums;
    std::map<uint32_t, std::unique_ptr<EventDefinition>> _events;
    std::map<uint8_t, std::set<std::string>> _supportedProtocols;
    std::map<uint8_t, std::map<int32_t, std::set<uint32_t>>> _navigationModeGroups;
};

} // namespace events::parser
