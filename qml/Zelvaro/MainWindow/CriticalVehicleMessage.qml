import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// A vehicle's critical message, in a strip of its own under the toolbar: the page below moves
// down while it shows, so it never covers a control. It stays until the user acknowledges it,
// by a click on the message or on its close button.
Item {
    id: _root
    implicitHeight: shown ? _box.height + ScreenTools.defaultFontPixelHeight : 0
    visible: shown

    property alias message: _text.text
    property bool additionalErrors: false
    property bool shown: false

    // A click on the message: with further messages, the list of them is wanted.
    signal showAllRequested
    // The message is acknowledged (a click on it without further messages, or the close button).
    signal acknowledged

    function open() { shown = true }
    function close() { shown = false }

    Rectangle {
        id: _box
        objectName: "criticalVehicleMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: ScreenTools.defaultFontPixelHeight / 2
        width: parent.width * 0.55
        height: Math.max(_text.contentHeight, _closeButton.height) + ScreenTools.defaultFontPixelHeight * 2
        color: Zelvaro.globalPalette.alertBackground
        border.color: Zelvaro.globalPalette.alertBorder
        border.width: 2
        radius: ScreenTools.defaultFontPixelHeight / 2

        MouseArea {
            objectName: "criticalVehicleMessageArea"
            anchors.fill: parent
            onClicked: {
                const more = _root.additionalErrors
                _root.additionalErrors = false
                _root.close()
                if (more) {
                    _root.showAllRequested()
                } else {
                    _root.acknowledged()
                }
            }
        }

        ZVRLabel {
            id: _text
            objectName: "criticalVehicleMessageText"
            anchors.left: parent.left
            anchors.right: _closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: ScreenTools.defaultFontPixelWidth
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth
            wrapMode: Text.WordWrap
            // The text arrives escaped, so markup from a vehicle shows literally.
            textFormat: Text.RichText
            color: Zelvaro.globalPalette.alertText
        }

        // Closes without opening the list of messages; those not yet seen stay counted there.
        Rectangle {
            id: _closeButton
            objectName: "criticalVehicleMessageClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth
            width: ScreenTools.defaultFontPixelHeight * 1.5
            height: width
            radius: width / 2
            color: _closeArea.containsMouse ? Qt.darker(Zelvaro.globalPalette.alertBackground, 1.15) : "transparent"
            border.color: Zelvaro.globalPalette.alertText
            border.width: 1

            ZVRLabel {
                anchors.centerIn: parent
                text: "\u2715"
                color: Zelvaro.globalPalette.alertText
            }

            MouseArea {
                id: _closeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    const more = _root.additionalErrors
                    _root.additionalErrors = false
                    _root.close()
                    if (!more) {
                        _root.acknowledged()
                    }
                }
            }
        }

        component Tag: Rectangle {
            property alias text: _tagLabel.text
            width: _tagLabel.contentWidth + ScreenTools.defaultFontPixelWidth
            height: _tagLabel.contentHeight
            radius: ScreenTools.defaultFontPixelWidth / 2
            color: Zelvaro.globalPalette.alertBackground
            border.color: Zelvaro.globalPalette.alertText
            ZVRLabel {
                id: _tagLabel
                anchors.centerIn: parent
                font.pointSize: ScreenTools.smallFontPointSize
                color: Zelvaro.globalPalette.alertText
            }
        }

        Tag {
            objectName: "criticalVehicleMessageTag"
            anchors.horizontalCenter: parent.horizontalCenter
            y: -height / 2
            text: qsTr("Vehicle Error")
        }

        Tag {
            objectName: "criticalVehicleMessageMoreTag"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height - height / 2
            visible: _root.additionalErrors
            text: qsTr("Additional errors received")
        }
    }
}
