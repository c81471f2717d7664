import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Links to vehicles, the NMEA GPS device and automatic connection.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _autoConnect: _settingsManager ? _settingsManager.autoConnectSettings : null
    readonly property var _linkManager: Zelvaro.linkManager ? Zelvaro.linkManager : null
    readonly property var _linkConfigurations: _linkManager ? _linkManager.linkConfigurations : null
    readonly property int _savedLinkCount: {
        if (!_linkConfigurations) {
            return 0
        }
        let count = 0
        for (let i = 0; i < _linkConfigurations.count; i++) {
            const config = _linkConfigurations.get(i)
            if (config && !config.dynamic) {
                count++
            }
        }
        return count
    }

    function _confirmDelete(config) {
        if (!config) {
            return
        }
        Zelvaro.showMessageDialog(_page, qsTr("Delete Link"),
                                  qsTr("Are you sure you want to delete '%1'?").arg(config.name),
                                  Dialog.Ok | Dialog.Cancel,
                                  function() {
                                      // The configuration, or this page, may have gone while the question was open.
                                      if (config && Zelvaro.linkManager) {
                                          Zelvaro.linkManager.removeConfiguration(config)
                                      }
                                  })
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Link Management")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0
        readonly property int section: 0

        // Dynamic configurations (automatic and forwarding links) are the manager's own.
        Repeater {
            model: _page._linkConfigurations

            RowLayout {
                id: _linkRow
                objectName: "linkRow"
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                visible: !!object && !object.dynamic

                required property var object

                // The name whole (on more lines where needed) with its state under it: beside
                // the long Ukrainian buttons a name on one line kept only its first letters.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    ZVRLabel {
                        objectName: "linkNameLabel"
                        Layout.fillWidth: true
                        text: _linkRow.object ? _linkRow.object.name : ""
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }

                    ZVRLabel {
                        objectName: "linkStatusLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: !_linkRow.object ? "" : _linkRow.object.link ? qsTr("Connected")
                                                    : _linkRow.object.linkActive ? qsTr("Waiting to reconnect")
                                                    : qsTr("Not connected")
                    }
                }

                ZVRButton {
                    objectName: "linkConnectButton"
                    text: qsTr("Connect")
                    visible: !!_linkRow.object && !_linkRow.object.linkActive
                    onClicked: _page._linkManager.createConnectedLink(_linkRow.object)
                }

                ZVRButton {
                    objectName: "linkDisconnectButton"
                    text: qsTr("Disconnect")
                    visible: !!_linkRow.object && _linkRow.object.linkActive
                    // Also stops a pending automatic reconnection when there is no live link.
                    onClicked: _page._linkManager.disconnectLinkConfiguration(_linkRow.object)
                }

                ZVRButton {
                    objectName: "linkEditButton"
                    text: qsTr("Edit")
                    onClicked: _editorFactory.open({ originalConfig: _linkRow.object })
                }

                ZVRButton {
                    objectName: "linkDeleteButton"
                    text: qsTr("Delete")
                    onClicked: _page._confirmDelete(_linkRow.object)
                }
            }
        }

        ZVRLabel {
            objectName: "noLinksLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _page._savedLinkCount === 0
            text: qsTr("No links configured.")
        }

        ZVRButton {
            objectName: "linkAddButton"
            text: qsTr("Add")
            enabled: !!_page._linkManager
            onClicked: _editorFactory.open()
        }
    }

    ZVRPopupDialogFactory {
        id: _editorFactory
        dialogComponent: _editorComponent
    }

    Component {
        id: _editorComponent

        ZVRPopupDialog {
            property alias originalConfig: _editor.originalConfig

            title: _editor.originalConfig ? qsTr("Edit Link") : qsTr("Add Link")
            buttons: Dialog.Ok | Dialog.Cancel
            acceptButtonEnabled: _editor.acceptable
            acceptRefusedReason: _editor.refusal
            // A video source the link would not keep leaves the dialog open with the reason.
            onAccepted: preventClose = !_editor.accept()
            onRejected: _editor.cancel()

            LinkEditor { id: _editor }
        }
    }

    NmeaGpsSettings {
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _page._autoConnect
    }

    SettingsFactGroup {
        heading: qsTr("AutoConnect")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _autoConnect
        keys: ["autoConnectUDP", "autoConnectPixhawk", "autoConnectSiKRadio", "autoConnectRTKGPS", "autoConnectLibrePilot", "autoConnectZeroConf", "udpListenPort", "udpTargetHostIP", "udpTargetHostPort"]
    }
}
