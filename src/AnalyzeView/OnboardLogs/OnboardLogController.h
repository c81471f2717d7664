#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "QmlObjectListModel.h"

class OnboardLogDownloadData;
class Vehicle;
class ZVROnboardLogEntry;

Q_MOC_INCLUDE("Vehicle.h")

// Lists, downloads and erases the active vehicle's onboard logs, over MAVLink FTP when the
// vehicle offers it and over the MAVLink log messages otherwise. One listing, download or
// erase at a time. The log messages are driven by the vehicle's LOG_ENTRY and LOG_DATA and
// by one repeating timer that re-requests what is missing; FTP by the FTP manager's
// completion signals, one directory, file or delete after the other.
class OnboardLogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QmlObjectListModel *model READ model CONSTANT)
    Q_PROPERTY(bool requestingList READ requestingList NOTIFY requestingListChanged)
    Q_PROPERTY(bool downloadingLogs READ downloadingLogs NOTIFY downloadingLogsChanged)
    Q_PROPERTY(bool allLogsSelected READ allLogsSelected NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(bool compressLogs READ compressLogs WRITE setCompressLogs NOTIFY compressLogsChanged)
    Q_PROPERTY(bool compressing READ compressing NOTIFY compressingChanged)
    Q_PROPERTY(float compressionProgress READ compressionProgress NOTIFY compressionProgressChanged)
    Q_PROPERTY(QString transport READ transport NOTIFY transportChanged)

public:
    enum class Transport { Messages = 0, Ftp = 1 };

    // Waits of the log messages; tests shorten them.
    struct Timings
    {
        int listTimeoutMs = 5000;
        int retryTimeoutMs = 500;
    };

    explicit OnboardLogController(QObject *parent = nullptr);
    ~OnboardLogController() override;

    static void registerQmlType();

    QmlObjectListModel *model() const { return _logEntriesModel; }
    bool requestingList() const { return _requestingLogEntries; }
    bool downloadingLogs() const { return _downloadingLogs; }
    bool allLogsSelected() const;
    int selectedCount() const;
    bool sortAscending() const { return _sortAscending; }
    void setSortAscending(bool ascending);
    bool compressLogs() const { return _compressLogs; }
    void setCompressLogs(bool compress);
    bool compressing() const { return false; }
    float compressionProgress() const { return 0.0f; }
    QString transport() const { return _transport == Transport::Ftp ? QStringLiteral("ftp") : QStringLiteral("messages"); }

    void setTimings(const Timings &timings) { _timings = timings; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void download(const QString &path = QString());
    Q_INVOKABLE void eraseAll();
    Q_INVOKABLE void eraseSelected();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void selectAll(bool select);
    Q_INVOKABLE void toggleSortByDate();
    Q_INVOKABLE bool compressLogFile(const QString &logPath);
    Q_INVOKABLE void cancelCompression() {}

    // The local file name of a log: "log_<id>_<date>.<ext>", without a duplicate suffix.
    static QString logFileName(uint id, const QDateTime &time, const QString &extension);
    // `dir` + `fileName`, or the first "<base>_<n>.<ext>" in `dir` that does not exist yet.
    static QString uniqueFilePath(const QString &dir, const QString &fileName);
    // Where a log is written until it is whole: `path` + ".part".
    static QString partialFilePath(const QString &path);
    // Removes the partial files of downloads that an earlier run left unfinished (a crash, a
    // kill): they are never whole. Returns how many were removed.
    static int removeUnfinishedDownloads();

    // A log file found in an FTP directory listing.
    struct FtpLogFile
    {
        QString name;    // the local file name: the last part of the vehicle's path
        QString ftpPath; // the path on the vehicle
        uint size = 0;
        QDateTime time;  // UTC; invalid when neither the listing nor the folder tells it
    };
    // The ".ulg" and ".bin" files of one listing of `root` (or of its subdirectory `subdir`,
    // a date folder "yyyy-MM-dd"); every other line is skipped.
    static QList<FtpLogFile> parseFtpLogListing(const QStringList &dirList, const QString &root, const QString &subdir);

signals:
    void requestingListChanged();
    void downloadingLogsChanged();
    void transportChanged();
    void selectionChanged();
    void compressLogsChanged();
    void sortAscendingChanged();
    void compressingChanged();
    void compressionProgressChanged();
    void compressionComplete(const QString &outputPath, const QString &error);

private slots:
    void _setActiveVehicle(Vehicle *vehicle);
    void _logEntry(uint32_t time_utc, uint32_t size, uint16_t id, uint16_t num_logs, uint16_t last_log_num);
    void _logData(uint32_t ofs, uint16_t id, uint8_t count, const uint8_t *data);
    void _processDownload();
    void _ftpListDirComplete(const QStringList &dirList, const QString &errorMsg);
    void _ftpDownloadComplete(const QString &file, const QString &errorMsg);
    void _ftpDownloadProgress(float value);
    void _ftpDeleteComplete(const QString &file, const QString &errorMsg);

private:
    bool _busy() const { return _requestingLogEntries || _downloadingLogs; }
    void _setRequestingList(bool active);
    void _setDownloadingLogs(bool active);
    void _findMissingEntries();
    void _findMissingData();
    void _downloadToDirectory(const QString &dir);
    void _downloadNextLog();
    bool _prepareLogDownload();
    bool _isLogComplete() const;
    void _updateDownloadRate();
    void _finishLog();
    void _dropDownload(bool removeFile);
    bool _moveIntoPlace(const QString &partialPath, const QString &fileName);
    void _clearSelection();
    void _cancelSelection();
    void _sortEntriesByTimestamp();
    void _clearModel();
    // The entries of the list shown, all children of one object that goes with the list:
    // deleted one by one, each searched and moved the parent's list of children, and a
    // vehicle listing 65535 logs held the GUI thread for seconds whenever the list was cleared.
    QObject *_entryParent();
    QObject *_entryOwner = nullptr;
    QString _logExtension() const;

    enum class FtpListPhase { Idle = 0, ListingRoot = 1, ListingSubdirs = 2 };
    void _setTransport(Transport transport);
    void _resetFtpState();
    void _ftpStartListing();
    void _ftpListRoot();
    void _ftpListNextSubdir();
    int _ftpParseListing(const QStringList &dirList, const QString &subdir);
    void _ftpFallbackToMessages();
    void _ftpDownloadToDirectory(const QString &path);
    void _ftpDownloadEntry(ZVROnboardLogEntry *entry);
    void _ftpDownloadQueueNext();
    void _ftpDeleteNext();
    void _ftpCancel();

    void _requestLogList(uint32_t start, uint32_t end);
    void _requestLogData(uint32_t id, uint32_t offset, uint32_t count, int retryCount);
    void _requestLogEnd();
    bool _send(const char *what, const std::function<void(uint8_t sysId, uint8_t channel, mavlink_message_t *msg)> &pack);

    QmlObjectListModel *_logEntriesModel = nullptr;
    QTimer *_timer = nullptr;
    QPointer<Vehicle> _vehicle;
    std::unique_ptr<OnboardLogDownloadData> _downloadData;
    QString _downloadPath;
    Timings _timings;
    uint _logIdOffset = 0; // added to an entry's id on the wire: 1 for ArduPilot
    int _retryCount = 0;
    bool _requestingLogEntries = false;
    bool _downloadingLogs = false;
    bool _sortAscending = false;
    bool _compressLogs = false;
    Transport _transport = Transport::Messages;

    bool _ftpDisabled = false;
    FtpListPhase _ftpListPhase = FtpListPhase::Idle;
    QString _ftpRootPath;
    bool _ftpRootFallbackTried = false;
    QStringList _ftpPendingSubdirs;
    uint _ftpNextLogId = 0;
    QList<ZVROnboardLogEntry *> _ftpDownloadQueue;
    QList<ZVROnboardLogEntry *> _ftpEraseQueue;
    bool _ftpErasing = false;
    ZVROnboardLogEntry *_ftpCurrentEntry = nullptr;
    bool _ftpDownloadFailed = false;
    QElapsedTimer _ftpProgressTimer;
    quint64 _ftpProgressBytes = 0;
    double _ftpRate = 0.0;
};
