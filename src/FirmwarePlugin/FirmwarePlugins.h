#pragma once

// The built-in firmware plugins, ArduPilot and PX4.
class FirmwarePlugins
{
public:
    // Registers the ArduPilot and then the PX4 factory with the vehicle's plugin manager. Once
    // at start, on the main thread before the first vehicle (the application, and the tests
    // that need real plugins); again is harmless.
    static void registerFactories();
};
