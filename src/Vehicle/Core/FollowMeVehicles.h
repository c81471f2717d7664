#pragma once

class FollowMe;

// Follow Me sits below the vehicles and the ground position: this gives it the vehicle
// manager's vehicles, their follow modes and firmware plugins, and the ground position.
namespace FollowMeVehicles {

void install(FollowMe *followMe);

} // namespace FollowMeVehicles
