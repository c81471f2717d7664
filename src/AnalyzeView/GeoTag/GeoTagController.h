#pragma once

#include "GeoTagData.h"
#include "GeoTagImageModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

#include <functional>
#include <memory>

// Writes the positions of a flight log's camera triggers into survey photos and saves tagged
// copies. A run is a fixed sequence of stages; reading capture times and tagging run on the
// global thread pool, everything else on the controller's thread.
class GeoTagController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString logFile READ logFile WRITE setLogFile NOTIFY logFileChanged)
    Q_PROPERTY(QString imageDirectory READ imageDirectory WRITE setImageDirectory NOTIFY imageDirectoryChanged)
    Q_PROPERTY(QString saveDirectory READ saveDirectory WRITE setSaveDirectory NOTIFY saveDirectoryChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY inProgressChanged)
    Q_PROPERTY(int taggedCount READ taggedCount NOTIFY taggingCompleteChanged)
    Q_PROPERTY(int skippedCount READ skippedCount NOTIFY taggingCompleteChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY taggingCompleteChanged)
    Q_PROPERTY(double timeOffsetSecs READ timeOffsetSecs WRITE setTimeOffsetSecs NOTIFY timeOffsetSecsChanged)
    Q_PROPERTY(double toleranceSecs READ toleranceSecs WRITE setToleranceSecs NOTIFY toleranceSecsChanged)
    Q_PROPERTY(bool previewMode READ previewMode WRITE setPreviewMode NOTIFY previewModeChanged)
    Q_PROPERTY(bool recursiveScan READ recursiveScan WRITE setRecursiveScan NOTIFY recursiveScanChanged)
    Q_PROPERTY(GeoTagImageModel *imageModel READ imageModel CONSTANT)

public:
    enum Stage { Idle = 0, LoadingImages, ParsingExif, ParsingLogs, Calibrating, TaggingImages, Finished };
    Q_ENUM(Stage)

    struct ExifResult
    {
        qint64 timestamp = 0;
        QString errorMessage;
        bool success = false;
    };

    struct TagTask
    {
        int imageIndex = -1;
        QFileInfo fileInfo;
        GeoTagData tagData;
        QString outputDirectory;
        bool previewMode = false;
    };

    struct TagResult
    {
        int imageIndex = -1;
        QString fileName;
        QString errorMessage;
        QGeoCoordinate coordinate;
        bool success = false;
    };

    using DiskSpaceCheck = std::function<bool(const QString &path, qint64 bytes, double margin)>;

    // Image bytes kept between reading capture times and tagging; images past it are read again.
    static constexpr qint64 kDefaultImageCacheBudget = 512LL * 1024 * 1024;

    explicit GeoTagController(QObject *parent = nullptr);
    ~GeoTagController() override;

    static void registerQmlTypes();

    QString logFile() const { return _logFile; }
    QString imageDirectory() const { return _imageDirectory; }
    QString saveDirectory() const { return _saveDirectory; }
    QString errorMessage() const { return _errorMessage; }
    double progress() const { return _progress; }
    bool inProgress() const { return _stage != Idle; }
    int taggedCount() const { return _taggedCount; }
    int skippedCount() const { return _skippedCount; }
    int failedCount() const { return _failedCount; }
    double timeOffsetSecs() const { return _timeOffsetSecs; }
    double toleranceSecs() const { return _toleranceSecs; }
    bool previewMode() const { return _previewMode; }
    bool recursiveScan() const { return _recursiveScan; }
    GeoTagImageModel *imageModel() const { return _imageModel; }
    Stage stage() const { return _stage; }

    void setLogFile(const QString &path);
    void setImageDirectory(const QString &path);
    void setSaveDirectory(const QString &path);
    void setTimeOffsetSecs(double seconds);
    void setToleranceSecs(double seconds);
    void setPreviewMode(bool preview);
    void setRecursiveScan(bool recursive);

    // For tests and benchmarks: the free-space check and the cache budget of the next run.
    void setDiskSpaceCheck(DiskSpaceCheck check) { _diskSpaceCheck = std::move(check); }
    void setImageCacheBudget(qint64 bytes) { _imageCacheBudget = bytes; }
    // Bytes held by the image cache of the current run (0 when no run holds any).
    qint64 cachedImageBytes() const;

    Q_INVOKABLE void startTagging();
    Q_INVOKABLE void cancelTagging();

signals:
    void logFileChanged(const QString &logFile);
    void imageDirectoryChanged(const QString &imageDirectory);
    void saveDirectoryChanged(const QString &saveDirectory);
    void progressChanged(double progress);
    void inProgressChanged();
    void errorMessageChanged(const QString &errorMessage);
    void taggingCompleteChanged();
    void timeOffsetSecsChanged(double timeOffsetSecs);
    void toleranceSecsChanged(double toleranceSecs);
    void previewModeChanged(bool previewMode);
    void recursiveScanChanged(bool recursiveScan);

private:
    struct Run;

    void _setErrorMessage(const QString &message);
    void _setProgress(double progress);
    void _transitionTo(Stage stage);
    void _startLoadImages();
    bool _loadImages(QString &error);
    void _startParseExif();
    void _onExifFinished();
    // Whether a watcher's end belongs to the current run and stage and the run goes on.
    bool _takeStageEnd(const std::shared_ptr<Run> &stageRun, Stage stage, const char *name);
    void _startParseLogs();
    bool _parseLogs(QString &error);
    void _startCalibrate();
    bool _calibrate(QString &error);
    void _evictUnmatchedImages();
    void _startTagImages();
    void _onTagFinished();
    void _finishSuccess();
    void _finishWithError(const QString &message);
    void _releaseImageCache();

    QString _logFile;
    QString _imageDirectory;
    QString _saveDirectory;
    QString _errorMessage;
    double _progress = 0.0;
    int _taggedCount = 0;
    int _skippedCount = 0;
    int _failedCount = 0;
    double _timeOffsetSecs = 0.0;
    double _toleranceSecs = 2.0;
    bool _previewMode = false;
    bool _recursiveScan = false;
    Stage _stage = Idle;
    QElapsedTimer _totalTimer;
    QElapsedTimer _stageTimer;
    QFutureWatcher<ExifResult> _exifWatcher;
    QFutureWatcher<TagResult> _tagWatcher;
    QList<QFileInfo> _imageList;
    QList<qint64> _imageTimestamps;
    QList<GeoTagData> _triggerList;
    QList<int> _imageIndices;
    QList<int> _triggerIndices;
    int _skippedImageCount = 0;
    int _failedImageCount = 0;
    GeoTagImageModel *_imageModel = nullptr;

    // The current run's cancel flag and image cache, shared with its pool tasks. A new run gets
    // a new one, so tasks of a cancelled run can neither see the next run's flag nor fill its cache.
    std::shared_ptr<Run> _run;
    // Which run started the work each watcher holds; a completion of an older run is ignored.
    std::shared_ptr<Run> _exifRun;
    std::shared_ptr<Run> _tagRun;
    qint64 _imageCacheBudget = kDefaultImageCacheBudget;
    DiskSpaceCheck _diskSpaceCheck;
};
