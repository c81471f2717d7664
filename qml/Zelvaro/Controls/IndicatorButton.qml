import QtQuick

import Zelvaro.Controls

ZVRButton {
    id: control

    property bool indicatorGreen: false

    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: ScreenTools.defaultFontPixelWidth / 3
        anchors.verticalCenter: parent.verticalCenter
        width: ScreenTools.defaultFontPixelHeight * 0.75
        height: width
        radius: width / 2
        color: "red"
        visible: control.enabled && !control.indicatorGreen
    }
}
