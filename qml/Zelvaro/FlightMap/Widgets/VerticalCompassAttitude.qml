import QtQuick

import Zelvaro
import Zelvaro.Controls

// Attitude above compass in a tall pill.
Rectangle {
    id: _root
    implicitWidth: ScreenTools.defaultFontPixelHeight * 10
    implicitHeight: _outerRadius * 4
    radius: _outerRadius
    color: Zelvaro.globalPalette.window

    property real extraInset: 0
    property real extraValuesWidth: _outerRadius

    readonly property real _outerRadius: implicitWidth / 2
    readonly property real _margin: implicitWidth * 0.05 / 2
    readonly property real _innerRadius: _outerRadius - _margin
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    MouseArea { anchors.fill: parent }

    ZVRAttitudeWidget {
        id: _attitude
        y: _root._margin
        anchors.horizontalCenter: parent.horizontalCenter
        size: _root._innerRadius * 2
        vehicle: _root._activeVehicle
    }
    ZVRCompassWidget {
        anchors.top: _attitude.bottom
        anchors.topMargin: _root._margin * 2
        anchors.horizontalCenter: parent.horizontalCenter
        size: _root._innerRadius * 2
        vehicle: _root._activeVehicle
    }
}
