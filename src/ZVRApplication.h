#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <memory>

#include "AppMessages.h"
#include "ZVRAppClock.h"

class QSettings;
class QMetaMethod;
class QMetaObject;
class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;
class ZVRImageProvider;

namespace ZVRCommandLineParser {
struct CommandLineParseResult;
}

// The program's one application object: identity, settings file, language, user and
// vehicle messages, and the start-up and shutdown of every service. A QApplication
// because Qt Charts needs one.
class ZVRApplication : public QApplication, public AppMessages::Receiver
{
    Q_OBJECT

    friend class ZVRApplicationTest;

public:
    ZVRApplication(int &argc, char *argv[], const ZVRCommandLineParser::CommandLineParseResult &args);
    ~ZVRApplication() override;

    // Brings the application-wide services up; called once by main.
    void init();

    // Takes them down after the event loop has ended; called once by main.
    void shutdown();
    // Quits as the window does once its closing checks passed, without asking: links
    // are closed and video stopped first. For a SIGTERM, which no one is there to answer.
    void quitWithoutAsking();

    // (Re)loads the user-interface language; the language setting calls it too.
    Q_INVOKABLE void setLanguage() override;

    Q_INVOKABLE bool simpleBootTest() const override { return _simpleBootTest; }
    bool runningUnitTests() const override { return _runningUnitTests; }
    bool bootTestPassed() const { return _bootTestPassed; }
    bool fakeMobile() const { return _fakeMobile; }
    quint8 systemId() const { return _systemId; }
    qint64 msecsSinceStart() const { return ZVRAppClock::msecsSinceStart(); }
    QQmlApplicationEngine *qmlEngine() const { return _qmlAppEngine; }
    bool videoInitialized() const { return _videoInitialized; }
    // Video, speech, joysticks, the cloud and the update check, started after the first frame.
    bool deferredServicesStarted() const { return _deferredServicesStarted; }

    // A page or the parameter manager asks for a parameter the vehicle lacks.
    Q_INVOKABLE void reportMissingParameter(int componentId, const QString &name) override;

    static QString cachedParameterMetaDataFile();
    static QString cachedAirframeMetaDataFile();

    // Queued calls of a registered signal replace a still-waiting equivalent call.
    void addCompressedSignal(const QMetaMethod &signal) override;
    void removeCompressedSignal(const QMetaMethod &signal) override;

    // Signals whose queued calls are compressed, per declaring class.
    class CompressedSignalList
    {
    public:
        void add(const QMetaMethod &method);
        void remove(const QMetaMethod &method);
        bool contains(const QMetaObject *metaObject, int signalIndex) const;
        bool isEmpty() const { return _signalMap.isEmpty(); }

        static int _signalIndex(const QMetaMethod &method);

    private:
        QHash<const QMetaObject *, QSet<int>> _signalMap;
    };

    // Interval within which a further reboot message is suppressed.
    static constexpr qint64 kRebootMessageIntervalMs = 120000;

signals:
    void languageChanged(QLocale locale);
    void deferredServicesStartedChanged();

public slots:
    QLocale getCurrentLanguage() const { return _locale; }
    void showCriticalVehicleMessage(const QString &message) override;
    void showAppMessage(const QString &message, const QString &title = QString()) override;
    void showRebootAppMessage(const QString &message, const QString &title = QString()) override;
    void showRebootVehicleMessage(const QString &message, const QString &title = QString()) override;
    ZVRImageProvider *zvrImageProvider();
    void storeVehicleImage(quint8 vehicleId, const QImage &image) override;

protected:
    bool event(QEvent *e) override;
    bool compressEvent(QEvent *event, QObject *receiver, QPostEventList *postedEvents) override;

private slots:
    void _missingParamsDisplay();
    void _zvrCurrentStableVersionDownloadComplete(bool success, QString localFile, QString errorMsg);
    void _showDelayedAppMessages();

private:
    void _installStaticHooks();
    void _removeStaticHooks();
    bool _initVideo();
    // Tells the user when a disk the program writes to fills up.
    void _watchDiskSpace();
    void _startAfterFirstFrame();
    void _runDeferredStart();
    void _runDeferredStep(int step);
    void _startVideo();
    void _startAudio();
    void _startJoysticks();
    void _startCloud();
    void _startUpdates();
    void _startUpdateCheck();
    void _beginQml();
    bool _initQml();
    void _prepareWhileTypesLoad();
    void _checkForNewVersion();
    void _checkForNewVersion(const QString &url);
    void _queueAppMessage(const QString &title, const QString &message);
    // The text of one dialog holding several messages: each its own paragraph.
    static QString _mergedMessageText(const QStringList &messages);
    bool _rebootMessageAllowed();
    void _removeBootTestFiles();
    // What a run that died left behind: temporary folders and unfinished log downloads go,
    // recordings cut short take their names.
    void _tidyAfterEarlierRun();
    // Before the settings are cleared: the secrets they point at, in the key store and the file.
    void _clearStoredSecrets(QSettings &settings);
    QObject *_rootQmlObject() const;
    QQuickWindow *_mainWindow();

    static bool _parseVersionText(const QString &versionString, int &majorVersion, int &minorVersion, int &buildVersion);
    static bool _rebootMessageThrottled(qint64 &lastMs, qint64 nowMs);

    bool _simpleBootTest = false;
    bool _runningUnitTests = false;
    bool _fakeMobile = false;
    bool _logOutput = false;
    quint8 _systemId = 0;
    // Monotonic time of the last reboot message request; -1 before the first.
    qint64 _lastRebootMessageMs = -1;
    QTimer _missingParamsTimer;
    QList<QPair<int, QString>> _missingParams;
    QQmlApplicationEngine *_qmlAppEngine = nullptr;
    // The main window's types loading ahead of the window; gone once the window is made.
    std::unique_ptr<QQmlComponent> _rootWindowPreload;
    bool _settingsUpgraded = false;
    // Why clearing the settings left secrets behind; empty when it did not.
    QString _secretsNotCleared;
    bool _deferredStartBegun = false;
    bool _deferredServicesStarted = false;
    int _majorVersion = 0;
    int _minorVersion = 0;
    int _buildVersion = 0;
    QPointer<QQuickWindow> _mainRootWindow;
    QTranslator _sourceTranslator;
    QTranslator _qtTranslator;
    // Qt Quick's own texts (the file dialogs' labels); Qt's "qt_" catalogue leaves them out.
    QTranslator _qtQuickTranslator;
    // Qt's texts of the modules whose errors reach the user: Bluetooth and serial links.
    QTranslator _qtConnectivityTranslator;
    QTranslator _qtSerialPortTranslator;
    // The few texts of Qt's file dialog that no Qt catalogue translates, taken from ours.
    class QtDialogTexts : public QTranslator
    {
    public:
        explicit QtDialogTexts(const QTranslator &ours) : _ours(ours) {}
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *sourceText, const char *disambiguation,
                          int n) const override;

    private:
        const QTranslator &_ours;
    };
    QtDialogTexts _qtDialogTexts{_sourceTranslator};
    QLocale _locale;
    bool _managersInitialized = false;
    bool _videoInitialized = false;
    bool _bootTestPassed = true;
    QList<QPair<QString, QString>> _delayedAppMessages;
    // The message dialog open under each title and what it says: a further message of that
    // title joins it instead of opening one more dialog on top (a fleet connecting at once).
    struct OpenAppMessage {
        QPointer<QObject> dialog;
        QStringList messages;
    };
    QHash<QString, OpenAppMessage> _openAppMessages;
    // Guards _compressedSignals: compressEvent reads it on whichever thread posts.
    mutable QMutex _compressedSignalsMutex;
    CompressedSignalList _compressedSignals;

    const QString _settingsVersionKey = QStringLiteral("SettingsVersion");
    const QString _zvrImageProviderId = QStringLiteral("ZVRImages");
};
