import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "LogViewerFormat.js" as Format

// The log's text messages with their times; the texts are the vehicle's and show as plain text.
ListView {
    id: _root
    objectName: "logViewerMessageList"
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    property var parser: null
    model: parser ? parser.messages : []

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    delegate: Rectangle {
        required property var modelData
        required property int index
        width: ListView.view.width
        height: _row.height + ScreenTools.defaultFontPixelHeight / 4
        color: index % 2 === 0 ? _palette.window : _palette.windowShade

        RowLayout {
            id: _row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                objectName: "logViewerMessageTime"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 24
                Layout.alignment: Qt.AlignTop
                text: Format.messageTime(_root.parser ? _root.parser.startTime : null, modelData.time)
                textFormat: Text.PlainText
            }
            ZVRLabel {
                objectName: "logViewerMessageText"
                Layout.fillWidth: true
                text: modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }
}
