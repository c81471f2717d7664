import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

ColumnLayout {
    spacing: 0

    property var map: null
    property string heightText: qsTr("30 ft")

    ZVRMapPalette { id: _mapPalette; lightColors: map ? !!map.isSatelliteMap : false }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        width: ScreenTools.defaultFontPixelWidth * 3
        height: 1
        color: _mapPalette.text
    }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        width: 1
        height: ScreenTools.defaultFontPixelWidth
        color: _mapPalette.text
    }
    ZVRMapLabel {
        Layout.alignment: Qt.AlignHCenter
        map: parent.map
        text: parent.heightText
    }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        width: 1
        height: ScreenTools.defaultFontPixelWidth
        color: _mapPalette.text
    }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        width: ScreenTools.defaultFontPixelWidth * 3
        height: 1
        color: _mapPalette.text
    }
}
