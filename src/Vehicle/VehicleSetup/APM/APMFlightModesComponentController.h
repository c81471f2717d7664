#pragma once

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "FactPanelController.h"

class Fact;

// Drives the ArduPilot flight-mode page: names the six slot parameters, follows the mode
// channel to show the active slot and the high auxiliary switches, and maps one
// "simple mode" choice onto the SIMPLE and SUPER_SIMPLE bitmasks.
class APMFlightModesComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QString modeParamPrefix READ modeParamPrefix CONSTANT)
    Q_PROPERTY(QString modeChannelParam READ modeChannelParam CONSTANT)
    Q_PROPERTY(int activeFlightMode READ activeFlightMode NOTIFY activeFlightModeChanged)
    Q_PROPERTY(int channelCount MEMBER _channelCount CONSTANT)
    Q_PROPERTY(QVariantList channelOptionEnabled READ channelOptionEnabled NOTIFY channelOptionEnabledChanged)
    Q_PROPERTY(bool simpleModesSupported MEMBER _simpleModesSupported CONSTANT)
    Q_PROPERTY(QStringList simpleModeNames MEMBER _simpleModeNames CONSTANT)
    Q_PROPERTY(int simpleMode READ simpleMode WRITE setSimpleMode NOTIFY simpleModeChanged)
    Q_PROPERTY(QVariantList simpleModeEnabled READ simpleModeEnabled WRITE setSimpleModeEnabled NOTIFY simpleModeEnabledChanged)
    Q_PROPERTY(QVariantList superSimpleModeEnabled READ superSimpleModeEnabled WRITE setSuperSimpleModeEnabled
                   NOTIFY superSimpleModeEnabledChanged)

public:
    enum SimpleModeValues {
        SimpleModeStandard = 0,
        SimpleModeSimple,
        SimpleModeSuperSimple,
        SimpleModeCustom,
    };
    Q_ENUM(SimpleModeValues)

    explicit APMFlightModesComponentController(QObject *parent = nullptr);

    Q_INVOKABLE void setSimpleMode(int fltModeIndex, bool enabled);
    Q_INVOKABLE void setSuperSimpleMode(int fltModeIndex, bool enabled);

    QString modeParamPrefix() const { return _modeParamPrefix; }
    QString modeChannelParam() const { return _modeChannelParam; }
    int activeFlightMode() const { return _activeFlightMode; }
    QVariantList channelOptionEnabled() const { return _rgChannelOptionEnabled; }
    int simpleMode() const { return _simpleMode; }
    QVariantList simpleModeEnabled() const { return _simpleModeEnabled; }
    QVariantList superSimpleModeEnabled() const { return _superSimpleModeEnabled; }

    void setSimpleMode(int simpleMode);
    void setSimpleModeEnabled(const QVariantList &enabled);
    void setSuperSimpleModeEnabled(const QVariantList &enabled);

    // The slot (1 to 6) a mode channel PWM value selects.
    static int slotForPwm(int pwm);

    static constexpr int kSlotCount = 6;
    static constexpr int kFirstOptionChannel = 6;
    static constexpr int kOptionChannelCount = 11;
    static constexpr int kOptionHighPwm = 1800;

signals:
    void activeFlightModeChanged(int activeFlightMode);
    void channelOptionEnabledChanged();
    void simpleModeChanged(int simpleMode);
    void simpleModeEnabledChanged();
    void superSimpleModeEnabledChanged();

private slots:
    void channelValuesChanged(QList<int> pwmValues);
    void _updateSimpleParamsFromSimpleMode();
    void _setupSimpleModeEnabled();

private:
    void _setBit(Fact *fact, int fltModeIndex, bool enabled);

    QString _modeParamPrefix;
    QString _modeChannelParam;
    int _activeFlightMode = 0;
    int _channelCount = 18;
    QVariantList _rgChannelOptionEnabled;
    Fact *_simpleModeFact = nullptr;
    Fact *_superSimpleModeFact = nullptr;
    bool _simpleModesSupported = false;
    int _simpleMode = SimpleModeStandard;
    QStringList _simpleModeNames;
    QVariantList _simpleModeEnabled;
    QVariantList _superSimpleModeEnabled;
};
