#include "MAVLinkProtocol.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "Fact.h"
#include "LinkManager.h"
#include "MAVLinkSigning.h"
#include "MavlinkSettings.h"
#include "SettingsManager.h"
#include "SigningController.h"
#include "ZVRFileHelper.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

ZVR_LOGGING_CATEGORY(MAVLinkProtocolLog, "Comms.MAVLinkProtocol")

namespace {

MAVLinkProtocol *s_mavLinkProtocol = nullptr;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr uint8_t kMavlink2Magic = 0xFD;
constexpr uint8_t kMavlink1Magic = 0xFE;
constexpr int kMavlink2HeaderLength = 10;
constexpr int kMavlink1HeaderLength = 6;
constexpr int kChecksumLength = 2;

// Translated at each message, so the title is in the interface's language as the text is.
QString messageTitle()
{
    return MAVLinkProtocol::tr("MAVLink protocol");
}

// The links sit below the application object, so it is reached by name.
void showAppMessage(const QString &message, const QString &title = QString())
{
    qCWarning(MAVLinkProtocolLog) << message;
    (void) AppMessages::showAppMessage(message, title);
}

// Each log record starts with the time it was written, in microseconds, big-endian.
constexpr qsizetype kTimeStampLength = sizeof(quint64);

quint64 nowUSecs()
{
    return quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
}

MavlinkSettings *mavlinkSettings()
{
    SettingsManager *manager = SettingsManager::instance();
    return manager ? manager->mavlinkSettings() : nullptr;
}

AppSettings *appSettings()
{
    SettingsManager *manager = SettingsManager::instance();
    return manager ? manager->appSettings() : nullptr;
}

bool persistenceDisabled()
{
    AppSettings *settings = appSettings();
    return settings && settings->disableAllPersistence()->rawValue().toBool();
}

// The bytes a link sent, without any frame that carries a signing key. Whatever does not
// look like a frame passes unchanged.
QByteArray withoutSigningKeys(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    const qsizetype size = data.size();
    bool found = false;
    for (qsizetype i = 0; i + kMavlink2HeaderLength <= size; ++i) {
        if (bytes[i] == kMavlink2Magic) {
            const uint32_t id = bytes[i + 7] | (uint32_t(bytes[i + 8]) << 8) | (uint32_t(bytes[i + 9]) << 16);
            if (MAVLinkSigning::carriesSigningKey(id)) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        return data;
    }

    QByteArray kept;
    kept.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] == kMavlink2Magic && i + kMavlink2HeaderLength <= size) {
            const uint32_t id = bytes[i + 7] | (uint32_t(bytes[i + 8]) << 8) | (uint32_t(bytes[i + 9]) << 16);
            const bool isSigned = bytes[i + 2] & MAVLINK_IFLAG_SIGNED;
            const qsizetype length = kMavlink2HeaderLength + bytes[i + 1] + kChecksumLength
                                     + (isSigned ? MAVLINK_SIGNATURE_BLOCK_LEN : 0);
            if (MAVLinkSigning::carriesSigningKey(id)) {
                // A cut-off key frame is dropped to its end all the same.
                i += length;
                continue;
            }
            kept.append(data.mid(i, qMin(length, size - i)));
            i += length;
        } else if (bytes[i] == kMavlink1Magic && i + kMavlink1HeaderLength <= size) {
            const qsizetype length = kMavlink1HeaderLength + bytes[i + 1] + kChecksumLength;
            kept.append(data.mid(i, qMin(length, size - i)));
            i += length;
        } else {
            kept.append(data.at(i));
            ++i;
        }
    }
    return kept;
}

} // namespace

MAVLinkProtocol *MAVLinkProtocol::instance()
{
    if (!s_mavLinkProtocol) {
        s_mavLinkProtocol = new MAVLinkProtocol();
        qAddPostRoutine([] {
            delete s_mavLinkProtocol;
            s_mavLinkProtocol = nullptr;
        });
    }
    return s_mavLinkProtocol;
}

MAVLinkProtocol::MAVLinkProtocol(QObject *parent)
    : QObject(parent)
    , _tempLogFile(this)
    , _lastSequence(size_t(kChannelCount) * 256 * 256, 0)
{
    qRegisterMetaType<mavlink_message_t>("mavlink_message_t");
    _logFlushTimer.setSingleShot(true);
    _logFlushTimer.setInterval(kLogFlushIntervalMSecs);
    (void) connect(&_logFlushTimer, &QTimer::timeout, this, &MAVLinkProtocol::_flushLog);
}

MAVLinkProtocol::~MAVLinkProtocol()
{
    // An open log stays in the temporary folder for checkForLostLogFiles at the next start.
    _closeTempLogFile();
}

void MAVLinkProtocol::init(QObject *multiVehicleManager)
{
    if (_initialized) {
        return;
    }
    _initialized = true;
    // Before the ground station's heartbeat thread starts: it packs with our id from here.
    (void) getSystemId();
    _multiVehicleManager = multiVehicleManager;
    if (multiVehicleManager) {
        // By name: the vehicles sit above the links. Unique, as start-up may have wired it already.
        (void) connect(multiVehicleManager, SIGNAL(vehicleRemoved(Vehicle*)), this, SLOT(_vehicleCountChanged()),
                       Qt::UniqueConnection);
    }
}

int MAVLinkProtocol::getSystemId() const
{
    if (QThread::currentThread() != thread()) {
        return _systemId.load(std::memory_order_relaxed);
    }
    MavlinkSettings *settings = mavlinkSettings();
    Fact *setting = settings ? settings->gcsMavlinkSystemID() : nullptr;
    if (setting != _systemIdSetting) {
        // Followed from the first question on: a change reaches the other threads before
        // anything on this one asks again.
        auto *self = const_cast<MAVLinkProtocol *>(this);
        if (_systemIdSetting) {
            (void) disconnect(_systemIdSetting, nullptr, self, nullptr);
        }
        _systemIdSetting = setting;
        if (setting) {
            (void) connect(setting, &Fact::rawValueChanged, self, [self](const QVariant &value) {
                self->_systemId.store(value.toInt(), std::memory_order_relaxed);
            });
        }
    }
    const int id = setting ? setting->rawValue().toInt() : 255;
    _systemId.store(id, std::memory_order_relaxed);
    return id;
}

mavlink_message_t MAVLinkProtocol::packOwnMessage(const LinkInterface &link, const MAVLinkMessageEncoder &encode) const
{
    mavlink_message_t message{};
    encode(static_cast<uint8_t>(getSystemId()), static_cast<uint8_t>(getComponentId()), link.mavlinkChannel(), &message);
    return message;
}

void MAVLinkProtocol::setLogReplaySuspended(bool suspended)
{
    _logSuspendReplay.store(suspended, std::memory_order_relaxed);
}

void MAVLinkProtocol::resetChannelStatistics(const LinkInterface *link)
{
    if (!link || !link->mavlinkChannelIsSet()) {
        return;
    }
    const uint8_t channel = link->mavlinkChannel();
    if (channel >= kChannelCount) {
        return;
    }
    _receivedCount[channel] = 0;
    _lostCount[channel] = 0;
    _lossPercent[channel] = 0.0f;
}

void MAVLinkProtocol::resetSequenceTracking(const LinkInterface *link)
{
    if (!link || !link->mavlinkChannelIsSet()) {
        return;
    }
    const uint8_t channel = link->mavlinkChannel();
    if (channel >= kChannelCount) {
        return;
    }
    _knownSenders[channel].clear();
    std::fill_n(_lastSequence.begin() + size_t(channel) * 256 * 256, 256 * 256, uint8_t(0));
}

MAVLinkProtocol::ChannelStatistics MAVLinkProtocol::channelStatistics(const LinkInterface *link) const
{
    if (!link || !link->mavlinkChannelIsSet()) {
        return {};
    }
    const uint8_t channel = link->mavlinkChannel();
    if (channel >= kChannelCount) {
        return {};
    }
    return ChannelStatistics{_receivedCount[channel], _lostCount[channel], _lossPercent[channel]};
}

QString MAVLinkProtocol::tempLogFileName() const
{
    return _tempLogFile.isOpen() ? _tempLogFile.fileName() : QString();
}

QStringList MAVLinkProtocol::tempLogFiles()
{
    const QString tempDir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (tempDir.isEmpty()) {
        return {};
    }
    // Only this program's own names: the exact prefix with the six characters that
    // replace the template's X, owned by this user, plain files.
    const QString filter = QString::fromLatin1(kTempLogTemplate).replace(QStringLiteral("XXXXXX"), QStringLiteral("??????"))
                           + QLatin1Char('.') + QLatin1String(kTempLogExtension);
    const QString openLog = s_mavLinkProtocol ? QFileInfo(s_mavLinkProtocol->tempLogFileName()).absoluteFilePath() : QString();
    QStringList files;
    const QFileInfoList entries =
        QDir(tempDir).entryInfoList({filter}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink() || !info.isFile()) {
            continue;
        }
#ifdef Q_OS_UNIX
        if (info.ownerId() != uint(::getuid())) {
            continue;
        }
#endif
        if (!openLog.isEmpty() && info.absoluteFilePath() == openLog) {
            continue;
        }
        files.append(info.absoluteFilePath());
    }
    return files;
}

void MAVLinkProtocol::checkForLostLogFiles()
{
    qCDebug(MAVLinkProtocolLog) << "checkForLostLogFiles";
    const QStringList files = tempLogFiles();
    qCDebug(MAVLinkProtocolLog) << "Orphaned log file count" << files.count();
    for (const QString &path : files) {
        qCDebug(MAVLinkProtocolLog) << "Orphaned log file" << path;
        if (QFileInfo(path).size() > 0) {
            (void) _saveTempLogFile(path);
        } else {
            (void) QFile::remove(path);
        }
    }
}

void MAVLinkProtocol::deleteTempLogFiles()
{
    const QStringList files = tempLogFiles();
    qCDebug(MAVLinkProtocolLog) << "Temp log file count" << files.count();
    for (const QString &path : files) {
        qCDebug(MAVLinkProtocolLog) << "Temp log file" << path;
        (void) QFile::remove(path);
    }
}

void MAVLinkProtocol::receiveBytes(LinkInterface *link, const QByteArray &data)
{
    // Held to the end: a handler that disconnects the link must not destroy it mid-buffer.
    const SharedLinkInterfacePtr shared = LinkManager::instance()->sharedLinkInterfacePointerForLink(link);
    if (!shared) {
        qCDebug(MAVLinkProtocolLog) << "receiveBytes: link gone!" << data.size() << "bytes arrived too late";
        return;
    }
    if (!link->mavlinkChannelIsSet()) {
        return;
    }
    const uint8_t channel = link->mavlinkChannel();
    if (channel >= kChannelCount) {
        return;
    }

    // Looked up once per buffer, not per frame: a buffer is a few milliseconds of traffic.
    ReceivedBuffer buffer;
    const SharedLinkConfigurationPtr config = link->linkConfiguration();
    if (!config || !config->isForwardingLink()) {
        buffer.forwardTargets = _forwardTargets(link);
    }

    mavlink_message_t message;
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    size_t left = size_t(data.size());
    for (;;) {
        size_t used = 0;
        const uint8_t result = mavlink_parse_buffer(channel, bytes, left, &used, &message, nullptr);
        bytes += used;
        left -= used;
        if (result == MAVLINK_FRAMING_INCOMPLETE) {
            break;
        }
        if (result == MAVLINK_FRAMING_OK) {
            _handleFrame(link, channel, message, buffer);
            // A handler may have ended the link; its channel is no longer ours to parse on.
            if (!link->mavlinkChannelIsSet() || link->mavlinkChannel() != channel) {
                break;
            }
        } else if (result == MAVLINK_FRAMING_BAD_SIGNATURE) {
            if (SigningController *signing = link->signingController()) {
                (void) signing->processFrame(false, message);
            }
        }
    }
}

void MAVLinkProtocol::_handleFrame(LinkInterface *link, uint8_t channel, const mavlink_message_t &message,
                                   ReceivedBuffer &buffer)
{
    if (SigningController *signing = link->signingController()) {
        if (signing->processFrame(true, message)) {
            resetSequenceTracking(link);
        }
    }

    if (message.magic != kMavlink1Magic) {
        link->setMavlink2Seen();
        ++_receivedCount[channel];
        _countLoss(channel, message);
    } else if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT && message.msgid != MAVLINK_MSG_ID_RADIO_STATUS) {
        link->reportMavlinkV1Traffic();
        return;
    }

    const bool carriesKey = MAVLinkSigning::carriesSigningKey(message.msgid);
    static const QList<SharedLinkInterfacePtr> nowhere;
    const QList<SharedLinkInterfacePtr> &forwardTargets = carriesKey ? nowhere : buffer.forwardTargets;
    const bool record = !carriesKey && !_logSuspendError && !_logSuspendReplay.load(std::memory_order_relaxed)
                        && _tempLogFile.isOpen();

    // Serialised only when someone takes the frame, behind room for the log's time stamp,
    // on the stack: this runs for every frame received.
    uint8_t logRecord[kTimeStampLength + MAVLINK_MAX_PACKET_LEN];
    uint8_t *const frame = logRecord + kTimeStampLength;
    uint16_t frameLength = 0;
    if (!forwardTargets.isEmpty() || record) {
        frameLength = MAVLinkSigning::serializeUnsignedCopy(message, frame);
    }
    if (frameLength > 0) {
        for (const SharedLinkInterfacePtr &target : forwardTargets) {
            target->writeBytesThreadSafe(reinterpret_cast<const char *>(frame), frameLength);
        }
    }

    if (record) {
        // A failed write has closed the log; what this frame says belongs to no log.
        bool written = true;
        if (frameLength > 0) {
            // The frames of one buffer arrived together: one clock reading serves them all.
            if (buffer.logTimeUSecs == 0) {
                buffer.logTimeUSecs = nowUSecs();
            }
            qToBigEndian<quint64>(buffer.logTimeUSecs, logRecord);
            written = _writeRecord(reinterpret_cast<const char *>(logRecord), kTimeStampLength + frameLength);
        }
        if (written && message.msgid == MAVLINK_MSG_ID_HEARTBEAT) {
            mavlink_heartbeat_t heartbeat;
            mavlink_msg_heartbeat_decode(&message, &heartbeat);
            if (_isVehicleHeartbeat(message, heartbeat)) {
                if (heartbeat.base_mode & MAV_MODE_FLAG_SAFETY_ARMED) {
                    _vehicleWasArmed = true;
                    _armedSystems.insert(message.sysid);
                } else if (_armedSystems.remove(message.sysid)) {
                    // The flight just ended: it is on disk before anyone unplugs anything.
                    _flushLog();
                }
            }
        }
    }

    switch (message.msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT: {
        _startLogging();
        mavlink_heartbeat_t heartbeat;
        mavlink_msg_heartbeat_decode(&message, &heartbeat);
        emit vehicleHeartbeatInfo(link, message.sysid, message.compid, heartbeat.autopilot, heartbeat.type);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        _startLogging();
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        emit vehicleHeartbeatInfo(link, message.sysid, message.compid, highLatency2.autopilot, highLatency2.type);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY:
        _startLogging();
        emit vehicleHeartbeatInfo(link, message.sysid, message.compid, 0, 0);
        break;
    default:
        break;
    }

    if (_receivedCount[channel] % 31 == 0) {
        emit mavlinkMessageStatus(message.sysid, _receivedCount[channel] + _lostCount[channel], _receivedCount[channel],
                                  _lostCount[channel], _lossPercent[channel]);
    }

    _dispatchToSystemReceivers(link, message);
    emit messageReceived(link, message);
}

void MAVLinkProtocol::addSystemReceiver(int systemId, QObject *receiver, SystemMessageHandler handler)
{
    if (!receiver || !handler) {
        return;
    }
    _systemReceivers[systemId].append(SystemReceiver{receiver, std::move(handler)});
    (void) connect(receiver, &QObject::destroyed, this, [this, receiver] { removeSystemReceiver(receiver); });
}

void MAVLinkProtocol::removeSystemReceiver(QObject *receiver)
{
    for (auto it = _systemReceivers.begin(); it != _systemReceivers.end();) {
        it->removeIf([receiver](const SystemReceiver &entry) { return entry.receiver.isNull() || entry.receiver == receiver; });
        it = it->isEmpty() ? _systemReceivers.erase(it) : std::next(it);
    }
}

void MAVLinkProtocol::_dispatchToSystemReceivers(LinkInterface *link, const mavlink_message_t &message)
{
    if (_systemReceivers.isEmpty()) {
        return;
    }
    // Copies (shared, not duplicated): a handler may add or drop receivers.
    const auto deliver = [link, &message](const QList<SystemReceiver> receivers) {
        for (const SystemReceiver &entry : receivers) {
            if (entry.receiver) {
                entry.handler(link, message);
            }
        }
    };
    // A radio reports with an id of its own, for whichever vehicles its link carries; a
    // vehicle's own RADIO_STATUS is that vehicle's alone (with a fleet on one link, every
    // vehicle took every other's, each showing the last one).
    if (message.sysid != 0
        && (message.msgid != MAVLINK_MSG_ID_RADIO_STATUS || _systemReceivers.contains(message.sysid))) {
        deliver(_systemReceivers.value(message.sysid));
        return;
    }
    const QHash<int, QList<SystemReceiver>> all = _systemReceivers;
    for (const QList<SystemReceiver> &receivers : all) {
        deliver(receivers);
    }
}

void MAVLinkProtocol::_countLoss(uint8_t channel, const mavlink_message_t &message)
{
    const uint16_t sender = uint16_t((uint16_t(message.sysid) << 8) | message.compid);
    uint8_t &lastSequence = _lastSequence[(size_t(channel) * 256 + message.sysid) * 256 + message.compid];
    QSet<uint16_t> &senders = _knownSenders[channel];

    uint8_t lost = 0;
    if (!senders.contains(sender)) {
        senders.insert(sender);
    } else if (message.seq == lastSequence) {
        return; // a repeat
    } else {
        const uint8_t expected = uint8_t(lastSequence + 1);
        lost = uint8_t(message.seq - expected);
    }

    _lostCount[channel] += lost;
    lastSequence = message.seq;
    const double lostTotal = double(_lostCount[channel]);
    const double receivedTotal = double(_receivedCount[channel]);
    const double total = lostTotal + receivedTotal;
    const double percent = total > 0.0 ? 100.0 * lostTotal / total : 0.0;
    _lossPercent[channel] = float((double(_lossPercent[channel]) + percent) / 2.0);
}

QList<SharedLinkInterfacePtr> MAVLinkProtocol::_forwardTargets(const LinkInterface *link) const
{
    QList<SharedLinkInterfacePtr> targets;
    LinkManager *manager = LinkManager::instance();
    MavlinkSettings *settings = mavlinkSettings();
    // Never back out of the link it came in on: a link the user named like the forwarding
    // link is not marked as one, and would echo every frame.
    if (settings && settings->forwardMavlink()->rawValue().toBool()) {
        SharedLinkInterfacePtr forwarding = manager->mavlinkForwardingLink();
        if (forwarding && forwarding.get() != link) {
            targets.append(std::move(forwarding));
        }
    }
    if (manager->mavlinkSupportForwardingEnabled()) {
        SharedLinkInterfacePtr support = manager->mavlinkForwardingSupportLink();
        if (support && support.get() != link) {
            targets.append(std::move(support));
        }
    }
    return targets;
}

bool MAVLinkProtocol::_writeRecord(const char *bytes, qint64 size)
{
    if (_tempLogFile.write(bytes, size) == size) {
        if (!_logFlushTimer.isActive()) {
            _logFlushTimer.start();
        }
        return true;
    }
    _logWriteFailed();
    return false;
}

void MAVLinkProtocol::_flushLog()
{
    _logFlushTimer.stop();
    if (_tempLogFile.isOpen() && !_tempLogFile.flush()) {
        _logWriteFailed();
    }
}

void MAVLinkProtocol::_logWriteFailed()
{
    showAppMessage(tr("MAVLink Logging failed. Could not write to file %1, logging disabled.").arg(_tempLogFile.fileName()),
                   messageTitle());
    _stopLogging();
    // Stays set until the vehicles are gone, so a full disk is reported once, not per heartbeat.
    _logSuspendError = true;
}

void MAVLinkProtocol::logSentBytes(const LinkInterface *link, const QByteArray &data)
{
    Q_UNUSED(link);
    if (_logSuspendError || _logSuspendReplay.load(std::memory_order_relaxed) || !_tempLogFile.isOpen()) {
        return;
    }
    // A sent SETUP_SIGNING holds the key in the clear; it never goes into a file.
    const QByteArray bytes = withoutSigningKeys(data);
    if (bytes.isEmpty()) {
        return;
    }
    QByteArray record(kTimeStampLength, Qt::Uninitialized);
    qToBigEndian<quint64>(nowUSecs(), record.data());
    record += bytes;
    (void) _writeRecord(record.constData(), record.size());
}

void MAVLinkProtocol::_startLogging()
{
    // After a failure nothing starts again until the vehicles are gone: a retry per
    // heartbeat would only repeat the same message every second.
    if (persistenceDisabled() || _tempLogFile.isOpen() || _logSuspendReplay.load(std::memory_order_relaxed)
        || _logSuspendError) {
        return;
    }

    const QString path = ZVRFileHelper::uniqueTempPath(
        QStringLiteral("%1.%2").arg(QLatin1String(kTempLogTemplate), QLatin1String(kTempLogExtension)));
    if (path.isEmpty()) {
        qCWarning(MAVLinkProtocolLog) << "Failed to generate temp log path";
        _logSuspendError = true;
        return;
    }

    _tempLogFile.setFileName(path);
    if (_tempLogFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        (void) _tempLogFile.setPermissions(kOwnerOnly);
        qCDebug(MAVLinkProtocolLog) << "Temp log" << _tempLogFile.fileName();
        (void) _verifyTelemetrySaveDirectory();
        _logSuspendError = false;
    } else {
        showAppMessage(tr("Opening Flight Data file for writing failed. Unable to write to %1. Please choose a "
                          "different file location.")
                           .arg(_tempLogFile.fileName()),
                       messageTitle());
        _closeTempLogFile();
        (void) QFile::remove(path);
        _logSuspendError = true;
    }
}

void MAVLinkProtocol::_stopLogging()
{
    _logFlushTimer.stop();
    _armedSystems.clear();
    if (_tempLogFile.isOpen()) {
        if (_tempLogFile.size() == 0) {
            _tempLogFile.close();
            (void) _tempLogFile.remove();
        } else {
            (void) _tempLogFile.flush();
            _tempLogFile.close();
            MavlinkSettings *settings = mavlinkSettings();
            const bool saveNotArmed = settings && settings->telemetrySaveNotArmed()->rawValue().toBool();
            const bool save = settings && settings->telemetrySave()->rawValue().toBool();
            if (!_vehicleWasArmed && !saveNotArmed) {
                (void) _tempLogFile.remove();
            } else if (save && !persistenceDisabled()) {
                (void) _saveTempLogFile(_tempLogFile.fileName());
            } else {
                (void) _tempLogFile.remove();
            }
        }
    }
    _vehicleWasArmed = false;
}

void MAVLinkProtocol::_closeTempLogFile()
{
    _logFlushTimer.stop();
    if (!_tempLogFile.isOpen()) {
        return;
    }
    if (_tempLogFile.size() == 0) {
        _tempLogFile.close();
        (void) _tempLogFile.remove();
    } else {
        (void) _tempLogFile.flush();
        _tempLogFile.close();
    }
}

bool MAVLinkProtocol::_verifyTelemetrySaveDirectory()
{
    AppSettings *settings = appSettings();
    const QString saveDirPath = settings ? settings->telemetrySavePath() : QString();
    if (saveDirPath.isEmpty()) {
        showAppMessage(tr("Unable to save telemetry log. Application save directory is not set."));
        return false;
    }
    if (!QDir(saveDirPath).exists()) {
        showAppMessage(tr("Unable to save telemetry log. Telemetry save directory \"%1\" does not exist.").arg(saveDirPath));
        return false;
    }
    return true;
}

bool MAVLinkProtocol::_saveTempLogFile(const QString &tempLogFileName)
{
    // On any failure the temporary log stays where checkForLostLogFiles finds it at the
    // next start: a flight's record is not thrown away because a folder was missing.
    const QString kept = tr("The log is kept as '%1' and saved at the next start.").arg(tempLogFileName);

    if (!_verifyTelemetrySaveDirectory()) {
        showAppMessage(kept);
        return false;
    }

    const QDir saveDir(appSettings()->telemetrySavePath());
    QString destination;
    for (int suffix = 0;; ++suffix) {
        const QString name = QStringLiteral("%1%2.%3")
                                 .arg(QDateTime::currentDateTime().toString(QLatin1String(kLogDateTimeFormat)),
                                      suffix == 0 ? QString() : QStringLiteral(".%1").arg(suffix),
                                      QLatin1String(kSavedLogExtension));
        destination = saveDir.absoluteFilePath(name);
        if (!QFileInfo::exists(destination)) {
            break;
        }
    }

    QFile source(tempLogFileName);
    if (!source.open(QIODevice::ReadOnly)) {
        showAppMessage(tr("Unable to save telemetry log. Error opening source '%1': '%2'.")
                           .arg(tempLogFileName, source.errorString())
                       + QLatin1Char(' ') + kept);
        return false;
    }

    QSaveFile target(destination);
    target.setDirectWriteFallback(true);
    if (!target.open(QIODevice::WriteOnly)) {
        showAppMessage(tr("Unable to save telemetry log. Error opening destination '%1': '%2'.")
                           .arg(destination, target.errorString())
                       + QLatin1Char(' ') + kept);
        return false;
    }
    (void) target.setPermissions(kOwnerOnly);

    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kSaveChunkBytes);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            showAppMessage(tr("Unable to save telemetry log. Error reading source '%1': '%2'.")
                               .arg(tempLogFileName, source.errorString())
                           + QLatin1Char(' ') + kept);
            target.cancelWriting();
            return false;
        }
        if (chunk.isEmpty()) {
            break;
        }
        if (target.write(chunk) != chunk.size()) {
            showAppMessage(tr("Unable to save telemetry log. Error writing destination '%1': '%2'.")
                               .arg(destination, target.errorString())
                           + QLatin1Char(' ') + kept);
            target.cancelWriting();
            return false;
        }
    }
    source.close();

    QString reason;
    if (!ZVRFileHelper::commitSaveFile(target, &reason)) {
        showAppMessage(tr("Unable to finalize telemetry log '%1': '%2'.").arg(destination, reason) + QLatin1Char(' ') + kept);
        return false;
    }
    (void) QFile::setPermissions(destination, kOwnerOnly);
    (void) QFile::remove(tempLogFileName);
    qCDebug(MAVLinkProtocolLog) << "Saved telemetry log" << destination;
    return true;
}

int MAVLinkProtocol::_vehicleCount() const
{
    // The manager that announced the removal, else the one init was given.
    QObject *manager = sender() ? sender() : _multiVehicleManager.data();
    if (!manager) {
        return -1;
    }
    auto *vehicles = qobject_cast<QAbstractItemModel *>(manager->property("vehicles").value<QObject *>());
    return vehicles ? vehicles->rowCount() : -1;
}

void MAVLinkProtocol::_vehicleCountChanged()
{
    if (_vehicleCount() != 0) {
        // A vehicle was lost; what it sent is on disk, whatever happens next.
        _flushLog();
        return;
    }
    _stopLogging();
    _logSuspendError = false;
}

bool MAVLinkProtocol::_isVehicleHeartbeat(const mavlink_message_t &message, const mavlink_heartbeat_t &heartbeat)
{
    // Only a vehicle's own autopilot arms it; another ground station or a gimbal does not.
    if (message.sysid == 0 || message.compid != MAV_COMP_ID_AUTOPILOT1) {
        return false;
    }
    switch (heartbeat.type) {
    case MAV_TYPE_GCS:
    case MAV_TYPE_ONBOARD_CONTROLLER:
    case MAV_TYPE_GIMBAL:
    case MAV_TYPE_ADSB:
        return false;
    default:
        return true;
    }
}

#include "moc_MAVLinkProtocol.cpp"
