#include "AppUpdateManager.h"

#include "ArchiveInstallBackend.h"
#include "BrantelModCorePlugin.h"
#include "Fact.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "UpdateSettings.h"
#include "ZVRFileDownload.h"
#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(AppUpdateManagerLog, "AppUpdate.AppUpdateManager")

namespace {

AppUpdateManager *s_appUpdateManager = nullptr;
bool s_staticsGone = false;

constexpr const char *kSettingsGroup = "AppUpdate";
constexpr const char *kPendingApplyKey = "pendingApplyVersion";
constexpr const char *kChannelPrefix = "linux";

UpdateSettings *updateSettings()
{
    SettingsManager *settings = SettingsManager::instance();
    return settings ? settings->updateSettings() : nullptr;
}

struct StaticsGuard
{
    ~StaticsGuard() { s_staticsGone = true; }
} s_staticsGuard;

} // namespace

AppUpdateManager *AppUpdateManager::instance()
{
    if (s_staticsGone) {
        return nullptr;
    }
    if (!s_appUpdateManager) {
        s_appUpdateManager = new AppUpdateManager();
        qAddPostRoutine([] {
            delete s_appUpdateManager;
            s_appUpdateManager = nullptr;
        });
    }
    return s_appUpdateManager;
}

void AppUpdateManager::registerQmlType()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterSingletonType<AppUpdateManager>("Zelvaro", 1, 0, "AppUpdateManager", [](QQmlEngine *, QJSEngine *) -> QObject * {
        // Owned here: the engines that use it never delete it.
        QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
        return instance();
    });
}

AppUpdateManager::AppUpdateManager(QObject *parent)
    : QObject(parent)
    , _backend(std::make_unique<AppUpdate::ArchiveInstallBackend>())
    , _trustedKey(UpdatePolicy::buildTrustedKey())
{
    connect(&_checkWatcher, &QFutureWatcherBase::finished, this, &AppUpdateManager::_feedCheckFinished);
    connect(&_downloadWatcher, &QFutureWatcherBase::finished, this, &AppUpdateManager::_downloadFinished);
    _channel = _effectiveChannel();
    _updateDownloadPageUrl();
}

void AppUpdateManager::_updateDownloadPageUrl()
{
    ZVRCorePlugin *plugin = _corePlugin();
    QString url = plugin ? plugin->downloadPageUrl() : QString();
    if (!url.isEmpty() && !url.contains(QLatin1String("://"))) {
        url.prepend(QLatin1String("https://"));
    }
    setDownloadPageUrl(QUrl(url));
}

AppUpdateManager::~AppUpdateManager()
{
    _waitForBackgroundWork();
}

void AppUpdateManager::_waitForBackgroundWork()
{
    _checkWatcher.waitForFinished();
    _downloadWatcher.waitForFinished();
}

void AppUpdateManager::configureForTesting(TestConfig config)
{
    _waitForBackgroundWork();
    _checkWatcher.setFuture(QFuture<AppUpdate::CheckResult>());
    _downloadWatcher.setFuture(QFuture<AppUpdate::DownloadResult>());
    if (_policyDownload) {
        _policyDownload->disconnect(this);
        _policyDownload->deleteLater();
        _policyDownload = nullptr;
    }
    if (config.backend) {
        _backend = std::move(config.backend);
    }
    _trustedKey = config.trustedKey;
    _testCorePlugin = config.corePlugin;
    _testRunningVersion = config.runningVersion;
    _updateDownloadPageUrl();
    _channelOverride.clear();
    _resetTarget();
    _setDowngradeConfirmationRequired(false);
    setErrorString(QString());
    _set(_policyStale, false, &AppUpdateManager::policyStaleChanged);
    _set(_serverUnreachable, false, &AppUpdateManager::serverUnreachableChanged);
    setMinVersionSatisfied(true);
    _setNotifyOnly(true);
    setChannel(_effectiveChannel());
    _setState(Idle);
}

ZVRCorePlugin *AppUpdateManager::_corePlugin() const
{
    return _testCorePlugin ? _testCorePlugin.data() : BrantelModCorePlugin::instance();
}

QString AppUpdateManager::runningVersion() const
{
    if (!_testRunningVersion.isEmpty()) {
        return _testRunningVersion;
    }
    QString version = QCoreApplication::applicationVersion();
    if (version.startsWith(QLatin1Char('v'))) {
        version.remove(0, 1);
    }
    return version;
}

QString AppUpdateManager::_effectiveChannel() const
{
    if (!_channelOverride.isEmpty()) {
        return _channelOverride;
    }
    QString suffix = QStringLiteral("-stable");
    if (UpdateSettings *settings = updateSettings()) {
        Fact *fact = settings->updateChannel();
        if (fact && fact->rawValue() != fact->rawDefaultValue() && fact->rawValue().toUInt() == UpdateSettings::Dev) {
            suffix = QStringLiteral("-dev");
        }
    }
    return QLatin1String(kChannelPrefix) + suffix;
}

QString AppUpdateManager::_feedUrl() const
{
    ZVRCorePlugin *plugin = _corePlugin();
    QString base = plugin ? plugin->appUpdateServerBaseUrl() : QString();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + QLatin1Char('/') + _channel;
}

QString AppUpdateManager::_policyUrl() const
{
    return _feedUrl() + QStringLiteral("/policy.%1.json").arg(_channel);
}

bool AppUpdateManager::_allowSilentCritical() const
{
    UpdateSettings *settings = updateSettings();
    Fact *fact = settings ? settings->allowSilentCritical() : nullptr;
    return fact && fact->rawValue().toBool();
}

int AppUpdateManager::_vehicleCount() const
{
    MultiVehicleManager *vehicles = MultiVehicleManager::instance();
    return vehicles && vehicles->vehicles() ? vehicles->vehicles()->rowCount() : -1;
}

bool AppUpdateManager::isUpdatableInstall()
{
    return _backend && _backend->isInstalled();
}

// ---- Published values

void AppUpdateManager::_setState(State state)
{
    _set(_state, state, &AppUpdateManager::stateChanged);
    _republish();
}

void AppUpdateManager::_republish()
{
    setInstallActionsAvailable(_policyVerified && _targetValid && !_notifyOnly && !_downgradeConfirmationRequired);
    setDowngradeConfirmable(_downgradeConfirmationRequired && _policyVerified && _targetValid && !_notifyOnly
                            && _safetyGateOpen);
    _republishCriticalBanner();
}

void AppUpdateManager::_republishCriticalBanner()
{
    const bool required = _policyVerified && _policy.critical && _targetValid
                          && (_notifyOnly || _downgradeConfirmationRequired || !_allowSilentCritical() || !_safetyGateOpen);
    _set(_criticalBannerRequired, required, &AppUpdateManager::criticalBannerRequiredChanged);
}

void AppUpdateManager::_publishUpdateInfo()
{
    setAvailableVersion(_target.version);
    setReleaseNotes(_policy.notes);
    setCriticalUpdate(_policyVerified && _policy.critical);
    emit updateInfoChanged();
}

void AppUpdateManager::setMinVersionSatisfied(bool satisfied)
{
    _set(_minVersionSatisfied, satisfied, &AppUpdateManager::minVersionSatisfiedChanged);
}

void AppUpdateManager::setCriticalUpdate(bool critical)
{
    _set(_criticalUpdate, critical, &AppUpdateManager::criticalUpdateChanged);
}

void AppUpdateManager::setErrorString(const QString &error)
{
    _set(_errorString, error, &AppUpdateManager::errorStringChanged);
}

void AppUpdateManager::setAvailableVersion(const QString &version)
{
    _set(_availableVersion, version, &AppUpdateManager::availableVersionChanged);
}

void AppUpdateManager::setChannel(const QString &channel)
{
    _set(_channel, channel, &AppUpdateManager::channelChanged);
}

void AppUpdateManager::setNotifyOnly(bool notifyOnly)
{
    _set(_notifyOnly, notifyOnly, &AppUpdateManager::notifyOnlyChanged);
}

void AppUpdateManager::_setNotifyOnly(bool notifyOnly)
{
    setNotifyOnly(notifyOnly);
    _republish();
}

void AppUpdateManager::setInstallActionsAvailable(bool available)
{
    _set(_installActionsAvailable, available, &AppUpdateManager::installActionsAvailableChanged);
}

void AppUpdateManager::setDowngradeConfirmationRequired(bool required)
{
    _set(_downgradeConfirmationRequired, required, &AppUpdateManager::downgradeConfirmationRequiredChanged);
}

void AppUpdateManager::setDowngradeConfirmable(bool confirmable)
{
    _set(_downgradeConfirmable, confirmable, &AppUpdateManager::downgradeConfirmableChanged);
}

void AppUpdateManager::setReleaseNotes(const QString &notes)
{
    _set(_releaseNotes, notes, &AppUpdateManager::releaseNotesChanged);
}

void AppUpdateManager::setDownloadProgress(int percent)
{
    _set(_downloadProgress, qBound(0, percent, 100), &AppUpdateManager::downloadProgressChanged);
}

void AppUpdateManager::setDownloadPageUrl(const QUrl &url)
{
    _set(_downloadPageUrl, url, &AppUpdateManager::downloadPageUrlChanged);
}

// ---- Start-up and shutdown

void AppUpdateManager::init()
{
    qCDebug(AppUpdateManagerLog) << "init";
    if (std::exchange(_initialized, true)) {
        return;
    }
    _reportPendingApplyOutcome();

    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    const QString minVersion = settings.value(_channel + QStringLiteral("/lastAcceptedMinVersion")).toString();
    settings.endGroup();
    if (!minVersion.isEmpty()) {
        UpdatePolicy::Payload stored;
        stored.minVersion = minVersion;
        const bool satisfied = UpdatePolicy::minVersionSatisfied(stored, runningVersion());
        if (satisfied != _minVersionSatisfied) {
            setMinVersionSatisfied(satisfied);
            emit updateInfoChanged();
        }
    }

    if (MultiVehicleManager *vehicles = MultiVehicleManager::instance(); vehicles && vehicles->vehicles()) {
        connect(vehicles->vehicles(), &QAbstractItemModel::rowsInserted, this, &AppUpdateManager::_vehicleCountChanged);
        connect(vehicles->vehicles(), &QAbstractItemModel::rowsRemoved, this, &AppUpdateManager::_vehicleCountChanged);
    }
    if (UpdateSettings *settingsGroup = updateSettings(); settingsGroup && settingsGroup->allowSilentCritical()) {
        connect(settingsGroup->allowSilentCritical(), &Fact::rawValueChanged, this, [this] { _republishCriticalBanner(); });
    }
    _set(_safetyGateOpen, _vehicleCount() == 0, &AppUpdateManager::safetyGateOpenChanged);
    _republish();
}

void AppUpdateManager::_reportPendingApplyOutcome()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    const QString pending = settings.value(QLatin1String(kPendingApplyKey)).toString();
    settings.remove(QLatin1String(kPendingApplyKey));
    settings.endGroup();
    if (pending.isEmpty()) {
        return;
    }
    const QString running = runningVersion();
    if (UpdatePolicy::compareVersions(pending, running) == 0) {
        qCDebug(AppUpdateManagerLog) << "Update to" << pending << "applied successfully";
        return;
    }
    qCWarning(AppUpdateManagerLog) << "Update apply failed: expected version" << pending << "but running" << running;
    _set(_applyFailedVersion, pending, &AppUpdateManager::applyFailedVersionChanged);
    emit applyFailed(pending, running);
}

bool AppUpdateManager::applyPendingUpdateAtShutdown()
{
    if (_state != ReadyToApply && _state != DeferredBySafetyGate) {
        return false;
    }
    if (_vehicleCount() != 0) {
        qCDebug(AppUpdateManagerLog) << "Update apply deferred: vehicle still connected at shutdown";
        _setState(DeferredBySafetyGate);
        return false;
    }
    return _applyPendingUpdateOnExit(_silentCritical, false);
}

bool AppUpdateManager::_applyPendingUpdateOnExit(bool silent, bool restart)
{
    if (_state != ReadyToApply && _state != DeferredBySafetyGate) {
        qCWarning(AppUpdateManagerLog) << "Apply requested with no downloaded update";
        return false;
    }
    if (!_policyVerified || !_targetValid || !_backend) {
        qCWarning(AppUpdateManagerLog) << "Apply requested without a verified target";
        return false;
    }
    QString error;
    if (!_backend->waitExitThenApplyUpdates(_target, silent, restart, &error)) {
        qCWarning(AppUpdateManagerLog) << "Update hand-off failed:" << error;
        return false;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(kSettingsGroup), QLatin1String(kPendingApplyKey)), _target.version);
    settings.sync();
    return true;
}

// ---- Checks

void AppUpdateManager::checkForUpdates()
{
    _startCheck(QString(), false);
}

void AppUpdateManager::requestChannelSwitch(const QString &channel)
{
    if (channel.isEmpty()) {
        qCWarning(AppUpdateManagerLog) << "Ignoring channel switch to an empty channel";
        return;
    }
    _channelOverride = channel;
    _startCheck(channel, true);
}

void AppUpdateManager::_startCheck(const QString &channel, bool allowDowngrade)
{
    if (_state == Checking || _state == Downloading) {
        qCDebug(AppUpdateManagerLog) << "Update operation already in progress; ignoring request";
        return;
    }
    _resetTarget();
    setErrorString(QString());
    _setDowngradeConfirmationRequired(false);
    _set(_policyStale, false, &AppUpdateManager::policyStaleChanged);
    _set(_serverUnreachable, false, &AppUpdateManager::serverUnreachableChanged);
    _requestedChannel = channel;
    _allowDowngrade = allowDowngrade;
    setChannel(channel.isEmpty() ? _effectiveChannel() : channel);
    _setNotifyOnly(!isUpdatableInstall());
    _setState(Checking);

    if (_policyDownload) {
        _policyDownload->disconnect(this);
        _policyDownload->deleteLater();
        _policyDownload = nullptr;
    }
    const QUrl policyUrl(_policyUrl());
    if (!AppUpdate::ArchiveInstallBackend::isSecureUrl(policyUrl)) {
        _degradeToNotifyOnly(QStringLiteral("policy fetch could not start: %1 is not an https address").arg(policyUrl.toDisplayString()));
        return;
    }
    _policyDownload = new ZVRFileDownload(this);
    _policyDownload->setMaxBytes(kMaxPolicyBytes);
    connect(_policyDownload, &ZVRFileDownload::finished, this, &AppUpdateManager::_policyDownloadFinished);
    connect(_policyDownload, &ZVRFileDownload::finished, _policyDownload, &QObject::deleteLater);
    qCDebug(AppUpdateManagerLog) << "Fetching update policy" << policyUrl.toDisplayString();
    ZVRNetworkHelper::RequestConfig config;
    config.allowCache = false;
    if (!_policyDownload->start(policyUrl.toString(), config)) {
        const QString error = _policyDownload->errorString();
        _policyDownload->deleteLater();
        _policyDownload = nullptr;
        _degradeToNotifyOnly(QStringLiteral("policy fetch could not start: %1").arg(error));
    }
}

void AppUpdateManager::_policyDownloadFinished(bool success, const QString &localPath, const QString &errorMessage)
{
    _policyDownload = nullptr;
    QByteArray bytes;
    if (success) {
        QFile file(localPath);
        if (!file.open(QIODevice::ReadOnly)) {
            file.remove();
            if (_state == Checking) {
                _degradeToNotifyOnly(QStringLiteral("policy file could not be read: %1").arg(file.errorString()));
            }
            return;
        }
        bytes = file.readAll();
        file.close();
        file.remove();
    }
    if (_state != Checking) {
        return;
    }
    if (!success) {
        _set(_serverUnreachable, true, &AppUpdateManager::serverUnreachableChanged);
        _degradeToNotifyOnly(QStringLiteral("policy download failed: %1").arg(errorMessage));
        return;
    }
    UpdatePolicy::Payload payload;
    if (const int reason = UpdatePolicy::verify(bytes, _channel, payload, _trustedKey); reason != UpdatePolicy::Accepted) {
        _degradeToNotifyOnly(QStringLiteral("policy rejected: %1").arg(UpdatePolicy::reasonText(reason)));
        return;
    }

    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    const QString lastVersion = settings.value(_channel + QStringLiteral("/lastAcceptedVersion")).toString();
    const QString lastPublished = settings.value(_channel + QStringLiteral("/lastAcceptedPublishedAt")).toString();
    const bool sameAgain = payload.version == lastVersion && payload.publishedAt == lastPublished;
    if (!lastVersion.isEmpty() && !sameAgain && !UpdatePolicy::isNewerThan(payload, lastVersion, lastPublished)) {
        _degradeToNotifyOnly(QStringLiteral("policy %1 (%2) does not supersede the last accepted %3 (%4)")
                                 .arg(payload.version, payload.publishedAt, lastVersion, lastPublished));
        return;
    }
    const QDateTime published = QDateTime::fromString(payload.publishedAt, Qt::ISODate);
    if (!published.isValid()) {
        _degradeToNotifyOnly(QStringLiteral("policy published_at is not ISO 8601: %1").arg(payload.publishedAt));
        return;
    }
    if (published.daysTo(QDateTime::currentDateTimeUtc()) > kMaxPolicyAgeDays) {
        _set(_policyStale, true, &AppUpdateManager::policyStaleChanged);
        _degradeToNotifyOnly(QStringLiteral("policy published %1 is older than %2 days").arg(payload.publishedAt).arg(kMaxPolicyAgeDays));
        return;
    }

    settings.setValue(_channel + QStringLiteral("/lastAcceptedVersion"), payload.version);
    settings.setValue(_channel + QStringLiteral("/lastAcceptedPublishedAt"), payload.publishedAt);
    settings.setValue(_channel + QStringLiteral("/lastAcceptedMinVersion"), payload.minVersion);
    settings.endGroup();
    _policy = payload;
    _policyVerified = true;
    setMinVersionSatisfied(UpdatePolicy::minVersionSatisfied(payload, runningVersion()));
    _publishUpdateInfo();
    if (!_backend) {
        _fail(QStringLiteral("no update backend available"));
        return;
    }
    _startFeedCheck();
}

void AppUpdateManager::_startFeedCheck()
{
    const QString feedUrl = _feedUrl();
    qCDebug(AppUpdateManagerLog) << "Checking release feed" << feedUrl;
    AppUpdate::IVelopackBackend *backend = _backend.get();
    _checkWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                              [backend, feedUrl, channel = _requestedChannel, allow = _allowDowngrade] {
                                                  return backend->checkForUpdates(feedUrl, channel, allow);
                                              }));
}

void AppUpdateManager::_feedCheckFinished()
{
    if (_checkWatcher.future().resultCount() == 0 || _state != Checking) {
        return;
    }
    const AppUpdate::CheckResult result = _checkWatcher.result();
    switch (result.status) {
    case AppUpdate::CheckResult::NoUpdate:
        qCDebug(AppUpdateManagerLog) << "No update available on" << _channel;
        _setState(UpToDate);
        return;
    case AppUpdate::CheckResult::Failed:
        _fail(QStringLiteral("release feed check failed: %1").arg(result.error));
        return;
    case AppUpdate::CheckResult::NotInstalled:
        _degradeToNotifyOnly(QStringLiteral("not an updatable install: %1").arg(result.error));
        return;
    default:
        break;
    }
    const AppUpdate::FeedTarget &target = result.target;
    if (UpdatePolicy::compareVersions(_policy.version, target.version) != 0) {
        qCDebug(AppUpdateManagerLog) << "Policy version" << _policy.version << "does not match feed target" << target.version
                                     << "- treating as CDN propagation lag";
        _setState(UpToDate);
        return;
    }
    const auto artifact = std::find_if(_policy.artifacts.cbegin(), _policy.artifacts.cend(),
                                       [&](const UpdatePolicy::Artifact &a) { return a.name == target.fileName; });
    if (artifact == _policy.artifacts.cend()) {
        _fail(QStringLiteral("signed policy does not list the feed artifact %1").arg(target.fileName));
        return;
    }
    if (artifact->sha256.compare(target.sha256, Qt::CaseInsensitive) != 0) {
        _fail(QStringLiteral("SHA-256 mismatch for %1: policy %2, feed %3").arg(target.fileName, artifact->sha256, target.sha256));
        return;
    }
    _target = target;
    _targetValid = true;
    if (target.isDowngrade) {
        _setDowngradeConfirmationRequired(true);
    }
    qCDebug(AppUpdateManagerLog) << "Update available:" << target.version << "critical" << (_policy.critical ? "true" : "false");
    _publishUpdateInfo();
    _silentCritical = false;
    _setState(UpdateAvailable);
    if (_policyVerified && _policy.critical && _targetValid && !_notifyOnly && !_downgradeConfirmationRequired
        && _allowSilentCritical()) {
        _silentCritical = true;
        downloadUpdate();
    }
}

// ---- Download

void AppUpdateManager::downloadUpdate()
{
    if (_state != UpdateAvailable) {
        qCWarning(AppUpdateManagerLog) << "Download requested with no update available";
        return;
    }
    if (!_policyVerified || !_targetValid) {
        _fail(QStringLiteral("refusing to download without a signature-verified policy"));
        return;
    }
    if (_notifyOnly) {
        qCWarning(AppUpdateManagerLog) << "Download requested while in notify-only mode";
        return;
    }
    if (_downgradeConfirmationRequired) {
        qCWarning(AppUpdateManagerLog) << "Download requested before the downgrade was confirmed";
        return;
    }
    if (!_backend) {
        _fail(QStringLiteral("no update backend available"));
        return;
    }
    const QString policyHash = UpdatePolicy::artifactSha256(_policy, _target.fileName);
    if (policyHash.compare(_target.sha256, Qt::CaseInsensitive) != 0) {
        _fail(QStringLiteral("SHA-256 mismatch for %1: policy %2, feed %3").arg(_target.fileName, policyHash, _target.sha256));
        return;
    }
    setErrorString(QString());
    setDownloadProgress(0);
    _setState(Downloading);
    QPointer<AppUpdateManager> self(this);
    const std::function<void(int)> progress = [self](int percent) {
        QMetaObject::invokeMethod(self.data(), [self, percent] {
            if (self) {
                self->setDownloadProgress(percent);
            }
        }, Qt::QueuedConnection);
    };
    AppUpdate::IVelopackBackend *backend = _backend.get();
    _downloadWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [backend, target = _target, progress] {
        return backend->downloadUpdates(target, progress);
    }));
}

void AppUpdateManager::_downloadFinished()
{
    if (_downloadWatcher.future().resultCount() == 0 || _state != Downloading) {
        return;
    }
    const AppUpdate::DownloadResult result = _downloadWatcher.result();
    if (!result.ok) {
        _fail(QStringLiteral("update download failed: %1").arg(result.error));
        return;
    }
    setDownloadProgress(100);
    _setState(_vehicleCount() == 0 ? ReadyToApply : DeferredBySafetyGate);
}

void AppUpdateManager::_vehicleCountChanged()
{
    const bool open = _vehicleCount() == 0;
    _set(_safetyGateOpen, open, &AppUpdateManager::safetyGateOpenChanged);
    if (open && _state == DeferredBySafetyGate) {
        _setState(ReadyToApply);
    } else if (!open && _state == ReadyToApply) {
        _setState(DeferredBySafetyGate);
    }
    _republish();
}

// ---- Downgrade, degrade, fail

void AppUpdateManager::_setDowngradeConfirmationRequired(bool required)
{
    setDowngradeConfirmationRequired(required);
    _republish();
}

void AppUpdateManager::confirmDowngrade()
{
    _setDowngradeConfirmationRequired(false);
}

void AppUpdateManager::cancelDowngrade()
{
    _channelOverride.clear();
    _resetTarget();
    _setDowngradeConfirmationRequired(false);
    _setState(Idle);
}

void AppUpdateManager::_resetTarget()
{
    _policy = UpdatePolicy::Payload();
    _policyVerified = false;
    _target = AppUpdate::FeedTarget();
    _targetValid = false;
    _silentCritical = false;
    setDownloadProgress(0);
    _publishUpdateInfo();
    _republish();
}

void AppUpdateManager::_degradeToNotifyOnly(const QString &reason)
{
    qCWarning(AppUpdateManagerLog) << "Update check degraded to notify-only:" << reason;
    _policyVerified = false;
    _targetValid = false;
    _setNotifyOnly(true);
    setErrorString(reason);
    _publishUpdateInfo();
    _setState(UpToDate);
}

void AppUpdateManager::_fail(const QString &reason)
{
    qCWarning(AppUpdateManagerLog) << "Update check failed:" << reason;
    _targetValid = false;
    setErrorString(reason);
    _publishUpdateInfo();
    _setState(Error);
}

#include "moc_AppUpdateManager.cpp"
