#pragma once

// What a vehicle's service may know of its primary link, asked when it matters: the link
// itself stays with the vehicle.
struct VehicleLinkFacts
{
    bool present = false;     // the vehicle has a primary link
    bool connected = false;
    bool highLatency = false; // configured as high-latency (satellite and the like)
    bool replay = false;      // a telemetry log played back
};
