import QtQuick

import Zelvaro
import Zelvaro.Controls

// Compass with the attitude around it, sized from the main window. The instrument faces
// come with the widget set; this keeps the size and the vehicle the views lay out with.
Item {
    id: _root
    width: (compassRadius + compassBorder + extraInset) * 2
    height: width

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

    Rectangle {
        anchors.centerIn: parent
        width: _root.compassRadius * 2
        height: width
        radius: width / 2
        color: Zelvaro.globalPalette ? Zelvaro.globalPalette.window : "black"
    }
}
