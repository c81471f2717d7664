#include "ZVRMapEngineManager.h"

#include "AppMessages.h"
#include "FlightMapSettings.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRCachedTileSet.h"
#include "ZVRCompression.h"
#include "ZVRCompressionJob.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMapEngine.h"
#include "ZVRSizeText.h"
#include "ZVRTileRecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <utility>

ZVR_LOGGING_CATEGORY(ZVRMapEngineManagerLog, "QtLocationPlugin.ZVRMapEngineManager")

namespace {

ZVRMapEngineManager *s_mapEngineManager = nullptr;
QMutex s_mapEngineManagerMutex;

constexpr const char *kOfflineMapSettingsGroup = "ZVROfflineMap";

// A type name is "<provider> <map type>"; a name without a space is both.
QString s_offlineProviderWord(const QString &typeName)
{
    const qsizetype space = typeName.indexOf(QLatin1Char(' '));
    return space < 0 ? typeName : typeName.left(space);
}

QString s_offlineMapTypeWord(const QString &typeName)
{
    const qsizetype space = typeName.indexOf(QLatin1Char(' '));
    return space < 0 ? typeName : typeName.mid(space + 1);
}

} // namespace

ZVRMapEngineManager *ZVRMapEngineManager::instance()
{
    QMutexLocker lock(&s_mapEngineManagerMutex);
    if (!s_mapEngineManager) {
        s_mapEngineManager = new ZVRMapEngineManager();
        qAddPostRoutine([] {
            delete s_mapEngineManager;
            s_mapEngineManager = nullptr;
        });
    }
    return s_mapEngineManager;
}

ZVRMapEngineManager::ZVRMapEngineManager(QObject *parent)
    : QObject(parent)
    , _tileSets(new QmlObjectListModel(this))
{
    qCDebug(ZVRMapEngineManagerLog) << this;
    qmlRegisterUncreatableType<ZVRMapEngineManager>("Zelvaro.ZVRMapEngineManager", 1, 0, "ZVRMapEngineManager",
                                                    QStringLiteral("Reference only"));
    connect(ZVRMapEngine::instance(), &ZVRMapEngine::updateTotals, this, &ZVRMapEngineManager::_updateTotals,
            Qt::UniqueConnection);
}

ZVRMapEngineManager::~ZVRMapEngineManager()
{
    _tileSets->clear();
    qCDebug(ZVRMapEngineManagerLog) << this;
}

bool ZVRMapEngineManager::_postTask(ZVRMapTask *task)
{
    if (!ZVRMapEngine::instance()->addTask(task)) {
        task->deleteLater();
        return false;
    }
    return true;
}

QString ZVRMapEngineManager::_elevationProviderName()
{
    FlightMapSettings *settings = SettingsManager::instance()->flightMapSettings();
    return settings ? settings->elevationMapProvider()->rawValue().toString() : QStringLiteral("Copernicus");
}

void ZVRMapEngineManager::updateForCurrentView(double lon0, double lat0, double lon1, double lat1, int minZoom,
                                               int maxZoom, const QString &mapName)
{
    // A whole-world view's unclipped corners lie beyond the poles and the date line, where
    // the tile arithmetic has no tiles: keep them inside the Web Mercator square.
    constexpr double kMaxLat = 85.051128;
    constexpr double kMaxLon = 180.0 - 1e-9;
    lat0 = std::clamp(lat0, -kMaxLat, kMaxLat);
    lat1 = std::clamp(lat1, -kMaxLat, kMaxLat);
    lon0 = std::clamp(lon0, -180.0, kMaxLon);
    lon1 = std::clamp(lon1, -180.0, kMaxLon);
    _topleftLat = lat0;
    _topleftLon = lon0;
    _bottomRightLat = lat1;
    _bottomRightLon = lon1;
    _minZoom = minZoom;
    _maxZoom = maxZoom;
    _imageSet = ZVRTileSet();
    _elevationSet = ZVRTileSet();

    const auto provider = UrlFactory::getMapProviderFromProviderType(mapName);
    // Elevation cells do not change with the zoom, and the terrain queries read them at zoom 1
    // only: a set of an elevation type holds that one level, or none of its tiles would be used.
    if (provider && provider->servesElevation() && minZoom <= maxZoom) {
        _minZoom = 1;
        _maxZoom = 1;
    }
    if (provider) {
        for (int z = _minZoom; z <= _maxZoom; ++z) {
            const ZVRTileSet set = provider->getTileCount(std::clamp(z, 1, 23), lon0, lat0, lon1, lat1);
            // A view turned inside out counts nothing rather than a negative number.
            _imageSet.tileCount += std::max<qint64>(0, set.tileCount);
            _imageSet.tileSize += std::max<qint64>(0, set.tileSize);
        }
    }

    if (_fetchElevation) {
        const auto elevation = UrlFactory::getMapProviderFromProviderType(_elevationProviderName());
        if (elevation) {
            const ZVRTileSet set = elevation->getTileCount(1, lon0, lat0, lon1, lat1);
            _elevationSet.tileCount += std::max<qint64>(0, set.tileCount);
            _elevationSet.tileSize += std::max<qint64>(0, set.tileSize);
        }
    }

    emit tileCountChanged();
    emit tileSizeChanged();

    qCDebug(ZVRMapEngineManagerLog) << lat0 << lon0 << lat1 << lon1 << minZoom << maxZoom;
}

quint64 ZVRMapEngineManager::tileCount() const
{
    return static_cast<quint64>(_imageSet.tileCount) + static_cast<quint64>(_elevationSet.tileCount);
}

quint64 ZVRMapEngineManager::tileSize() const
{
    return static_cast<quint64>(_imageSet.tileSize) + static_cast<quint64>(_elevationSet.tileSize);
}

QString ZVRMapEngineManager::tileCountStr() const
{
    return QLocale().toString(tileCount());
}

QString ZVRMapEngineManager::tileSizeStr() const
{
    return ZVR::bigSizeToString(tileSize());
}

void ZVRMapEngineManager::startDownload(const QString &name, const QString &mapType)
{
    if (_imageSet.tileSize != 0) {
        auto *set = new ZVRCachedTileSet(name);
        set->setMapTypeStr(mapType);
        set->setType(mapType);
        set->setTopleftLat(_topleftLat);
        set->setTopleftLon(_topleftLon);
        set->setBottomRightLat(_bottomRightLat);
        set->setBottomRightLon(_bottomRightLon);
        set->setMinZoom(_minZoom);
        set->setMaxZoom(_maxZoom);
        set->setTotalTileSize(static_cast<quint64>(_imageSet.tileSize));
        set->setTotalTileCount(static_cast<quint32>(_imageSet.tileCount));

        auto *task = new ZVRCreateTileSetTask(set);
        connect(task, &ZVRCreateTileSetTask::tileSetSaved, this, &ZVRMapEngineManager::_tileSetSaved);
        connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
        _postTask(task);
    } else {
        qCWarning(ZVRMapEngineManagerLog) << "No Tiles to save";
    }

    const auto provider = UrlFactory::getMapProviderFromQtMapId(UrlFactory::getQtMapIdFromProviderType(mapType));
    const bool isElevation = provider && provider->servesElevation();
    if (_fetchElevation && !isElevation) {
        const QString elevationName = _elevationProviderName();
        // The list holds a set of that name when the user renamed another one to it.
        auto *set = new ZVRCachedTileSet(_freeName(name + QStringLiteral(" Elevation")));
        set->setMapTypeStr(elevationName);
        set->setType(elevationName);
        set->setTopleftLat(_topleftLat);
        set->setTopleftLon(_topleftLon);
        set->setBottomRightLat(_bottomRightLat);
        set->setBottomRightLon(_bottomRightLon);
        set->setMinZoom(1);
        set->setMaxZoom(1);
        set->setTotalTileSize(static_cast<quint64>(_elevationSet.tileSize));
        set->setTotalTileCount(static_cast<quint32>(_elevationSet.tileCount));

        auto *task = new ZVRCreateTileSetTask(set);
        connect(task, &ZVRCreateTileSetTask::tileSetSaved, this, &ZVRMapEngineManager::_tileSetSaved);
        connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
        _postTask(task);
    } else {
        qCWarning(ZVRMapEngineManagerLog) << "No Tiles to save";
    }
}

void ZVRMapEngineManager::_tileSetSaved(ZVRCachedTileSet *set)
{
    qCDebug(ZVRMapEngineManagerLog) << "New tile set saved (" << set->name() << "). Starting download...";
    _tileSets->append(set);
    emit tileSetsChanged();
    set->createDownloadTask();
}

void ZVRMapEngineManager::_releaseSet(ZVRCachedTileSet *set)
{
    if (!set->downloading()) {
        set->deleteLater();
        return;
    }
    // Deleted once its download has stopped.
    connect(set, &ZVRCachedTileSet::downloadingChanged, set, [set] {
        if (!set->downloading()) {
            set->deleteLater();
        }
    });
}

void ZVRMapEngineManager::loadTileSets()
{
    if (_tileSets->count() > 0) {
        // An editor opened on a set reloads the list as it opens and goes on showing, renaming
        // and deleting that set, and a download goes on counting in its object: the reloaded
        // record of a set takes the same object back into the list.
        const QList<QObject *> dropped = _tileSets->objectList();
        _tileSets->clear();
        for (QObject *object : dropped) {
            auto *set = qobject_cast<ZVRCachedTileSet *>(object);
            if (!set) {
                continue;
            }
            if (set->deleting()) {
                _releaseSet(set); // the cache is being emptied: its record is gone
            } else {
                _droppedSets.insert(set->id(), set);
            }
        }
        emit tileSetsChanged();
    }

    auto *task = new ZVRFetchTileSetTask();
    connect(task, &ZVRFetchTileSetTask::tileSetFetched, this, &ZVRMapEngineManager::_tileSetFetched);
    connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
    // The worker deletes the task after the last set it fetched has been delivered.
    connect(task, &QObject::destroyed, this, &ZVRMapEngineManager::_tileSetsFetched);
    ++_fetchesRunning;
    _postTask(task);
}

void ZVRMapEngineManager::_tileSetsFetched()
{
    if (--_fetchesRunning > 0) {
        return;
    }
    // What did not come back was removed from the cache by another way (an import replacing it).
    const QHash<quint64, QPointer<ZVRCachedTileSet>> leftovers = std::exchange(_droppedSets, {});
    for (const QPointer<ZVRCachedTileSet> &set : leftovers) {
        if (set) {
            _releaseSet(set);
        }
    }
}

void ZVRMapEngineManager::_tileSetFetched(ZVRCachedTileSet *tileSets)
{
    ZVRCachedTileSet *set = tileSets;
    const QPointer<ZVRCachedTileSet> held = _droppedSets.take(tileSets->id());
    if (held && !held->deleting()) {
        // An import may have stored another set under this id: the record holds.
        held->setName(tileSets->name());
        held->setMapTypeStr(tileSets->mapTypeStr());
        held->setType(tileSets->type());
        held->setTopleftLat(tileSets->topleftLat());
        held->setTopleftLon(tileSets->topleftLon());
        held->setBottomRightLat(tileSets->bottomRightLat());
        held->setBottomRightLon(tileSets->bottomRightLon());
        held->setMinZoom(tileSets->minZoom());
        held->setMaxZoom(tileSets->maxZoom());
        held->setDefaultSet(tileSets->defaultSet());
        held->setCreationDate(tileSets->creationDate());
        held->setTotalTileCount(tileSets->totalTileCount());
        held->setTotalTileSize(tileSets->totalTilesSize());
        held->setUniqueTileCount(tileSets->uniqueTileCount());
        held->setUniqueTileSize(tileSets->uniqueTileSize());
        if (!held->downloading()) {
            held->setSavedTileCount(tileSets->savedTileCount());
            held->setSavedTileSize(tileSets->savedTileSize());
        }
        delete tileSets;
        set = held;
    }
    set->setManager(this);
    _tileSets->append(set);
    emit tileSetsChanged();
}

void ZVRMapEngineManager::_resetCompleted()
{
    loadTileSets();
}

void ZVRMapEngineManager::_updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles,
                                        quint64 defaultsize)
{
    for (QObject *object : _tileSets->objectList()) {
        auto *set = qobject_cast<ZVRCachedTileSet *>(object);
        if (set && set->defaultSet()) {
            set->setSavedTileSize(totalsize);
            set->setSavedTileCount(totaltiles);
            set->setTotalTileCount(defaulttiles);
            set->setTotalTileSize(defaultsize);
            return;
        }
    }
}

void ZVRMapEngineManager::deleteTileSet(ZVRCachedTileSet *tileSet)
{
    if (!tileSet) {
        return;
    }
    qCDebug(ZVRMapEngineManagerLog) << "Deleting tile set" << tileSet->name();

    if (tileSet->defaultSet()) {
        // The reset empties the cache under every set: stop their downloads first.
        for (QObject *object : _tileSets->objectList()) {
            if (auto *set = qobject_cast<ZVRCachedTileSet *>(object)) {
                set->setDeleting(true);
                if (set->downloading()) {
                    set->cancelDownloadTask();
                }
            }
        }
        auto *task = new ZVRResetTask();
        connect(task, &ZVRResetTask::resetCompleted, this, &ZVRMapEngineManager::_resetCompleted);
        connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
        _postTask(task);
        return;
    }

    tileSet->setDeleting(true);
    auto *task = new ZVRDeleteTileSetTask(tileSet->id());
    connect(task, &ZVRDeleteTileSetTask::tileSetDeleted, this, &ZVRMapEngineManager::_tileSetDeleted);
    connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
    _postTask(task);
}

void ZVRMapEngineManager::_tileSetDeleted(quint64 setID)
{
    for (int i = 0; i < _tileSets->count(); ++i) {
        auto *set = qobject_cast<ZVRCachedTileSet *>(_tileSets->get(i));
        if (set && set->id() == setID) {
            _tileSets->removeAt(i);
            // QML may still hold the set in a delegate or an open editor.
            _releaseSet(set);
            emit tileSetsChanged();
            return;
        }
    }
}

void ZVRMapEngineManager::renameTileSet(ZVRCachedTileSet *tileSet, const QString &newName)
{
    if (!tileSet) {
        return;
    }
    const QString candidate = _freeName(newName);
    qCDebug(ZVRMapEngineManagerLog) << "Renaming tile set" << tileSet->name() << "to" << candidate;
    tileSet->setName(candidate);

    auto *task = new ZVRRenameTileSetTask(tileSet->id(), candidate);
    connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::taskError);
    _postTask(task);
}

QString ZVRMapEngineManager::_freeName(const QString &name) const
{
    QString candidate = name;
    for (int n = 1; findName(candidate); ++n) {
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    }
    return candidate;
}

bool ZVRMapEngineManager::findName(const QString &name) const
{
    for (QObject *object : _tileSets->objectList()) {
        const auto *set = qobject_cast<const ZVRCachedTileSet *>(object);
        if (set && set->name() == name) {
            return true;
        }
    }
    return false;
}

QString ZVRMapEngineManager::getUniqueName() const
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("Tile Set ") + QString::asprintf("%03d", n);
        if (!findName(candidate)) {
            return candidate;
        }
    }
}

void ZVRMapEngineManager::selectAll()
{
    for (QObject *object : _tileSets->objectList()) {
        if (auto *set = qobject_cast<ZVRCachedTileSet *>(object)) {
            set->setSelected(true);
        }
    }
}

void ZVRMapEngineManager::selectNone()
{
    for (QObject *object : _tileSets->objectList()) {
        if (auto *set = qobject_cast<ZVRCachedTileSet *>(object)) {
            set->setSelected(false);
        }
    }
}

int ZVRMapEngineManager::selectedCount() const
{
    int count = 0;
    for (QObject *object : _tileSets->objectList()) {
        const auto *set = qobject_cast<const ZVRCachedTileSet *>(object);
        if (set && set->selected()) {
            ++count;
        }
    }
    return count;
}

bool ZVRMapEngineManager::exportSets(const QString &path)
{
    setImportAction(ActionNone);
    if (path.isEmpty()) {
        return false;
    }

    QList<TileSetRecord> records;
    for (QObject *object : _tileSets->objectList()) {
        const auto *set = qobject_cast<const ZVRCachedTileSet *>(object);
        if (!set || !set->selected()) {
            continue;
        }
        TileSetRecord record;
        record.setID = set->id();
        record.name = set->name();
        record.typeStr = set->mapTypeStr();
        record.topleftLat = set->topleftLat();
        record.topleftLon = set->topleftLon();
        record.bottomRightLat = set->bottomRightLat();
        record.bottomRightLon = set->bottomRightLon();
        record.minZoom = set->minZoom();
        record.maxZoom = set->maxZoom();
        record.type = UrlFactory::getQtMapIdFromProviderType(set->type());
        record.numTiles = set->totalTileCount();
        record.defaultSet = set->defaultSet();
        record.date = static_cast<quint64>(set->creationDate().toSecsSinceEpoch());
        records.append(record);
    }
    if (records.isEmpty()) {
        return false;
    }

    return _startTransfer(new ZVRExportTileTask(records, path), ActionExporting);
}

bool ZVRMapEngineManager::importSets(const QString &path)
{
    setImportAction(ActionNone);
    if (path.isEmpty()) {
        return false;
    }

    return _startTransfer(new ZVRImportTileTask(path, _importReplace), ActionImporting);
}

bool ZVRMapEngineManager::importFile(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile()
        && ZVRCompression::isArchiveFormat(ZVRCompression::detectFormat(path, true))) {
        return importArchive(path);
    }
    return importSets(path);
}

QStringList ZVRMapEngineManager::archiveNamePatterns() const
{
    return ZVRCompression::archiveNamePatterns();
}

// An export or import reports through the pages' action state; one that cannot be posted
// leaves the pages idle, not busy.
template <typename TransferTask>
bool ZVRMapEngineManager::_startTransfer(TransferTask *task, ImportAction action)
{
    setImportAction(action);
    connect(task, &TransferTask::actionCompleted, this, &ZVRMapEngineManager::_actionCompleted);
    connect(task, &TransferTask::actionProgress, this, &ZVRMapEngineManager::_actionProgressHandler);
    connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::_actionFailed);
    if (!_postTask(task)) {
        setImportAction(ActionNone);
        return false;
    }
    return true;
}

void ZVRMapEngineManager::_actionFailed(ZVRMapTask::TaskType type, const QString &error)
{
    taskError(type, error);
    setImportAction(ActionDone);
    _extractionFolder.reset();
}

void ZVRMapEngineManager::_actionProgressHandler(int percentage)
{
    _setActionProgress(percentage);
}

void ZVRMapEngineManager::_actionCompleted()
{
    if (_importAction == ActionDone) {
        return;
    }
    const ImportAction previous = _importAction;
    setImportAction(ActionDone);
    if (previous == ActionImporting) {
        loadTileSets();
    }
}

bool ZVRMapEngineManager::importArchive(const QString &archivePath)
{
    if (archivePath.isEmpty()) {
        _setErrorMessage(tr("No archive path specified"));
        return false;
    }
    if (!QFileInfo(archivePath).isFile()) {
        _setErrorMessage(tr("Archive file not found: %1").arg(archivePath));
        return false;
    }
    const ZVRCompression::Format format = ZVRCompression::detectFormat(archivePath, true);
    if (!ZVRCompression::isArchiveFormat(format)) {
        _setErrorMessage(tr("Not a supported archive format: %1").arg(archivePath));
        return false;
    }
    if (_importAction == ActionImporting) {
        _setErrorMessage(tr("Import already in progress"));
        return false;
    }

    // A private folder of random name: the archive is outside input, and /tmp is shared.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zvr_tiles_XXXXXX"));
    if (!folder->isValid()) {
        _setErrorMessage(tr("Could not create temporary directory"));
        return false;
    }
    _extractionFolder = std::move(folder);

    if (!_extractionJob) {
        _extractionJob = new ZVRCompressionJob(this);
        connect(_extractionJob, &ZVRCompressionJob::progressChanged, this,
                &ZVRMapEngineManager::_handleExtractionProgress);
        connect(_extractionJob, &ZVRCompressionJob::finished, this, &ZVRMapEngineManager::_handleExtractionFinished);
    }

    setImportAction(ActionImporting);
    _setActionProgress(0);
    // 0: the default cap of the compression layer, never unlimited. Links and special
    // files are left out (and said so); the tile database is a plain file.
    _extractionJob->extractArchive(archivePath, _extractionFolder->path(), 0, ZVRCompression::UnsafeEntries::SkipLinks);
    return true;
}

QString ZVRMapEngineManager::extractionFolder() const
{
    return _extractionFolder ? _extractionFolder->path() : QString();
}

void ZVRMapEngineManager::_handleExtractionProgress(double progress)
{
    _setActionProgress(static_cast<int>(progress * 50));
}

void ZVRMapEngineManager::_handleExtractionFinished(bool success)
{
    if (!_extractionFolder) {
        return;
    }
    if (!success) {
        _setErrorMessage(_extractionJob->errorString());
        _finishArchiveImport();
        return;
    }
    if (!_extractionJob->notice().isEmpty()) {
        AppMessages::showAppMessage(_extractionJob->notice(), QString());
    }

    // Links are not followed: the tree is outside input.
    QString database;
    QDirIterator it(_extractionFolder->path(), {QStringLiteral("*.db"), QStringLiteral("*.sqlite")},
                    QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    if (it.hasNext()) {
        database = it.next();
    }
    if (database.isEmpty()) {
        _setErrorMessage(tr("No tile database found in archive"));
        _finishArchiveImport();
        return;
    }

    qCDebug(ZVRMapEngineManagerLog) << "Found tile database:" << database;
    auto *task = new ZVRImportTileTask(database, _importReplace);
    connect(task, &ZVRImportTileTask::actionCompleted, this, [this] {
        _actionCompleted();
        _extractionFolder.reset();
    });
    connect(task, &ZVRImportTileTask::actionProgress, this,
            [this](int percentage) { _setActionProgress(percentage / 2 + 50); });
    connect(task, &ZVRMapTask::error, this, &ZVRMapEngineManager::_actionFailed);
    if (!_postTask(task)) {
        _setErrorMessage(tr("Failed to start import task"));
        _finishArchiveImport();
    }
}

void ZVRMapEngineManager::_finishArchiveImport()
{
    setImportAction(ActionDone);
    _extractionFolder.reset();
}

void ZVRMapEngineManager::resetAction()
{
    setImportAction(ActionNone);
}

void ZVRMapEngineManager::setFetchElevation(bool fetchElevation)
{
    if (_fetchElevation != fetchElevation) {
        _fetchElevation = fetchElevation;
        emit fetchElevationChanged();
    }
}

void ZVRMapEngineManager::setImportReplace(bool importReplace)
{
    if (_importReplace != importReplace) {
        _importReplace = importReplace;
        emit importReplaceChanged();
    }
}

void ZVRMapEngineManager::setImportAction(ImportAction action)
{
    if (_importAction != action) {
        _importAction = action;
        emit importActionChanged();
    }
}

void ZVRMapEngineManager::_setActionProgress(int progress)
{
    if (_actionProgress != progress) {
        _actionProgress = progress;
        emit actionProgressChanged();
    }
}

void ZVRMapEngineManager::_setErrorMessage(const QString &message)
{
    if (_errorMessage != message) {
        _errorMessage = message;
        emit errorMessageChanged();
    }
}

void ZVRMapEngineManager::taskError(ZVRMapTask::TaskType type, const QString &error)
{
    QString task;
    switch (type) {
    case ZVRMapTask::taskFetchTileSets: task = tr("Fetch Tile Set"); break;
    case ZVRMapTask::taskCreateTileSet: task = tr("Create Tile Set"); break;
    case ZVRMapTask::taskGetTileDownloadList: task = tr("Get Tile Download List"); break;
    case ZVRMapTask::taskUpdateTileDownloadState: task = tr("Update Tile Download Status"); break;
    case ZVRMapTask::taskDeleteTileSet: task = tr("Delete Tile Set"); break;
    case ZVRMapTask::taskReset: task = tr("Reset Tile Sets"); break;
    case ZVRMapTask::taskExport: task = tr("Export Tile Sets"); break;
    default: task = tr("Database Error"); break;
    }
    const QString message = tr("Error in task: %1\nError description:\n%2").arg(task, error);
    qCWarning(ZVRMapEngineManagerLog) << message;
    _setErrorMessage(message);
}

QStringList ZVRMapEngineManager::mapList() const
{
    QStringList names;
    for (const auto &provider : UrlFactory::getProviders()) {
        names.append(provider->getMapName());
    }
    return names;
}

QStringList ZVRMapEngineManager::elevationProviderList() const
{
    QStringList names;
    for (const auto &provider : UrlFactory::getProviders()) {
        if (provider->servesElevation()) {
            names.append(provider->getMapName());
        }
    }
    return names;
}

QStringList ZVRMapEngineManager::mapProviderList() const
{
    QStringList words;
    for (const auto &provider : UrlFactory::getProviders()) {
        if (provider->servesElevation()) {
            continue;
        }
        const QString word = s_offlineProviderWord(provider->getMapName());
        if (!words.contains(word)) {
            words.append(word);
        }
    }
    return words;
}

QStringList ZVRMapEngineManager::mapTypeList(const QString &provider) const
{
    QStringList types;
    for (const auto &entry : UrlFactory::getProviders()) {
        const QString name = entry->getMapName();
        if (s_offlineProviderWord(name) != provider) {
            continue;
        }
        const QString type = s_offlineMapTypeWord(name);
        if (!types.contains(type)) {
            types.append(type);
        }
    }
    return types;
}

void ZVRMapEngineManager::saveSetting(const QString &key, const QString &value)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kOfflineMapSettingsGroup));
    settings.setValue(key, value);
}

QString ZVRMapEngineManager::loadSetting(const QString &key, const QString &defaultValue)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kOfflineMapSettingsGroup));
    return settings.value(key, defaultValue).toString();
}

#include "moc_ZVRMapEngineManager.cpp"
