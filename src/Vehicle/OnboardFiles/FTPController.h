#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include "FTPDirectoryEntryModel.h"

class FTPManager;
class Vehicle;
class ZVRArchiveModel;
class ZVRCompressionJob;

Q_MOC_INCLUDE("Vehicle.h")
Q_MOC_INCLUDE("ZVRArchiveModel.h")

// Browses the active vehicle's files over MAVLink FTP for a page: list and navigate,
// download under a safe local name, upload, delete a file or a whole folder (walked first,
// within limits), and browse or extract downloaded archives. One vehicle operation at a
// time; every start returns at once, refusals say why in errorString.
class FTPController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool listInProgress READ listInProgress NOTIFY activeOperationChanged)
    Q_PROPERTY(bool downloadInProgress READ downloadInProgress NOTIFY activeOperationChanged)
    Q_PROPERTY(bool uploadInProgress READ uploadInProgress NOTIFY activeOperationChanged)
    Q_PROPERTY(bool deleteInProgress READ deleteInProgress NOTIFY activeOperationChanged)
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY currentPathChanged)
    Q_PROPERTY(QStringList directoryEntries READ directoryEntries NOTIFY directoryEntriesChanged)
    Q_PROPERTY(FTPDirectoryEntryModel *directoryEntryModel READ directoryEntryModel CONSTANT)
    Q_PROPERTY(bool canCdUp READ canCdUp NOTIFY currentPathChanged)
    Q_PROPERTY(QString lastDownloadFile READ lastDownloadFile NOTIFY lastDownloadFileChanged)
    Q_PROPERTY(QString lastUploadTarget READ lastUploadTarget NOTIFY lastUploadTargetChanged)
    Q_PROPERTY(bool lastDownloadIsArchive READ lastDownloadIsArchive NOTIFY lastDownloadFileChanged)
    Q_PROPERTY(bool extracting READ extracting NOTIFY extractingChanged)
    Q_PROPERTY(float extractionProgress READ extractionProgress NOTIFY extractionProgressChanged)
    Q_PROPERTY(ZVRArchiveModel *archiveModel READ archiveModel CONSTANT)
    Q_PROPERTY(bool deleteManifestReady READ deleteManifestReady NOTIFY deleteManifestReadyChanged)
    Q_PROPERTY(int deleteManifestFileCount READ deleteManifestFileCount NOTIFY deleteManifestReadyChanged)
    Q_PROPERTY(int deleteManifestDirCount READ deleteManifestDirCount NOTIFY deleteManifestReadyChanged)
    Q_PROPERTY(qint64 deleteManifestTotalBytes READ deleteManifestTotalBytes NOTIFY deleteManifestReadyChanged)
    Q_PROPERTY(int deleteStepsDone READ deleteStepsDone NOTIFY deleteProgressChanged)
    Q_PROPERTY(int deleteStepsTotal READ deleteStepsTotal NOTIFY deleteProgressChanged)

public:
    enum Operation {
        OperationNone = 0,
        OperationList,
        OperationDownload,
        OperationUpload,
        OperationDelete,
        OperationEnumerateDelete,
        OperationExecuteDelete,
    };

    explicit FTPController(QObject *parent = nullptr);
    ~FTPController() override;

    bool busy() const { return _busy; }
    bool listInProgress() const { return _activeOperation == OperationList; }
    bool downloadInProgress() const { return _activeOperation == OperationDownload; }
    bool uploadInProgress() const { return _activeOperation == OperationUpload; }
    bool deleteInProgress() const { return _activeOperation == OperationDelete; }
    float progress() const { return _progress; }
    QString errorString() const { return _errorString; }
    QString currentPath() const { return _currentPath; }
    QStringList directoryEntries() const { return _directoryEntries; }
    FTPDirectoryEntryModel *directoryEntryModel() const { return _directoryEntryModel; }
    bool canCdUp() const;
    QString lastDownloadFile() const { return _lastDownloadFile; }
    QString lastUploadTarget() const { return _lastUploadTarget; }
    bool lastDownloadIsArchive() const { return _lastDownloadIsArchive; }
    bool extracting() const { return _extracting; }
    float extractionProgress() const { return _extractionProgress; }
    ZVRArchiveModel *archiveModel() const { return _archiveModel; }
    bool deleteManifestReady() const { return _deleteManifestReady; }
    int deleteManifestFileCount() const { return static_cast<int>(_deleteManifestFiles.count()); }
    int deleteManifestDirCount() const { return static_cast<int>(_deleteManifestDirs.count()); }
    qint64 deleteManifestTotalBytes() const { return _deleteManifestTotalBytes; }
    int deleteStepsDone() const { return _deleteStepsDone; }
    int deleteStepsTotal() const { return _deleteStepsTotal; }

    Q_INVOKABLE bool listDirectory(const QString &uri, int componentId = 1);
    Q_INVOKABLE bool downloadFile(const QString &uri, const QString &localDir, const QString &fileName = QString(),
                                  int componentId = 1);
    Q_INVOKABLE bool uploadFile(const QString &localFile, const QString &uri, int componentId = 1);
    Q_INVOKABLE bool deleteFile(const QString &uri, int componentId = 1);
    Q_INVOKABLE void cancelActiveOperation();
    Q_INVOKABLE bool cd(const QString &name);
    Q_INVOKABLE bool cdUp();
    Q_INVOKABLE bool refresh();
    Q_INVOKABLE bool downloadEntry(const QString &name, const QString &localDir);
    Q_INVOKABLE bool hasFileEntry(const QString &name) const;
    Q_INVOKABLE static QString sanitizeLocalFileName(const QString &fileName);
    // True for a bare file name from a vehicle's listing that may name a local file as it is.
    Q_INVOKABLE static bool isPlainFileName(const QString &name) { return _isSafeEntryName(name); }
    Q_INVOKABLE static QString describeFtpError(const QString &rawError);
    Q_INVOKABLE bool browseArchive(const QString &archivePath);
    Q_INVOKABLE bool extractArchive(const QString &archivePath, const QString &outputDir = QString());
    Q_INVOKABLE void cancelExtraction();
    Q_INVOKABLE bool enumerateForDelete(const QString &path);
    Q_INVOKABLE bool executeDelete();
    Q_INVOKABLE void abortDelete();

    // Whether a local file is an archive that can be browsed and extracted (a single
    // compressed file is not).
    static bool isArchive(const QString &path);

    static constexpr int kMaxDeleteDepth = 8;
    static constexpr int kMaxDeleteEntries = 500;
    static constexpr int kMaxDeleteDirs = 100;

signals:
    void busyChanged();
    void activeOperationChanged();
    void progressChanged();
    void errorStringChanged();
    void currentPathChanged();
    void directoryEntriesChanged();
    void lastDownloadFileChanged();
    void lastUploadTargetChanged();
    void downloadComplete(const QString &filePath, const QString &error);
    void uploadComplete(const QString &remotePath, const QString &error);
    void deleteComplete(const QString &remotePath, const QString &error);
    void extractingChanged();
    void extractionProgressChanged();
    void extractionComplete(const QString &outputDir, const QString &error);
    void deleteManifestReadyChanged();
    void deleteProgressChanged();
    void recursiveDeleteComplete(int filesDeleted, int dirsDeleted, const QString &errorMsg);

private slots:
    void _setActiveVehicle(Vehicle *vehicle);
    void _handleDownloadComplete(const QString &filePath, const QString &error);
    void _handleUploadComplete(const QString &remotePath, const QString &error);
    void _handleDirectoryComplete(const QStringList &entries, const QString &error);
    void _handleDeleteComplete(const QString &remotePath, const QString &error);
    void _handleRemoveDirectoryComplete(const QString &path, const QString &error);
    void _handleCommandProgress(float value);
    void _handleExtractionProgress(double progress);
    void _handleExtractionFinished(bool success);

private:
    struct EnumerateItem
    {
        QString path;
        int depth = 0;
    };

    void _setErrorString(const QString &error);
    bool _verifyVehicleAvailable(const QString &operation);
    bool _busyRefusal();
    // Sets the error (when given), emits the completion with no path and the error; false.
    bool _refuseStart(void (FTPController::*completion)(const QString &, const QString &), const QString &error);
    void _startOperation(Operation operation);
    void _endOperation();
    void _setBusy(bool busy);
    void _setDirectoryEntries(const QStringList &entries);
    static QString _normalizePath(const QString &path);
    static bool _isSafeEntryName(const QString &name);
    static QString _joinPath(const QString &directory, const QString &name);
    static uint8_t _componentId(int componentId);

    bool _verifyDeletablePath(const QString &path);
    bool _enumerateNextDirectory();
    void _handleEnumerateComplete(const QStringList &entries, const QString &error);
    void _failEnumerate(const QString &error);
    void _deleteNextStep();
    void _finishRecursiveDelete(const QString &error);
    void _clearDeleteManifest();

    QPointer<Vehicle> _vehicle;
    QPointer<FTPManager> _ftpManager;
    QList<QMetaObject::Connection> _ftpConnections;
    Operation _activeOperation = OperationNone;
    bool _busy = false;
    float _progress = 0.0f;
    QString _errorString;
    QString _currentPath;
    uint8_t _currentComponentId = 1;
    QString _pendingPath;
    uint8_t _pendingComponentId = 1;
    QStringList _directoryEntries;
    FTPDirectoryEntryModel *_directoryEntryModel = nullptr;
    QString _lastDownloadFile;
    QString _lastUploadTarget;
    bool _lastDownloadIsArchive = false;

    bool _extracting = false;
    float _extractionProgress = 0.0f;
    QString _extractionOutputDir;
    ZVRArchiveModel *_archiveModel = nullptr;
    ZVRCompressionJob *_extractionJob = nullptr;

    QStringList _deleteManifestFiles;
    QStringList _deleteManifestDirs; // children ahead of parents, the root last
    qint64 _deleteManifestTotalBytes = 0;
    bool _deleteManifestReady = false;
    QString _deleteRootPath;
    uint8_t _deleteComponentId = 1;
    bool _deleteAbortRequested = false;
    QList<EnumerateItem> _enumerateQueue; // a stack
    QSet<QString> _enumerateVisited;
    QString _enumerateCurrentPath;
    int _enumerateCurrentDepth = 0;
    int _enumerateEntryCount = 0;
    int _deleteFileIndex = 0;
    int _deleteDirIndex = 0;
    int _deleteFilesDone = 0;
    int _deleteDirsDone = 0;
    int _deleteStepsDone = 0;
    int _deleteStepsTotal = 0;
};
