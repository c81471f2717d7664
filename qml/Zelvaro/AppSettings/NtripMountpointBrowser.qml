import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls
import Zelvaro.GPS.NTRIP

// The NTRIP page's mountpoint: typed, or picked from the caster's source table.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    heading: qsTr("Mountpoint Browser")
    visible: (sectionFilter === -1 || sectionFilter === section) && _ntrip !== null && _ntrip.ntripMountpoint.userVisible

    readonly property int section: 2
    property int sectionFilter: -1

    readonly property var _manager: Zelvaro.ntripManager ? Zelvaro.ntripManager : null
    readonly property var _ntrip: Zelvaro.settingsManager ? Zelvaro.settingsManager.ntripSettings : null
    readonly property var _tables: _manager ? _manager.sourceTableController : null
    readonly property bool _connectEnabled: _ntrip !== null && _ntrip.ntripServerConnectEnabled.rawValue
    readonly property bool _fetching: _tables !== null && _tables.fetchStatus === NTRIPSourceTableController.InProgress

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    RowLayout {
        Layout.fillWidth: true
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root._ntrip ? _root._ntrip.ntripMountpoint.shortDescription : ""
        }
        FactTextField {
            objectName: "ntripMountpointField"
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
            fact: _root._ntrip ? _root._ntrip.ntripMountpoint : null
            enabled: !_root._connectEnabled
        }
        ZVRButton {
            objectName: "ntripBrowseButton"
            text: qsTr("Browse")
            enabled: _root._manager !== null && !_root._connectEnabled && _root._ntrip.ntripServerHostAddress.rawValue !== ""
                     && !_root._fetching
            onClicked: _root._manager.fetchMountpoints()
        }
    }
    ZVRLabel {
        text: qsTr("Fetching mountpoints…")
        color: _palette.colorOrange
        visible: _root._fetching
    }
    ZVRLabel {
        Layout.fillWidth: true
        objectName: "ntripFetchErrorText"
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: _palette.colorRed
        text: _root._tables ? _root._tables.fetchError : ""
        visible: _root._tables !== null && _root._tables.fetchStatus === NTRIPSourceTableController.Error
    }
    NTRIPMountpointList {
        objectName: "ntripMountpointList"
        model: _root._tables ? _root._tables.mountpointModel : null
        visible: count > 0
        selectedMountpoint: _root._ntrip ? _root._ntrip.ntripMountpoint.rawValue : ""
        onMountpointSelected: (mountpoint) => _root._manager.selectMountpoint(mountpoint)
    }
}
