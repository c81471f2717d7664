#include "RequestMetaDataTypeStateMachine.h"

#include "AsyncFunctionState.h"
#include "CompInfo.h"
#include "ComponentInformationCache.h"
#include "ComponentInformationManager.h"
#include "ComponentInformationTranslation.h"
#include "FTPManager.h"
#include "JsonParsing.h"
#include "SkippableAsyncState.h"
#include "VehicleServiceHost.h"
#include "ZVRCachedFileDownload.h"
#include "ZVRCompression.h"
#include "ZVRFinalState.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>

#include <cstring>
#include <memory>

ZVR_LOGGING_CATEGORY(RequestMetaDataTypeStateMachineLog, "ComponentInformation.RequestMetaDataTypeStateMachine")

namespace {

constexpr int kMessageTimeoutMsecs = 5000;
constexpr int kFileTimeoutMsecs = 30000;
constexpr int kTranslateTimeoutMsecs = 15000;
constexpr int kTranslationMaxCacheAgeSec = 259200;

QString uriText(const char (&uri)[100])
{
    return QString::fromUtf8(uri, static_cast<qsizetype>(strnlen(uri, sizeof(uri))));
}

QString sourceText(RequestMetaDataTypeStateMachine::Source source)
{
    switch (source) {
    case RequestMetaDataTypeStateMachine::Source::None:
        return QStringLiteral("not available");
    case RequestMetaDataTypeStateMachine::Source::Cache:
        return QStringLiteral("loaded from cache");
    case RequestMetaDataTypeStateMachine::Source::Ftp:
        return QStringLiteral("downloaded via FTP");
    case RequestMetaDataTypeStateMachine::Source::Http:
        return QStringLiteral("downloaded via HTTP");
    }
    return QStringLiteral("unknown");
}

} // namespace

RequestMetaDataTypeStateMachine::RequestMetaDataTypeStateMachine(ComponentInformationManager *compMgr, QObject *parent)
    : ZVRStateMachine(QStringLiteral("RequestMetaDataType"), nullptr, parent)
    , _compMgr(compMgr)
{
    qCDebug(RequestMetaDataTypeStateMachineLog) << Q_FUNC_INFO << this;
    _createStates();
    connect(this, &QStateMachine::finished, this, &RequestMetaDataTypeStateMachine::requestComplete);
}

RequestMetaDataTypeStateMachine::~RequestMetaDataTypeStateMachine()
{
    qCDebug(RequestMetaDataTypeStateMachineLog) << Q_FUNC_INFO << this;
}

QString RequestMetaDataTypeStateMachine::cacheTag(uint32_t crc, int type)
{
    return QString::asprintf("%08x_%02i_%i", crc, type, 0);
}

bool RequestMetaDataTypeStateMachine::isSlowDownload(qint64 elapsedMs, float progress)
{
    const qint64 elapsedSeconds = elapsedMs / 1000;
    if (elapsedSeconds <= 10 || progress >= 0.5f) {
        return false;
    }
    const float estimatedTotal = static_cast<float>(elapsedSeconds) / progress;
    return estimatedTotal > 40.0f;
}

void RequestMetaDataTypeStateMachine::_createStates()
{
    _stateRequestCompMetadata = new AsyncFunctionState(
        QStringLiteral("RequestCompMetadata"), this, [this](AsyncFunctionState *state) { _requestCompInfo(state); },
        kMessageTimeoutMsecs);
    _stateRequestCompInfoDeprecated = new SkippableAsyncState(
        QStringLiteral("RequestCompInfoDeprecated"), this, [this] { return _shouldSkipDeprecatedRequest(); },
        [this](SkippableAsyncState *state) { _requestCompInfoDeprecated(state); }, {}, kMessageTimeoutMsecs);
    _stateRequestMetaDataJson = new AsyncFunctionState(
        QStringLiteral("RequestMetaDataJson"), this, [this](AsyncFunctionState *state) { _requestMetaDataJson(state); },
        kFileTimeoutMsecs);
    _stateRequestMetaDataJsonFallback = new SkippableAsyncState(
        QStringLiteral("RequestMetaDataJsonFallback"), this, [this] { return !_metadataFile.isEmpty(); },
        [this](SkippableAsyncState *state) { _requestMetaDataJsonFallback(state); }, {}, kFileTimeoutMsecs);
    _stateRequestTranslationJson = new AsyncFunctionState(
        QStringLiteral("RequestTranslationJson"), this,
        [this](AsyncFunctionState *state) { _requestTranslationJson(state); }, kFileTimeoutMsecs);
    _stateRequestTranslate = new SkippableAsyncState(
        QStringLiteral("RequestTranslate"), this, [this] { return _translationSummaryFile.isEmpty(); },
        [this](SkippableAsyncState *state) { _requestTranslate(state); }, {}, kTranslateTimeoutMsecs);
    ErrorRecoveryState *stateComplete = addErrorRecoveryState(QStringLiteral("CompleteRequest"),
                                                              [this] { return _completeRequest(); }, 0, 0,
                                                              ErrorRecoveryBuilder::EmitError);
    ZVRFinalState *stateFinal = addFinalState(QStringLiteral("Final"));

    const QList<WaitStateBase *> waits = {_stateRequestCompMetadata, _stateRequestCompInfoDeprecated,
                                          _stateRequestMetaDataJson, _stateRequestMetaDataJsonFallback,
                                          _stateRequestTranslationJson, _stateRequestTranslate};
    for (qsizetype i = 0; i < waits.size(); ++i) {
        WaitStateBase *state = waits.at(i);
        QAbstractState *next = i + 1 < waits.size() ? static_cast<QAbstractState *>(waits.at(i + 1)) : stateComplete;
        state->addTransition(state, &WaitStateBase::completed, next);
        state->addTransition(state, &WaitStateBase::timedOut, next);
        if (auto *skippable = qobject_cast<SkippableAsyncState *>(state)) {
            state->addTransition(skippable, &SkippableAsyncState::skipped, next);
        }
        state->setOnExit([this] { _abandonPending(); });
    }
    stateComplete->addTransition(stateComplete, &ZVRAbstractState::advance, stateFinal);
    setInitialState(_stateRequestCompMetadata);
}

QString RequestMetaDataTypeStateMachine::_typeName() const
{
    return _compInfo ? CompInfo::typeName(_compInfo->type) : QStringLiteral("Unknown");
}

void RequestMetaDataTypeStateMachine::request(CompInfo *compInfo)
{
    _compInfo = compInfo;
    qCDebug(RequestMetaDataTypeStateMachineLog) << Q_FUNC_INFO << _typeName();
    _metadataFile.clear();
    _translatedMetadataFile.clear();
    _translationSummaryFile.clear();
    _metadataSource = Source::None;
    _currentFileState = nullptr;
    _metadataSourceUri.clear();
    _usedFallback = false;
    ++_generation;
    start();
}

RequestMetaDataTypeStateMachine::LinkCheck RequestMetaDataTypeStateMachine::_checkLink() const
{
    const VehicleLinkFacts link = _compMgr->host()->primaryLinkFacts();
    if (!link.present) {
        return LinkCheck::NoPrimaryLink;
    }
    if (link.highLatency || link.replay) {
        return LinkCheck::LinkType;
    }
    return LinkCheck::Ok;
}

void RequestMetaDataTypeStateMachine::_requestCompInfo(AsyncFunctionState *state)
{
    if (_compInfo->type != COMP_METADATA_TYPE_GENERAL) {
        state->completeWait();
        return;
    }
    if (_skippedForLink(QStringLiteral("component information request"))) {
        state->completeWait();
        return;
    }
    qCDebug(RequestMetaDataTypeStateMachineLog) << "Requesting component metadata" << _typeName();
    _requestMessage(MAVLINK_MSG_ID_COMPONENT_METADATA, [this](MAV_RESULT result, int, const mavlink_message_t &message) {
        _handleCompMetadataResult(result, message);
    });
}

bool RequestMetaDataTypeStateMachine::_skippedForLink(const QString &request) const
{
    switch (_checkLink()) {
    case LinkCheck::NoPrimaryLink:
        qCDebug(RequestMetaDataTypeStateMachineLog).noquote() << "Skipping" << request << "due to no primary link" << _typeName();
        return true;
    case LinkCheck::LinkType:
        qCDebug(RequestMetaDataTypeStateMachineLog).noquote() << "Skipping" << request << "due to link type" << _typeName();
        return true;
    case LinkCheck::Ok:
        break;
    }
    return false;
}

void RequestMetaDataTypeStateMachine::_requestMessage(uint32_t messageId, const std::function<void(MAV_RESULT, int, const mavlink_message_t &)> &handler)
{
    // A result after the state was left belongs to no one.
    const quint64 generation = _generation;
    struct Pending
    {
        QPointer<RequestMetaDataTypeStateMachine> self;
        quint64 generation;
        std::function<void(MAV_RESULT, int, const mavlink_message_t &)> handler;
    };
    // The host's request calls its handler exactly once, which frees the pending request.
    const auto result = [](void *data, MAV_RESULT commandResult,
                           VehicleTypes::RequestMessageResultHandlerFailureCode_t failureCode,
                           const mavlink_message_t &message) {
        const std::unique_ptr<Pending> pending(static_cast<Pending *>(data));
        if (pending->self && pending->self->_generation == pending->generation) {
            pending->handler(commandResult, static_cast<int>(failureCode), message);
        }
    };
    _compMgr->host()->requestMessage(result, new Pending{this, generation, handler}, MAV_COMP_ID_AUTOPILOT1,
                                     static_cast<int>(messageId));
}

void RequestMetaDataTypeStateMachine::_handleCompMetadataResult(MAV_RESULT result, const mavlink_message_t &message)
{
    if (result == MAV_RESULT_ACCEPTED) {
        mavlink_component_metadata_t metadata{};
        mavlink_msg_component_metadata_decode(&message, &metadata);
        _compInfo->uris.uriMetaData = uriText(metadata.uri);
        _compInfo->uris.crcMetaData = metadata.file_crc;
        _compInfo->uris.crcMetaDataValid = true;
    }
    _stateRequestCompMetadata->completeWait();
}

bool RequestMetaDataTypeStateMachine::_shouldSkipDeprecatedRequest() const
{
    if (_compInfo->type != COMP_METADATA_TYPE_GENERAL) {
        return true;
    }
    if (!_compInfo->uris.crcMetaDataValid) {
        return false;
    }
    qCDebug(RequestMetaDataTypeStateMachineLog) << "COMPONENT_METADATA available, skipping COMPONENT_INFORMATION";
    return true;
}

void RequestMetaDataTypeStateMachine::_requestCompInfoDeprecated(SkippableAsyncState *state)
{
    if (_skippedForLink(QStringLiteral("deprecated component information request"))) {
        state->completeWait();
        return;
    }
    qCDebug(RequestMetaDataTypeStateMachineLog) << "Requesting component information (deprecated)" << _typeName();
    _requestMessage(MAVLINK_MSG_ID_COMPONENT_INFORMATION,
                    [this](MAV_RESULT result, int failureCode, const mavlink_message_t &message) {
                        _handleCompInfoResult(result, failureCode, message);
                    });
}

void RequestMetaDataTypeStateMachine::_handleCompInfoResult(MAV_RESULT result, int failureCode,
                                                            const mavlink_message_t &message)
{
    if (result == MAV_RESULT_ACCEPTED) {
        mavlink_component_information_t info{};
        mavlink_msg_component_information_decode(&message, &info);
        _compInfo->uris.uriMetaData = uriText(info.general_metadata_uri);
        _compInfo->uris.crcMetaData = info.general_metadata_file_crc;
        _compInfo->uris.crcMetaDataValid = true;
    } else {
        switch (failureCode) {
        case VehicleTypes::RequestMessageFailureCommandError:
            qCDebug(RequestMetaDataTypeStateMachineLog) << "MAV_CMD_REQUEST_MESSAGE COMPONENT_INFORMATION error:"
                                                        << ZVRMAVLink::mavResultToString(result) << _typeName();
            break;
        case VehicleTypes::RequestMessageFailureCommandNotAcked:
            qCDebug(RequestMetaDataTypeStateMachineLog) << "MAV_CMD_REQUEST_MESSAGE COMPONENT_INFORMATION no response from vehicle" << _typeName();
            break;
        case VehicleTypes::RequestMessageFailureMessageNotReceived:
            qCDebug(RequestMetaDataTypeStateMachineLog) << "MAV_CMD_REQUEST_MESSAGE COMPONENT_INFORMATION message not received" << _typeName();
            break;
        default:
            break;
        }
    }
    _stateRequestCompInfoDeprecated->completeWait();
}

void RequestMetaDataTypeStateMachine::_requestMetaDataJson(AsyncFunctionState *state)
{
    const CompInfo::Uris &uris = _compInfo->uris;
    _metadataCrcValid = uris.crcMetaDataValid;
    qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": requesting metadata (primary) from" << uris.uriMetaData;
    _requestFile(state, cacheTag(uris.crcMetaData, _compInfo->type), uris.crcMetaDataValid, uris.crcMetaData,
                 uris.uriMetaData, &_metadataFile, true);
}

void RequestMetaDataTypeStateMachine::_requestMetaDataJsonFallback(SkippableAsyncState *state)
{
    const CompInfo::Uris &uris = _compInfo->uris;
    qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": primary failed, requesting metadata (fallback) from"
                                                << uris.uriMetaDataFallback;
    _usedFallback = true;
    _metadataCrcValid = uris.crcMetaDataFallbackValid;
    _requestFile(state, cacheTag(uris.crcMetaDataFallback, _compInfo->type), uris.crcMetaDataFallbackValid,
                 uris.crcMetaDataFallback, uris.uriMetaDataFallback, &_metadataFile, true);
}

void RequestMetaDataTypeStateMachine::_requestTranslationJson(AsyncFunctionState *state)
{
    const QString uri = _compInfo->uris.uriTranslation;
    if (uri.isEmpty()) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << "No translation URI for" << _typeName();
        state->completeWait();
        return;
    }
    // The summary has no CRC: it never enters the cache, and a compressed one needs a name of its own.
    _requestFile(state, QStringLiteral("translation_summary_%1").arg(_compInfo->type), false, 0, uri,
                 &_translationSummaryFile, false);
}

void RequestMetaDataTypeStateMachine::_requestFile(WaitStateBase *state, const QString &cacheTag, bool crcValid,
                                                   uint32_t crc, const QString &uri, QString *output, bool recordSource)
{
    _currentFileState = state;
    _currentCacheTag = cacheTag;
    _currentOutput = output;
    _currentCrcValid = crcValid;
    _currentCrc = crc;
    output->clear();

    // MAVLink FTP URIs carry a "[;comp=N]" selector that is no valid URL host.
    const qsizetype schemeEnd = uri.indexOf(QLatin1String("://"));
    const QString scheme = schemeEnd > 0 ? uri.left(schemeEnd).toLower() : QString();
    const bool ftp = scheme == QLatin1String("mftp");
    const bool http = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (_compInfo->uris.uriMetaData.isEmpty() || uri.isEmpty() || (!ftp && !http)) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": metadata not available, skipping download";
        _finishFileState();
        return;
    }

    const QString cached = crcValid ? _compMgr->metadataCache()->access(cacheTag) : QString();
    if (!cached.isEmpty()) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << "Using cached file" << cached;
        if (recordSource) {
            _metadataSource = Source::Cache;
            _metadataSourceUri = uri;
        }
        *output = cached;
        _finishFileState();
        return;
    }
    if (crcValid) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": not found in cache, downloading";
    } else {
        qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": CRC not available, cache bypassed";
    }
    qCDebug(RequestMetaDataTypeStateMachineLog) << "Downloading json" << uri;

    const quint64 generation = _generation;
    if (ftp) {
        if (recordSource) {
            _metadataSource = Source::Ftp;
            _metadataSourceUri = uri;
        }
        FTPManager *ftpManager = _compMgr->ftpManager();
        _downloadConnection = connect(ftpManager, &FTPManager::downloadComplete, this,
                                      [this, generation](const QString &file, const QString &errorMsg) {
                                          if (generation == _generation) {
                                              _ftpDownloadComplete(file, errorMsg);
                                          }
                                      });
        // Our own name in our own folder; only a plain suffix of the vehicle's name is kept,
        // so that compressed files are recognised.
        QString suffix = QFileInfo(uri.section(QLatin1Char('/'), -1)).completeSuffix();
        static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9.]{1,16}$"));
        suffix = plainSuffix.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString();
        if (!ftpManager->download(MAV_COMP_ID_AUTOPILOT1, uri, _compMgr->workDir(),
                                  QStringLiteral("download_%1%2").arg(generation).arg(suffix), true)) {
            qCWarning(RequestMetaDataTypeStateMachineLog) << "FTPManager::download returned failure";
            disconnect(_downloadConnection);
            _finishFileState();
            return;
        }
        _pendingTransport = Transport::Ftp;
        _downloadTimer.start();
        _progressConnection = connect(ftpManager, &FTPManager::commandProgress, this,
                                      [this, generation](float progress) {
                                          if (generation == _generation) {
                                              _ftpDownloadProgress(progress);
                                          }
                                      });
        return;
    }

    if (recordSource) {
        _metadataSource = Source::Http;
        _metadataSourceUri = uri;
    }
    ZVRCachedFileDownload *downloader = _compMgr->fileDownloader();
    _downloadConnection = connect(downloader, &ZVRCachedFileDownload::finished, this,
                                  [this, generation](bool success, const QString &localFile, const QString &errorMsg,
                                                     bool fromCache) {
                                      if (generation == _generation) {
                                          _httpDownloadComplete(success, localFile, errorMsg, fromCache);
                                      }
                                  });
    if (!downloader->download(uri, crcValid ? 0 : kTranslationMaxCacheAgeSec)) {
        qCWarning(RequestMetaDataTypeStateMachineLog) << "ZVRCachedFileDownload::download returned failure";
        disconnect(_downloadConnection);
        _finishFileState();
        return;
    }
    _pendingTransport = Transport::Http;
    _downloadTimer.start();
}

void RequestMetaDataTypeStateMachine::_ftpDownloadComplete(const QString &file, const QString &errorMsg)
{
    qCDebug(RequestMetaDataTypeStateMachineLog) << "_ftpDownloadComplete fileName:errorMsg" << file << errorMsg;
    disconnect(_downloadConnection);
    disconnect(_progressConnection);
    _pendingTransport = Transport::None;
    if (!errorMsg.isEmpty()) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": FTP download failed:" << errorMsg;
    } else if (_currentOutput) {
        *_currentOutput = _downloadCompleteJsonWorker(file);
    }
    _finishFileState();
}

void RequestMetaDataTypeStateMachine::_ftpDownloadProgress(float progress)
{
    if (isSlowDownload(_downloadTimer.elapsed(), progress)) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << "Slow download, aborting. Total time (s):"
                                                    << (_downloadTimer.elapsed() / 1000) / progress;
        _compMgr->ftpManager()->cancelDownload();
    }
}

void RequestMetaDataTypeStateMachine::_httpDownloadComplete(bool success, const QString &localFile,
                                                            const QString &errorMsg, bool fromCache)
{
    qCDebug(RequestMetaDataTypeStateMachineLog) << "_httpDownloadComplete success:localFile:errorMsg:fromCache"
                                                << (success ? "true" : "false") << localFile << errorMsg
                                                << (fromCache ? "true" : "false");
    disconnect(_downloadConnection);
    _pendingTransport = Transport::None;
    if (!success || !errorMsg.isEmpty()) {
        qCDebug(RequestMetaDataTypeStateMachineLog) << _typeName() << ": HTTP download failed:" << errorMsg;
    } else if (_currentOutput) {
        *_currentOutput = _downloadCompleteJsonWorker(localFile);
    }
    _finishFileState();
}

bool RequestMetaDataTypeStateMachine::_matchesCrc(const QString &downloaded, const QString &json) const
{
    // Which bytes a vehicle sums is its own choice: the file it serves or the JSON inside.
    quint32 crc = 0;
    if (ZVRCompression::fileCrc32(downloaded, &crc) && crc == _currentCrc) {
        return true;
    }
    return json != downloaded && ZVRCompression::fileCrc32(json, &crc) && crc == _currentCrc;
}

QString RequestMetaDataTypeStateMachine::_downloadCompleteJsonWorker(const QString &fileName)
{
    const QString target = QDir(_compMgr->workDir()).absoluteFilePath(_currentCacheTag);
    QString json = ZVRCompression::decompressIfNeeded(fileName, target, false, JsonParsing::maxJsonBytes);
    // Summed before our own compressed download is removed below.
    const bool crcMatches = _currentCrcValid && !json.isEmpty() && _matchesCrc(fileName, json);
    // Our own compressed download is of no further use; the HTTP downloader's file is its own.
    if (json != fileName && QFileInfo(fileName).absolutePath() == QDir(_compMgr->workDir()).absolutePath()) {
        QFile::remove(fileName);
    }
    if (json.isEmpty()) {
        qCWarning(RequestMetaDataTypeStateMachineLog) << "Inflate of compressed json failed" << _currentCacheTag;
        return {};
    }
    if (_currentCrcValid) {
        // A broken download kept under its CRC would be served again at every connect.
        QJsonDocument document;
        QString errorString;
        if (!JsonParsing::isJsonFile(json, document, errorString)) {
            qCWarning(RequestMetaDataTypeStateMachineLog) << "Downloaded metadata is not json, not cached:" << errorString;
            QFile::remove(json);
            return {};
        }
        if (!crcMatches) {
            // Kept under that CRC it would be served to every later vehicle that names it. It
            // still serves this one (a fallback server may hold a newer file than the CRC),
            // and is removed after use like a file without a CRC.
            qCWarning(RequestMetaDataTypeStateMachineLog)
                << _typeName() << ": downloaded metadata does not match its CRC, not cached" << _currentCacheTag;
            if (_currentOutput == &_metadataFile) {
                _metadataCrcValid = false;
            }
            return json;
        }
        json = _compMgr->metadataCache()->insert(_currentCacheTag, json);
    }
    return json;
}

void RequestMetaDataTypeStateMachine::_finishFileState()
{
    if (_currentFileState) {
        _currentFileState->completeWait();
    }
}

void RequestMetaDataTypeStateMachine::_abandonPending()
{
    ++_generation;
    disconnect(_downloadConnection);
    disconnect(_progressConnection);
    if (_translateConnection) {
        disconnect(_translateConnection);
        // Its TS download would otherwise hold the shared downloader busy.
        _compMgr->translator()->cancel();
    }
    switch (std::exchange(_pendingTransport, Transport::None)) {
    case Transport::Ftp:
        _compMgr->ftpManager()->cancelDownload();
        break;
    case Transport::Http:
        _compMgr->fileDownloader()->cancel();
        break;
    case Transport::None:
        break;
    }
    _currentFileState = nullptr;
}

void RequestMetaDataTypeStateMachine::_requestTranslate(SkippableAsyncState *state)
{
    const quint64 generation = _generation;
    ComponentInformationTranslation *translator = _compMgr->translator();
    _translateConnection = connect(translator, &ComponentInformationTranslation::downloadComplete, this,
                                   [this, generation](const QString &translated, const QString &errorMsg) {
                                       if (generation == _generation) {
                                           _downloadAndTranslationComplete(translated, errorMsg);
                                       }
                                   });
    if (!translator->downloadAndTranslate(_translationSummaryFile, _metadataFile, kTranslationMaxCacheAgeSec, _typeName())) {
        disconnect(_translateConnection);
        qCDebug(RequestMetaDataTypeStateMachineLog) << "downloadAndTranslate() failed";
        state->completeWait();
    }
}

void RequestMetaDataTypeStateMachine::_downloadAndTranslationComplete(const QString &translatedJsonTempFile,
                                                                      const QString &errorMsg)
{
    disconnect(_translateConnection);
    _translatedMetadataFile = translatedJsonTempFile;
    if (!errorMsg.isEmpty()) {
        qCWarning(RequestMetaDataTypeStateMachineLog) << "Metadata translation failed:" << errorMsg;
    }
    _stateRequestTranslate->completeWait();
}

bool RequestMetaDataTypeStateMachine::_completeRequest()
{
    if (!_translatedMetadataFile.isEmpty()) {
        _compInfo->setJson(_translatedMetadataFile);
        QFile::remove(_translatedMetadataFile);
    } else {
        _compInfo->setJson(_metadataFile);
    }
    // With a CRC the metadata file is the cache's own copy.
    if (!_metadataCrcValid) {
        if (!_metadataFile.isEmpty()) {
            QFile::remove(_metadataFile);
        }
        if (!_translationSummaryFile.isEmpty()) {
            QFile::remove(_translationSummaryFile);
        }
    }

    if (!_metadataFile.isEmpty()) {
        qCDebug(RequestMetaDataTypeStateMachineLog).noquote()
            << _typeName() << ":" << sourceText(_metadataSource) << (_usedFallback ? "(fallback)" : "(primary)")
            << (_translatedMetadataFile.isEmpty() ? "" : "(translated)") << _metadataSourceUri;
    } else {
        const QString text = QStringLiteral("%1 : failed to load metadata (primary and fallback) %2")
                                 .arg(_typeName(), _metadataSourceUri.isEmpty() ? _compInfo->uris.uriMetaData
                                                                                : _metadataSourceUri);
        // A vehicle that names no file for this type simply has none: only a named file that
        // could not be had is worth a warning.
        const bool named = !_metadataSourceUri.isEmpty() || !_compInfo->uris.uriMetaData.isEmpty()
                           || !_compInfo->uris.uriMetaDataFallback.isEmpty();
        if (_compMgr->host()->firmwareType() == MAV_AUTOPILOT_ARDUPILOTMEGA || !named) {
            qCDebug(RequestMetaDataTypeStateMachineLog).noquote() << text;
        } else {
            qCWarning(RequestMetaDataTypeStateMachineLog).noquote() << text;
        }
    }
    return true;
}

#include "moc_RequestMetaDataTypeStateMachine.cpp"
