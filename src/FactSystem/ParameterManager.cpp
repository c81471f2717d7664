#include "ParameterManager.h"

#include "Fact.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <cstring>

ZVR_LOGGING_CATEGORY(ParameterManagerLog, "FactSystem.ParameterManager")

QDir ParameterManager::parameterCacheDir()
{
    const QFileInfo settingsFile(QSettings().fileName());
    return QDir(settingsFile.dir().filePath(settingsFile.completeBaseName() + QStringLiteral("/ParamCache")));
}

ParameterManager::ParameterManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
    _waitTimer.setSingleShot(true);
    _waitTimer.setInterval(kWaitForParamValueMSecs);
    connect(&_waitTimer, &QTimer::timeout, this, &ParameterManager::_waitTimeout);
}

ParameterManager::~ParameterManager() = default;

void ParameterManager::setMessageSender(int vehicleId, const MessageSender &sender)
{
    _vehicleId = vehicleId;
    _sender = sender;
}

void ParameterManager::setParameterDownloadSkipped(bool skipped)
{
    if (_parameterDownloadSkipped != skipped) {
        _parameterDownloadSkipped = skipped;
        emit parameterDownloadSkippedChanged();
    }
}

bool ParameterManager::parameterExists(int componentId, const QString &name) const
{
    return _values.value(componentId).contains(name);
}

QVariant ParameterManager::parameterValue(int componentId, const QString &name) const
{
    return _values.value(componentId).value(name);
}

int ParameterManager::parameterCount() const
{
    int count = 0;
    for (const auto &component : _values) {
        count += component.count();
    }
    return count;
}

void ParameterManager::refreshAllParameters(uint8_t componentId)
{
    _waitTimer.stop();
    _loading = false;
    setParameterDownloadSkipped(false);
    _startParameterDownload(componentId);
}

void ParameterManager::tryHashCheckCacheLoad()
{
    // Without a hash check the cache cannot be trusted; the caller moves on without it.
    QMetaObject::invokeMethod(this, &ParameterManager::cacheCheckOnlyFailed, Qt::QueuedConnection);
}

void ParameterManager::_startParameterDownload(uint8_t componentId)
{
    _requestedComponent = componentId;
    _loading = true;
    _listRequests = 0;
    if (componentId == 0) {
        _expectedCount.clear();
        _receivedIndices.clear();
    } else {
        _expectedCount.remove(componentId);
        _receivedIndices.remove(componentId);
    }
    _setLoadProgress(0.0);
    _sendRequestList();
}

void ParameterManager::_sendRequestList()
{
    ++_listRequests;
    const int targetSystem = _vehicleId;
    const uint8_t targetComponent = _requestedComponent == 0 ? MAV_COMP_ID_ALL : _requestedComponent;
    const bool sent = _sender && _sender([targetSystem, targetComponent](uint8_t systemId, uint8_t componentId,
                                                                         uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_param_request_list_pack_chan(systemId, componentId, channel, message,
                                                 static_cast<uint8_t>(targetSystem), targetComponent);
    });
    qCDebug(ParameterManagerLog) << "PARAM_REQUEST_LIST" << (sent ? "sent" : "not sent") << "try" << _listRequests;
    _waitTimer.start();
}

void ParameterManager::_waitTimeout()
{
    if (!_loading) {
        return;
    }
    if (_listRequests < kMaxListRequests) {
        _sendRequestList();
        return;
    }
    // Gave up; the vehicle's parameters stay not ready.
    qCWarning(ParameterManagerLog) << "Parameter download incomplete after" << _listRequests << "requests";
    _loading = false;
}

void ParameterManager::mavlinkMessageReceived(const mavlink_message_t &message)
{
    if (message.msgid == MAVLINK_MSG_ID_PARAM_VALUE) {
        _handleParamValue(message);
    }
}

void ParameterManager::_handleParamValue(const mavlink_message_t &message)
{
    mavlink_param_value_t paramValue;
    mavlink_msg_param_value_decode(&message, &paramValue);

    char idBuffer[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN + 1] = {};
    std::memcpy(idBuffer, paramValue.param_id, MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN);
    const QString name = QString::fromLatin1(idBuffer);
    const int componentId = message.compid;

    QVariant value;
    switch (paramValue.param_type) {
    case MAV_PARAM_TYPE_REAL32:
    case MAV_PARAM_TYPE_REAL64:
        value = static_cast<double>(paramValue.param_value);
        break;
    default: {
        // Integers travel bytewise in the float field.
        int32_t intValue = 0;
        std::memcpy(&intValue, &paramValue.param_value, sizeof(intValue));
        value = intValue;
        break;
    }
    }
    _values[componentId][name] = value;
    _updateParameterFact(componentId, name, value);

    if (!_loading || (_requestedComponent != 0 && _requestedComponent != componentId)) {
        return;
    }
    if (paramValue.param_count == 0 || paramValue.param_index >= paramValue.param_count) {
        return; // an answer to a single read, not part of the list
    }
    _expectedCount[componentId] = paramValue.param_count;
    _receivedIndices[componentId].insert(paramValue.param_index, name);
    _waitTimer.start();
    _checkComplete();
}

void ParameterManager::_checkComplete()
{
    int expected = 0;
    int received = 0;
    for (auto it = _expectedCount.constBegin(); it != _expectedCount.constEnd(); ++it) {
        expected += it.value();
        received += _receivedIndices.value(it.key()).count();
    }
    if (expected > 0) {
        _setLoadProgress(static_cast<double>(received) / expected);
    }
    if (expected == 0 || received < expected) {
        return;
    }
    _loading = false;
    _waitTimer.stop();
    qCDebug(ParameterManagerLog) << "All parameters received:" << received;
    if (!_parametersReady) {
        _parametersReady = true;
        emit parametersReadyChanged(true);
    }
}

void ParameterManager::_setLoadProgress(double progress)
{
    if (!qFuzzyCompare(progress + 1.0, _loadProgress + 1.0)) {
        _loadProgress = progress;
        emit loadProgressChanged(static_cast<float>(progress));
    }
}

// ---- Parameter facts for the QML pages (fact panel controller)

Fact *ParameterManager::getParameter(int componentId, const QString &name)
{
    if (!parameterExists(componentId, name)) {
        return nullptr;
    }
    Fact *fact = _parameterFacts.value(componentId).value(name);
    if (!fact) {
        const QVariant value = parameterValue(componentId, name);
        const FactMetaData::ValueType_t type = value.typeId() == QMetaType::Double ? FactMetaData::valueTypeDouble
                                                                                   : FactMetaData::valueTypeInt32;
        fact = new Fact(componentId, name, type, this);
        fact->containerSetRawValue(value);
        _parameterFacts[componentId][name] = fact;
    }
    return fact;
}

void ParameterManager::refreshParameter(int componentId, const QString &name)
{
    const int targetSystem = _vehicleId;
    const QByteArray id = name.toLatin1().left(MAVLINK_MSG_PARAM_REQUEST_READ_FIELD_PARAM_ID_LEN);
    const bool sent = _sender && _sender([targetSystem, componentId, id](uint8_t systemId, uint8_t ownComponentId,
                                                                         uint8_t channel, mavlink_message_t *message) {
        char paramId[MAVLINK_MSG_PARAM_REQUEST_READ_FIELD_PARAM_ID_LEN] = {};
        std::memcpy(paramId, id.constData(), static_cast<size_t>(id.size()));
        // Index -1: the parameter is named by its id.
        mavlink_msg_param_request_read_pack_chan(systemId, ownComponentId, channel, message,
                                                 static_cast<uint8_t>(targetSystem), static_cast<uint8_t>(componentId),
                                                 paramId, -1);
    });
    qCDebug(ParameterManagerLog) << "PARAM_REQUEST_READ" << componentId << name << (sent ? "sent" : "not sent");
}

void ParameterManager::_updateParameterFact(int componentId, const QString &name, const QVariant &value)
{
    if (Fact *fact = _parameterFacts.value(componentId).value(name)) {
        fact->containerSetRawValue(value);
    }
}
