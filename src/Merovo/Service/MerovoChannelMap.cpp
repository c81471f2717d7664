#include "MerovoChannelMap.h"

#include "Joystick.h"
#include "MerovoHidInput.h"

#include <QtCore/QSettings>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kGroupPrefix = "Merovo/ChannelMaps/";

bool validNumber(int channelNumber)
{
    return channelNumber >= 1 && channelNumber <= MerovoChannelMap::kChannelCount;
}

} // namespace

MerovoChannelMap::MerovoChannelMap(QObject *parent)
    : QObject(parent)
    , _hidInput(new MerovoHidInput(this))
    , _channelVector(kChannelCount, kCentre)
{
    _resetConfigs();
    connect(_hidInput, &MerovoHidInput::rawInputChanged, this, [this](const QList<float> &axes, const QList<bool> &buttons) {
        if (_usingHid) {
            _handleRawInput(axes, buttons);
        }
    });
    connect(_hidInput, &MerovoHidInput::readFailed, this, &MerovoChannelMap::_handleHidReadFailed);
}

MerovoChannelMap::~MerovoChannelMap()
{
    QObject::disconnect(_rawInputConnection);
    QObject::disconnect(_destroyedConnection);
    _hidInput->stop();
    _releasePollingReference();
}

int MerovoChannelMap::axisValue(float raw, bool inverted)
{
    if (!std::isfinite(raw)) {
        return kCentre;
    }
    const double x = std::clamp(double(raw), -32768.0, 32767.0);
    const int f = static_cast<int>(std::round((x + 32768.0) / 65535.0 * 100.0));
    return inverted ? 100 - f : f;
}

QString MerovoChannelMap::settingsGroup() const
{
    if (_settingsKey.isEmpty()) {
        return {};
    }
    const QByteArray id = _settingsKey.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QLatin1String(kGroupPrefix) + QString::fromLatin1(id);
}

void MerovoChannelMap::setActiveJoystick(Joystick *joystick)
{
    if (joystick && joystick == _joystick) {
        if (_inputActive) {
            return;
        }
        _detach(); // inactive input: attaching again retries HID
    } else if (_joystick || !_settingsKey.isEmpty() || _inputActive || _usingHid) {
        _detach();
    }
    if (joystick) {
        _attach(joystick);
    }
}

void MerovoChannelMap::_attach(Joystick *joystick)
{
    _joystick = joystick;
    _settingsKey = joystick->guid();
    _usingHid = !joystick->isVirtual()
                && _hidInput->start(joystick->path(), joystick->vendorId(), joystick->productId(), joystick->serial());
    if (joystick->vendorId() == kHidOnlyVendorId && joystick->productId() == kHidOnlyProductId) {
        _inputActive = _usingHid;
        _inputError = _usingHid ? QString() : _hidInput->errorString();
    } else {
        _inputActive = true;
        _inputError.clear();
    }
    if (_usingHid) {
        _axisCount = _hidInput->axisCount();
        _buttonCount = _hidInput->buttonCount();
        _settingsKey += QStringLiteral("/hid-v1");
    } else if (_inputActive) {
        _axisCount = joystick->axisCount();
        _buttonCount = joystick->buttonCount();
    } else {
        _axisCount = 0;
        _buttonCount = 0;
    }

    _resetConfigs();
    _clearToggleState();
    _load();

    if (!_usingHid && _inputActive) {
        // Emitted on the joystick's polling thread.
        _rawInputConnection = connect(joystick, &Joystick::rawInputChanged, this,
            [this, joystick](const QList<float> &axes, const QList<bool> &buttons) {
                if (!_usingHid && _joystick == joystick) {
                    _handleRawInput(axes, buttons);
                }
            }, Qt::QueuedConnection);
        joystick->startRawInputCapture();
        _holdsPollingReference = true;
    }
    _destroyedConnection = connect(joystick, &QObject::destroyed, this, &MerovoChannelMap::_detach);

    _recompute();
    emit inputSourceChanged();
    emit channelVectorChanged();
}

void MerovoChannelMap::_detach()
{
    QObject::disconnect(_rawInputConnection);
    QObject::disconnect(_destroyedConnection);
    _settingsKey.clear();
    _hidInput->stop();
    _releasePollingReference();
    _joystick = nullptr;

    _usingHid = false;
    _inputActive = false;
    _axisCount = 0;
    _buttonCount = 0;
    _inputError.clear();
    _dropInput();
}

void MerovoChannelMap::_releasePollingReference()
{
    // The guarded pointer is null once the joystick is gone, and with it the count.
    if (_holdsPollingReference && _joystick) {
        _joystick->stopRawInputCapture();
    }
    _holdsPollingReference = false;
}

void MerovoChannelMap::_handleRawInput(const QList<float> &axes, const QList<bool> &buttons)
{
    if (!_inputActive) {
        return;
    }
    _axes = axes;
    _buttons = buttons;
    if (_recompute()) {
        emit channelVectorChanged();
    }
    emit rawInputChanged(axes, buttons);
}

void MerovoChannelMap::_handleHidReadFailed()
{
    if (!_usingHid) {
        return;
    }
    _inputActive = false;
    _inputError = _hidInput->errorString();
    _dropInput();
}

void MerovoChannelMap::_dropInput()
{
    _axes.clear();
    _buttons.clear();
    _clearToggleState();
    _recompute();
    emit inputSourceChanged();
    emit channelVectorChanged();
}

MerovoChannelConfig MerovoChannelMap::channelConfig(int channelNumber) const
{
    if (!validNumber(channelNumber)) {
        return {};
    }
    const int i = channelNumber - 1;
    MerovoChannelConfig config;
    config.sourceType = static_cast<SourceType>(_sourceType[i]);
    config.sourceIndex = _sourceIndex[i];
    config.inverted = _inverted[i];
    config.buttonMode = static_cast<ButtonMode>(_buttonMode[i]);
    return config;
}

void MerovoChannelMap::setChannelConfig(int channelNumber, const MerovoChannelConfig &requested)
{
    if (!validNumber(channelNumber)) {
        return;
    }
    const bool attached = !_joystick.isNull();
    MerovoChannelConfig config = requested;
    switch (config.sourceType) {
    case None:
        config = MerovoChannelConfig();
        break;
    case Button:
        if ((config.buttonMode != Momentary && config.buttonMode != Toggle) || config.sourceIndex < 0
            || (attached && config.sourceIndex >= _buttonCount)) {
            return;
        }
        break;
    case Axis:
        if (config.sourceIndex < 0 || (attached && config.sourceIndex >= _axisCount)) {
            return;
        }
        break;
    default:
        return;
    }
    if (config == channelConfig(channelNumber)) {
        return;
    }
    const int i = channelNumber - 1;
    _sourceType[i] = config.sourceType;
    _sourceIndex[i] = config.sourceIndex;
    _inverted[i] = config.inverted;
    _buttonMode[i] = config.buttonMode;
    _toggleValue[i] = 0;
    // A button held while it is assigned does not flip the toggle at once.
    _lastPressed[i] = config.sourceType == Button && config.buttonMode == Toggle
                      && config.sourceIndex < _buttons.size() && _buttons.at(config.sourceIndex);
    if (!_settingsKey.isEmpty()) {
        _save();
    }
    emit channelConfigChanged(channelNumber);
    if (_recompute()) {
        emit channelVectorChanged();
    }
}

int MerovoChannelMap::channelValue(int channelNumber) const
{
    return validNumber(channelNumber) ? _channelVector.at(channelNumber - 1) : kCentre;
}

bool MerovoChannelMap::hasActiveJoystick() const
{
    return !_joystick.isNull() && _inputActive;
}

bool MerovoChannelMap::hasAnyMappedChannel() const
{
    return std::any_of(_sourceType.cbegin(), _sourceType.cend(), [](int type) { return type != None; });
}

void MerovoChannelMap::_resetConfigs()
{
    _sourceType.fill(None);
    _sourceIndex.fill(-1);
    _inverted.fill(false);
    _buttonMode.fill(Momentary);
}

void MerovoChannelMap::_clearToggleState()
{
    _lastPressed.fill(false);
    _toggleValue.fill(0);
}

bool MerovoChannelMap::_recompute()
{
    QList<int> values(kChannelCount, kCentre);
    for (int i = 0; i < kChannelCount; ++i) {
        const int index = _sourceIndex[i];
        if (_sourceType[i] == Axis) {
            if (index >= 0 && index < _axes.size()) {
                values[i] = axisValue(_axes.at(index), _inverted[i]);
            }
        } else if (_sourceType[i] == Button) {
            const bool inRange = index >= 0 && index < _buttons.size();
            const bool pressed = inRange && _buttons.at(index);
            if (_buttonMode[i] == Toggle) {
                if (pressed && !_lastPressed[i]) {
                    _toggleValue[i] = _toggleValue[i] == 0 ? 100 : 0;
                }
                _lastPressed[i] = pressed;
                values[i] = _toggleValue[i];
            } else {
                values[i] = pressed ? 100 : 0;
            }
        }
    }
    if (values == _channelVector) {
        return false;
    }
    _channelVector = values;
    return true;
}

void MerovoChannelMap::_load()
{
    QSettings settings;
    settings.beginGroup(settingsGroup());
    if (settings.childGroups().isEmpty()) {
        // No saved map: the first axes drive the first channels, kept only once edited.
        const int n = std::min(_axisCount, int(kChannelCount));
        for (int i = 0; i < n; ++i) {
            _sourceType[i] = Axis;
            _sourceIndex[i] = i;
        }
        return;
    }
    for (int i = 0; i < kChannelCount; ++i) {
        settings.beginGroup(QString::number(i + 1));
        const int type = settings.value(QStringLiteral("sourceType"), 0).toInt();
        const int index = settings.value(QStringLiteral("sourceIndex"), -1).toInt();
        const bool inverted = settings.value(QStringLiteral("inverted"), false).toBool();
        const int mode = settings.value(QStringLiteral("buttonMode"), 0).toInt();
        settings.endGroup();
        // An entry that does not fit the controller as it is now leaves the channel unmapped.
        const bool fits = (type == None)
                          || (type == Axis && index >= 0 && index < _axisCount)
                          || (type == Button && index >= 0 && index < _buttonCount && (mode == Momentary || mode == Toggle));
        if (!fits) {
            continue;
        }
        _sourceType[i] = type;
        _sourceIndex[i] = index;
        _inverted[i] = inverted;
        _buttonMode[i] = mode;
    }
}

void MerovoChannelMap::_save() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup());
    settings.remove(QString());
    for (int i = 0; i < kChannelCount; ++i) {
        settings.beginGroup(QString::number(i + 1));
        settings.setValue(QStringLiteral("sourceType"), _sourceType[i]);
        settings.setValue(QStringLiteral("sourceIndex"), _sourceIndex[i]);
        settings.setValue(QStringLiteral("inverted"), _inverted[i]);
        settings.setValue(QStringLiteral("buttonMode"), _buttonMode[i]);
        settings.endGroup();
    }
    settings.endGroup();
    settings.sync();
}

#include "moc_MerovoChannelMap.cpp"
