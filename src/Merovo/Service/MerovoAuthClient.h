#pragma once

#include "MerovoApiResult.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>

class MerovoCredentialStore;
class QNetworkAccessManager;
class QNetworkReply;

// Signs the user in (password, then a two-factor code), restores a stored session and
// signs out; keeps the signed-in user. The token goes to the credential store, never here.
// Main thread only.
class MerovoAuthClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AuthState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY userChanged)
    Q_PROPERTY(QString organizationId READ organizationId NOTIFY userChanged)
    Q_PROPERTY(QJsonValue roles READ roles NOTIFY userChanged)
    Q_PROPERTY(QJsonValue featureFlags READ featureFlags NOTIFY userChanged)
    Q_PROPERTY(QString errorType READ errorType NOTIFY errorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(QString sessionConflictUserAgent READ sessionConflictUserAgent NOTIFY sessionConflictChanged)
    Q_PROPERTY(QDateTime sessionConflictLastActiveAt READ sessionConflictLastActiveAt NOTIFY sessionConflictChanged)

public:
    enum AuthState { LoggedOut = 0, Authenticating = 1, Awaiting2FA = 2, Ready = 3, Error = 4 };
    Q_ENUM(AuthState)

    MerovoAuthClient(const QUrl &baseUrl, MerovoCredentialStore *store, QObject *parent = nullptr);
    ~MerovoAuthClient() override;

    AuthState state() const { return _state; }
    QString userId() const { return _userId; }
    QString userDisplayName() const { return _userDisplayName; }
    QString organizationId() const { return _organizationId; }
    QJsonValue roles() const { return _roles; }
    QJsonValue featureFlags() const { return _featureFlags; }
    QJsonObject userRecord() const { return _userRecord; }
    QString errorType() const { return _errorType; }
    QString errorMessage() const { return _errorMessage; }
    QString sessionConflictUserAgent() const { return _sessionConflictUserAgent; }
    QDateTime sessionConflictLastActiveAt() const { return _sessionConflictLastActiveAt; }
    QNetworkAccessManager *networkAccessManager() const { return _networkManager; }

    void signIn(const QString &username, const QString &password, bool forceLogin);
    void submitTwoFactorCode(const QString &code);
    void restoreSession();
    void signOut();
    // The last sign-out's request is still to be sent or answered.
    bool signOutPending() const { return _signOutPending; }

    void cancelInFlight();
    void resetPendingTokenOperations();
    void clearCookies();
    bool hasSessionCookies() const;
    void clearModel();
    // The service's session invalidation moves the client straight to LoggedOut.
    void forceLoggedOut();

    static QString messageForResult(const MerovoApiResult &result);

signals:
    void sessionInvalidated(const QString &errorType, const QString &message);
    void stateChanged();
    void userChanged();
    void errorChanged();
    void sessionConflictChanged();
    // The pending sign-out was answered, failed or was given up for another request.
    void signOutSettled();

private:
    enum class AuthRequest : quint8 { SignIn, TwoFactor, Restore, SignOut };

    void _postRequest(AuthRequest kind, const QString &path, const QJsonObject &body, const QString &token);
    void _handleReply(QNetworkReply *reply, AuthRequest kind);
    void _handleSignInResponse(const MerovoApiResult &result, const QJsonObject &response);
    void _completeAuthentication(const QJsonObject &response);
    void _enterReady(const QJsonObject &user);
    void _applyUser(const QJsonObject &user);
    void _rememberUsername(const QJsonObject &user);
    void _failAuthentication(const QString &errorType, const QString &message);
    void _invalidateSession();
    // Everything of the session goes: request, pending token answers, cookies, user, token.
    void _dropSession();
    void _loadToken(const std::function<void(const QString &)> &then);
    void _setState(AuthState state);
    void _settleSignOut();
    void _log(const QString &operation, bool success, int status = 0, const QString &errorType = QString()) const;

    QUrl _baseUrl;
    QPointer<MerovoCredentialStore> _store;
    QNetworkAccessManager *_networkManager = nullptr;
    QPointer<QNetworkReply> _inFlight;
    AuthState _state = LoggedOut;
    QString _temporaryToken;
    QString _pendingUsername;
    QString _userId;
    QString _userDisplayName;
    QString _organizationId;
    QJsonValue _roles = QJsonValue(QJsonValue::Undefined);
    QJsonValue _featureFlags = QJsonValue(QJsonValue::Undefined);
    QJsonObject _userRecord;
    QString _errorType;
    QString _errorMessage;
    QString _sessionConflictUserAgent;
    QDateTime _sessionConflictLastActiveAt;
    bool _signOutPending = false;
    bool _tokenLoadPending = false;
    QMetaObject::Connection _tokenLoadConnection;
    bool _tokenStorePending = false;
    QMetaObject::Connection _tokenStoreConnection;
};
