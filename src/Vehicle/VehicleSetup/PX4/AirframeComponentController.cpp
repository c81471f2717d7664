#include "AirframeComponentController.h"

#include "AirframeComponentAirframes.h"
#include "AppMessages.h"
#include "Fact.h"
#include "LinkManager.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

ZVR_LOGGING_CATEGORY(AirframeComponentControllerLog, "AutoPilotPlugins.AirframeComponentController")

namespace {
const QString kAutostartParam = QStringLiteral("SYS_AUTOSTART");
const QString kAutoconfigParam = QStringLiteral("SYS_AUTOCONFIG");
} // namespace

AirframeComponentController::AirframeComponentController(QObject *parent)
    : FactPanelController(parent)
{
    const bool hasAutostart = parameterExists(-1, kAutostartParam);
    const bool hasAutoconfig = parameterExists(-1, kAutoconfigParam);
    if (!hasAutostart || !hasAutoconfig) {
        // Reported as missing, in this order.
        (void) getParameterFact(-1, kAutostartParam);
        (void) getParameterFact(-1, kAutoconfigParam);
        return;
    }

    _autostartId = getParameterFact(-1, kAutostartParam)->rawValue().toInt();
    _currentVehicleName = QString::number(_autostartId);

    bool matched = false;
    for (const AirframeComponentAirframes::TypeEntry *entry : AirframeComponentAirframes::sortedTypes()) {
        auto *type = new AirframeType(entry->name, entry->imageResource, this);
        for (qsizetype i = 0; i < entry->rgAirframeInfo.size(); i++) {
            const AirframeComponentAirframes::FrameEntry *frame = entry->rgAirframeInfo[i];
            if (frame->autostartId == _autostartId) {
                if (matched) {
                    qCWarning(AirframeComponentControllerLog)
                        << "AirframeComponentController::AirframeComponentController duplicate ids found:" << _autostartId;
                }
                matched = true;
                _currentAirframeType = entry->name;
                _currentVehicleName = frame->name;
                _currentVehicleIndex = int(i);
            }
            type->addAirframe(frame->name, frame->autostartId);
        }
        _airframeTypes.append(QVariant::fromValue(type));
    }

    if (!matched && _autostartId != 0) {
        _showCustomConfigPanel = true;
        emit showCustomConfigPanelChanged(true);
    }
}

AirframeComponentController::~AirframeComponentController()
{
    _restoreCursor();
}

void AirframeComponentController::changeAutostart()
{
    if (MultiVehicleManager::instance()->vehicles()->count() > 1) {
        (void) AppMessages::showAppMessage(
            tr("You cannot change airframe configuration while connected to multiple vehicles."));
        return;
    }
    if (!parameterExists(-1, kAutostartParam) || !parameterExists(-1, kAutoconfigParam)) {
        // Nothing to write: the vehicle lacks the parameters (already reported).
        qCWarning(AirframeComponentControllerLog) << "Airframe change skipped: SYS_AUTOSTART or SYS_AUTOCONFIG missing";
        return;
    }
    Fact *autostart = getParameterFact(-1, kAutostartParam);
    Fact *autoconfig = getParameterFact(-1, kAutoconfigParam);

    if (!_cursorOverridden && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        _cursorOverridden = true;
    }
    _waitParamWriteSignalCount = 0;
    // Unique: applying twice must not count each confirmation twice.
    connect(autostart, &Fact::vehicleUpdated, this, &AirframeComponentController::_waitParamWriteSignal,
            Qt::UniqueConnection);
    connect(autoconfig, &Fact::vehicleUpdated, this, &AirframeComponentController::_waitParamWriteSignal,
            Qt::UniqueConnection);

    if (!_confirmTimer) {
        _confirmTimer = new QTimer(this);
        _confirmTimer->setSingleShot(true);
        _confirmTimer->setInterval(kConfirmTimeoutMsecs);
        connect(_confirmTimer, &QTimer::timeout, this, &AirframeComponentController::_confirmTimedOut);
    }
    _confirmTimer->start();

    // The vehicle is rebooted once both are confirmed: no prompt to reboot it.
    autostart->forceSetRawValueRebootHandled(_autostartId);
    autoconfig->forceSetRawValueRebootHandled(1);
}

void AirframeComponentController::_waitParamWriteSignal(const QVariant &value)
{
    Q_UNUSED(value);
    if (_waitParamWriteSignalCount++ == 1) {
        _confirmTimer->stop();
        QTimer::singleShot(kRebootDelayMsecs, this, &AirframeComponentController::_rebootAfterStackUnwind);
    }
}

void AirframeComponentController::_confirmTimedOut()
{
    _restoreCursor();
    (void) AppMessages::showAppMessage(tr("The vehicle did not confirm the airframe change."));
}

void AirframeComponentController::_rebootAfterStackUnwind()
{
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN).params(1.0f));
    }
    // Let the reboot command go out before the links close; no user input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (int i = 0; i < 2000; i++) {
        QThread::usleep(500);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    _restoreCursor();
    LinkManager::instance()->disconnectAll();
}

void AirframeComponentController::_restoreCursor()
{
    if (_cursorOverridden) {
        _cursorOverridden = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

AirframeType::AirframeType(const QString &name, const QString &imageResource, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _imageResource(imageResource)
{
}

AirframeType::~AirframeType()
{
    for (const QVariant &airframe : std::as_const(_airframes)) {
        delete airframe.value<Airframe *>();
    }
}

void AirframeType::addAirframe(const QString &name, int autostartId)
{
    _airframes.append(QVariant::fromValue(new Airframe(name, autostartId)));
}

Airframe::Airframe(const QString &name, int autostartId, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _autostartId(autostartId)
{
}

#include "moc_AirframeComponentController.cpp"
