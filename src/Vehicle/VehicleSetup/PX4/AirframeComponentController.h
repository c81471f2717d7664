#pragma once

#include <QtCore/QVariantList>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

class QTimer;

ZVR_DECLARE_LOGGING_CATEGORY(AirframeComponentControllerLog)

// The PX4 airframe page: the catalogue for QML, the vehicle's current airframe, and the
// apply sequence (SYS_AUTOSTART and SYS_AUTOCONFIG written, both confirmed, then a reboot).
class AirframeComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(bool showCustomConfigPanel MEMBER _showCustomConfigPanel NOTIFY showCustomConfigPanelChanged)
    Q_PROPERTY(QVariantList airframeTypes MEMBER _airframeTypes CONSTANT)
    Q_PROPERTY(QString currentAirframeType MEMBER _currentAirframeType CONSTANT)
    Q_PROPERTY(QString currentVehicleName MEMBER _currentVehicleName CONSTANT)
    Q_PROPERTY(int currentVehicleIndex MEMBER _currentVehicleIndex CONSTANT)
    Q_PROPERTY(int autostartId MEMBER _autostartId NOTIFY autostartIdChanged)

public:
    explicit AirframeComponentController(QObject *parent = nullptr);
    ~AirframeComponentController() override;

    // Writes the chosen airframe; the vehicle reboots once it confirmed both writes.
    Q_INVOKABLE void changeAutostart();

    // How long the vehicle has to confirm both writes before the change is given up.
    static constexpr int kConfirmTimeoutMsecs = 10000;
    static constexpr int kRebootDelayMsecs = 800;

signals:
    void autostartIdChanged(int newAutostartId);
    void showCustomConfigPanelChanged(bool show);

private slots:
    void _waitParamWriteSignal(const QVariant &value);
    void _rebootAfterStackUnwind();
    void _confirmTimedOut();

private:
    void _restoreCursor();

    bool _showCustomConfigPanel = false;
    QVariantList _airframeTypes;
    QString _currentAirframeType;
    QString _currentVehicleName;
    int _currentVehicleIndex = 0;
    int _autostartId = 0;
    int _waitParamWriteSignalCount = 0;
    bool _cursorOverridden = false;
    QTimer *_confirmTimer = nullptr;
};

// One airframe type of the catalogue, for QML.
class AirframeType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER _name CONSTANT)
    Q_PROPERTY(QString imageResource MEMBER _imageResource CONSTANT)
    Q_PROPERTY(QVariantList airframes MEMBER _airframes CONSTANT)

public:
    AirframeType(const QString &name, const QString &imageResource, QObject *parent = nullptr);
    ~AirframeType() override;

    void addAirframe(const QString &name, int autostartId);
    const QVariantList &airframes() const { return _airframes; }

private:
    const QString _name;
    const QString _imageResource;
    QVariantList _airframes;
};

// One airframe of a type, for QML.
class Airframe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER _name CONSTANT)
    Q_PROPERTY(int autostartId MEMBER _autostartId CONSTANT)

public:
    Airframe(const QString &name, int autostartId, QObject *parent = nullptr);

private:
    const QString _name;
    const int _autostartId;
};
