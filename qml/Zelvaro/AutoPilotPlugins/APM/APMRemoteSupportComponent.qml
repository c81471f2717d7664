import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Forwards the vehicle's MAVLink traffic to a support host until the application restarts.
SetupPage {
    id: _remoteSupportPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            readonly property var _linkManager: Zelvaro.linkManager
            readonly property var _mavlinkSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.mavlinkSettings : null
            readonly property var _hostName: _mavlinkSettings ? _mavlinkSettings.forwardMavlinkAPMSupportHostName : null
            readonly property bool _forwarding: _linkManager !== null && _linkManager.mavlinkSupportForwardingEnabled

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Remote Support")

                ColumnLayout {
                    anchors.fill: parent

                    LabelledFactTextField {
                        objectName: "supportHostNameField"
                        Layout.fillWidth: true
                        label: qsTr("Host name:")
                        fact: _column._hostName
                        textFieldShowHelp: true
                        visible: _column._hostName !== null && _column._hostName.userVisible
                    }
                    ZVRButton {
                        objectName: "supportConnectButton"
                        text: qsTr("Connect")
                        enabled: _column._linkManager !== null && !_column._forwarding
                        onClicked: _column._linkManager.createMavlinkForwardingSupportLink()
                    }
                    ZVRLabel {
                        objectName: "supportForwardingText"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: qsTr("Forwarding traffic: Mavlink traffic will keep being forwarded until application restarts")
                        visible: _column._forwarding
                    }
                }
            }
        }
    }
}
