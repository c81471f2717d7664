import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Settings of a TCP link. The fields are written to the configuration when the editor saves.
GridLayout {
    id: _root
    columns: 2
    columnSpacing: ScreenTools.defaultFontPixelWidth
    rowSpacing: ScreenTools.defaultFontPixelHeight / 2

    // The TCPConfiguration being edited.
    property var linkConfig: null

    function saveSettings() {
        if (!linkConfig) {
            return
        }
        linkConfig.host = _hostField.text.trim()
        // A port that is empty or out of range keeps the configured one.
        if (_portField.acceptableInput) {
            linkConfig.port = parseInt(_portField.text, 10)
        }
    }

    ZVRLabel { text: qsTr("Server Address") }

    ZVRTextField {
        id: _hostField
        objectName: "tcpHostField"
        Layout.fillWidth: true
        text: _root.linkConfig ? _root.linkConfig.host : ""
        placeholderText: qsTr("Example: localhost or 127.0.0.1")
        validator: RegularExpressionValidator { regularExpression: /^[a-zA-Z0-9\.\-:\[\]]+$/ }
    }

    ZVRLabel { text: qsTr("Port") }

    ZVRTextField {
        id: _portField
        objectName: "tcpPortField"
        numericValuesOnly: true
        text: _root.linkConfig ? String(_root.linkConfig.port) : ""
        placeholderText: qsTr("5760")
        validator: IntValidator { bottom: 1; top: 65535 }
    }

    ZVRLabel {
        Layout.columnSpan: 2
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pointSize: ScreenTools.smallFontPointSize
        text: qsTr("Enter an IP address or a host name.")
    }
}
