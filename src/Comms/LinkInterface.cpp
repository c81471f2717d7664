#include "LinkInterface.h"

#include "AppMessages.h"
#include "LinkManager.h"
#include "SigningController.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QJSEngine>

ZVR_LOGGING_CATEGORY(LinkInterfaceLog, "Comms.LinkInterface")

LinkInterface::LinkInterface(const SharedLinkConfigurationPtr &config, QObject *parent)
    : QObject(parent)
    , _config(config)
{
    // QML is handed links but must never delete one.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

LinkInterface::~LinkInterface()
{
    if (_vehicleReferenceCount != 0) {
        qCWarning(LinkInterfaceLog) << "still have vehicle references:" << _vehicleReferenceCount;
    }
    _config.reset();
    QWriteLocker locker(&_signingLock);
    delete _signingController;
    _signingController = nullptr;
}

bool LinkInterface::mavlinkChannelIsSet() const
{
    return _mavlinkChannel != LinkManager::invalidMavlinkChannel();
}

uint8_t LinkInterface::mavlinkChannel() const
{
    if (!mavlinkChannelIsSet()) {
        qCWarning(LinkInterfaceLog) << Q_FUNC_INFO << "mavlinkChannelIsSet() == false";
    }
    return _mavlinkChannel;
}

bool LinkInterface::_allocateMavlinkChannel()
{
    if (mavlinkChannelIsSet()) {
        qCWarning(LinkInterfaceLog) << Q_FUNC_INFO << "already have" << _mavlinkChannel;
        return true;
    }

    LinkManager *manager = LinkManager::instance();
    _mavlinkChannel = manager ? manager->allocateMavlinkChannel() : LinkManager::invalidMavlinkChannel();
    if (!mavlinkChannelIsSet()) {
        qCWarning(LinkInterfaceLog) << Q_FUNC_INFO << "failed";
        return false;
    }
    qCDebug(LinkInterfaceLog) << "_allocateMavlinkChannel" << _mavlinkChannel;

    // New channels send MAVLink 2.
    if (mavlink_status_t *status = mavlink_get_channel_status(_mavlinkChannel)) {
        status->flags &= ~MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    }

    auto *controller = new SigningController(static_cast<mavlink_channel_t>(_mavlinkChannel));
    {
        QWriteLocker locker(&_signingLock);
        delete _signingController;
        _signingController = controller;
    }
    _signingController->clearSigning();
    qCDebug(LinkInterfaceLog) << "SigningController created for channel" << _mavlinkChannel
                              << (isSecureConnection() ? "(secure)" : "(will auto-detect)");
    return true;
}

void LinkInterface::_freeMavlinkChannel()
{
    qCDebug(LinkInterfaceLog) << Q_FUNC_INFO << _mavlinkChannel;
    if (!mavlinkChannelIsSet()) {
        return;
    }

    {
        // Waits for a send on another thread that is signing with the controller right now.
        QWriteLocker locker(&_signingLock);
        delete _signingController;
        _signingController = nullptr;
    }

    // A half-parsed frame must not leak into the channel's next user.
    if (mavlink_status_t *status = mavlink_get_channel_status(_mavlinkChannel)) {
        status->signing = nullptr;
        status->signing_streams = nullptr;
        status->parse_state = MAVLINK_PARSE_STATE_IDLE;
    }

    // The manager is gone only after the process-exit hooks; nothing is left to give back then.
    if (LinkManager *manager = LinkManager::instance()) {
        manager->freeMavlinkChannel(_mavlinkChannel);
    }
    _mavlinkChannel = LinkManager::invalidMavlinkChannel();
}

void LinkInterface::writeBytesThreadSafe(const char *bytes, int length)
{
    if (!bytes || length <= 0) {
        return;
    }
    const QByteArray data(bytes, length);
    if (_writesFromAnyThread()) {
        _writeBytes(data);
        return;
    }
    // Bound here, not looked up by name: this runs for every frame sent, 200 a second from a joystick.
    (void) QMetaObject::invokeMethod(this, [this, data] { _writeBytes(data); }, Qt::AutoConnection);
}

void LinkInterface::sendMessageThreadSafe(mavlink_message_t &message)
{
    {
        QReadLocker locker(&_signingLock);
        if (_signingController) {
            (void) _signingController->channel().signOutgoing(message);
        }
    }

    uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
    const uint8_t *payload = reinterpret_cast<const uint8_t *>(_MAV_PAYLOAD(&message));
    int pos = 0;
    if (message.magic == MAVLINK_STX_MAVLINK1) {
        buffer[pos++] = message.magic;
        buffer[pos++] = message.len;
        buffer[pos++] = message.seq;
        buffer[pos++] = message.sysid;
        buffer[pos++] = message.compid;
        buffer[pos++] = static_cast<uint8_t>(message.msgid & 0xff);
        memcpy(&buffer[pos], payload, message.len);
        pos += message.len;
        buffer[pos++] = message.ck[0];
        buffer[pos++] = message.ck[1];
    } else {
        // Trailing zero bytes are implied in MAVLink 2; one byte always stays.
        uint8_t length = message.len;
        while (length > 1 && payload[length - 1] == 0) {
            length--;
        }
        buffer[pos++] = message.magic;
        buffer[pos++] = length;
        buffer[pos++] = message.incompat_flags;
        buffer[pos++] = message.compat_flags;
        buffer[pos++] = message.seq;
        buffer[pos++] = message.sysid;
        buffer[pos++] = message.compid;
        buffer[pos++] = static_cast<uint8_t>(message.msgid & 0xff);
        buffer[pos++] = static_cast<uint8_t>((message.msgid >> 8) & 0xff);
        buffer[pos++] = static_cast<uint8_t>((message.msgid >> 16) & 0xff);
        memcpy(&buffer[pos], payload, length);
        pos += length;
        buffer[pos++] = message.ck[0];
        buffer[pos++] = message.ck[1];
        if (message.incompat_flags & MAVLINK_IFLAG_SIGNED) {
            memcpy(&buffer[pos], message.signature, MAVLINK_SIGNATURE_BLOCK_LEN);
            pos += MAVLINK_SIGNATURE_BLOCK_LEN;
        }
    }
    writeBytesThreadSafe(reinterpret_cast<const char *>(buffer), pos);
}

void LinkInterface::addVehicleReference()
{
    _vehicleReferenceCount++;
}

void LinkInterface::removeVehicleReference(bool keepConnected)
{
    if (_vehicleReferenceCount == 0) {
        qCWarning(LinkInterfaceLog) << Q_FUNC_INFO << "called with no vehicle references";
        return;
    }
    if (--_vehicleReferenceCount == 0 && !keepConnected) {
        disconnect();
    }
}

void LinkInterface::reportMavlinkV1Traffic()
{
    if (_mavlinkV1Reported || _mavlink2Seen) {
        return;
    }
    if (!_mavlinkV1Timer.isValid()) {
        _mavlinkV1Timer.start();
    }
    if (_mavlinkV1Timer.elapsed() < _mavlinkV1NoticeDelay.count()) {
        return;
    }
    _mavlinkV1Reported = true;

    const QString name = _config ? _config->name() : QStringLiteral("unknown");
    qCWarning(LinkInterfaceLog) << "MAVLink v1 traffic detected on link" << name;
    AppMessages::showAppMessage(tr("MAVLink v1 traffic detected on link '%1'. %2 only supports MAVLink v2. "
                      "Please ensure your vehicle is configured to use MAVLink v2.")
                       .arg(name, QCoreApplication::applicationName()));
}

bool LinkInterface::verifyIncomingSignature(const mavlink_message_t &message) const
{
    QReadLocker locker(&_signingLock);
    return !_signingController || _signingController->channel().verifiesIncoming(message);
}

#include "moc_LinkInterface.cpp"
