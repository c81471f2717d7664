import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The telemetry radio's status.
Item {
    id: _root
    objectName: "toolbar_telemetryRSSIIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: height

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _radioStatus: _activeVehicle && _activeVehicle.radioStatus ? _activeVehicle.radioStatus : null

    // Signal strengths are dBm, so any value but 0 is a reading; none received reads undefined.
    property bool showIndicator: _radioStatus !== null && _radioStatus.lrssi.rawValue !== undefined
                                 && Number(_radioStatus.lrssi.rawValue) !== 0

    ZVRPalette { id: _palette }

    ZVRColoredImage {
        anchors.fill: parent
        source: "/qmlimages/TelemRSSI.svg"
        color: _palette.buttonText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_telemetryPage, _root)
    }

    Component {
        id: _telemetryPage

        ToolIndicatorPage {
            showExpand: false

            contentComponent: Component {
                SettingsGroupLayout {
                    heading: qsTr("Telemetry RSSI Status")

                    Repeater {
                        model: [
                            { label: qsTr("Local RSSI:"), fact: "lrssi", suffix: " " + qsTr("dBm") },
                            { label: qsTr("Remote RSSI:"), fact: "rrssi", suffix: " " + qsTr("dBm") },
                            { label: qsTr("RX Errors:"), fact: "rxErrors", suffix: "" },
                            { label: qsTr("Errors Fixed:"), fact: "fixed", suffix: "" },
                            { label: qsTr("TX Buffer:"), fact: "txBuffer", suffix: "" },
                            { label: qsTr("Local Noise:"), fact: "lNoise", suffix: "" },
                            { label: qsTr("Remote Noise:"), fact: "rNoise", suffix: "" }
                        ]

                        LabelledLabel {
                            required property var modelData
                            objectName: "telemetry_" + modelData.fact
                            Layout.fillWidth: true
                            label: modelData.label
                            labelText: _root._radioStatus ? _root._radioStatus[modelData.fact].valueString + modelData.suffix : ""
                        }
                    }
                }
            }
        }
    }
}
