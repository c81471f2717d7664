#include "MerovoDiagnostics.h"

#include "MerovoRedact.h"

#include <QtCore/QJsonDocument>

ZVR_LOGGING_CATEGORY(MerovoLog, "Merovo")

QJsonObject MerovoDiagnostics::toJson() const
{
    return QJsonObject{
        {QStringLiteral("operation"), MerovoRedact::sanitize(operation)},
        {QStringLiteral("towerId"), MerovoRedact::sanitize(towerId)},
        {QStringLiteral("streamId"), MerovoRedact::sanitize(streamId)},
        {QStringLiteral("success"), success},
        {QStringLiteral("status"), status},
        {QStringLiteral("errorType"), MerovoRedact::sanitize(errorType)},
        {QStringLiteral("elapsedMs"), elapsedMs},
        {QStringLiteral("reconnectCount"), reconnectCount},
    };
}

QString MerovoDiagnostics::toLogString() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

void MerovoDiagnostics::log() const
{
    if (MerovoLog().isDebugEnabled()) {
        qCDebug(MerovoLog) << toLogString();
    }
}

void MerovoDiagnostics::log(const QString &operation, bool success, int status, const QString &errorType,
                            int reconnectCount)
{
    if (!MerovoLog().isDebugEnabled()) {
        return;
    }
    MerovoDiagnostics record;
    record.operation = operation;
    record.success = success;
    record.status = status;
    record.errorType = errorType;
    record.reconnectCount = reconnectCount;
    record.log();
}
