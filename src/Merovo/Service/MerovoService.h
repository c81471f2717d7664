#pragma once

#include "MerovoApiResult.h"
#include "MerovoChannelMap.h"
#include "MerovoConnectionController.h"
#include "MerovoCredentialStore.h"
#include "MerovoPermission.h"
#include "MerovoTerminalModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>

class Joystick;
class MerovoApiClient;
class MerovoAuthClient;
class MerovoSocketClient;
class QJSEngine;
class QQmlEngine;

// The Merovo cloud service: account session, the organization's terminals and the one
// socket connection. One process-wide instance; main thread only.
class MerovoService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY stateChanged)
    Q_PROPERTY(QString errorType READ errorType NOTIFY errorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(QString sessionConflictUserAgent READ sessionConflictUserAgent NOTIFY sessionConflictChanged)
    Q_PROPERTY(QDateTime sessionConflictLastActiveAt READ sessionConflictLastActiveAt NOTIFY sessionConflictChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY userChanged)
    Q_PROPERTY(QString organizationId READ organizationId NOTIFY userChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY sessionDataChanged)
    Q_PROPERTY(QJsonValue userRoles READ userRoles NOTIFY userChanged)
    Q_PROPERTY(QJsonValue featureFlags READ featureFlags NOTIFY userChanged)
    Q_PROPERTY(QJsonValue organization READ organization NOTIFY sessionDataChanged)
    Q_PROPERTY(QJsonValue roles READ roles NOTIFY sessionDataChanged)
    Q_PROPERTY(QJsonValue teams READ teams NOTIFY sessionDataChanged)
    Q_PROPERTY(QStringList permissions READ permissions NOTIFY permissionsChanged)
    Q_PROPERTY(bool canControlVideo READ canOperate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canView READ canView NOTIFY permissionsChanged)
    Q_PROPERTY(bool canOperate READ canOperate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canManageOrg READ canManageOrg NOTIFY permissionsChanged)
    Q_PROPERTY(bool canManageOwnOrg READ canManageOwnOrg NOTIFY permissionsChanged)
    Q_PROPERTY(QString role READ role NOTIFY permissionsChanged)
    Q_PROPERTY(bool isSuperAdmin READ isSuperAdmin NOTIFY permissionsChanged)
    Q_PROPERTY(bool isGuestAdmin READ isGuestAdmin NOTIFY permissionsChanged)
    Q_PROPERTY(MerovoConnectionController *connectionController READ connectionController CONSTANT)
    Q_PROPERTY(MerovoTerminalModel *terminalModel READ terminalModel CONSTANT)
    Q_PROPERTY(MerovoChannelMap *channelMap READ channelMap CONSTANT)
    Q_PROPERTY(QUrl apiBaseUrl READ apiBaseUrl NOTIFY endpointsChanged)
    Q_PROPERTY(QUrl websocketUrl READ websocketUrl NOTIFY endpointsChanged)
    Q_PROPERTY(QUrl rtspBaseUrl READ rtspBaseUrl NOTIFY endpointsChanged)
    Q_PROPERTY(bool persistentStorageAvailable READ persistentStorageAvailable NOTIFY persistentStorageAvailableChanged)

public:
    enum State {
        LoggedOut = 0,
        Authenticating = 1,
        Awaiting2FA = 2,
        Ready = 3,
        AcquiringControl = 4,
        Provisioning = 5,
        Connected = 6,
        Releasing = 7,
        Error = 8,
    };
    Q_ENUM(State)

    // Created on first use, with the automatic credential storage and no parent.
    static MerovoService *instance();
    // The QML singleton: the same instance, owned by C++.
    static MerovoService *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Tests pass short connection deadlines.
    explicit MerovoService(MerovoCredentialStore::StorageMode mode, QObject *parent = nullptr,
                           MerovoConnectionTimings connectionTimings = {});
    ~MerovoService() override;

    // Starts the service once: endpoints, joystick binding and the session restore.
    void init();

    State state() const { return _state; }
    bool loggedIn() const { return _state != LoggedOut && _state != Error; }
    QString errorType() const { return _errorType; }
    QString errorMessage() const { return _errorMessage; }
    QString sessionConflictUserAgent() const;
    QDateTime sessionConflictLastActiveAt() const;
    QString userId() const;
    QString userDisplayName() const;
    QString organizationId() const;
    QString organizationName() const;
    QJsonValue userRoles() const;
    QJsonValue featureFlags() const;
    QJsonValue organization() const { return _organization; }
    QJsonValue roles() const { return _roles; }
    QJsonValue teams() const { return _teams; }
    QStringList permissions() const;
    bool canView() const { return _permissionLookup.contains(QStringLiteral("terminal:view")); }
    bool canOperate() const { return _permissionLookup.contains(QStringLiteral("terminal:operate")); }
    bool canManageOrg() const { return _permissionLookup.contains(QStringLiteral("org:manage")); }
    bool canManageOwnOrg() const { return _resolved.canManageOwnOrg(); }
    QString role() const { return _resolved.role; }
    bool isSuperAdmin() const { return _resolved.isSuperAdmin; }
    bool isGuestAdmin() const { return _resolved.isGuestAdmin; }
    MerovoConnectionController *connectionController() const { return _connectionController; }
    MerovoChannelMap *channelMap() const { return _channelMap; }
    MerovoTerminalModel *terminalModel() const { return _terminalModel; }
    QUrl apiBaseUrl() const { return _apiBaseUrl; }
    QUrl websocketUrl() const { return _websocketUrl; }
    QUrl rtspBaseUrl() const { return _rtspBaseUrl; }
    QUrl whepBaseUrl() const { return _whepBaseUrl; }
    bool persistentStorageAvailable() const;

    MerovoCredentialStore *credentialStore() const { return _credentialStore; }
    MerovoApiClient *apiClient() const { return _apiClient; }
    MerovoAuthClient *authClient() const { return _authClient; }
    MerovoSocketClient *socketClient() const { return _socketClient; }

    Q_INVOKABLE void signIn(const QString &username, const QString &password, bool forceLogin = false);
    Q_INVOKABLE void submitTwoFactorCode(const QString &code);
    Q_INVOKABLE void restoreSession();
    Q_INVOKABLE void signOut();
    // Runs events until the sign-out just requested was answered, at most timeoutMs; for the
    // quit, whose event loop has ended. False when it was still unanswered.
    bool waitForSignOut(int timeoutMs);
    Q_INVOKABLE bool hasPermission(const QString &alias) const { return _permissionLookup.contains(alias); }
    Q_INVOKABLE bool hasFeatureFlag(const QString &name) const;

    bool setState(State state);
    void updatePermissions();
    void clearSessionData();
    void resolveEndpoints();
    void createNetworkClients();
    void bindChannelMapToActiveJoystick();
    void setChannelMapJoystick(Joystick *joystick);
    void updateChannelMapJoystick();
    static void logDiagnostics(const QString &operation, bool success, int status, const QString &errorType);

    // Secure endpoints only, except plain ones on this host (the loopback test cloud).
    static QUrl acceptedOverride(const QString &value, const QString &secureScheme, const QString &name);

signals:
    void stateChanged();
    void errorChanged();
    void userChanged();
    void sessionDataChanged();
    void sessionConflictChanged();
    void permissionsChanged();
    void endpointsChanged();
    void persistentStorageAvailableChanged();

private:
    enum class BootstrapStage : quint8 { Idle, LoadingToken, FetchingOrganization, FetchingTeams, FetchingTowers, ConnectingSocket };

    void _recreateSocketClient(const QString &organizationId);
    void _dropPendingConnection();
    void _handleAuthStateChanged();
    void _handleSocketStateChanged();
    void _handleSocketEvent(const QString &eventName, const QJsonArray &arguments);
    void _handleSessionInvalidated(const QString &errorType, const QString &message);
    void _handleTokenLoaded(const QString &token);
    void _handleOrganizationFetched(const MerovoApiResult &result, const QJsonValue &record);
    void _handleTeamsFetched(const MerovoApiResult &result);
    void _handleTowersFetched(const MerovoApiResult &result);
    void _enterError(const QString &errorType, const QString &message);
    void _setError(const QString &errorType, const QString &message);
    bool _usableState() const;
    // The seam to the channel map: what it is handed and whether it holds a joystick.
    void _passJoystickToChannelMap(Joystick *joystick);
    bool _channelMapHasJoystick() const;

    MerovoCredentialStore *_credentialStore = nullptr;
    MerovoAuthClient *_authClient = nullptr;
    MerovoApiClient *_apiClient = nullptr;
    MerovoSocketClient *_socketClient = nullptr;
    MerovoTerminalModel *_terminalModel = nullptr;
    MerovoConnectionController *_connectionController = nullptr;
    State _state = LoggedOut;
    BootstrapStage _bootstrapStage = BootstrapStage::Idle;
    QMetaObject::Connection _pendingConnection;
    QString _errorType;
    QString _errorMessage;
    QJsonValue _organization = QJsonValue(QJsonValue::Undefined);
    QJsonValue _roles = QJsonValue(QJsonValue::Undefined);
    QJsonValue _teams = QJsonValue(QJsonValue::Undefined);
    QSet<QString> _permissionLookup;
    MerovoPermissionSet _resolved;
    QUrl _apiBaseUrl;
    QUrl _websocketUrl;
    QUrl _rtspBaseUrl;
    QUrl _whepBaseUrl;
    bool _initialized = false;
    bool _channelMapBound = false;
    MerovoChannelMap *_channelMap = nullptr;
};
