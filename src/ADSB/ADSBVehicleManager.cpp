#include "ADSBVehicleManager.h"

#include "ADSBTCPLink.h"
#include "ADSBVehicleManagerSettings.h"
#include "AppMessages.h"
#include "Fact.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <cstdlib>
#include <cstring>

ZVR_LOGGING_CATEGORY(ADSBVehicleManagerLog, "ADSB.ADSBVehicleManager")

namespace {
QMutex s_adsbVehicleManagerMutex;
ADSBVehicleManager *s_adsbVehicleManager = nullptr;
bool s_processExiting = false;

// The port setting is text: anything but a whole number 1..65535 is refused rather than
// cut to 16 bits, which would connect somewhere else.
bool portFromSetting(const QVariant &value, quint16 *port, QString *error)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    if (!ok || number < 1 || number > 65535) {
        *error = QCoreApplication::translate("ADSBVehicleManager", "Invalid server port \"%1\" (1 to 65535)").arg(text);
        return false;
    }
    *port = static_cast<quint16>(number);
    return true;
}
} // namespace

ADSBVehicleManager *ADSBVehicleManager::instance()
{
    const QMutexLocker locker(&s_adsbVehicleManagerMutex);
    if (s_processExiting) {
        return nullptr;
    }
    if (!s_adsbVehicleManager) {
        static const bool exitHandlerInstalled = [] {
            std::atexit([] { s_processExiting = true; });
            return true;
        }();
        Q_UNUSED(exitHandlerInstalled)
        s_adsbVehicleManager = new ADSBVehicleManager(SettingsManager::instance()->adsbVehicleManagerSettings());
        qAddPostRoutine([] {
            const QMutexLocker postLocker(&s_adsbVehicleManagerMutex);
            delete s_adsbVehicleManager;
            s_adsbVehicleManager = nullptr;
        });
    }
    return s_adsbVehicleManager;
}

ADSBVehicleManager::ADSBVehicleManager(ADSBVehicleManagerSettings *settings, QObject *parent,
                                       ZVRClock clock)
    : QObject(parent)
    , _settings(settings)
    , _clock(std::move(clock))
    , _staleTimer(new QTimer(this))
    , _adsbVehicles(new QmlObjectListModel(this))
{
    qRegisterMetaType<ADSB::VehicleInfo_t>("ADSB::VehicleInfo_t");

    _staleTimer->setInterval(kSweepIntervalMs);
    _staleTimer->setSingleShot(false);
    connect(_staleTimer, &QTimer::timeout, this, &ADSBVehicleManager::_cleanupStaleVehicles);
    _staleTimer->start();

    if (_settings) {
        Fact *connectEnabled = _settings->adsbServerConnectEnabled();
        connect(connectEnabled, &Fact::rawValueChanged, this,
                [this](const QVariant &value) { _settingsConnectChanged(value.toBool()); });
        if (connectEnabled->rawValue().toBool()) {
            _settingsConnectChanged(true);
        }
    }
}

ADSBVehicleManager::~ADSBVehicleManager()
{
    _stop();
    // Targets are children of the manager and go with it.
    _adsbVehicleMap.clear();
}

void ADSBVehicleManager::_settingsConnectChanged(bool enabled)
{
    if (!enabled) {
        _stop();
        return;
    }
    // Host and port are read only here: changing them takes effect on the next switch-on.
    quint16 port = 0;
    QString error;
    if (!portFromSetting(_settings->adsbServerPort()->rawValue(), &port, &error)) {
        _linkError(error);
        return;
    }
    _start(_settings->adsbServerHostAddress()->rawValue().toString(), port);
}

void ADSBVehicleManager::_handleADSBVehicle(const mavlink_message_t &message)
{
    mavlink_adsb_vehicle_t adsb;
    mavlink_msg_adsb_vehicle_decode(&message, &adsb);
    if (adsb.tslc > 15) {
        return;
    }

    ADSB::VehicleInfo_t info;
    info.icaoAddress = adsb.ICAO_address;
    info.secondsSinceContact = adsb.tslc;
    if (adsb.flags & ADSB_FLAGS_VALID_COORDS) {
        info.availableInfo |= ADSB::HasLocation;
        info.coordinate.setLatitude(adsb.lat / 1e7);
        info.coordinate.setLongitude(adsb.lon / 1e7);
    }
    if (adsb.flags & ADSB_FLAGS_VALID_ALTITUDE) {
        info.availableInfo |= ADSB::HasAltitude;
        info.coordinate.setAltitude(adsb.altitude / 1000.0);
    }
    if (adsb.flags & ADSB_FLAGS_VALID_HEADING) {
        info.availableInfo |= ADSB::HasHeading;
        info.heading = adsb.heading / 100.0;
    }
    if (adsb.flags & ADSB_FLAGS_VALID_VELOCITY) {
        info.availableInfo |= ADSB::HasVelocity;
        info.velocity = adsb.hor_velocity / 100.0;
    }
    if (adsb.flags & ADSB_FLAGS_VALID_CALLSIGN) {
        info.availableInfo |= ADSB::HasCallsign;
        info.callsign = QString::fromLatin1(adsb.callsign, static_cast<qsizetype>(qstrnlen(adsb.callsign, sizeof(adsb.callsign))));
    }
    if (adsb.flags & ADSB_FLAGS_VALID_SQUAWK) {
        info.availableInfo |= ADSB::HasSquawk;
        info.squawk = adsb.squawk;
    }
    if (adsb.flags & ADSB_FLAGS_SIMULATED) {
        info.simulated = true;
    }
    if (adsb.flags & ADSB_FLAGS_VERTICAL_VELOCITY_VALID) {
        info.availableInfo |= ADSB::HasVerticalVel;
        info.verticalVel = adsb.ver_velocity / 100.0;
    }
    if (adsb.flags & ADSB_FLAGS_BARO_VALID) {
        info.baroAltitude = true;
    }
    adsbVehicleUpdate(info);
}

void ADSBVehicleManager::adsbVehicleUpdate(const ADSB::VehicleInfo_t &vehicleInfo)
{
    if (ADSBVehicle *target = _adsbVehicleMap.value(vehicleInfo.icaoAddress)) {
        target->update(vehicleInfo);
        return;
    }
    if (!(vehicleInfo.availableInfo & ADSB::HasLocation)) {
        return;
    }
    if (_adsbVehicleMap.size() >= kMaxTargets) {
        if (!std::exchange(_capWarned, true)) {
            qCWarning(ADSBVehicleManagerLog) << "Traffic list full at" << kMaxTargets
                                             << "targets; new aircraft are dropped until some expire";
        }
        return;
    }
    auto *target = new ADSBVehicle(vehicleInfo, this, _clock);
    _adsbVehicleMap.insert(vehicleInfo.icaoAddress, target);
    _adsbVehicles->append(target);
    qCDebug(ADSBVehicleManagerLog) << "Added" << vehicleInfo.icaoAddress;
}

void ADSBVehicleManager::_cleanupStaleVehicles()
{
    for (int i = _adsbVehicles->count() - 1; i >= 0; --i) {
        auto *target = _adsbVehicles->value<ADSBVehicle>(i);
        const qint64 age = target->contactAgeMs();
        if (age >= 0 && age <= kMaxAgeMs) {
            continue;
        }
        qCDebug(ADSBVehicleManagerLog) << "Expired" << target->icaoAddress();
        _adsbVehicles->removeAt(i);
        _adsbVehicleMap.remove(target->icaoAddress());
        target->deleteLater();
    }
    if (_adsbVehicleMap.size() < kMaxTargets) {
        _capWarned = false;
    }
}

void ADSBVehicleManager::_start(const QString &hostAddress, quint16 port)
{
    if (_adsbTcpLink) {
        qCWarning(ADSBVehicleManagerLog) << "TCP Link already started";
        return;
    }
    if (hostAddress.isEmpty()) {
        qCWarning(ADSBVehicleManagerLog) << "No ADSB server host address set";
        return;
    }

    _adsbTcpLinkThread = new QThread();
    _adsbTcpLinkThread->setObjectName(QStringLiteral("ADSBTCPLink"));
    _adsbTcpLink = new ADSBTCPLink(hostAddress, port);
    _adsbTcpLink->moveToThread(_adsbTcpLinkThread);

    ADSBTCPLink *client = _adsbTcpLink;
    connect(_adsbTcpLinkThread, &QThread::started, client, [client] { (void) client->init(); });
    connect(_adsbTcpLinkThread, &QThread::finished, client, &QObject::deleteLater);
    const quint64 generation = ++_feedGeneration;
    connect(client, &ADSBTCPLink::adsbVehicleUpdate, this,
            [this, generation](const ADSB::VehicleInfo_t &vehicleInfo) {
                if (generation == _feedGeneration) {
                    adsbVehicleUpdate(vehicleInfo);
                }
            },
            Qt::QueuedConnection);
    connect(client, &ADSBTCPLink::errorOccurred, this,
            [this, generation](const QString &errorMsg, bool stopped) {
                if (generation == _feedGeneration) {
                    _linkError(errorMsg, stopped);
                }
            },
            Qt::QueuedConnection);

    _adsbTcpLinkThread->start(QThread::InheritPriority);
}

void ADSBVehicleManager::_stop()
{
    if (!_adsbTcpLinkThread) {
        return;
    }
    _adsbTcpLinkThread->quit();
    if (!_adsbTcpLinkThread->wait(kStopWaitMs)) {
        qCWarning(ADSBVehicleManagerLog) << "ADSBTCPLink thread failed to stop";
        return;
    }
    ++_feedGeneration;
    delete _adsbTcpLinkThread;
    _adsbTcpLinkThread = nullptr;
    _adsbTcpLink = nullptr; // deleted on its thread as the thread finished
    _removeAllTargets();
}

void ADSBVehicleManager::_removeAllTargets()
{
    // Out of the model (views drop their delegates) and the map first; the objects go later,
    // so nothing that still lists them can reach a freed one.
    const QList<QObject *> targets = _adsbVehicles->objectList();
    if (!targets.isEmpty()) {
        _adsbVehicles->removeRows(0, static_cast<int>(targets.size()));
    }
    _adsbVehicleMap.clear();
    _capWarned = false;
    for (QObject *target : targets) {
        target->deleteLater();
    }
}

void ADSBVehicleManager::_linkError(const QString &errorMsg, bool stopped)
{
    qCDebug(ADSBVehicleManagerLog) << errorMsg << stopped;
    (void) AppMessages::showAppMessage(tr("ADSB Server Error: %1").arg(errorMsg), QString());
}

#include "moc_ADSBVehicleManager.cpp"
