#include "PX4FirmwareUpgradeThread.h"

#include "Bootloader.h"
#include "FirmwareImage.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(PX4FirmwareUpgradeThreadLog, "Vehicle.VehicleSetup.PX4FirmwareUpgradeThread")
ZVR_LOGGING_CATEGORY(PX4FirmwareUpgradeThreadVerboseLog, "Vehicle.VehicleSetup.PX4FirmwareUpgradeThread.Verbose")

PX4FirmwareUpgradeThreadWorker::PX4FirmwareUpgradeThreadWorker(PX4FirmwareUpgradeThreadController *controller)
    : _controller(controller)
{
}

void PX4FirmwareUpgradeThreadWorker::_init()
{
    _findBoardTimer = new QTimer(this);
    _findBoardTimer->setSingleShot(true);
    _findBoardTimer->setInterval(findBoardIntervalMs);
    connect(_findBoardTimer, &QTimer::timeout, this, &PX4FirmwareUpgradeThreadWorker::_findBoardOnce);
}

void PX4FirmwareUpgradeThreadWorker::_startFindBoardLoop()
{
    _boardFound = false;
    _firstAttempt = true;
    _targetLocation.clear();
    _targetSerialNumber.clear();
    _targetSeen = false;
    _otherPorts.clear();
    _findBoardOnce();
}

void PX4FirmwareUpgradeThreadWorker::_setTargetPort(const QString &systemLocation)
{
    qCDebug(PX4FirmwareUpgradeThreadLog) << "_setTargetPort" << systemLocation;
    _targetLocation = systemLocation;
    _targetSerialNumber.clear();
    _targetSeen = false;
    _boardFound = false;
    _otherPorts.clear();

    bool targetPresent = false;
    bool targetIsBootloader = false;
    const QList<ZVRSerialPortInfo> ports = ZVRSerialPortInfo::availablePorts();
    for (const ZVRSerialPortInfo &port : ports) {
        if (port.systemLocation() == systemLocation) {
            targetPresent = true;
            _targetSerialNumber = port.serialNumber();
            targetIsBootloader = port.description().contains(QLatin1String("BL")) ||
                                 port.description().contains(QLatin1String("Bootloader"), Qt::CaseInsensitive);
        } else {
            _otherPorts.insert(port.systemLocation());
        }
    }
    _firstAttempt = targetPresent && !targetIsBootloader;
}

QVariantMap PX4FirmwareUpgradeThreadWorker::_portEntry(const ZVRSerialPortInfo &port)
{
    ZVRSerialPortInfo::BoardType_t boardType = ZVRSerialPortInfo::BoardTypeUnknown;
    QString boardName;
    const bool recognized = port.getBoardInfo(boardType, boardName);
    if (!recognized) {
        boardName.clear();
    }
    QString displayName = port.portName();
    if (!port.description().isEmpty()) {
        displayName += QStringLiteral(" \u2014 ") + port.description();
    }
    if (recognized && !boardName.isEmpty()) {
        displayName += QStringLiteral(" [%1]").arg(boardName);
    }
    return {
        {QStringLiteral("systemLocation"), port.systemLocation()},
        {QStringLiteral("portName"), port.portName()},
        {QStringLiteral("description"), port.description()},
        {QStringLiteral("manufacturer"), port.manufacturer()},
        {QStringLiteral("boardType"), int(boardType)},
        {QStringLiteral("boardName"), boardName},
        {QStringLiteral("recognized"), recognized},
        {QStringLiteral("displayName"), displayName},
    };
}

void PX4FirmwareUpgradeThreadWorker::_restartTimer()
{
    _findBoardTimer->start();
}

void PX4FirmwareUpgradeThreadWorker::_findBoardOnce()
{
    qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "_findBoardOnce";

    QVariantList entries;
    const QList<ZVRSerialPortInfo> listed = ZVRSerialPortInfo::availablePorts();
    for (const ZVRSerialPortInfo &port : listed) {
        entries.append(_portEntry(port));
    }
    emit portsAvailable(entries);

    if (_targetLocation.isEmpty()) {
        _restartTimer();
        return;
    }

    const ZVRSerialPortInfo *match = nullptr;
    const QList<ZVRSerialPortInfo> ports = ZVRSerialPortInfo::availablePorts();
    for (const ZVRSerialPortInfo &port : ports) {
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "Serial Port --------------";
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "\tport name:" << port.portName();
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "\tdescription:" << port.description();
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "\tsystem location:" << port.systemLocation();
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "\tvendor ID:" << port.vendorIdentifier();
        qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "\tproduct ID:" << port.productIdentifier();
        const bool sameLocation = port.systemLocation() == _targetLocation;
        const bool sameSerial = !_targetSerialNumber.isEmpty() && !port.serialNumber().isEmpty() &&
                                port.serialNumber() == _targetSerialNumber;
        const bool newFlashable = _targetSeen && !_boardFound && port.canFlash() &&
                                  !_otherPorts.contains(port.systemLocation());
        if (sameLocation || sameSerial || newFlashable) {
            match = &port;
            break;
        }
    }

    if (!match) {
        if (_boardFound) {
            _boardFound = false;
            qCDebug(PX4FirmwareUpgradeThreadLog) << "Target port gone";
            emit boardGone();
        }
        _firstAttempt = false;
        _restartTimer();
        return;
    }

    if (_boardFound) {
        _firstAttempt = false;
        _restartTimer();
        return;
    }

    ZVRSerialPortInfo::BoardType_t boardType = ZVRSerialPortInfo::BoardTypeUnknown;
    QString boardName;
    if (!match->getBoardInfo(boardType, boardName)) {
        boardName.clear();
    }
    _boardFound = true;
    _targetSeen = true;
    _foundPort = *match;
    if (_targetSerialNumber.isEmpty() && !match->serialNumber().isEmpty()) {
        _targetSerialNumber = match->serialNumber();
    }
    emit foundBoard(_firstAttempt, _foundPort, int(boardType), boardName);

    if (_firstAttempt) {
        // The board still runs its firmware: the user replugs it into its bootloader.
        _firstAttempt = false;
        _restartTimer();
        return;
    }

    _bootloader = new Bootloader(boardType == ZVRSerialPortInfo::BoardTypeSiKRadio, this);
    connect(_bootloader, &Bootloader::updateProgress, this, &PX4FirmwareUpgradeThreadWorker::_updateProgress);
    uint32_t bootloaderVersion = 0;
    uint32_t boardId = 0;
    uint32_t flashSize = 0;
    if (_bootloader->open(_foundPort.portName()) && _bootloader->getBoardInfo(bootloaderVersion, boardId, flashSize)) {
        emit foundBoardInfo(int(bootloaderVersion), int(boardId), int(flashSize));
    } else {
        emit error(_bootloader->errorString());
    }
}

void PX4FirmwareUpgradeThreadWorker::_reboot()
{
    // Nothing to restart without an open bootloader.
    if (_bootloader) {
        _bootloader->reboot();
    }
}

void PX4FirmwareUpgradeThreadWorker::_closeBootloader()
{
    if (_bootloader) {
        _bootloader->reboot();
        _bootloader->close();
        _bootloader->deleteLater();
        _bootloader = nullptr;
    }
}

void PX4FirmwareUpgradeThreadWorker::_reset()
{
    _targetLocation.clear();
    _targetSerialNumber.clear();
    _targetSeen = false;
    _otherPorts.clear();
    _boardFound = false;
    if (!_findBoardTimer->isActive()) {
        _findBoardTimer->start();
    }
}

void PX4FirmwareUpgradeThreadWorker::_flash()
{
    qCDebug(PX4FirmwareUpgradeThreadLog) << "PX4FirmwareUpgradeThreadWorker::_flash";

    if (!_bootloader) {
        qCDebug(PX4FirmwareUpgradeThreadLog) << "_flash: bootloader gone, aborting";
        _reset();
        return;
    }
    const FirmwareImage *image = _controller->image();

    if (!_bootloader->initFlashSequence()) {
        emit error(_bootloader->errorString());
        _reset();
        return;
    }

    qCDebug(PX4FirmwareUpgradeThreadLog) << "PX4FirmwareUpgradeThreadWorker::_erase";
    emit eraseStarted();
    emit status(tr("Erasing previous program..."));
    if (!_bootloader->erase()) {
        qCDebug(PX4FirmwareUpgradeThreadLog) << "Erase failed:" << _bootloader->errorString();
        emit error(_bootloader->errorString());
        _closeBootloader();
        _reset();
        return;
    }
    qCDebug(PX4FirmwareUpgradeThreadLog) << "Erase complete";
    emit status(tr("Erase complete"));
    emit eraseComplete();

    emit status(tr("Programming new version..."));
    if (!_bootloader->program(image)) {
        qCDebug(PX4FirmwareUpgradeThreadLog) << "Program failed:" << _bootloader->errorString();
        emit error(_bootloader->errorString());
        _closeBootloader();
        _reset();
        return;
    }
    qCDebug(PX4FirmwareUpgradeThreadLog) << "Program complete";

    emit status(tr("Verifying program..."));
    const bool verified = _bootloader->verify(image);
    _bootloader->reboot();
    if (!verified) {
        qCDebug(PX4FirmwareUpgradeThreadLog) << "Verify failed:" << _bootloader->errorString();
        emit error(_bootloader->errorString());
        _closeBootloader();
        _reset();
        return;
    }
    qCDebug(PX4FirmwareUpgradeThreadLog) << "Verify complete";

    emit status(tr("Rebooting board"));
    _closeBootloader();
    emit flashComplete();
    _reset();
}

void PX4FirmwareUpgradeThreadWorker::_cancel()
{
    qCDebug(PX4FirmwareUpgradeThreadVerboseLog) << "_cancel";
    _targetLocation.clear();
    _targetSerialNumber.clear();
    _targetSeen = false;
    _otherPorts.clear();
    _boardFound = false;
    _closeBootloader();
    if (!_findBoardTimer->isActive()) {
        _findBoardTimer->start();
    }
}

PX4FirmwareUpgradeThreadController::PX4FirmwareUpgradeThreadController(QObject *parent)
    : QObject(parent)
    , _worker(new PX4FirmwareUpgradeThreadWorker(this))
    , _workerThread(new QThread(this))
{
    using Worker = PX4FirmwareUpgradeThreadWorker;
    using Controller = PX4FirmwareUpgradeThreadController;

    connect(this, &Controller::_initThreadWorker, _worker, &Worker::_init);
    connect(this, &Controller::_startFindBoardLoopOnThread, _worker, &Worker::_startFindBoardLoop);
    connect(this, &Controller::_flashOnThread, _worker, &Worker::_flash);
    connect(this, &Controller::_rebootOnThread, _worker, &Worker::_reboot);
    connect(this, &Controller::_cancelOnThread, _worker, &Worker::_cancel);
    connect(this, &Controller::_setTargetPortOnThread, _worker, &Worker::_setTargetPort);

    _workerThread->setObjectName(QStringLiteral("FirmwareUpgrade"));
    _worker->moveToThread(_workerThread);
    // The worker and its bootloader go with the thread's end, on that thread.
    connect(_workerThread, &QThread::finished, _worker, &QObject::deleteLater);

    connect(_worker, &Worker::updateProgress, this, &Controller::updateProgress);
    connect(_worker, &Worker::foundBoard, this, &Controller::foundBoard);
    connect(_worker, &Worker::noBoardFound, this, &Controller::noBoardFound);
    connect(_worker, &Worker::boardGone, this, &Controller::boardGone);
    connect(_worker, &Worker::foundBoardInfo, this, &Controller::foundBoardInfo);
    connect(_worker, &Worker::error, this, &Controller::error);
    connect(_worker, &Worker::status, this, &Controller::status);
    connect(_worker, &Worker::eraseStarted, this, &Controller::eraseStarted);
    connect(_worker, &Worker::eraseComplete, this, &Controller::eraseComplete);
    connect(_worker, &Worker::flashComplete, this, &Controller::flashComplete);
    connect(_worker, &Worker::portsAvailable, this, &Controller::portsAvailable);

    _workerThread->start();
    emit _initThreadWorker();
}

PX4FirmwareUpgradeThreadController::~PX4FirmwareUpgradeThreadController()
{
    _workerThread->quit();
    _workerThread->wait();
}

void PX4FirmwareUpgradeThreadController::startFindBoardLoop()
{
    qCDebug(PX4FirmwareUpgradeThreadLog) << "PX4FirmwareUpgradeThreadController::findBoard";
    emit _startFindBoardLoopOnThread();
}

void PX4FirmwareUpgradeThreadController::setTargetPort(const QString &systemLocation)
{
    emit _setTargetPortOnThread(systemLocation);
}

void PX4FirmwareUpgradeThreadController::flash(const FirmwareImage *image)
{
    _image = image;
    emit _flashOnThread();
}

void PX4FirmwareUpgradeThreadController::cancel()
{
    qCDebug(PX4FirmwareUpgradeThreadLog) << "PX4FirmwareUpgradeThreadController::cancel";
    emit _cancelOnThread();
}

#include "moc_PX4FirmwareUpgradeThread.cpp"
