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

class Vehicle;

// The vehicle's MAVLink FTP client: download, upload, list, delete a file, remove a
// directory. One operation at a time; each started one ends with exactly one completion
// signal. An operation is a list of steps, each a request with its reply check and its
// timeout; at most one request is outstanding.
class FTPManager : public QObject
{
    Q_OBJECT

public:
    // Where requests go when there is no vehicle (tests, benchmarks): `send` returns false
    // when nothing could be sent (no link).
    struct Endpoint
    {
        uint8_t vehicleId = 1;
        uint8_t gcsSystemId = 255;
        std::function<bool(uint8_t targetComponent, const MavlinkFTP::Request &request)> send;
    };

    explicit FTPManager(Vehicle *vehicle);
    FTPManager(const Endpoint &endpoint, QObject *parent);
    ~FTPManager() override = default;

    // How long each request waits for its ACK or NAK, and how often it is sent again. Once a
    // reply has been timed, the wait follows the smoothed round trip (as TCP's retransmission
    // timeout does), kept between the floor and the ceiling and doubled for each repeat, three
    // times at most.
    struct Timings
    {
        std::chrono::milliseconds ackTimeout{1000}; // until a round trip has been measured
        std::chrono::milliseconds minAckTimeout{100}; // never above ackTimeout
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

private slots:
    void _ackOrNakTimeout();

private:
    enum class Operation { None, Download, Upload, List, Delete, RemoveDirectory };

    using Begin = void (FTPManager::*)();
    using AckOrNak = void (FTPManager::*)(const MavlinkFTP::Request &);
    using Timeout = void (FTPManager::*)();
    struct OperationStep
    {
        Begin begin = nullptr;
        AckOrNak ackOrNak = nullptr;
        Timeout timeout = nullptr;
    };

    struct DownloadState
    {
        uint8_t sessionId = 0;
        uint32_t expectedOffset = 0;
        uint32_t bytesWritten = 0;
        QList<MissingData> rgMissingData;
        QString fullPathOnVehicle;
        QDir toDir;
        QString fileName;
        uint32_t fileSize = 0;
        QFile file;
        int retryCount = 0;
        bool checkSize = true;
        OpenRetry openRetry = OpenRetry::Repeat;
        // The vehicle refused burst reads: gaps are fetched with single reads.
        bool burstUnsupported = false;
        // The outstanding refill request is a single read, not a burst.
        bool refillReading = false;
        // Where the running refill burst started, and whether it has brought anything new.
        uint32_t burstOffset = 0;
        bool burstProgress = false;
        QString failureMessage;
        MavlinkFTP::ErrorCode_t failureNakCode = MavlinkFTP::kErrNone;
    };

    struct UploadState
    {
        uint8_t sessionId = 0;
        uint32_t bytesWritten = 0;
        uint32_t fileSize = 0;
        uint32_t lastChunkSize = 0;
        QFile file;
        QString fullPathOnVehicle;
        QString localFilePath;
        int retryCount = 0;
        bool cancelled = false;
        QString failureMessage;
    };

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

    // ---- engine
    bool _busy(const char *refusal) const;
    void _start(Operation operation, const QList<OperationStep> &steps);
    void _runSteps(const QList<OperationStep> &steps);
    void _advance();
    void _resetEngine();
    void _sendRequestExpectAck(MavlinkFTP::Request *request);
    bool _send(const MavlinkFTP::Request &request);
    // First try: the retry count starts again; a repeat: the expected number steps back.
    void _beginAttempt(bool firstRequest, int *retryCount);
    bool _retryBudgetLeft(int *retryCount) const;
    static void _fillPath(MavlinkFTP::Request *request, const QString &path);
    QString _errorMsgFromNak(const MavlinkFTP::Request &nak) const;
    uint8_t _vehicleId() const;
    void _sampleRoundTrip(double msecs);
    void _sendAsRepeat(const std::function<void()> &send);
    uint8_t _gcsSystemId() const;

    // ---- download
    void _openFileROBegin();
    void _openFileROWorker(bool firstRequest);
    void _openFileROAckOrNak(const MavlinkFTP::Request &reply);
    void _openFileROTimeout();
    void _burstReadFileBegin();
    void _burstReadFileWorker(bool firstRequest);
    void _burstReadFileAckOrNak(const MavlinkFTP::Request &reply);
    void _burstReadFileTimeout();
    void _fillMissingBlocksBegin();
    // gap: index in rgMissingData of the range to fetch.
    void _fillMissingBlocksWorker(bool firstRequest, qsizetype gap = 0);
    void _fillMissingBlocksAckOrNak(const MavlinkFTP::Request &reply);
    void _refillBurstAckOrNak(const MavlinkFTP::Request &reply);
    void _refillBurstRetarget(qsizetype gap);
    // Bytes a refill burst streams over rather than asking anew: what arrives in a round trip.
    double _refillSkipBytes() const;
    // Index of the first gap that ends past the offset; 0 when none does.
    qsizetype _gapFrom(uint32_t offset) const;
    void _noteBurstPacket();
    void _fillMissingBlocksTimeout();
    bool _writeDownloadData(const MavlinkFTP::Request &reply, uint32_t size);
    void _downloadProgress();
    // Ends the session of a finished download or upload: this client's own only.
    void _closeSessionBegin();
    // The retry count of the operation under way.
    int &_sessionRetryCount();
    void _closeSessionSend();
    void _closeSessionAckOrNak(const MavlinkFTP::Request &reply);
    void _closeSessionTimeout();
    bool _closingSession() const;
    void _downloadCompleteNoError();
    void _terminateSessionBegin();
    void _terminateSessionAckOrNak(const MavlinkFTP::Request &reply);
    void _terminateSessionTimeout();
    void _downloadFailedComplete();
    void _cancelDownloadComplete();
    void _downloadFailed(const QString &message, MavlinkFTP::ErrorCode_t nakCode = MavlinkFTP::kErrNone);
    // An open given up on may still be answered; the session it opens is then ended.
    void _watchLateOpen();
    // True when the reply belongs to a given-up open or to the end of its session.
    bool _takeLateOpenReply(const MavlinkFTP::Request &reply);
    void _lateOpenTick();
    void _terminateLateSession();
    void _downloadComplete(const QString &message, MavlinkFTP::ErrorCode_t nakCode = MavlinkFTP::kErrNone);

    // ---- upload
    void _createFileBegin();
    void _createFileWorker(bool firstRequest);
    void _createFileAckOrNak(const MavlinkFTP::Request &reply);
    void _createFileTimeout();
    void _writeFileBegin();
    void _writeFileWorker(bool firstRequest);
    void _writeFileAckOrNak(const MavlinkFTP::Request &reply);
    void _writeFileTimeout();
    void _uploadFinishBegin();
    void _terminateUploadSessionBegin();
    void _terminateUploadSessionAckOrNak(const MavlinkFTP::Request &reply);
    void _terminateUploadSessionTimeout();
    void _uploadFailed(const QString &message);
    // By value: the message may be the record's own, which completing clears.
    void _uploadComplete(QString message);
    QString _uploadText(const QString &what) const;
    void _resetUploadState();

    // ---- listing
    void _listDirectoryBegin();
    void _listDirectoryWorker(bool firstRequest);
    void _listDirectoryAckOrNak(const MavlinkFTP::Request &reply);
    void _listDirectoryTimeout();
    void _listDirectoryFinishBegin();
    void _listDirectoryComplete(const QString &message);

    // ---- deletion and directory removal
    DeleteState &_pathState(Operation operation);
    bool _startPathCommand(Operation operation, const char *refusal, uint8_t fromCompId, const QString &fromURI);
    void _pathCommandBegin();
    void _pathCommandAckOrNak(const MavlinkFTP::Request &reply);
    void _pathCommandTimeout();
    QString _pathCommandFailedText() const;
    void _pathCommandFinishBegin();
    void _pathCommandComplete(const QString &message);

    Vehicle *_vehicle = nullptr;
    Endpoint _endpoint;
    uint8_t _ftpCompId = MAV_COMP_ID_AUTOPILOT1;
    QList<OperationStep> _operationSteps;
    Operation _operation = Operation::None;
    DownloadState _downloadState;
    ListDirectoryState _listDirectoryState;
    DeleteState _deleteState;
    DeleteState _removeDirectoryState;
    UploadState _uploadState;
    Timings _timings;
    QTimer _ackOrNakTimeoutTimer;
    int _currentStepIndex = -1;
    uint16_t _expectedIncomingSeqNumber = 0;
    // Round trips: only the first send of a request is timed, since the reply to a repeat
    // cannot tell which send it answers.
    QElapsedTimer _roundTripClock;
    bool _roundTripPending = false;
    uint16_t _roundTripSeq = 0;
    double _smoothedRoundTripMs = -1.0; // -1: nothing measured yet
    double _roundTripVariationMs = 0.0;
    int _backoff = 0; // repeats in a row of the request outstanding
    // Time between the packets of a burst: how many arrive during a round trip.
    QElapsedTimer _burstPacketClock;
    int _burstPacketsSinceRequest = 0;
    double _burstPacketIntervalMs = -1.0;
    bool _retrying = false; // set while a timeout handler runs
    uint8_t _lastOpcode = 0;
    uint32_t _listDirectoryWithTimeSupport = kListWithTimeUntested;

    // The open of a download given up on, watched for a late answer, and the end of the
    // session such an answer opened: sent when no operation holds the sequence numbers.
    // An open given up at its first timeout is still repeated while the client is idle: the
    // vehicle answers a repeat of an open it carried out (its reply lost) with the same
    // reply, which tells the session to end.
    struct LateOpen
    {
        bool watching = false;
        uint16_t openReplySeq = 0;
        QString path;
        int repeats = 0;
        bool terminating = false;
        uint8_t session = 0;
        uint16_t terminateReplySeq = 0;
        int sends = 0;
    };
    LateOpen _lateOpen;
    QTimer _lateOpenTimer;
};
