#pragma once

#include "ZVRCommandLineParser.h"

#include <optional>

namespace Platform {

// Prepares the process before the application object exists: single-instance
// guard, logging environment, sleep prevention and the Qt attributes that must
// precede QGuiApplication. A returned value is the exit code main must end with.
std::optional<int> initialize(int argc, char *argv[], const ZVRCommandLineParser::CommandLineParseResult &args);

} // namespace Platform
