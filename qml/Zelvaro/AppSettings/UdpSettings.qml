import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Settings of a UDP link. Every edit goes straight to the configuration being edited,
// so saving has nothing left to do.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    // The UDPConfiguration being edited.
    property var linkConfig: null

    // Why the port cannot be listened on (another link or program holds it); empty when it can.
    readonly property string portProblem: _root.linkConfig && Zelvaro.linkManager
                                          ? Zelvaro.linkManager.udpPortProblem(_root.linkConfig, _root.linkConfig.localPort)
                                          : ""

    // What keeps Ok from saving the link, shown over the greyed button.
    readonly property string saveRefusal: portProblem

    // False keeps the editor open: a taken port would take another link's vehicles or fail.
    function saveSettings() {
        return !_root.linkConfig || !Zelvaro.linkManager
               || Zelvaro.linkManager.udpPortProblem(_root.linkConfig, _root.linkConfig.localPort) === ""
    }

    ZVRPalette { id: _palette }

    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Note: For best performance, please disable AutoConnect to UDP devices on the Comm Links page.")
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel { text: qsTr("Port") }

        ZVRTextField {
            objectName: "udpPortField"
            numericValuesOnly: true
            text: _root.linkConfig ? String(_root.linkConfig.localPort) : ""
            validator: IntValidator { bottom: 0; top: 65535 }
            onTextChanged: {
                if (_root.linkConfig && acceptableInput) {
                    _root.linkConfig.localPort = parseInt(text, 10)
                }
            }
        }
    }

    ZVRLabel {
        objectName: "udpPortProblemLabel"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: text !== ""
        color: _palette.warningText
        text: _root.portProblem
    }

    ZVRLabel { text: qsTr("Server Addresses (optional)") }

    Repeater {
        model: _root.linkConfig ? _root.linkConfig.hostList : []

        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            required property string modelData

            ZVRLabel {
                Layout.fillWidth: true
                text: modelData
            }

            ZVRButton {
                objectName: "udpRemoveButton"
                text: qsTr("Remove")
                onClicked: _root.linkConfig.removeHost(modelData)
            }
        }
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRTextField {
            id: _hostField
            objectName: "udpHostField"
            Layout.fillWidth: true
            placeholderText: qsTr("Example: 127.0.0.1:14550 or localhost:14550")
        }

        ZVRButton {
            objectName: "udpAddServerButton"
            text: qsTr("Add Server")
            // A blank entry would add nothing.
            enabled: _root.linkConfig !== null && _hostField.text.trim() !== ""
            onClicked: {
                _root.linkConfig.addHost(_hostField.text)
                _hostField.text = ""
            }
        }
    }
}
