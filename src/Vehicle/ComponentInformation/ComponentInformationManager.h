#pragma once

#include <QtCore/QMap>

#include <memory>

#include "RequestMetaDataTypeStateMachine.h"

class AsyncFunctionState;
class CompInfo;
class CompInfoParam;
class ComponentInformationCache;
class ComponentInformationTranslation;
class FTPManager;
class SkippableAsyncState;
class VehicleServiceHost;
class ZVRCachedFileDownload;
class ZVROwnedTemporaryDir;

// Retrieves the vehicle's component metadata while it connects: the autopilot's general
// metadata, then its parameter, events and actuator metadata, each when the general
// metadata lists it. Failures are only logged; the completion callback always runs.
class ComponentInformationManager : public ZVRStateMachine
{
    Q_OBJECT

public:
    typedef void (*RequestAllCompleteFn)(void *requestAllCompleteFnData);

    // The downloads over MAVLink FTP go through ftpManager.
    ComponentInformationManager(VehicleServiceHost *vehicle, FTPManager *ftpManager, QObject *parent = nullptr);
    ~ComponentInformationManager() override;

    // Runs the sequence (unless it runs already) and calls the callback with the data once
    // it ends; a second call before then replaces the callback.
    void requestAllComponentInformation(RequestAllCompleteFn requestAllCompletFn, void *requestAllCompleteFnData);

    // The parameter metadata of a component, created on first use; never null.
    CompInfoParam *compInfoParam(uint8_t componentId);
    CompInfo *compInfo(uint8_t componentId, int type) const { return _records.value(componentId).value(type); }

    VehicleServiceHost *host() const { return _host; }
    FTPManager *ftpManager() const { return _ftpManager; }
    // The vehicle's FTP client was replaced (tests script one); not while a request runs.
    void setFtpManager(FTPManager *ftpManager) { _ftpManager = ftpManager; }
    ZVRCachedFileDownload *fileDownloader() const { return _fileDownloader; }
    ComponentInformationCache *metadataCache() const { return _metadataCache; }
    ComponentInformationTranslation *translator() const { return _translator; }
    RequestMetaDataTypeStateMachine *typeStateMachine() { return &_typeStateMachine; }
    // Private folder of the downloads and translations in progress, made when first asked
    // for and removed with the manager (or, after a crash, at the next start).
    QString workDir() const;
    // The name of the work folders in the temporary folder, before their random part.
    static constexpr const char *kWorkDirPrefix = "zvr-compinfo-";

    // Tests use a cache of their own.
    void setMetadataCache(ComponentInformationCache *cache) { _metadataCache = cache; }

private:
    void _createStates();
    void _wireProgressTracking();
    bool _isTypeSupported(int type) const;
    void _requestType(WaitStateBase *state, int type);
    void _updateAllUri();
    void _signalComplete();
    float _progress() const;

    VehicleServiceHost *_host = nullptr;
    FTPManager *_ftpManager = nullptr;
    mutable std::unique_ptr<ZVROwnedTemporaryDir> _workDir;
    RequestMetaDataTypeStateMachine _typeStateMachine;
    RequestAllCompleteFn _completionCallback = nullptr;
    void *_completionCallbackData = nullptr;
    ZVRCachedFileDownload *_fileDownloader = nullptr;
    ComponentInformationCache *_metadataCache = nullptr;
    ComponentInformationTranslation *_translator = nullptr;
    QMap<uint8_t, QMap<int, CompInfo *>> _records;
    QList<QAbstractState *> _progressStates;
    int _progressStep = 0;
};
