import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// RTK corrections from an NTRIP caster: the connection and its figures, the caster and
// its mountpoints, and the GGA, filter and UDP options.
SettingsPage {
    id: _page
    objectName: "settingsPage_NTRIPRTK"

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _ntrip: _settingsManager ? _settingsManager.ntripSettings : null
    readonly property var _manager: Zelvaro.ntripManager ? Zelvaro.ntripManager : null
    readonly property var _stats: _manager ? _manager.connectionStats : null
    readonly property var _rtcm: _manager ? _manager.rtcmMavlink : null
    readonly property var _tables: _manager ? _manager.sourceTableController : null
    readonly property bool _connectEnabled: _ntrip ? _ntrip.ntripServerConnectEnabled.rawValue : false
    readonly property int _status: _manager ? _manager.connectionStatus : NTRIPManager.Disconnected
    readonly property bool _connected: _status === NTRIPManager.Connected

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function _bytes(n) {
        if (n < 1024) {
            return Math.floor(n) + " B"
        }
        if (n < 1048576) {
            return (n / 1024).toFixed(1) + " KB"
        }
        return (n / 1048576).toFixed(1) + " MB"
    }

    function _rate(n) {
        return n < 1024 ? Math.floor(n) + " B/s" : (n / 1024).toFixed(1) + " KB/s"
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Connection")
        visible: (_page.sectionFilter === -1 || _page.sectionFilter === 0) && _ntrip !== null && _ntrip.userVisible
        readonly property int section: 0

        ConnectionStatusRow {
            Layout.fillWidth: true
            objectName: "ntripConnectionStatusRow"
            buttonObjectName: "ntripConnectButton"
            statusColor: !_page._manager ? _palette.colorGrey
                       : _page._status === NTRIPManager.Connected ? _palette.colorGreen
                       : (_page._status === NTRIPManager.Connecting || _page._status === NTRIPManager.Reconnecting) ? _palette.colorOrange
                       : _page._status === NTRIPManager.Error ? _palette.colorRed : _palette.colorGrey
            statusText: !_page._manager ? qsTr("Unavailable")
                      : (_page._manager.statusMessage !== "" ? _page._manager.statusMessage : qsTr("Disconnected"))
            buttonText: !_page._manager ? ""
                      : _page._status === NTRIPManager.Connected ? qsTr("Disconnect")
                      : _page._status === NTRIPManager.Connecting ? qsTr("Connecting…")
                      : _page._status === NTRIPManager.Reconnecting ? qsTr("Reconnecting…") : qsTr("Connect")
            buttonEnabled: _page._manager !== null && _page._ntrip !== null && _page._status !== NTRIPManager.Connecting
                           && (_page._connectEnabled || _page._ntrip.ntripServerHostAddress.rawValue !== "")
            onClicked: _page._ntrip.ntripServerConnectEnabled.rawValue = !_page._connectEnabled
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            visible: _page._status !== NTRIPManager.Disconnected

            ZVRLabel {
                Layout.columnSpan: 2
                text: qsTr("Connected but no data received recently")
                color: _palette.colorOrange
                visible: _page._connected && _page._stats !== null && _page._stats.dataStale
            }
            ZVRLabel { text: qsTr("Mountpoint"); visible: _mountValue.visible }
            ZVRLabel {
                id: _mountValue
                text: _page._ntrip ? _page._ntrip.ntripMountpoint.rawValue : ""
                visible: _page._connected && text !== ""
            }
            ZVRLabel { text: qsTr("Messages"); visible: _messagesValue.visible }
            ZVRLabel {
                id: _messagesValue
                objectName: "ntripMessagesValue"
                text: _page._stats ? _page._stats.messagesReceived : ""
                visible: _page._connected && _page._stats !== null && _page._stats.messagesReceived > 0
            }
            ZVRLabel { text: qsTr("Message Types"); visible: _typesFlow.visible }
            Flow {
                id: _typesFlow
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                visible: _page._connected && _page._stats !== null && _page._stats.messageCountsById.length > 0
                Repeater {
                    model: _page._stats ? _page._stats.messageCountsById : []
                    ZVRLabel {
                        text: qsTr("%1 × %2").arg(modelData[0] === 0 ? qsTr("unknown") : modelData[0]).arg(modelData[1])
                    }
                }
            }
            ZVRLabel { text: qsTr("Data Received"); visible: _receivedValue.visible }
            ZVRLabel {
                id: _receivedValue
                objectName: "ntripDataReceivedValue"
                text: _page._stats ? _page._bytes(_page._stats.bytesReceived) + " (" + _page._rate(_page._stats.dataRateBytesPerSec) + ")" : ""
                visible: _page._connected && _page._stats !== null && _page._stats.bytesReceived > 0
            }
            ZVRLabel {
                Layout.columnSpan: 2
                text: qsTr("Warning: Data usage: %1 — consider connection costs").arg(_page._stats ? _page._bytes(_page._stats.bytesReceived) : "")
                color: _palette.warningText
                visible: _page._connected && _page._stats !== null && _page._stats.bytesReceived > 52428800
            }
            ZVRLabel { text: qsTr("To Vehicle"); visible: _toVehicleValue.visible }
            ZVRLabel {
                id: _toVehicleValue
                objectName: "ntripToVehicleValue"
                text: _page._rtcm ? _page._bytes(_page._rtcm.totalBytesSent) + " (" + _page._rtcm.bandwidthKBps.toFixed(1) + " KB/s)" : ""
                visible: _page._connected && _page._rtcm !== null && _page._rtcm.totalBytesSent > 0
            }
            ZVRLabel { text: qsTr("GGA Source"); visible: _ggaValue.visible }
            ZVRLabel {
                id: _ggaValue
                text: _page._manager ? _page._manager.ggaSource : ""
                visible: _page._connected && text !== ""
            }
            ZVRLabel {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: _page._manager ? _page._manager.securityWarning : ""
                color: _palette.colorOrange
                visible: _page._connected && text !== ""
            }
            ZVRLabel {
                Layout.columnSpan: 2
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: _page._manager ? _page._manager.statusMessage : ""
                color: _palette.colorRed
                visible: _page._status === NTRIPManager.Error && text !== ""
            }
        }
    }

    SettingsFactGroup {
        heading: qsTr("Server Settings")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        enabled: !_page._connectEnabled
        keys: ["ntripServerHostAddress", "ntripServerPort", "ntripUsername", "ntripPassword", "ntripUseTls", "ntripAllowSelfSignedCerts"]
    }

    SettingsGroupLayout {
        id: _browser
        Layout.fillWidth: true
        heading: qsTr("Mountpoint Browser")
        visible: (_page.sectionFilter === -1 || _page.sectionFilter === 2) && _ntrip !== null && _ntrip.ntripMountpoint.userVisible
        readonly property int section: 2
        readonly property bool _fetching: _page._tables !== null && _page._tables.fetchStatus === NTRIPSourceTableController.InProgress

        RowLayout {
            Layout.fillWidth: true
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: _page._ntrip ? _page._ntrip.ntripMountpoint.shortDescription : ""
            }
            FactTextField {
                objectName: "ntripMountpointField"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
                fact: _page._ntrip ? _page._ntrip.ntripMountpoint : null
                enabled: !_page._connectEnabled
            }
            ZVRButton {
                objectName: "ntripBrowseButton"
                text: qsTr("Browse")
                enabled: !_page._connectEnabled && _page._ntrip.ntripServerHostAddress.rawValue !== "" && !_browser._fetching
                onClicked: _page._manager.fetchMountpoints()
            }
        }
        ZVRLabel {
            text: qsTr("Fetching mountpoints…")
            color: _palette.colorOrange
            visible: _browser._fetching
        }
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: _palette.colorRed
            text: _page._tables ? _page._tables.fetchError : ""
            visible: _page._tables !== null && _page._tables.fetchStatus === NTRIPSourceTableController.Error
        }
        ListView {
            id: _mountpoints
            objectName: "ntripMountpointList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, ScreenTools.defaultFontPixelHeight * 20)
            clip: true
            model: _page._tables ? _page._tables.mountpointModel : null
            visible: count > 0
            readonly property string selectedMountpoint: _page._ntrip ? _page._ntrip.ntripMountpoint.rawValue : ""

            delegate: Rectangle {
                width: _mountpoints.width
                height: _row.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
                readonly property bool _selected: model.mountpoint === _mountpoints.selectedMountpoint
                color: _selected ? _palette.buttonHighlight : (index % 2 ? _palette.windowShade : _palette.windowShadeDark)

                RowLayout {
                    id: _row
                    anchors.fill: parent
                    anchors.margins: ScreenTools.defaultFontPixelWidth / 2
                    ColumnLayout {
                        Layout.fillWidth: true
                        ZVRLabel {
                            font.bold: true
                            textFormat: Text.PlainText
                            text: model.mountpoint + (_selected ? " " + qsTr("(selected)") : "")
                            color: _selected ? _palette.buttonHighlightText : _palette.text
                        }
                        ZVRLabel {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            font.pointSize: ScreenTools.smallFontPointSize
                            color: _selected ? _palette.buttonHighlightText : _palette.text
                            text: {
                                const parts = []
                                for (const value of [model.format, model.navSystem, model.country]) {
                                    if (value !== "") {
                                        parts.push(value)
                                    }
                                }
                                if (model.bitrate > 0) {
                                    parts.push(model.bitrate + " bps")
                                }
                                if (model.distanceKm >= 0) {
                                    parts.push(model.distanceKm.toFixed(1) + " km")
                                }
                                return parts.join(" · ")
                            }
                        }
                    }
                    ZVRButton {
                        objectName: "ntripSelect_" + model.mountpoint
                        text: _selected ? qsTr("Selected") : qsTr("Select")
                        enabled: !_selected
                        onClicked: _page._manager.selectMountpoint(model.mountpoint)
                    }
                }
            }
        }
    }

    SettingsFactGroup {
        heading: qsTr("GGA Position Reporting")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripGgaPositionSource", "ntripGgaIntervalSec"]
    }
    SettingsFactGroup {
        heading: qsTr("Options")
        section: 4
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripWhitelist"]
    }
    SettingsFactGroup {
        heading: qsTr("UDP Forwarding")
        section: 5
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripUdpForwardEnabled", "ntripUdpTargetAddress", "ntripUdpTargetPort"]
    }
    SettingsFactGroup {
        heading: qsTr("UDP RTCM Input")
        section: 6
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["rtcmUdpInputEnabled", "rtcmUdpInputPort", "rtcmUdpValidate", "rtcmUdpInputSender"]
    }
}
