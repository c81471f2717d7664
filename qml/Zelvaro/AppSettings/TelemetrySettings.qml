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

    // What the active vehicle's link delivers: the frames counted by sequence number, and signing.
    SettingsGroupLayout {
        id: _linkStatus
        Layout.fillWidth: true
        heading: qsTr("Link Status")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 5
        readonly property int section: 5
        readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
        readonly property var _signingController: _vehicle && _vehicle.signingController ? _vehicle.signingController : null
        readonly property bool _signingEnabled: _signingController ? _signingController.signingStatus.enabled : false

        ZVRLabel {
            objectName: "linkStatusNoVehicle"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: !_linkStatus._vehicle
            text: qsTr("No vehicle connected.")
        }
        LabelledLabel {
            objectName: "linkStatusSent"
            Layout.fillWidth: true
            visible: !!_linkStatus._vehicle
            label: qsTr("Total messages sent (computed)")
            labelText: _linkStatus._vehicle ? _linkStatus._vehicle.mavlinkSentCount : ""
        }
        LabelledLabel {
            objectName: "linkStatusReceived"
            Layout.fillWidth: true
            visible: !!_linkStatus._vehicle
            label: qsTr("Total messages received")
            labelText: _linkStatus._vehicle ? _linkStatus._vehicle.mavlinkReceivedCount : ""
        }
        LabelledLabel {
            objectName: "linkStatusLost"
            Layout.fillWidth: true
            visible: !!_linkStatus._vehicle
            label: qsTr("Total message loss")
            labelText: _linkStatus._vehicle ? _linkStatus._vehicle.mavlinkLossCount : ""
        }
        LabelledLabel {
            objectName: "linkStatusLossRate"
            Layout.fillWidth: true
            visible: !!_linkStatus._vehicle
            label: qsTr("Loss rate")
            labelText: _linkStatus._vehicle ? _linkStatus._vehicle.mavlinkLossPercent.toFixed(0) + " %" : ""
        }
        LabelledLabel {
            objectName: "linkStatusSigning"
            Layout.fillWidth: true
            visible: !!_linkStatus._signingController
            label: qsTr("Signing")
            labelText: _linkStatus._signingController ? _linkStatus._signingController.signingStatus.statusText : ""
        }
        LabelledLabel {
            objectName: "linkStatusSigningKey"
            Layout.fillWidth: true
            visible: _linkStatus._signingEnabled
            label: qsTr("Signing key")
            labelText: _linkStatus._signingEnabled ? _linkStatus._signingController.signingStatus.keyName : ""
        }
        LabelledLabel {
            objectName: "linkStatusSignedStreams"
            Layout.fillWidth: true
            visible: _linkStatus._signingEnabled
            label: qsTr("Signed streams")
            labelText: _linkStatus._signingEnabled ? _linkStatus._signingController.signingStatus.streamCount : ""
        }
    }
}
