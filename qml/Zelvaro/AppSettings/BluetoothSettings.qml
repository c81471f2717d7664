import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Settings of a Bluetooth link. This version has no Bluetooth links, and the page says so
// rather than offer choices that would do nothing.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    // The BluetoothConfiguration being edited.
    property var linkConfig: null

    function saveSettings() { }

    ZVRLabel {
        objectName: "bluetoothUnsupportedLabel"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Bluetooth links are not supported in this version. A Bluetooth link configuration is kept, but it cannot connect.")
    }
}
