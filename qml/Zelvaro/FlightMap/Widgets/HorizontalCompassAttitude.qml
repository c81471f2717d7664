import QtQuick

import Zelvaro
import Zelvaro.Controls

// Attitude and compass side by side in a pill.
Rectangle {
    id: _root
    implicitWidth: Math.min((typeof mainWindow !== "undefined" && mainWindow ? mainWindow.width : 800) * 0.2,
                    ScreenTools.defaultFontPixelHeight * 15)
    implicitHeight: _outerRadius * 2
    radius: _outerRadius
    color: Zelvaro.globalPalette.window

    property real extraInset: 0
    property real extraValuesWidth: _outerRadius

    // From the implicit size, so a layout that sizes the pill does not feed back into it.
    readonly property real _margin: implicitWidth * 0.05 / 2
    readonly property real _gap: ScreenTools.defaultFontPixelHeight * 0.33
    // Margin, attitude, gap, compass, margin: the compass ends inside the pill.
    readonly property real _innerRadius: (implicitWidth - _margin * 2 - _gap) / 4
    readonly property real _outerRadius: _innerRadius + _margin
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    // Clicks stop here rather than reaching the map.
    MouseArea { anchors.fill: parent }

    ZVRAttitudeWidget {
        id: _attitude
        x: _root._margin
        anchors.verticalCenter: parent.verticalCenter
        size: _root._innerRadius * 2
        vehicle: _root._activeVehicle
    }
    ZVRCompassWidget {
        anchors.left: _attitude.right
        anchors.leftMargin: _root._gap
        anchors.verticalCenter: parent.verticalCenter
        size: _root._innerRadius * 2
        vehicle: _root._activeVehicle
    }
}
