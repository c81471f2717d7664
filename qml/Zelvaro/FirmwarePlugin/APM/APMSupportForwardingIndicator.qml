import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Toolbar icon shown while MAVLink traffic is forwarded to ArduPilot's support server.
Item {
    id: _root
    width: visible ? height : 0
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 2
    visible: _linkManager ? _linkManager.mavlinkSupportForwardingEnabled === true : false

    property bool showIndicator: visible

    readonly property var _linkManager: Zelvaro.linkManager
    readonly property var _mavlinkSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.mavlinkSettings : null

    Image {
        anchors.fill: parent
        source: "qrc:/qmlimages/ForwardingSupportIconGreen.svg"
        fillMode: Image.PreserveAspectFit
        sourceSize.height: height
    }

    MouseArea {
        anchors.fill: parent
        onClicked: _popup.open()
    }

    Popup {
        id: _popup
        objectName: "supportForwardingPopup"
        y: _root.height

        contentItem: ToolIndicatorPage {
            contentComponent: Component {
                ColumnLayout {
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    ZVRLabel { text: qsTr("Mavlink traffic is being forwarded to a support server") }

                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Server name:")
                        labelText: _root._mavlinkSettings ? String(_root._mavlinkSettings.forwardMavlinkAPMSupportHostName.value) : ""
                    }
                }
            }
        }
    }
}
