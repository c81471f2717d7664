import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The ADS-B server that reports nearby traffic.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _adsb: _settingsManager ? _settingsManager.adsbVehicleManagerSettings : null

    SettingsFactGroup {
        heading: qsTr("ADSB Server")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _adsb
        keys: ["adsbServerConnectEnabled", "adsbServerHostAddress", "adsbServerPort"]
    }
}
