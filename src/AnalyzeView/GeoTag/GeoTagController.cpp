#include "GeoTagController.h"

#include "DataFlashParser.h"
#include "ExifParser.h"
#include "ExifUtility.h"
#include "GeoTagImageModel.h"
#include "ULogCameraParser.h"
#include "ZVRCompression.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMimeDatabase>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>

ZVR_LOGGING_CATEGORY(GeoTagControllerLog, "AnalyzeView.GeoTagController")

namespace {

const QStringList &imageNameFilters()
{
    static const QStringList filters{QStringLiteral("*.jpg"),  QStringLiteral("*.JPG"),  QStringLiteral("*.jpeg"),
                                     QStringLiteral("*.JPEG"), QStringLiteral("*.tiff"), QStringLiteral("*.TIFF"),
                                     QStringLiteral("*.tif"),  QStringLiteral("*.TIF"),  QStringLiteral("*.dng"),
                                     QStringLiteral("*.DNG")};
    return filters;
}

bool isSupportedMimeType(const QMimeType &type)
{
    static const QSet<QString> supported{QStringLiteral("image/jpeg"), QStringLiteral("image/tiff"),
                                         QStringLiteral("image/x-adobe-dng"), QStringLiteral("image/x-dcraw")};
    if (supported.contains(type.name()) || type.name().startsWith(QLatin1String("application/"))) {
        return true;
    }
    const QStringList parents = type.parentMimeTypes();
    return std::any_of(parents.cbegin(), parents.cend(), [](const QString &p) { return supported.contains(p); });
}

bool pathExists(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive)
           || QFileInfo::exists(path);
}

const char *stageName(GeoTagController::Stage stage)
{
    switch (stage) {
    case GeoTagController::Idle: return "Idle";
    case GeoTagController::LoadingImages: return "LoadingImages";
    case GeoTagController::ParsingExif: return "ParsingExif";
    case GeoTagController::ParsingLogs: return "ParsingLogs";
    case GeoTagController::Calibrating: return "Calibrating";
    case GeoTagController::TaggingImages: return "TaggingImages";
    case GeoTagController::Finished: return "Finished";
    }
    return "";
}

} // namespace

// What one run shares with its pool tasks.
struct GeoTagController::Run
{
    explicit Run(qint64 budget) : cacheBudget(budget) {}

    // An image's bytes behind some spare room: the tagged copy's new head is put there, in front of
    // the rest of the image, so that the copy is saved from the buffer the image was read into.
    struct Image
    {
        static constexpr qsizetype kRoom = 4096;

        QByteArray storage;    // kRoom spare bytes, then the image
        bool complete = true;  // false: only the image's front was read

        bool isEmpty() const { return storage.size() <= kRoom; }
        qsizetype size() const { return isEmpty() ? 0 : storage.size() - kRoom; }
        QByteArrayView view() const { return isEmpty() ? QByteArrayView() : QByteArrayView(storage).sliced(kRoom); }

        // The head, then the image from restOffset on. The result points into this buffer, which
        // must outlive it and is no longer the image.
        QByteArray tagged(const QByteArray &head, qsizetype restOffset)
        {
            const qsizetype at = kRoom + restOffset - head.size();
            if (at < 0) {
                QByteArray bytes = head;
                bytes.append(view().sliced(restOffset));
                return bytes;
            }
            char *data = storage.data();
            std::memcpy(data + at, head.constData(), size_t(head.size()));
            return QByteArray::fromRawData(data + at, storage.size() - at);
        }
    };

    // Up to limit bytes of the image (0 or less: all of it) in one read; a file in a single-file
    // compression format (by its name, else its first bytes) is decompressed. Empty on failure, with
    // the reader's text.
    Image readImage(const QString &path, qint64 limit, QString &error)
    {
        Image image;
        const ZVRCompression::Format byName = ZVRCompression::detectFormat(path, false);
        if (!ZVRCompression::isCompressionFormat(byName)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                error = file.errorString();
                return image;
            }
            const qint64 size = file.size();
            const qint64 wanted = limit > 0 ? std::min(limit, size) : size;
            image.storage = buffer(Image::kRoom + wanted);
            const qint64 got = std::max<qint64>(file.read(image.storage.data() + Image::kRoom, wanted), 0);
            image.storage.truncate(Image::kRoom + got);
            if (got == 0) {
                error = file.errorString();
            }
            image.complete = got >= size;
            const QByteArray magic = QByteArray::fromRawData(image.view().data(), std::min<qsizetype>(got, 512));
            if (byName != ZVRCompression::Auto || !ZVRCompression::isCompressionFormat(ZVRCompression::detectFormatFromData(magic))) {
                return image;
            }
        }
        const QByteArray bytes = ZVRCompression::readFile(path, &error, limit);
        image.storage = bytes.isEmpty() ? QByteArray() : QByteArray(Image::kRoom, '\0') + bytes;
        image.complete = limit <= 0 || bytes.size() < limit;
        return image;
    }

    // A buffer of the size, one a finished image left when there is one: its memory is in place
    // already, where a new one would be faulted in page by page as the image is read into it.
    QByteArray buffer(qsizetype size)
    {
        QMutexLocker lock(&mutex);
        for (auto it = spareBuffers.begin(); it != spareBuffers.end(); ++it) {
            if (it->capacity() >= size) {
                QByteArray bytes = std::move(*it);
                spareBuffers.erase(it);
                lock.unlock();
                bytes.resize(size);
                return bytes;
            }
        }
        lock.unlock();
        return QByteArray(size, Qt::Uninitialized);
    }

    // Keeps the buffer of an image that is done with, unless the cache still holds it or the run
    // was cancelled (its tasks drain after the buffers were released).
    void recycle(Image &image)
    {
        if (cancelled || image.storage.capacity() == 0 || !image.storage.isDetached()) {
            return;
        }
        QMutexLocker lock(&mutex);
        if (spareBuffers.size() < kSpareBuffers) {
            spareBuffers.append(std::move(image.storage));
        }
        image.storage = QByteArray();
    }

    // Saves set aside at once: see tagImage.
    static constexpr int kSavesAside = 4;
    // What a copy made from the file holds in memory at once.
    static constexpr qint64 kCopyPiece = 1024 * 1024;
    // Enough for every pool thread and set-aside save.
    static constexpr int kSpareBuffers = 8;

    std::atomic_bool cancelled{false};
    std::atomic_int savesAside{0};
    const qint64 cacheBudget;
    QMutex mutex; // guards images, cachedBytes and spareBuffers
    QHash<QString, Image> images;
    qint64 cachedBytes = 0;
    QList<QByteArray> spareBuffers;

    // For the capture time: the whole image, kept for tagging, while the budget has room for it;
    // beyond it only the image's front, as tagging reads it again anyway.
    Image readForTime(const QFileInfo &file, QString &error)
    {
        const QString path = file.absoluteFilePath();
        const qint64 expected = file.size();
        {
            QMutexLocker lock(&mutex);
            if (const auto it = images.constFind(path); it != images.constEnd()) {
                return *it;
            }
            if (cachedBytes + expected > cacheBudget) {
                lock.unlock();
                return readImage(path, ExifParser::kHeadBytes, error);
            }
            cachedBytes += expected; // held while the file is read, so that parallel reads keep to the budget
        }
        Image image = readImage(path, 0, error);
        QMutexLocker lock(&mutex);
        cachedBytes -= expected;
        if (image.isEmpty()) {
            return image;
        }
        if (const auto it = images.constFind(path); it != images.constEnd()) {
            cachedBytes -= it->size();
            images.erase(it);
        }
        if (cachedBytes + image.size() <= cacheBudget) {
            images.insert(path, image);
            cachedBytes += image.size();
        }
        return image;
    }

    // For tagging: the image leaves the cache, so its bytes become the task's own; empty when the
    // cache does not hold it.
    Image takeCached(const QString &path)
    {
        QMutexLocker lock(&mutex);
        if (const auto it = images.find(path); it != images.end()) {
            Image image = std::move(*it);
            images.erase(it);
            cachedBytes -= image.size();
            return image;
        }
        return Image();
    }

    // A file in a single-file compression format, by its name or its first bytes: read through
    // the decompressor, whole, as it cannot be read from the middle.
    static bool isCompressed(const QString &path)
    {
        const ZVRCompression::Format byName = ZVRCompression::detectFormat(path, false);
        if (byName != ZVRCompression::Auto) {
            return ZVRCompression::isCompressionFormat(byName);
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
               && ZVRCompression::isCompressionFormat(ZVRCompression::detectFormatFromData(file.read(512)));
    }

    // Reads pieces of an open file for the EXIF place search; fewer bytes at its end.
    static ExifUtility::ReadAt readerOf(QFile &file)
    {
        return [&file](qsizetype offset, qsizetype length) { return file.seek(offset) ? file.read(length) : QByteArray(); };
    }

    // The capture time of a JPEG whose EXIF block lies beyond the front that was read: only its
    // segment is read, by the segments' headers, and not the photo up to it.
    QDateTime timeFurtherIn(const QString &path, QString &error)
    {
        if (isCompressed(path)) {
            Image image = readImage(path, 0, error);
            const QDateTime time = ExifParser::readTime(image.view());
            recycle(image);
            return time;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return QDateTime();
        }
        const ExifUtility::ReadAt read = readerOf(file);
        const ExifUtility::ExifPlace place = ExifUtility::findExifPlace(file.size(), read);
        if (!place.found) {
            return QDateTime(); // what the front held is all readTime can find
        }
        return ExifParser::readTime(QByteArray("\xFF\xD8", 2) + read(place.begin, place.end - place.begin));
    }

    // Writes the task's position into the image and saves the copy; the error text, empty when saved.
    QString save(Image &image, const TagTask &task)
    {
        const QString fileName = task.fileInfo.fileName();
        QByteArray head;
        qsizetype restOffset = 0;
        if (!ExifParser::writeHead(image.view(), task.tagData, head, restOffset)) {
            return tr("Geotagging failed. Couldn't write EXIF to image: %1").arg(fileName);
        }
        // The head ends with the new EXIF segment: what any reader will take from the copy.
        if (!ExifParser::carriesPosition(head, task.tagData)) {
            return tr("Geotagging failed. The position read back differs from the one written: %1").arg(fileName);
        }
        const QByteArray tagged = image.tagged(head, restOffset);
        const QString outputPath = ZVRFileHelper::joinPath(task.outputDirectory, fileName);
        const bool saved = aside([&] { return ZVRFileHelper::atomicWrite(outputPath, tagged); });
        return saved ? QString() : tr("Geotagging failed. Couldn't save image: %1").arg(outputPath);
    }

    // The same for an image that is not in memory: the copy is the file up to its EXIF segment,
    // the new segment and the rest of the file, copied piece by piece, so that a photo of any
    // size takes no more memory than its EXIF segment and one piece.
    QString saveFromFile(const TagTask &task)
    {
        const QString fileName = task.fileInfo.fileName();
        QFile source(task.fileInfo.absoluteFilePath());
        if (!source.open(QIODevice::ReadOnly)) {
            return tr("Geotagging failed. Couldn't open image: %1").arg(fileName);
        }
        const qint64 size = source.size();
        const ExifUtility::ReadAt read = readerOf(source);
        const ExifUtility::ExifPlace place = ExifUtility::findExifPlace(size, read);
        // Tagged as the whole image would be: its EXIF segment alone behind a start marker (no
        // JPEG: its first bytes, refused alike).
        const QByteArray front = place.begin == 0 ? read(0, 4)
                                                  : QByteArray("\xFF\xD8", 2) + read(place.begin, place.end - place.begin);
        QByteArray head;
        qsizetype restOffset = 0;
        if (!ExifParser::writeHead(front, task.tagData, head, restOffset)) {
            return tr("Geotagging failed. Couldn't write EXIF to image: %1").arg(fileName);
        }
        if (!ExifParser::carriesPosition(head, task.tagData)) {
            return tr("Geotagging failed. The position read back differs from the one written: %1").arg(fileName);
        }
        const QByteArray segment = head.sliced(2);
        const QString outputPath = ZVRFileHelper::joinPath(task.outputDirectory, fileName);
        const bool saved = aside([&] {
            QSaveFile out(outputPath);
            if (!ZVRFileHelper::ensureParentExists(outputPath) || !out.open(QIODevice::WriteOnly)) {
                return false;
            }
            QByteArray piece(kCopyPiece, Qt::Uninitialized);
            const auto copy = [&](qint64 from, qint64 to) {
                for (qint64 at = from; at < to;) {
                    const qint64 got = source.seek(at) ? source.read(piece.data(), std::min<qint64>(kCopyPiece, to - at)) : -1;
                    if (got <= 0 || out.write(piece.constData(), got) != got) {
                        return false;
                    }
                    at += got;
                }
                return true;
            };
            if (!copy(0, place.begin) || out.write(segment) != segment.size() || !copy(place.end, size)) {
                out.cancelWriting();
                return false;
            }
            return ZVRFileHelper::commitSaveFile(out);
        });
        return saved ? QString() : tr("Geotagging failed. Couldn't save image: %1").arg(outputPath);
    }

    // The save mostly waits for the disk, as the copy is synced before it replaces anything:
    // meanwhile the pool may start the next image, for a few saves at a time.
    template<typename Save>
    bool aside(Save save)
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        const bool set = ++savesAside <= kSavesAside;
        if (set) {
            pool->releaseThread();
        }
        const bool saved = save();
        if (set) {
            pool->reserveThread();
        }
        --savesAside;
        return saved;
    }

    void release()
    {
        QMutexLocker lock(&mutex);
        images.clear();
        cachedBytes = 0;
        spareBuffers.clear();
    }
};

GeoTagController::GeoTagController(QObject *parent)
    : QObject(parent), _imageModel(new GeoTagImageModel(this)), _diskSpaceCheck(&ZVRFileHelper::hasSufficientDiskSpace)
{
    connect(&_exifWatcher, &QFutureWatcher<ExifResult>::progressValueChanged, this, [this](int value) {
        if (_exifRun != _run || _stage != ParsingExif) {
            return;
        }
        const qsizetype n = _imageList.size();
        _setProgress(n < 1 ? 20.0 : 20.0 + double(value) * 20.0 / double(n));
    });
    connect(&_exifWatcher, &QFutureWatcher<ExifResult>::finished, this, &GeoTagController::_onExifFinished);
    connect(&_tagWatcher, &QFutureWatcher<TagResult>::progressValueChanged, this, [this](int value) {
        if (_tagRun != _run || _stage != TaggingImages) {
            return;
        }
        const int m = _tagWatcher.progressMaximum();
        _setProgress(m <= 0 ? 80.0 : 80.0 + double(value) * 20.0 / double(m));
    });
    connect(&_tagWatcher, &QFutureWatcher<TagResult>::finished, this, &GeoTagController::_onTagFinished);
    qCDebug(GeoTagControllerLog) << this;
}

GeoTagController::~GeoTagController()
{
    qCDebug(GeoTagControllerLog) << this;
    if (_run) {
        _run->cancelled = true;
    }
    _exifWatcher.cancel();
    _tagWatcher.cancel();
    _exifWatcher.waitForFinished();
    _tagWatcher.waitForFinished();
}

void GeoTagController::registerQmlTypes()
{
    qmlRegisterType<GeoTagImageModel>("ZVR", 1, 0, "GeoTagImageModel");
    qmlRegisterSingletonType<GeoTagController>("ZVR", 1, 0, "GeoTagController",
                                               [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                   return new GeoTagController();
                                               });
}

qint64 GeoTagController::cachedImageBytes() const
{
    if (!_run) {
        return 0;
    }
    QMutexLocker lock(&_run->mutex);
    return _run->cachedBytes;
}

// ---- Properties

void GeoTagController::_setErrorMessage(const QString &message)
{
    if (_errorMessage != message) {
        _errorMessage = message;
        emit errorMessageChanged(_errorMessage);
    }
}

void GeoTagController::_setProgress(double progress)
{
    if (_progress != progress) {
        _progress = progress;
        emit progressChanged(_progress);
    }
}

void GeoTagController::setLogFile(const QString &path)
{
    const QString local = ZVRFileHelper::toLocalPath(path);
    if (local.isEmpty()) {
        _setErrorMessage(tr("Empty Filename."));
        return;
    }
    if (!pathExists(local) || !QFileInfo(local).isFile()) {
        _setErrorMessage(tr("Invalid Filename."));
        return;
    }
    if (_logFile != local) {
        _logFile = local;
        emit logFileChanged(_logFile);
    }
    _setErrorMessage(QString());
}

void GeoTagController::setImageDirectory(const QString &path)
{
    const QString local = ZVRFileHelper::toLocalPath(path);
    if (local.isEmpty() || !pathExists(local) || !QFileInfo(local).isDir()) {
        _setErrorMessage(tr("Invalid Directory."));
        return;
    }
    if (_imageDirectory != local) {
        _imageDirectory = local;
        emit imageDirectoryChanged(_imageDirectory);
    }
    if (_saveDirectory.isEmpty() && pathExists(ZVRFileHelper::joinPath(_imageDirectory, QStringLiteral("TAGGED")))) {
        _setErrorMessage(tr("Images have already been tagged. Existing images will be removed."));
        return;
    }
    _setErrorMessage(QString());
}

void GeoTagController::setSaveDirectory(const QString &path)
{
    const QString local = ZVRFileHelper::toLocalPath(path);
    if (local.isEmpty() || !pathExists(local) || !QFileInfo(local).isDir()) {
        _setErrorMessage(tr("Invalid Directory."));
        return;
    }
    if (_saveDirectory != local) {
        _saveDirectory = local;
        emit saveDirectoryChanged(_saveDirectory);
    }
    const QStringList images = QDir(_saveDirectory)
                                   .entryList(imageNameFilters(),
                                              QDir::Files | QDir::NoSymLinks | QDir::Readable | QDir::Writable,
                                              QDir::Unsorted);
    _setErrorMessage(images.isEmpty() ? QString() : tr("The save folder already contains images."));
}

void GeoTagController::setTimeOffsetSecs(double seconds)
{
    if (!qFuzzyCompare(_timeOffsetSecs, seconds)) {
        _timeOffsetSecs = seconds;
        emit timeOffsetSecsChanged(_timeOffsetSecs);
    }
}

void GeoTagController::setToleranceSecs(double seconds)
{
    // Upper bound first, then the lower one: a NaN ends at the lower bound.
    const double clamped = qMax(0.1, qMin(60.0, seconds));
    if (!qFuzzyCompare(_toleranceSecs, clamped)) {
        _toleranceSecs = clamped;
        emit toleranceSecsChanged(_toleranceSecs);
    }
}

void GeoTagController::setPreviewMode(bool preview)
{
    if (_previewMode != preview) {
        _previewMode = preview;
        emit previewModeChanged(_previewMode);
    }
}

void GeoTagController::setRecursiveScan(bool recursive)
{
    if (_recursiveScan != recursive) {
        _recursiveScan = recursive;
        emit recursiveScanChanged(_recursiveScan);
    }
}

// ---- Run

void GeoTagController::startTagging()
{
    if (_stage != Idle) {
        qCWarning(GeoTagControllerLog) << "Tagging already in progress";
        return;
    }
    _setErrorMessage(QString());
    _setProgress(0.0);
    _taggedCount = _skippedCount = _failedCount = 0;
    emit taggingCompleteChanged();

    if (_imageDirectory.isEmpty()) {
        _setErrorMessage(tr("Please select an image directory."));
        return;
    }
    if (_logFile.isEmpty()) {
        _setErrorMessage(tr("Please select a log file."));
        return;
    }
    if (!pathExists(_imageDirectory)) {
        _setErrorMessage(tr("Cannot find the image directory."));
        return;
    }
    if (!_saveDirectory.isEmpty() && !pathExists(_saveDirectory)) {
        _setErrorMessage(tr("Cannot find the save directory."));
        return;
    }

    _imageList.clear();
    _imageTimestamps.clear();
    _triggerList.clear();
    _imageIndices.clear();
    _triggerIndices.clear();
    _skippedImageCount = 0;
    _failedImageCount = 0;
    _releaseImageCache();
    _run = std::make_shared<Run>(_imageCacheBudget);
    _totalTimer.start();
    _transitionTo(LoadingImages);
}

void GeoTagController::cancelTagging()
{
    if (_stage == Idle) {
        return;
    }
    _run->cancelled = true;
    if (_exifWatcher.isRunning()) {
        _exifWatcher.cancel();
    }
    if (_tagWatcher.isRunning()) {
        _tagWatcher.cancel();
    }
    _finishWithError(tr("Tagging cancelled"));
}

void GeoTagController::_transitionTo(Stage stage)
{
    if (stage != Finished && _run && _run->cancelled) {
        _finishWithError(tr("Tagging cancelled"));
        return;
    }
    _stage = stage;
    _stageTimer.restart();
    qCDebug(GeoTagControllerLog) << "Transitioning to stage:" << stageName(stage);
    switch (stage) {
    case LoadingImages: _startLoadImages(); break;
    case ParsingExif: _startParseExif(); break;
    case ParsingLogs: _startParseLogs(); break;
    case Calibrating: _startCalibrate(); break;
    case TaggingImages: _startTagImages(); break;
    case Finished: _finishSuccess(); break;
    case Idle: break;
    }
}

void GeoTagController::_startLoadImages()
{
    emit inProgressChanged();
    QString error;
    if (!_loadImages(error)) {
        _finishWithError(error);
        return;
    }
    qCDebug(GeoTagControllerLog) << "Stage: loadImages took" << _stageTimer.elapsed() << "ms";
    _setProgress(20.0);
    _transitionTo(ParsingExif);
}

bool GeoTagController::_loadImages(QString &error)
{
    _imageList.clear();
    QList<QFileInfo> found;
    QDirIterator it(_imageDirectory, imageNameFilters(), QDir::Files | QDir::NoSymLinks | QDir::Readable,
                    _recursiveScan ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        found.append(it.fileInfo());
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    const QString noImages =
        tr("The image directory doesn't contain supported images. Supported formats: JPEG, TIFF, DNG");
    if (found.isEmpty()) {
        error = noImages;
        return false;
    }

    static const QMimeDatabase mimeDatabase;
    for (const QFileInfo &file : std::as_const(found)) {
        // By content: a PNG saved under a .jpg name is no JPEG.
        const QMimeType type = mimeDatabase.mimeTypeForFile(file, QMimeDatabase::MatchContent);
        if (!isSupportedMimeType(type)) {
            qCDebug(GeoTagControllerLog) << "Skipping misnamed file:" << file.fileName() << "MIME:" << type.name();
            continue;
        }
        _imageList.append(file);
    }
    if (_imageList.isEmpty()) {
        error = noImages;
        return false;
    }

    _imageModel->clear();
    for (const QFileInfo &file : std::as_const(_imageList)) {
        _imageModel->addImage(file.absoluteFilePath());
    }
    qCDebug(GeoTagControllerLog).noquote() << "Found" << _imageList.size() << "images"
                                           << (_recursiveScan ? "(recursive)" : "");
    return true;
}

void GeoTagController::_startParseExif()
{
    const std::shared_ptr<Run> run = _run;
    std::function<ExifResult(const QFileInfo &)> readImageTime = [run](const QFileInfo &file) {
        ExifResult result;
        if (run->cancelled) {
            result.errorMessage = tr("Tagging cancelled");
            return result;
        }
        QString readError;
        Run::Image image = run->readForTime(file, readError);
        if (image.isEmpty()) {
            result.errorMessage = tr("Geotagging failed. Couldn't open image: %1").arg(file.fileName());
            return result;
        }
        QDateTime time = ExifParser::readTime(image.view());
        const bool complete = image.complete;
        run->recycle(image);
        if (!time.isValid() && !complete) {
            time = run->timeFurtherIn(file.absoluteFilePath(), readError);
        }
        if (!time.isValid()) {
            result.errorMessage = tr("Geotagging failed. Couldn't extract time from image: %1").arg(file.fileName());
            return result;
        }
        result.timestamp = time.toSecsSinceEpoch();
        result.success = true;
        return result;
    };
    _exifRun = run;
    _exifWatcher.setFuture(QtConcurrent::mapped(QThreadPool::globalInstance(), _imageList, readImageTime));
}

bool GeoTagController::_takeStageEnd(const std::shared_ptr<Run> &stageRun, Stage stage, const char *name)
{
    if (stageRun != _run || _stage != stage) {
        return false; // the pool work of a cancelled run drained; this run is elsewhere
    }
    qCDebug(GeoTagControllerLog).noquote() << "Stage:" << name << "took" << _stageTimer.elapsed() << "ms";
    if (_run->cancelled) {
        _finishWithError(tr("Tagging cancelled"));
        return false;
    }
    return true;
}

void GeoTagController::_onExifFinished()
{
    if (!_takeStageEnd(_exifRun, ParsingExif, "parseExif")) {
        return;
    }
    _imageTimestamps.clear();
    _imageTimestamps.reserve(_imageList.size());
    const QList<ExifResult> results = _exifWatcher.future().results();
    QList<int> failed;
    for (int i = 0; i < results.size(); ++i) {
        const ExifResult &result = results.at(i);
        if (result.success) {
            _imageTimestamps.append(result.timestamp);
        } else {
            _imageTimestamps.append(0);
            failed.append(i);
            qCWarning(GeoTagControllerLog) << "Skipping image with EXIF error:" << result.errorMessage;
        }
    }
    for (int i : std::as_const(failed)) {
        if (i < _imageList.size()) {
            _imageModel->setStatus(i, GeoTagImageModel::Skipped, tr("Could not read EXIF timestamp"));
        }
    }
    if (failed.size() == results.size()) {
        _finishWithError(tr("Could not read EXIF data from any images"));
        return;
    }
    if (!failed.isEmpty()) {
        qCDebug(GeoTagControllerLog) << "Skipped" << failed.size() << "images with EXIF errors";
    }
    _setProgress(40.0);
    _transitionTo(ParsingLogs);
}

void GeoTagController::_startParseLogs()
{
    QString error;
    if (!_parseLogs(error)) {
        _finishWithError(error);
        return;
    }
    qCDebug(GeoTagControllerLog) << "Stage: parseLogs took" << _stageTimer.elapsed() << "ms";
    _setProgress(60.0);
    _transitionTo(Calibrating);
}

bool GeoTagController::_parseLogs(QString &error)
{
    _triggerList.clear();
    QFile file(_logFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = tr("Geotagging failed. Couldn't open log file.");
        return false;
    }
    const qint64 size = file.size();
    if (size == 0) {
        error = tr("Geotagging failed. Log file is empty.");
        return false;
    }
    const char *data = nullptr;
    QByteArray buffer;
    uchar *mapped = file.map(0, size);
    if (mapped) {
        qCDebug(GeoTagControllerLog) << "Memory-mapped log file:" << size << "bytes";
        data = reinterpret_cast<const char *>(mapped);
    } else {
        qCDebug(GeoTagControllerLog) << "Memory mapping failed, reading file into memory";
        buffer = file.readAll();
        if (buffer.isEmpty()) {
            error = tr("Geotagging failed. Couldn't read log file.");
            return false;
        }
        data = buffer.constData();
    }
    const qint64 length = mapped ? size : buffer.size();

    QString readerError;
    bool ok = false;
    const QString lower = _logFile.toLower();
    if (lower.endsWith(QLatin1String(".bin"))) {
        qCDebug(GeoTagControllerLog) << "Parsing DataFlash log:" << _logFile;
        ok = DataFlashParser::getTagsFromLog(data, length, _triggerList, readerError);
    } else if (lower.endsWith(QLatin1String(".ulg"))) {
        qCDebug(GeoTagControllerLog) << "Parsing ULog:" << _logFile;
        ok = ULogParser::getTagsFromLog(data, length, _triggerList, readerError);
    } else {
        qCDebug(GeoTagControllerLog) << "Unknown extension, trying ULog parser first";
        ok = ULogParser::getTagsFromLog(data, length, _triggerList, readerError);
        if (!ok) {
            qCDebug(GeoTagControllerLog) << "ULog failed, trying DataFlash parser";
            readerError.clear();
            ok = DataFlashParser::getTagsFromLog(data, length, _triggerList, readerError);
        }
    }
    if (mapped) {
        file.unmap(mapped);
    }

    if (!ok) {
        error = readerError.isEmpty() ? tr("Log parsing failed") : readerError;
        return false;
    }
    qCDebug(GeoTagControllerLog) << "Found" << _triggerList.size() << "camera capture events";
    if (_triggerList.size() < _imageList.size()) {
        qCDebug(GeoTagControllerLog) << "Detected missing feedback packets:" << _imageList.size() - _triggerList.size()
                                     << "images without triggers";
    } else if (_imageList.size() < _triggerList.size()) {
        qCDebug(GeoTagControllerLog) << "Detected missing image frames:" << _triggerList.size() - _imageList.size()
                                     << "triggers without images";
    }
    return true;
}

void GeoTagController::_startCalibrate()
{
    QString error;
    if (!_calibrate(error)) {
        _finishWithError(error);
        return;
    }
    _evictUnmatchedImages();
    qCDebug(GeoTagControllerLog) << "Stage: calibrate took" << _stageTimer.elapsed() << "ms";
    _setProgress(80.0);
    _transitionTo(TaggingImages);
}

bool GeoTagController::_calibrate(QString &error)
{
    _imageIndices.clear();
    _triggerIndices.clear();
    _skippedImageCount = 0;
    int invalidTriggers = 0;
    if (_triggerList.isEmpty() || _imageTimestamps.isEmpty()) {
        error = tr("Calibration failed: No triggers or images available.");
        return false;
    }
    const qint64 tolerance = qint64(_toleranceSecs);
    const auto usable = [](const GeoTagData &tag) { return tag.coordinate.isValid() && tag.captureResult == 1; };

    // Both series end with a real capture and a real trigger: an image without a time or an
    // unusable last trigger would shift every other offset.
    qint64 imageAnchor = 0;
    for (qsizetype i = _imageTimestamps.size() - 1; i >= 0; --i) {
        if (_imageTimestamps.at(i) != 0) {
            imageAnchor = _imageTimestamps.at(i);
            break;
        }
    }
    qint64 triggerAnchor = _triggerList.constLast().timestamp;
    for (qsizetype j = _triggerList.size() - 1; j >= 0; --j) {
        if (usable(_triggerList.at(j))) {
            triggerAnchor = _triggerList.at(j).timestamp;
            break;
        }
    }

    // Equal keys: the image inserted last is visited first.
    std::multimap<qint64, int> offsets;
    for (int i = 0; i < _imageTimestamps.size(); ++i) {
        if (_imageTimestamps.at(i) != 0) {
            const qint64 key = imageAnchor - _imageTimestamps.at(i);
            offsets.emplace_hint(offsets.lower_bound(key), key, i);
        }
    }

    QSet<int> used;
    QList<int> matchedImages;
    QList<int> matchedTriggers;
    for (int j = 0; j < _triggerList.size(); ++j) {
        const GeoTagData &trigger = _triggerList.at(j);
        if (!usable(trigger)) {
            ++invalidTriggers;
            continue;
        }
        const qint64 t = triggerAnchor - trigger.timestamp;
        int best = -1;
        qint64 bestDistance = tolerance + 1;
        for (auto it = offsets.lower_bound(t - tolerance); it != offsets.end() && it->first <= t + tolerance; ++it) {
            const qint64 distance = std::abs(it->first - t);
            if (distance <= tolerance && distance < bestDistance && !used.contains(it->second)) {
                best = it->second;
                bestDistance = distance;
            }
        }
        if (best >= 0) {
            matchedImages.append(best);
            matchedTriggers.append(j);
            used.insert(best);
        }
    }

    QList<int> unmatched;
    for (int i = 0; i < _imageTimestamps.size(); ++i) {
        if (!used.contains(i)) {
            unmatched.append(i);
        }
    }
    _imageIndices = matchedImages;
    _triggerIndices = matchedTriggers;
    _skippedImageCount = invalidTriggers;
    qCDebug(GeoTagControllerLog) << "Calibration complete:" << _imageIndices.size() << "matched," << invalidTriggers
                                 << "skipped (invalid)," << unmatched.size() << "unmatched";
    for (int i : std::as_const(unmatched)) {
        _imageModel->setStatus(i, GeoTagImageModel::Skipped, tr("No matching trigger"));
    }
    _skippedImageCount += int(unmatched.size());
    if (_imageIndices.isEmpty()) {
        error = tr("Calibration failed: No matching triggers found for images.");
        return false;
    }
    return true;
}

void GeoTagController::_evictUnmatchedImages()
{
    QSet<QString> keep;
    for (int i : std::as_const(_imageIndices)) {
        if (i < _imageList.size()) {
            keep.insert(_imageList.at(i).absoluteFilePath());
        }
    }
    QMutexLocker lock(&_run->mutex);
    for (auto it = _run->images.begin(); it != _run->images.end();) {
        if (keep.contains(it.key())) {
            ++it;
        } else {
            _run->cachedBytes -= it->size();
            it = _run->images.erase(it);
        }
    }
    qCDebug(GeoTagControllerLog) << "Evicted unmatched images, cache size:" << _run->images.size();
}

void GeoTagController::_startTagImages()
{
    const bool preview = _previewMode;
    const QString outputDirectory =
        _saveDirectory.isEmpty() ? ZVRFileHelper::joinPath(_imageDirectory, QStringLiteral("TAGGED")) : _saveDirectory;
    const qsizetype n = std::min(_imageIndices.size(), _triggerIndices.size());

    if (!preview) {
        qint64 total = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const int i = _imageIndices.at(k);
            if (i < _imageList.size()) {
                total += _imageList.at(i).size();
            }
        }
        const qint64 estimate = qint64(double(total) * 1.1);
        if (!_diskSpaceCheck(outputDirectory, estimate, 1.1)) {
            _finishWithError(tr("Geotagging failed. Insufficient disk space. Need approximately %1 MB.")
                                 .arg(estimate / 1048576));
            return;
        }
        if (!QDir().mkpath(outputDirectory)) {
            _finishWithError(tr("Geotagging failed. Couldn't create output directory: %1").arg(outputDirectory));
            return;
        }
    }

    QList<TagTask> tasks;
    tasks.reserve(n);
    for (qsizetype k = 0; k < n; ++k) {
        const int i = _imageIndices.at(k);
        const int j = _triggerIndices.at(k);
        if (i >= _imageList.size()) {
            _finishWithError(tr("Geotagging failed. Requesting image #%1, but only %2 images present.")
                                 .arg(i)
                                 .arg(_imageList.size()));
            return;
        }
        if (j >= _triggerList.size()) {
            _finishWithError(tr("Geotagging failed. Requesting trigger #%1, but only %2 triggers present.")
                                 .arg(j)
                                 .arg(_triggerList.size()));
            return;
        }
        tasks.append(TagTask{i, _imageList.at(i), _triggerList.at(j), outputDirectory, preview});
    }
    if (tasks.isEmpty()) {
        _transitionTo(Finished);
        return;
    }
    for (const TagTask &task : std::as_const(tasks)) {
        _imageModel->setStatus(task.imageIndex, GeoTagImageModel::Processing, QString());
    }

    const std::shared_ptr<Run> run = _run;
    std::function<TagResult(const TagTask &)> tagImage = [run](const TagTask &task) {
        TagResult result;
        result.imageIndex = task.imageIndex;
        result.fileName = task.fileInfo.fileName();
        if (run->cancelled) {
            result.errorMessage = tr("Tagging cancelled");
            return result;
        }
        QString readError;
        const QString path = task.fileInfo.absoluteFilePath();
        Run::Image image = run->takeCached(path);
        // A preview only shows that the image can be read; a photo not in memory is copied from
        // its file, unless a decompressor has to read it.
        if (image.isEmpty() && (task.previewMode || Run::isCompressed(path))) {
            image = run->readImage(path, task.previewMode ? 1 : 0, readError);
            if (image.isEmpty()) {
                result.errorMessage = tr("Geotagging failed. Couldn't open image: %1").arg(result.fileName);
                return result;
            }
        }
        if (!task.previewMode) {
            result.errorMessage = image.isEmpty() ? run->saveFromFile(task) : run->save(image, task);
        }
        run->recycle(image);
        if (!result.errorMessage.isEmpty()) {
            return result;
        }
        result.coordinate = task.tagData.coordinate;
        result.success = true;
        return result;
    };
    _tagRun = run;
    _tagWatcher.setFuture(QtConcurrent::mapped(QThreadPool::globalInstance(), tasks, tagImage));
}

void GeoTagController::_onTagFinished()
{
    if (!_takeStageEnd(_tagRun, TaggingImages, "tagImages")) {
        return;
    }
    const QList<TagResult> results = _tagWatcher.future().results();
    for (const TagResult &result : results) {
        if (result.success) {
            _imageModel->setStatus(result.imageIndex, GeoTagImageModel::Tagged, QString());
            _imageModel->setCoordinate(result.imageIndex, result.coordinate);
        } else {
            _imageModel->setStatus(result.imageIndex, GeoTagImageModel::Failed, result.errorMessage);
            ++_failedImageCount;
            qCWarning(GeoTagControllerLog) << "Failed to tag image:" << result.fileName << "-" << result.errorMessage;
        }
    }
    if (_failedImageCount > 0 && _failedImageCount == results.size()) {
        _finishWithError(tr("All images failed to tag"));
        return;
    }
    _transitionTo(Finished);
}

void GeoTagController::_finishSuccess()
{
    qCDebug(GeoTagControllerLog) << "Finishing successfully";
    qCDebug(GeoTagControllerLog) << "Total processing time:" << _totalTimer.elapsed() << "ms";
    _releaseImageCache();
    _stage = Idle;
    _taggedCount = int(std::min(_imageIndices.size(), _triggerIndices.size())) - _failedImageCount;
    _skippedCount = _skippedImageCount;
    _failedCount = _failedImageCount;
    _setProgress(100.0);
    emit taggingCompleteChanged();
    emit inProgressChanged();
    if (_failedImageCount > 0) {
        _setErrorMessage(tr("%1 image(s) failed to tag").arg(_failedImageCount));
    }
}

void GeoTagController::_finishWithError(const QString &message)
{
    qCDebug(GeoTagControllerLog) << "Finishing with error:" << message;
    qCDebug(GeoTagControllerLog) << "Total processing time:" << _totalTimer.elapsed() << "ms";
    _releaseImageCache();
    _stage = Idle;
    _setErrorMessage(message);
    emit inProgressChanged();
}

void GeoTagController::_releaseImageCache()
{
    if (_run) {
        _run->release();
    }
}

#include "moc_GeoTagController.cpp"
