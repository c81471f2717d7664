#include "FakeJoystick.h"

#include "JoystickSettings.h"
#include "SettingsManager.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>

bool FakeJoystick::waitCycles(int cycles, int timeoutMs)
{
    const int target = _updateCount.load() + cycles;
    return QTest::qWaitFor([&] { return _updateCount.load() >= target; }, timeoutMs);
}

namespace JoystickTestSupport {

bool initSettings()
{
    static QTemporaryDir dir;
    static const bool done = [] {
        if (!dir.isValid()) {
            return false;
        }
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        SettingsManager::instance()->init();
        return true;
    }();
    return done;
}

FakeDiscovery::FakeDiscovery()
{
    JoystickManager *manager = JoystickManager::instance();
    manager->setUseSdl(false);
    manager->setDiscovery([this](QMap<QString, Joystick *> &found) {
        if (_fails) {
            return false;
        }
        found = _joysticks;
        return true;
    });
}

FakeDiscovery::~FakeDiscovery()
{
    _joysticks.clear();
    _fails = false;
    JoystickManager::instance()->_checkForAddedOrRemovedJoysticks();
    JoystickManager::instance()->setDiscovery({});
}

void FakeDiscovery::setJoysticks(const QList<Joystick *> &joysticks)
{
    _joysticks.clear();
    for (Joystick *joystick : joysticks) {
        _joysticks.insert(joystick->name(), joystick);
    }
}

void FakeDiscovery::plug(const QList<Joystick *> &joysticks)
{
    setJoysticks(joysticks);
    JoystickManager::instance()->_checkForAddedOrRemovedJoysticks();
}

void calibrateFourAxes(Joystick *joystick)
{
    joystick->settings()->transmitterMode()->setRawValue(2);
    joystick->_setJoystickAxisForAxisFunction(Joystick::rollAxisFunction, 0);
    joystick->_setJoystickAxisForAxisFunction(Joystick::pitchAxisFunction, 1);
    joystick->_setJoystickAxisForAxisFunction(Joystick::yawAxisFunction, 2);
    joystick->_setJoystickAxisForAxisFunction(Joystick::throttleAxisFunction, 3);
    joystick->settings()->calibrated()->setRawValue(true);
    joystick->_saveFromCalibrationDataIntoSettings();
}

} // namespace JoystickTestSupport

#include "moc_FakeJoystick.cpp"
