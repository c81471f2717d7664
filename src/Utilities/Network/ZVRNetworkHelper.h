#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtNetwork/QNetworkRequest>

#include "ZVRLoggingCategory.h"

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRNetworkHelperLog)

// What every HTTP client of the program shares: request set-up, failure texts
// and the network manager it creates.
namespace ZVRNetworkHelper {

struct RequestConfig
{
    int timeoutMs = 30000;
    // Followed unless the redirect goes from a secure to an insecure scheme, or
    // the request carries credentials and the redirect leaves its origin.
    bool followRedirects = true;
    bool allowHttp2 = true;
    bool allowCache = true;
    bool backgroundRequest = false;
    QString userAgent;                  // empty: the default user agent
    QString accept = QStringLiteral("*/*");
    QString acceptEncoding;
    QString contentType;
    QList<QPair<QNetworkRequest::Attribute, QVariant>> attributes; // applied last
    int connectionCacheExpirySecs = -1;
    // Kept for callers' configurations; Qt 6.4 offers no per-request keep-alive
    // settings, so these are not applied.
    int tcpKeepAliveIdleSecs = -1;
    int tcpKeepAliveIntervalSecs = -1;
    int tcpKeepAliveProbeCount = -1;
};

inline const QString kContentTypeJson = QStringLiteral("application/json");
inline const QString kContentTypeFormUrlencoded = QStringLiteral("application/x-www-form-urlencoded");
inline const QString kContentTypeOctetStream = QStringLiteral("application/octet-stream");
inline const QString kContentTypeMultipartForm = QStringLiteral("multipart/form-data");
inline const QString kContentTypeXml = QStringLiteral("application/xml");
inline const QString kContentTypeTextPlain = QStringLiteral("text/plain");

// The status codes the program names in code; httpStatusText knows many more.
enum class HttpStatus : int {
    Ok = 200,
    NoContent = 204,
    PartialContent = 206,
    MovedPermanently = 301,
    Found = 302,
    NotModified = 304,
    TemporaryRedirect = 307,
    PermanentRedirect = 308,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    TooManyRequests = 429,
    InternalServerError = 500,
    ServiceUnavailable = 503,
    NetworkConnectTimeoutError = 599,
};

void configureRequest(QNetworkRequest &request, const RequestConfig &config);

// Replaces any Authorization header; also keeps redirects within the request's origin.
void setBasicAuth(QNetworkRequest &request, const QString &credentials);
QString createBasicAuthCredentials(const QString &user, const QString &password);

// True when the request sends credentials (Authorization header or user info in the URL).
bool carriesCredentials(const QNetworkRequest &request);

QString httpStatusText(int statusCode);
QString httpStatusText(HttpStatus statusCode);

// One line for a finished reply; empty when it did not fail.
QString errorMessage(const QNetworkReply *reply);

// False only when the platform's network information says Disconnected (or a test
// forced it); without such information the host counts as online.
bool isInternetAvailable();
// Tests: isInternetAvailable answers false until called again with false.
void setForcedOfflineForTest(bool offline);
bool isNetworkEthernet();

// Certificate errors are never ignored, so this leaves the reply as it is. Kept
// so every client keeps calling it right after creating a reply.
void ignoreSslErrorsIfNeeded(QNetworkReply *reply);

// Ends a reply that is still under way. One that has reported an error finishes by itself
// straight after; aborting it in between reports a second error, which Qt refuses with a
// warning ("must only be called once").
void abortReply(QNetworkReply *reply);

// Lets go of a reply its caller has disconnected from and wants nothing more of: it is
// deleted later, which ends a running transfer without a report. An abort reports an error
// of its own, and a failure the network thread has already sent on then arrives as a second
// one, which Qt refuses with the same warning.
void dropReply(QNetworkReply *reply);

QNetworkAccessManager *createNetworkManager(QObject *parent);

// "localhost" or a loopback address (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString &host);
// The rule for a service address the user or the environment gives: the secure scheme, or
// a plain one only towards this machine (a local test server), where nothing crosses a network.
bool isSecureOrLoopback(const QUrl &url, const QString &secureScheme = QStringLiteral("https"));

// A URL for logs: no user info, query or fragment, so tokens stay out of the log.
QString urlForLog(const QUrl &url);
// text with every spelling of url replaced by urlForLog(url).
QString scrubUrl(QString text, const QUrl &url);

} // namespace ZVRNetworkHelper

Q_DECLARE_METATYPE(ZVRNetworkHelper::RequestConfig)
