#pragma once

#include <QtCore/QList>

class FirmwarePluginFactory;

// The built-in firmware plugins, ArduPilot and PX4.
class FirmwarePlugins
{
public:
    // The ArduPilot and then the PX4 factory, made on first call, for the vehicle's plugin
    // manager: the application hands them over once at start, before the first vehicle, as
    // do the tests that need real plugins.
    static QList<FirmwarePluginFactory *> factories();
};
