#include "VehicleLinkManager.h"

#include "AppMessages.h"
#include "AudioOutput.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MavCommandQueue.h"
#include "SerialConfiguration.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

#include <cstring>
#include <utility>

ZVR_LOGGING_CATEGORY(VehicleLinkManagerLog, "Vehicle.VehicleLinkManager")

namespace {

void say(const QString &text)
{
    AudioOutput::instance()->say(text.toLower());
}

bool isUsbDirectSerial(const LinkInterface *link)
{
    const auto config = link->linkConfiguration();
    if (!config || config->type() != LinkConfiguration::TypeSerial) {
        return false;
    }
    const auto *serialConfig = qobject_cast<const SerialConfiguration *>(config.get());
    return serialConfig && serialConfig->usbDirect();
}

} // namespace

VehicleLinkManager::VehicleLinkManager(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _silenceCheckTimer(new QTimer(this))
{
    _silenceCheckTimer->setInterval(_timings.silenceCheck);
    connect(_silenceCheckTimer, &QTimer::timeout, this, &VehicleLinkManager::_commLostCheck);
    connect(this, &VehicleLinkManager::linkNamesChanged, this, &VehicleLinkManager::linkStatusesChanged);
}

void VehicleLinkManager::setTimings(const Timings &timings)
{
    _timings = timings;
    _silenceCheckTimer->setInterval(_timings.silenceCheck);
}

VehicleLinkManager::~VehicleLinkManager()
{
    // A vehicle deleted with links still listed gives its references back.
    for (const LinkRecord &record : std::as_const(_linkRecords)) {
        QObject::disconnect(record.link.get(), nullptr, this, nullptr);
        QObject::disconnect(record.highLatencyWatch);
        record.link->removeVehicleReference();
    }
}

bool VehicleLinkManager::_isHighLatency(const LinkInterface *link)
{
    return link && link->linkConfiguration() && link->linkConfiguration()->isHighLatency();
}

int VehicleLinkManager::_recordIndex(LinkInterface *link) const
{
    for (int i = 0; i < _linkRecords.count(); ++i) {
        if (_linkRecords[i].link.get() == link) {
            return i;
        }
    }
    return -1;
}

bool VehicleLinkManager::containsLink(LinkInterface *link) const
{
    return link && _recordIndex(link) >= 0;
}

QList<LinkInterface *> VehicleLinkManager::links() const
{
    QList<LinkInterface *> list;
    for (const LinkRecord &record : _linkRecords) {
        list.append(record.link.get());
    }
    return list;
}

qint64 VehicleLinkManager::msecsSinceHeard() const
{
    qint64 since = -1;
    for (const LinkRecord &record : _linkRecords) {
        if (record.lastHeard.isValid() && (since < 0 || record.lastHeard.elapsed() < since)) {
            since = record.lastHeard.elapsed();
        }
    }
    return since;
}

void VehicleLinkManager::mavlinkMessageReceived(LinkInterface *link, const mavlink_message_t &message)
{
    // A radio reports for itself; its status is no sign of the vehicle.
    if (message.msgid == MAVLINK_MSG_ID_RADIO_STATUS) {
        return;
    }
    if (!_heardBeyondHeartbeat && message.msgid != MAVLINK_MSG_ID_HEARTBEAT && message.sysid == _vehicle->id()) {
        _heardBeyondHeartbeat = true;
        emit heardBeyondHeartbeat();
    }
    if (!_answered && message.sysid == _vehicle->id()
        && (message.msgid == MAVLINK_MSG_ID_AUTOPILOT_VERSION || _isParameter(message))) {
        setAnswered();
    }
    const int index = _recordIndex(link);
    if (index < 0) {
        _addLink(link);
        return;
    }
    _linkRecords[index].lastHeard.restart();
    if (_linkRecords[index].lost) {
        _commRegainedOnLink(link);
    }
}

bool VehicleLinkManager::_isParameter(const mavlink_message_t &message)
{
    if (message.msgid != MAVLINK_MSG_ID_PARAM_VALUE) {
        return false;
    }
    // Random traffic frames parameter values from random system ids too: an answer names a
    // parameter as firmware does (letters, digits and underscores) and has a type and a place.
    mavlink_param_value_t value;
    mavlink_msg_param_value_decode(&message, &value);
    if (value.param_type < MAV_PARAM_TYPE_UINT8 || value.param_type > MAV_PARAM_TYPE_REAL64 || value.param_count == 0
        || (value.param_index >= value.param_count && value.param_index != UINT16_MAX)) {
        return false;
    }
    const qsizetype length = qsizetype(strnlen(value.param_id, sizeof(value.param_id)));
    if (length == 0) {
        return false;
    }
    for (qsizetype i = 0; i < length; ++i) {
        const char c = value.param_id[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

void VehicleLinkManager::setAnswered()
{
    if (!std::exchange(_answered, true)) {
        emit answered();
    }
}

void VehicleLinkManager::_addLink(LinkInterface *link)
{
    if (containsLink(link)) {
        qCWarning(VehicleLinkManagerLog) << "_addLink call with link which is already in the list";
        return;
    }
    SharedLinkInterfacePtr sharedLink = LinkManager::instance()->sharedLinkInterfacePointerForLink(link);
    if (!sharedLink) {
        qCDebug(VehicleLinkManagerLog) << "_addLink stale link" << link;
        return;
    }
    qCDebug(VehicleLinkManagerLog) << "_addLink:" << (link->linkConfiguration() ? link->linkConfiguration()->name() : QString())
                                   << QString::asprintf("%p", static_cast<void *>(link));

    link->addVehicleReference();

    LinkRecord record;
    record.link = sharedLink;
    if (!_isHighLatency(link)) {
        record.lastHeard.start();
    }
    // The setting can be edited while the link runs; the running link follows it.
    if (const SharedLinkConfigurationPtr config = link->linkConfiguration()) {
        record.highLatencyWatch = connect(config.get(), &LinkConfiguration::highLatencyChanged, this,
                                          [this, link] { _linkHighLatencyChanged(link); });
    }
    _linkRecords.append(record);

    (void)_updatePrimaryLink();

    connect(link, &LinkInterface::disconnected, this, &VehicleLinkManager::_linkDisconnected);
    emit linkNamesChanged();

    if (_linkRecords.count() == 1) {
        _silenceCheckTimer->start();
    }
}

void VehicleLinkManager::_commLostCheck()
{
    if (!_communicationLostEnabled) {
        return;
    }

    bool linkStatusChange = false;
    for (LinkRecord &record : _linkRecords) {
        if (record.lost || _isHighLatency(record.link.get())) {
            continue;
        }
        if (record.lastHeard.isValid() && record.lastHeard.elapsed() > _timings.lostTimeout.count()) {
            record.lost = true;
            linkStatusChange = true;
            if (_linkRecords.count() > 1) {
                const bool primary = record.link == _primaryLink.lock();
                say(tr("%1Communication lost on %2 link.")
                        .arg(_vehicle->_vehicleIdSpeech(), primary ? tr("primary") : tr("secondary")));
            }
        }
    }
    if (linkStatusChange) {
        emit linkStatusesChanged();
    }

    if (_updatePrimaryLink()) {
        const QString text = tr("%1Switching communication to secondary link.").arg(_vehicle->_vehicleIdSpeech());
        say(text);
        AppMessages::showAppMessage(text);
    }

    if (!_communicationLost && !_linkRecords.isEmpty()) {
        bool allLost = true;
        for (const LinkRecord &record : std::as_const(_linkRecords)) {
            allLost = allLost && record.lost;
        }
        if (allLost) {
            if (_autoDisconnect) {
                closeVehicle();
                return;
            }
            // Never answered, then silent: noise framed as a heartbeat (a random system id, which
            // further noise from that id may follow), or a vehicle that never said anything worth
            // keeping. It goes, so such noise leaves nothing behind; should it speak again, it is
            // made anew.
            if (!_answered) {
                qCDebug(VehicleLinkManagerLog) << "Vehicle" << _vehicle->id()
                                               << "never answered and silent since: removed";
                _closeVehicle(true);
                return;
            }
            say(tr("%1Communication lost").arg(_vehicle->_vehicleIdSpeech()));
            _communicationLost = true;
            emit communicationLostChanged(true);
        }
    }
}

void VehicleLinkManager::_commRegainedOnLink(LinkInterface *link)
{
    const int index = _recordIndex(link);
    if (index < 0) {
        return;
    }
    _linkRecords[index].lost = false;
    const bool wasPrimary = _primaryLink.lock().get() == link;

    const QString regainText = _linkRecords.count() < 2
                                   ? tr("%1Communication regained").arg(_vehicle->_vehicleIdSpeech())
                                   : tr("%1Communication regained on %2 link")
                                         .arg(_vehicle->_vehicleIdSpeech(), wasPrimary ? tr("primary") : tr("secondary"));
    QString switchText;
    if (_updatePrimaryLink()) {
        switchText = tr("%1Switching communication to new primary link").arg(_vehicle->_vehicleIdSpeech());
    }

    say(regainText);
    if (!switchText.isEmpty()) {
        say(switchText);
        AppMessages::showAppMessage(switchText);
    }
    emit linkStatusesChanged();

    if (_communicationLost) {
        for (const LinkRecord &record : std::as_const(_linkRecords)) {
            if (!record.lost) {
                _communicationLost = false;
                emit communicationLostChanged(false);
                break;
            }
        }
    }
}

bool VehicleLinkManager::_updatePrimaryLink()
{
    const SharedLinkInterfacePtr current = _primaryLink.lock();
    const int currentIndex = current ? _recordIndex(current.get()) : -1;
    const bool currentListed = currentIndex >= 0;
    const bool currentHighLatency = current && _isHighLatency(current.get());
    if (currentListed && !_linkRecords[currentIndex].lost && !currentHighLatency) {
        return false;
    }

    SharedLinkInterfacePtr candidate;
    for (const LinkRecord &record : std::as_const(_linkRecords)) {
        if (!record.lost && isUsbDirectSerial(record.link.get())) {
            candidate = record.link;
            break;
        }
    }
    if (!candidate) {
        for (const LinkRecord &record : std::as_const(_linkRecords)) {
            if (!record.lost && !_isHighLatency(record.link.get())) {
                candidate = record.link;
                break;
            }
        }
    }
    if (!candidate && current && currentHighLatency) {
        candidate = current;
    }
    if (!candidate) {
        for (const LinkRecord &record : std::as_const(_linkRecords)) {
            if (!record.lost && _isHighLatency(record.link.get())) {
                candidate = record.link;
                break;
            }
        }
    }

    if ((!candidate && currentListed) || candidate == current) {
        return false;
    }

    const bool candidateHighLatency = candidate && _isHighLatency(candidate.get());
    // High-latency mode is left over the link it was entered on, while that is still primary.
    if (current && !candidateHighLatency) {
        _setHighLatencyMode(false);
    }
    _setPrimaryLink(candidate);
    emit primaryLinkChanged();
    if (candidate) {
        _setHighLatencyMode(candidateHighLatency);
    }
    return true;
}

void VehicleLinkManager::_setHighLatencyMode(bool enable)
{
    if (enable == _highLatencyCommanded) {
        return;
    }
    _highLatencyCommanded = enable;
    // Switched back before the vehicle answered: the newer wish follows that answer rather
    // than being refused as a duplicate, and replaces any wish still waiting.
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_CONTROL_HIGH_LATENCY)
                              .to(MAV_COMP_ID_AUTOPILOT1)
                              .params(enable ? 1 : 0)
                              .sendAfterPending());
}

void VehicleLinkManager::_linkHighLatencyChanged(LinkInterface *link)
{
    const int index = _recordIndex(link);
    if (index < 0) {
        return;
    }
    const bool highLatency = _isHighLatency(link);
    qCDebug(VehicleLinkManagerLog) << "high latency" << highLatency << "on" << link;

    LinkRecord &record = _linkRecords[index];
    if (!highLatency) {
        // Silence counts from now, not from the link's last sparse report.
        record.lastHeard.start();
    } else if (record.lost) {
        // Long silence is normal on a high-latency link: it is no longer lost.
        record.lost = false;
        emit linkStatusesChanged();
        if (_communicationLost) {
            _communicationLost = false;
            emit communicationLostChanged(false);
        }
    }

    const SharedLinkInterfacePtr primary = _primaryLink.lock();
    if (!_updatePrimaryLink() && primary.get() == link) {
        _setHighLatencyMode(highLatency);
        emit primaryLinkHighLatencyChanged();
    }
}

void VehicleLinkManager::_linkDisconnected()
{
    qCDebug(VehicleLinkManagerLog) << "_linkDisconnected linkCount" << _linkRecords.count();
    auto *link = qobject_cast<LinkInterface *>(sender());
    if (!link) {
        return;
    }
    _removeLink(link);
    (void)_updatePrimaryLink();
    if (_linkRecords.isEmpty() && !_allLinksRemovedEmitted) {
        qCDebug(VehicleLinkManagerLog) << "signalling allLinksRemoved";
        _allLinksRemovedEmitted = true;
        _vehicle->_stopCommandProcessing();
        emit allLinksRemoved(_vehicle);
    }
}

void VehicleLinkManager::_removeLink(LinkInterface *link, bool keepLinkConnected)
{
    const int index = _recordIndex(link);
    if (index < 0) {
        qCWarning(VehicleLinkManagerLog) << "_removeLink: link not in the list" << link;
        return;
    }
    qCDebug(VehicleLinkManagerLog) << "_removeLink:" << QString::asprintf("%p", static_cast<void *>(link));

    if (_primaryLink.lock().get() == link) {
        _setPrimaryLink({});
        emit primaryLinkChanged();
    }

    // The record keeps the link alive until it leaves the list below.
    const SharedLinkInterfacePtr keepAlive = _linkRecords[index].link;
    disconnect(link, &LinkInterface::disconnected, this, &VehicleLinkManager::_linkDisconnected);
    disconnect(_linkRecords[index].highLatencyWatch);
    link->removeVehicleReference(keepLinkConnected);
    emit linkNamesChanged();
    _linkRecords.removeAt(_recordIndex(link));

    if (_linkRecords.isEmpty()) {
        _silenceCheckTimer->stop();
    }
}

void VehicleLinkManager::closeVehicle()
{
    _closeVehicle(false);
}

void VehicleLinkManager::_closeVehicle(bool keepLinksConnected)
{
    const QList<LinkRecord> records = _linkRecords;
    for (const LinkRecord &record : records) {
        _removeLink(record.link.get(), keepLinksConnected);
    }
    _linkRecords.clear();
    // Emitted once: a link's late disconnected signal must not announce it again.
    if (_allLinksRemovedEmitted) {
        return;
    }
    _allLinksRemovedEmitted = true;
    _vehicle->_stopCommandProcessing();
    emit allLinksRemoved(_vehicle);
}

void VehicleLinkManager::disconnectVehicle()
{
    const QList<LinkRecord> records = _linkRecords;
    for (const LinkRecord &record : records) {
        LinkManager::instance()->disconnectLink(record.link.get());
    }
}

std::shared_ptr<LinkInterface> VehicleLinkManager::primaryLink() const
{
    QMutexLocker lock(&_primaryLinkMutex);
    return _primaryLink.lock();
}

VehicleLinkFacts VehicleLinkManager::primaryLinkFacts() const
{
    const std::shared_ptr<LinkInterface> link = primaryLink();
    if (!link) {
        return {};
    }
    const SharedLinkConfigurationPtr config = link->linkConfiguration();
    return {true, link->isConnected(), config && config->isHighLatency(), link->isReplayLink()};
}

void VehicleLinkManager::_setPrimaryLink(const std::shared_ptr<LinkInterface> &link)
{
    QMutexLocker lock(&_primaryLinkMutex);
    _primaryLink = link;
}

QString VehicleLinkManager::primaryLinkName() const
{
    const SharedLinkInterfacePtr link = _primaryLink.lock();
    return link && link->linkConfiguration() ? link->linkConfiguration()->name() : QString();
}

QStringList VehicleLinkManager::linkNames() const
{
    QStringList names;
    for (const LinkRecord &record : _linkRecords) {
        names.append(record.link->linkConfiguration() ? record.link->linkConfiguration()->name() : QString());
    }
    return names;
}

QStringList VehicleLinkManager::linkStatuses() const
{
    QStringList statuses;
    for (const LinkRecord &record : _linkRecords) {
        statuses.append(record.lost ? tr("Comm Lost") : QString());
    }
    return statuses;
}

void VehicleLinkManager::setPrimaryLinkByName(const QString &name)
{
    for (const LinkRecord &record : std::as_const(_linkRecords)) {
        if (record.link->linkConfiguration() && record.link->linkConfiguration()->name() == name) {
            _setPrimaryLink(record.link);
            emit primaryLinkChanged();
        }
    }
}

void VehicleLinkManager::setCommunicationLostEnabled(bool enabled)
{
    if (enabled != _communicationLostEnabled) {
        _communicationLostEnabled = enabled;
        emit communicationLostEnabledChanged(enabled);
    }
}

void VehicleLinkManager::setAutoDisconnect(bool autoDisconnect)
{
    if (autoDisconnect != _autoDisconnect) {
        _autoDisconnect = autoDisconnect;
        emit autoDisconnectChanged(autoDisconnect);
    }
}

#include "moc_VehicleLinkManager.cpp"
