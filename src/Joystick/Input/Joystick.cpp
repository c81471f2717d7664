#include "Joystick.h"

#include "AvailableButtonAction.h"
#include "JoystickManager.h"
#include "JoystickSettings.h"
#include "JoystickVehicle.h"
#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(JoystickLog, "Joystick.Joystick")
ZVR_LOGGING_CATEGORY(JoystickVerboseLog, "Joystick.Joystick:verbose")

namespace {

const QString kAxisArray = QStringLiteral("JoystickAxisSettingsArray");
const QString kButtonArray = QStringLiteral("JoystickButtonActionSettingsArray");

// The primary function in each of the four stick slots, per transmitter mode.
constexpr Joystick::AxisFunction_t kModeSlots[4][4] = {
    {Joystick::yawAxisFunction, Joystick::pitchAxisFunction, Joystick::rollAxisFunction, Joystick::throttleAxisFunction},
    {Joystick::yawAxisFunction, Joystick::throttleAxisFunction, Joystick::rollAxisFunction, Joystick::pitchAxisFunction},
    {Joystick::rollAxisFunction, Joystick::pitchAxisFunction, Joystick::yawAxisFunction, Joystick::throttleAxisFunction},
    {Joystick::rollAxisFunction, Joystick::throttleAxisFunction, Joystick::yawAxisFunction, Joystick::pitchAxisFunction},
};

// A stored mode outside the table counts as mode 2.
int validMode(int mode)
{
    return (mode >= 1 && mode <= 4) ? mode : 2;
}

bool factBool(Fact *fact)
{
    return fact->rawValue().toBool();
}

} // namespace

void Joystick::setActionSources(const ExtraActionsProvider &extraActions,
                                const MavlinkActionLabelsProvider &mavlinkActionLabels)
{
    _extraActions = extraActions;
    _mavlinkActionLabels = mavlinkActionLabels;
    _buildAvailableButtonsActionList(_catalogueVehicle);
}

QStringList Joystick::_mavlinkActionLabelList() const
{
    return _mavlinkActionLabels ? _mavlinkActionLabels() : QStringList();
}

Joystick::Joystick(const QString &name, int axisCount, int buttonCount, int hatCount, QObject *parent)
    : QThread(parent)
    , _name(name)
    , _axisCount(std::max(axisCount, 0))
    , _buttonCount(std::max(buttonCount, 0))
    , _hatCount(std::max(hatCount, 0))
    , _hatButtonCount(4 * _hatCount)
    , _totalButtonCount(_buttonCount + _hatButtonCount)
    , _axisCalibrations(static_cast<size_t>(_axisCount))
    , _buttonEventStates(static_cast<size_t>(_totalButtonCount), ButtonEventNone)
{
    _assignedButtonActions.resize(static_cast<size_t>(_totalButtonCount));
    _assignableActions = new QmlObjectListModel(this);
    QQmlEngine::setObjectOwnership(_assignableActions, QQmlEngine::CppOwnership);
    _joystickSettings = new JoystickSettings(_name, _axisCount, _totalButtonCount, this);
    qCDebug(JoystickLog) << _name << "axisCount:" << _axisCount << "buttonCount:" << _buttonCount
                         << "hatCount:" << _hatCount << this;

    Fact *extensions[] = {_joystickSettings->enableManualControlPitchExtension(),
                          _joystickSettings->enableManualControlRollExtension(),
                          _joystickSettings->enableAdditionalAxis1(), _joystickSettings->enableAdditionalAxis2(),
                          _joystickSettings->enableAdditionalAxis3(), _joystickSettings->enableAdditionalAxis4(),
                          _joystickSettings->enableAdditionalAxis5(), _joystickSettings->enableAdditionalAxis6()};
    // The settings create their facts on first use: all of them now, on this thread, never
    // on the polling thread.
    for (Fact *fact : {_joystickSettings->calibrated(), _joystickSettings->circleCorrection(),
                       _joystickSettings->useDeadband(), _joystickSettings->negativeThrust(),
                       _joystickSettings->throttleSmoothing(), _joystickSettings->axisFrequencyHz(),
                       _joystickSettings->buttonFrequencyHz(), _joystickSettings->throttleModeCenterZero(),
                       _joystickSettings->transmitterMode(), _joystickSettings->exponentialPct(),
                       _joystickSettings->additionalAxesFunction()}) {
        connect(fact, &Fact::rawValueChanged, this, &Joystick::_copyPolledSettings, Qt::DirectConnection);
    }
    for (Fact *fact : extensions) {
        // A changed set of axes needs a new calibration; dropped first, so the polling thread
        // never sees the new set as calibrated.
        connect(fact, &Fact::rawValueChanged, this, [this] { _joystickSettings->calibrated()->setRawValue(false); });
        connect(fact, &Fact::rawValueChanged, this, &Joystick::_copyPolledSettings, Qt::DirectConnection);
    }
    _copyPolledSettings();

    _resetAxisFunctionMap();
    _resetCalibration();
    _clearAssignedButtonActions();
    _buildAvailableButtonsActionList(nullptr);
    _loadFromSettingsIntoCalibrationData();

    QSettings settings;
    settings.beginGroup(QStringLiteral("Joystick"));
    settings.beginGroup(_name);
    _linkedGroupId = settings.value(QStringLiteral("LinkedGroupId")).toString();
    _linkedGroupRole = settings.value(QStringLiteral("LinkedGroupRole")).toString();
}

Joystick::~Joystick()
{
    _stopRequested.store(true, std::memory_order_release);
    if (isRunning()) {
        _waitForThread("Skipping wait() on joystick thread");
    }
    _clearAssignedButtonActions();
    _assignableActions->clearAndDeleteContents();
}

void Joystick::_waitForThread(const char *warning)
{
    if (QThread::currentThread() == this) {
        qCWarning(JoystickLog) << warning;
        return;
    }
    wait();
}

QString Joystick::axisFunctionName(int function)
{
    static const char *const names[] = {"Roll", "Pitch", "Yaw", "Throttle", "Pitch Extension", "Roll Extension",
                                        "Additional Axis 1", "Additional Axis 2", "Additional Axis 3",
                                        "Additional Axis 4", "Additional Axis 5", "Additional Axis 6"};
    return (function >= 0 && function < maxAxisFunction) ? QString::fromLatin1(names[function]) : QString();
}

QString Joystick::_flagsText() const
{
    const int flags = _pollingFlags.load();
    if (flags == 0) {
        return QStringLiteral("None");
    }
    QStringList parts;
    if (flags & PollingForVehicle) {
        parts << QStringLiteral("PollingForVehicle");
    }
    if (flags & PollingForConfiguration) {
        parts << QStringLiteral("PollingForConfiguration");
    }
    return parts.join(QLatin1Char('|'));
}

bool Joystick::_validAxis(int axis) const
{
    if (axis >= 0 && axis < _axisCount) {
        return true;
    }
    qCWarning(JoystickLog) << "Invalid axis index" << axis;
    return false;
}

bool Joystick::_validButton(int button) const
{
    if (button >= 0 && button < _totalButtonCount) {
        return true;
    }
    qCWarning(JoystickLog) << "Invalid button index" << button;
    return false;
}

void Joystick::setLinkedGroupId(const QString &id)
{
    _setLinkedGroupValue(_linkedGroupId, QStringLiteral("LinkedGroupId"), id);
}

void Joystick::setLinkedGroupRole(const QString &role)
{
    _setLinkedGroupValue(_linkedGroupRole, QStringLiteral("LinkedGroupRole"), role);
}

void Joystick::_setLinkedGroupValue(QString &member, const QString &key, const QString &value)
{
    if (value == member) {
        return;
    }
    member = value;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Joystick"));
    settings.beginGroup(_name);
    if (value.isEmpty()) {
        settings.remove(key);
    } else {
        settings.setValue(key, value);
    }
    emit linkedGroupChanged();
}

void Joystick::_copyPolledSettings()
{
    JoystickSettings *s = _joystickSettings;
    const std::pair<Fact *, quint32> flags[] = {
        {s->calibrated(), PolledCalibrated},
        {s->useDeadband(), PolledUseDeadband},
        {s->throttleModeCenterZero(), PolledCenterZero},
        {s->negativeThrust(), PolledNegativeThrust},
        {s->circleCorrection(), PolledCircleCorrection},
        {s->throttleSmoothing(), PolledThrottleSmoothing},
        {s->enableManualControlPitchExtension(), PolledFirstExtension},
        {s->enableManualControlRollExtension(), PolledFirstExtension << 1},
        {s->enableAdditionalAxis1(), PolledFirstAdditionalAxis},
        {s->enableAdditionalAxis2(), PolledFirstAdditionalAxis << 1},
        {s->enableAdditionalAxis3(), PolledFirstAdditionalAxis << 2},
        {s->enableAdditionalAxis4(), PolledFirstAdditionalAxis << 3},
        {s->enableAdditionalAxis5(), PolledFirstAdditionalAxis << 4},
        {s->enableAdditionalAxis6(), PolledFirstAdditionalAxis << 5},
    };
    quint32 polled = 0;
    for (const auto &[fact, flag] : flags) {
        if (factBool(fact)) {
            polled |= flag;
        }
    }
    if (s->additionalAxesFunction()->rawValue().toUInt() != 0) {
        polled |= PolledRcOverride;
    }
    _polledAxisHz.store(s->axisFrequencyHz()->rawValue().toDouble(), std::memory_order_relaxed);
    _polledButtonHz.store(s->buttonFrequencyHz()->rawValue().toDouble(), std::memory_order_relaxed);
    _polledExponentialPct.store(s->exponentialPct()->rawValue().toDouble(), std::memory_order_relaxed);
    _polledFlags.store(polled, std::memory_order_relaxed);
}

// ---- Polling ----

namespace {

// Milliseconds between two events at the given rate, as whole milliseconds (a rate of 0 or
// less counts as once a second).
qint64 periodMs(double hz)
{
    return hz > 0 ? static_cast<qint64>(1000 / hz) : 1000;
}

} // namespace

void Joystick::run()
{
    if (!_open()) {
        qCWarning(JoystickLog) << "Failed to open joystick:" << _name;
    } else {
        _axisSendTimer.start();
        _nextAxisDueNs = periodMs(_polledAxisHz.load(std::memory_order_relaxed)) * 1000000;
        {
            QMutexLocker lock(&_assignedButtonActionsMutex);
            for (const auto &assigned : _assignedButtonActions) {
                if (assigned) {
                    assigned->repeatTimer.start();
                }
            }
        }
        if (_stopRequested.load(std::memory_order_acquire)) {
            _close();
            return;
        }
        while (_update()) {
            if (_rawInputCaptureCount.load() >= 1) {
                QList<float> axes;
                axes.reserve(_axisCount);
                for (int i = 0; i < _axisCount; ++i) {
                    axes.append(static_cast<float>(_getAxisValue(i)));
                }
                QList<bool> buttons;
                buttons.reserve(_totalButtonCount);
                for (int i = 0; i < _buttonCount; ++i) {
                    buttons.append(_getButton(i));
                }
                for (int hat = 0; hat < _hatCount; ++hat) {
                    for (int direction = 0; direction < 4; ++direction) {
                        buttons.append(_getHat(hat, direction));
                    }
                }
                emit rawInputChanged(axes, buttons);
            }
            if (_pollingFlags.load() != 0) {
                _updateButtonEventStates();
                _handleButtons();
                if (_axisCount > 0) {
                    _handleAxis();
                }
            }
            // Wake for the next axis send, or to sample the buttons twice per button period,
            // whichever comes first; never more often. Read anew every cycle, so changes act at once.
            const qint64 axisNs = periodMs(_polledAxisHz.load(std::memory_order_relaxed)) * 1000000;
            const qint64 buttonNs = periodMs(_polledButtonHz.load(std::memory_order_relaxed)) * 1000000 / 2;
            const qint64 nowNs = _axisSendTimer.nsecsElapsed();
            qint64 wakeNs = nowNs + buttonNs;
            if (_axisCount > 0 && _pollingFlags.load() != 0) {
                wakeNs = std::min(wakeNs, std::max(_nextAxisDueNs, nowNs + 1000000));
            } else {
                wakeNs = std::min(wakeNs, nowNs + axisNs);
            }
            _sleepUntil(wakeNs);
            if (_stopRequested.load(std::memory_order_acquire)) {
                _close();
                return;
            }
        }
        qCWarning(JoystickLog) << "Joystick disconnected or update failed:" << _name;
        _close();
    }
    if (!_stopRequested.load(std::memory_order_acquire)) {
        qCDebug(JoystickLog) << "Triggering joystick rescan after failure";
        emit pollingFailed();
    }
}

void Joystick::_sleepUntil(qint64 wakeNs)
{
    // In slices, so a stop request never waits out a slow rate.
    constexpr qint64 kSliceNs = 50 * 1000000LL;
    for (;;) {
        const qint64 leftNs = wakeNs - _axisSendTimer.nsecsElapsed();
        if (leftNs <= 0 || _stopRequested.load(std::memory_order_acquire)) {
            return;
        }
        QThread::usleep(static_cast<unsigned long>(std::min(leftNs, kSliceNs) / 1000));
    }
}

void Joystick::_updateButtonEventStates()
{
    if (static_cast<int>(_buttonEventStates.size()) < _totalButtonCount) {
        qCWarning(JoystickLog) << "Internal Error: buttonEventStates size incorrect!";
        return;
    }
    for (int i = 0; i < _buttonCount; ++i) {
        _updateButtonEventState(i, _getButton(i), _buttonEventStates[static_cast<size_t>(i)]);
    }
    for (int hat = 0; hat < _hatCount; ++hat) {
        for (int direction = 0; direction < 4; ++direction) {
            const int index = _buttonCount + 4 * hat + direction;
            _updateButtonEventState(index, _getHat(hat, direction), _buttonEventStates[static_cast<size_t>(index)]);
        }
    }
}

void Joystick::_updateButtonEventState(int index, bool pressed, ButtonEvent_t &state)
{
    const char *text = nullptr;
    if (pressed) {
        if (state == ButtonEventNone) {
            state = ButtonEventDownTransition;
            text = "down transition";
        } else if (state == ButtonEventDownTransition) {
            state = ButtonEventRepeat;
            text = "repeat";
        }
    } else if (state == ButtonEventDownTransition || state == ButtonEventRepeat) {
        state = ButtonEventUpTransition;
        text = "up transition";
    } else if (state == ButtonEventUpTransition) {
        state = ButtonEventNone;
        text = "none";
    }
    if (text) {
        qCDebug(JoystickLog) << "Button" << index << text;
    }
}

void Joystick::_handleButtons()
{
    const int flags = _pollingFlags.load();
    if (flags & PollingForConfiguration) {
        for (int i = 0; i < _totalButtonCount; ++i) {
            const ButtonEvent_t state = _buttonEventStates[static_cast<size_t>(i)];
            if (state == ButtonEventDownTransition) {
                qCDebug(JoystickLog) << "Button pressed - button" << i;
                emit rawButtonPressedChanged(i, true);
            } else if (state == ButtonEventUpTransition) {
                qCDebug(JoystickLog) << "Button released - button" << i;
                emit rawButtonPressedChanged(i, false);
            }
        }
    } else if (flags & PollingForVehicle) {
        _dispatchButtonActions();
    }
}

void Joystick::_dispatchButtonActions()
{
    {
        QMutexLocker vehicleLock(&_pollingVehicleMutex);
        if (!_vehicleOutputAllowed()) {
            return;
        }
    }
    const qint64 repeatIntervalMs = periodMs(_polledButtonHz.load(std::memory_order_relaxed));
    QSet<QString> dispatched;

    QMutexLocker lock(&_assignedButtonActionsMutex);
    for (int i = 0; i < _totalButtonCount; ++i) {
        AssignedButtonAction *assigned = _assignedButtonActions[static_cast<size_t>(i)].get();
        if (!assigned || assigned->action.isEmpty() || assigned->action == buttonActionNone()) {
            continue;
        }
        const QString &name = assigned->action;
        const ButtonEvent_t state = _buttonEventStates[static_cast<size_t>(i)];
        if ((state == ButtonEventDownTransition || state == ButtonEventRepeat) && assigned->repeat) {
            if (!assigned->repeatTimer.isValid() || assigned->repeatTimer.elapsed() > repeatIntervalMs) {
                assigned->repeatTimer.start();
                qCDebug(JoystickLog) << "Repeat - button:action" << i << name;
                _queueButtonAction(name, ButtonEventRepeat);
            }
        } else if (state == ButtonEventDownTransition) {
            QList<int> buttons{i};
            bool allDown = true;
            for (int j = 0; j < _totalButtonCount; ++j) {
                const AssignedButtonAction *other = _assignedButtonActions[static_cast<size_t>(j)].get();
                if (j == i || !other || other->action != name) {
                    continue;
                }
                buttons.append(j);
                const ButtonEvent_t otherState = _buttonEventStates[static_cast<size_t>(j)];
                if (otherState != ButtonEventDownTransition && otherState != ButtonEventRepeat) {
                    allDown = false;
                }
            }
            if (!allDown) {
                continue;
            }
            if (buttons.size() == 1) {
                qCDebug(JoystickLog) << "Action triggered - button:Action" << i << name;
            } else {
                qCDebug(JoystickLog) << "Multi-button action - buttons:action" << buttons << name;
            }
            if (!dispatched.contains(name)) {
                _queueButtonAction(name, ButtonEventDownTransition);
                dispatched.insert(name);
            }
        } else if (state == ButtonEventUpTransition) {
            if (!dispatched.contains(name)) {
                _queueButtonAction(name, ButtonEventUpTransition);
                dispatched.insert(name);
            }
        }
    }
}

bool Joystick::_vehicleOutputAllowed() const
{
    if (!_pollingVehicle) {
        qCWarning(JoystickLog) << "Internal Error: No vehicle for joystick!";
        return false;
    }
    if (!mayDriveVehicle()) {
        qCWarning(JoystickLog) << "Internal Error: Joystick not enabled for vehicle!";
        return false;
    }
    return _polled(PolledCalibrated);
}

void Joystick::_queueButtonAction(const QString &action, ButtonEvent_t event)
{
    QMetaObject::invokeMethod(this, [this, action, event] { _executeButtonAction(action, event); },
                              Qt::QueuedConnection);
}

void Joystick::_startPollingForVehicle(JoystickVehicle &vehicle)
{
    qCDebug(JoystickLog) << "Starting joystick polling for vehicle. Vehicle id:" << vehicle.id()
                         << "Current flags:" << _flagsText();
    if (_pollingFlags.load() & PollingForVehicle) {
        qCWarning(JoystickLog) << "Internal Error: Joystick already polling for vehicle!";
        return;
    }
    {
        QMutexLocker lock(&_pollingVehicleMutex);
        _pollingVehicle = &vehicle;
    }
    qCDebug(JoystickLog) << "Started joystick polling for vehicle. Vehicle id:" << vehicle.id();
    _buildAvailableButtonsActionList(&vehicle);
    vehicle.connectJoystick(this);
    connect(&vehicle, &JoystickVehicle::flightModesChanged, this, &Joystick::_flightModesChanged);
    _throttleAccumulator.store(0.0f, std::memory_order_relaxed);
    _pollingFlags.fetch_or(PollingForVehicle);
    _startPollingThread();
}

void Joystick::_stopAllPollingForVehicle()
{
    qCDebug(JoystickLog) << "Stopping all joystick polling for vehicle. Current flags:" << _flagsText();
    const int flags = _pollingFlags.load();
    JoystickVehicle *vehicle = _pollingVehicle;
    {
        // From here the polling thread sends nothing more to it, so the release below is the last word.
        QMutexLocker lock(&_pollingVehicleMutex);
        _pollingVehicle = nullptr;
    }
    _pollingFlags.fetch_and(~PollingForVehicle);
    if (vehicle) {
        // Releases an override that is still held, once.
        vehicle->sendAuxRcOverride({}, {}, false);
        vehicle->disconnectJoystick(this);
        disconnect(vehicle, &JoystickVehicle::flightModesChanged, this, &Joystick::_flightModesChanged);
        if (!isRunning()) {
            qCWarning(JoystickLog) << "Joystick polling thread not running even though _pollingVehicle was set.";
        }
    }
    if ((flags == 0 || flags == PollingForVehicle) && _rawInputCaptureCount.load() == 0) {
        _stopPollingThread();
    }
    qCDebug(JoystickLog) << "Remaining flags:" << _flagsText();
    if ((flags & PollingForConfiguration) && !isRunning()) {
        qCWarning(JoystickLog) << "Joystick polling thread not running but configuration polling flag set. Forcing start.";
        _startPollingThread();
    }
}

void Joystick::_startPollingForConfiguration()
{
    qCDebug(JoystickLog) << "Starting joystick polling for configuration. Current flags:" << _flagsText();
    if (_pollingFlags.load() & PollingForConfiguration) {
        qCWarning(JoystickLog) << "Internal Error: Joystick already polling for configuration!";
        return;
    }
    _pollingFlags.fetch_or(PollingForConfiguration);
    _startPollingThread();
}

void Joystick::_stopPollingForConfiguration()
{
    qCDebug(JoystickLog) << "Stopping joystick polling for configuration. Current flags:" << _flagsText();
    const int flags = _pollingFlags.load();
    if (!(flags & PollingForConfiguration)) {
        qCWarning(JoystickLog) << "Internal Error: Joystick not polling for configuration!";
        return;
    }
    if (!isRunning()) {
        qCWarning(JoystickLog) << "Internal Error: Joystick polling thread not running!";
    }
    if (flags == PollingForConfiguration && _rawInputCaptureCount.load() == 0) {
        _stopPollingThread();
    }
    _pollingFlags.fetch_and(~PollingForConfiguration);
    qCDebug(JoystickLog) << "Remaining flags:" << _flagsText();
    if ((_pollingFlags.load() & PollingForVehicle) && !isRunning()) {
        qCWarning(JoystickLog) << "Internal Error: Joystick polling not running! Forcing start of polling thread. "
                                  "Continuing polling for vehicle.";
        _startPollingThread();
    }
}

void Joystick::_startPollingThread()
{
    if (isRunning()) {
        qCDebug(JoystickLog) << "Polling thread already running. Flags:" << _flagsText();
        return;
    }
    qCDebug(JoystickLog) << "Starting polling thread. Flags:" << _flagsText();
    // A thread that ended by itself has finished: wait() returns at once and makes start() safe.
    wait();
    _stopRequested.store(false, std::memory_order_release);
    start();
}

void Joystick::_stopPollingThread()
{
    if (!isRunning()) {
        qCDebug(JoystickLog) << "Polling thread already stopped. Flags:" << _flagsText();
        return;
    }
    qCDebug(JoystickLog) << "Stopping polling thread. Flags:" << _flagsText();
    _stopRequested.store(true, std::memory_order_release);
    _waitForThread("Skipping wait() on joystick thread to avoid deadlock");
}

void Joystick::stop()
{
    _stopRequested.store(true, std::memory_order_release);
    if (isRunning()) {
        _waitForThread("Skipping wait() on joystick thread");
    }
}

void Joystick::_restartEndedPolling()
{
    if ((_pollingFlags.load() == 0 && _rawInputCaptureCount.load() == 0) || isRunning()) {
        return;
    }
    qCWarning(JoystickLog) << "Polling thread of" << _name << "ended by itself, restarting it";
    _startPollingThread();
}

void Joystick::startRawInputCapture()
{
    if (_rawInputCaptureCount.fetch_add(1) == 0) {
        _startPollingThread();
    }
}

void Joystick::stopRawInputCapture()
{
    int count = _rawInputCaptureCount.load();
    while (count > 0) {
        if (_rawInputCaptureCount.compare_exchange_weak(count, count - 1)) {
            if (count == 1 && _pollingFlags.load() == 0) {
                _stopPollingThread();
            }
            return;
        }
    }
}

void Joystick::setButtonRepeat(int button, bool repeat)
{
    if (!_validButton(button)) {
        return;
    }
    {
        QMutexLocker lock(&_assignedButtonActionsMutex);
        AssignedButtonAction *assigned = _assignedButtonActions[static_cast<size_t>(button)].get();
        if (!assigned) {
            return;
        }
        assigned->repeat = repeat;
        assigned->repeatTimer.start();
    }
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    settings.beginGroup(kButtonArray);
    settings.beginGroup(QString::number(button));
    settings.setValue(QStringLiteral("repeat"), repeat);
}

bool Joystick::getButtonRepeat(int button)
{
    if (!_validButton(button)) {
        return false;
    }
    QMutexLocker lock(&_assignedButtonActionsMutex);
    const AssignedButtonAction *assigned = _assignedButtonActions[static_cast<size_t>(button)].get();
    return assigned && assigned->repeat;
}

// ---- Axis processing ----

float Joystick::scaleAxisValue(int value, const AxisCalibration_t &c, bool withDeadband)
{
    int distance = 0;
    int range = 0;
    int basis = 1;
    if (c.center == c.min) {
        distance = std::max(value - c.center, 0);
        range = c.max - c.center;
    } else if (c.max == c.center) {
        distance = std::max(c.center - value, 0);
        range = c.center - c.min;
        basis = -1;
    } else if (value > c.center) {
        distance = value - c.center;
        range = c.max - c.center;
    } else {
        distance = c.center - value;
        range = c.center - c.min;
        basis = -1;
    }
    if (range < 1) {
        return 0.0f;
    }
    float normalized = 0.0f;
    if (!withDeadband) {
        normalized = static_cast<float>(distance) / static_cast<float>(range);
    } else if (distance > c.deadband) {
        // A deadband as wide as the range leaves nothing to scale.
        const int span = range - c.deadband;
        normalized = span > 0 ? static_cast<float>(distance - c.deadband) / static_cast<float>(span) : 0.0f;
    }
    float result = static_cast<float>(basis) * normalized;
    if (c.reversed) {
        result = -result;
    }
    return std::clamp(result, -1.0f, 1.0f);
}

quint16 Joystick::axisValueToPwm(int value, const AxisCalibration_t &c, bool withDeadband)
{
    const float n = scaleAxisValue(value, c, withDeadband);
    const bool oneSided = c.center == c.min || c.center == c.max;
    const float pwm = oneSided ? 1000.0f + 1000.0f * std::max(n, 0.0f) : 1500.0f + 500.0f * n;
    return static_cast<quint16>(std::lround(std::clamp(pwm, 1000.0f, 2000.0f)));
}

void Joystick::_handleAxis()
{
    // Sends keep to the rate's own grid: late by one cycle, the next still comes on time.
    const qint64 intervalNs = periodMs(_polledAxisHz.load(std::memory_order_relaxed)) * 1000000;
    if (!_axisSendTimer.isValid()) {
        _axisSendTimer.start();
    }
    const qint64 nowNs = _axisSendTimer.nsecsElapsed();
    if (nowNs < _nextAxisDueNs) {
        return;
    }
    _nextAxisDueNs = std::max(_nextAxisDueNs + intervalNs, nowNs + intervalNs / 2);

    const int flags = _pollingFlags.load();
    if (flags == 0) {
        qCWarning(JoystickLog) << "Internal Error: Joystick not polling!";
        return;
    }
    if (flags & PollingForConfiguration) {
        QList<int> values;
        values.reserve(_axisCount);
        for (int i = 0; i < _axisCount; ++i) {
            values.append(_getAxisValue(i));
        }
        emit rawChannelValuesChanged(values);
        return;
    }
    if (!(flags & PollingForVehicle)) {
        return;
    }
    QMutexLocker vehicleLock(&_pollingVehicleMutex);
    if (_vehicleOutputAllowed()) {
        _handleVehicleAxis(*_pollingVehicle);
    }
}

void Joystick::_handleVehicleAxis(JoystickVehicle &vehicle)
{
    const bool useDeadband = _polled(PolledUseDeadband);
    const bool centerZero = _polled(PolledCenterZero);
    const bool negativeThrust = _polled(PolledNegativeThrust);
    const bool circleCorrection = _polled(PolledCircleCorrection);
    const bool throttleSmoothing = _polled(PolledThrottleSmoothing);
    const double exponentialPct = _polledExponentialPct.load(std::memory_order_relaxed);
    const bool rcOverride = _polled(PolledRcOverride);

    for (int function = rollAxisFunction; function <= throttleAxisFunction; ++function) {
        if (_axisFunctionMap[static_cast<size_t>(function)] == kJoystickAxisNotAssigned) {
            qCWarning(JoystickLog) << "Internal Error: Missing attitude control axis function mapping!";
            return;
        }
    }
    const auto scaled = [this](int function, bool deadband) {
        const int axis = _axisFunctionMap[static_cast<size_t>(function)];
        return scaleAxisValue(_getAxisValue(axis), _axisCalibrations[static_cast<size_t>(axis)], deadband);
    };
    float roll = scaled(rollAxisFunction, useDeadband);
    float pitch = scaled(pitchAxisFunction, useDeadband);
    float yaw = scaled(yawAxisFunction, useDeadband);
    float throttle = scaled(throttleAxisFunction, useDeadband && centerZero);

    const float notSent = std::numeric_limits<float>::quiet_NaN();
    float extensions[2] = {notSent, notSent};
    const char *extensionWarnings[2] = {"Internal Error: Missing pitch extension axis function mapping!",
                                        "Internal Error: Missing roll extension axis function mapping!"};
    for (int e = 0; e < 2; ++e) {
        if (!_polled(PolledFirstExtension << e)) {
            continue;
        }
        if (_axisFunctionMap[static_cast<size_t>(pitchExtensionAxisFunction + e)] == kJoystickAxisNotAssigned) {
            qCWarning(JoystickLog) << extensionWarnings[e];
            return;
        }
        extensions[e] = scaled(pitchExtensionAxisFunction + e, useDeadband);
    }

    std::array<float, 6> aux;
    aux.fill(notSent);
    JoystickVehicle::AuxRcOverrideValues pwm{};
    JoystickVehicle::AuxRcOverrideFlags pwmEnabled{};
    for (int k = 0; k < 6; ++k) {
        if (!_polled(PolledFirstAdditionalAxis << k)) {
            continue;
        }
        const int axis = _axisFunctionMap[static_cast<size_t>(aux1AxisFunction + k)];
        if (axis == kJoystickAxisNotAssigned) {
            qCWarning(JoystickLog) << QStringLiteral("Internal Error: Missing additional axis %1 function mapping!").arg(k + 1);
            return;
        }
        if (rcOverride) {
            pwm[static_cast<size_t>(k)] = axisValueToPwm(_getAxisValue(axis), _axisCalibrations[static_cast<size_t>(axis)], useDeadband);
            pwmEnabled[static_cast<size_t>(k)] = true;
        } else {
            aux[static_cast<size_t>(k)] = scaled(aux1AxisFunction + k, useDeadband);
        }
    }

    if (throttleSmoothing) {
        const float accumulated = std::clamp(_throttleAccumulator.load(std::memory_order_relaxed) + 0.04f * throttle, -1.0f, 1.0f);
        _throttleAccumulator.store(accumulated, std::memory_order_relaxed);
        throttle = accumulated;
    }
    if (circleCorrection) {
        constexpr float bound = 0.7853982f;
        for (float *value : {&roll, &pitch, &yaw, &throttle}) {
            const float clamped = std::clamp(*value, -bound, bound);
            *value = std::clamp(std::tan(std::asin(clamped)), -1.0f, 1.0f);
        }
    }
    if (exponentialPct > 0) {
        const float e = static_cast<float>(exponentialPct / 100.0);
        for (float *value : {&roll, &pitch, &yaw}) {
            const float x = *value;
            *value = e * x * x * x + (1.0f - e) * x;
        }
    }
    if (centerZero && vehicle.throttleModeCenterZero()) {
        if (!(negativeThrust && vehicle.negativeThrust())) {
            throttle = std::max(throttle, 0.0f);
        }
    } else {
        throttle = (throttle + 1.0f) / 2.0f;
    }

    if (JoystickVerboseLog().isDebugEnabled()) {
        qCDebug(JoystickVerboseLog) << _name << roll << pitch << yaw << throttle << "pitchExtension:" << extensions[0]
                                    << "rollExtension:" << extensions[1]
                                    << (rcOverride ? "additionalAxesFunction: RC_CHANNELS_OVERRIDE"
                                                   : "additionalAxesFunction: MANUAL_CONTROL")
                                    << aux[0] << aux[1] << aux[2] << aux[3] << aux[4] << aux[5] << pwm[0] << pwm[1]
                                    << pwm[2] << pwm[3] << pwm[4] << pwm[5];
    }

    quint32 mask = 0;
    const int maskButtons = std::min(_totalButtonCount, 32);
    for (int i = 0; i < maskButtons; ++i) {
        const ButtonEvent_t state = _buttonEventStates[static_cast<size_t>(i)];
        if (state == ButtonEventDownTransition || state == ButtonEventRepeat) {
            mask |= (1u << i);
        }
    }
    emit axisValues(roll, pitch, yaw, throttle);
    vehicle.sendManualControl(roll, pitch, yaw, throttle, static_cast<uint16_t>(mask & 0xFFFF),
                              static_cast<uint16_t>(mask >> 16), extensions[0], extensions[1], aux);
    vehicle.sendAuxRcOverride(pwm, pwmEnabled, rcOverride);
}

// ---- Calibration and settings ----

void Joystick::_resetAxisFunctionMap()
{
    _axisFunctionMap.fill(kJoystickAxisNotAssigned);
}

void Joystick::_resetCalibration()
{
    std::fill(_axisCalibrations.begin(), _axisCalibrations.end(), AxisCalibration_t{});
}

void Joystick::_clearAssignedButtonActions()
{
    QMutexLocker lock(&_assignedButtonActionsMutex);
    for (auto &assigned : _assignedButtonActions) {
        assigned.reset();
    }
}

Joystick::AxisCalibration_t Joystick::axisCalibration(int axis) const
{
    return _validAxis(axis) ? _axisCalibrations[static_cast<size_t>(axis)] : AxisCalibration_t{};
}

void Joystick::setAxisCalibration(int axis, const AxisCalibration_t &calibration)
{
    if (_validAxis(axis)) {
        _axisCalibrations[static_cast<size_t>(axis)] = calibration;
    }
}

void Joystick::_setJoystickAxisForAxisFunction(AxisFunction_t function, int axis)
{
    if (function < 0 || function >= maxAxisFunction) {
        qCWarning(JoystickLog) << "Internal Error: maxAxisFunction passed to _setJoystickAxisForAxisFunction";
        return;
    }
    if (axis == kJoystickAxisNotAssigned) {
        qCWarning(JoystickLog) << "Internal Error: kJoystickAxisNotAssigned passed to _setJoystickAxisForAxisFunction";
        return;
    }
    if (!_validAxis(axis)) {
        return;
    }
    _axisFunctionMap[static_cast<size_t>(function)] = axis;
}

int Joystick::_getJoystickAxisForAxisFunction(AxisFunction_t function) const
{
    if (function < 0 || function >= maxAxisFunction) {
        qCWarning(JoystickLog) << "Internal Error: maxAxisFunction passed to _getJoystickAxisForAxisFunction";
        return kJoystickAxisNotAssigned;
    }
    return _axisFunctionMap[static_cast<size_t>(function)];
}

void Joystick::_convertTransmitterMode(int from, int to)
{
    from = validMode(from);
    to = validMode(to);
    if (from == to) {
        return;
    }
    auto converted = _axisFunctionMap;
    for (int slot = 0; slot < 4; ++slot) {
        converted[static_cast<size_t>(kModeSlots[to - 1][slot])] =
            _axisFunctionMap[static_cast<size_t>(kModeSlots[from - 1][slot])];
    }
    _axisFunctionMap = converted;
}

void Joystick::_loadFromSettingsIntoCalibrationData()
{
    _resetAxisFunctionMap();
    _resetCalibration();
    _clearAssignedButtonActions();
    const bool calibrated = factBool(_joystickSettings->calibrated());
    const int transmitterMode = _joystickSettings->transmitterMode()->rawValue().toInt();
    qCDebug(JoystickLog) << _name;
    qCDebug(JoystickLog) << "    calibrated:" << calibrated << "transmitterMode:" << transmitterMode;
    _loadAxisSettings(calibrated, transmitterMode);
    _loadButtonSettings();
}

void Joystick::_loadAxisSettings(bool calibrated, int transmitterMode)
{
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    if (!calibrated) {
        settings.remove(kAxisArray);
        _resetAxisFunctionMap();
        _resetCalibration();
        return;
    }
    qCDebug(JoystickLog) << "Axis Settings:";
    settings.beginGroup(kAxisArray);
    const QStringList groups = settings.childGroups();
    for (int i = 0; i < _axisCount; ++i) {
        const QString key = QString::number(i);
        if (!groups.contains(key)) {
            qCDebug(JoystickLog) << "    axis:" << i << "no settings found, skipping";
            continue;
        }
        settings.beginGroup(key);
        const int function = settings.value(QStringLiteral("function"), int(maxAxisFunction)).toInt();
        if (static_cast<unsigned>(function) > static_cast<unsigned>(maxAxisFunction)) {
            qCWarning(JoystickLog) << "Invalid function" << function << "for axis" << i;
        } else if (function != maxAxisFunction) {
            _setJoystickAxisForAxisFunction(static_cast<AxisFunction_t>(function), i);
            AxisCalibration_t &c = _axisCalibrations[static_cast<size_t>(i)];
            c.center = settings.value(QStringLiteral("center"), c.center).toInt();
            c.min = settings.value(QStringLiteral("min"), c.min).toInt();
            c.max = settings.value(QStringLiteral("max"), c.max).toInt();
            c.deadband = settings.value(QStringLiteral("deadband"), c.deadband).toInt();
            c.reversed = settings.value(QStringLiteral("reversed"), c.reversed).toBool();
            qCDebug(JoystickLog) << "    axis:" << i << "min:" << c.min << "max:" << c.max << "center:" << c.center
                                 << "reversed:" << c.reversed << "deadband:" << c.deadband
                                 << "axisFunction:" << axisFunctionName(function);
        }
        settings.endGroup();
    }
    settings.endGroup();

    bool failed = false;
    static const char *const required[] = {"Roll axis function not assigned", "Pitch axis function not assigned",
                                           "Yaw axis function not assigned", "Throttle axis function not assigned"};
    for (int function = rollAxisFunction; function <= throttleAxisFunction; ++function) {
        if (_axisFunctionMap[static_cast<size_t>(function)] == kJoystickAxisNotAssigned) {
            qCWarning(JoystickLog) << required[function];
            failed = true;
        }
    }
    Fact *enables[8] = {_joystickSettings->enableManualControlPitchExtension(),
                        _joystickSettings->enableManualControlRollExtension(),
                        _joystickSettings->enableAdditionalAxis1(), _joystickSettings->enableAdditionalAxis2(),
                        _joystickSettings->enableAdditionalAxis3(), _joystickSettings->enableAdditionalAxis4(),
                        _joystickSettings->enableAdditionalAxis5(), _joystickSettings->enableAdditionalAxis6()};
    for (int e = 0; e < 8; ++e) {
        if (factBool(enables[e]) && _axisFunctionMap[static_cast<size_t>(pitchExtensionAxisFunction + e)] == kJoystickAxisNotAssigned) {
            if (e == 0) {
                qCWarning(JoystickLog) << "Internal Error: Missing pitch extension axis function mapping!";
            } else if (e == 1) {
                qCWarning(JoystickLog) << "Internal Error: Missing roll extension axis function mapping!";
            } else {
                qCWarning(JoystickLog) << QStringLiteral("Internal Error: Missing additional axis %1 function mapping!").arg(e - 1);
            }
            failed = true;
        }
    }
    if (!failed) {
        _convertTransmitterMode(2, transmitterMode);
        return;
    }
    qCWarning(JoystickLog) << "Missing control axis function(s), resetting all axis settings, marking joystick as "
                              "uncalibrated and disabled";
    _resetAxisFunctionMap();
    _resetCalibration();
    settings.remove(kAxisArray);
    settings.endGroup();
    _joystickSettings->calibrated()->setRawValue(false);
    JoystickManager::instance()->_disableJoystickForActiveVehicle();
}

void Joystick::_loadButtonSettings()
{
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    if (!settings.childGroups().contains(kButtonArray)) {
        return;
    }
    settings.beginGroup(kButtonArray);
    qCDebug(JoystickLog) << "Button Actions:";
    const QStringList groups = settings.childGroups();
    bool anyAssigned = false;
    for (int b = 0; b < _totalButtonCount; ++b) {
        const QString key = QString::number(b);
        if (!groups.contains(key)) {
            continue;
        }
        settings.beginGroup(key);
        const QString name = _currentActionName(_catalogueVehicle, settings.value(QStringLiteral("actionName")).toString());
        const bool repeat = settings.value(QStringLiteral("repeat"), false).toBool();
        settings.endGroup();
        if (name.isEmpty()) {
            qCWarning(JoystickLog) << "    button:" << b << "has empty action name, clearing action from data";
            settings.remove(key);
            continue;
        }
        if (!_assignableActionTitles.contains(name)) {
            qCDebug(JoystickLog) << "    button:" << b << "action name not currently available:" << name
                                 << ", keeping assignment";
            _assignableActions->append(new AvailableButtonAction(name));
            _assignableActionTitles.append(name);
            emit assignableActionsChanged();
        }
        if (name == buttonActionNone()) {
            settings.remove(key);
            continue;
        }
        auto assigned = std::make_unique<AssignedButtonAction>(name, repeat);
        assigned->repeatTimer.start();
        {
            QMutexLocker lock(&_assignedButtonActionsMutex);
            _assignedButtonActions[static_cast<size_t>(b)] = std::move(assigned);
        }
        anyAssigned = true;
        qCDebug(JoystickLog) << "    button:" << b << "actionName:" << name << "repeat:" << repeat;
    }
    settings.endGroup();
    if (!anyAssigned) {
        settings.remove(kButtonArray);
    }
}

void Joystick::_saveFromCalibrationDataIntoSettings()
{
    const bool calibrated = factBool(_joystickSettings->calibrated());
    const int transmitterMode = _joystickSettings->transmitterMode()->rawValue().toInt();
    qCDebug(JoystickLog) << _name << "    calibrated:" << calibrated << "transmitterMode:" << transmitterMode;
    {
        QSettings settings;
        settings.beginGroup(_joystickSettings->settingsGroup());
        settings.remove(kAxisArray);
    }
    if (calibrated) {
        _saveAxisSettings(transmitterMode);
    }
    _saveButtonSettings();
}

void Joystick::_saveAxisSettings(int transmitterMode)
{
    qCDebug(JoystickLog) << _name;
    _convertTransmitterMode(transmitterMode, 2);
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    settings.beginGroup(kAxisArray);
    for (int i = 0; i < _axisCount; ++i) {
        int function = maxAxisFunction;
        for (int f = 0; f < maxAxisFunction; ++f) {
            if (_axisFunctionMap[static_cast<size_t>(f)] == i) {
                function = f;
                break;
            }
        }
        if (function == maxAxisFunction) {
            continue;
        }
        const AxisCalibration_t &c = _axisCalibrations[static_cast<size_t>(i)];
        settings.beginGroup(QString::number(i));
        settings.setValue(QStringLiteral("center"), c.center);
        settings.setValue(QStringLiteral("min"), c.min);
        settings.setValue(QStringLiteral("max"), c.max);
        settings.setValue(QStringLiteral("deadband"), c.deadband);
        settings.setValue(QStringLiteral("reversed"), c.reversed);
        settings.setValue(QStringLiteral("function"), function);
        settings.endGroup();
        qCDebug(JoystickLog) << "    axis:" << i << "min:" << c.min << "max:" << c.max << "center:" << c.center
                             << "reversed:" << c.reversed << "deadband:" << c.deadband
                             << "axisFunction:" << axisFunctionName(function);
    }
    _convertTransmitterMode(2, transmitterMode);
}

void Joystick::_saveButtonSettings()
{
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    settings.remove(kButtonArray);
    qCDebug(JoystickLog) << _name;
    settings.beginGroup(kButtonArray);
    bool any = false;
    QMutexLocker lock(&_assignedButtonActionsMutex);
    for (int b = 0; b < _totalButtonCount; ++b) {
        const AssignedButtonAction *assigned = _assignedButtonActions[static_cast<size_t>(b)].get();
        const QString key = QString::number(b);
        if (!assigned) {
            settings.remove(key);
            continue;
        }
        any = true;
        settings.beginGroup(key);
        settings.setValue(QStringLiteral("actionName"), _storedActionName(assigned->action));
        settings.setValue(QStringLiteral("repeat"), assigned->repeat);
        settings.endGroup();
        qCDebug(JoystickLog) << "    button:" << b << "actionName:" << assigned->action << "repeat:" << assigned->repeat;
    }
    settings.endGroup();
    if (!any) {
        qCDebug(JoystickLog) << "    No button actions to save, cleared button action settings.";
        settings.remove(kButtonArray);
    }
}

// ---- Button actions ----

QStringList Joystick::buttonActions() const
{
    QStringList names;
    names.reserve(_totalButtonCount);
    QMutexLocker lock(&_assignedButtonActionsMutex);
    for (const auto &assigned : _assignedButtonActions) {
        names.append(assigned ? assigned->action : buttonActionNone());
    }
    return names;
}

QString Joystick::getButtonAction(int button) const
{
    if (!_validButton(button)) {
        return buttonActionNone();
    }
    QMutexLocker lock(&_assignedButtonActionsMutex);
    const AssignedButtonAction *assigned = _assignedButtonActions[static_cast<size_t>(button)].get();
    return assigned ? assigned->action : buttonActionNone();
}

void Joystick::setButtonAction(int button, const QString &action)
{
    if (!_validButton(button)) {
        return;
    }
    qCDebug(JoystickLog) << "button:actionName" << button << action;
    QSettings settings;
    settings.beginGroup(_joystickSettings->settingsGroup());
    settings.beginGroup(kButtonArray);
    settings.beginGroup(QString::number(button));
    QMutexLocker lock(&_assignedButtonActionsMutex);
    auto &slot = _assignedButtonActions[static_cast<size_t>(button)];
    if (!action.isEmpty() && action != buttonActionNone()) {
        if (slot) {
            slot->action = action;
            for (QObject *object : _assignableActions->objectList()) {
                auto *entry = qobject_cast<AvailableButtonAction *>(object);
                if (entry && entry->action() == action) {
                    if (!entry->canRepeat()) {
                        slot->repeat = false;
                    }
                    break;
                }
            }
        } else {
            slot = std::make_unique<AssignedButtonAction>(action, false);
        }
        settings.setValue(QStringLiteral("actionName"), _storedActionName(slot->action));
        settings.setValue(QStringLiteral("repeat"), slot->repeat);
    } else {
        slot.reset();
        settings.setValue(QStringLiteral("actionName"), buttonActionNone());
        settings.setValue(QStringLiteral("repeat"), false);
    }
    lock.unlock();
    emit buttonActionsChanged();
}

void Joystick::_flightModesChanged()
{
    _buildAvailableButtonsActionList(_pollingVehicle);
}

QString Joystick::_storedActionName(const QString &action) const
{
    if (_catalogueVehicle && _catalogueVehicle->flightModes().contains(action)) {
        return _catalogueVehicle->untranslatedFlightModeName(action);
    }
    return action;
}

QString Joystick::_currentActionName(const JoystickVehicle *vehicle, const QString &stored)
{
    if (!vehicle) {
        return stored;
    }
    const QStringList modes = vehicle->flightModes();
    if (modes.contains(stored)) {
        return stored;
    }
    for (const QString &mode : modes) {
        if (vehicle->untranslatedFlightModeName(mode) == stored) {
            return mode;
        }
    }
    return stored;
}

void Joystick::_buildAvailableButtonsActionList(JoystickVehicle *vehicle)
{
    _catalogueVehicle = vehicle;
    if (_assignableActions->count() > 0) {
        _assignableActions->clearAndDeleteContents();
    }
    _assignableActionTitles.clear();
    using F = AvailableButtonAction::Function;
    const auto add = [this](const QString &name, F pressed = {}, F released = {}, F repeat = {}) {
        _assignableActions->append(new AvailableButtonAction(name, std::move(pressed), std::move(released), std::move(repeat)));
    };
    add(buttonActionNone());
    add(QStringLiteral("Arm"), [this] { emit setArmed(true); });
    add(QStringLiteral("Disarm"), [this] { emit setArmed(false); });
    add(QStringLiteral("Toggle Arm"), [this] {
        if (_pollingVehicle) {
            emit setArmed(!_pollingVehicle->armed());
        }
    });
    if (vehicle) {
        for (const QString &mode : vehicle->flightModes()) {
            add(mode);
        }
    }
    add(QStringLiteral("VTOL: Fixed Wing"), [this] { emit setVtolInFwdFlight(true); });
    add(QStringLiteral("VTOL: Multi-Rotor"), [this] { emit setVtolInFwdFlight(false); });
    add(QStringLiteral("Continuous Zoom In"), [this] { emit startContinuousZoom(1); }, [this] { emit stopContinuousZoom(); });
    add(QStringLiteral("Continuous Zoom Out"), [this] { emit startContinuousZoom(-1); }, [this] { emit stopContinuousZoom(); });
    add(QStringLiteral("Step Zoom In"), [this] { emit stepZoom(1); }, {}, [this] { emit stepZoom(1); });
    add(QStringLiteral("Step Zoom Out"), [this] { emit stepZoom(-1); }, {}, [this] { emit stepZoom(-1); });
    add(QStringLiteral("Continuous Focus In"), [this] { emit startContinuousFocus(1); }, [this] { emit stopContinuousFocus(); });
    add(QStringLiteral("Continuous Focus Out"), [this] { emit startContinuousFocus(-1); }, [this] { emit stopContinuousFocus(); });
    add(QStringLiteral("Step Focus In"), [this] { emit stepFocus(1); }, {}, [this] { emit stepFocus(1); });
    add(QStringLiteral("Step Focus Out"), [this] { emit stepFocus(-1); }, {}, [this] { emit stepFocus(-1); });
    add(QStringLiteral("Next Video Stream"), [this] { emit stepStream(1); });
    add(QStringLiteral("Previous Video Stream"), [this] { emit stepStream(-1); });
    add(QStringLiteral("Next Camera"), [this] { emit stepCamera(1); });
    add(QStringLiteral("Previous Camera"), [this] { emit stepCamera(-1); });
    add(QStringLiteral("Trigger Camera"), [this] { emit triggerCamera(); });
    add(QStringLiteral("Start Recording Video"), [this] { emit startVideoRecord(); });
    add(QStringLiteral("Stop Recording Video"), [this] { emit stopVideoRecord(); });
    add(QStringLiteral("Toggle Recording Video"), [this] { emit toggleVideoRecord(); });
    add(QStringLiteral("Gimbal Down"), [this] { emit gimbalPitchStart(-1); }, [this] { emit gimbalPitchStop(); });
    add(QStringLiteral("Gimbal Up"), [this] { emit gimbalPitchStart(1); }, [this] { emit gimbalPitchStop(); });
    add(QStringLiteral("Gimbal Left"), [this] { emit gimbalYawStart(-1); }, [this] { emit gimbalYawStop(); });
    add(QStringLiteral("Gimbal Right"), [this] { emit gimbalYawStart(1); }, [this] { emit gimbalYawStop(); });
    add(QStringLiteral("Gimbal Center"), [this] { emit centerGimbal(); });
    add(QStringLiteral("Gimbal Yaw Lock"), [this] { emit gimbalYawLock(true); });
    add(QStringLiteral("Gimbal Yaw Follow"), [this] { emit gimbalYawLock(false); });
    add(QStringLiteral("Emergency Stop"), [this] { emit emergencyStop(); });
    add(QStringLiteral("Gripper Grab"), [this] { emit gripperAction(1); });
    add(QStringLiteral("Gripper Release"), [this] { emit gripperAction(0); });
    add(QStringLiteral("Gripper Hold"), [this] { emit gripperAction(2); });
    add(QStringLiteral("Landing gear deploy"), [this] { emit landingGearDeploy(); });
    add(QStringLiteral("Landing gear retract"), [this] { emit landingGearRetract(); });
    add(QStringLiteral("Motor Interlock enable"), [this] { emit motorInterlock(true); });
    add(QStringLiteral("Motor Interlock disable"), [this] { emit motorInterlock(false); });
    if (_extraActions) {
        for (const auto &[name, canRepeat] : _extraActions()) {
            add(name, {}, {}, canRepeat ? F([] {}) : F());
        }
    }
    for (const QString &label : _mavlinkActionLabelList()) {
        add(label);
    }
    QStringList names;
    for (QObject *object : _assignableActions->objectList()) {
        names.append(qobject_cast<AvailableButtonAction *>(object)->action());
    }
    bool renamed = false;
    {
        QMutexLocker lock(&_assignedButtonActionsMutex);
        for (const auto &assigned : _assignedButtonActions) {
            if (assigned) {
                const QString current = _currentActionName(vehicle, assigned->action);
                renamed = renamed || current != assigned->action;
                assigned->action = current;
            }
            if (assigned && !names.contains(assigned->action)) {
                add(assigned->action);
                names.append(assigned->action);
            }
        }
    }
    _assignableActionTitles = names;
    emit assignableActionsChanged();
    if (renamed) {
        emit buttonActionsChanged();
    }
}

void Joystick::_executeButtonAction(const QString &action, ButtonEvent_t buttonEvent)
{
    if (!_pollingVehicle) {
        qCWarning(JoystickLog) << "Internal Error: No vehicle for joystick!";
        return;
    }
    if (!mayDriveVehicle()) {
        qCWarning(JoystickLog) << "Internal Error: Joystick not enabled for vehicle!";
        return;
    }
    if (action == buttonActionNone()) {
        return;
    }
    for (QObject *object : _assignableActions->objectList()) {
        auto *entry = qobject_cast<AvailableButtonAction *>(object);
        if (!entry || entry->action() != action) {
            continue;
        }
        AvailableButtonAction::Function function;
        const char *eventText = "Down";
        if (buttonEvent == ButtonEventUpTransition) {
            function = entry->releasedFunction();
            eventText = "Up";
        } else if (buttonEvent == ButtonEventRepeat) {
            function = entry->repeatFunction();
            eventText = "Repeat";
        } else {
            function = entry->pressedFunction();
        }
        if (function) {
            qCDebug(JoystickLog) << "Button Action:" << action << eventText;
            function();
            return;
        }
        break;
    }
    if (buttonEvent != ButtonEventDownTransition) {
        return;
    }
    const QString mode = _currentActionName(_pollingVehicle, action);
    if (_pollingVehicle->flightModes().contains(mode)) {
        qCDebug(JoystickLog) << "Button Action: Switching flight mode to" << mode;
        emit setFlightMode(mode);
        return;
    }
    emit unknownAction(action);
    // The call may end polling (a disarm that closes the vehicle): keep the vehicle pointer local.
    JoystickVehicle *vehicle = _pollingVehicle;
    if (_mavlinkActionLabelList().contains(action)) {
        qCDebug(JoystickLog) << "Button Action: Sending MAVLink action" << action;
        vehicle->sendMavlinkAction(action);
    }
}

#include "moc_Joystick.cpp"
