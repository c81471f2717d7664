#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

#include <memory>

#include "ZVRLoggingCategory.h"
#include "ZVRNetworkHelper.h"

class QNetworkAccessManager;
class QTemporaryDir;
class QTemporaryFile;
class ZVRCompressionJob;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRFileDownloadLog)

// Downloads one URL (remote, local file or resource) into one local file, with
// progress, an optional SHA-256 check and decompression of single-stream
// compressed files. The body goes to a private temporary file beside the target
// and is moved into place only once it is complete and verified, so a failed or
// cancelled download never leaves anything at the target and never harms an
// earlier file there. The outcome arrives once per successful start() through
// finished().
class ZVRFileDownload : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString localPath READ localPath NOTIFY localPathChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY totalBytesChanged)
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY bytesReceivedChanged)
    Q_PROPERTY(bool autoDecompress READ autoDecompress WRITE setAutoDecompress NOTIFY autoDecompressChanged)
    Q_PROPERTY(QString outputPath READ outputPath WRITE setOutputPath NOTIFY outputPathChanged)
    Q_PROPERTY(QString expectedHash READ expectedHash WRITE setExpectedHash NOTIFY expectedHashChanged)

public:
    enum class State {
        Idle = 0,
        Downloading = 1,
        Decompressing = 2,
        Verifying = 3,
        Completed = 4,
        Failed = 5,
        Cancelled = 6,
    };
    Q_ENUM(State)

    explicit ZVRFileDownload(QObject *parent = nullptr);
    ~ZVRFileDownload() override;

    double progress() const { return _progress; }
    bool running() const { return isRunningState(_state); }
    QString errorString() const { return _errorString; }
    QUrl url() const { return _url; }
    QString localPath() const { return _localPath; }
    qint64 totalBytes() const { return _totalBytes; }
    qint64 bytesReceived() const { return _bytesReceived; }
    bool autoDecompress() const { return _autoDecompress; }
    QString outputPath() const { return _outputPath; }
    QString expectedHash() const { return _expectedHash; }
    State state() const { return _state; }
    // Whether the last completed reply came from the network manager's cache.
    bool fromCache() const { return _fromCache; }

    void setAutoDecompress(bool autoDecompress);
    void setOutputPath(const QString &outputPath);
    void setExpectedHash(const QString &expectedHash);
    // A body larger than this fails the download ("Download exceeds %1 bytes"); 0 is no limit.
    void setMaxBytes(qint64 maxBytes) { _maxBytes = maxBytes; }
    qint64 maxBytes() const { return _maxBytes; }

    // Every request of this object goes through it (a disk cache may be installed on it).
    QNetworkAccessManager *networkManager() const { return _networkManager; }

    // Where downloads without an output path go: a per-user folder, never a
    // shared temporary directory. Empty when there is none.
    static QString defaultDownloadDirectory();

    static bool isRunningState(State state)
    {
        return state == State::Downloading || state == State::Decompressing || state == State::Verifying;
    }

signals:
    void progressChanged(double progress);
    void runningChanged(bool running);
    void errorStringChanged(const QString &errorString);
    void urlChanged(const QUrl &url);
    void localPathChanged(const QString &localPath);
    void totalBytesChanged(qint64 totalBytes);
    void bytesReceivedChanged(qint64 bytesReceived);
    void autoDecompressChanged(bool autoDecompress);
    void outputPathChanged(const QString &outputPath);
    void expectedHashChanged(const QString &expectedHash);
    void stateChanged(ZVRFileDownload::State state);
    void finished(bool success, const QString &localPath, const QString &errorMessage);
    void downloadProgress(qint64 bytesReceived, qint64 totalBytes);
    void decompressionProgress(double progress);

public slots:
    bool start(const QString &remoteUrl);
    bool start(const QString &remoteUrl, const ZVRNetworkHelper::RequestConfig &config);
    void cancel();

private slots:
    void _onDownloadProgress(qint64 bytesReceived, qint64 totalBytes);
    void _onDownloadFinished();
    void _onDownloadError(QNetworkReply::NetworkError code);
    void _onDecompressionFinished(bool success);
    void _onReadyRead();

private:
    void _setState(State state);
    void _setErrorString(const QString &errorString);
    void _setProgress(double progress);
    void _emitFinished(bool success, const QString &localPath, const QString &errorMessage);
    void _fail(const QString &errorMessage);
    void _failForWriteError(const QString &context, const QString &reason);
    bool _overByteCap(qint64 bytes);
    void _abortWithError(const QString &text);
    void _startDecompression();
    void _releaseReply();
    void _releaseOutputFile();
    void _discardPartialFiles();
    void _releaseDecompressionJob();
    bool _moveIntoPlace(const QString &from, const QString &to);
    QString _chooseLocalPath(const QString &remoteUrl) const;

    QNetworkAccessManager *_networkManager = nullptr;
    QNetworkReply *_currentReply = nullptr;
    ZVRCompressionJob *_decompressionJob = nullptr;
    QTemporaryFile *_outputFile = nullptr;
    QUrl _url;
    QString _localPath;
    QString _outputPath;
    QString _expectedHash;
    QString _errorString;
    QString _compressedFilePath;
    // The private temporary file the body is written to until it is moved into place.
    QString _partialPath;
    // Private folder beside the target that receives the decompressed file.
    std::unique_ptr<QTemporaryDir> _decompressDir;
    double _progress = 0.0;
    qint64 _totalBytes = -1;
    qint64 _bytesReceived = 0;
    qint64 _maxBytes = 0;
    qint64 _bytesWritten = 0;
    int _timeoutMs = 30000;
    State _state = State::Idle;
    bool _autoDecompress = false;
    bool _finishedEmitted = false;
    bool _fromCache = false;
};
