import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Where to find help.
SettingsPage {
    id: _page

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Help")

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: qsTr("The user guide and the support forum are on the project's site:")
        }

        ZVRButton {
            text: "https://zelvaro.org/"
            onClicked: Qt.openUrlExternally("https://zelvaro.org/")
        }
    }
}
