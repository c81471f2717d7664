import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 3

    default property alias contentItem: _controlsColumn.data
    property string heading
    property string iconSource

    ZVRPalette { id: _palette }

    ZVRLabel {
        text: _root.heading
        font.pointSize: ScreenTools.largeFontPointSize
        visible: _root.heading !== ""
    }

    Rectangle {
        Layout.fillWidth: true
        implicitWidth: _row.implicitWidth + ScreenTools.defaultFontPixelHeight
        implicitHeight: _row.implicitHeight + ScreenTools.defaultFontPixelHeight
        color: _palette.windowShade
        radius: ScreenTools.defaultFontPixelHeight / 4

        RowLayout {
            id: _row
            anchors.fill: parent
            anchors.margins: ScreenTools.defaultFontPixelHeight / 2
            spacing: ScreenTools.defaultFontPixelWidth * 2

            ZVRColoredImage {
                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 3
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 1.5
                fillMode: Image.PreserveAspectFit
                source: _root.iconSource
                color: _palette.text
                visible: _root.iconSource !== ""
            }

            ColumnLayout {
                id: _controlsColumn
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelHeight / 2
            }
        }
    }
}
