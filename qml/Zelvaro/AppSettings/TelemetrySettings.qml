import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The ground station on MAVLink: identity, forwarding, telemetry logs, stream rates and signing.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _mavlink: _settingsManager ? _settingsManager.mavlinkSettings : null
    readonly property var _streamRates: _settingsManager ? _settingsManager.apmMavlinkStreamRateSettings : null

    SettingsFactGroup {
        heading: qsTr("Ground Station")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _mavlink
        keys: ["gcsMavlinkSystemID", "sendGCSHeartbeat"]
    }
    SettingsFactGroup {
        heading: qsTr("MAVLink Forwarding")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _mavlink
        keys: ["forwardMavlink", "forwardMavlinkHostName", "forwardMavlinkAPMSupportHostName"]
    }
    SettingsFactGroup {
        heading: qsTr("Logging")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _mavlink
        keys: ["telemetrySave", "telemetrySaveNotArmed", "saveCsvTelemetry", "noInitialDownloadWhenFlying"]
    }
    SettingsFactGroup {
        heading: qsTr("Stream Rates (ArduPilot Only)")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _streamRates
        keys: [{ group: _mavlink, key: "apmStartMavlinkStreams" }, "streamRateRawSensors", "streamRateExtendedStatus", "streamRateRCChannels", "streamRatePosition", "streamRateExtra1", "streamRateExtra2", "streamRateExtra3"]
    }
    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Signing Key")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 4
        readonly property int section: 4

        SigningKeyManager {
            Layout.fillWidth: true
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Link Status")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 5
        readonly property int section: 5
        readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: parent._vehicle ? qsTr("Link statistics are not available in this build.") : qsTr("No vehicle connected.")
        }
    }
}
