#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// One joystick or gamepad. Reading SDL input and mapping buttons to actions arrive with
// the joystick subsystem; until then a joystick only carries the signals its camera
// button actions emit (the int is the step direction).
class Joystick : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit Joystick(const QString &name, QObject *parent = nullptr);
    ~Joystick() override;

    QString name() const { return _name; }

signals:
    void stepZoom(int direction);
    void startContinuousZoom(int direction);
    void stopContinuousZoom();
    void stepFocus(int direction);
    void startContinuousFocus(int direction);
    void stopContinuousFocus();
    void stepCamera(int direction);
    void stepStream(int direction);
    void triggerCamera();
    void startVideoRecord();
    void stopVideoRecord();
    void toggleVideoRecord();

private:
    QString _name;
};
