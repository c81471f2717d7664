import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Without a vehicle: connect one of the configured links, or configure links.
ToolIndicatorPage {
    id: _root
    showExpand: true
    contentComponent: _content
    expandedComponent: _expanded

    property var mainWindow
    property bool noLinks: true

    readonly property var _linkManager: Zelvaro.linkManager
    readonly property var _autoConnect: Zelvaro.settingsManager ? (Zelvaro.settingsManager.autoConnectSettings ?? null) : null

    Component.onCompleted: {
        if (mainWindow) mainWindow.suppressCriticalVehicleMessages = true
        const configurations = _linkManager && _linkManager.linkConfigurations ? _linkManager.linkConfigurations : null
        if (configurations) {
            for (let i = 0; i < configurations.count; i++) {
                const configuration = configurations.get(i)
                if (!configuration.dynamic && !configuration.autoConnect) {
                    noLinks = false
                    break
                }
            }
        }
    }
    Component.onDestruction: if (mainWindow) mainWindow.suppressCriticalVehicleMessages = false

    function _close() {
        if (mainWindow) mainWindow.closeIndicatorDrawer()
    }

    Component {
        id: _content

        SettingsGroupLayout {
            heading: qsTr("Select Link to Connect")

            ZVRLabel {
                text: qsTr("No Links Configured")
                visible: _root.noLinks
            }

            Repeater {
                model: _root._linkManager ? (_root._linkManager.linkConfigurations ?? null) : null

                ZVRButton {
                    required property var object
                    readonly property bool _connected: !!object.link
                    Layout.fillWidth: true
                    visible: !object.dynamic
                    enabled: !_connected
                    text: object.name + (_connected ? " (" + qsTr("Connected") + ")" : "")
                    onClicked: {
                        _root._linkManager.createConnectedLink(object)
                        _root._close()
                    }
                }
            }
        }
    }

    Component {
        id: _expanded

        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            SettingsGroupLayout {
                Layout.fillWidth: true
                LabelledButton {
                    Layout.fillWidth: true
                    label: qsTr("Communication Links")
                    buttonText: qsTr("Configure")
                    onClicked: {
                        if (_root.mainWindow) _root.mainWindow.showSettingsTool("Comm Links")
                        _root._close()
                    }
                }
            }

            SettingsGroupLayout {
                Layout.fillWidth: true
                heading: qsTr("AutoConnect")
                visible: !!_root._autoConnect && _root._autoConnect.userVisible === true

                Repeater {
                    model: _root._autoConnect ? [
                        { text: qsTr("Pixhawk"), fact: _root._autoConnect.autoConnectPixhawk },
                        { text: qsTr("SiK Radio"), fact: _root._autoConnect.autoConnectSiKRadio },
                        { text: qsTr("LibrePilot"), fact: _root._autoConnect.autoConnectLibrePilot },
                        { text: qsTr("UDP"), fact: _root._autoConnect.autoConnectUDP },
                        { text: qsTr("RTK"), fact: _root._autoConnect.autoConnectRTKGPS }
                    ].filter(entry => !!entry.fact) : []

                    FactCheckBoxSlider {
                        required property var modelData
                        Layout.fillWidth: true
                        text: modelData.text
                        fact: modelData.fact
                        visible: modelData.fact.userVisible
                    }
                }
            }
        }
    }
}
