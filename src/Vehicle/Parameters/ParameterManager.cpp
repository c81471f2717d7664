#include "ParameterManager.h"

#include "AppMessages.h"
#include "BulkRefreshJob.h"
#include "CompInfoParam.h"
#include "ComponentInformationManager.h"
#include "FTPManager.h"
#include "PackedParamFile.h"
#include "ParameterCache.h"
#include "ParamFacts.h"
#include "ParamHashCache.h"
#include "ParamListProgress.h"
#include "ParamTransactions.h"
#include "ParamValueReceiver.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"
#include "ZVROwnedTemporaryDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <QtCore/QSet>

ZVR_LOGGING_CATEGORY(ParameterManagerLog, "FactSystem.ParameterManager")
ZVR_LOGGING_CATEGORY(ParameterManagerVerbose1Log, "FactSystem.ParameterManager:verbose1")
ZVR_LOGGING_CATEGORY(ParameterManagerVerbose2Log, "FactSystem.ParameterManager:verbose2")
ZVR_LOGGING_CATEGORY(ParameterManagerDebugCacheFailureLog, "FactSystem.ParameterManager:debugCacheFailure")

namespace {

constexpr int kUnrequestedParamIndex = 65535;
const QString kNoRemapPrefix = QStringLiteral("noremap.");

} // namespace

ParameterManager::ParameterManager(VehicleServiceHost *vehicle, ComponentInformationManager *compInfoManager,
                                   std::function<FTPManager *()> ftpManager)
    : QObject(vehicle->hostObject())
    , _vehicle(vehicle)
    , _compInfoManager(compInfoManager)
    , _ftpManager(std::move(ftpManager))
    , _facts(std::make_unique<ParamFacts>(this, vehicle->id(), compInfoManager, [this](int componentId, Fact *fact) {
        connect(fact, &Fact::containerRawValueChanged, this, &ParameterManager::_factRawValueUpdated);
        emit factAdded(componentId, fact);
    }))
{
    _transactions = new ParamTransactions(_vehicle, this);
    connect(_transactions, &ParamTransactions::writeAwaitingAck, this, [this] {
        if (_pendingWriteCount++ == 0) {
            emit pendingWritesChanged(true);
        }
    });
    connect(_transactions, &ParamTransactions::writeAckEnded, this, &ParameterManager::_decrementPendingWriteCount);
    connect(_transactions, &ParamTransactions::writeSucceeded, this, &ParameterManager::_paramSetSuccess);
    connect(_transactions, &ParamTransactions::writeFailed, this, &ParameterManager::_paramSetFailure);
    connect(_transactions, &ParamTransactions::readSucceeded, this, &ParameterManager::_paramRequestReadSuccess);
    connect(_transactions, &ParamTransactions::readFailed, this, &ParameterManager::_paramRequestReadFailure);

    _logReplayLink = _vehicle->primaryLinkFacts().replay;
    _useFtpParamFile = _vehicle->apmFirmware();

    // The stages of a value's way in: received, counted against the list, checked against the
    // cache, made a Fact.
    _receiver = new ParamValueReceiver(
        _vehicle,
        // The packed file delivers the autopilot's parameters.
        [this](int componentId) {
            return !(_useFtpParamFile && componentId == MAV_COMP_ID_AUTOPILOT1 && !_initialLoadDone);
        },
        [this](const ParamValue &value) { _paramValueArrived(value); }, this);
    _list = new ParamListProgress(
        _vehicle,
        {.requestIndex = [this](int componentId, int index) { _mavlinkParamRequestRead(componentId, QString(), index, false); },
         .defaultComponentLoaded = [this] { return _facts->hasComponent(_vehicle->defaultComponentId()); },
         .checkComplete =
             [this] {
                 _checkInitialLoadComplete();
                 return _initialLoadDone;
             }},
        _logReplayLink, this);
    connect(_list, &ParamListProgress::listTimedOut, this, &ParameterManager::_paramRequestListTimeout);
    connect(_list, &ParamListProgress::stalled, this, [this] { _setParameterLoadFailed(true); });
    connect(_list, &ParamListProgress::progressChanged, this, &ParameterManager::_setLoadProgress);
    _cache = new ParamHashCache(
        _vehicle,
        {.requestHash =
             [this](uint8_t componentId) {
                 _mavlinkParamRequestRead(componentId, ParamHashCache::hashCheckName(), -1, false);
             },
         .load = [this](const ParamValue &value) { _paramValueArrived(value); },
         .metaData = [this] { return _compInfoManager->compInfoParam(MAV_COMP_ID_AUTOPILOT1); }},
        _logReplayLink, this);
    connect(_cache, &ParamHashCache::loadingFromCache, _list, &ParamListProgress::stopListWait);
    connect(_cache, &ParamHashCache::fallBack, this, [this] { _startParameterDownload(0); });
    connect(_cache, &ParamHashCache::cacheCheckOnlyFailed, this, &ParameterManager::cacheCheckOnlyFailed);
    connect(_cache, &ParamHashCache::progressChanged, this, &ParameterManager::_setLoadProgress);
    setTimings(_timings);

    qCDebug(ParameterManagerLog) << this;

    if (_vehicle->isOfflineEditingVehicle()) {
        _loadOfflineEditingParams();
        return;
    }

    if (_logReplayLink) {
        qCDebug(ParameterManagerLog) << "In log replay mode";
    }
    (void) parameterCacheDir().mkpath(QStringLiteral("."));
}

ParameterManager::~ParameterManager()
{
    qCDebug(ParameterManagerLog) << "~ParameterManager" << this;
}

void ParameterManager::setTimings(const Timings &timings)
{
    _timings = timings;
    _transactions->setAckWait(timings.paramAckWait);
    _list->setTimings({timings.requestList, timings.waitingParam, timings.requestListRetries, timings.reRequestsPerIndex});
    _cache->setReplyWait(timings.hashCheckReply);
}

bool ParameterManager::loadAskedAgain() const
{
    return _list->askedAgain();
}

QList<int> ParameterManager::componentIds() const
{
    return _list->indices().componentIds();
}

QDir ParameterManager::parameterCacheDir()
{
    // What is done with the folder (cleared, listed) sees the files written so far.
    ParameterCache::waitForWrites();
    return ParameterCache::directory();
}

void ParameterManager::setParameterDownloadSkipped(bool skipped)
{
    if (_parameterDownloadSkipped != skipped) {
        _parameterDownloadSkipped = skipped;
        emit parameterDownloadSkippedChanged();
    }
}

// ---- Types

FactMetaData::ValueType_t ParameterManager::mavTypeToFactType(MAV_PARAM_TYPE mavType)
{
    // MAV_PARAM_TYPE 1 (UINT8) .. 10 (REAL64) are the value types 0 .. 9 in the same order.
    const int type = static_cast<int>(mavType);
    if (type >= MAV_PARAM_TYPE_UINT8 && type <= MAV_PARAM_TYPE_REAL64) {
        return static_cast<FactMetaData::ValueType_t>(type - 1);
    }
    qCWarning(ParameterManagerLog) << "Unsupported mav param type" << type;
    return FactMetaData::valueTypeInt32;
}

MAV_PARAM_TYPE ParameterManager::factTypeToMavType(FactMetaData::ValueType_t factType)
{
    const int type = static_cast<int>(factType);
    if (type >= FactMetaData::valueTypeUint8 && type <= FactMetaData::valueTypeDouble) {
        return static_cast<MAV_PARAM_TYPE>(type + 1);
    }
    qCWarning(ParameterManagerLog) << "Unsupported fact type" << type;
    return MAV_PARAM_TYPE_INT32;
}

// ---- Lookup

int ParameterManager::_actualComponentId(int componentId) const
{
    if (componentId != defaultComponentId) {
        return componentId;
    }
    const int vehicleDefault = _vehicle->defaultComponentId();
    if (vehicleDefault == -1) {
        qCWarning(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id()) << "Default component id not set";
    }
    return vehicleDefault;
}

QString ParameterManager::_remapParamNameToVersion(const QString &paramName) const
{
    if (paramName.startsWith(kNoRemapPrefix)) {
        return paramName.mid(kNoRemapPrefix.length());
    }
    return _vehicle->parameterNameForFirmwareVersion(paramName);
}

Fact *ParameterManager::getParameter(int componentId, const QString &paramName)
{
    const int resolved = _actualComponentId(componentId);
    const QString name = _remapParamNameToVersion(paramName);
    if (Fact *fact = _facts->find(resolved, name)) {
        return fact;
    }
    (void) AppMessages::reportMissingParameter(resolved, name);
    // Shared by every missing name: what one caller wrote must not become the value of the next.
    _missingParamFact.containerSetRawValue(QVariant(0));
    return &_missingParamFact;
}

bool ParameterManager::parameterExists(int componentId, const QString &paramName) const
{
    const auto component = _facts->byComponent().constFind(_actualComponentId(componentId));
    if (component == _facts->byComponent().constEnd()) {
        return false;
    }
    return component->contains(_remapParamNameToVersion(paramName));
}

QStringList ParameterManager::parameterNames(int componentId) const
{
    return _facts->byComponent().value(_actualComponentId(componentId)).keys();
}

QString ParameterManager::vehicleAndComponentText(int componentId) const
{
    QStringList parts;
    if (_vehicle->isOneOfSeveralVehicles()) {
        parts.append(QStringLiteral("veh: %1").arg(_vehicle->id()));
    }
    if (_facts->byComponent().count() > 1) {
        parts.append(QStringLiteral("comp: %1").arg(componentId));
    }
    return parts.join(QLatin1Char(' '));
}

// ---- The offline-editing vehicle

void ParameterManager::_loadOfflineEditingParams()
{
    const QString fileName = _vehicle->offlineEditingParamFile();
    if (fileName.isEmpty()) {
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(ParameterManagerLog) << "Unable to open offline editing params file" << fileName;
    }
    QTextStream stream(&file);
    int lineNumber = 0;
    while (file.isOpen() && !stream.atEnd()) {
        const QString line = stream.readLine();
        ++lineNumber;
        if (line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.count() < 5) {
            if (!line.trimmed().isEmpty()) {
                qCWarning(ParameterManagerLog) << "Skipping offline editing params line" << lineNumber << "of"
                                               << fileName << ": fewer than five fields";
            }
            continue;
        }
        const int componentId = fields.at(1).toInt();
        const QString name = fields.at(2);
        const QString valueText = fields.at(3);
        const auto mavType = static_cast<MAV_PARAM_TYPE>(fields.at(4).toInt());

        QVariant value;
        switch (mavType) {
        case MAV_PARAM_TYPE_UINT8:
            value = QVariant(static_cast<uint>(static_cast<uint8_t>(valueText.toUInt())));
            break;
        case MAV_PARAM_TYPE_INT8:
            value = QVariant(static_cast<int>(static_cast<int8_t>(valueText.toInt())));
            break;
        case MAV_PARAM_TYPE_UINT16:
            value = QVariant(static_cast<uint>(static_cast<uint16_t>(valueText.toUInt())));
            break;
        case MAV_PARAM_TYPE_UINT32:
            value = QVariant(valueText.toUInt());
            break;
        case MAV_PARAM_TYPE_INT16:
            value = QVariant(static_cast<int>(static_cast<int16_t>(valueText.toInt())));
            break;
        case MAV_PARAM_TYPE_INT32:
            value = QVariant(valueText.toInt());
            break;
        case MAV_PARAM_TYPE_REAL32:
            value = QVariant(valueText.toFloat());
            break;
        default:
            qCCritical(ParameterManagerLog) << "Unknown type" << mavType;
            value = QVariant(valueText.toInt());
            break;
        }

        _vehicle->setOfflineEditingDefaultComponentId(componentId);
        Fact *fact = _facts->create(componentId, name, mavTypeToFactType(mavType));
        // Plans are edited against these values; Facts that all read 0 would mislead.
        fact->containerSetRawValue(value);
    }

    _parametersReady = true;
    _initialLoadDone = true;
}

// ---- The download

void ParameterManager::refreshAllParameters(uint8_t componentId)
{
    _cache->reopen();
    setParameterDownloadSkipped(false);
    _startParameterDownload(componentId);
}

void ParameterManager::retryInitialParameterLoad()
{
    qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id()) << "Restarting initial parameter load";
    _list->restart();
    _initialLoadDone = false;
    // A retry never asks for the hash again.
    _cache->settle();
    setParameterDownloadSkipped(false);
    _startParameterDownload(0);
}


void ParameterManager::_startParameterDownload(uint8_t componentId)
{
    const VehicleLinkFacts link = _vehicle->primaryLinkFacts();
    if (!link.present) {
        return;
    }
    _setParameterLoadFailed(false);

    if (link.highLatency || _logReplayLink) {
        // Nothing is downloaded over these links; what a log holds still arrives.
        _parametersReady = true;
        _missingParameters = true;
        _initialLoadDone = true;
        _list->clearDefaultComponentGrace();
        emit parametersReadyChanged(true);
        emit missingParametersChanged(true);
        return;
    }

    if ((componentId == 0 || componentId == MAV_COMP_ID_AUTOPILOT1) && _useFtpParamFile) {
        if (_vehicle->capabilitiesReported() && !(_vehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_FTP)) {
            // The vehicle said it has no FTP: a request would only wait out its timeout.
            qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id())
                                         << "Vehicle does not support FTP: parameters by the parameter protocol";
        } else if (_startFtpParamDownload()) {
            _logRefreshRequest(componentId);
            return;
        }
        // No FTP, or it could not start: nothing would retry it sooner than the list timer, so
        // ask by the protocol now.
        _useFtpParamFile = false;
    }

    if (_vehicle->px4Firmware() && !_initialLoadDone) {
        if (!_cache->settled()) {
            _cache->begin(componentId == 0 || componentId == 1 ? 1 : componentId);
            _logRefreshRequest(componentId);
            return;
        }
        _list->startListWait();
    } else if (!_initialLoadDone) {
        _list->startListWait();
    }

    // Every declared index of the requested components becomes outstanding again.
    (void) _list->requestList(componentId);
    _logRefreshRequest(componentId);
}

void ParameterManager::_logRefreshRequest(uint8_t componentId) const
{
    if (componentId == 0) {
        qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id())
                                     << "Request to refresh all parameters for component ID: MAV_COMP_ID_ALL";
    } else {
        qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id())
                                     << "Request to refresh all parameters for component ID:" << componentId;
    }
}

void ParameterManager::mavlinkMessageReceived(const mavlink_message_t &message)
{
    if (message.msgid == MAVLINK_MSG_ID_PARAM_VALUE) {
        _receiver->receive(message);
    }
}

void ParameterManager::_paramValueArrived(const ParamValue &param)
{
    const int componentId = param.componentId;
    qCDebug(ParameterManagerVerbose1Log) << QStringLiteral("V:%1 C:%2").arg(_vehicle->id()).arg(componentId)
                                         << "PARAM_VALUE name:" << param.name << "count:" << param.count
                                         << "index:" << param.index << "mavType:" << param.type
                                         << "value:" << param.value;
    const bool hashCheck = param.name == ParamHashCache::hashCheckName();
    if (param.index == kUnrequestedParamIndex && !hashCheck && _list->waitingForList()) {
        qCDebug(ParameterManagerLog) << QStringLiteral("V:%1 C:%2").arg(_vehicle->id()).arg(componentId)
                                     << "Disregarding unrequested param prior to initial list response" << param.name;
        return;
    }
    if (hashCheck && _vehicle->px4Firmware()) {
        _cache->answered(componentId, param.value, _initialLoadDone);
        return;
    }

    if (!_initialLoadDone && !_logReplayLink) {
        _cache->compare(param);
    }
    const bool setCompleted = _list->received(param, _initialLoadDone);
    _facts->obtain(componentId, param.name, mavTypeToFactType(param.type))->containerSetRawValue(param.value);
    if (setCompleted && _vehicle->px4Firmware() && !_logReplayLink) {
        _cache->write(componentId, _facts->byComponent().value(componentId));
    }
    _checkInitialLoadComplete();
}

void ParameterManager::_setLoadProgress(double loadProgress)
{
    if (_loadProgress != loadProgress) {
        _loadProgress = loadProgress;
        emit loadProgressChanged(static_cast<float>(loadProgress));
    }
}

void ParameterManager::_setParameterLoadFailed(bool failed)
{
    if (_parameterLoadFailed != failed) {
        _parameterLoadFailed = failed;
        emit parameterLoadFailedChanged(failed);
    }
}

void ParameterManager::_paramRequestListTimeout()
{
    if (_logReplayLink) {
        qCDebug(ParameterManagerLog) << "_paramRequestListTimeout (log replay): Signalling load complete";
        _missingParameters = false;
        _initialLoadDone = true;
        _parametersReady = true;
        _vehicle->parametersAboutToBeReady();
        emit parametersReadyChanged(true);
        emit missingParametersChanged(false);
        return;
    }

    if (_list->takeListRetry()) {
        qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id())
                                     << "Retrying initial parameter request list";
        _startParameterDownload(0);
        return;
    }

    _setParameterLoadFailed(true);
    if (_vehicle->px4Firmware() || _vehicle->apmFirmware()) {
        (void) AppMessages::showAppMessage(
            tr("Vehicle %1 did not respond to request for parameters. This will cause %2 to be unable to display its "
               "full user interface.")
                .arg(_vehicle->id())
                .arg(QCoreApplication::applicationName()));
    }
}

void ParameterManager::_checkInitialLoadComplete()
{
    if (_initialLoadDone || _list->indices().totalMissing() > 0 || !_facts->hasComponent(_vehicle->defaultComponentId())) {
        return;
    }

    _initialLoadDone = true;
    _list->updateProgress();
    _cache->report();

    qCDebug(ParameterManagerLog) << QStringLiteral("V:%1").arg(_vehicle->id()) << "Initial load complete";

    QStringList abandoned;
    const QMap<int, QList<int>> &abandonedIndices = _list->indices().abandoned();
    for (auto it = abandonedIndices.constBegin(); it != abandonedIndices.constEnd(); ++it) {
        for (const int index : it.value()) {
            abandoned.append(QStringLiteral("%1:%2").arg(it.key()).arg(index));
            qCDebug(ParameterManagerLog) << "Gave up on initial load after max retries (paramIndex:" << index << ")";
        }
    }

    _missingParameters = false;
    if (!abandoned.isEmpty()) {
        _missingParameters = true;
        const QString appName = QCoreApplication::applicationName();
        (void) AppMessages::showAppMessage(
            tr("%1 was unable to retrieve the full set of parameters from vehicle %2. This will cause %1 to be unable "
               "to display its full user interface. If you are using modified firmware, you may need to resolve any "
               "vehicle startup errors to resolve the issue. If you are using standard firmware, you may need to "
               "upgrade to a newer version to resolve the issue.")
                .arg(appName)
                .arg(_vehicle->id()));
        qCWarning(ParameterManagerLog).noquote()
            << "The following parameter indices could not be loaded after the maximum number of retries:"
            << abandoned.join(QStringLiteral(", "));
    }

    if (_parameterLoadFailed != _missingParameters) {
        _setParameterLoadFailed(_missingParameters);
    }

    _parametersReady = true;
    _vehicle->parametersAboutToBeReady();
    emit parametersReadyChanged(true);
    emit missingParametersChanged(_missingParameters);
}

// ---- Writes, single reads and bulk refresh

void ParameterManager::_factRawValueUpdated(const QVariant &rawValue)
{
    auto *fact = qobject_cast<Fact *>(sender());
    if (!fact) {
        qCWarning(ParameterManagerLog) << "Internal error";
        return;
    }
    _mavlinkParamSet(fact->componentId(), fact->name(), fact->type(), rawValue);
}

void ParameterManager::_decrementPendingWriteCount()
{
    if (_pendingWriteCount == 0) {
        qCWarning(ParameterManagerLog) << "Internal Error: _pendingWriteCount == 0";
        return;
    }
    if (--_pendingWriteCount == 0) {
        emit pendingWritesChanged(false);
    }
}

bool ParameterManager::paramSetWireValue(FactMetaData::ValueType_t valueType, const QVariant &rawValue, float *wireValue)
{
    return ParamTransactions::toWireValue(valueType, rawValue, wireValue);
}

void ParameterManager::_mavlinkParamSet(int componentId, const QString &paramName, FactMetaData::ValueType_t valueType,
                                        const QVariant &rawValue)
{
    _transactions->startWrite(componentId, paramName, valueType, rawValue);
}

void ParameterManager::_mavlinkParamRequestRead(int componentId, const QString &paramName, int paramIndex,
                                               bool notifyFailure)
{
    _transactions->startRead(componentId, paramName, paramIndex, notifyFailure);
}

void ParameterManager::refreshParameter(int componentId, const QString &paramName)
{
    const int resolved = _actualComponentId(componentId);
    qCDebug(ParameterManagerLog) << "refreshParameter - name:" << paramName;
    _mavlinkParamRequestRead(resolved, paramName, -1, true);
}

void ParameterManager::resetAllToVehicleConfiguration()
{
    // Through the Fact, so that the ordinary write runs; the placeholder of a missing
    // parameter has no write connected.
    getParameter(-1, QStringLiteral("SYS_AUTOCONFIG"))->setRawValue(2);
}

void ParameterManager::bulkRefresh(int componentId, const QStringList &names, bool notifyFailure)
{
    const int resolved = _actualComponentId(componentId);
    const auto component = _facts->byComponent().constFind(resolved);
    if (component == _facts->byComponent().constEnd() || component->isEmpty()) {
        return;
    }
    const QStringList componentNames = component->keys(); // ascending

    QStringList taken;
    QSet<QString> seen;
    for (const QString &entry : names) {
        if (entry.endsWith(QLatin1Char('*'))) {
            const QString prefix = entry.chopped(1);
            if (prefix.isEmpty()) {
                qCWarning(ParameterManagerLog) << "bulkRefresh: ignoring bare '*' entry";
                continue;
            }
            for (const QString &name : componentNames) {
                if (name.startsWith(prefix) && !seen.contains(name)) {
                    seen.insert(name);
                    taken.append(name);
                }
            }
        } else if (component->contains(entry)) {
            if (!seen.contains(entry)) {
                seen.insert(entry);
                taken.append(entry);
            }
        } else {
            qCWarning(ParameterManagerLog) << "bulkRefresh: unknown param name (skipped):" << entry;
        }
    }
    if (taken.isEmpty()) {
        return;
    }

    qCDebug(ParameterManagerLog) << "bulkRefresh: resolved" << taken.count() << "params";
    auto *job = new BulkRefreshJob(
        this, resolved, taken, notifyFailure,
        [this, resolved](const QString &name) { _mavlinkParamRequestRead(resolved, name, -1, false); }, this);
    job->setRetryBaseMs(static_cast<int>(_timings.bulkRefreshRetryBase.count()));
}

// ---- Parameter cache and hash check (PX4)

quint32 ParameterManager::cacheCrc(const CachedParamMap &cache, CompInfoParam *metaData)
{
    return ParameterCache::crc(cache, metaData);
}

ParameterManager::CachedParamMap ParameterManager::readCacheFile(const QString &path)
{
    return ParameterCache::read(path);
}

bool ParameterManager::writeCacheFile(const QString &path, const CachedParamMap &cache, QString *errorString)
{
    return ParameterCache::write(path, cache, errorString);
}

QString ParameterManager::cacheFilePath(int vehicleId, int componentId) const
{
    return ParameterCache::filePath(vehicleId, componentId);
}

void ParameterManager::tryHashCheckCacheLoad()
{
    _cache->beginCacheOnly(_initialLoadDone);
}

// ---- Packed parameter file (ArduPilot, over MAVLink FTP)

bool ParameterManager::_startFtpParamDownload()
{
    if (!_initialLoadDone) {
        _list->startListWait();
    }
    FTPManager *ftpManager = _ftpManager();
    disconnect(ftpManager, &FTPManager::downloadComplete, this, &ParameterManager::_ftpDownloadComplete);
    disconnect(ftpManager, &FTPManager::commandProgress, this, &ParameterManager::_ftpDownloadProgress);
    connect(ftpManager, &FTPManager::downloadComplete, this, &ParameterManager::_ftpDownloadComplete);
    _list->stopWaitingForValues();

    // Readable by its owner only; what a crash leaves of it goes at the next start.
    _ftpDownloadDir = std::make_unique<ZVROwnedTemporaryDir>(QString::fromLatin1(kFtpDownloadDirPrefix));
    if (_ftpDownloadDir->isValid()
        // A vehicle silent to the open goes to the parameter list at once: repeating the open
        // would only put off what the list brings anyway.
        && ftpManager->download(MAV_COMP_ID_AUTOPILOT1, QStringLiteral("@PARAM/param.pck?withdefaults=1"),
                                _ftpDownloadDir->path(), QStringLiteral("param.pck"), false,
                                FTPManager::OpenRetry::GiveUpAtFirstTimeout)) {
        connect(ftpManager, &FTPManager::commandProgress, this, &ParameterManager::_ftpDownloadProgress);
        return true;
    }
    qCWarning(ParameterManagerLog) << "ParameterManager::_startParameterDownload FTPManager::download returned failure";
    disconnect(ftpManager, &FTPManager::downloadComplete, this, &ParameterManager::_ftpDownloadComplete);
    _ftpDownloadDir.reset();
    return false;
}

void ParameterManager::_ftpDownloadProgress(float progress)
{
    qCDebug(ParameterManagerVerbose1Log) << "ParameterManager::_ftpDownloadProgress" << progress;
    _setLoadProgress(static_cast<double>(progress));
    if (progress > 0.001f) {
        // Data flows: the download may take as long as it needs.
        _list->stopListWait();
    }
}

void ParameterManager::_ftpDownloadComplete(const QString &fileName, const QString &errorMsg,
                                            MavlinkFTP::ErrorCode_t nakCode)
{
    FTPManager *ftpManager = _ftpManager();
    disconnect(ftpManager, &FTPManager::downloadComplete, this, &ParameterManager::_ftpDownloadComplete);
    disconnect(ftpManager, &FTPManager::commandProgress, this, &ParameterManager::_ftpDownloadProgress);

    // For good: the parameter protocol from now on, asked at once rather than after the list timer.
    const auto fallBack = [this] {
        _useFtpParamFile = false;
        _list->resetListRetries();
        _startParameterDownload(0);
    };

    if (errorMsg.isEmpty()) {
        qCDebug(ParameterManagerLog) << "ParameterManager::_ftpDownloadComplete : Parameter file received:" << fileName;
        const bool parsed = _parseParamFile(fileName);
        _ftpDownloadDir.reset();
        if (parsed) {
            qCDebug(ParameterManagerLog) << "ParameterManager::_ftpDownloadComplete : Parsed!";
            // The file answered the list: a progress kept tiny by a size announced far above the
            // file's own never stopped the timer, which would ask for it all again.
            _list->stopListWait();
            return;
        }
        qCDebug(ParameterManagerLog) << "ParameterManager::_ftpDownloadComplete : Error in parameter file";
        fallBack();
        return;
    }
    _ftpDownloadDir.reset();
    qCDebug(ParameterManagerLog) << "ParameterManager::_ftpDownloadComplete : failed:" << errorMsg
                                 << "NAK code" << nakCode;

    if (nakCode == MavlinkFTP::kErrFailFileNotFound) {
        qCDebug(ParameterManagerLog)
            << "ParameterManager-ftp: No Parameterfile on vehicle - Start Conventional Parameter Download";
        fallBack();
    } else if (nakCode == MavlinkFTP::kErrNone) {
        // The open unanswered or a failure on this side: waiting for the list timer to try
        // FTP again would only cost seconds.
        qCDebug(ParameterManagerLog)
            << "ParameterManager-ftp: download unanswered - Start Conventional Parameter Download";
        fallBack();
    } else if (_loadProgress > 0.0001 && _loadProgress < 0.01) {
        qCDebug(ParameterManagerLog)
            << "ParameterManager-ftp progress too slow - Start Conventional Parameter Download";
        fallBack();
    } else if (_list->listRetryCount() != 1) {
        // The vehicle refused for now (busy, no session free): once more after the list timer.
        qCDebug(ParameterManagerLog) << "ParameterManager-ftp Retry:" << _list->listRetryCount();
        _list->startListWait();
    } else {
        qCDebug(ParameterManagerLog)
            << "ParameterManager-ftp: Too many retries - Start Conventional Parameter Download";
        fallBack();
    }
}

bool ParameterManager::_parseParamFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(ParameterManagerLog) << "_parseParamFile: Error: Could not open downloaded parameter file.";
        return false;
    }
    constexpr int componentId = MAV_COMP_ID_AUTOPILOT1;
    int paramCount = 0;
    const bool parsed = PackedParamFile::parse(
        file,
        [this](const PackedParamFile::Entry &entry) {
            Fact *fact = _facts->obtain(componentId, entry.name, entry.type);
            if (entry.defaultValue.isValid() && fact->metaData()) {
                fact->metaData()->setVehicleRawDefaultValue(entry.defaultValue);
            }
            fact->containerSetRawValue(entry.value);
        },
        &paramCount);
    file.close();
    if (!parsed) {
        return false;
    }

    _list->indices().setComponentComplete(componentId, paramCount);
    _checkInitialLoadComplete();
    _setLoadProgress(0.0);
    return true;
}

// ---- Parameter editor: the text parameter file

namespace {

QString firmwareStackText(MAV_AUTOPILOT autopilot)
{
    switch (autopilot) {
    case MAV_AUTOPILOT_PX4:
        return QStringLiteral("PX4 Pro");
    case MAV_AUTOPILOT_ARDUPILOTMEGA:
        return QStringLiteral("ArduPilot");
    default:
        return QStringLiteral("Generic");
    }
}

} // namespace

void ParameterManager::writeParametersToStream(QTextStream &stream) const
{
    const QString vehicleId = QString::number(_vehicle->id());
    stream << "# Onboard parameters for Vehicle " << vehicleId << "\n";
    stream << "#\n";
    stream << "# Stack: " << firmwareStackText(_vehicle->firmwareType()) << "\n";
    stream << "# Vehicle: "
           << ZVRMAVLink::vehicleClassDisplayName(ZVRMAVLink::vehicleClassFromMavType(_vehicle->vehicleType())) << "\n";
    stream << "# Version: " << _vehicle->firmwareMajorVersion() << "." << _vehicle->firmwareMinorVersion() << "."
           << _vehicle->firmwarePatchVersion() << " " << _vehicle->firmwareVersionTypeString()
           << "\n";
    stream << "# Git Revision: " << _vehicle->gitHash() << "\n";
    stream << "#\n";
    stream << "# Vehicle-Id Component-Id Name Value Type\n";

    for (auto component = _facts->byComponent().constBegin(); component != _facts->byComponent().constEnd(); ++component) {
        const QString componentId = QString::number(component.key());
        for (auto param = component->constBegin(); param != component->constEnd(); ++param) {
            const Fact *fact = param.value();
            if (!fact) {
                qCWarning(ParameterManagerLog) << "Internal error: missing fact" << param.key();
                continue;
            }
            stream << vehicleId << "\t" << componentId << "\t" << param.key() << "\t"
                   << fact->rawValueStringFullPrecision() << "\t" << static_cast<int>(factTypeToMavType(fact->type()))
                   << "\n";
        }
    }
    stream.flush();
}

#include "moc_ParameterManager.cpp"
