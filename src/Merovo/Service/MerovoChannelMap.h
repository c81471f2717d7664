#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <array>

class Joystick;
class MerovoHidInput;
struct MerovoChannelConfig;

Q_MOC_INCLUDE("Joystick.h")

// Turns one controller's raw input into the 32 channel values (0 .. 100, centre 50) that
// are streamed to a terminal. Input comes from the controller's HID reports when it can be
// opened that way, else from the joystick's polling thread; each controller's mapping is
// kept in the settings. One map serves the whole application (the cloud service owns it).
class MerovoChannelMap : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int channelCount READ channelCount CONSTANT)
    Q_PROPERTY(QList<int> channelVector READ channelVector NOTIFY channelVectorChanged)
    Q_PROPERTY(int axisCount READ axisCount NOTIFY inputSourceChanged)
    Q_PROPERTY(int buttonCount READ buttonCount NOTIFY inputSourceChanged)
    Q_PROPERTY(bool usingHid READ usingHid NOTIFY inputSourceChanged)
    Q_PROPERTY(QString inputError READ inputError NOTIFY inputSourceChanged)

public:
    enum SourceType { None = 0, Axis = 1, Button = 2 };
    Q_ENUM(SourceType)
    enum ButtonMode { Momentary = 0, Toggle = 1 };
    Q_ENUM(ButtonMode)

    static constexpr int kChannelCount = 32;
    static constexpr int kCentre = 50;
    // Controllers that must be read through HID: their joystick view lacks channels.
    static constexpr quint16 kHidOnlyVendorId = 0x1209;
    static constexpr quint16 kHidOnlyProductId = 0x4F54;

    explicit MerovoChannelMap(QObject *parent = nullptr);
    // A raw axis (-32768 .. 32767) as a channel value; 50 for a value that is not a number.
    static int axisValue(float raw, bool inverted);
    ~MerovoChannelMap() override;

    int channelCount() const { return kChannelCount; }
    QList<int> channelVector() const { return _channelVector; }
    int axisCount() const { return _axisCount; }
    int buttonCount() const { return _buttonCount; }
    bool usingHid() const { return _usingHid; }
    QString inputError() const { return _inputError; }
    // The settings group of the attached controller's map; empty when nothing is attached.
    QString settingsGroup() const;
    MerovoHidInput *hidInput() const { return _hidInput; }

    Q_INVOKABLE void setActiveJoystick(Joystick *joystick);
    Q_INVOKABLE MerovoChannelConfig channelConfig(int channelNumber) const;
    Q_INVOKABLE void setChannelConfig(int channelNumber, const MerovoChannelConfig &config);
    Q_INVOKABLE int channelValue(int channelNumber) const;
    Q_INVOKABLE bool hasActiveJoystick() const;
    Q_INVOKABLE bool hasAnyMappedChannel() const;

signals:
    void channelVectorChanged();
    void channelConfigChanged(int channelNumber);
    void inputSourceChanged();
    void rawInputChanged(const QList<float> &axes, const QList<bool> &buttons);

private:
    void _attach(Joystick *joystick);
    void _detach();
    void _releasePollingReference();
    void _handleRawInput(const QList<float> &axes, const QList<bool> &buttons);
    void _handleHidReadFailed();
    // Forgets the raw input and toggles; the channels fall back to their idle values.
    void _dropInput();
    void _resetConfigs();
    void _clearToggleState();
    bool _recompute(); // true when the values changed
    void _load();
    void _save() const;

    QPointer<Joystick> _joystick;
    MerovoHidInput *_hidInput = nullptr;
    int _axisCount = 0;
    int _buttonCount = 0;
    bool _usingHid = false;
    bool _inputActive = false;
    bool _holdsPollingReference = false;
    QString _inputError;
    QString _settingsKey;
    QMetaObject::Connection _rawInputConnection;
    QMetaObject::Connection _destroyedConnection;
    QList<float> _axes;
    QList<bool> _buttons;
    QList<int> _channelVector;
    std::array<int, kChannelCount> _sourceType{};
    std::array<int, kChannelCount> _sourceIndex{};
    std::array<bool, kChannelCount> _inverted{};
    std::array<int, kChannelCount> _buttonMode{};
    std::array<bool, kChannelCount> _lastPressed{};
    std::array<int, kChannelCount> _toggleValue{};
};

// One channel's source: an axis (maybe inverted), a button (momentary or toggle) or nothing.
struct MerovoChannelConfig
{
    Q_GADGET
    Q_PROPERTY(MerovoChannelMap::SourceType sourceType MEMBER sourceType)
    Q_PROPERTY(int sourceIndex MEMBER sourceIndex)
    Q_PROPERTY(bool inverted MEMBER inverted)
    Q_PROPERTY(MerovoChannelMap::ButtonMode buttonMode MEMBER buttonMode)

public:
    MerovoChannelMap::SourceType sourceType = MerovoChannelMap::None;
    int sourceIndex = -1;
    bool inverted = false;
    MerovoChannelMap::ButtonMode buttonMode = MerovoChannelMap::Momentary;

    bool operator==(const MerovoChannelConfig &) const = default;
};
Q_DECLARE_METATYPE(MerovoChannelConfig)
