#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "ZVRClockTimer.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(KeyboardGimbalControllerLog)

class GimbalController;
class MavlinkCameraControlInterface;

// Drives the active vehicle's gimbal and camera from the keyboard while the fly view is
// shown: held W/A/S/D or arrows move the gimbal at a steady rate, held E/Q zoom, F locks
// tracking onto the centre of the frame or lets go. Watches the application's key events.
class KeyboardGimbalController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(double videoWidth READ videoWidth WRITE setVideoWidth NOTIFY videoWidthChanged)

public:
    explicit KeyboardGimbalController(QObject *parent = nullptr);
    ~KeyboardGimbalController() override;

    bool active() const { return _active; }
    void setActive(bool active);
    double videoWidth() const { return _videoWidth; }
    void setVideoWidth(double videoWidth);

    bool eventFilter(QObject *watched, QEvent *event) override;

    static constexpr int kHoldTickMs = 100;
    // A key release lost (focus stolen mid-press by another process) would otherwise move the gimbal forever.
    static constexpr int kWatchdogMs = 30000;
    // Tests shorten it.
    void setWatchdogInterval(int msecs) { _watchdogMs = msecs; }
    // The clock of the hold ticks and the watchdog; tests move a manual one.
    void setClock(ZVRClock clock);

signals:
    void activeChanged();
    void videoWidthChanged();

private slots:
    void _onHoldTick();

private:
    enum Axis : quint8 { PitchUp = 1, PitchDown = 2, YawLeft = 4, YawRight = 8 };
    enum Zoom : quint8 { ZoomIn = 1, ZoomOut = 2 };

    void _releaseAll();
    void _setHeldAxes(quint8 bits);
    void _setHeldZoom(quint8 bits);
    void _manageHoldTimer();
    void _applyZoom();
    void _toggleTracking();
    bool _keyPress(QObject *watched, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    bool _keyRelease(int key, bool autoRepeat);
    static MavlinkCameraControlInterface *_currentCamera();
    static GimbalController *_gimbalController();

    bool _active = false;
    double _videoWidth = 0.0;
    quint8 _heldAxes = 0;
    quint8 _heldZoom = 0;
    bool _trackingKeyHeld = false;
    int _appliedZoom = 0;
    ZVRClock _clock;
    ZVRClockTimer _holdTimer;
    int64_t _lastKeyEventMs = 0; // 0: none yet
    QPointer<GimbalController> _drivenGimbalController;
    QPointer<MavlinkCameraControlInterface> _zoomingCamera;
    QPointer<MavlinkCameraControlInterface> _trackedCamera;
    bool _trackingEnabledHere = false;
    int _watchdogMs = kWatchdogMs;
};
