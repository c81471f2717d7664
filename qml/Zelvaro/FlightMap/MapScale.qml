import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlightMapMath.js" as FlightMapMath

// Distance scale of a map in the user's units: a label over a bar that spans the chosen length.
Item {
    id: _root
    width: Math.max(_label.width, _leftTick.width + _centerLine.width + _rightTick.width)
    height: _label.height + _leftTick.height

    property var mapControl: null
    property bool autoHide: false

    readonly property var _unitsSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.unitsSettings : null
    // Feet is the first horizontal distance unit.
    readonly property bool _feet: _unitsSettings ? _unitsSettings.horizontalDistanceUnits.rawValue === 0 : false
    readonly property color _color: mapControl && mapControl.isSatelliteMap ? "white" : "black"

    property string text: "0 m"
    property real centerLineWidth: 0
    property real measuredMeters: 0

    function calculateScale() {
        if (!mapControl) {
            return
        }
        const from = mapControl.toCoordinate(Qt.point(0, y), false)
        const to = mapControl.toCoordinate(Qt.point(100, y), false)
        measuredMeters = from.isValid && to.isValid ? Math.round(from.distanceTo(to)) : 0
        const scale = FlightMapMath.scaleFor(measuredMeters, _feet)
        text = scale.label
        centerLineWidth = Math.max(0, scale.barWidth)
        if (autoHide) {
            opacity = 1
            _fade.stop()
            _hideTimer.restart()
        }
    }

    on_FeetChanged: calculateScale()
    Component.onCompleted: calculateScale()

    Connections {
        target: _root.mapControl
        function onWidthChanged() { _root.calculateScale() }
        function onHeightChanged() { _root.calculateScale() }
        function onZoomLevelChanged() { _root.calculateScale() }
    }

    Timer {
        id: _hideTimer
        objectName: "mapScale_hideTimer"
        interval: 3000
        onTriggered: _fade.start()
    }

    NumberAnimation {
        id: _fade
        target: _root
        property: "opacity"
        from: 1
        to: 0
        duration: 500
    }

    ZVRMapLabel {
        id: _label
        objectName: "mapScale_label"
        anchors.right: parent.right
        map: _root.mapControl
        font.bold: true
        horizontalAlignment: Text.AlignRight
        color: _root._color
        text: _root.text
    }

    Rectangle {
        id: _leftTick
        anchors.top: _label.bottom
        x: 0
        width: 2
        height: ScreenTools.defaultFontPixelHeight
        color: _root._color
    }

    Rectangle {
        id: _centerLine
        objectName: "mapScale_centerLine"
        anchors.left: _leftTick.right
        anchors.bottom: _leftTick.bottom
        anchors.bottomMargin: 2
        width: _root.centerLineWidth
        height: 2
        visible: width > 0
        color: _root._color
    }

    Rectangle {
        id: _rightTick
        anchors.top: _label.bottom
        anchors.left: _centerLine.right
        width: 2
        height: ScreenTools.defaultFontPixelHeight
        color: _root._color
    }
}
