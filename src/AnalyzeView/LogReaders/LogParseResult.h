#pragma once

#include "LogFieldData.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <atomic>
#include <functional>
#include <memory>

// One decoded flight log, whatever its format; filled by the DataFlash and ULog decoders.
struct LogParseResult
{
    bool success = false;
    QString errorMessage;
    QStringList availableFields;
    QStringList plottableFields;
    QVariantList parameters;
    QVariantList events;
    QVariantList messages;
    QVariantList modeSegments;
    QVariantList dropouts;
    LogFieldData fieldData;
    double minTimestamp = -1.0;
    double maxTimestamp = -1.0;
    int sampleCount = 0;
    QString detectedVehicleType;
    int firmwareType = 0; // 0 none, 1 PX4, 2 ArduPilot
    int firmwareVersionMajor = -1;
    int firmwareVersionMinor = -1;
    QDateTime startTime;
};

using LogParseProgress = std::function<void(float fraction)>;
using LogParseCancelFlag = std::shared_ptr<std::atomic_bool>;
