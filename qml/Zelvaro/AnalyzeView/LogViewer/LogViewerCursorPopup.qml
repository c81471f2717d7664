import QtQuick

import ZVR
import Zelvaro.Controls

// The cursor read-out: the time line, then one row per entry of `rows` ({ text, color, bold }).
// Texts come from the log and are shown as plain text.
Rectangle {
    id: _root
    property string timeText
    property var rows: []

    width: _column.width + ScreenTools.defaultFontPixelWidth * 2
    height: _column.height + ScreenTools.defaultFontPixelHeight / 2
    radius: ScreenTools.defaultBorderRadius
    color: Qt.rgba(_palette.window.r, _palette.window.g, _palette.window.b, 0.9)
    border.color: _palette.groupBorder
    border.width: 1

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Column {
        id: _column
        anchors.centerIn: parent

        ZVRLabel {
            objectName: "cursorPopupTime"
            text: _root.timeText
            textFormat: Text.PlainText
            font.bold: true
        }

        Repeater {
            model: _root.rows

            Row {
                spacing: ScreenTools.defaultFontPixelWidth / 2
                required property var modelData

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenTools.defaultFontPixelWidth
                    height: width
                    radius: width / 2
                    color: modelData.color ? modelData.color : "transparent"
                }
                ZVRLabel {
                    objectName: "cursorPopupRow"
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.bold: !!modelData.bold
                }
            }
        }
    }
}
