#include "FTPController.h"

#include "AppMessages.h"
#include "FTPManager.h"
#include "MavlinkFTP.h"
#include "MultiVehicleManager.h"
#include "Vehicle.h"
#include "ZVRArchiveModel.h"
#include "ZVRCompression.h"
#include "ZVRCompressionJob.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(FTPControllerLog, "Vehicle.FTPController")

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

} // namespace

FTPController::FTPController(QObject *parent)
    : QObject(parent)
    , _directoryEntryModel(new FTPDirectoryEntryModel(this))
    , _archiveModel(new ZVRArchiveModel(this))
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, &FTPController::_setActiveVehicle);
    _setActiveVehicle(manager->activeVehicle());
}

FTPController::~FTPController()
{
    for (const QMetaObject::Connection &connection : std::as_const(_ftpConnections)) {
        disconnect(connection);
    }
}

// ---- common rules

void FTPController::_setErrorString(const QString &error)
{
    const QString described = describeFtpError(error);
    if (described != _errorString) {
        _errorString = described;
        emit errorStringChanged();
    }
}

bool FTPController::_verifyVehicleAvailable(const QString &operation)
{
    if (_ftpManager) {
        return true;
    }
    qCWarning(FTPControllerLog) << "Cannot" << operation << "- no vehicle connected";
    _setErrorString(tr("No vehicle connected"));
    return false;
}

bool FTPController::_refuseStart(void (FTPController::*completion)(const QString &, const QString &),
                                 const QString &error)
{
    if (!error.isEmpty()) {
        _setErrorString(error);
    }
    // A page handles success and refusal in one place.
    emit(this->*completion)(QString(), _errorString);
    return false;
}

bool FTPController::_busyRefusal()
{
    if (_activeOperation == OperationNone) {
        return false;
    }
    _setErrorString(tr("Another FTP operation is in progress"));
    return true;
}

uint8_t FTPController::_componentId(int componentId)
{
    return componentId >= 1 && componentId <= 255 ? static_cast<uint8_t>(componentId) : 1;
}

void FTPController::_setBusy(bool busy)
{
    if (_busy != busy) {
        _busy = busy;
        emit busyChanged();
    }
}

void FTPController::_startOperation(Operation operation)
{
    _setErrorString(QString());
    _setBusy(true);
    if (_activeOperation != operation) {
        _activeOperation = operation;
        emit activeOperationChanged();
    }
    if (operation == OperationList || operation == OperationDownload || operation == OperationUpload) {
        _progress = 0.0f;
        emit progressChanged();
    }
}

void FTPController::_endOperation()
{
    _setBusy(false);
    if (_activeOperation != OperationNone) {
        _activeOperation = OperationNone;
        emit activeOperationChanged();
    }
    const bool hadProgress = std::fabs(_progress) > kEpsilon;
    _progress = 0.0f;
    if (hadProgress) {
        emit progressChanged();
    }
}

void FTPController::_setDirectoryEntries(const QStringList &entries)
{
    if (entries != _directoryEntries) {
        _directoryEntries = entries;
        emit directoryEntriesChanged();
    }
}

// ---- the active vehicle

void FTPController::_setActiveVehicle(Vehicle *vehicle)
{
    for (const QMetaObject::Connection &connection : std::as_const(_ftpConnections)) {
        disconnect(connection);
    }
    _ftpConnections.clear();

    _vehicle = vehicle;
    _ftpManager = vehicle ? vehicle->ftpManager() : nullptr;
    _endOperation();
    _setErrorString(QString());
    _setDirectoryEntries(QStringList());
    _directoryEntryModel->setEntries({});
    _pendingPath.clear();
    _pendingComponentId = 1;
    _currentComponentId = 1;
    _clearDeleteManifest();
    _deleteComponentId = 1;
    _deleteAbortRequested = false;
    if (_deleteStepsDone != 0 || _deleteStepsTotal != 0) {
        _deleteStepsDone = 0;
        _deleteStepsTotal = 0;
        emit deleteProgressChanged();
    }
    if (!_currentPath.isEmpty()) {
        _currentPath.clear();
        emit currentPathChanged();
    }

    if (_ftpManager) {
        FTPManager *ftp = _ftpManager;
        // Each relay after its handler, so a page sees the updated properties.
        _ftpConnections << connect(ftp, &FTPManager::downloadComplete, this, &FTPController::_handleDownloadComplete)
                        << connect(ftp, &FTPManager::downloadComplete, this, &FTPController::downloadComplete)
                        << connect(ftp, &FTPManager::uploadComplete, this, &FTPController::_handleUploadComplete)
                        << connect(ftp, &FTPManager::uploadComplete, this, &FTPController::uploadComplete)
                        << connect(ftp, &FTPManager::listDirectoryComplete, this, &FTPController::_handleDirectoryComplete)
                        << connect(ftp, &FTPManager::commandProgress, this, &FTPController::_handleCommandProgress)
                        << connect(ftp, &FTPManager::deleteComplete, this, &FTPController::_handleDeleteComplete)
                        << connect(ftp, &FTPManager::removeDirectoryComplete, this,
                                   &FTPController::_handleRemoveDirectoryComplete);
    }
}

// ---- paths and names

QString FTPController::_normalizePath(const QString &path)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://"))
        || path.contains(QStringLiteral(";comp="), Qt::CaseInsensitive)) {
        return QString();
    }
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return QString();
        }
    }
    return QStringLiteral("/") + segments.join(QLatin1Char('/'));
}

bool FTPController::_isSafeEntryName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0))
           && !name.contains(QStringLiteral(";comp="), Qt::CaseInsensitive) && !name.contains(QStringLiteral("://"));
}

QString FTPController::_joinPath(const QString &directory, const QString &name)
{
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}

bool FTPController::canCdUp() const
{
    const QString normalized = _normalizePath(_currentPath);
    return !normalized.isEmpty() && normalized != QLatin1String("/");
}

QString FTPController::sanitizeLocalFileName(const QString &fileName)
{
    const qsizetype cut = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    QString name = fileName.mid(cut + 1);
    static const QString forbidden = QStringLiteral(":?*\"<>|");
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || forbidden.contains(c)) {
            c = QLatin1Char('_');
        }
    }
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    name = name.trimmed();
    if (name.isEmpty()) {
        return QString();
    }
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    if (reserved.match(stem).hasMatch()) {
        name.prepend(QLatin1Char('_'));
    }
    return name;
}

QString FTPController::describeFtpError(const QString &rawError)
{
    static const QRegularExpression errnoPattern(QStringLiteral("\\berrno (\\d+)\\b"));
    const QRegularExpressionMatch match = errnoPattern.match(rawError);
    if (!match.hasMatch()) {
        return rawError;
    }
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    QString described = rawError;
    described.replace(match.capturedStart(0), match.capturedLength(0), MavlinkFTP::errnoToString(ok ? value : 0));
    return described;
}

// ---- listing and navigation

bool FTPController::listDirectory(const QString &uri, int componentId)
{
    if (!_verifyVehicleAvailable(QStringLiteral("list directory")) || _busyRefusal()) {
        return false;
    }
    _setDirectoryEntries(QStringList());
    _startOperation(OperationList);
    _pendingPath = uri;
    _pendingComponentId = _componentId(componentId);
    if (!_ftpManager->listDirectory(_pendingComponentId, uri)) {
        qCWarning(FTPControllerLog) << "Failed to start list operation for" << uri;
        _setErrorString(tr("Failed to list %1").arg(uri));
        _pendingPath.clear();
        _endOperation();
        return false;
    }
    return true;
}

void FTPController::_handleDirectoryComplete(const QStringList &entries, const QString &error)
{
    if (_activeOperation == OperationEnumerateDelete) {
        _handleEnumerateComplete(entries, error);
        return;
    }
    if (_activeOperation != OperationList) {
        return;
    }
    _setBusy(false);
    if (!error.isEmpty()) {
        _setErrorString(error);
        _setDirectoryEntries(QStringList());
    } else {
        _setDirectoryEntries(entries);
        _directoryEntryModel->setEntries(FTPDirectoryEntryModel::parseEntries(entries));
        _currentComponentId = _pendingComponentId;
        if (_currentPath != _pendingPath) {
            _currentPath = _pendingPath;
            emit currentPathChanged();
        }
        _setErrorString(QString());
    }
    _pendingPath.clear();
    _endOperation();
}

bool FTPController::cd(const QString &name)
{
    if (!_isSafeEntryName(name)) {
        qCWarning(FTPControllerLog) << "Refusing to navigate into unsafe directory name" << name;
        _setErrorString(tr("Invalid directory name %1").arg(name));
        return false;
    }
    const QString base = _normalizePath(_currentPath);
    if (base.isEmpty()) {
        _setErrorString(tr("Cannot navigate from %1").arg(_currentPath));
        return false;
    }
    return listDirectory(_joinPath(base, name), _currentComponentId);
}

bool FTPController::cdUp()
{
    if (!canCdUp()) {
        return false;
    }
    const QString normalized = _normalizePath(_currentPath);
    const qsizetype slash = normalized.lastIndexOf(QLatin1Char('/'));
    return listDirectory(slash <= 0 ? QStringLiteral("/") : normalized.left(slash), _currentComponentId);
}

bool FTPController::refresh()
{
    if (_currentPath.isEmpty()) {
        _setErrorString(tr("No directory to refresh"));
        return false;
    }
    return listDirectory(_currentPath, _currentComponentId);
}

bool FTPController::hasFileEntry(const QString &name) const
{
    for (const FTPDirectoryEntry &entry : _directoryEntryModel->entries()) {
        if (!entry.isDirectory && entry.name == name) {
            return true;
        }
    }
    return false;
}

// ---- download

bool FTPController::downloadFile(const QString &uri, const QString &localDir, const QString &fileName, int componentId)
{
    const auto refuse = [this](const QString &error) { return _refuseStart(&FTPController::downloadComplete, error); };
    if (!_verifyVehicleAvailable(QStringLiteral("download file"))) {
        return refuse(QString());
    }
    if (_busyRefusal()) {
        return refuse(QString());
    }
    QDir dir(localDir);
    if (!dir.exists() && !QDir().mkpath(localDir)) {
        return refuse(tr("Could not create directory %1").arg(localDir));
    }
    const QString targetDir = QFileInfo(localDir).absoluteFilePath();

    QString name = fileName;
    if (name.isEmpty()) {
        name = uri.mid(uri.lastIndexOf(QLatin1Char(']')) + 1);
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    }
    const QString sanitized = sanitizeLocalFileName(name);
    if (sanitized.isEmpty()) {
        qCWarning(FTPControllerLog) << "Refusing to save under unusable file name" << name;
        return refuse(tr("%1 cannot be saved under a usable file name").arg(name));
    }
    const QDir target(targetDir);
    QString chosen = sanitized;
    if (target.exists(chosen)) {
        qsizetype dot = sanitized.lastIndexOf(QLatin1Char('.'));
        // A packed tar keeps its whole suffix: "a.tar (2).gz" would read as one compressed
        // file, and the copy could be neither browsed nor extracted.
        const qsizetype tar = sanitized.lastIndexOf(QLatin1String(".tar."), -1, Qt::CaseInsensitive);
        if (tar > 0 && tar == sanitized.lastIndexOf(QLatin1Char('.'), dot - 1)
            && ZVRCompression::isArchiveFormat(ZVRCompression::detectFormat(sanitized, false))) {
            dot = tar;
        }
        const bool noBase = dot <= 0;
        const QString base = noBase ? sanitized : sanitized.left(dot);
        const QString suffix = noBase ? QString() : sanitized.mid(dot + 1);
        chosen.clear();
        for (int n = 2; n <= 1000; ++n) {
            QString candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
            if (!suffix.isEmpty()) {
                candidate += QLatin1Char('.') + suffix;
            }
            if (!target.exists(candidate)) {
                chosen = candidate;
                break;
            }
        }
        if (chosen.isEmpty()) {
            return refuse(tr("Too many copies of %1 already in %2").arg(sanitized, targetDir));
        }
    }

    _lastDownloadFile.clear();
    emit lastDownloadFileChanged();
    _startOperation(OperationDownload);
    if (!_ftpManager->download(_componentId(componentId), uri, targetDir, chosen, true)) {
        qCWarning(FTPControllerLog) << "Failed to start download" << uri << targetDir;
        _endOperation();
        return refuse(tr("Failed to download %1").arg(uri));
    }
    return true;
}

bool FTPController::downloadEntry(const QString &name, const QString &localDir)
{
    if (!_isSafeEntryName(name)) {
        qCWarning(FTPControllerLog) << "Refusing to download unsafe entry name" << name;
        _setErrorString(tr("Invalid file name %1").arg(name));
        return false;
    }
    const QString base = _normalizePath(_currentPath);
    if (base.isEmpty()) {
        _setErrorString(tr("Cannot download from %1").arg(_currentPath));
        return false;
    }
    return downloadFile(_joinPath(base, name), localDir, name, _currentComponentId);
}

void FTPController::_handleDownloadComplete(const QString &filePath, const QString &error)
{
    if (_activeOperation != OperationDownload) {
        return;
    }
    _setBusy(false);
    if (!error.isEmpty()) {
        _setErrorString(error);
        _lastDownloadFile.clear();
        _lastDownloadIsArchive = false;
        emit lastDownloadFileChanged();
    } else if (!filePath.isEmpty()) {
        _lastDownloadFile = filePath;
        _lastDownloadIsArchive = isArchive(filePath);
        emit lastDownloadFileChanged();
        _setErrorString(QString());
    }
    _endOperation();
}

// ---- upload

bool FTPController::uploadFile(const QString &localFile, const QString &uri, int componentId)
{
    const auto refuse = [this](const QString &error) { return _refuseStart(&FTPController::uploadComplete, error); };
    if (!_verifyVehicleAvailable(QStringLiteral("upload file")) || _busyRefusal()) {
        return refuse(QString());
    }
    if (_vehicle && _vehicle->armed()) {
        return refuse(tr("Cannot upload while the vehicle is armed"));
    }
    const QFileInfo info(localFile);
    if (!info.exists() || !info.isFile()) {
        return refuse(tr("File %1 does not exist").arg(localFile));
    }
    _lastUploadTarget.clear();
    emit lastUploadTargetChanged();
    _startOperation(OperationUpload);
    if (!_ftpManager->upload(_componentId(componentId), uri, info.absoluteFilePath())) {
        qCWarning(FTPControllerLog) << "Failed to start upload" << info.absoluteFilePath() << uri;
        _endOperation();
        return refuse(tr("Failed to upload %1").arg(info.fileName()));
    }
    return true;
}

void FTPController::_handleUploadComplete(const QString &remotePath, const QString &error)
{
    if (_activeOperation != OperationUpload) {
        return;
    }
    _setBusy(false);
    if (!error.isEmpty()) {
        _setErrorString(error);
        _lastUploadTarget.clear();
        emit lastUploadTargetChanged();
    } else {
        _lastUploadTarget = remotePath;
        emit lastUploadTargetChanged();
        _setErrorString(QString());
    }
    _endOperation();
}

// ---- one file

bool FTPController::deleteFile(const QString &uri, int componentId)
{
    const auto refuse = [this](const QString &error) { return _refuseStart(&FTPController::deleteComplete, error); };
    if (!_verifyVehicleAvailable(QStringLiteral("delete file")) || _busyRefusal()) {
        return refuse(QString());
    }
    if (_vehicle && _vehicle->armed()) {
        return refuse(tr("Cannot delete while the vehicle is armed"));
    }
    _startOperation(OperationDelete);
    if (!_ftpManager->deleteFile(_componentId(componentId), uri)) {
        qCWarning(FTPControllerLog) << "Failed to start delete" << uri;
        _endOperation();
        return refuse(tr("Failed to delete %1").arg(uri));
    }
    return true;
}

void FTPController::_handleDeleteComplete(const QString &remotePath, const QString &error)
{
    if (_activeOperation == OperationExecuteDelete) {
        if (!error.isEmpty()) {
            _finishRecursiveDelete(error);
            return;
        }
        ++_deleteFileIndex;
        ++_deleteFilesDone;
        ++_deleteStepsDone;
        emit deleteProgressChanged();
        _deleteNextStep();
        return;
    }
    if (_activeOperation != OperationDelete) {
        return;
    }
    _setBusy(false);
    _setErrorString(error);
    _endOperation();
    emit deleteComplete(remotePath, error);
}

void FTPController::_handleRemoveDirectoryComplete(const QString &path, const QString &error)
{
    Q_UNUSED(path);
    if (_activeOperation != OperationExecuteDelete) {
        return;
    }
    if (!error.isEmpty()) {
        _finishRecursiveDelete(error);
        return;
    }
    ++_deleteDirIndex;
    ++_deleteDirsDone;
    ++_deleteStepsDone;
    emit deleteProgressChanged();
    _deleteNextStep();
}

void FTPController::_handleCommandProgress(float value)
{
    if (_activeOperation != OperationDownload && _activeOperation != OperationUpload) {
        return;
    }
    if (std::fabs(value - _progress) > kEpsilon) {
        _progress = value;
        emit progressChanged();
    }
}

void FTPController::cancelActiveOperation()
{
    if (!_ftpManager) {
        return;
    }
    switch (_activeOperation) {
    case OperationList:
        _ftpManager->cancelListDirectory();
        break;
    case OperationDownload:
        _ftpManager->cancelDownload();
        break;
    case OperationUpload:
        _ftpManager->cancelUpload();
        break;
    case OperationDelete:
        _ftpManager->cancelDelete();
        break;
    case OperationEnumerateDelete:
    case OperationExecuteDelete:
        _deleteAbortRequested = true;
        break;
    case OperationNone:
        break;
    }
}

// ---- recursive deletion

bool FTPController::_verifyDeletablePath(const QString &path)
{
    const QString normalized = _normalizePath(path);
    if (normalized.isEmpty()) {
        qCWarning(FTPControllerLog) << "Refusing to delete unusable path" << path;
        _setErrorString(tr("Cannot delete %1").arg(path));
        return false;
    }
    if (normalized == QLatin1String("/")) {
        qCWarning(FTPControllerLog) << "Refusing to delete the filesystem root";
        _setErrorString(tr("Refusing to delete the filesystem root"));
        return false;
    }
    if (normalized.section(QLatin1Char('/'), 1, 1).startsWith(QLatin1Char('@'))) {
        qCWarning(FTPControllerLog) << "Refusing to delete firmware path" << normalized;
        _setErrorString(tr("Refusing to delete the firmware path %1").arg(normalized));
        return false;
    }
    return true;
}

bool FTPController::enumerateForDelete(const QString &path)
{
    if (!_verifyDeletablePath(path) || !_verifyVehicleAvailable(QStringLiteral("enumerate directory"))
        || _busyRefusal()) {
        return false;
    }
    _clearDeleteManifest();
    _deleteAbortRequested = false;
    _deleteRootPath = _normalizePath(path);
    _deleteComponentId = _currentComponentId;
    _enumerateEntryCount = 0;
    _enumerateVisited.insert(_deleteRootPath);
    _deleteManifestDirs.prepend(_deleteRootPath);
    _enumerateQueue.append({_deleteRootPath, 0});
    _startOperation(OperationEnumerateDelete);
    return _enumerateNextDirectory();
}

bool FTPController::_enumerateNextDirectory()
{
    const EnumerateItem item = _enumerateQueue.takeLast();
    _enumerateCurrentPath = item.path;
    _enumerateCurrentDepth = item.depth;
    if (!_ftpManager || !_ftpManager->listDirectory(_deleteComponentId, item.path)) {
        _failEnumerate(tr("Failed to list %1").arg(item.path));
        return false;
    }
    return true;
}

void FTPController::_handleEnumerateComplete(const QStringList &entries, const QString &error)
{
    if (!error.isEmpty()) {
        _failEnumerate(error);
        return;
    }
    if (_deleteAbortRequested) {
        _failEnumerate(tr("Delete cancelled"));
        return;
    }
    const QString directory = _enumerateCurrentPath;
    for (const FTPDirectoryEntry &entry : FTPDirectoryEntryModel::parseEntries(entries)) {
        if (!_isSafeEntryName(entry.name)) {
            qCWarning(FTPControllerLog) << "Refusing to delete unsafe entry name" << entry.name << "in" << directory;
            _failEnumerate(tr("Cannot delete %1").arg(_joinPath(directory, entry.name)));
            return;
        }
        if (_enumerateEntryCount >= kMaxDeleteEntries) {
            _failEnumerate(tr("Refusing to delete %1, it holds more than %2 entries").arg(_deleteRootPath).arg(kMaxDeleteEntries));
            return;
        }
        ++_enumerateEntryCount;
        const QString child = _joinPath(directory, entry.name);
        if (entry.isDirectory) {
            if (_enumerateVisited.contains(child)) {
                qCDebug(FTPControllerLog) << "Skipping already visited directory" << child;
                continue;
            }
            if (_enumerateCurrentDepth >= kMaxDeleteDepth) {
                _failEnumerate(tr("Refusing to delete %1, it is nested more than %2 levels deep")
                                   .arg(_deleteRootPath)
                                   .arg(kMaxDeleteDepth));
                return;
            }
            if (_deleteManifestDirs.count() >= kMaxDeleteDirs) {
                _failEnumerate(tr("Refusing to delete %1, it holds more than %2 directories")
                                   .arg(_deleteRootPath)
                                   .arg(kMaxDeleteDirs));
                return;
            }
            _enumerateVisited.insert(child);
            _deleteManifestDirs.prepend(child);
            _enumerateQueue.append({child, _enumerateCurrentDepth + 1});
        } else {
            _deleteManifestFiles.append(child);
            _deleteManifestTotalBytes += entry.size;
        }
    }
    if (!_enumerateQueue.isEmpty()) {
        _enumerateNextDirectory();
        return;
    }
    _deleteManifestReady = true;
    _endOperation();
    emit deleteManifestReadyChanged();
}

void FTPController::_failEnumerate(const QString &error)
{
    qCWarning(FTPControllerLog) << "Delete enumeration failed:" << error;
    _clearDeleteManifest();
    _setErrorString(error);
    _endOperation();
    emit recursiveDeleteComplete(0, 0, error);
}

bool FTPController::executeDelete()
{
    if (!_verifyVehicleAvailable(QStringLiteral("delete directory"))) {
        return false;
    }
    if (!_deleteManifestReady) {
        _setErrorString(tr("Nothing to delete, enumerate the folder first"));
        return false;
    }
    if (_busyRefusal()) {
        return false;
    }
    if (_vehicle && _vehicle->armed()) {
        _setErrorString(tr("Cannot delete while the vehicle is armed"));
        return false;
    }
    _deleteAbortRequested = false;
    _deleteStepsDone = 0;
    _deleteFilesDone = 0;
    _deleteDirsDone = 0;
    _deleteFileIndex = 0;
    _deleteDirIndex = 0;
    _deleteStepsTotal = deleteManifestFileCount() + deleteManifestDirCount();
    emit deleteProgressChanged();
    _startOperation(OperationExecuteDelete);
    _deleteNextStep();
    return true;
}

void FTPController::_deleteNextStep()
{
    if (_deleteAbortRequested) {
        _finishRecursiveDelete(tr("Delete cancelled"));
        return;
    }
    if (!_vehicle || !_ftpManager) {
        _finishRecursiveDelete(tr("No vehicle connected"));
        return;
    }
    if (_vehicle->armed()) {
        _finishRecursiveDelete(tr("Cannot delete while the vehicle is armed"));
        return;
    }
    if (_deleteFileIndex < _deleteManifestFiles.count()) {
        const QString file = _deleteManifestFiles.at(_deleteFileIndex);
        if (!_ftpManager->deleteFile(_deleteComponentId, file)) {
            _finishRecursiveDelete(tr("Failed to delete %1").arg(file));
        }
        return;
    }
    if (_deleteDirIndex < _deleteManifestDirs.count()) {
        const QString dir = _deleteManifestDirs.at(_deleteDirIndex);
        if (!_ftpManager->removeDirectory(_deleteComponentId, dir)) {
            _finishRecursiveDelete(tr("Failed to remove %1").arg(dir));
        }
        return;
    }
    _finishRecursiveDelete(QString());
}

void FTPController::_finishRecursiveDelete(const QString &error)
{
    const int files = _deleteFilesDone;
    const int dirs = _deleteDirsDone;
    _clearDeleteManifest();
    _setErrorString(error);
    _endOperation();
    emit recursiveDeleteComplete(files, dirs, error);
}

void FTPController::abortDelete()
{
    if (_activeOperation == OperationEnumerateDelete || _activeOperation == OperationExecuteDelete) {
        _deleteAbortRequested = true;
    }
}

void FTPController::_clearDeleteManifest()
{
    const bool wasSet = _deleteManifestReady || !_deleteManifestFiles.isEmpty() || !_deleteManifestDirs.isEmpty();
    _deleteManifestFiles.clear();
    _deleteManifestDirs.clear();
    _deleteManifestTotalBytes = 0;
    _deleteManifestReady = false;
    _deleteRootPath.clear();
    _enumerateQueue.clear();
    _enumerateVisited.clear();
    _enumerateCurrentPath.clear();
    _enumerateCurrentDepth = 0;
    _enumerateEntryCount = 0;
    _deleteFileIndex = 0;
    _deleteDirIndex = 0;
    if (wasSet) {
        emit deleteManifestReadyChanged();
    }
}

// ---- archives

bool FTPController::isArchive(const QString &path)
{
    const ZVRCompression::Format format = ZVRCompression::detectFormat(path, true);
    return format != ZVRCompression::Auto && ZVRCompression::isArchiveFormat(format);
}

bool FTPController::browseArchive(const QString &archivePath)
{
    if (archivePath.isEmpty()) {
        _setErrorString(tr("No archive path specified"));
        return false;
    }
    if (!QFileInfo::exists(archivePath)) {
        _setErrorString(tr("Archive file not found: %1").arg(archivePath));
        return false;
    }
    if (!isArchive(archivePath)) {
        _setErrorString(tr("Not a supported archive format: %1").arg(archivePath));
        return false;
    }
    // The same archive again is not read again.
    if (_archiveModel->archivePath() != archivePath) {
        _archiveModel->setArchivePath(archivePath);
    }
    _setErrorString(QString());
    return true;
}

bool FTPController::extractArchive(const QString &archivePath, const QString &outputDir)
{
    if (_extracting) {
        _setErrorString(tr("Extraction already in progress"));
        return false;
    }
    if (archivePath.isEmpty()) {
        _setErrorString(tr("No archive path specified"));
        return false;
    }
    const QFileInfo archive(archivePath);
    if (!archive.exists()) {
        _setErrorString(tr("Archive file not found: %1").arg(archivePath));
        return false;
    }
    const QString folder = outputDir.isEmpty() ? archive.absolutePath() : outputDir;
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        _setErrorString(tr("Could not create output directory: %1").arg(folder));
        return false;
    }
    _extractionOutputDir = folder;
    if (!_extractionJob) {
        _extractionJob = new ZVRCompressionJob(this);
        connect(_extractionJob, &ZVRCompressionJob::progressChanged, this, &FTPController::_handleExtractionProgress);
        connect(_extractionJob, &ZVRCompressionJob::finished, this, &FTPController::_handleExtractionFinished);
    }
    _extracting = true;
    _extractionProgress = 0.0f;
    emit extractingChanged();
    emit extractionProgressChanged();
    // 0: the archive utilities' own cap on what an extraction may write. Links and
    // special files are left out (and said so): archives as people make them carry them.
    _extractionJob->extractArchive(archivePath, folder, 0, ZVRCompression::UnsafeEntries::SkipLinks);
    return true;
}

void FTPController::_handleExtractionProgress(double progress)
{
    const float value = static_cast<float>(progress);
    if (std::fabs(value - _extractionProgress) > kEpsilon) {
        _extractionProgress = value;
        emit extractionProgressChanged();
    }
}

void FTPController::_handleExtractionFinished(bool success)
{
    _extracting = false;
    emit extractingChanged();
    if (success) {
        _setErrorString(QString());
        if (!_extractionJob->notice().isEmpty()) {
            AppMessages::showAppMessage(_extractionJob->notice(), QString());
        }
        emit extractionComplete(_extractionOutputDir, QString());
    } else {
        const QString error = _extractionJob->errorString();
        _setErrorString(error);
        emit extractionComplete(QString(), error);
    }
    _extractionProgress = 0.0f;
    emit extractionProgressChanged();
}

void FTPController::cancelExtraction()
{
    if (_extractionJob && _extracting) {
        _extractionJob->cancel();
    }
}

#include "moc_FTPController.cpp"
