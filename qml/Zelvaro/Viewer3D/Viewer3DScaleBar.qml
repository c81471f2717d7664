import QtQuick

import Zelvaro
import Zelvaro.Controls

import "qrc:/qml/Zelvaro/FlightMap/FlightMapMath.js" as FlightMapMath

// The 3D view's scale, drawn as the 2D map's is: the round length nearest to what 100 pixels
// span at the orbit centre, in the user's units. One scene unit is 0.1 m.
Item {
    id: _root
    objectName: "viewer3DScaleBar"
    width: Math.max(_label.width, _leftTick.width + _centerLine.width + _rightTick.width)
    height: _label.height + _leftTick.height

    property var controller: null
    // Hide after a few seconds without a change in scale.
    property bool autoHide: false

    readonly property var _unitsSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.unitsSettings : null
    // Feet is the first horizontal distance unit.
    readonly property bool _feet: _unitsSettings ? _unitsSettings.horizontalDistanceUnits.rawValue === 0 : false

    property string text: "0 m"
    property real centerLineWidth: 0
    property real measuredMeters: 0

    visible: measuredMeters > 0 && opacity > 0

    function calculateScale() {
        const unitsPerPixel = controller && typeof controller.sceneUnitsPerPixel === "function"
                              ? Number(controller.sceneUnitsPerPixel()) : 0
        measuredMeters = isFinite(unitsPerPixel) && unitsPerPixel > 0 ? unitsPerPixel * 100 * 0.1 : 0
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
    onControllerChanged: calculateScale()
    Component.onCompleted: calculateScale()

    Connections {
        target: _root.controller
        ignoreUnknownSignals: true
        function onDistanceChanged() { _root.calculateScale() }
        function onViewportSizeChanged() { _root.calculateScale() }
        function onFieldOfViewChanged() { _root.calculateScale() }
    }

    Timer {
        id: _hideTimer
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

    ZVRLabel {
        id: _label
        objectName: "viewer3DScaleBar_label"
        anchors.right: parent.right
        font.bold: true
        horizontalAlignment: Text.AlignRight
        text: _root.text
    }

    Rectangle {
        id: _leftTick
        anchors.top: _label.bottom
        x: 0
        width: 2
        height: ScreenTools.defaultFontPixelHeight
        color: _label.color
    }

    Rectangle {
        id: _centerLine
        objectName: "viewer3DScaleBar_centerLine"
        anchors.left: _leftTick.right
        anchors.bottom: _leftTick.bottom
        anchors.bottomMargin: 2
        width: _root.centerLineWidth
        height: 2
        visible: width > 0
        color: _label.color
    }

    Rectangle {
        id: _rightTick
        anchors.top: _label.bottom
        anchors.left: _centerLine.right
        width: 2
        height: ScreenTools.defaultFontPixelHeight
        color: _label.color
    }
}
