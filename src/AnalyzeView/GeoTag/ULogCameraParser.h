#pragma once

#include "GeoTagData.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Camera captures (camera_capture messages) of a PX4 ULog file held in memory.
namespace ULogParser {

// Clears tags, then fills them in file order; true when the log was read and held at least one
// capture, else false with the reader's text or "Could not detect camera_capture packets in ULog".
bool getTagsFromLog(const char *data, qint64 size, QList<GeoTagData> &tags, QString &errorMessage);

} // namespace ULogParser
