#include "ParamHashCache.h"

#include "AppMessages.h"
#include "CompInfoParam.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "ParamTransactions.h"
#include "ParameterManager.h"
#include "ParamValueReceiver.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariantAnimation>

#include <cstring>

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)
ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerDebugCacheFailureLog)

ParamHashCache::ParamHashCache(VehicleServiceHost *host, Hooks hooks, bool logReplay, QObject *parent)
    : QObject(parent)
    , _host(host)
    , _hooks(std::move(hooks))
    , _logReplayLink(logReplay)
{
    _hashCheckReplyTimer.setSingleShot(true);
    _hashCheckReplyTimer.setInterval(1000);
    connect(&_hashCheckReplyTimer, &QTimer::timeout, this, &ParamHashCache::_hashCheckTimeout);
}

const QString &ParamHashCache::hashCheckName()
{
    static const QString name = QStringLiteral("_HASH_CHECK");
    return name;
}

void ParamHashCache::reopen()
{
    _hashCheckReplyTimer.stop();
    _hashCheckSettled = false;
}

void ParamHashCache::settle()
{
    _hashCheckReplyTimer.stop();
    _hashCheckSettled = true;
}

void ParamHashCache::begin(uint8_t componentId)
{
    _cacheOnlyStart = false;
    _hashCheckReplyTimer.start();
    qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_host->id())
                                 << "Requesting _HASH_CHECK before full parameter list";
    _requestHashCheck(componentId);
}

void ParamHashCache::beginCacheOnly(bool initialLoadDone)
{
    _hashCheckReplyTimer.stop();
    _hashCheckSettled = false;
    _cacheOnlyStart = true;

    const VehicleLinkFacts link = _host->primaryLinkFacts();
    if (!link.present) {
        _cacheCheckOnlyFailedLater();
        return;
    }
    if (link.highLatency || _logReplayLink) {
        qCDebug(ParameterManagerLog) << "Cache-only hash check: high latency or log replay link, signalling failure";
        _cacheCheckOnlyFailedLater();
        return;
    }
    if (_host->px4Firmware() && !initialLoadDone) {
        _hashCheckReplyTimer.start();
        qCDebug(ParameterManagerLog) << "Cache-only hash check: requesting _HASH_CHECK";
        _requestHashCheck(MAV_COMP_ID_AUTOPILOT1);
        return;
    }
    qCDebug(ParameterManagerLog) << "Cache-only hash check: not available, signalling failure";
    _cacheCheckOnlyFailedLater();
}

void ParamHashCache::_cacheCheckOnlyFailedLater()
{
    // The connect sequence is still entering its state when it asks.
    QMetaObject::invokeMethod(this, &ParamHashCache::cacheCheckOnlyFailed, Qt::QueuedConnection);
}

void ParamHashCache::_requestHashCheck(uint8_t componentId)
{
    if (!_host->primaryLinkFacts().present) {
        return;
    }
    qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_host->id()) << "Sending PARAM_REQUEST_READ for _HASH_CHECK";
    _hooks.requestHash(componentId);
}

void ParamHashCache::_hashCheckTimeout()
{
    _hashCheckSettled = true;
    if (_cacheOnlyStart) {
        qCDebug(ParameterManagerLog) << "_HASH_CHECK timed out in cache-only mode, signalling failure";
        emit cacheCheckOnlyFailed();
        return;
    }
    qCDebug(ParameterManagerLog) << "_HASH_CHECK timed out, falling back to PARAM_REQUEST_LIST";
    emit fallBack();
}

void ParamHashCache::answered(int componentId, const QVariant &hash, bool initialLoadDone)
{
    _hashCheckReplyTimer.stop();
    if (!initialLoadDone && !_logReplayLink) {
        _tryCacheHashLoad(componentId, hash);
    }
}

void ParamHashCache::_tryCacheHashLoad(int componentId, const QVariant &hashValue)
{
    const int vehicleId = _host->id();
    qCDebug(ParameterManagerLog) << QStringLiteral("V:%1 C:%2").arg(vehicleId).arg(componentId)
                                 << "Attemping load from cache";
    ParameterCache::waitForWrites();
    const QFileInfo cacheFile(ParameterCache::filePath(vehicleId, componentId));
    if (!cacheFile.exists()) {
        qCDebug(ParameterManagerLog) << "No parameter cache file";
        _cacheLoadFailed("Cache-only hash check: no cache file, signalling failure");
        return;
    }
    const ParameterCache::ParamMap cache = ParameterCache::read(cacheFile.absoluteFilePath());
    const quint32 crc = ParameterCache::crc(cache, _hooks.metaData());
    if (crc != hashValue.toUInt()) {
        qCDebug(ParameterManagerLog) << "Parameters cache match failed" << cacheFile.absoluteFilePath();
        if (ParameterManagerDebugCacheFailureLog().isDebugEnabled()) {
            _cacheDiagActive[componentId] = true;
            _cacheDiagValues[componentId] = cache;
            QMap<QString, bool> &seen = _cacheDiagSeen[componentId];
            seen.clear();
            for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
                seen.insert(it.key(), false);
            }
            (void) AppMessages::showAppMessage(ParameterManager::tr("Parameter cache CRC match failed"));
        }
        _cacheLoadFailed("Cache-only hash check: CRC mismatch, signalling failure");
        return;
    }

    _hashCheckSettled = true;
    emit loadingFromCache();
    qCDebug(ParameterManagerLog) << "Parameters loaded from cache" << cacheFile.absoluteFilePath();

    const int count = static_cast<int>(cache.count());
    int index = 0;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it, ++index) {
        const auto type = static_cast<FactMetaData::ValueType_t>(it.value().first);
        _hooks.load({componentId, it.key(), count, index, ParameterManager::factTypeToMavType(type), it.value().second});
    }

    // Tells the vehicle its parameter set is known here.
    char paramId[MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN];
    ParamTransactions::copyParamId(paramId, hashCheckName());
    float wireValue = 0.0f;
    std::memcpy(&wireValue, &crc, sizeof(wireValue));
    (void) _host->sendMessage([&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_param_set_pack_chan(systemId, ourComponentId, channel, out, static_cast<uint8_t>(vehicleId),
                                        static_cast<uint8_t>(componentId), paramId, wireValue, MAV_PARAM_TYPE_UINT32);
    });

    _showLoadProgress();
}

void ParamHashCache::_showLoadProgress()
{
    if (_cacheProgressAnimation) {
        _cacheProgressAnimation->stop();
    }
    _cacheProgressAnimation = new QVariantAnimation(this);
    _cacheProgressAnimation->setStartValue(0.0);
    _cacheProgressAnimation->setEndValue(1.0);
    _cacheProgressAnimation->setDuration(static_cast<int>(_cacheProgressDuration.count()));
    _cacheProgressAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_cacheProgressAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { emit progressChanged(value.toDouble()); });
    connect(_cacheProgressAnimation, &QVariantAnimation::finished, this, [this] {
        QTimer::singleShot(_cacheProgressResetDelay, this, [this] { emit progressChanged(0.0); });
    });
    _cacheProgressAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ParamHashCache::_cacheLoadFailed(const char *cacheOnlyReason)
{
    if (_hashCheckSettled) {
        return;
    }
    _hashCheckSettled = true;
    if (_cacheOnlyStart) {
        qCDebug(ParameterManagerLog) << cacheOnlyReason;
        emit cacheCheckOnlyFailed();
        return;
    }
    emit fallBack();
}

void ParamHashCache::write(int componentId, const QMap<QString, Fact *> &facts)
{
    ParameterCache::ParamMap cache;
    for (auto it = facts.constBegin(); it != facts.constEnd(); ++it) {
        // In name order already: each entry goes at the end without a search.
        cache.insert(cache.cend(), it.key(), qMakePair(static_cast<int>(it.value()->type()), it.value()->rawValue()));
    }
    // Written aside and renamed, so a failed write leaves the previous cache whole; off the GUI
    // thread, as each write waits for the disk and a fleet writes one a vehicle.
    ParameterCache::writeLater(ParameterCache::filePath(_host->id(), componentId), cache);
}

void ParamHashCache::compare(const ParamValue &value)
{
    if (!_cacheDiagActive.value(value.componentId)) {
        return;
    }
    const ParameterCache::ParamMap &cache = _cacheDiagValues[value.componentId];
    const auto cached = cache.constFind(value.name);
    if (cached == cache.constEnd()) {
        qCDebug(ParameterManagerDebugCacheFailureLog) << "Parameter missing from cache" << value.name;
        return;
    }
    const size_t size = FactMetaData::typeToSize(static_cast<FactMetaData::ValueType_t>(cached->first));
    if (ParameterCache::valueBytes(cached->second, size) != ParameterCache::valueBytes(value.value, size)) {
        qCDebug(ParameterManagerDebugCacheFailureLog)
            << "Cache/Vehicle values differ for name:cache:actual" << value.name << cached->second << value.value;
    }
    _cacheDiagSeen[value.componentId][value.name] = true;
}

void ParamHashCache::report()
{
    if (!_logReplayLink) {
        for (auto component = _cacheDiagActive.constBegin(); component != _cacheDiagActive.constEnd(); ++component) {
            if (!component.value()) {
                continue;
            }
            const QMap<QString, bool> &seen = _cacheDiagSeen[component.key()];
            for (auto it = seen.constBegin(); it != seen.constEnd(); ++it) {
                if (!it.value()) {
                    qCDebug(ParameterManagerDebugCacheFailureLog)
                        << "Parameter in cache but not on vehicle componentId:Name" << component.key() << it.key();
                }
            }
        }
    }
    _cacheDiagActive.clear();
}

#include "moc_ParamHashCache.cpp"
