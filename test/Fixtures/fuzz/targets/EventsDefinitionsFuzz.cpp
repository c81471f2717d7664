// A vehicle's events definitions file, then every event it defines formatted with
// arbitrary argument bytes: loading may fail, but nothing may crash or read out of bounds.
#include "EventHandler.h"
#include "EventsParser.h"
#include "FuzzEnvironment.h"
#include "ParsedEvent.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "EventsDefinitions");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    events::parser::Parser parser;
    parser.config.formatters.url = &EventHandler::formatLink;
    parser.config.formatters.param = &EventHandler::formatParam;
    parser.config.formatters.escape = &EventHandler::escapeHtml;
    try {
        parser.loadDefinitions(document);
    } catch (const std::exception &) {
        // A malformed file; what loaded before the fault is still formatted below.
    }
    uint8_t arguments[40];
    std::memset(arguments, 0xA5, sizeof(arguments));
    for (const auto &[id, definition] : parser.events()) {
        const auto event = parser.parse(id, 6, arguments);
        (void)event->processMessage(definition->message);
        (void)event->processMessage(definition->description);
    }
    return 0;
}
