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

    NtripConnectionSettings { sectionFilter: _page.sectionFilter }
    NtripServerSettings { sectionFilter: _page.sectionFilter }
    NtripMountpointBrowser { sectionFilter: _page.sectionFilter }

    SettingsFactGroup {
        objectName: "settingsGroup_GGAPositionReporting"
        heading: qsTr("GGA Position Reporting")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripGgaPositionSource", "ntripGgaIntervalSec"]
    }
    SettingsFactGroup {
        objectName: "settingsGroup_Options"
        heading: qsTr("Options")
        section: 4
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripWhitelist"]
        placeholders: ({ ntripWhitelist: qsTr("e.g. 1005,1077,1087") })
    }
    SettingsFactGroup {
        objectName: "settingsGroup_UDPForwarding"
        heading: qsTr("UDP Forwarding")
        section: 5
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["ntripUdpForwardEnabled", "ntripUdpTargetAddress", "ntripUdpTargetPort"]
        enabledWhen: ({ ntripUdpTargetAddress: "ntripUdpForwardEnabled", ntripUdpTargetPort: "ntripUdpForwardEnabled" })
    }
    SettingsFactGroup {
        objectName: "settingsGroup_UDPRTCMInput"
        heading: qsTr("UDP RTCM Input")
        section: 6
        sectionFilter: _page.sectionFilter
        settingsGroup: _ntrip
        keys: ["rtcmUdpInputEnabled", "rtcmUdpInputPort", "rtcmUdpValidate", "rtcmUdpInputSender"]
        enabledWhen: ({ rtcmUdpInputPort: "rtcmUdpInputEnabled", rtcmUdpValidate: "rtcmUdpInputEnabled",
                        rtcmUdpInputSender: "rtcmUdpInputEnabled" })
    }
}
