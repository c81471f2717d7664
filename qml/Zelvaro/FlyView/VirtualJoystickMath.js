.pragma library

// Which pad drives which axis. Left-handed is the normal layout mirrored: the right pad is
// then the throttle and the left pad steers roll and pitch.
function axes(leftPad, rightPad, leftHanded) {
    const sticks = leftHanded ? { throttle: rightPad, steer: leftPad } : { throttle: leftPad, steer: rightPad }
    return {
        roll: sticks.steer.xAxis,
        pitch: sticks.steer.yAxis,
        yaw: sticks.throttle.xAxis,
        thrust: sticks.throttle.yAxis
    }
}

// Whether manual control may be sent at all: a vehicle fully connected, not over a
// high-latency link, which a 25 Hz stream would flood.
function maySend(vehicle) {
    return !!vehicle && vehicle.initialConnectComplete === true && vehicle.usingHighLatencyLink !== true
}
