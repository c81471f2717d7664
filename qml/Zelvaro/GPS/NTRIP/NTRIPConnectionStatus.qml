import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// What the connection delivers: messages and their types, bytes in and to the vehicles,
// the GGA source, and the warnings and errors of the client.
GridLayout {
    id: _root
    columns: 2
    visible: _status !== NTRIPManager.Disconnected

    property var rtcmMavlink: null

    readonly property var _manager: Zelvaro.ntripManager ? Zelvaro.ntripManager : null
    readonly property var _ntrip: Zelvaro.settingsManager ? Zelvaro.settingsManager.ntripSettings : null
    readonly property var _stats: _manager ? _manager.connectionStats : null
    readonly property int _status: _manager ? _manager.connectionStatus : NTRIPManager.Disconnected
    readonly property bool _connected: _status === NTRIPManager.Connected
    readonly property real _dataUsageWarningBytes: 52428800
    readonly property string _notAvailable: "-.--"

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function formatBytes(n) {
        if (n < 1024) {
            return qsTr("%1 B").arg(Math.floor(n))
        }
        if (n < 1048576) {
            return qsTr("%1 KB").arg((n / 1024).toFixed(1))
        }
        return qsTr("%1 MB").arg((n / 1048576).toFixed(1))
    }

    function formatRate(n) {
        return n < 1024 ? qsTr("%1 B/s").arg(Math.floor(n)) : qsTr("%1 KB/s").arg((n / 1024).toFixed(1))
    }

    ZVRLabel {
        Layout.columnSpan: 2
        text: qsTr("Connected but no data received recently")
        color: _palette.colorOrange
        visible: _root._connected && _root._stats !== null && _root._stats.dataStale
    }
    ZVRLabel { text: qsTr("Mountpoint"); visible: _mountValue.visible }
    ZVRLabel {
        id: _mountValue
        objectName: "ntripMountpointValue"
        textFormat: Text.PlainText
        text: _root._ntrip ? _root._ntrip.ntripMountpoint.rawValue : ""
        visible: _root._connected && text !== ""
    }
    ZVRLabel { text: qsTr("Messages"); visible: _messagesValue.visible }
    ZVRLabel {
        id: _messagesValue
        objectName: "ntripMessagesValue"
        text: _root._stats ? _root._stats.messagesReceived : _root._notAvailable
        visible: _root._connected && _root._stats !== null && _root._stats.messagesReceived > 0
    }
    ZVRLabel { text: qsTr("Message Types"); visible: _typesFlow.visible }
    Flow {
        id: _typesFlow
        Layout.fillWidth: true
        spacing: ScreenTools.defaultFontPixelWidth
        visible: _root._connected && _root._stats !== null && _root._stats.messageCountsById.length > 0
        Repeater {
            model: _root._stats ? _root._stats.messageCountsById : []
            ZVRLabel {
                objectName: "ntripMessageType_" + modelData[0]
                text: qsTr("%1 × %2").arg(modelData[0] === 0 ? qsTr("unknown") : modelData[0]).arg(modelData[1])
            }
        }
    }
    ZVRLabel { text: qsTr("Data Received"); visible: _receivedValue.visible }
    ZVRLabel {
        id: _receivedValue
        objectName: "ntripDataReceivedValue"
        text: _root._stats ? _root.formatBytes(_root._stats.bytesReceived) + " (" + _root.formatRate(_root._stats.dataRateBytesPerSec) + ")"
                           : _root._notAvailable
        visible: _root._connected && _root._stats !== null && _root._stats.bytesReceived > 0
    }
    ZVRLabel {
        Layout.columnSpan: 2
        text: qsTr("Warning: Data usage: %1 — consider connection costs").arg(_root._stats ? _root.formatBytes(_root._stats.bytesReceived) : _root._notAvailable)
        color: _palette.warningText
        visible: _root._connected && _root._stats !== null && _root._stats.bytesReceived > _root._dataUsageWarningBytes
    }
    ZVRLabel { text: qsTr("To Vehicle"); visible: _toVehicleValue.visible }
    ZVRLabel {
        id: _toVehicleValue
        objectName: "ntripToVehicleValue"
        text: _root.rtcmMavlink ? _root.formatBytes(_root.rtcmMavlink.totalBytesSent) + " (" + qsTr("%1 KB/s").arg(_root.rtcmMavlink.bandwidthKBps.toFixed(1)) + ")"
                                : _root._notAvailable
        visible: _root._connected && _root.rtcmMavlink !== null && _root.rtcmMavlink.totalBytesSent > 0
    }
    ZVRLabel { text: qsTr("GGA Source"); visible: _ggaValue.visible }
    ZVRLabel {
        id: _ggaValue
        text: _root._manager && _root._manager.ggaSource !== "" ? qsTranslate("NTRIPGgaProvider", _root._manager.ggaSource) : ""
        visible: _root._connected && text !== ""
    }
    ZVRLabel {
        Layout.columnSpan: 2
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: _root._manager ? _root._manager.securityWarning : ""
        color: _palette.colorOrange
        visible: _root._connected && text !== ""
    }
    ZVRLabel {
        Layout.columnSpan: 2
        Layout.fillWidth: true
        objectName: "ntripErrorText"
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: _root._manager ? _root._manager.statusMessage : ""
        color: _palette.colorRed
        visible: _root._status === NTRIPManager.Error && text !== ""
    }
}
