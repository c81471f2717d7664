#pragma once

#include "LogParseResult.h"

#include <QtCore/QString>

// Decodes a PX4 ULog file for the log viewer, on the calling thread.
namespace ULogParser {

LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress = {},
                         const LogParseCancelFlag &cancel = {});

} // namespace ULogParser
