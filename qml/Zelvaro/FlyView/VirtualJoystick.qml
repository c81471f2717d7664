import QtQuick

import Zelvaro
import Zelvaro.Controls

import "VirtualJoystickMath.js" as VirtualJoystickMath

// Two on-screen thumb pads sending manual control at 25 Hz. The throttle pad is the left one,
// or the right one in the left-handed layout; the other always re-centres.
Item {
    id: _root
    objectName: "virtualJoystick"

    property bool autoCenterThrottle: true
    property bool leftHandedMode: false
    property bool calibration: false
    property real uiTotalWidth: 0
    property real uiRealX: 0
    // Given by the host; the setting gates sending.
    property bool enabledBySetting: true

    readonly property bool stickActive: _leftPad.touchActive || _rightPad.touchActive
    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property bool _rover: !!_vehicle && _vehicle.rover === true
    readonly property var throttlePad: leftHandedMode ? _rightPad : _leftPad
    readonly property var steerPad: leftHandedMode ? _leftPad : _rightPad
    property real _throttleValue: autoCenterThrottle ? 0.5 : 1
    readonly property alias leftPad: _leftPad
    readonly property alias rightPad: _rightPad

    // Sends one tick; the timer calls it every 40 ms.
    function sendValues() {
        if (!enabledBySetting || !VirtualJoystickMath.maySend(_vehicle)) {
            return false
        }
        const values = VirtualJoystickMath.axes(_leftPad, _rightPad, leftHandedMode)
        _vehicle.virtualTabletJoystickValue(values.roll, values.pitch, values.yaw, values.thrust)
        _throttleValue = throttlePad.yAxis
        return true
    }

    function _recentreKeepingThrottle() {
        throttlePad.resize(_throttleValue)
        steerPad.resize(0)
    }

    onHeightChanged: _recentreKeepingThrottle()
    onWidthChanged: _recentreKeepingThrottle()
    onCalibrationChanged: {
        if (calibration) {
            _leftPad.yAxisReCentered()
            _rightPad.yAxisReCentered()
            _throttleValue = throttlePad.yAxis
        }
    }

    Timer {
        interval: 40
        running: _root.enabledBySetting && _root.visible
        repeat: true
        onTriggered: _root.sendValues()
    }

    JoystickThumbPad {
        id: _leftPad
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: parent.height
        height: parent.height
        yAxisPositiveRangeOnly: !_root.leftHandedMode && !_root._rover
        yAxisReCenter: _root.leftHandedMode || _root.autoCenterThrottle
        uiTotalWidth: _root.uiTotalWidth
        uiRealX: _root.uiRealX
    }

    JoystickThumbPad {
        id: _rightPad
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: parent.height
        height: parent.height
        yAxisPositiveRangeOnly: _root.leftHandedMode && !_root._rover
        yAxisReCenter: !_root.leftHandedMode || _root.autoCenterThrottle
        uiTotalWidth: _root.uiTotalWidth
        uiRealX: _root.uiRealX
    }
}
