#include "GimbalController.h"

#include "Gimbal.h"
#include "QmlObjectListModel.h"

ZVR_LOGGING_CATEGORY(GimbalControllerLog, "Gimbal.GimbalController")

GimbalController::GimbalController(QObject *parent)
    : QObject(parent)
    , _gimbals(new QmlObjectListModel(this))
{
}

GimbalController::~GimbalController() = default;

Gimbal *GimbalController::activeGimbal() const
{
    return _activeGimbal;
}

void GimbalController::setActiveGimbal(Gimbal *gimbal)
{
    if (gimbal && !_gimbals->contains(gimbal)) {
        qCWarning(GimbalControllerLog) << "not a gimbal of this vehicle";
        return;
    }
    if (gimbal != _activeGimbal) {
        _activeGimbal = gimbal;
        emit activeGimbalChanged();
    }
}

bool GimbalController::_haveActiveGimbal(const char *command) const
{
    if (!_activeGimbal) {
        qCDebug(GimbalControllerLog) << command << "without an active gimbal: nothing sent";
        return false;
    }
    return true;
}

void GimbalController::setGimbalYawLock(bool yawLock)
{
    if (_haveActiveGimbal("setGimbalYawLock")) {
        qCDebug(GimbalControllerLog) << "yaw lock" << yawLock;
    }
}

void GimbalController::centerGimbal()
{
    (void) _haveActiveGimbal("centerGimbal");
}

void GimbalController::sendPitchBodyYaw(double pitch, double yaw)
{
    if (_haveActiveGimbal("sendPitchBodyYaw")) {
        qCDebug(GimbalControllerLog) << "pitch" << pitch << "body yaw" << yaw;
    }
}

void GimbalController::setGimbalRetract(bool retract)
{
    if (_haveActiveGimbal("setGimbalRetract")) {
        qCDebug(GimbalControllerLog) << "retract" << retract;
    }
}

void GimbalController::acquireGimbalControl()
{
    (void) _haveActiveGimbal("acquireGimbalControl");
}

void GimbalController::releaseGimbalControl()
{
    (void) _haveActiveGimbal("releaseGimbalControl");
}

// The pointing and rate commands behind these arrive with the gimbal manager protocol; until
// then they check for the active gimbal and log what they were asked.
void GimbalController::gimbalOnScreenControl(float panpct, float tiltpct, bool clickAndPoint, bool clickAndDrag,
                                             bool retract, bool neutral, bool yawlock)
{
    Q_UNUSED(retract)
    Q_UNUSED(neutral)
    Q_UNUSED(yawlock)
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalOnScreenControl: active gimbal is nullptr, returning";
        return;
    }
    if (clickAndPoint) {
        qCDebug(GimbalControllerLog) << "on-screen point" << panpct << tiltpct;
    } else if (clickAndDrag) {
        qCDebug(GimbalControllerLog) << "on-screen drag" << panpct << tiltpct;
    }
}

void GimbalController::gimbalOnScreenControlStop()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalOnScreenControlStop: active gimbal is nullptr, returning";
        return;
    }
    qCDebug(GimbalControllerLog) << "on-screen drag stop";
}

#include "moc_GimbalController.cpp"
