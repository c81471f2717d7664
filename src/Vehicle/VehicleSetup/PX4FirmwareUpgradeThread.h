#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "ZVRLoggingCategory.h"
#include "ZVRSerialPortInfo.h"

ZVR_DECLARE_LOGGING_CATEGORY(PX4FirmwareUpgradeThreadLog)
ZVR_DECLARE_LOGGING_CATEGORY(PX4FirmwareUpgradeThreadVerboseLog)

class Bootloader;
class FirmwareImage;
class PX4FirmwareUpgradeThreadController;
class QThread;
class QTimer;

// Lives on the upgrade thread: lists the serial ports every pass, watches the target port
// for its board (also when it comes back in its bootloader), and flashes it on request.
// Thread: everything here, its timer, its bootloader and its serial port, stays on that thread.
class PX4FirmwareUpgradeThreadWorker : public QObject
{
    Q_OBJECT

public:
    explicit PX4FirmwareUpgradeThreadWorker(PX4FirmwareUpgradeThreadController *controller);

    // The interval between the board search passes.
    static constexpr int findBoardIntervalMs = 500;

signals:
    void updateProgress(int curr, int total);
    void foundBoard(bool firstAttempt, const ZVRSerialPortInfo &portInfo, int boardType, const QString &boardName);
    void noBoardFound();
    void boardGone();
    void foundBoardInfo(int bootloaderVersion, int boardID, int flashSize);
    void error(const QString &errorString);
    void status(const QString &statusText);
    void eraseStarted();
    void eraseComplete();
    void flashComplete();
    void portsAvailable(const QVariantList &ports);

public slots:
    void _init();
    void _startFindBoardLoop();
    void _reboot();
    void _flash();
    void _findBoardOnce();
    void _updateProgress(int curr, int total) { emit updateProgress(curr, total); }
    void _cancel();
    void _setTargetPort(const QString &systemLocation);

private:
    static QVariantMap _portEntry(const ZVRSerialPortInfo &port);
    void _closeBootloader();
    void _reset();
    void _restartTimer();

    PX4FirmwareUpgradeThreadController *_controller = nullptr;
    Bootloader *_bootloader = nullptr;
    QTimer *_findBoardTimer = nullptr;
    bool _boardFound = false;
    bool _firstAttempt = true;
    bool _targetSeen = false;
    QString _targetLocation;
    QString _targetSerialNumber;
    QSet<QString> _otherPorts;
    ZVRSerialPortInfo _foundPort;
};

// On the caller's thread: owns the upgrade thread and its worker, turns each request into a
// queued call on the worker, and re-emits the worker's reports on this thread.
class PX4FirmwareUpgradeThreadController : public QObject
{
    Q_OBJECT

public:
    explicit PX4FirmwareUpgradeThreadController(QObject *parent = nullptr);
    ~PX4FirmwareUpgradeThreadController() override;

    void startFindBoardLoop();
    void setTargetPort(const QString &systemLocation);
    void flash(const FirmwareImage *image);
    const FirmwareImage *image() const { return _image; }
    void cancel();

signals:
    void updateProgress(int curr, int total);
    void foundBoard(bool firstAttempt, const ZVRSerialPortInfo &portInfo, int boardType, const QString &boardName);
    void noBoardFound();
    void boardGone();
    void foundBoardInfo(int bootloaderVersion, int boardID, int flashSize);
    void error(const QString &errorString);
    void status(const QString &statusText);
    void eraseStarted();
    void eraseComplete();
    void flashComplete();
    void portsAvailable(const QVariantList &ports);

    void _initThreadWorker();
    void _startFindBoardLoopOnThread();
    void _flashOnThread();
    void _rebootOnThread();
    void _cancelOnThread();
    void _setTargetPortOnThread(const QString &systemLocation);

private:
    PX4FirmwareUpgradeThreadWorker *_worker = nullptr;
    QThread *_workerThread = nullptr;
    const FirmwareImage *_image = nullptr;
};
