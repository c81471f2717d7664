#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

#include "MavlinkFTP.h"

class Vehicle;

// The vehicle's MAVLink FTP client. File transfers are not built yet: every operation
// is refused, so callers take their fallback at once.
class FTPManager : public QObject
{
    Q_OBJECT

public:
    explicit FTPManager(Vehicle *vehicle);
    ~FTPManager() override = default;

    // True when the download started; it then ends with downloadComplete.
    virtual bool download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                  bool checkSize = true);

signals:
    // file: absolute local path; errorMsg empty on success. errorMsg is for people and may be
    // translated: callers decide by nakCode, the code of the vehicle's NAK that ended the
    // download (kErrNone on success and for failures on this side, such as no answer).
    void downloadComplete(const QString &file, const QString &errorMsg, MavlinkFTP::ErrorCode_t nakCode);
    // Fraction of the file received so far, 0 to 1.
    void commandProgress(float value);

private:
    Vehicle *_vehicle = nullptr;
};
