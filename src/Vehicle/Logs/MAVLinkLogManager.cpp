#include "MAVLinkLogManager.h"

#include "AppSettings.h"
#include "Fact.h"
#include "MAVLinkLogFiles.h"
#include "MAVLinkLogProcessor.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "VehicleServiceHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <mavlink.h>

ZVR_LOGGING_CATEGORY(MAVLinkLogManagerLog, "Vehicle.MAVLinkLogManager")

const QString MAVLinkLogManager::kDefaultUploadURL = QStringLiteral("https://logs.px4.io/upload");
const QString MAVLinkLogManager::kSettingsGroup = QStringLiteral("MAVLinkLogGroup");

namespace {

const QString kDefaultDescription = QStringLiteral("Zelvaro Session");

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

// Flight logs go out only encrypted; plain http is accepted for this machine alone.
bool uploadUrlAllowed(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https")) {
        return true;
    }
    if (url.scheme() != QLatin1String("http")) {
        return false;
    }
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace

MAVLinkLogManager::MAVLinkLogManager(VehicleServiceHost *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _logFiles(new QmlObjectListModel(this))
{
    _logPath = SettingsManager::instance()->appSettings()->logSavePath();
    qCDebug(MAVLinkLogManagerLog) << this;

    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    setEmailAddress(settings.value(QStringLiteral("Email"), QString()).toString());
    setDescription(settings.value(QStringLiteral("Description"), kDefaultDescription).toString());
    setUploadURL(settings.value(QStringLiteral("LogURL"), kDefaultUploadURL).toString());
    setVideoURL(settings.value(QStringLiteral("VideoURL"), QString()).toString());
    setEnableAutoUpload(settings.value(QStringLiteral("EnableAutoUpload"), true).toBool());
    setEnableAutoStart(settings.value(QStringLiteral("EnableAutoStart"), false).toBool());
    setDeleteAfterUpload(settings.value(QStringLiteral("EnableDelete"), false).toBool());
    setWindSpeed(settings.value(QStringLiteral("WindSpeed"), -1).toInt());
    setRating(settings.value(QStringLiteral("RateKey"), QStringLiteral("notset")).toString());
    setPublicLog(settings.value(QStringLiteral("PublicLog"), true).toBool());
    settings.endGroup();
    _writeSettings = true;

    // Without a save path the folder would be "" and logs would land in "/" or the
    // working folder: streaming stays off instead.
    if (_logPath.isEmpty() || !QDir().mkpath(_logPath)) {
        qCWarning(MAVLinkLogManagerLog) << "Could not create MAVLink log download path:" << _logPath;
        _loggingDisabled = true;
        return;
    }
    const QFileInfoList files = QDir(_logPath).entryInfoList({QStringLiteral("*.ulg")}, QDir::Files);
    for (const QFileInfo &file : files) {
        _insertNewLog(new MAVLinkLogFiles(this, file.filePath()));
    }
    qCDebug(MAVLinkLogManagerLog) << "MAVLink logs directory:" << _logPath;

    if (_vehicle && _vehicle->px4Firmware()) {
        _loggingDenied = false;
        _streamsLogs = true;
        emit canStartLogChanged();
    }
}

MAVLinkLogManager::~MAVLinkLogManager()
{
    // A log still being written is closed, so what was streamed is on disk.
    _logProcessor.reset();
    for (int i = 0; i < _logFiles->count(); ++i) {
        _logFiles->get(i)->deleteLater();
    }
    _logFiles->clear();
    qCDebug(MAVLinkLogManagerLog) << this;
}

// ---- Settings

void MAVLinkLogManager::_writeSetting(const char *key, const QVariant &value)
{
    if (!_writeSettings) {
        return;
    }
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    settings.setValue(QLatin1String(key), value);
}

void MAVLinkLogManager::setEmailAddress(const QString &email)
{
    if (email != _emailAddress) {
        _emailAddress = email;
        _writeSetting("Email", email);
        emit emailAddressChanged();
    }
}

void MAVLinkLogManager::setDescription(const QString &description)
{
    if (description != _description) {
        _description = description;
        _writeSetting("Description", description);
        emit descriptionChanged();
    }
}

void MAVLinkLogManager::setUploadURL(const QString &url)
{
    const QString value = url.isEmpty() ? kDefaultUploadURL : url;
    if (value != _uploadURL) {
        _uploadURL = value;
        _writeSetting("LogURL", value);
        emit uploadURLChanged();
    }
}

void MAVLinkLogManager::setFeedback(const QString &feedback)
{
    if (feedback != _feedback) {
        _feedback = feedback;
        emit feedbackChanged();
    }
}

void MAVLinkLogManager::setVideoURL(const QString &url)
{
    if (url != _videoURL) {
        _videoURL = url;
        _writeSetting("VideoURL", url);
        emit videoURLChanged();
    }
}

void MAVLinkLogManager::setEnableAutoUpload(bool enable)
{
    if (enable != _enableAutoUpload) {
        _enableAutoUpload = enable;
        _writeSetting("EnableAutoUpload", enable);
        emit enableAutoUploadChanged();
    }
}

void MAVLinkLogManager::setEnableAutoStart(bool enable)
{
    if (enable != _enableAutoStart) {
        _enableAutoStart = enable;
        _writeSetting("EnableAutoStart", enable);
        emit enableAutoStartChanged();
    }
}

void MAVLinkLogManager::setDeleteAfterUpload(bool enable)
{
    if (enable != _deleteAfterUpload) {
        _deleteAfterUpload = enable;
        _writeSetting("EnableDelete", enable);
        emit deleteAfterUploadChanged();
    }
}

void MAVLinkLogManager::setPublicLog(bool publicLog)
{
    if (publicLog != _publicLog) {
        _publicLog = publicLog;
        _writeSetting("PublicLog", publicLog);
        emit publicLogChanged();
    }
}

void MAVLinkLogManager::setWindSpeed(int speed)
{
    if (speed != _windSpeed) {
        _windSpeed = speed;
        _writeSetting("WindSpeed", speed);
        emit windSpeedChanged();
    }
}

void MAVLinkLogManager::setRating(const QString &rating)
{
    if (rating != _rating) {
        _rating = rating;
        _writeSetting("RateKey", rating);
        emit ratingChanged();
    }
}

// ---- The list

QString MAVLinkLogManager::_makeFilename(const QString &baseName) const
{
    return _logPath + QLatin1Char('/') + baseName + QLatin1String(kUlogExtension);
}

void MAVLinkLogManager::_insertNewLog(MAVLinkLogFiles *log)
{
    connect(log, &MAVLinkLogFiles::selectedChanged, this, &MAVLinkLogManager::selectedCountChanged);
    for (int i = 0; i < _logFiles->count(); ++i) {
        const auto *other = qobject_cast<const MAVLinkLogFiles *>(_logFiles->get(i));
        if (other && other->name().compare(log->name()) > 0) {
            _logFiles->insert(i, log);
            return;
        }
    }
    _logFiles->append(log);
}

int MAVLinkLogManager::_getFirstSelected() const
{
    for (int i = 0; i < _logFiles->count(); ++i) {
        const auto *log = qobject_cast<const MAVLinkLogFiles *>(_logFiles->get(i));
        if (!log) {
            qCWarning(MAVLinkLogManagerLog) << "Internal error";
            continue;
        }
        if (log->selected()) {
            return i;
        }
    }
    return -1;
}

void MAVLinkLogManager::deleteLog()
{
    for (int index = _getFirstSelected(); index >= 0; index = _getFirstSelected()) {
        _deleteLog(qobject_cast<MAVLinkLogFiles *>(_logFiles->get(index)));
    }
}

void MAVLinkLogManager::_deleteLog(MAVLinkLogFiles *log)
{
    const QString path = _makeFilename(log->name());
    if (QFile::exists(path) && !QFile::remove(path)) {
        qCWarning(MAVLinkLogManagerLog) << "Could not delete MAVLink log file:" << path;
    }
    const QString marker = MAVLinkLogFiles::uploadMarkerPath(path);
    if (QFile::exists(marker)) {
        (void) QFile::remove(marker);
    }
    _logFiles->removeOne(log);
    delete log;
    emit logFilesChanged();
}

// ---- Streaming

void MAVLinkLogManager::startLogging()
{
    if (SettingsManager::instance()->appSettings()->disableAllPersistence()->rawValue().toBool()) {
        return;
    }
    if (!_vehicle || !_vehicle->px4Firmware() || _loggingDenied || _loggingDisabled) {
        return;
    }
    if (!_createNewLog()) {
        return;
    }
    _sendLoggingCommand(MAV_CMD_LOGGING_START);
    _logRunning = true;
    emit logRunningChanged();
}

void MAVLinkLogManager::_sendLoggingCommand(int command)
{
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD(command)).quiet());
}

void MAVLinkLogManager::_discardLog()
{
    if (_logProcessor && _logProcessor->record()) {
        _logProcessor->record()->setWriting(false);
    }
    _logProcessor.reset();
}

bool MAVLinkLogManager::_createNewLog()
{
    _discardLog();
    auto processor = std::make_unique<MAVLinkLogProcessor>();
    const QString path = MAVLinkLogProcessor::logFilePath(_logPath, uint8_t(_vehicle->id()));
    if (!processor->open(path)) {
        qCWarning(MAVLinkLogManagerLog) << "Could not create MAVLink log file:" << path;
        return false;
    }
    auto *log = new MAVLinkLogFiles(this, path, true);
    log->setWriting(true);
    processor->setRecord(log);
    _logProcessor = std::move(processor);
    _insertNewLog(log);
    emit logFilesChanged();
    return true;
}

void MAVLinkLogManager::stopLogging()
{
    if (_vehicle && _vehicle->px4Firmware()) {
        _sendLoggingCommand(MAV_CMD_LOGGING_STOP);
    }
    if (!_logProcessor) {
        return;
    }
    _logProcessor->close();
    if (MAVLinkLogFiles *log = _logProcessor->record()) {
        log->setWriting(false);
        if (_enableAutoUpload) {
            log->setSelected(true);
            if (!uploading()) {
                uploadLog();
            }
        }
    }
    _logProcessor.reset();
    _logRunning = false;
    emit logRunningChanged();
}

void MAVLinkLogManager::vehicleArmedChanged(bool armed)
{
    if (!_vehicle || !_vehicle->px4Firmware()) {
        return;
    }
    if (armed) {
        if (_enableAutoStart) {
            startLogging();
        }
    } else if (_logRunning && _enableAutoStart) {
        stopLogging();
    }
}

void MAVLinkLogManager::mavCommandResult(int vehicleId, int component, int command, int result, int failureCode)
{
    Q_UNUSED(vehicleId);
    Q_UNUSED(component);
    Q_UNUSED(failureCode);
    if ((command != MAV_CMD_LOGGING_START && command != MAV_CMD_LOGGING_STOP) || result == MAV_RESULT_ACCEPTED) {
        return;
    }
    if (command == MAV_CMD_LOGGING_STOP) {
        qCWarning(MAVLinkLogManagerLog) << "Stop MAVLink log command failed.";
        return;
    }
    if (result == MAV_RESULT_DENIED) {
        _loggingDenied = true;
        qCWarning(MAVLinkLogManagerLog) << "Start MAVLink log command denied.";
    } else {
        qCWarning(MAVLinkLogManagerLog) << "Start MAVLink log command failed:" << result;
    }
    if (_logProcessor) {
        _logProcessor->close();
        // An answer lost on the way back must not take data that did arrive with it.
        MAVLinkLogFiles *log = _logProcessor->record();
        if (log && _logProcessor->written() == 0) {
            _logProcessor.reset();
            _deleteLog(log);
        }
        _discardLog();
    }
    _logRunning = false;
    emit logRunningChanged();
}

void MAVLinkLogManager::mavlinkLogData(uint8_t target_system, uint8_t target_component, uint16_t sequence,
                                       uint8_t first_message, const QByteArray &data, bool acked)
{
    Q_UNUSED(target_system);
    Q_UNUSED(target_component);
    Q_UNUSED(acked);
    if (!_logProcessor || !_logProcessor->fileExists() || !_logProcessor->record()) {
        qCDebug(MAVLinkLogManagerLog) << "MAVLink log data received when not expected.";
        return;
    }
    if (_logProcessor->processStreamData(sequence, first_message, data)) {
        return;
    }
    qCWarning(MAVLinkLogManagerLog) << "Error writing MAVLink log file:" << _logProcessor->fileName();
    _discardLog();
    _logRunning = false;
    _sendLoggingCommand(MAV_CMD_LOGGING_STOP);
    emit logRunningChanged();
}

// ---- Upload

void MAVLinkLogManager::uploadLog()
{
    if (_currentLogfile && _currentLogfile->uploading()) {
        _currentLogfile->setUploading(false);
    }
    _currentLogfile = nullptr;
    for (int i = 0; i < _logFiles->count(); ++i) {
        auto *log = qobject_cast<MAVLinkLogFiles *>(_logFiles->get(i));
        if (!log) {
            qCWarning(MAVLinkLogManagerLog) << "Internal error";
            continue;
        }
        if (!log->selected()) {
            continue;
        }
        log->setSelected(false);
        if (log->uploaded() || _emailAddress.isEmpty() || _uploadURL.isEmpty()) {
            continue;
        }
        _currentLogfile = log;
        log->setUploading(true);
        log->setProgress(0.0);
        if (_sendLog(_makeFilename(log->name()))) {
            emit uploadingChanged();
            return;
        }
        // Nothing was posted, so no reply will end this file: it fails here.
        log->setUploading(false);
        _currentLogfile = nullptr;
        emit failed();
    }
    emit uploadingChanged();
}

bool MAVLinkLogManager::_sendLog(const QString &logFile)
{
    QString description = _description;
    if (description.isEmpty()) {
        qCWarning(MAVLinkLogManagerLog) << "Log description missing. Using defaults.";
        description = kDefaultDescription;
    }
    if (_emailAddress.isEmpty()) {
        qCWarning(MAVLinkLogManagerLog) << "User email missing.";
        return false;
    }
    if (_uploadURL.isEmpty()) {
        qCWarning(MAVLinkLogManagerLog) << "Upload URL missing.";
        return false;
    }
    const QUrl url = _uploadURL.contains(QStringLiteral("://")) ? QUrl::fromUserInput(_uploadURL)
                                                                 : QUrl::fromUserInput(QStringLiteral("https://") + _uploadURL);
    if (!uploadUrlAllowed(url)) {
        qCWarning(MAVLinkLogManagerLog) << QStringLiteral("Log Upload Error: %1 status: %2")
                                               .arg(tr("Uploads need an https address: %1").arg(url.toDisplayString()), QString());
        return false;
    }
    if (!QFile::exists(logFile)) {
        qCWarning(MAVLinkLogManagerLog) << "Log file missing:" << logFile;
        return false;
    }
    auto *file = new QFile(logFile, this);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        qCWarning(MAVLinkLogManagerLog) << "Could not open log file:" << logFile;
        return false;
    }

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multiPart->append(textPart(QStringLiteral("email"), _emailAddress));
    multiPart->append(textPart(QStringLiteral("description"), description));
    multiPart->append(textPart(QStringLiteral("source"), QStringLiteral("Zelvaro")));
    multiPart->append(textPart(QStringLiteral("version"), QCoreApplication::applicationVersion()));
    multiPart->append(textPart(QStringLiteral("type"), QStringLiteral("flightreport")));
    multiPart->append(textPart(QStringLiteral("windSpeed"), QString::number(_windSpeed)));
    multiPart->append(textPart(QStringLiteral("rating"), _rating));
    multiPart->append(textPart(QStringLiteral("public"), _publicLog ? QStringLiteral("true") : QStringLiteral("false")));
    multiPart->append(textPart(QStringLiteral("feedback"), _feedback.isEmpty() ? QStringLiteral("None Given") : _feedback));
    multiPart->append(textPart(QStringLiteral("videoUrl"), _videoURL.isEmpty() ? QStringLiteral("None") : _videoURL));
    QHttpPart logPart;
    logPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    logPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"filearg\"; filename=\"%1\"").arg(QFileInfo(logFile).fileName()));
    logPart.setBodyDevice(file);
    file->setParent(multiPart);
    multiPart->append(logPart);

    QNetworkRequest request(url);
    // Redirects are followed only where they are no less safe.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Made on the first upload: most vehicles never upload a log, and a fleet connects many.
    if (!_networkManager) {
        _networkManager = new QNetworkAccessManager(this);
        _networkManager->setProxy(QNetworkProxy::applicationProxy());
    }
    QNetworkReply *reply = _networkManager->post(request, multiPart);
    connect(this, &MAVLinkLogManager::abortUpload, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, &MAVLinkLogManager::_uploadFinished);
    connect(reply, &QNetworkReply::uploadProgress, this, &MAVLinkLogManager::_uploadProgress);
    multiPart->setParent(reply);
    qCDebug(MAVLinkLogManagerLog) << "Log" << QFileInfo(logFile).baseName() << "Uploading." << file->size() << "bytes.";
    return true;
}

bool MAVLinkLogManager::_processUploadResponse(int status, const QByteArray &data)
{
    qCDebug(MAVLinkLogManagerLog) << "Uploaded response:" << QString::fromUtf8(data);
    emit readyRead(data);
    return status == 200;
}

void MAVLinkLogManager::_uploadFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.toInt();
    const QByteArray data = reply->readAll();
    if (_processUploadResponse(status, data)) {
        qCDebug(MAVLinkLogManagerLog) << "Log uploaded.";
        emit succeed();
        if (_currentLogfile) {
            if (_deleteAfterUpload) {
                MAVLinkLogFiles *log = _currentLogfile;
                _currentLogfile = nullptr;
                _deleteLog(log);
            } else {
                _currentLogfile->setUploaded(true);
                QFile marker(MAVLinkLogFiles::uploadMarkerPath(_makeFilename(_currentLogfile->name())));
                if (marker.open(QIODevice::WriteOnly)) {
                    marker.close();
                }
            }
        }
    } else {
        qCWarning(MAVLinkLogManagerLog) << QStringLiteral("Log Upload Error: %1 status: %2")
                                               .arg(reply->errorString(), statusAttribute.toString());
        emit failed();
    }
    reply->deleteLater();
    uploadLog();
}

void MAVLinkLogManager::_uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (bytesTotal != 0 && _currentLogfile) {
        const double progress = double(bytesSent) / double(bytesTotal);
        _currentLogfile->setProgress(progress);
    }
    qCDebug(MAVLinkLogManagerLog) << bytesSent << "of" << bytesTotal;
}

void MAVLinkLogManager::cancelUpload()
{
    for (int i = 0; i < _logFiles->count(); ++i) {
        auto *log = qobject_cast<MAVLinkLogFiles *>(_logFiles->get(i));
        if (!log) {
            qCWarning(MAVLinkLogManagerLog) << "Internal error";
            continue;
        }
        if (log->selected() && log != _currentLogfile) {
            log->setSelected(false);
        }
    }
    if (_currentLogfile) {
        emit abortUpload();
    }
}

#include "moc_MAVLinkLogManager.cpp"
