import QtQuick

import Zelvaro.AutoPilotPlugins.Common

// The motor test with ArduPilot's lettered motors.
MotorComponent {
    letterIndices: true
}
