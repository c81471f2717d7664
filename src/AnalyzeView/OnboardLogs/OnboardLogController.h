#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQmlIntegration/QtQmlIntegration>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "QmlObjectListModel.h"

class OnboardLogDownloadData;
class Vehicle;
class ZVROnboardLogEntry;

Q_MOC_INCLUDE("Vehicle.h")

// Lists, downloads and erases the active vehicle's onboard logs over the MAVLink log
// messages. One listing or one download at a time; each is driven by the vehicle's
// LOG_ENTRY and LOG_DATA and by one repeating timer that re-requests what is missing.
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
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void selectAll(bool select);
    Q_INVOKABLE void toggleSortByDate();
    Q_INVOKABLE bool compressLogFile(const QString &logPath);
    Q_INVOKABLE void cancelCompression() {}

    // The local file name of a log: "log_<id>_<date>.<ext>", without a duplicate suffix.
    static QString logFileName(uint id, const QDateTime &time, const QString &extension);
    // `dir` + `fileName`, or the first "<base>_<n>.<ext>" in `dir` that does not exist yet.
    static QString uniqueFilePath(const QString &dir, const QString &fileName);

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
    void _clearSelection();
    void _cancelSelection();
    void _sortEntriesByTimestamp();
    void _clearModel();
    QString _logExtension() const;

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
    uint _logIdOffset = 0;
    int _retryCount = 0;
    bool _requestingLogEntries = false;
    bool _downloadingLogs = false;
    bool _sortAscending = false;
    bool _compressLogs = false;
    Transport _transport = Transport::Messages;
};
