import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The client's state as a coloured dot and text, with the button that connects or disconnects.
ConnectionStatusRow {
    id: _root
    buttonObjectName: "ntripConnectButton"

    required property var ntripManager
    property bool canConnect: true

    readonly property int _status: ntripManager ? ntripManager.connectionStatus : NTRIPManager.Disconnected

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    statusColor: !ntripManager ? _palette.colorGrey
               : _status === NTRIPManager.Connected ? _palette.colorGreen
               : (_status === NTRIPManager.Connecting || _status === NTRIPManager.Reconnecting) ? _palette.colorOrange
               : _status === NTRIPManager.Error ? _palette.colorRed : _palette.colorGrey
    statusText: !ntripManager ? qsTr("Unavailable")
              : (ntripManager.statusMessage !== "" ? ntripManager.statusMessage : qsTr("Disconnected"))
    buttonText: !ntripManager ? ""
              : _status === NTRIPManager.Connected ? qsTr("Disconnect")
              : _status === NTRIPManager.Connecting ? qsTr("Connecting…")
              : _status === NTRIPManager.Reconnecting ? qsTr("Reconnecting…") : qsTr("Connect")
    buttonEnabled: ntripManager !== null && ntripManager !== undefined && _status !== NTRIPManager.Connecting && canConnect
}
