#include "ComponentInformationManager.h"

#include "AsyncFunctionState.h"
#include "CompInfoActuators.h"
#include "CompInfoEvents.h"
#include "CompInfoGeneral.h"
#include "CompInfoParam.h"
#include "ComponentInformationCache.h"
#include "ComponentInformationTranslation.h"
#include "FunctionState.h"
#include "SkippableAsyncState.h"
#include "ZVRCachedFileDownload.h"
#include "ZVRFinalState.h"
#include "ZVRLoggingCategory.h"
#include "ZVROwnedTemporaryDir.h"

#include <QtCore/QStandardPaths>

ZVR_LOGGING_CATEGORY(ComponentInformationManagerLog, "ComponentInformation.ComponentInformationManager")

ComponentInformationManager::ComponentInformationManager(VehicleServiceHost *vehicle, FTPManager *ftpManager,
                                                         QObject *parent)
    : ZVRStateMachine(QStringLiteral("ComponentInformationManager"), nullptr, parent)
    , _host(vehicle)
    , _ftpManager(ftpManager)
    , _typeStateMachine(this, this)
{
    _fileDownloader = new ZVRCachedFileDownload(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ZVRCompInfoFileDownloadCache"), this);
    _metadataCache = ComponentInformationCache::defaultInstance();
    _translator = new ComponentInformationTranslation(this, _fileDownloader, [this] { return workDir(); });

    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO << this;
    qCDebug(ComponentInformationManagerLog) << "Cache location:" << _metadataCache->path();

    _records[MAV_COMP_ID_AUTOPILOT1][COMP_METADATA_TYPE_GENERAL] = new CompInfoGeneral(MAV_COMP_ID_AUTOPILOT1, vehicle, this);
    _records[MAV_COMP_ID_AUTOPILOT1][COMP_METADATA_TYPE_PARAMETER] = new CompInfoParam(MAV_COMP_ID_AUTOPILOT1, vehicle, this);
    _records[MAV_COMP_ID_AUTOPILOT1][COMP_METADATA_TYPE_EVENTS] = new CompInfoEvents(MAV_COMP_ID_AUTOPILOT1, vehicle, this);
    _records[MAV_COMP_ID_AUTOPILOT1][COMP_METADATA_TYPE_ACTUATORS] = new CompInfoActuators(MAV_COMP_ID_AUTOPILOT1, vehicle, this);

    _createStates();
    _wireProgressTracking();
}

ComponentInformationManager::~ComponentInformationManager()
{
    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO << this;
}

QString ComponentInformationManager::workDir() const
{
    // Most vehicles never download metadata: no folder until one does.
    if (!_workDir) {
        _workDir = std::make_unique<ZVROwnedTemporaryDir>(QString::fromLatin1(kWorkDirPrefix));
        if (!_workDir->isValid()) {
            qCWarning(ComponentInformationManagerLog) << "No folder for metadata downloads:" << _workDir->errorString();
        }
    }
    return _workDir->path();
}

void ComponentInformationManager::_createStates()
{
    auto *requestGeneral = new AsyncFunctionState(
        QStringLiteral("RequestGeneral"), this,
        [this](AsyncFunctionState *state) { _requestType(state, COMP_METADATA_TYPE_GENERAL); }, 0);
    FunctionState *updateUri = addFunctionState(QStringLiteral("UpdateUri"), [this] { _updateAllUri(); });

    struct Optional
    {
        const char *name;
        int type;
        const char *skipMessage;
    };
    const Optional optionals[] = {
        {"RequestParam", COMP_METADATA_TYPE_PARAMETER, "Skipping parameter metadata, not supported"},
        {"RequestEvents", COMP_METADATA_TYPE_EVENTS, "Skipping events metadata, not supported"},
        {"RequestActuators", COMP_METADATA_TYPE_ACTUATORS, "Skipping actuators metadata, not supported"},
    };
    QList<SkippableAsyncState *> optionalStates;
    for (const Optional &optional : optionals) {
        const int type = optional.type;
        const char *skipMessage = optional.skipMessage;
        optionalStates.append(new SkippableAsyncState(
            QString::fromLatin1(optional.name), this, [this, type] { return !_isTypeSupported(type); },
            [this, type](SkippableAsyncState *state) { _requestType(state, type); },
            [skipMessage] { qCDebug(ComponentInformationManagerLog) << skipMessage; }, 0));
    }
    FunctionState *complete = addFunctionState(QStringLiteral("Complete"), [this] { _signalComplete(); });
    ZVRFinalState *finalState = addFinalState(QStringLiteral("Final"));

    requestGeneral->addTransition(requestGeneral, &ZVRAbstractState::advance, updateUri);
    updateUri->addTransition(updateUri, &ZVRAbstractState::advance, optionalStates.first());
    for (qsizetype i = 0; i < optionalStates.size(); ++i) {
        SkippableAsyncState *state = optionalStates.at(i);
        QAbstractState *next = i + 1 < optionalStates.size() ? static_cast<QAbstractState *>(optionalStates.at(i + 1)) : complete;
        state->addTransition(state, &ZVRAbstractState::advance, next);
        state->addTransition(state, &SkippableAsyncState::skipped, next);
    }
    complete->addTransition(complete, &ZVRAbstractState::advance, finalState);

    _progressStates = {requestGeneral, updateUri};
    for (SkippableAsyncState *state : optionalStates) {
        _progressStates.append(state);
    }
    _progressStates.append(complete);
    setInitialState(requestGeneral);
}

void ComponentInformationManager::_wireProgressTracking()
{
    for (qsizetype i = 0; i < _progressStates.size(); ++i) {
        auto *state = static_cast<ZVRAbstractState *>(_progressStates.at(i));
        const int step = static_cast<int>(i);
        state->setOnEntry([this, step] {
            _progressStep = step;
            emit progressUpdate(_progress());
        });
    }
}

float ComponentInformationManager::_progress() const
{
    return isRunning() ? static_cast<float>(_progressStep) / 6.0f : 1.0f;
}

void ComponentInformationManager::requestAllComponentInformation(RequestAllCompleteFn requestAllCompletFn,
                                                                 void *requestAllCompleteFnData)
{
    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO;
    _completionCallback = requestAllCompletFn;
    _completionCallbackData = requestAllCompleteFnData;
    if (!isRunning()) {
        start();
    }
    emit progressUpdate(_progress());
}

bool ComponentInformationManager::_isTypeSupported(int type) const
{
    const auto *general = qobject_cast<CompInfoGeneral *>(compInfo(MAV_COMP_ID_AUTOPILOT1, COMP_METADATA_TYPE_GENERAL));
    return general && general->isTypeSupported(type);
}

void ComponentInformationManager::_requestType(WaitStateBase *state, int type)
{
    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO << CompInfo::typeName(type);
    if (auto *async = qobject_cast<AsyncFunctionState *>(state)) {
        async->connectToCompletion(&_typeStateMachine, &RequestMetaDataTypeStateMachine::requestComplete);
    } else if (auto *skippable = qobject_cast<SkippableAsyncState *>(state)) {
        skippable->connectToCompletion(&_typeStateMachine, &RequestMetaDataTypeStateMachine::requestComplete);
    }
    _typeStateMachine.request(compInfo(MAV_COMP_ID_AUTOPILOT1, type));
}

void ComponentInformationManager::_updateAllUri()
{
    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO;
    const auto *general = qobject_cast<CompInfoGeneral *>(compInfo(MAV_COMP_ID_AUTOPILOT1, COMP_METADATA_TYPE_GENERAL));
    if (!general) {
        return;
    }
    for (CompInfo *record : std::as_const(_records[MAV_COMP_ID_AUTOPILOT1])) {
        general->setUris(*record);
    }
}

void ComponentInformationManager::_signalComplete()
{
    qCDebug(ComponentInformationManagerLog) << Q_FUNC_INFO;
    if (RequestAllCompleteFn callback = std::exchange(_completionCallback, nullptr)) {
        callback(std::exchange(_completionCallbackData, nullptr));
    }
}

CompInfoParam *ComponentInformationManager::compInfoParam(uint8_t componentId)
{
    CompInfo *&record = _records[componentId][COMP_METADATA_TYPE_PARAMETER];
    if (!record) {
        record = new CompInfoParam(componentId, _host, this);
    }
    return qobject_cast<CompInfoParam *>(record);
}

#include "moc_ComponentInformationManager.cpp"
