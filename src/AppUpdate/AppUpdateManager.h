#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

// Checks the signed update feed and installs updates through the installer framework.
// This build carries only the framework's stand-in, so no installation is updatable
// and there is never a pending update. QML reaches it as the singleton "AppUpdateManager"
// of the module "Zelvaro"; it only shows what this object says and calls its slots.
class AppUpdateManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool minVersionSatisfied READ minVersionSatisfied NOTIFY minVersionSatisfiedChanged)
    Q_PROPERTY(bool criticalUpdate READ criticalUpdate NOTIFY criticalUpdateChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableVersionChanged)
    Q_PROPERTY(QString channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(bool notifyOnly READ notifyOnly NOTIFY notifyOnlyChanged)
    Q_PROPERTY(bool installActionsAvailable READ installActionsAvailable NOTIFY installActionsAvailableChanged)
    Q_PROPERTY(bool downgradeConfirmationRequired READ downgradeConfirmationRequired
                   NOTIFY downgradeConfirmationRequiredChanged)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY releaseNotesChanged)
    Q_PROPERTY(int downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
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

    static AppUpdateManager *instance();

    // Makes the instance the QML singleton; before any QML that uses it loads.
    static void registerQmlType();

    // Starts the update manager; called once at start-up (not in a boot test).
    void init();

    // Whether the running installation can be updated through the installer framework.
    bool isUpdatableInstall();

    // Starts an update check; a request while another update operation runs is ignored.
    void _startCheck(const QString &text, bool flag);

    // Applies a downloaded update as the application ends.
    void applyPendingUpdateAtShutdown();

    State state() const { return _state; }
    bool minVersionSatisfied() const { return _minVersionSatisfied; }
    bool criticalUpdate() const { return _criticalUpdate; }
    QString errorString() const { return _errorString; }
    QString availableVersion() const { return _availableVersion; }
    QString channel() const { return _channel; }
    bool notifyOnly() const { return _notifyOnly; }
    bool installActionsAvailable() const { return _installActionsAvailable; }
    bool downgradeConfirmationRequired() const { return _downgradeConfirmationRequired; }
    QString releaseNotes() const { return _releaseNotes; }
    int downloadProgress() const { return _downloadProgress; }
    QUrl downloadPageUrl() const { return _downloadPageUrl; }

    // The update machinery sets these; tests put the manager in each state through them.
    void setState(State state);
    void setMinVersionSatisfied(bool satisfied);
    void setCriticalUpdate(bool critical);
    void setErrorString(const QString &error);
    void setAvailableVersion(const QString &version);
    void setChannel(const QString &channel);
    void setNotifyOnly(bool notifyOnly);
    void setInstallActionsAvailable(bool available);
    void setDowngradeConfirmationRequired(bool required);
    void setReleaseNotes(const QString &notes);
    void setDownloadProgress(int percent);
    void setDownloadPageUrl(const QUrl &url);

public slots:
    void checkForUpdates();
    void downloadUpdate();
    void confirmDowngrade();
    void cancelDowngrade();

signals:
    void stateChanged();
    void minVersionSatisfiedChanged();
    void criticalUpdateChanged();
    void errorStringChanged();
    void availableVersionChanged();
    void channelChanged();
    void notifyOnlyChanged();
    void installActionsAvailableChanged();
    void downgradeConfirmationRequiredChanged();
    void releaseNotesChanged();
    void downloadProgressChanged();
    void downloadPageUrlChanged();

private:
    explicit AppUpdateManager(QObject *parent = nullptr);

    template<typename T>
    void _set(T &member, const T &value, void (AppUpdateManager::*changed)())
    {
        if (member != value) {
            member = value;
            emit (this->*changed)();
        }
    }

    State _state = Idle;
    bool _minVersionSatisfied = true;
    bool _criticalUpdate = false;
    QString _errorString;
    QString _availableVersion;
    QString _channel;
    bool _notifyOnly = false;
    bool _installActionsAvailable = false;
    bool _downgradeConfirmationRequired = false;
    QString _releaseNotes;
    int _downloadProgress = 0;
    QUrl _downloadPageUrl;
};
