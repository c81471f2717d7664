#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include "MapProvider.h"
#include "ZVRMapTask.h"

class QmlObjectListModel;
class QTemporaryDir;
class ZVRCachedTileSet;
class ZVRCompressionJob;

Q_MOC_INCLUDE("QmlObjectListModel.h")
Q_MOC_INCLUDE("ZVRCachedTileSet.h")

// Offline map tile sets for the settings pages: the list of stored sets, the estimate
// of a region's download, creation, deletion, rename, selection, export and import
// (also from an archive holding a tile-set file), and the provider lists.
// Every database request is a task run on the tile-cache worker; results come back
// queued on the main thread. Thread: main thread only.
class ZVRMapEngineManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool fetchElevation READ fetchElevation WRITE setFetchElevation NOTIFY fetchElevationChanged)
    Q_PROPERTY(bool importReplace READ importReplace WRITE setImportReplace NOTIFY importReplaceChanged)
    Q_PROPERTY(ImportAction importAction READ importAction WRITE setImportAction NOTIFY importActionChanged)
    Q_PROPERTY(int actionProgress READ actionProgress NOTIFY actionProgressChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(QmlObjectListModel *tileSets READ tileSets NOTIFY tileSetsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString tileCountStr READ tileCountStr NOTIFY tileCountChanged)
    Q_PROPERTY(QString tileSizeStr READ tileSizeStr NOTIFY tileSizeChanged)
    Q_PROPERTY(QStringList mapList READ mapList CONSTANT)
    // Name patterns of the archives importFile takes, for the file dialog's filters.
    Q_PROPERTY(QStringList archiveNamePatterns READ archiveNamePatterns CONSTANT)
    Q_PROPERTY(QStringList mapProviderList READ mapProviderList CONSTANT)
    Q_PROPERTY(QStringList elevationProviderList READ elevationProviderList CONSTANT)
    Q_PROPERTY(quint64 tileCount READ tileCount NOTIFY tileCountChanged)
    Q_PROPERTY(quint64 tileSize READ tileSize NOTIFY tileSizeChanged)

public:
    enum ImportAction {
        ActionNone = 0,
        ActionImporting = 1,
        ActionExporting = 2,
        ActionDone = 3,
    };
    Q_ENUM(ImportAction)

    static ZVRMapEngineManager *instance();
    ~ZVRMapEngineManager() override;

    Q_INVOKABLE void updateForCurrentView(double lon0, double lat0, double lon1, double lat1, int minZoom, int maxZoom,
                                          const QString &mapName);
    Q_INVOKABLE void startDownload(const QString &name, const QString &mapType);
    Q_INVOKABLE void loadTileSets();
    Q_INVOKABLE void deleteTileSet(ZVRCachedTileSet *tileSet);
    Q_INVOKABLE void renameTileSet(ZVRCachedTileSet *tileSet, const QString &newName);
    Q_INVOKABLE bool findName(const QString &name) const;
    Q_INVOKABLE QString getUniqueName() const;
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectNone();
    Q_INVOKABLE bool exportSets(const QString &path = QString());
    Q_INVOKABLE bool importSets(const QString &path = QString());
    Q_INVOKABLE bool importArchive(const QString &archivePath);
    // What the import dialog chose: an archive (known by its contents when its name does not
    // tell) goes to importArchive, any other file to importSets.
    Q_INVOKABLE bool importFile(const QString &path);
    Q_INVOKABLE void resetAction();
    Q_INVOKABLE QStringList mapTypeList(const QString &provider) const;
    Q_INVOKABLE void saveSetting(const QString &key, const QString &value);
    Q_INVOKABLE QString loadSetting(const QString &key, const QString &defaultValue);

    bool fetchElevation() const { return _fetchElevation; }
    void setFetchElevation(bool fetchElevation);
    bool importReplace() const { return _importReplace; }
    void setImportReplace(bool importReplace);
    ImportAction importAction() const { return _importAction; }
    void setImportAction(ImportAction action);
    int actionProgress() const { return _actionProgress; }
    int selectedCount() const;
    QmlObjectListModel *tileSets() const { return _tileSets; }
    QString errorMessage() const { return _errorMessage; }
    quint64 tileCount() const;
    quint64 tileSize() const;
    QString tileCountStr() const;
    QString tileSizeStr() const;
    QStringList mapList() const;
    QStringList archiveNamePatterns() const;
    QStringList mapProviderList() const;
    QStringList elevationProviderList() const;

    // The folder of the archive import in progress; empty when there is none.
    QString extractionFolder() const;

public slots:
    // A tile-cache task failed: the text the user sees, also logged.
    void taskError(ZVRMapTask::TaskType type, const QString &error);

signals:
    void fetchElevationChanged();
    void importReplaceChanged();
    void importActionChanged();
    void actionProgressChanged();
    void selectedCountChanged();
    void tileSetsChanged();
    void errorMessageChanged();
    void tileCountChanged();
    void tileSizeChanged();

private slots:
    void _tileSetFetched(ZVRCachedTileSet *tileSets);
    void _tileSetSaved(ZVRCachedTileSet *set);
    void _tileSetDeleted(quint64 setID);
    void _tileSetsFetched();
    void _resetCompleted();
    void _actionCompleted();
    void _actionProgressHandler(int percentage);
    void _updateTotals(quint32 totaltiles, quint64 totalsize, quint32 defaulttiles, quint64 defaultsize);
    void _handleExtractionProgress(double progress);
    void _handleExtractionFinished(bool success);

private:
    explicit ZVRMapEngineManager(QObject *parent = nullptr);

    // False when the engine refused the task; it is then deleted later.
    bool _postTask(ZVRMapTask *task);
    template <typename TransferTask>
    bool _startTransfer(TransferTask *task, ImportAction action);
    // name, or "name (N)" with the first N no listed set has taken.
    QString _freeName(const QString &name) const;
    void _setErrorMessage(const QString &message);
    void _setActionProgress(int progress);
    // A failed import or export must not leave the pages busy.
    void _actionFailed(ZVRMapTask::TaskType type, const QString &error);
    // Ends an archive import: done, and its folder removed.
    void _finishArchiveImport();
    // Sets leaving the list may still run a download or be held by QML.
    static void _releaseSet(ZVRCachedTileSet *set);
    static QString _elevationProviderName();

    QmlObjectListModel *_tileSets = nullptr;
    // Sets a reload took out of the list, by id, until their records come back.
    QHash<quint64, QPointer<ZVRCachedTileSet>> _droppedSets;
    int _fetchesRunning = 0;
    ZVRTileSet _imageSet;
    ZVRTileSet _elevationSet;
    ImportAction _importAction = ActionNone;
    double _topleftLat = 0.0;
    double _topleftLon = 0.0;
    double _bottomRightLat = 0.0;
    double _bottomRightLon = 0.0;
    int _minZoom = 0;
    int _maxZoom = 0;
    int _actionProgress = 0;
    QString _errorMessage;
    bool _fetchElevation = true;
    bool _importReplace = false;
    ZVRCompressionJob *_extractionJob = nullptr;
    std::unique_ptr<QTemporaryDir> _extractionFolder;
};
