import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// One offline tile set in a list: its name, size, tile count and whether it is complete.
Button {
    id: _root
    height: ScreenTools.defaultFontPixelHeight * 4
    autoExclusive: true
    checkable: true

    property var tileSet: null
    property var currentSet: null
    property bool complete: false
    property int tiles: 0
    property string size: ""

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    background: Rectangle {
        color: _root.checked ? _palette.buttonHighlight : _palette.button
        border.width: _palette.globalTheme === ZVRPalette.Light ? 1 : 0
        border.color: _palette.buttonBorder
    }

    contentItem: Item {
        ZVRLabel {
            id: _nameLabel
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.4
            text: _root.text
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: _root.checked ? _palette.buttonHighlightText : _palette.buttonText
        }

        Row {
            anchors.right: _arrow.left
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenTools.defaultFontPixelWidth
            width: parent.width * 0.4
            layoutDirection: Qt.RightToLeft

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: _sizeLabel.height / 2
                height: width
                radius: width / 2
                color: _root.complete ? "#31f55b" : "#fc5656"
                visible: _root.size !== ""
            }

            ZVRLabel {
                id: _sizeLabel
                objectName: "sizeLabel"
                text: _root.size + (_root.tiles > 0 ? " (" + _root.tiles + qsTr(" tiles)") : "")
                horizontalAlignment: Text.AlignRight
                color: _root.checked ? _palette.buttonHighlightText : _palette.buttonText
            }
        }

        ZVRColoredImage {
            id: _arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenTools.defaultFontPixelHeight
            height: width
            source: "/res/buttonRight.svg"
            color: _root.checked ? _palette.buttonHighlightText : _palette.buttonText
        }
    }
}
