#pragma once

// The process-wide hooks by which code that cannot include the vehicle reaches it: the plan
// transfer managers below it (home position, whether the mission is being flown) and the
// firmware plugins' default objects (autotune, sends on the primary link). Installed once,
// by the first vehicle made.
class VehicleHostHooks
{
public:
    static void install();
};
