#include "ZVRNetworkHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkInformation>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>

#include <algorithm>
#include <atomic>
#include <iterator>

ZVR_LOGGING_CATEGORY(ZVRNetworkHelperLog, "Utilities.ZVRNetworkHelper")

namespace {

struct StatusText
{
    int code;
    const char *text;
};

constexpr StatusText kStatusTexts[] = {
    {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"},
    {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"},
    {204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"},
    {208, "Already Reported"}, {226, "IM Used"},
    {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
    {304, "Not Modified"}, {305, "Use Proxy"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
    {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
    {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"},
    {411, "Length Required"}, {412, "Precondition Failed"}, {413, "Payload Too Large"},
    {414, "URI Too Long"}, {415, "Unsupported Media Type"}, {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"}, {418, "I'm a teapot"}, {421, "Misdirected Request"},
    {422, "Unprocessable Entity"}, {423, "Locked"}, {424, "Failed Dependency"},
    {426, "Upgrade Required"}, {428, "Precondition Required"}, {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
    {503, "Service Unavailable"}, {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"}, {507, "Insufficient Storage"}, {508, "Loop Detected"},
    {510, "Not Extended"}, {511, "Network Authentication Required"},
    {599, "Network Connect Timeout Error"},
};

const QString &defaultUserAgent()
{
    // Thread-safe static initialisation: formatted once per process.
    static const QString userAgent = QStringLiteral("%1/%2 (Qt %3)")
                                         .arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion(),
                                              QString::fromLatin1(qVersion()));
    return userAgent;
}

// Credentials must not follow a redirect to someone else's server.
void keepCredentialsInOrigin(QNetworkRequest &request)
{
    if (!ZVRNetworkHelper::carriesCredentials(request)) {
        return;
    }
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.isValid() && policy.toInt() == QNetworkRequest::ManualRedirectPolicy) {
        return;
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

} // namespace

namespace ZVRNetworkHelper {

void configureRequest(QNetworkRequest &request, const RequestConfig &config)
{
    request.setTransferTimeout(config.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         config.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                : QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, config.allowHttp2);
    if (config.allowCache) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    } else {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    request.setAttribute(QNetworkRequest::BackgroundRequestAttribute, config.backgroundRequest);

    // setRawHeader replaces every earlier value of the same header.
    request.setRawHeader("User-Agent", (config.userAgent.isEmpty() ? defaultUserAgent() : config.userAgent).toUtf8());
    if (!config.accept.isEmpty()) {
        request.setRawHeader("Accept", config.accept.toUtf8());
    }
    if (!config.acceptEncoding.isEmpty()) {
        request.setRawHeader("Accept-Encoding", config.acceptEncoding.toUtf8());
    }
    if (!config.contentType.isEmpty()) {
        request.setRawHeader("Content-Type", config.contentType.toUtf8());
    }
    request.setRawHeader("Connection", "keep-alive");

    for (const auto &attribute : config.attributes) {
        request.setAttribute(attribute.first, attribute.second);
    }

    if (config.connectionCacheExpirySecs >= 0) {
        request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute,
                             config.connectionCacheExpirySecs);
    }

    keepCredentialsInOrigin(request);
}

void setBasicAuth(QNetworkRequest &request, const QString &credentials)
{
    request.setRawHeader("Authorization", "Basic " + credentials.toUtf8());
    keepCredentialsInOrigin(request);
}

QString createBasicAuthCredentials(const QString &user, const QString &password)
{
    return QString::fromLatin1((user + QLatin1Char(':') + password).toUtf8().toBase64());
}

bool carriesCredentials(const QNetworkRequest &request)
{
    const QUrl url = request.url();
    return request.hasRawHeader("Authorization") || !url.userName().isEmpty() || !url.password().isEmpty();
}

QString httpStatusText(int statusCode)
{
    const auto it = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                                 [statusCode](const StatusText &entry) { return entry.code == statusCode; });
    if (it != std::end(kStatusTexts)) {
        return QString::fromLatin1(it->text);
    }
    return QStringLiteral("Unknown Status (%1)").arg(statusCode);
}

QString httpStatusText(HttpStatus statusCode)
{
    return httpStatusText(static_cast<int>(statusCode));
}

QString errorMessage(const QNetworkReply *reply)
{
    if (!reply) {
        return QStringLiteral("No reply");
    }
    if (reply->error() != QNetworkReply::NoError) {
        return reply->errorString();
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code >= 400) {
            return QStringLiteral("HTTP %1: %2").arg(code).arg(httpStatusText(code));
        }
    }
    return QString();
}

namespace {
std::atomic_bool s_zvrNetworkForcedOffline{false};
} // namespace

bool isInternetAvailable()
{
    if (s_zvrNetworkForcedOffline.load()) {
        return false;
    }
    // Hosts without a network-information backend (no NetworkManager, CI machines) would
    // otherwise never download anything: only a backend that says Disconnected counts.
    if (QNetworkInformation::availableBackends().isEmpty()) {
        return true;
    }
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        && !QNetworkInformation::loadDefaultBackend()) {
        return true;
    }
    const QNetworkInformation *info = QNetworkInformation::instance();
    return !info || !info->supports(QNetworkInformation::Feature::Reachability)
           || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void setForcedOfflineForTest(bool offline)
{
    s_zvrNetworkForcedOffline.store(offline);
}

bool isNetworkEthernet()
{
    if (QNetworkInformation::availableBackends().isEmpty() || !QNetworkInformation::loadDefaultBackend()) {
        return false;
    }
    const QNetworkInformation *info = QNetworkInformation::instance();
    return info && info->transportMedium() == QNetworkInformation::TransportMedium::Ethernet;
}

void ignoreSslErrorsIfNeeded(QNetworkReply *reply)
{
    // A build/run-time OpenSSL mismatch is no reason to accept a server that shows
    // no certificate: every certificate error still fails the request.
    Q_UNUSED(reply);
}

QNetworkAccessManager *createNetworkManager(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    QNetworkProxy proxy = manager->proxy();
    proxy.setType(QNetworkProxy::DefaultProxy);
    manager->setProxy(proxy);
    return manager;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSecureOrLoopback(const QUrl &url, const QString &secureScheme)
{
    return url.scheme().compare(secureScheme, Qt::CaseInsensitive) == 0 || isLoopbackHost(url.host());
}

QString urlForLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString();
}

QString scrubUrl(QString text, const QUrl &url)
{
    if (text.isEmpty() || url.isEmpty()) {
        return text;
    }
    const QString safe = urlForLog(url);
    const QString spellings[] = {
        url.toString(QUrl::FullyEncoded),
        url.toString(),
        url.toDisplayString(),
        url.adjusted(QUrl::RemovePassword).toString(),
    };
    for (const QString &spelling : spellings) {
        if (!spelling.isEmpty() && spelling != safe) {
            text.replace(spelling, safe);
        }
    }
    return text;
}

void abortReply(QNetworkReply *reply)
{
    if (reply && reply->isRunning() && reply->error() == QNetworkReply::NoError) {
        reply->abort();
    }
}

void dropReply(QNetworkReply *reply)
{
    if (reply) {
        reply->deleteLater();
    }
}

} // namespace ZVRNetworkHelper
