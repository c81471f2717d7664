import QtQuick

import Zelvaro
import Zelvaro.Controls

// Compass with the roll arc above it and the pitch arc at its side, sized from the main window.
Item {
    id: _root
    implicitWidth: (compassRadius + compassBorder + extraInset) * 2
    implicitHeight: implicitWidth

    property real attitudeSize: ScreenTools.defaultFontPixelHeight * 0.75
    property real attitudeSpacing: ScreenTools.defaultFontPixelHeight * 0.25
    property real extraInset: attitudeSize + attitudeSpacing
    property real extraValuesWidth: compassRadius
    property real defaultCompassRadius: (typeof mainWindow !== "undefined" && mainWindow ? mainWindow.width : 800) * 0.15 / 2
    property real maxCompassRadius: ScreenTools.defaultFontPixelHeight * 3.5
    property real compassRadius: Math.min(defaultCompassRadius, maxCompassRadius)
    property real compassBorder: ScreenTools.defaultFontPixelHeight / 2
    property var vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    property bool usedByMultipleVehicleList: false

    IntegratedAttitudeIndicator {
        objectName: "rollArc"
        anchors.centerIn: parent
        compassRadius: _root.compassRadius
        attitudeSize: _root.attitudeSize
        attitudeSpacing: _root.attitudeSpacing
        attitudeAngleDegrees: _root.vehicle && _root.vehicle.roll ? Number(_root.vehicle.roll.rawValue) || 0 : 0
    }

    IntegratedAttitudeIndicator {
        objectName: "pitchArc"
        anchors.centerIn: parent
        rotation: 90
        compassRadius: _root.compassRadius
        attitudeSize: _root.attitudeSize
        attitudeSpacing: _root.attitudeSpacing
        attitudeAngleDegrees: _root.vehicle && _root.vehicle.pitch ? Number(_root.vehicle.pitch.rawValue) || 0 : 0
    }

    Rectangle {
        anchors.centerIn: parent
        width: _root.compassRadius * 2
        height: width
        radius: width / 2
        color: Zelvaro.globalPalette.window

        ZVRCompassWidget {
            anchors.centerIn: parent
            size: _root.compassRadius * 2 - _root.compassBorder
            vehicle: _root.vehicle
            usedByMultipleVehicleList: _root.usedByMultipleVehicleList
        }
    }
}
