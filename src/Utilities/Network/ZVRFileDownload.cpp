#include "ZVRFileDownload.h"

#include "ZVRCompression.h"
#include "ZVRCompressionJob.h"
#include "ZVRFileHelper.h"
#include "ZVRFuzzyCompare.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

ZVR_LOGGING_CATEGORY(ZVRFileDownloadLog, "Utilities.ZVRFileDownload")

namespace {

// Hidden, unique and created exclusively (O_EXCL, mode 0600): a link planted under
// a guessable name can never redirect the write. The target's file name stays at
// the end so format detection by suffix sees the same name.
QString partialTemplate(const QString &targetPath)
{
    const QFileInfo info(targetPath);
    return ZVRFileHelper::joinPath(info.absolutePath(), QStringLiteral(".zvr-XXXXXX-") + info.fileName());
}

// rename(2) replaces the target in one step and never follows a link planted there.
bool renameReplacing(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec && error) {
        *error = QString::fromStdString(ec.message());
    }
    return !ec;
}

bool isSingleStreamFormat(ZVRCompression::Format format)
{
    switch (format) {
    case ZVRCompression::Gzip:
    case ZVRCompression::Xz:
    case ZVRCompression::Zstd:
    case ZVRCompression::Bzip2:
    case ZVRCompression::Lz4:
        return true;
    default:
        return false;
    }
}

} // namespace

ZVRFileDownload::ZVRFileDownload(QObject *parent)
    : QObject(parent)
    , _networkManager(ZVRNetworkHelper::createNetworkManager(this))
{
    qCDebug(ZVRFileDownloadLog) << "Created" << this;
}

ZVRFileDownload::~ZVRFileDownload()
{
    cancel();
    qCDebug(ZVRFileDownloadLog) << "Destroying" << this;
}

QString ZVRFileDownload::defaultDownloadDirectory()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty()) {
        return ZVRFileHelper::joinPath(cache, QStringLiteral("downloads"));
    }
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void ZVRFileDownload::setAutoDecompress(bool autoDecompress)
{
    if (_autoDecompress != autoDecompress) {
        _autoDecompress = autoDecompress;
        emit autoDecompressChanged(_autoDecompress);
    }
}

void ZVRFileDownload::setOutputPath(const QString &outputPath)
{
    if (_outputPath != outputPath) {
        _outputPath = outputPath;
        emit outputPathChanged(_outputPath);
    }
}

void ZVRFileDownload::setExpectedHash(const QString &expectedHash)
{
    if (_expectedHash != expectedHash) {
        _expectedHash = expectedHash;
        emit expectedHashChanged(_expectedHash);
    }
}

bool ZVRFileDownload::start(const QString &remoteUrl)
{
    ZVRNetworkHelper::RequestConfig config;
    config.timeoutMs = _timeoutMs;
    return start(remoteUrl, config);
}

bool ZVRFileDownload::start(const QString &remoteUrl, const ZVRNetworkHelper::RequestConfig &config)
{
    if (running()) {
        qCWarning(ZVRFileDownloadLog) << "Download already in progress";
        return false;
    }
    if (remoteUrl.isEmpty()) {
        qCWarning(ZVRFileDownloadLog) << "Empty URL provided";
        _setErrorString(QStringLiteral("Empty URL"));
        return false;
    }

    QUrl url;
    if (ZVRFileHelper::isLocalPath(remoteUrl)) {
        url = QUrl::fromLocalFile(ZVRFileHelper::toLocalPath(remoteUrl));
    } else if (remoteUrl.startsWith(QLatin1String("http:")) || remoteUrl.startsWith(QLatin1String("https:"))) {
        url = QUrl(remoteUrl, QUrl::TolerantMode);
    } else {
        url = QUrl::fromLocalFile(remoteUrl);
    }
    if (!url.isValid()) {
        qCWarning(ZVRFileDownloadLog) << "Invalid URL:" << ZVRNetworkHelper::urlForLog(QUrl(remoteUrl, QUrl::TolerantMode));
        _setErrorString(QStringLiteral("Invalid URL: %1").arg(remoteUrl));
        return false;
    }

    _releaseReply();
    _releaseOutputFile();
    _discardPartialFiles();

    _url = url;
    emit urlChanged(_url);
    _bytesReceived = 0;
    _bytesWritten = 0;
    emit bytesReceivedChanged(_bytesReceived);
    _totalBytes = -1;
    emit totalBytesChanged(_totalBytes);
    if (_progress != 0.0) {
        _progress = 0.0;
        emit progressChanged(_progress);
    }
    _setErrorString(QString());
    _finishedEmitted = false;
    _fromCache = false;

    _localPath = _chooseLocalPath(remoteUrl);
    if (_localPath.isEmpty()) {
        _setErrorString(QStringLiteral("Unable to determine output path"));
        return false;
    }
    emit localPathChanged(_localPath);

    if (!ZVRFileHelper::ensureParentExists(_localPath)) {
        _setErrorString(QStringLiteral("Cannot create output directory"));
        return false;
    }

    auto *outputFile = new QTemporaryFile(partialTemplate(_localPath), this);
    if (!outputFile->open()) {
        _setErrorString(QStringLiteral("Cannot open output file: %1").arg(outputFile->errorString()));
        delete outputFile;
        return false;
    }
    _outputFile = outputFile;
    _partialPath = _outputFile->fileName();

    QNetworkRequest request(_url);
    ZVRNetworkHelper::configureRequest(request, config);
    qCDebug(ZVRFileDownloadLog) << "Starting download:" << ZVRNetworkHelper::urlForLog(_url) << "to" << _localPath;

    _currentReply = _networkManager->get(request);
    if (!_currentReply) {
        qCWarning(ZVRFileDownloadLog) << "QNetworkAccessManager::get failed";
        _setErrorString(QStringLiteral("Failed to start download"));
        _releaseOutputFile();
        _discardPartialFiles();
        return false;
    }

    ZVRNetworkHelper::ignoreSslErrorsIfNeeded(_currentReply);
    connect(_currentReply, &QNetworkReply::downloadProgress, this, &ZVRFileDownload::_onDownloadProgress);
    connect(_currentReply, &QNetworkReply::readyRead, this, &ZVRFileDownload::_onReadyRead);
    connect(_currentReply, &QNetworkReply::finished, this, &ZVRFileDownload::_onDownloadFinished);
    connect(_currentReply, &QNetworkReply::errorOccurred, this, &ZVRFileDownload::_onDownloadError);
    _setState(State::Downloading);
    return true;
}

QString ZVRFileDownload::_chooseLocalPath(const QString &remoteUrl) const
{
    if (!_outputPath.isEmpty()) {
        return _outputPath;
    }

    QString fileName = QUrl(remoteUrl, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
    const qsizetype query = fileName.indexOf(QLatin1Char('?'));
    if (query >= 0) {
        fileName.truncate(query);
    }
    // A name from outside must stay inside the download folder.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))) {
        fileName = QStringLiteral("DownloadedFile");
    }

    const QString directory = defaultDownloadDirectory();
    if (directory.isEmpty()) {
        qCWarning(ZVRFileDownloadLog) << "No writable download location found";
        return QString();
    }
    if (!QDir(directory).exists() && QDir().mkpath(directory)) {
        QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return ZVRFileHelper::joinPath(directory, fileName);
}

void ZVRFileDownload::cancel()
{
    const bool wasRunning = running();

    // Everything is released before finished is emitted, so its receiver may start again at once.
    if (_currentReply) {
        qCDebug(ZVRFileDownloadLog) << "Cancelling download";
        QNetworkReply *reply = _currentReply;
        _currentReply = nullptr;
        reply->disconnect(this);
        ZVRNetworkHelper::abortReply(reply);
        reply->deleteLater();
    }
    _releaseDecompressionJob();
    _releaseOutputFile();
    _discardPartialFiles();

    if (wasRunning) {
        _setState(State::Cancelled);
        _setErrorString(QStringLiteral("Download cancelled"));
        _emitFinished(false, QString(), _errorString);
    }
}

void ZVRFileDownload::_onDownloadProgress(qint64 bytesReceived, qint64 totalBytes)
{
    // An announced length over the cap fails before the body arrives.
    if (_overByteCap(std::max(bytesReceived, totalBytes))) {
        return;
    }
    _bytesReceived = bytesReceived;
    emit bytesReceivedChanged(_bytesReceived);
    if (totalBytes != _totalBytes) {
        _totalBytes = totalBytes;
        emit totalBytesChanged(_totalBytes);
    }
    if (totalBytes > 0) {
        _setProgress(static_cast<double>(bytesReceived) / static_cast<double>(totalBytes));
    }
    emit downloadProgress(bytesReceived, totalBytes);
}

void ZVRFileDownload::_onReadyRead()
{
    if (!_currentReply || !_outputFile) {
        return;
    }
    const QByteArray data = _currentReply->readAll();
    if (_overByteCap(_bytesWritten + data.size())) {
        return;
    }
    QString reason;
    if (!ZVRFileHelper::writeAll(*_outputFile, data, &reason)) {
        _failForWriteError(QStringLiteral("readyRead"), reason);
        return;
    }
    _bytesWritten += data.size();
}

bool ZVRFileDownload::_overByteCap(qint64 bytes)
{
    if (_maxBytes <= 0 || bytes <= _maxBytes || _state != State::Downloading) {
        return false;
    }
    const QString text = QStringLiteral("Download exceeds %1 bytes").arg(_maxBytes);
    qCWarning(ZVRFileDownloadLog) << text << ZVRNetworkHelper::urlForLog(_url);
    _abortWithError(text);
    return true;
}

void ZVRFileDownload::_onDownloadFinished()
{
    QNetworkReply *reply = _currentReply;
    _currentReply = nullptr;
    if (!reply) {
        return;
    }
    reply->deleteLater();

    if (_state == State::Cancelled) {
        _releaseOutputFile();
        _discardPartialFiles();
        return;
    }

    _fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();

    if (_outputFile) {
        // A reply that timed out was aborted and closed: nothing is left to read.
        const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
        if (_overByteCap(_bytesWritten + rest.size())) {
            return;
        }
        QString reason;
        if (!ZVRFileHelper::writeAll(*_outputFile, rest, &reason) || !ZVRFileHelper::flushWrites(*_outputFile, &reason)) {
            _failForWriteError(QStringLiteral("finished"), reason);
            return;
        }
        // The file stays on disk under its private name until it is moved into place.
        _outputFile->setAutoRemove(false);
        _outputFile->close();
        delete _outputFile;
        _outputFile = nullptr;
    }

    // Once a failure is reported nothing below may run: it would overwrite the text.
    if (reply->error() != QNetworkReply::NoError) {
        _discardPartialFiles();
        if (_state == State::Downloading || _state == State::Verifying) {
            _setState(State::Failed);
            // The reply calls its transfer timeout "Operation canceled"; nobody cancelled.
            const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
            _emitFinished(false, QString(), timedOut ? _errorString : ZVRNetworkHelper::errorMessage(reply));
        }
        return;
    }

    const bool localFile = reply->url().isLocalFile();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : -1;
    if (!localFile && (status < 200 || status > 299)) {
        _fail(QStringLiteral("HTTP error %1: %2").arg(status).arg(ZVRNetworkHelper::httpStatusText(status)));
        return;
    }

    qCDebug(ZVRFileDownloadLog) << "Download finished:" << _localPath << "size:" << QFileInfo(_partialPath).size();

    if (!_expectedHash.isEmpty()) {
        _setState(State::Verifying);
        qCDebug(ZVRFileDownloadLog) << "Verifying hash for:" << _localPath;
        const QString hash = ZVRFileHelper::computeFileHash(_partialPath, QCryptographicHash::Sha256);
        if (hash.isEmpty()) {
            _fail(QStringLiteral("Failed to compute file hash"));
            return;
        }
        if (hash.compare(_expectedHash, Qt::CaseInsensitive) != 0) {
            _fail(QStringLiteral("Hash verification failed. Expected: %1, Got: %2").arg(_expectedHash, hash));
            return;
        }
        qCDebug(ZVRFileDownloadLog) << "Hash verified successfully";
    }

    if (_autoDecompress && isSingleStreamFormat(ZVRCompression::detectFormat(_partialPath, true))) {
        _startDecompression();
        return;
    }

    if (!_moveIntoPlace(_partialPath, _localPath)) {
        return;
    }
    _partialPath.clear();
    _setState(State::Completed);
    _emitFinished(true, _localPath, QString());
}

void ZVRFileDownload::_onDownloadError(QNetworkReply::NetworkError code)
{
    if (_state == State::Cancelled) {
        return;
    }

    QString text;
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        text = QStringLiteral("Connection refused");
        break;
    case QNetworkReply::HostNotFoundError:
        text = QStringLiteral("Host not found");
        break;
    case QNetworkReply::TimeoutError:
        text = QStringLiteral("Connection timed out");
        break;
    case QNetworkReply::OperationCanceledError:
        // Our own aborts are not heard (the reply is disconnected first): a cancel here is
        // Qt's transfer timeout.
        text = QStringLiteral("Connection timed out");
        break;
    case QNetworkReply::SslHandshakeFailedError:
        text = QStringLiteral("SSL handshake failed");
        break;
    case QNetworkReply::ContentNotFoundError:
        text = QStringLiteral("File not found (404)");
        break;
    default:
        text = _currentReply ? ZVRNetworkHelper::errorMessage(_currentReply)
                             : QStringLiteral("Network error: %1").arg(static_cast<int>(code));
        break;
    }
    _setErrorString(text);
    qCWarning(ZVRFileDownloadLog) << "Download error:" << ZVRNetworkHelper::scrubUrl(text, _url);
}

void ZVRFileDownload::_startDecompression()
{
    const QString target = ZVRCompression::strippedPath(_localPath);
    _compressedFilePath = _partialPath;
    qCDebug(ZVRFileDownloadLog) << "Starting decompression:" << _localPath << "->" << target;
    _setState(State::Decompressing);

    // The job writes into a folder only this user can enter; the result is moved into place afterwards.
    _decompressDir = std::make_unique<QTemporaryDir>(
        ZVRFileHelper::joinPath(QFileInfo(target).absolutePath(), QStringLiteral(".zvr-decompress-XXXXXX")));
    if (!_decompressDir->isValid()) {
        const QString reason = _decompressDir->errorString();
        _decompressDir.reset();
        _partialPath = _compressedFilePath;
        _compressedFilePath.clear();
        _fail(QStringLiteral("Decompression failed: %1").arg(reason));
        return;
    }

    if (!_decompressionJob) {
        _decompressionJob = new ZVRCompressionJob(this);
        connect(_decompressionJob, &ZVRCompressionJob::progressChanged, this, &ZVRFileDownload::decompressionProgress);
        connect(_decompressionJob, &ZVRCompressionJob::finished, this, &ZVRFileDownload::_onDecompressionFinished);
    }
    const QString output = _decompressDir->filePath(QFileInfo(target).fileName());
    // Downloaded content may be crafted to expand without end, so the output is capped.
    _decompressionJob->decompressFile(_compressedFilePath, output, ZVRCompression::DefaultMaxFileBytes);
}

void ZVRFileDownload::_onDecompressionFinished(bool success)
{
    if (_state != State::Decompressing) {
        _compressedFilePath.clear();
        return;
    }

    if (success) {
        const QString decompressed = _decompressionJob->outputPath();
        const QString target = ZVRCompression::strippedPath(_localPath);
        qCDebug(ZVRFileDownloadLog) << "Decompression completed:" << target;
        QFile::remove(_compressedFilePath);
        _compressedFilePath.clear();
        _partialPath.clear();
        const bool moved = _moveIntoPlace(decompressed, target);
        _decompressDir.reset();
        if (!moved) {
            return;
        }
        _localPath = target;
        emit localPathChanged(_localPath);
        _setState(State::Completed);
        _emitFinished(true, _localPath, QString());
        return;
    }

    const QString text = QStringLiteral("Decompression failed: %1").arg(_decompressionJob->errorString());
    qCWarning(ZVRFileDownloadLog) << text;
    _decompressDir.reset();
    _setErrorString(text);
    _setState(State::Failed);
    // The verified compressed file is still worth handing over.
    QString compressed;
    if (renameReplacing(_compressedFilePath, _localPath, nullptr)) {
        compressed = _localPath;
    } else {
        QFile::remove(_compressedFilePath);
    }
    _compressedFilePath.clear();
    _partialPath.clear();
    _emitFinished(false, compressed, _errorString);
}

void ZVRFileDownload::_failForWriteError(const QString &context, const QString &reason)
{
    const QString text = QStringLiteral("Failed to write downloaded file (%1): %2").arg(context, reason);
    qCWarning(ZVRFileDownloadLog) << text;
    _abortWithError(text);
}

// Ends a download while its reply may still be open: nothing of it is kept.
void ZVRFileDownload::_abortWithError(const QString &text)
{
    _setErrorString(text);
    _setState(State::Failed);
    _releaseReply();
    _releaseOutputFile();
    _discardPartialFiles();
    _emitFinished(false, QString(), _errorString);
}

void ZVRFileDownload::_fail(const QString &errorMessage)
{
    _setErrorString(errorMessage);
    _setState(State::Failed);
    _discardPartialFiles();
    _emitFinished(false, QString(), _errorString);
}

bool ZVRFileDownload::_moveIntoPlace(const QString &from, const QString &to)
{
    QString reason;
    if (!renameReplacing(from, to, &reason)) {
        QFile::remove(from);
        _fail(QStringLiteral("Cannot move downloaded file into place: %1").arg(reason));
        return false;
    }
    return true;
}

void ZVRFileDownload::_releaseReply()
{
    if (_currentReply) {
        QNetworkReply *reply = _currentReply;
        _currentReply = nullptr;
        reply->disconnect(this);
        ZVRNetworkHelper::abortReply(reply);
        reply->deleteLater();
    }
}

void ZVRFileDownload::_releaseOutputFile()
{
    if (_outputFile) {
        _outputFile->close();
        delete _outputFile;
        _outputFile = nullptr;
    }
}

void ZVRFileDownload::_discardPartialFiles()
{
    if (!_partialPath.isEmpty()) {
        QFile::remove(_partialPath);
        _partialPath.clear();
    }
    if (!_compressedFilePath.isEmpty()) {
        QFile::remove(_compressedFilePath);
        _compressedFilePath.clear();
    }
}

void ZVRFileDownload::_releaseDecompressionJob()
{
    if (!_decompressionJob || !_decompressionJob->isRunning()) {
        _decompressDir.reset();
        return;
    }
    // The worker may still be writing into the private folder: it is removed only
    // once the job, whose destructor waits for the worker, is gone.
    ZVRCompressionJob *job = _decompressionJob;
    _decompressionJob = nullptr;
    job->disconnect(this);
    job->cancel();
    QTemporaryDir *folder = _decompressDir.release();
    connect(job, &QObject::destroyed, [folder]() { delete folder; });
    job->deleteLater();
}

void ZVRFileDownload::_setState(State state)
{
    if (state == _state) {
        return;
    }
    const bool wasRunning = running();
    _state = state;
    emit stateChanged(_state);
    if (wasRunning != running()) {
        emit runningChanged(running());
    }
}

void ZVRFileDownload::_setErrorString(const QString &errorString)
{
    if (_errorString != errorString) {
        _errorString = errorString;
        emit errorStringChanged(_errorString);
    }
}

void ZVRFileDownload::_setProgress(double progress)
{
    if (!ZVR::fuzzyCompare(progress, _progress)) {
        _progress = progress;
        emit progressChanged(_progress);
    }
}

void ZVRFileDownload::_emitFinished(bool success, const QString &localPath, const QString &errorMessage)
{
    if (_finishedEmitted) {
        return;
    }
    _finishedEmitted = true;
    emit finished(success, localPath, errorMessage);
}

#include "moc_ZVRFileDownload.cpp"
