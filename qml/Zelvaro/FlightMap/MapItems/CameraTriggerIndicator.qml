import QtQuick

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// Where a photo was taken: a dark disc holding a small camera.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.width / 2
    anchorPoint.y: sourceItem.height / 2
    z: Zelvaro.zOrderMapItems

    sourceItem: Rectangle {
        id: _disc
        width: ScreenTools.defaultFontPixelHeight * 1.2
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.4)

        Rectangle {
            id: _body
            anchors.centerIn: parent
            anchors.verticalCenterOffset: height * 0.15
            width: _disc.width * 0.6
            height: width * 0.6
            radius: 4
            color: Zelvaro.globalPalette.window

            Rectangle {
                anchors.bottom: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width / 2
                height: parent.height * 0.3
                radius: 2
                color: Zelvaro.globalPalette.window
            }

            Rectangle {
                anchors.centerIn: parent
                width: parent.height * 0.9
                height: width
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: "black"
                opacity: 0.9
            }
        }
    }
}
