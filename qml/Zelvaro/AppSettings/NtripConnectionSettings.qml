import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.GPS.NTRIP

// The NTRIP page's "Connection" section: the client's state with its connect button, and
// what the connection delivers.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    heading: qsTr("Connection")
    visible: (sectionFilter === -1 || sectionFilter === section) && _ntrip !== null && _ntrip.userVisible

    readonly property int section: 0
    property int sectionFilter: -1

    readonly property var _manager: Zelvaro.ntripManager ? Zelvaro.ntripManager : null
    readonly property var _ntrip: Zelvaro.settingsManager ? Zelvaro.settingsManager.ntripSettings : null
    readonly property bool _connectEnabled: _ntrip ? _ntrip.ntripServerConnectEnabled.rawValue : false

    NTRIPConnectionStatusRow {
        Layout.fillWidth: true
        objectName: "ntripConnectionStatusRow"
        ntripManager: _root._manager
        canConnect: _root._ntrip !== null && (_root._connectEnabled || _root._ntrip.ntripServerHostAddress.rawValue !== "")
        // The manager follows the setting; clearing it is the way to disconnect.
        onClicked: _root._ntrip.ntripServerConnectEnabled.rawValue = !_root._connectEnabled
    }

    NTRIPConnectionStatus {
        Layout.fillWidth: true
        objectName: "ntripConnectionStatus"
        rtcmMavlink: _root._manager ? _root._manager.rtcmMavlink : null
    }
}
