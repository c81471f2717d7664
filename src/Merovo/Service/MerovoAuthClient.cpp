#include "MerovoAuthClient.h"

#include "MerovoApiClient.h"
#include "MerovoCredentialStore.h"
#include "MerovoDiagnostics.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "ZVRNetworkHelper.h"
#include "Fact.h"

#include <QtCore/QJsonDocument>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkCookieJar>
#include <QtNetwork/QNetworkReply>

MerovoAuthClient::MerovoAuthClient(const QUrl &baseUrl, MerovoCredentialStore *store, QObject *parent)
    : QObject(parent)
    , _baseUrl(baseUrl)
    , _store(store)
    , _networkManager(ZVRNetworkHelper::createNetworkManager(this))
{
}

MerovoAuthClient::~MerovoAuthClient()
{
    cancelInFlight();
    resetPendingTokenOperations();
}

void MerovoAuthClient::_log(const QString &operation, bool success, int status, const QString &errorType) const
{
    MerovoDiagnostics::log(operation, success, status, errorType);
}

void MerovoAuthClient::signIn(const QString &username, const QString &password, bool forceLogin)
{
    if (!_store) {
        _log(QStringLiteral("auth.signIn.disabled"), false);
        return;
    }
    if (_state == Authenticating || _state == Ready) {
        _log(QStringLiteral("auth.signIn.ignored"), false);
        return;
    }
    cancelInFlight();
    resetPendingTokenOperations();
    clearModel();
    _pendingUsername = username;
    _setState(Authenticating);
    _log(forceLogin ? QStringLiteral("auth.signIn.forceRequest") : QStringLiteral("auth.signIn.request"), true);
    QJsonObject body{{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
    if (forceLogin) {
        body.insert(QStringLiteral("forceLogin"), true);
    }
    _postRequest(AuthRequest::SignIn, QStringLiteral("auth/signin"), body, QString());
}

void MerovoAuthClient::submitTwoFactorCode(const QString &code)
{
    if (!_store) {
        _log(QStringLiteral("auth.twoFactor.disabled"), false);
        return;
    }
    if (_state != Awaiting2FA) {
        _log(QStringLiteral("auth.twoFactor.ignored"), false);
        return;
    }
    cancelInFlight();
    resetPendingTokenOperations();
    if (!_errorType.isEmpty() || !_errorMessage.isEmpty()) {
        _errorType.clear();
        _errorMessage.clear();
        emit errorChanged();
    }
    _setState(Authenticating);
    _log(QStringLiteral("auth.twoFactor.request"), true);
    _postRequest(AuthRequest::TwoFactor, QStringLiteral("auth/2fa/validate"),
                 QJsonObject{{QStringLiteral("token"), _temporaryToken}, {QStringLiteral("code"), code}}, QString());
}

void MerovoAuthClient::restoreSession()
{
    if (!_store) {
        _log(QStringLiteral("auth.restore.disabled"), false);
        return;
    }
    if (_state != LoggedOut && _state != Error) {
        _log(QStringLiteral("auth.restore.ignored"), false);
        return;
    }
    cancelInFlight();
    resetPendingTokenOperations();
    _setState(Authenticating);
    _loadToken([this](const QString &token) {
        if (!token.isEmpty() || hasSessionCookies()) {
            _log(QStringLiteral("auth.restore.request"), true);
            _postRequest(AuthRequest::Restore, QStringLiteral("auth/signin-by-token"), QJsonObject(), token);
        } else {
            _log(QStringLiteral("auth.restore.noToken"), false);
            _setState(LoggedOut);
        }
    });
}

void MerovoAuthClient::signOut()
{
    if (!_store) {
        _log(QStringLiteral("auth.signOut.disabled"), false);
        return;
    }
    cancelInFlight();
    resetPendingTokenOperations();
    clearModel();
    _setState(LoggedOut);
    _log(QStringLiteral("auth.signOut.request"), true);
    _signOutPending = true;
    _loadToken([this](const QString &token) {
        _postRequest(AuthRequest::SignOut, QStringLiteral("auth/signout"), QJsonObject(), token);
    });
}

void MerovoAuthClient::_loadToken(const std::function<void(const QString &)> &then)
{
    _tokenLoadPending = true;
    _tokenLoadConnection = connect(_store, &MerovoCredentialStore::tokenLoaded, this, [this, then](const QString &token) {
        disconnect(_tokenLoadConnection);
        _tokenLoadPending = false;
        then(token);
    });
    _store->loadToken();
}

void MerovoAuthClient::_settleSignOut()
{
    if (std::exchange(_signOutPending, false)) {
        emit signOutSettled();
    }
}

void MerovoAuthClient::cancelInFlight()
{
    MerovoApiClient::abandonReply(std::exchange(_inFlight, nullptr), this);
}

void MerovoAuthClient::resetPendingTokenOperations()
{
    _settleSignOut();
    disconnect(_tokenLoadConnection);
    disconnect(_tokenStoreConnection);
    _tokenLoadPending = false;
    _tokenStorePending = false;
}

void MerovoAuthClient::clearCookies()
{
    // The manager deletes the jar it owned and takes the new one.
    _networkManager->setCookieJar(new QNetworkCookieJar(_networkManager));
}

bool MerovoAuthClient::hasSessionCookies() const
{
    QNetworkCookieJar *jar = _networkManager->cookieJar();
    return jar && !jar->cookiesForUrl(_baseUrl.resolved(QUrl(QStringLiteral("auth/signin-by-token")))).isEmpty();
}

void MerovoAuthClient::clearModel()
{
    const bool modelSet = !_userId.isEmpty() || !_userDisplayName.isEmpty() || !_organizationId.isEmpty()
                          || _roles.isArray() || _roles.isObject() || _featureFlags.isArray() || _featureFlags.isObject();
    _userId.clear();
    _userDisplayName.clear();
    _organizationId.clear();
    _roles = QJsonValue(QJsonValue::Undefined);
    _featureFlags = QJsonValue(QJsonValue::Undefined);
    _userRecord = QJsonObject();
    _temporaryToken.clear();
    _pendingUsername.clear();
    if (!_sessionConflictUserAgent.isEmpty() || _sessionConflictLastActiveAt.isValid()) {
        _sessionConflictUserAgent.clear();
        _sessionConflictLastActiveAt = QDateTime();
        emit sessionConflictChanged();
    }
    if (modelSet) {
        emit userChanged();
    }
    if (!_errorType.isEmpty() || !_errorMessage.isEmpty()) {
        _errorType.clear();
        _errorMessage.clear();
        emit errorChanged();
    }
}

void MerovoAuthClient::forceLoggedOut()
{
    _setState(LoggedOut);
}

void MerovoAuthClient::_postRequest(AuthRequest kind, const QString &path, const QJsonObject &body, const QString &token)
{
    cancelInFlight();
    QNetworkRequest request = MerovoApiClient::cloudRequest(_baseUrl.resolved(QUrl(path)));
    if (!token.isEmpty()) {
        request.setRawHeader("app-token", token.toUtf8());
    }
    QNetworkReply *reply = _networkManager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    ZVRNetworkHelper::ignoreSslErrorsIfNeeded(reply);
    _inFlight = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind] { _handleReply(reply, kind); });
}

QString MerovoAuthClient::messageForResult(const MerovoApiResult &result)
{
    if (result.message == QLatin1String("Invalid session")) {
        return tr("The two-factor session has expired. Sign in again.");
    }
    if (result.message == QLatin1String("Invalid token")) {
        return tr("The session is no longer valid. Sign in again.");
    }
    return result.userMessage();
}

void MerovoAuthClient::_handleReply(QNetworkReply *reply, AuthRequest kind)
{
    if (reply != _inFlight) {
        return;
    }
    _inFlight = nullptr;
    reply->deleteLater();

    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const MerovoApiResult result = MerovoApiResult::parse(status, body);

    if (reply->error() != QNetworkReply::NoError && status == 0) {
        _log(QStringLiteral("auth.networkError"), false, 0, QStringLiteral("network_error"));
        if (kind == AuthRequest::SignOut) {
            clearCookies();
            _store->deleteToken();
            _settleSignOut();
        } else {
            _failAuthentication(QStringLiteral("network_error"), reply->errorString());
        }
        return;
    }

    const QJsonObject object = QJsonDocument::fromJson(body).object();
    if (kind != AuthRequest::SignOut && status == 409
        && object.value(QStringLiteral("code")) == QJsonValue(QStringLiteral("ORG_ACCESS_REVOKED"))) {
        _dropSession();
        _errorType = QStringLiteral("ORG_ACCESS_REVOKED");
        _errorMessage = result.message;
        emit errorChanged();
        emit sessionInvalidated(_errorType, result.message);
        return;
    }

    switch (kind) {
    case AuthRequest::SignIn:
        if (result.error == MerovoApiResult::Error::SessionInvalid) {
            _invalidateSession();
        } else if (!result.success()) {
            _failAuthentication(result.errorType(), messageForResult(result));
        } else {
            _handleSignInResponse(result, object);
        }
        break;
    case AuthRequest::TwoFactor:
        if (result.success()) {
            _completeAuthentication(object);
        } else if (result.error == MerovoApiResult::Error::SessionInvalid) {
            _invalidateSession();
        } else if (result.message == QLatin1String("Invalid session")) {
            _failAuthentication(result.errorType(), messageForResult(result));
        } else {
            _errorType = result.errorType();
            _errorMessage = messageForResult(result);
            emit errorChanged();
            _log(QStringLiteral("auth.twoFactor.rejected"), false, status, _errorType);
            _setState(Awaiting2FA);
        }
        break;
    case AuthRequest::Restore:
        if (result.success()) {
            _completeAuthentication(object);
        } else if (result.error == MerovoApiResult::Error::SessionInvalid) {
            _invalidateSession();
        } else {
            _failAuthentication(result.errorType(), messageForResult(result));
        }
        break;
    case AuthRequest::SignOut: {
        const bool ok = result.success()
                        || (result.error == MerovoApiResult::Error::EmptyBody && status >= 200 && status <= 299);
        _log(QStringLiteral("auth.signOut.complete"), ok, status);
        _store->deleteToken();
        clearCookies();
        _settleSignOut();
        break;
    }
    }
}

void MerovoAuthClient::_handleSignInResponse(const MerovoApiResult &result, const QJsonObject &response)
{
    if (response.value(QStringLiteral("sessionConflict")) == QJsonValue(true)
        || response.value(QStringLiteral("session_conflict")) == QJsonValue(true)) {
        QJsonObject info;
        for (const char *key : {"conflictSessionInfo", "conflict_session_info", "existingSession"}) {
            const QJsonObject candidate = response.value(QLatin1String(key)).toObject();
            if (!candidate.isEmpty()) {
                info = candidate;
                break;
            }
        }
        const QString userAgent = info.value(QStringLiteral("userAgent")).toString();
        QDateTime lastActive = QDateTime::fromString(info.value(QStringLiteral("lastActiveAt")).toString(), Qt::ISODateWithMs);
        if (lastActive.isValid()) {
            lastActive = lastActive.toLocalTime();
        }
        if (userAgent != _sessionConflictUserAgent || lastActive != _sessionConflictLastActiveAt) {
            _sessionConflictUserAgent = userAgent;
            _sessionConflictLastActiveAt = lastActive;
            emit sessionConflictChanged();
        }
        _failAuthentication(QStringLiteral("session_conflict"), tr("This account is already signed in elsewhere"));
        return;
    }
    if (response.value(QStringLiteral("require2faSetup")) == QJsonValue(true)
        || response.value(QStringLiteral("require2fa_setup")) == QJsonValue(true)) {
        _failAuthentication(QStringLiteral("two_factor_setup_required"),
                            tr("Two-factor authentication must be set up in the Merovo web app first"));
        return;
    }
    if (response.value(QStringLiteral("require2fa")) == QJsonValue(true)) {
        QString temporary = response.value(QStringLiteral("tempToken")).toString();
        if (temporary.isEmpty()) {
            temporary = response.value(QStringLiteral("temp_token")).toString();
        }
        if (temporary.isEmpty()) {
            _failAuthentication(QStringLiteral("invalid_signin_response"),
                                tr("Sign-in response requires 2FA but carries no temporary token"));
            return;
        }
        _temporaryToken = temporary;
        _log(QStringLiteral("auth.signIn.twoFactorRequired"), true, result.httpStatus);
        _setState(Awaiting2FA);
        return;
    }
    _log(QStringLiteral("auth.signIn.success"), true, result.httpStatus);
    _completeAuthentication(response);
}

void MerovoAuthClient::_completeAuthentication(const QJsonObject &response)
{
    const QString token = response.value(QStringLiteral("token")).toString();
    const QJsonObject user = response.value(QStringLiteral("user")).toObject();
    const QJsonValue id = user.value(QStringLiteral("_id"));
    if ((token.isEmpty() && !hasSessionCookies()) || user.isEmpty() || !id.isString() || id.toString().isEmpty()) {
        _failAuthentication(QStringLiteral("invalid_auth_response"),
                            tr("Authentication response is missing the session token or user"));
        return;
    }
    _temporaryToken.clear();
    if (!token.isEmpty()) {
        _tokenStorePending = true;
        _tokenStoreConnection = connect(_store, &MerovoCredentialStore::tokenStored, this, [this, user](bool success) {
            disconnect(_tokenStoreConnection);
            _tokenStorePending = false;
            if (success) {
                _log(QStringLiteral("auth.authenticated"), true);
                _enterReady(user);
            } else {
                _failAuthentication(QStringLiteral("token_store_failed"), tr("Failed to store the session token"));
            }
        });
        _store->storeToken(token);
        return;
    }
    _store->deleteToken();
    _enterReady(user);
}

void MerovoAuthClient::_enterReady(const QJsonObject &user)
{
    _applyUser(user);
    _rememberUsername(user);
    _pendingUsername.clear();
    _setState(Ready);
}

void MerovoAuthClient::_applyUser(const QJsonObject &user)
{
    _userId = user.value(QStringLiteral("_id")).toString();
    _userDisplayName = user.value(QStringLiteral("name")).toString();
    if (_userDisplayName.isEmpty()) {
        _userDisplayName = user.value(QStringLiteral("username")).toString();
    }
    if (_userDisplayName.isEmpty()) {
        _userDisplayName = _pendingUsername;
    }
    _organizationId = user.value(QStringLiteral("organization")).toString();
    _roles = user.value(QStringLiteral("roles"));
    _featureFlags = user.value(QStringLiteral("feature_flags"));
    QJsonObject record;
    for (const char *key : {"role", "capabilities", "is_admin", "is_super_admin", "organization", "original_organization"}) {
        const QString name = QLatin1String(key);
        if (user.contains(name)) {
            record.insert(name, user.value(name));
        }
    }
    record.insert(QStringLiteral("_id"), _userId);
    _userRecord = record;
    emit userChanged();
}

void MerovoAuthClient::_rememberUsername(const QJsonObject &user)
{
    QString name = user.value(QStringLiteral("username")).toString();
    if (name.isEmpty()) {
        name = _pendingUsername;
    }
    if (name.isEmpty()) {
        return;
    }
    if (SettingsManager *settings = SettingsManager::instance()) {
        if (MerovoSettings *merovo = settings->merovoSettings()) {
            merovo->username()->setRawValue(name);
        }
    }
}

void MerovoAuthClient::_failAuthentication(const QString &errorType, const QString &message)
{
    _temporaryToken.clear();
    _pendingUsername.clear();
    _errorType = errorType;
    _errorMessage = message;
    emit errorChanged();
    _log(QStringLiteral("auth.error"), false, 0, errorType);
    _setState(Error);
}

void MerovoAuthClient::_invalidateSession()
{
    _log(QStringLiteral("auth.sessionInvalid"), false);
    _dropSession();
}

void MerovoAuthClient::_dropSession()
{
    cancelInFlight();
    resetPendingTokenOperations();
    clearCookies();
    clearModel();
    _setState(LoggedOut);
    _store->deleteToken();
}

void MerovoAuthClient::_setState(AuthState state)
{
    if (state != _state) {
        _state = state;
        emit stateChanged();
    }
}

#include "moc_MerovoAuthClient.cpp"
