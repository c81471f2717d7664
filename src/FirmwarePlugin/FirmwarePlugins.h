#pragma once

// The built-in firmware plugins, ArduPilot and PX4, with the generic setup plugin.
class FirmwarePlugins
{
public:
    // Registers the ArduPilot and then the PX4 factory with the vehicle's plugin manager, and
    // the generic setup plugin for other firmware. Once at start, on the main thread before
    // the first vehicle (the application, and the tests that need real plugins); again is harmless.
    static void registerFactories();
};
