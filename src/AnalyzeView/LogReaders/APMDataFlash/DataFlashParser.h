#pragma once

#include "ArduPilotLogTextTables.h"
#include "LogParseResult.h"

#include <QtCore/QString>

// Decodes an ArduPilot DataFlash binary log for the log viewer, on the calling thread.
namespace DataFlashParser {

// moreModes names the flight modes of the firmware the log text tables leave numbered.
LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress = {},
                         const LogParseCancelFlag &cancel = {}, const ArduPilotLogTextTables::ModeTables &moreModes = {});

} // namespace DataFlashParser
