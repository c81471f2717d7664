#pragma once

#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// The one category of the cloud service; its debug output carries the diagnostics records.
ZVR_DECLARE_LOGGING_CATEGORY(MerovoLog)

// One cloud operation as a single masked line of compact JSON.
struct MerovoDiagnostics
{
    QString operation;
    QString towerId;
    QString streamId;
    bool success = false;
    qint32 status = 0;
    QString errorType;
    qint64 elapsedMs = 0;
    qint32 reconnectCount = 0;

    QJsonObject toJson() const;
    QString toLogString() const;

    // Writes toLogString() at debug level to "Merovo"; builds nothing while that is off.
    void log() const;
    static void log(const QString &operation, bool success, int status, const QString &errorType,
                    int reconnectCount = 0);
};
