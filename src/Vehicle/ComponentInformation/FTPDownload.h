#pragma once

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

#include "FTPManager.h"
#include "FTPRequestChannel.h"
#include "MavlinkFTP.h"

// One file fetched from the vehicle: open, burst reads, the gaps lost on the way fetched
// again (by bursts while the vehicle bursts, else block by block), the session ended. Each
// started download ends with exactly one complete().
class FTPDownload : public QObject
{
    Q_OBJECT

public:
    FTPDownload(FTPRequestChannel *channel, QObject *parent);

    // As FTPManager::download.
    bool start(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
               bool checkSize, FTPManager::OpenRetry openRetry);
    void cancel();
    // The session the last download opened; 0 before its open is answered (0 is also a
    // session id a vehicle may give).
    uint8_t sessionId() const { return _state.sessionId; }

signals:
    // As FTPManager::downloadComplete.
    void complete(const QString &file, const QString &errorMsg, MavlinkFTP::ErrorCode_t nakCode);
    void progress(float value);

private:
    struct DownloadState
    {
        uint8_t sessionId = 0;
        // The vehicle answered the open: sessionId holds a session, whatever its number.
        bool sessionOpen = false;
        uint32_t expectedOffset = 0;
        uint32_t bytesWritten = 0;
        QList<FTPManager::MissingData> rgMissingData;
        QString fullPathOnVehicle;
        QDir toDir;
        QString fileName;
        uint32_t fileSize = 0;
        // Written under a temporary name, renamed once complete and checked: a download cut
        // short never leaves a file that looks whole. Null when no file is being written.
        std::unique_ptr<QSaveFile> file;
        int retryCount = 0;
        bool checkSize = true;
        FTPManager::OpenRetry openRetry = FTPManager::OpenRetry::Repeat;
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
    void _fillMissingBlocksTimeout();
    bool _writeDownloadData(const MavlinkFTP::Request &reply, uint32_t size);
    // A burst packet that reaches past the length the vehicle reported, when the size is not
    // checked: what lies within it is kept and the burst is left there.
    void _burstPastReportedLength(const MavlinkFTP::Request &reply);
    void _downloadProgress();
    void _downloadCompleteNoError();
    // Ends the session of a download that failed or was cancelled.
    FTPRequestChannel::Step _terminateSessionStep();
    void _terminateSessionBegin();
    void _terminateSessionAckOrNak(const MavlinkFTP::Request &reply);
    void _terminateSessionTimeout();
    void _downloadFailedComplete();
    void _cancelDownloadComplete();
    void _downloadFailed(const QString &message, MavlinkFTP::ErrorCode_t nakCode = MavlinkFTP::kErrNone);
    void _downloadComplete(const QString &message, MavlinkFTP::ErrorCode_t nakCode = MavlinkFTP::kErrNone);

    FTPRequestChannel *_channel = nullptr;
    DownloadState _state;
};
