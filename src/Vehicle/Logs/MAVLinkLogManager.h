#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include "ZVRLoggingCategory.h"

class MAVLinkLogFiles;
class MAVLinkLogProcessor;
class QmlObjectListModel;
class QNetworkAccessManager;
class VehicleServiceHost;

Q_DECLARE_LOGGING_CATEGORY(MAVLinkLogManagerLog)

// Records a PX4 vehicle's ULog streamed over MAVLink into the "Logs" folder of the save
// path, keeps the list of the recorded files, and uploads selected files to a log review
// server. One per vehicle; other firmware only gets the list. The vehicle feeds it its arming,
// the streamed data and the logging commands' results (streamsLogs()).
class MAVLinkLogManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QString emailAddress READ emailAddress WRITE setEmailAddress NOTIFY emailAddressChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString uploadURL READ uploadURL WRITE setUploadURL NOTIFY uploadURLChanged)
    Q_PROPERTY(QString feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(QString videoURL READ videoURL WRITE setVideoURL NOTIFY videoURLChanged)
    Q_PROPERTY(bool enableAutoUpload READ enableAutoUpload WRITE setEnableAutoUpload NOTIFY enableAutoUploadChanged)
    Q_PROPERTY(bool enableAutoStart READ enableAutoStart WRITE setEnableAutoStart NOTIFY enableAutoStartChanged)
    Q_PROPERTY(bool deleteAfterUpload READ deleteAfterUpload WRITE setDeleteAfterUpload NOTIFY deleteAfterUploadChanged)
    Q_PROPERTY(bool publicLog READ publicLog WRITE setPublicLog NOTIFY publicLogChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    Q_PROPERTY(bool logRunning READ logRunning NOTIFY logRunningChanged)
    Q_PROPERTY(bool canStartLog READ canStartLog NOTIFY canStartLogChanged)
    Q_PROPERTY(QmlObjectListModel *logFiles READ logFiles NOTIFY logFilesChanged)
    Q_PROPERTY(int windSpeed READ windSpeed WRITE setWindSpeed NOTIFY windSpeedChanged)
    Q_PROPERTY(QString rating READ rating WRITE setRating NOTIFY ratingChanged)

public:
    explicit MAVLinkLogManager(VehicleServiceHost *vehicle, QObject *parent = nullptr);
    ~MAVLinkLogManager() override;

    static const QString kDefaultUploadURL;
    static const QString kSettingsGroup;

    QString emailAddress() const { return _emailAddress; }
    QString description() const { return _description; }
    QString uploadURL() const { return _uploadURL; }
    QString feedback() const { return _feedback; }
    QString videoURL() const { return _videoURL; }
    bool enableAutoUpload() const { return _enableAutoUpload; }
    bool enableAutoStart() const { return _enableAutoStart; }
    bool deleteAfterUpload() const { return _deleteAfterUpload; }
    bool publicLog() const { return _publicLog; }
    bool uploading() const { return _currentLogfile != nullptr; }
    bool logRunning() const { return _logRunning; }
    bool canStartLog() const { return !_loggingDenied; }
    QmlObjectListModel *logFiles() const { return _logFiles; }
    int windSpeed() const { return _windSpeed; }
    QString rating() const { return _rating; }
    QString logDirectory() const { return _logPath; }
    // A PX4 vehicle with a log folder: only then does the vehicle connect the slots below.
    bool streamsLogs() const { return _streamsLogs; }

    void setEmailAddress(const QString &email);
    void setDescription(const QString &description);
    void setUploadURL(const QString &url);
    void setFeedback(const QString &feedback);
    void setVideoURL(const QString &url);
    void setEnableAutoUpload(bool enable);
    void setEnableAutoStart(bool enable);
    void setDeleteAfterUpload(bool enable);
    void setPublicLog(bool publicLog);
    void setWindSpeed(int speed);
    void setRating(const QString &rating);

    Q_INVOKABLE void cancelUpload();
    Q_INVOKABLE void deleteLog();
    Q_INVOKABLE void startLogging();
    Q_INVOKABLE void stopLogging();
    Q_INVOKABLE void uploadLog();

signals:
    void abortUpload();
    void canStartLogChanged();
    void deleteAfterUploadChanged();
    void descriptionChanged();
    void emailAddressChanged();
    void enableAutoStartChanged();
    void enableAutoUploadChanged();
    void failed();
    void feedbackChanged();
    void logFilesChanged();
    void logRunningChanged();
    void publicLogChanged();
    void ratingChanged();
    void readyRead(const QByteArray &data);
    void selectedCountChanged();
    void succeed();
    void uploadingChanged();
    void uploadURLChanged();
    void videoURLChanged();
    void windSpeedChanged();

public slots:
    void mavlinkLogData(uint8_t target_system, uint8_t target_component, uint16_t sequence, uint8_t first_message,
                        const QByteArray &data, bool acked);
    void vehicleArmedChanged(bool armed);
    void mavCommandResult(int vehicleId, int component, int command, int result, int failureCode);

private slots:
    void _uploadFinished();
    void _uploadProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    bool _createNewLog();
    void _discardLog();
    void _deleteLog(MAVLinkLogFiles *log);
    int _getFirstSelected() const;
    void _insertNewLog(MAVLinkLogFiles *log);
    QString _makeFilename(const QString &baseName) const;
    bool _sendLog(const QString &logFile);
    bool _processUploadResponse(int status, const QByteArray &data);
    void _sendLoggingCommand(int command);
    void _writeSetting(const char *key, const QVariant &value);

    VehicleServiceHost *_vehicle = nullptr;
    QNetworkAccessManager *_networkManager = nullptr;
    QmlObjectListModel *_logFiles = nullptr;
    std::unique_ptr<MAVLinkLogProcessor> _logProcessor;
    MAVLinkLogFiles *_currentLogfile = nullptr;
    QString _logPath;
    QString _emailAddress;
    QString _description;
    QString _uploadURL;
    QString _feedback;
    QString _videoURL;
    QString _rating;
    int _windSpeed = -1;
    bool _enableAutoUpload = true;
    bool _enableAutoStart = false;
    bool _deleteAfterUpload = false;
    bool _publicLog = false;
    bool _loggingDisabled = false;
    bool _loggingDenied = false;
    // Off while the constructor reads the settings: writing each value back would sync the
    // settings file several times for every vehicle that connects.
    bool _writeSettings = false;
    bool _logRunning = false;
    bool _streamsLogs = false;

    static constexpr const char *kUlogExtension = ".ulg";
};
