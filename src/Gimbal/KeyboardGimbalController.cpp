#include "KeyboardGimbalController.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

#include "GimbalController.h"
#include "GimbalControllerSettings.h"
#include "MavlinkCameraControlInterface.h"
#include "MultiVehicleManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRCameraManager.h"

ZVR_LOGGING_CATEGORY(KeyboardGimbalControllerLog, "Gimbal.KeyboardGimbalController")

namespace {

quint8 axisForKey(int key)
{
    switch (key) {
    case Qt::Key_W:
    case Qt::Key_Up:
        return 1;
    case Qt::Key_S:
    case Qt::Key_Down:
        return 2;
    case Qt::Key_A:
    case Qt::Key_Left:
        return 4;
    case Qt::Key_D:
    case Qt::Key_Right:
        return 8;
    default:
        return 0;
    }
}

quint8 zoomForKey(int key)
{
    return key == Qt::Key_E ? 1 : key == Qt::Key_Q ? 2 : 0;
}

// Text fields take the letters, and popups and dialogs keep the keyboard for themselves.
bool focusTakesKeys(QQuickWindow *window)
{
    for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
        if ((item->flags() & QQuickItem::ItemAcceptsInputMethod) || item->inherits("QQuickOverlay")) {
            return true;
        }
    }
    return false;
}

} // namespace

KeyboardGimbalController::KeyboardGimbalController(QObject *parent)
    : QObject(parent)
{
    _holdTimer.setInterval(kHoldTickMs);
    connect(&_holdTimer, &ZVRClockTimer::timeout, this, &KeyboardGimbalController::_onHoldTick);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (!window) {
                _releaseAll();
            }
        });
    }
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::activeVehicleChanged, this,
            &KeyboardGimbalController::_releaseAll);
}

KeyboardGimbalController::~KeyboardGimbalController()
{
    _releaseAll();
}

void KeyboardGimbalController::setActive(bool active)
{
    if (active == _active) {
        return;
    }
    _active = active;
    qCDebug(KeyboardGimbalControllerLog) << "active" << (active ? "true" : "false");
    if (active) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
        _releaseAll();
    }
    emit activeChanged();
}

void KeyboardGimbalController::setVideoWidth(double videoWidth)
{
    if (std::fabs(videoWidth - _videoWidth) > 1e-12) {
        _videoWidth = videoWidth;
        emit videoWidthChanged();
    }
}

void KeyboardGimbalController::_releaseAll()
{
    _trackingKeyHeld = false;
    _setHeldAxes(0);
    _setHeldZoom(0);
}

MavlinkCameraControlInterface *KeyboardGimbalController::_currentCamera()
{
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    ZVRCameraManager *cameras = ZVRCameraManager::of(vehicle);
    return cameras ? cameras->currentCameraInstance() : nullptr;
}

GimbalController *KeyboardGimbalController::_gimbalController()
{
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    return GimbalController::of(vehicle);
}

bool KeyboardGimbalController::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!keyEvent || !qobject_cast<QQuickWindow *>(watched)) {
        return QObject::eventFilter(watched, event);
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool handled = event->type() == QEvent::KeyPress
                             ? _keyPress(watched, key->key(), key->modifiers(), key->isAutoRepeat())
                             : _keyRelease(key->key(), key->isAutoRepeat());
    return handled || QObject::eventFilter(watched, event);
}

bool KeyboardGimbalController::_keyPress(QObject *watched, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    const quint8 axis = axisForKey(key);
    const quint8 zoom = zoomForKey(key);
    if (!axis && !zoom && key != Qt::Key_F) {
        return false;
    }
    // Arrow keys carry the keypad modifier on some platforms.
    if (modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) {
        return false;
    }
    if (focusTakesKeys(static_cast<QQuickWindow *>(watched))) {
        return false;
    }
    _lastKeyEventMs = _clock.nowMs();
    if (autoRepeat) {
        return true;
    }
    if (axis) {
        _setHeldAxes(_heldAxes | axis);
    } else if (zoom) {
        _setHeldZoom(_heldZoom | zoom);
    } else {
        _trackingKeyHeld = true;
        _toggleTracking();
    }
    return true;
}

bool KeyboardGimbalController::_keyRelease(int key, bool autoRepeat)
{
    const quint8 axis = axisForKey(key);
    const quint8 zoom = zoomForKey(key);
    if (axis && (_heldAxes & axis)) {
        if (!autoRepeat) {
            _lastKeyEventMs = _clock.nowMs();
            _setHeldAxes(_heldAxes & ~axis);
        }
        return true;
    }
    if (zoom && (_heldZoom & zoom)) {
        if (!autoRepeat) {
            _lastKeyEventMs = _clock.nowMs();
            _setHeldZoom(_heldZoom & ~zoom);
        }
        return true;
    }
    if (key == Qt::Key_F && _trackingKeyHeld) {
        if (!autoRepeat) {
            _lastKeyEventMs = _clock.nowMs();
            _trackingKeyHeld = false;
        }
        return true;
    }
    return false;
}

void KeyboardGimbalController::setClock(ZVRClock clock)
{
    _clock = clock;
    _holdTimer.setClock(std::move(clock));
    if (_lastKeyEventMs != 0) {
        _lastKeyEventMs = _clock.nowMs();
    }
}

void KeyboardGimbalController::_setHeldAxes(quint8 bits)
{
    if (bits == _heldAxes) {
        return;
    }
    _heldAxes = bits;
    qCDebug(KeyboardGimbalControllerLog) << "held axes" << bits;
    if (bits == 0 && _drivenGimbalController) {
        _drivenGimbalController->gimbalOnScreenControlStop();
        _drivenGimbalController.clear();
    }
    _manageHoldTimer();
}

void KeyboardGimbalController::_setHeldZoom(quint8 bits)
{
    if (bits == _heldZoom) {
        return;
    }
    _heldZoom = bits;
    qCDebug(KeyboardGimbalControllerLog) << "held zoom" << bits;
    _applyZoom();
    _manageHoldTimer();
}

void KeyboardGimbalController::_manageHoldTimer()
{
    if (_heldAxes == 0 && _heldZoom == 0) {
        _holdTimer.stop();
    } else if (!_holdTimer.isActive()) {
        // Nothing goes out at once: the first rates leave at the first tick.
        _lastKeyEventMs = _clock.nowMs();
        _holdTimer.start();
    }
}

void KeyboardGimbalController::_applyZoom()
{
    const int in = (_heldZoom & ZoomIn) ? 1 : 0;
    const int out = (_heldZoom & ZoomOut) ? 1 : 0;
    const int direction = in - out;
    if (direction == _appliedZoom) {
        return;
    }
    _appliedZoom = direction;
    if (direction != 0) {
        MavlinkCameraControlInterface *camera = _currentCamera();
        if (camera && camera->hasZoom()) {
            qCDebug(KeyboardGimbalControllerLog) << "zoom" << direction;
            _zoomingCamera = camera;
            camera->startZoom(direction);
        } else {
            qCDebug(KeyboardGimbalControllerLog) << "zoom" << direction << "ignored: no camera that can zoom";
            _appliedZoom = 0;
        }
    } else if (_zoomingCamera) {
        _zoomingCamera->stopZoom();
        _zoomingCamera.clear();
    }
}

void KeyboardGimbalController::_onHoldTick()
{
    if (_lastKeyEventMs != 0 && _clock.nowMs() - _lastKeyEventMs > _watchdogMs) {
        qCWarning(KeyboardGimbalControllerLog) << "no key event in" << _watchdogMs
                                               << "ms while keys were held, releasing: the key up was lost";
        _releaseAll();
        return;
    }
    if (_heldAxes == 0) {
        return;
    }
    MavlinkCameraControlInterface *camera = _currentCamera();
    if (camera && camera->trackingEnabled()) {
        _setHeldAxes(0);
        return;
    }
    GimbalController *controller = _gimbalController();
    if (!controller || !controller->activeGimbal()) {
        _setHeldAxes(0);
        return;
    }
    const float speed = SettingsManager::instance()->gimbalControllerSettings()->keyboardSpeed()->rawValue().toFloat();
    const int pitch = ((_heldAxes & PitchUp) ? 1 : 0) - ((_heldAxes & PitchDown) ? 1 : 0);
    const int yaw = ((_heldAxes & YawRight) ? 1 : 0) - ((_heldAxes & YawLeft) ? 1 : 0);
    _drivenGimbalController = controller;
    controller->setRates(speed * static_cast<float>(pitch), speed * static_cast<float>(yaw));
}

void KeyboardGimbalController::_toggleTracking()
{
    MavlinkCameraControlInterface *camera = _currentCamera();
    if (!camera) {
        qCDebug(KeyboardGimbalControllerLog) << "tracking ignored: no camera";
        return;
    }
    if (camera->trackingEnabled() && (camera == _trackedCamera || camera->trackingImageIsActive())) {
        qCDebug(KeyboardGimbalControllerLog) << "releasing the tracked target";
        _trackedCamera.clear();
        if (std::exchange(_trackingEnabledHere, false)) {
            camera->setTrackingEnabled(false);
        } else {
            camera->stopTracking();
        }
        return;
    }
    if (camera->supportsTrackingPoint() && _videoWidth > 0.0) {
        if (!camera->trackingEnabled()) {
            camera->setTrackingEnabled(true);
            _trackingEnabledHere = true;
        }
        const double radius = std::min(20.0 / _videoWidth, 1.0);
        qCDebug(KeyboardGimbalControllerLog) << "tracking the centre of the frame, radius" << radius;
        _trackedCamera = camera;
        camera->startTrackingPoint(QPointF(0.5, 0.5), radius);
        return;
    }
    qCDebug(KeyboardGimbalControllerLog) << "tracking ignored: point tracking"
                                         << (camera->supportsTrackingPoint() ? "true" : "false") << "video width"
                                         << _videoWidth;
}

#include "moc_KeyboardGimbalController.cpp"
