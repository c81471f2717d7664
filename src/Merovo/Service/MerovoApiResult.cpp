#include "MerovoApiResult.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

QString MerovoApiResult::errorType() const
{
    if (!type.isEmpty()) {
        return type;
    }
    switch (error) {
    case Error::None:
        return {};
    case Error::EmptyBody:
        return QStringLiteral("empty_body");
    case Error::MalformedJson:
        return QStringLiteral("malformed_json");
    case Error::InvalidEnvelope:
        return QStringLiteral("invalid_envelope");
    case Error::HttpError:
        return QStringLiteral("http_error");
    case Error::BusinessError:
        return QStringLiteral("business_error");
    case Error::SessionInvalid:
        return QStringLiteral("session_invalid");
    }
    return {};
}

QString MerovoApiResult::userMessage() const
{
    if (!message.isEmpty()) {
        return message;
    }
    switch (error) {
    case Error::EmptyBody:
        return QCoreApplication::translate("MerovoService", "Empty response body");
    case Error::MalformedJson:
        return QCoreApplication::translate("MerovoService", "Malformed JSON response");
    case Error::InvalidEnvelope:
        return QCoreApplication::translate("MerovoService", "Unexpected response envelope");
    case Error::HttpError:
        return QCoreApplication::translate("MerovoService", "HTTP error %1").arg(httpStatus);
    case Error::BusinessError:
        return QCoreApplication::translate("MerovoService", "Business error");
    case Error::SessionInvalid:
        return QCoreApplication::translate("MerovoService", "Session is invalid");
    case Error::None:
        break;
    }
    return {};
}

MerovoApiResult MerovoApiResult::parse(int httpStatus, const QByteArray &body)
{
    MerovoApiResult result;
    result.httpStatus = httpStatus;
    if (body.trimmed().isEmpty()) {
        result.message = QStringLiteral("API response body is empty");
        result.error = Error::EmptyBody;
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.message = parseError.errorString();
        result.error = Error::MalformedJson;
        return result;
    }
    if (!document.isObject()) {
        result.message = QStringLiteral("API response must be a JSON object");
        result.error = Error::InvalidEnvelope;
        return result;
    }
    const QJsonObject object = document.object();
    const QJsonValue status = object.value(QStringLiteral("status"));
    if (status.isString()) {
        result.status = status.toString();
    }
    result.type = object.value(QStringLiteral("type")).toString();
    result.message = object.value(QStringLiteral("message")).toString();
    result.data = object.value(QStringLiteral("data"));

    if (httpStatus == 401) {
        result.error = result.status == QLatin1String("fail") && result.message == QLatin1String("Invalid token")
                           ? Error::SessionInvalid
                           : Error::HttpError;
    } else if (httpStatus < 200 || httpStatus > 299) {
        result.error = Error::HttpError;
    } else if (result.status == QLatin1String("success") || result.status == QLatin1String("ok")) {
        result.error = Error::None;
    } else if (!object.contains(QStringLiteral("status")) && object.value(QStringLiteral("mediaStreams")).isArray()) {
        result.data = object.value(QStringLiteral("mediaStreams"));
        result.error = Error::None;
    } else if (!object.contains(QStringLiteral("status")) && object.value(QStringLiteral("success")) == QJsonValue(true)
               && !result.data.isUndefined()) {
        result.error = Error::None;
    } else if (result.status == QLatin1String("fail") || result.status == QLatin1String("error")) {
        result.error = Error::BusinessError;
    } else {
        result.error = Error::InvalidEnvelope;
    }
    return result;
}
