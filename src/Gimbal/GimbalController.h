#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(GimbalControllerLog)

class Gimbal;
class QmlObjectListModel;

// A vehicle's gimbals and the commands to them. Gimbals are discovered through the
// gimbal manager protocol, which arrives with the camera and gimbal subsystem; until
// then the list stays empty and a command without an active gimbal sends nothing.
class GimbalController : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Gimbal.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *gimbals READ gimbals CONSTANT)
    Q_PROPERTY(Gimbal *activeGimbal READ activeGimbal WRITE setActiveGimbal NOTIFY activeGimbalChanged)

public:
    explicit GimbalController(QObject *parent = nullptr);
    ~GimbalController() override;

    QmlObjectListModel *gimbals() const { return _gimbals; }
    Gimbal *activeGimbal() const;
    // Only a gimbal of this controller's list can become active.
    void setActiveGimbal(Gimbal *gimbal);

    Q_INVOKABLE void setGimbalYawLock(bool yawLock);
    Q_INVOKABLE void centerGimbal();
    // Pitch in degrees, yaw in degrees relative to the vehicle's body.
    Q_INVOKABLE void sendPitchBodyYaw(double pitch, double yaw);
    Q_INVOKABLE void setGimbalRetract(bool retract);
    Q_INVOKABLE void acquireGimbalControl();
    Q_INVOKABLE void releaseGimbalControl();
    // From the fly view's video: pan and tilt normalised to -1..1 (x right, y up), either a
    // point clicked or the offset of a drag from its start. The last three are accepted
    // and have no effect.
    Q_INVOKABLE void gimbalOnScreenControl(float panpct, float tiltpct, bool clickAndPoint, bool clickAndDrag,
                                           bool retract = false, bool neutral = false, bool yawlock = false);
    // The end of a drag on the video.
    Q_INVOKABLE void gimbalOnScreenControlStop();

signals:
    void activeGimbalChanged();
    // A command was not sent because another user controls the gimbal.
    void showAcquireGimbalControlPopup();

private:
    bool _haveActiveGimbal(const char *command) const;

    QmlObjectListModel *_gimbals = nullptr;
    QPointer<Gimbal> _activeGimbal;
};
