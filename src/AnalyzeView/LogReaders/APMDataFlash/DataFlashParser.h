#pragma once

#include "LogParseResult.h"

#include <QtCore/QString>

// Decodes an ArduPilot DataFlash binary log for the log viewer, on the calling thread.
namespace DataFlashParser {

LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress = {},
                         const LogParseCancelFlag &cancel = {});

} // namespace DataFlashParser
