#pragma once

#include <QtCore/QDir>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

#include <mavlink.h>

#include "Fact.h"
#include "FactMetaData.h"
#include "MavlinkFTP.h"
#include "ParameterCache.h"

class CompInfoParam;
class ComponentInformationManager;
class FTPManager;
class ParamFacts;
class ParamHashCache;
class ParamListProgress;
class ParamTransactions;
class ParamValueReceiver;
struct ParamValue;
class QTextStream;
class VehicleServiceHost;
class ZVROwnedTemporaryDir;

// A vehicle's parameters of every component as Facts, keyed by component id and name,
// and the vehicle's side of the MAVLink parameter protocol. Each vehicle owns one.
//
// The initial download asks for the whole list, re-requests lost indices by index in
// small batches paced by the answers, and tells the user when the vehicle does not answer
// or parameters cannot be had. Later PARAM_VALUEs keep the Facts current.
class ParameterManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool parametersReady READ parametersReady NOTIFY parametersReadyChanged)
    Q_PROPERTY(bool missingParameters READ missingParameters NOTIFY missingParametersChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)
    Q_PROPERTY(bool pendingWrites READ pendingWrites NOTIFY pendingWritesChanged)
    Q_PROPERTY(bool parameterDownloadSkipped READ parameterDownloadSkipped NOTIFY parameterDownloadSkippedChanged)
    Q_PROPERTY(bool parameterLoadFailed READ parameterLoadFailed NOTIFY parameterLoadFailedChanged)

public:
    // The name of the packed file's download folders, before their random part.
    static constexpr const char *kFtpDownloadDirPrefix = "zvr-params-";

    // Parameter name -> (value type, raw value): a component's parameters as cached.
    using CachedParamMap = ParameterCache::ParamMap;

    // How long the protocol waits; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds hashCheckReply{1000};
        std::chrono::milliseconds requestList{5000};
        std::chrono::milliseconds waitingParam{3000};
        std::chrono::milliseconds paramAckWait{1000};
        // Base of the growing pause between a bulk refresh's rounds.
        std::chrono::milliseconds bulkRefreshRetryBase{1000};
        // Further PARAM_REQUEST_LISTs when the first brings nothing.
        int requestListRetries = 4;
        // Times one missing index is asked for again.
        int reRequestsPerIndex = 5;
    };

    // The vehicle gives its component information (the parameters' fact metadata) and its
    // file transfer client as it is at the time of asking: tests put a scripted one in place.
    ParameterManager(VehicleServiceHost *vehicle, ComponentInformationManager *compInfoManager,
                     std::function<FTPManager *()> ftpManager);
    ~ParameterManager() override;

    void setTimings(const Timings &timings);

    VehicleServiceHost *vehicle() const { return _vehicle; }
    bool parametersReady() const { return _parametersReady; }
    bool missingParameters() const { return _missingParameters; }
    double loadProgress() const { return _loadProgress; }
    bool pendingWrites() const { return _pendingWriteCount > 0; }
    bool parameterDownloadSkipped() const { return _parameterDownloadSkipped; }
    bool parameterLoadFailed() const { return _parameterLoadFailed; }
    // Set by the vehicle's connect sequence when it gives up on a cache-only start.
    void setParameterDownloadSkipped(bool skipped);

    // The component id that stands for the vehicle's default component in lookups.
    static constexpr int defaultComponentId = -1;

    // Never null: an unknown parameter is reported to the user and answered with a
    // shared placeholder (integer 0).
    Fact *getParameter(int componentId, const QString &paramName);
    bool parameterExists(int componentId, const QString &paramName) const;
    QStringList parameterNames(int componentId) const;

    // "ParamCache" inside a folder named after the settings file, next to it.
    static QDir parameterCacheDir();

    static FactMetaData::ValueType_t mavTypeToFactType(MAV_PARAM_TYPE mavType);
    static MAV_PARAM_TYPE factTypeToMavType(FactMetaData::ValueType_t factType);

    // A message handed in other than by the manager's own PARAM_VALUE subscription; only
    // PARAM_VALUE is read.
    void mavlinkMessageReceived(const mavlink_message_t &message);

    // New full download of one component, 0 meaning all.
    Q_INVOKABLE void refreshAllParameters(uint8_t componentId = 0);
    // Starts the initial load over, without the hash check.
    Q_INVOKABLE void retryInitialParameterLoad();
    // Loads from the cache only when the hash matches; until the cache exists this fails.
    void tryHashCheckCacheLoad();
    // Asks the vehicle again for one parameter, by name.
    void refreshParameter(int componentId, const QString &paramName);

    // "veh: %1" / "comp: %1" prefix of user messages about a parameter.
    QString vehicleAndComponentText(int componentId) const;

    // ---- Writes, single reads and bulk refresh
    // Sets SYS_AUTOCONFIG to 2; the vehicle resets its configuration.
    Q_INVOKABLE void resetAllToVehicleConfiguration();
    // Reads the named parameters (exact names, or prefixes ending in "*") of one component
    // again, retrying the ones that fail in rounds with growing pauses.
    void bulkRefresh(int componentId, const QStringList &names, bool notifyFailure);
    // Starts one write, also of a parameter the vehicle does not have yet (the parameter
    // editor's file differences); the outcome comes later through signals and messages.
    void _mavlinkParamSet(int componentId, const QString &paramName, FactMetaData::ValueType_t valueType,
                          const QVariant &rawValue);
    // Starts one read: by name when paramIndex is -1, else by index.
    void _mavlinkParamRequestRead(int componentId, const QString &paramName, int paramIndex, bool notifyFailure);
    // The four bytes of PARAM_SET's param_value for a value of a type; false (nothing to
    // send) when the value cannot be converted.
    static bool paramSetWireValue(FactMetaData::ValueType_t valueType, const QVariant &rawValue, float *wireValue);
    // ---- Parameter cache (PX4)
    // The vehicle's "_HASH_CHECK": CRC-32 over names and value bytes in name order, volatile
    // parameters (metadata from metaData, may be null) left out.
    static quint32 cacheCrc(const CachedParamMap &cache, CompInfoParam *metaData);
    // An unreadable, truncated or corrupt file reads as an empty map.
    static CachedParamMap readCacheFile(const QString &path);
    // Replaces the file only once the whole map is written.
    static bool writeCacheFile(const QString &path, const CachedParamMap &cache, QString *errorString = nullptr);
    QString cacheFilePath(int vehicleId, int componentId) const;
    // The running or last load had to ask again: for the list, or for values that did not come.
    bool loadAskedAgain() const;
    // ---- Parameter editor
    // The components that reported parameters, ascending.
    QList<int> componentIds() const;
    // The text parameter file of all parameters: eight header lines, then one
    // tab-separated row per parameter, components ascending, names in order.
    void writeParametersToStream(QTextStream &stream) const;

signals:
    void parametersReadyChanged(bool parametersReady);
    void missingParametersChanged(bool missingParameters);
    void loadProgressChanged(float value);
    void cacheCheckOnlyFailed();
    void pendingWritesChanged(bool pendingWrites);
    void parameterDownloadSkippedChanged();
    void parameterLoadFailedChanged(bool parameterLoadFailed);
    void factAdded(int componentId, Fact *fact);
    void _paramSetSuccess(int componentId, QString paramName);
    void _paramSetFailure(int componentId, QString paramName);
    void _paramRequestReadSuccess(int componentId, QString paramName, int paramIndex);
    void _paramRequestReadFailure(int componentId, QString paramName, int paramIndex);

private slots:
    void _factRawValueUpdated(const QVariant &rawValue);
    void _paramRequestListTimeout();
    void _ftpDownloadComplete(const QString &fileName, const QString &errorMsg, MavlinkFTP::ErrorCode_t nakCode);
    void _ftpDownloadProgress(float progress);

private:
    int _actualComponentId(int componentId) const;
    QString _remapParamNameToVersion(const QString &paramName) const;
    void _loadOfflineEditingParams();

    void _startParameterDownload(uint8_t componentId);
    void _logRefreshRequest(uint8_t componentId) const;
    // One value through the stages: the list's progress, the cache, its Fact.
    void _paramValueArrived(const ParamValue &param);
    void _checkInitialLoadComplete();
    void _setLoadProgress(double loadProgress);
    void _setParameterLoadFailed(bool failed);

    VehicleServiceHost *_vehicle = nullptr;
    ComponentInformationManager *_compInfoManager = nullptr;
    std::function<FTPManager *()> _ftpManager;
    std::unique_ptr<ParamFacts> _facts;
    double _loadProgress = 0.0;
    bool _parametersReady = false;
    bool _parameterDownloadSkipped = false;
    bool _missingParameters = false;
    bool _parameterLoadFailed = false;
    bool _initialLoadDone = false;
    bool _logReplayLink = false;
    Timings _timings;
    int _pendingWriteCount = 0;
    Fact _missingParamFact;
    // ArduPilot: the autopilot's parameters come as one packed file over MAVLink FTP;
    // cleared for good once that fails or the vehicle's capabilities lack FTP.
    bool _useFtpParamFile = false;

    // The stages, children of this object: PARAM_VALUE's subscription and decoding; the list's
    // progress, waits and re-requests; PX4's cache and hash check.
    ParamValueReceiver *_receiver = nullptr;
    ParamListProgress *_list = nullptr;
    ParamHashCache *_cache = nullptr;

    // ---- Writes, single reads and bulk refresh
    void _decrementPendingWriteCount();
    // The PARAM_SET and PARAM_REQUEST_READ exchanges under way; a child of this object.
    ParamTransactions *_transactions = nullptr;

    // ---- Packed parameter file (ArduPilot, over MAVLink FTP)
    bool _startFtpParamDownload();
    bool _parseParamFile(const QString &fileName);

    // Private to one download, so nobody else can plant or link the file it is written to.
    std::unique_ptr<ZVROwnedTemporaryDir> _ftpDownloadDir;
};
