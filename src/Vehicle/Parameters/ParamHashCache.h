#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <chrono>
#include <functional>

#include "ParameterCache.h"

class CompInfoParam;
class Fact;
class QVariantAnimation;
class VehicleServiceHost;
struct ParamValue;

// PX4's parameter cache as a download stage: the vehicle's "_HASH_CHECK" asked for before the
// list, compared with the cache file's CRC, the parameters taken from the file when both
// agree, and the file rewritten when a download completes a component. Also the cache-only
// start, which loads from the cache or fails without a download.
class ParamHashCache : public QObject
{
    Q_OBJECT

public:
    // What the stage asks of the rest of the service.
    struct Hooks
    {
        // Reads "_HASH_CHECK" of a component from the vehicle.
        std::function<void(uint8_t componentId)> requestHash;
        // One cached parameter, taken as if the vehicle had sent it.
        std::function<void(const ParamValue &value)> load;
        // The autopilot's parameter metadata, which says what is volatile; may give null.
        std::function<CompInfoParam *()> metaData;
    };

    // A log replay never reads or writes the cache.
    ParamHashCache(VehicleServiceHost *host, Hooks hooks, bool logReplay, QObject *parent);

    static const QString &hashCheckName();

    void setReplyWait(std::chrono::milliseconds wait) { _hashCheckReplyTimer.setInterval(wait); }

    // The hash check of this load has an outcome; until then a PX4 download waits for it.
    bool settled() const { return _hashCheckSettled; }
    // A new download checks the hash again; a retried one does not.
    void reopen();
    void settle();

    // A download's check: asks for the hash before the list is asked for.
    void begin(uint8_t componentId);
    // Loads from the cache only when the hash matches; any other outcome is cacheCheckOnlyFailed.
    void beginCacheOnly(bool initialLoadDone);
    // The vehicle's "_HASH_CHECK".
    void answered(int componentId, const QVariant &hash, bool initialLoadDone);

    // The component's parameters become its cache file, written off this thread.
    void write(int componentId, const QMap<QString, Fact *> &facts);

    // With the debugCacheFailure logging: the download's values against a cache that did not
    // match, and at completion what the cache had that the vehicle did not send.
    void compare(const ParamValue &value);
    void report();

signals:
    // The hash matched: the values follow through the load hook.
    void loadingFromCache();
    // No cache load: the parameters are to come by the list.
    void fallBack();
    void cacheCheckOnlyFailed();
    void progressChanged(double progress);

private:
    void _requestHashCheck(uint8_t componentId);
    void _hashCheckTimeout();
    void _tryCacheHashLoad(int componentId, const QVariant &hashValue);
    void _cacheLoadFailed(const char *cacheOnlyReason);
    void _cacheCheckOnlyFailedLater();
    void _showLoadProgress();

    VehicleServiceHost *_host = nullptr;
    Hooks _hooks;
    bool _logReplayLink = false;
    bool _hashCheckSettled = false;
    bool _cacheOnlyStart = false;
    QTimer _hashCheckReplyTimer;
    QMap<int, bool> _cacheDiagActive;
    QMap<int, ParameterCache::ParamMap> _cacheDiagValues;
    QMap<int, QMap<QString, bool>> _cacheDiagSeen;
    QVariantAnimation *_cacheProgressAnimation = nullptr;
    std::chrono::milliseconds _cacheProgressDuration{750};
    std::chrono::milliseconds _cacheProgressResetDelay{500};
};
