import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// RTK corrections from an NTRIP caster.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _ntrip: _settingsManager ? _settingsManager.ntripSettings : null

    SettingsFactGroup {
        heading: qsTr("Connection")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripServerConnectEnabled"]
    }
    SettingsFactGroup {
        heading: qsTr("Server Settings")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripServerHostAddress", "ntripServerPort", "ntripUsername", "ntripPassword", "ntripMountpoint", "ntripUseTls", "ntripAllowSelfSignedCerts"]
    }
    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Mountpoint Browser")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 2
        readonly property int section: 2

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Browsing the caster's mountpoints is not available in this build. Enter the mountpoint above.")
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
        keys: ["rtcmUdpInputEnabled", "rtcmUdpInputPort", "rtcmUdpValidate"]
    }
}
