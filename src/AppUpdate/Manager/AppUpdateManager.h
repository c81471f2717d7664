#pragma once

#include "IVelopackBackend.h"
#include "UpdatePolicy.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class ZVRCorePlugin;
class ZVRFileDownload;

// Drives the self-update of an archive install: fetches and verifies the channel's signed
// policy, checks the release feed against it, downloads on request (a critical release by
// itself when allowed) and hands the update to the installer at exit, never while a vehicle
// is connected. What it cannot vouch for it only announces (notify-only). QML reaches it as
// the singleton "AppUpdateManager" of the module "Zelvaro"; it only shows what this object
// says and calls its slots.
class AppUpdateManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(bool notifyOnly READ notifyOnly NOTIFY notifyOnlyChanged)
    Q_PROPERTY(bool installActionsAvailable READ installActionsAvailable NOTIFY installActionsAvailableChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableVersionChanged)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY releaseNotesChanged)
    Q_PROPERTY(bool criticalUpdate READ criticalUpdate NOTIFY criticalUpdateChanged)
    Q_PROPERTY(bool minVersionSatisfied READ minVersionSatisfied NOTIFY minVersionSatisfiedChanged)
    Q_PROPERTY(bool policyStale READ policyStale NOTIFY policyStaleChanged)
    // The last check could not fetch the signed policy from the update server.
    Q_PROPERTY(bool serverUnreachable READ serverUnreachable NOTIFY serverUnreachableChanged)
    Q_PROPERTY(bool safetyGateOpen READ safetyGateOpen NOTIFY safetyGateOpenChanged)
    Q_PROPERTY(bool criticalBannerRequired READ criticalBannerRequired NOTIFY criticalBannerRequiredChanged)
    Q_PROPERTY(QString applyFailedVersion READ applyFailedVersion NOTIFY applyFailedVersionChanged)
    Q_PROPERTY(bool downgradeConfirmationRequired READ downgradeConfirmationRequired
                   NOTIFY downgradeConfirmationRequiredChanged)
    Q_PROPERTY(bool downgradeConfirmable READ downgradeConfirmable NOTIFY downgradeConfirmableChanged)
    Q_PROPERTY(int downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(QUrl downloadPageUrl READ downloadPageUrl NOTIFY downloadPageUrlChanged)

public:
    enum State {
        Idle = 0,
        Checking,
        UpToDate,
        UpdateAvailable,
        Downloading,
        ReadyToApply,
        DeferredBySafetyGate,
        Error,
    };
    Q_ENUM(State)

    static constexpr int kMaxPolicyAgeDays = 30;
    static constexpr qint64 kMaxPolicyBytes = 1024 * 1024;

    // The process's manager; null while the process's static objects are destroyed.
    static AppUpdateManager *instance();

    // Makes the instance the QML singleton; before any QML that uses it loads.
    static void registerQmlType();

    // The application uses instance(); tests make their own.
    explicit AppUpdateManager(QObject *parent = nullptr);
    ~AppUpdateManager() override;

    // What a test puts in place of the installer, the build's key, the core plugin (for
    // the server's address) and the running version. Returns the manager to its start.
    struct TestConfig
    {
        std::unique_ptr<AppUpdate::IVelopackBackend> backend;
        UpdatePolicy::TrustedKey trustedKey;
        ZVRCorePlugin *corePlugin = nullptr;
        QString runningVersion;
    };
    void configureForTesting(TestConfig config);

    // Reports the outcome of the last hand-off and starts watching vehicles and settings;
    // called once at start-up.
    void init();

    // Whether this copy is an install the installer can replace in place.
    bool isUpdatableInstall();

    // Starts an update check; a request while another update operation runs is ignored.
    void _startCheck(const QString &channel, bool allowDowngrade);

    // Hands a downloaded update to the installer as the application ends; false when
    // nothing was handed over (none ready, a vehicle connected, or the hand-off failed).
    bool applyPendingUpdateAtShutdown();

    State state() const { return _state; }
    QString channel() const { return _channel; }
    bool notifyOnly() const { return _notifyOnly; }
    bool installActionsAvailable() const { return _installActionsAvailable; }
    QString availableVersion() const { return _availableVersion; }
    QString releaseNotes() const { return _releaseNotes; }
    bool criticalUpdate() const { return _criticalUpdate; }
    bool minVersionSatisfied() const { return _minVersionSatisfied; }
    bool policyStale() const { return _policyStale; }
    bool serverUnreachable() const { return _serverUnreachable; }
    bool safetyGateOpen() const { return _safetyGateOpen; }
    bool criticalBannerRequired() const { return _criticalBannerRequired; }
    QString applyFailedVersion() const { return _applyFailedVersion; }
    bool downgradeConfirmationRequired() const { return _downgradeConfirmationRequired; }
    // A pending downgrade the user may confirm: everything else about the target holds.
    bool downgradeConfirmable() const { return _downgradeConfirmable; }
    int downloadProgress() const { return _downloadProgress; }
    QString errorString() const { return _errorString; }
    QUrl downloadPageUrl() const { return _downloadPageUrl; }

    // The version this program runs as: the application version without its "v".
    QString runningVersion() const;

    // Set by the update machinery; tests of the pages put the manager in each state through them.
    void setState(State state) { _set(_state, state, &AppUpdateManager::stateChanged); }
    void setMinVersionSatisfied(bool satisfied);
    void setCriticalUpdate(bool critical);
    void setErrorString(const QString &error);
    void setAvailableVersion(const QString &version);
    void setChannel(const QString &channel);
    void setNotifyOnly(bool notifyOnly);
    void setInstallActionsAvailable(bool available);
    void setDowngradeConfirmationRequired(bool required);
    void setDowngradeConfirmable(bool confirmable);
    void setReleaseNotes(const QString &notes);
    void setDownloadProgress(int percent);
    void setDownloadPageUrl(const QUrl &url);

public slots:
    void checkForUpdates();
    void requestChannelSwitch(const QString &channel);
    void confirmDowngrade();
    void cancelDowngrade();
    void downloadUpdate();

signals:
    void stateChanged();
    void channelChanged();
    void notifyOnlyChanged();
    void installActionsAvailableChanged();
    void updateInfoChanged();
    void availableVersionChanged();
    void releaseNotesChanged();
    void criticalUpdateChanged();
    void minVersionSatisfiedChanged();
    void policyStaleChanged();
    void serverUnreachableChanged();
    void downgradeConfirmationRequiredChanged();
    void downgradeConfirmableChanged();
    void downloadProgressChanged();
    void errorStringChanged();
    void safetyGateOpenChanged();
    void criticalBannerRequiredChanged();
    void applyFailedVersionChanged();
    void applyFailed(const QString &expectedVersion, const QString &actualVersion);
    void downloadPageUrlChanged();

private slots:
    void _policyDownloadFinished(bool success, const QString &localPath, const QString &errorMessage);
    void _feedCheckFinished();
    void _downloadFinished();
    void _vehicleCountChanged();

private:
    template<typename T>
    void _set(T &member, const T &value, void (AppUpdateManager::*changed)())
    {
        if (member != value) {
            member = value;
            emit (this->*changed)();
        }
    }

    void _setState(State state);
    void _setDowngradeConfirmationRequired(bool required);
    void _setNotifyOnly(bool notifyOnly);
    void _republish();
    void _republishCriticalBanner();
    void _publishUpdateInfo();
    void _resetTarget();
    void _degradeToNotifyOnly(const QString &reason);
    void _fail(const QString &reason);
    void _startFeedCheck();
    void _reportPendingApplyOutcome();
    bool _applyPendingUpdateOnExit(bool silent, bool restart);
    bool _allowSilentCritical() const;
    // -1 without a vehicle manager: treated as a connected vehicle.
    int _vehicleCount() const;
    QString _effectiveChannel() const;
    QString _feedUrl() const;
    QString _policyUrl() const;
    ZVRCorePlugin *_corePlugin() const;
    void _updateDownloadPageUrl();
    void _waitForBackgroundWork();

    std::unique_ptr<AppUpdate::IVelopackBackend> _backend;
    UpdatePolicy::TrustedKey _trustedKey;
    QPointer<ZVRCorePlugin> _testCorePlugin;
    QString _testRunningVersion;
    ZVRFileDownload *_policyDownload = nullptr;
    QFutureWatcher<AppUpdate::CheckResult> _checkWatcher;
    QFutureWatcher<AppUpdate::DownloadResult> _downloadWatcher;

    State _state = Idle;
    QString _channel;
    QString _channelOverride;
    QString _requestedChannel;
    bool _allowDowngrade = false;
    UpdatePolicy::Payload _policy;
    bool _policyVerified = false;
    bool _policyStale = false;
    bool _serverUnreachable = false;
    bool _minVersionSatisfied = true;
    AppUpdate::FeedTarget _target;
    bool _targetValid = false;
    bool _notifyOnly = true;
    bool _downgradeConfirmationRequired = false;
    bool _downgradeConfirmable = false;
    int _downloadProgress = 0;
    QString _errorString;
    bool _safetyGateOpen = true;
    bool _criticalBannerRequired = false;
    bool _silentCritical = false;
    QString _applyFailedVersion;
    bool _initialized = false;
    // Published values: derived from the policy and target, or set by the page tests.
    bool _installActionsAvailable = false;
    bool _criticalUpdate = false;
    QString _availableVersion;
    QString _releaseNotes;
    QUrl _downloadPageUrl;
};
