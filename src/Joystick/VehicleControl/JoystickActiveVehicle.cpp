#include "JoystickActiveVehicle.h"

#include "BrantelModCorePlugin.h"
#include "JoystickManager.h"
#include "JoystickVehicleControl.h"
#include "MultiVehicleManager.h"
#include "ZVRCorePlugin.h"

JoystickActiveVehicle::JoystickActiveVehicle(JoystickManager *joysticks, MultiVehicleManager *vehicles, QObject *parent)
    : QObject(parent)
    , _joysticks(joysticks)
{
    joysticks->setActionSources(
        [] {
            ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
            return plugin ? plugin->extraJoystickButtonActions() : QList<QPair<QString, bool>>();
        },
        &JoystickVehicleControl::mavlinkActionLabels);
    connect(vehicles, &MultiVehicleManager::activeVehicleChanged, this, &JoystickActiveVehicle::_follow);
    if (Vehicle *active = vehicles->activeVehicle()) {
        _follow(active);
    }
}

JoystickActiveVehicle::~JoystickActiveVehicle()
{
    // Nothing follows the active vehicle any more: the joysticks must not keep flying it.
    if (_joysticks && _current) {
        _follow(nullptr);
    }
}

void JoystickActiveVehicle::_follow(Vehicle *vehicle)
{
    if (!_joysticks) {
        return;
    }
    JoystickVehicleControl *previous = _current;
    _current = vehicle ? new JoystickVehicleControl(vehicle, _joysticks) : nullptr;
    // The manager stops polling the previous one before it is deleted.
    _joysticks->_activeVehicleChanged(_current);
    delete previous;
}
