#pragma once

#include "GeoTagData.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Camera triggers (CAM records) of an ArduPilot DataFlash log held in memory.
namespace DataFlashParser {

// Clears tags, then fills them in log order; true when at least one record with a valid
// position was found, else false with the reason in errorMessage.
bool getTagsFromLog(const char *data, qint64 size, QList<GeoTagData> &tags, QString &errorMessage);

// The attitude of a CAM record from roll, pitch and yaw in degrees, in single precision.
QQuaternion attitudeFromEuler(float rollDeg, float pitchDeg, float yawDeg);

} // namespace DataFlashParser
