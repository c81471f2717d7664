#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

#include "ZVRStateMachine.h"

class AsyncFunctionState;
class CompInfo;
class ComponentInformationManager;
class SkippableAsyncState;
class WaitStateBase;

// Fetches the metadata file of one type for one record: its location (general type only,
// from COMPONENT_METADATA or COMPONENT_INFORMATION), the file over MAVLink FTP or HTTP,
// primary then fallback, through the metadata cache when it has a CRC, and a translated
// copy; then hands the file to the record. Nothing is fatal: every state moves on.
class RequestMetaDataTypeStateMachine : public ZVRStateMachine
{
    Q_OBJECT

public:
    RequestMetaDataTypeStateMachine(ComponentInformationManager *compMgr, QObject *parent = nullptr);
    ~RequestMetaDataTypeStateMachine() override;

    // Not while running.
    void request(CompInfo *compInfo);

    // "<crc as 8 hex digits>_<type, 2 digits>_0"; names the cache entry and the decompressed file.
    static QString cacheTag(uint32_t crc, int type);
    // A MAVLink FTP download predicted to take more than 40 s, once it ran more than 10 whole seconds.
    static bool isSlowDownload(qint64 elapsedMs, float progress);

    enum class Source { None, Cache, Ftp, Http };

signals:
    void requestComplete();

private:
    enum class LinkCheck { Ok, NoPrimaryLink, LinkType };
    enum class Transport { None, Ftp, Http };

    void _createStates();
    LinkCheck _checkLink() const;
    // True, with the reason logged, when the primary link cannot carry the request.
    bool _skippedForLink(const QString &request) const;
    void _requestMessage(uint32_t messageId, const std::function<void(MAV_RESULT, int, const mavlink_message_t &)> &handler);
    QString _typeName() const;

    void _requestCompInfo(AsyncFunctionState *state);
    void _handleCompMetadataResult(MAV_RESULT result, const mavlink_message_t &message);
    bool _shouldSkipDeprecatedRequest() const;
    void _requestCompInfoDeprecated(SkippableAsyncState *state);
    void _handleCompInfoResult(MAV_RESULT result, int failureCode, const mavlink_message_t &message);
    void _requestMetaDataJson(AsyncFunctionState *state);
    void _requestMetaDataJsonFallback(SkippableAsyncState *state);
    void _requestTranslationJson(AsyncFunctionState *state);
    void _requestTranslate(SkippableAsyncState *state);
    bool _completeRequest();

    void _requestFile(WaitStateBase *state, const QString &cacheTag, bool crcValid, uint32_t crc, const QString &uri,
                      QString *output, bool recordSource);
    // The file as it came or as it decompressed has the CRC the vehicle announced.
    bool _matchesCrc(const QString &downloaded, const QString &json) const;
    void _ftpDownloadComplete(const QString &file, const QString &errorMsg);
    void _ftpDownloadProgress(float progress);
    void _httpDownloadComplete(bool success, const QString &localFile, const QString &errorMsg, bool fromCache);
    void _downloadAndTranslationComplete(const QString &translatedJsonTempFile, const QString &errorMsg);
    QString _downloadCompleteJsonWorker(const QString &fileName);
    void _finishFileState();
    // Drops what the waiting state started: its late results must reach no later state.
    void _abandonPending();

    ComponentInformationManager *_compMgr = nullptr;
    CompInfo *_compInfo = nullptr;
    QString _metadataFile;
    QString _translatedMetadataFile;
    bool _metadataCrcValid = false;
    QString _translationSummaryFile;
    QString *_currentOutput = nullptr;
    QString _currentCacheTag;
    bool _currentCrcValid = false;
    uint32_t _currentCrc = 0;
    QElapsedTimer _downloadTimer;
    Source _metadataSource = Source::None;
    QString _metadataSourceUri;
    bool _usedFallback = false;

    // Counts waits; a result carrying an older count belongs to an abandoned wait.
    quint64 _generation = 0;
    WaitStateBase *_currentFileState = nullptr;
    Transport _pendingTransport = Transport::None;
    QMetaObject::Connection _downloadConnection;
    QMetaObject::Connection _progressConnection;
    QMetaObject::Connection _translateConnection;

    AsyncFunctionState *_stateRequestCompMetadata = nullptr;
    SkippableAsyncState *_stateRequestCompInfoDeprecated = nullptr;
    AsyncFunctionState *_stateRequestMetaDataJson = nullptr;
    SkippableAsyncState *_stateRequestMetaDataJsonFallback = nullptr;
    AsyncFunctionState *_stateRequestTranslationJson = nullptr;
    SkippableAsyncState *_stateRequestTranslate = nullptr;
};
