#pragma once

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <chrono>
#include <functional>

#include <mavlink.h>

#include "MavlinkFTP.h"

class FTPDownload;
class FTPRequestChannel;
class FTPUpload;
class VehicleServiceHost;

// The vehicle's MAVLink FTP client: download, upload, list, delete a file, remove a
// directory. One operation at a time; each started one ends with exactly one completion
// signal. An operation is a list of steps, each a request with its reply check and its
// timeout; at most one request is outstanding.
class FTPManager : public QObject
{
    Q_OBJECT

public:
    explicit FTPManager(VehicleServiceHost *vehicle);
    ~FTPManager() override = default;

    // How long each request waits for its ACK or NAK, and how often it is sent again. Once a
    // reply has been timed, the wait follows the smoothed round trip (as TCP's retransmission
    // timeout does), kept between the floor and the ceiling and doubled for each repeat, three
    // times at most.
    struct Timings
    {
        std::chrono::milliseconds ackTimeout{1000}; // until a round trip has been measured
        // Never above ackTimeout. Low, as a lost packet on a fast link costs this wait and a
        // lossy one loses dozens in a large file; a busy machine's late answer costs a repeat.
        std::chrono::milliseconds minAckTimeout{20};
        std::chrono::milliseconds maxAckTimeout{3000}; // never below ackTimeout
        int maxRetries = 5;
    };
    // Tests shorten the waits; the next request uses them.
    void setTimings(const Timings &timings);
    // The wait for the reply to a new request, as the round trips measured so far give it.
    std::chrono::milliseconds ackTimeout() const;

    // A byte range of the file still to be fetched.
    struct MissingData
    {
        uint32_t offset = 0;
        uint32_t cBytesMissing = 0;
    };
    // The parts of [offset, offset + size) that lie in `missing` (sorted, not overlapping), in
    // order; `missing` loses them. What a received packet adds to a file with gaps.
    static QList<MissingData> takeMissing(QList<MissingData> *missing, uint32_t offset, uint32_t size);

    // What a download does when the vehicle leaves its open unanswered: repeat it as every
    // request is repeated, or give up at the first timeout, for a caller that has another
    // way to the same data and loses less by taking it at once.
    enum class OpenRetry { Repeat, GiveUpAtFirstTimeout };

    // True when the download started; it then ends with downloadComplete. fileName empty:
    // the last part of the vehicle path. checkSize: the bytes received must equal the length
    // the vehicle reported, and data past that length fails the download. An open given up
    // on and answered later has its session ended at once.
    virtual bool download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                          bool checkSize = true, OpenRetry openRetry = OpenRetry::Repeat);
    void cancelDownload();
    bool upload(uint8_t toCompId, const QString &toURI, const QString &fromFile);
    void cancelUpload();
    bool listDirectory(uint8_t fromCompId, const QString &fromURI);
    void cancelListDirectory();
    bool deleteFile(uint8_t fromCompId, const QString &fromURI);
    void cancelDelete();
    bool removeDirectory(uint8_t fromCompId, const QString &fromURI);

    // Every message the vehicle receives; replies of the running operation are taken.
    void _mavlinkMessageReceived(const mavlink_message_t &message);

    // "mftp://[;comp=N]/path" or a plain path -> the path on the vehicle (no doubled slash) and the component.
    static bool parseURI(uint8_t fromCompId, const QString &uri, QString *path, uint8_t *compId);
    // Each zero-terminated string of a listing reply, in order (empty strings included).
    static QStringList listingEntries(const MavlinkFTP::Request &reply);

    static constexpr int kMaxListEntries = 100000;

signals:
    // file: absolute local path; errorMsg empty on success. errorMsg is for people and may be
    // translated: callers decide by nakCode, the code of the vehicle's NAK that ended the
    // download (kErrNone on success and for failures on this side, such as no answer).
    void downloadComplete(const QString &file, const QString &errorMsg, MavlinkFTP::ErrorCode_t nakCode);
    void uploadComplete(const QString &file, const QString &errorMsg);
    void listDirectoryComplete(const QStringList &dirList, const QString &errorMsg);
    void deleteComplete(const QString &file, const QString &errorMsg);
    void removeDirectoryComplete(const QString &path, const QString &errorMsg);
    // Fraction of the file transferred so far, 0 to 1.
    void commandProgress(float value);

private:
    struct ListDirectoryState
    {
        uint32_t expectedOffset = 0;
        QString fullPathOnVehicle;
        QStringList rgDirectoryList;
        int retryCount = 0;
        uint8_t listOpcode = MavlinkFTP::kCmdListDirectory;
        bool fallbackNotDefinitive = false;
    };

    struct DeleteState
    {
        QString fullPathOnVehicle;
        int retryCount = 0;
    };

    enum ListWithTimeSupport : uint32_t { kListWithTimeUntested = 0, kListWithTimeSupported = 1, kListPlain = 2 };


    // ---- listing
    void _listDirectoryBegin();
    void _listDirectoryWorker(bool firstRequest);
    void _listDirectoryAckOrNak(const MavlinkFTP::Request &reply);
    void _listDirectoryTimeout();
    void _listDirectoryFinishBegin();
    void _listDirectoryComplete(const QString &message);

    // ---- deletion and directory removal
    bool _removingDirectory() const;
    DeleteState &_pathState(bool removeDirectory);
    bool _startPathCommand(bool removeDirectory, const char *refusal, uint8_t fromCompId, const QString &fromURI);
    void _pathCommandBegin();
    void _pathCommandAckOrNak(const MavlinkFTP::Request &reply);
    void _pathCommandTimeout();
    QString _pathCommandFailedText() const;
    void _pathCommandFinishBegin();
    void _pathCommandComplete(const QString &message);

    VehicleServiceHost *_vehicle = nullptr;
    // Children: the request plumbing all operations share, and the two transfers.
    FTPRequestChannel *_channel = nullptr;
    FTPDownload *_download = nullptr;
    FTPUpload *_upload = nullptr;
    ListDirectoryState _listDirectoryState;
    DeleteState _deleteState;
    DeleteState _removeDirectoryState;
    uint32_t _listDirectoryWithTimeSupport = kListWithTimeUntested;
};
