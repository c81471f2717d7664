import QtQuick

// A gamepad as SDL2 describes one: a power level but no percentage, no connection type.
QtObject {
    property string name: "Test Pad"
    property bool isGamepad: true
    property string gamepadType: ""
    property string connectionType: "Unknown"
    property int axisCount: 6
    property int buttonCount: 15
    property int ballCount: 0
    property int batteryPercent: -1
    property string powerState: ""
    property bool hasRumble: true
    property bool hasRumbleTriggers: false
    property bool hasLED: false
    property int playerIndex: 0
    property string deviceType: ""
    property int vendorId: 0x45e
    property int productId: 0x2ea
    property string serial: ""
    property int firmwareVersion: 0
    property string path: "/dev/input/event7"
    property string guid: "030000005e040000ea02000001050000"
    property bool isVirtual: false
    property int touchpads: 0
    property bool gyroscope: false
    property real gyroscopeRate: 0

    function touchpadCount() { return touchpads }
    function hasGyroscope() { return gyroscope }
    function hasAccelerometer() { return false }
    function hasMonoLED() { return false }
    function hasRGBLED() { return false }
    function hasPlayerLED() { return false }
    function hasHaptic() { return false }
    function hapticEffectsCount() { return 0 }
    function gyroscopeDataRate() { return gyroscopeRate }
    function accelerometerDataRate() { return 0 }
}
