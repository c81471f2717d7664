#pragma once

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "FTPRequestChannel.h"
#include "MavlinkFTP.h"

// One file written to the vehicle: create, the writes block by block, the session ended
// (also after a failure or a cancel, since the vehicle keeps it open otherwise). Each
// started upload ends with exactly one complete().
class FTPUpload : public QObject
{
    Q_OBJECT

public:
    FTPUpload(FTPRequestChannel *channel, QObject *parent);

    // As FTPManager::upload.
    bool start(uint8_t toCompId, const QString &toURI, const QString &fromFile);
    void cancel();

signals:
    // As FTPManager::uploadComplete.
    void complete(const QString &file, const QString &errorMsg);
    void progress(float value);

private:
    struct UploadState
    {
        uint8_t sessionId = 0;
        // The vehicle answered the create: sessionId holds a session, whatever its number.
        bool sessionOpen = false;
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

    void _createFileBegin();
    void _createFileWorker(bool firstRequest);
    void _createFileAckOrNak(const MavlinkFTP::Request &reply);
    void _createFileTimeout();
    void _writeFileBegin();
    void _writeFileWorker(bool firstRequest);
    void _writeFileAckOrNak(const MavlinkFTP::Request &reply);
    void _writeFileTimeout();
    void _uploadFinishBegin();
    // Ends the session of an upload that failed or was cancelled.
    FTPRequestChannel::Step _terminateSessionStep();
    void _terminateUploadSessionBegin();
    void _terminateUploadSessionAckOrNak(const MavlinkFTP::Request &reply);
    void _terminateUploadSessionTimeout();
    void _uploadFailed(const QString &message);
    // By value: the message may be the record's own, which completing clears.
    void _uploadComplete(QString message);
    QString _uploadText(const QString &what) const;
    void _resetUploadState();

    FTPRequestChannel *_channel = nullptr;
    UploadState _state;
};
