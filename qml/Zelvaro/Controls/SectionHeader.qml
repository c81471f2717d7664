import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// A collapsible section heading; checked means expanded.
CheckBox {
    id: control
    focusPolicy: Qt.ClickFocus
    checked: true
    leftPadding: 0
    indicator: Item { }

    property color color: _palette.text
    property bool showSpacer: true
    property var buttonGroup: null

    onButtonGroupChanged: {
        if (buttonGroup) {
            buttonGroup.addButton(control)
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    contentItem: Column {
        spacing: 0

        Item {
            height: ScreenTools.defaultFontPixelWidth / 2
            width: 1
            visible: control.showSpacer
        }

        ZVRLabel {
            id: _label
            width: parent.width
            // A long heading wraps, clear of the arrow, rather than running past the edge.
            rightPadding: control.checked ? 0 : _arrow.width + ScreenTools.defaultFontPixelWidth / 2
            wrapMode: Text.WordWrap
            text: control.text
            color: control.color

            ZVRColoredImage {
                id: _arrow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenTools.defaultFontPixelHeight / 2
                height: width
                source: "/qmlimages/arrow-down.png"
                color: _palette.text
                visible: !control.checked
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: _palette.text
        }
    }
}
