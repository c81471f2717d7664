#include "MerovoService.h"

#include "Fact.h"
#include "Joystick.h"
#include "JoystickManager.h"
#include "MerovoApiClient.h"
#include "MerovoAuthClient.h"
#include "MerovoDiagnostics.h"
#include "MerovoSettings.h"
#include "MerovoSocketClient.h"
#include "SettingsManager.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>

namespace {
MerovoService *s_merovoService = nullptr;
} // namespace

MerovoService *MerovoService::instance()
{
    if (!s_merovoService) {
        s_merovoService = new MerovoService(MerovoCredentialStore::Automatic);
        qAddPostRoutine([] {
            delete s_merovoService;
            s_merovoService = nullptr;
        });
    }
    return s_merovoService;
}

MerovoService *MerovoService::create(QQmlEngine *, QJSEngine *)
{
    MerovoService *service = instance();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

MerovoService::MerovoService(MerovoCredentialStore::StorageMode mode, QObject *parent,
                             MerovoConnectionTimings connectionTimings)
    : QObject(parent)
    , _credentialStore(new MerovoCredentialStore(mode, this))
    , _terminalModel(new MerovoTerminalModel(this))
    , _connectionController(new MerovoConnectionController(this, this, connectionTimings))
    , _channelMap(new MerovoChannelMap(this))
{
    connect(_credentialStore, &MerovoCredentialStore::persistentStorageAvailableChanged, this,
            &MerovoService::persistentStorageAvailableChanged);
    resolveEndpoints();
    createNetworkClients();
    updatePermissions();
}

MerovoService::~MerovoService()
{
    _dropPendingConnection();
    if (_socketClient) {
        _socketClient->disconnect(this);
    }
    if (_authClient) {
        _authClient->disconnect(this);
    }
    if (_apiClient) {
        _apiClient->disconnect(this);
    }
}

QString MerovoService::sessionConflictUserAgent() const
{
    return _authClient->sessionConflictUserAgent();
}

QDateTime MerovoService::sessionConflictLastActiveAt() const
{
    return _authClient->sessionConflictLastActiveAt();
}

QString MerovoService::userId() const
{
    return _authClient->userId();
}

QString MerovoService::userDisplayName() const
{
    const QString name = _authClient->userDisplayName();
    return name.isEmpty() ? _authClient->userId() : name;
}

QString MerovoService::organizationId() const
{
    return _authClient->organizationId();
}

QString MerovoService::organizationName() const
{
    const QJsonValue title = _organization.toObject().value(QStringLiteral("title"));
    if (title.isString() && !title.toString().isEmpty()) {
        return title.toString();
    }
    return organizationId();
}

QJsonValue MerovoService::userRoles() const
{
    return _authClient->roles();
}

QJsonValue MerovoService::featureFlags() const
{
    return _authClient->featureFlags();
}

QStringList MerovoService::permissions() const
{
    QStringList list(_permissionLookup.cbegin(), _permissionLookup.cend());
    list.sort(Qt::CaseSensitive);
    return list;
}

bool MerovoService::persistentStorageAvailable() const
{
    return _credentialStore->persistentStorageAvailable();
}

bool MerovoService::hasFeatureFlag(const QString &name) const
{
    return _authClient->featureFlags().toObject().value(name).toBool(false);
}

void MerovoService::signIn(const QString &username, const QString &password, bool forceLogin)
{
    // A session whose bootstrap or socket failed leaves the account signed in while the
    // service shows Error: the client would ignore the new sign-in, leaving no way out.
    if (_state == Error && _authClient->state() == MerovoAuthClient::Ready) {
        _authClient->cancelInFlight();
        _authClient->resetPendingTokenOperations();
        _authClient->forceLoggedOut();
    }
    _authClient->signIn(username, password, forceLogin);
}

void MerovoService::submitTwoFactorCode(const QString &code)
{
    _authClient->submitTwoFactorCode(code);
}

void MerovoService::restoreSession()
{
    _authClient->restoreSession();
}

void MerovoService::logDiagnostics(const QString &operation, bool success, int status, const QString &errorType)
{
    MerovoDiagnostics::log(operation, success, status, errorType);
}

QUrl MerovoService::acceptedOverride(const QString &value, const QString &secureScheme, const QString &name)
{
    const QUrl url(value, QUrl::TolerantMode);
    if (ZVRNetworkHelper::isSecureOrLoopback(url, secureScheme)) {
        return url;
    }
    qCWarning(MerovoLog) << name << "ignored: only" << secureScheme << "or a loopback host is accepted, not"
                         << ZVRNetworkHelper::urlForLog(url);
    return {};
}

void MerovoService::resolveEndpoints()
{
    QString server;
    if (SettingsManager *settings = SettingsManager::instance()) {
        if (MerovoSettings *merovo = settings->merovoSettings()) {
            server = merovo->serverAddress()->rawValue().toString();
            // Written by hand or by an earlier version: a URL here would break every endpoint.
            if (!MerovoSettings::serverAddressError(server).isEmpty()) {
                qCWarning(MerovoLog) << "Server address is not a base domain, using the default:" << server;
                server = merovo->serverAddress()->rawDefaultValue().toString();
            }
        }
    }
    struct Endpoint
    {
        const char *variable;
        QString secureScheme;
        QString templ;
        QUrl *stored;
        QUrl resolved;
    };
    Endpoint endpoints[] = {
        {"ZVR_MEROVO_API_URL", QStringLiteral("https"), QStringLiteral("https://api.%1/api/v1"), &_apiBaseUrl, {}},
        {"ZVR_MEROVO_WS_URL", QStringLiteral("wss"), QStringLiteral("wss://ws.%1:11055/socket.io/?EIO=4&transport=websocket"),
         &_websocketUrl, {}},
        // RTSP has no secure form the relay offers; its stream URLs carry the video token.
        {"ZVR_MEROVO_RTSP_URL", QString(), QStringLiteral("rtsp://app.%1:8554"), &_rtspBaseUrl, {}},
        {"ZVR_MEROVO_WHEP_URL", QStringLiteral("wheps"), QStringLiteral("wheps://app.%1:8889"), &_whepBaseUrl, {}},
    };
    bool changed = false;
    for (Endpoint &endpoint : endpoints) {
        const QString value = qEnvironmentVariable(endpoint.variable);
        if (!value.isEmpty()) {
            endpoint.resolved = endpoint.secureScheme.isEmpty()
                                    ? QUrl(value, QUrl::TolerantMode)
                                    : acceptedOverride(value, endpoint.secureScheme, QLatin1String(endpoint.variable));
        }
        if (endpoint.resolved.isEmpty()) {
            endpoint.resolved = QUrl(endpoint.templ.arg(server), QUrl::TolerantMode);
        }
        changed = changed || endpoint.resolved != *endpoint.stored;
    }
    if (changed) {
        for (Endpoint &endpoint : endpoints) {
            *endpoint.stored = endpoint.resolved;
        }
        emit endpointsChanged();
    }
}

void MerovoService::createNetworkClients()
{
    _dropPendingConnection();
    _bootstrapStage = BootstrapStage::Idle;
    delete _apiClient;
    _apiClient = nullptr;
    delete _authClient;
    _authClient = nullptr;

    QUrl base = _apiBaseUrl;
    if (!base.path(QUrl::FullyDecoded).endsWith(QLatin1Char('/'))) {
        base.setPath(base.path(QUrl::FullyDecoded) + QLatin1Char('/'));
    }
    _authClient = new MerovoAuthClient(base, _credentialStore, this);
    _apiClient = new MerovoApiClient(base, this);
    _apiClient->setNetworkAccessManager(_authClient->networkAccessManager());
    _recreateSocketClient(QString());

    connect(_authClient, &MerovoAuthClient::sessionInvalidated, this, &MerovoService::_handleSessionInvalidated);
    connect(_apiClient, &MerovoApiClient::sessionInvalidated, this, &MerovoService::_handleSessionInvalidated);
    connect(_authClient, &MerovoAuthClient::stateChanged, this, &MerovoService::_handleAuthStateChanged);
    connect(_authClient, &MerovoAuthClient::sessionConflictChanged, this, &MerovoService::sessionConflictChanged);
    connect(_authClient, &MerovoAuthClient::userChanged, this, [this] {
        emit userChanged();
        updatePermissions();
    });
    connect(_apiClient, &MerovoApiClient::organizationFetched, this, &MerovoService::_handleOrganizationFetched);
    connect(_apiClient, &MerovoApiClient::teamsFetched, this, &MerovoService::_handleTeamsFetched);
    connect(_apiClient, &MerovoApiClient::towersFetched, this, &MerovoService::_handleTowersFetched);
}

void MerovoService::_recreateSocketClient(const QString &organizationId)
{
    if (_socketClient) {
        _socketClient->disconnect(this);
        _socketClient->disconnectFromServer();
        delete _socketClient;
    }
    _socketClient = new MerovoSocketClient(_websocketUrl, organizationId, this);
    _socketClient->setNetworkAccessManager(_authClient->networkAccessManager());
    _socketClient->subscribe(QStringLiteral("towers:new"));
    _socketClient->subscribe(QStringLiteral("towers:disconnect"));
    _socketClient->subscribe(QStringLiteral("towers:updated"));
    connect(_socketClient, &MerovoSocketClient::stateChanged, this, &MerovoService::_handleSocketStateChanged);
    connect(_socketClient, &MerovoSocketClient::eventReceived, this, &MerovoService::_handleSocketEvent);
}

void MerovoService::_dropPendingConnection()
{
    disconnect(_pendingConnection);
    _pendingConnection = QMetaObject::Connection();
}

void MerovoService::_handleSocketEvent(const QString &eventName, const QJsonArray &arguments)
{
    if (arguments.isEmpty() || !arguments.at(0).isObject()) {
        return;
    }
    const QJsonObject payload = arguments.at(0).toObject();
    if (eventName == QLatin1String("towers:disconnect")) {
        _terminalModel->handleTowerDisconnect(payload);
    } else if (eventName == QLatin1String("towers:updated")) {
        _terminalModel->handleTowerUpdated(payload);
    } else if (eventName == QLatin1String("towers:new")) {
        _terminalModel->handleTowerNew(payload);
    }
}

void MerovoService::_handleSocketStateChanged()
{
    switch (_socketClient->state()) {
    case MerovoSocketClient::State::Error:
        _enterError(MerovoSocketClient::errorTypeText(_socketClient->errorType()), _socketClient->errorMessage());
        break;
    case MerovoSocketClient::State::Connected:
        if (_bootstrapStage == BootstrapStage::ConnectingSocket) {
            _bootstrapStage = BootstrapStage::Idle;
            setState(Ready);
        }
        break;
    default:
        break;
    }
}

void MerovoService::_setError(const QString &errorType, const QString &message)
{
    if (errorType != _errorType || message != _errorMessage) {
        _errorType = errorType;
        _errorMessage = message;
        emit errorChanged();
    }
}

void MerovoService::_handleAuthStateChanged()
{
    switch (_authClient->state()) {
    case MerovoAuthClient::LoggedOut:
        _dropPendingConnection();
        _bootstrapStage = BootstrapStage::Idle;
        if (!_connectionController->activeTowerId().isEmpty()) {
            _connectionController->teardownConnection(false);
        }
        _socketClient->disconnectFromServer();
        _apiClient->cancelInFlight();
        _apiClient->clearSessionToken();
        clearSessionData();
        _setError(QString(), QString());
        if (_state != LoggedOut) {
            _state = LoggedOut;
            emit stateChanged();
            logDiagnostics(QStringLiteral("service.transition"), true, 0, QString());
        }
        break;
    case MerovoAuthClient::Authenticating:
        _dropPendingConnection();
        _bootstrapStage = BootstrapStage::Idle;
        _setError(QString(), QString());
        setState(Authenticating);
        break;
    case MerovoAuthClient::Awaiting2FA:
        if (!_authClient->errorType().isEmpty()) {
            _setError(_authClient->errorType(), _authClient->errorMessage());
        } else {
            _setError(QString(), QString());
        }
        setState(Awaiting2FA);
        break;
    case MerovoAuthClient::Ready:
        _dropPendingConnection();
        _bootstrapStage = BootstrapStage::Idle;
        clearSessionData();
        _bootstrapStage = BootstrapStage::LoadingToken;
        _pendingConnection = connect(_credentialStore, &MerovoCredentialStore::tokenLoaded, this, &MerovoService::_handleTokenLoaded);
        _credentialStore->loadToken();
        break;
    case MerovoAuthClient::Error:
        _enterError(_authClient->errorType(), _authClient->errorMessage());
        break;
    }
}

void MerovoService::_handleTokenLoaded(const QString &token)
{
    _dropPendingConnection();
    if (_bootstrapStage != BootstrapStage::LoadingToken) {
        return;
    }
    if (_authClient->state() != MerovoAuthClient::Ready) {
        _bootstrapStage = BootstrapStage::Idle;
        return;
    }
    if (!token.isEmpty() || _authClient->hasSessionCookies()) {
        _apiClient->setSessionToken(token);
        _bootstrapStage = BootstrapStage::FetchingOrganization;
        _apiClient->fetchOrganization();
    } else {
        _enterError(QStringLiteral("missing_session_token"), tr("The authenticated session token could not be loaded"));
    }
}

void MerovoService::_handleOrganizationFetched(const MerovoApiResult &result, const QJsonValue &record)
{
    if (_bootstrapStage != BootstrapStage::FetchingOrganization) {
        return;
    }
    if (!result.success()) {
        _enterError(result.errorType(), result.userMessage());
        return;
    }
    _organization = record;
    emit sessionDataChanged();
    _bootstrapStage = BootstrapStage::FetchingTeams;
    _apiClient->fetchTeams();
}

void MerovoService::_handleTeamsFetched(const MerovoApiResult &result)
{
    if (_bootstrapStage != BootstrapStage::FetchingTeams) {
        return;
    }
    if (!result.success()) {
        _enterError(result.errorType(), result.userMessage());
        return;
    }
    _teams = result.data;
    emit sessionDataChanged();
    _bootstrapStage = BootstrapStage::FetchingTowers;
    _apiClient->fetchTowers();
}

void MerovoService::_handleTowersFetched(const MerovoApiResult &result)
{
    if (_bootstrapStage != BootstrapStage::FetchingTowers) {
        return;
    }
    if (!result.success()) {
        _enterError(result.errorType(), result.userMessage());
        return;
    }
    if (!result.data.isArray()) {
        _enterError(QStringLiteral("invalid_towers_response"), tr("The tower inventory response is not an array"));
        return;
    }
    _terminalModel->populateFromTowers(result.data.toArray());
    const QString organizationId = _authClient->organizationId();
    if (organizationId.isEmpty()) {
        _enterError(QStringLiteral("missing_organization"), tr("The authenticated user has no organization"));
        return;
    }
    _bootstrapStage = BootstrapStage::ConnectingSocket;
    _recreateSocketClient(organizationId);
    _socketClient->connectToServer();
}

void MerovoService::_handleSessionInvalidated(const QString &errorType, const QString &message)
{
    _dropPendingConnection();
    _bootstrapStage = BootstrapStage::Idle;
    _connectionController->teardownConnection(false);
    _socketClient->disconnectFromServer();
    _apiClient->cancelInFlight();
    _apiClient->clearSessionToken();
    _authClient->cancelInFlight();
    _authClient->resetPendingTokenOperations();
    _authClient->clearCookies();
    _authClient->clearModel();
    // Runs _handleAuthStateChanged(LoggedOut) at once, which clears this service's error.
    _authClient->forceLoggedOut();
    _credentialStore->deleteToken();
    _errorType = errorType;
    _errorMessage = message.isEmpty() ? tr("The session is no longer valid. Sign in again.") : message;
    emit errorChanged();
}

void MerovoService::_enterError(const QString &errorType, const QString &message)
{
    if (_state == LoggedOut || _state == Error) {
        logDiagnostics(QStringLiteral("service.errorRejected"), false, _state, errorType);
        return;
    }
    _dropPendingConnection();
    _bootstrapStage = BootstrapStage::Idle;
    const QString type = errorType.isEmpty() ? QStringLiteral("service_error") : errorType;
    _setError(type, message);
    logDiagnostics(QStringLiteral("service.error"), false, _state, type);
    _state = Error;
    emit stateChanged();
    logDiagnostics(QStringLiteral("service.transition"), true, Error, QString());
}

bool MerovoService::setState(State state)
{
    if (state == _state) {
        return false;
    }
    bool allowed = false;
    if (state == LoggedOut) {
        allowed = true;
    } else if (state == Error) {
        allowed = _state != LoggedOut;
    } else {
        switch (_state) {
        case LoggedOut:
        case Awaiting2FA:
            allowed = state == Authenticating;
            break;
        case Authenticating:
            allowed = state == Awaiting2FA || state == Ready;
            break;
        case Ready:
            allowed = state == AcquiringControl;
            break;
        case AcquiringControl:
            allowed = state == Provisioning;
            break;
        case Provisioning:
            allowed = state == Connected;
            break;
        case Connected:
            allowed = state == Releasing;
            break;
        case Releasing:
            allowed = state == Ready;
            break;
        case Error:
            allowed = state == Authenticating || state == Ready;
            break;
        }
    }
    if (!allowed) {
        logDiagnostics(QStringLiteral("service.transitionRejected"), false, state, QString());
        return false;
    }
    _state = state;
    emit stateChanged();
    logDiagnostics(QStringLiteral("service.transition"), true, state, QString());
    return true;
}

void MerovoService::init()
{
    if (_initialized) {
        return;
    }
    qCDebug(MerovoLog) << "init";
    const QUrl api = _apiBaseUrl;
    const QUrl ws = _websocketUrl;
    const QUrl rtsp = _rtspBaseUrl;
    resolveEndpoints();
    if (api != _apiBaseUrl || ws != _websocketUrl || rtsp != _rtspBaseUrl) {
        createNetworkClients();
    }
    bindChannelMapToActiveJoystick();
    _initialized = true;

    bool autoRestore = false;
    if (SettingsManager *settings = SettingsManager::instance()) {
        if (MerovoSettings *merovo = settings->merovoSettings()) {
            autoRestore = merovo->autoRestoreSession()->rawValue().toBool();
        }
    }
    if (autoRestore && _credentialStore->persistentStorageAvailable()) {
        _authClient->restoreSession();
    }
}

void MerovoService::signOut()
{
    if (!_connectionController->activeTowerId().isEmpty()) {
        _connectionController->teardownConnection(true);
    }
    _dropPendingConnection();
    _bootstrapStage = BootstrapStage::Idle;
    _socketClient->disconnectFromServer();
    _apiClient->clearSessionToken();
    clearSessionData();
    _authClient->signOut();
}

bool MerovoService::waitForSignOut(int timeoutMs)
{
    if (!_authClient || !_authClient->signOutPending()) {
        return true;
    }
    QEventLoop loop;
    connect(_authClient, &MerovoAuthClient::signOutSettled, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !_authClient->signOutPending();
}

void MerovoService::clearSessionData()
{
    const bool hadData = !_organization.isUndefined() || !_roles.isUndefined() || !_teams.isUndefined();
    _organization = QJsonValue(QJsonValue::Undefined);
    _roles = QJsonValue(QJsonValue::Undefined);
    _teams = QJsonValue(QJsonValue::Undefined);
    _terminalModel->populateFromTowers(QJsonArray());
    updatePermissions();
    if (hadData) {
        emit sessionDataChanged();
    }
}

void MerovoService::updatePermissions()
{
    const MerovoPermissionSet resolved = MerovoPermission::resolve(_authClient ? _authClient->userRecord() : QJsonObject());
    _terminalModel->setViewPermission(resolved.permissions.contains(QStringLiteral("terminal:view")));
    if (resolved.permissions != _resolved.permissions || resolved.role != _resolved.role
        || resolved.isSuperAdmin != _resolved.isSuperAdmin || resolved.isGuestAdmin != _resolved.isGuestAdmin) {
        _resolved = resolved;
        _permissionLookup = resolved.permissions;
        emit permissionsChanged();
    }
}

bool MerovoService::_usableState() const
{
    return _state == Ready || _state == AcquiringControl || _state == Provisioning || _state == Connected
           || _state == Releasing;
}

void MerovoService::bindChannelMapToActiveJoystick()
{
    JoystickManager *manager = JoystickManager::instance();
    if (!manager) {
        return;
    }
    connect(manager, &JoystickManager::activeJoystickChanged, this, &MerovoService::setChannelMapJoystick,
            Qt::UniqueConnection);
    connect(this, &MerovoService::stateChanged, this, &MerovoService::updateChannelMapJoystick, Qt::UniqueConnection);
    updateChannelMapJoystick();
}

void MerovoService::setChannelMapJoystick(Joystick *joystick)
{
    if (_usableState()) {
        _channelMapBound = joystick != nullptr;
        _passJoystickToChannelMap(joystick);
    } else if (_channelMapBound) {
        _channelMapBound = false;
        _passJoystickToChannelMap(nullptr);
    }
}

void MerovoService::updateChannelMapJoystick()
{
    if (!_usableState()) {
        setChannelMapJoystick(nullptr);
        return;
    }
    if (_channelMapHasJoystick()) {
        return;
    }
    JoystickManager *manager = JoystickManager::instance();
    Joystick *joystick = manager ? manager->activeJoystick() : nullptr;
    _channelMapBound = joystick != nullptr;
    _passJoystickToChannelMap(joystick);
}

void MerovoService::_passJoystickToChannelMap(Joystick *joystick)
{
    _channelMap->setActiveJoystick(joystick);
}

bool MerovoService::_channelMapHasJoystick() const
{
    return _channelMap->hasActiveJoystick();
}


#include "moc_MerovoService.cpp"
