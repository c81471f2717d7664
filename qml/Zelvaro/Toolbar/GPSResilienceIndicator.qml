import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "GPSRules.js" as GPSRules

// Jamming, spoofing and signal authentication of the vehicle's GNSS receivers.
Item {
    id: _root
    objectName: "toolbar_gpsResilienceIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: height

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _gpsAggregate: _activeVehicle && _activeVehicle.gpsAggregate ? _activeVehicle.gpsAggregate : null

    function _state(group, name) {
        return group && group[name] ? Number(group[name].rawValue) : 0
    }

    readonly property int _authenticationState: _state(_gpsAggregate, "authenticationState")
    readonly property int _spoofingState: _state(_gpsAggregate, "spoofingState")
    readonly property int _jammingState: _state(_gpsAggregate, "jammingState")
    readonly property int _interferenceState: GPSRules.interferenceState(_spoofingState, _jammingState)

    property bool showIndicator: _gpsAggregate !== null && GPSRules.resilienceVisible(_authenticationState, _spoofingState, _jammingState)
    visible: showIndicator

    ZVRPalette { id: _palette }

    ZVRColoredImage {
        objectName: "gpsAuthenticationIcon"
        anchors.centerIn: parent
        height: parent.height * 0.95
        width: height
        source: "/qmlimages/GpsAuthentication.svg"
        color: _palette[GPSRules.authenticationColor(_root._authenticationState)]
        visible: GPSRules.authenticationPresent(_root._authenticationState)
    }

    ZVRColoredImage {
        objectName: "gpsInterferenceIcon"
        anchors.centerIn: parent
        height: parent.height * 0.55
        width: height
        source: "/qmlimages/GpsInterference.svg"
        color: _palette[GPSRules.interferenceColor(_root._interferenceState)]
        visible: GPSRules.statePresent(_root._interferenceState)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_resiliencePage, _root)
    }

    Component {
        id: _resiliencePage

        ToolIndicatorPage {
            showExpand: false

            contentComponent: Component {
                ColumnLayout {
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    Repeater {
                        model: [
                            { heading: qsTr("GPS Resilience Status"), group: _root._gpsAggregate, detail: false },
                            { heading: qsTr("GPS 1 Details"), group: _root._activeVehicle ? _root._activeVehicle.gps : null, detail: true },
                            { heading: qsTr("GPS 2 Details"), group: _root._activeVehicle ? _root._activeVehicle.gps2 : null, detail: true }
                        ]

                        SettingsGroupLayout {
                            id: _group
                            required property var modelData
                            readonly property var _facts: modelData.group
                            readonly property int _jam: _root._state(_facts, "jammingState")
                            readonly property int _spoof: _root._state(_facts, "spoofingState")
                            readonly property int _auth: _root._state(_facts, "authenticationState")
                            objectName: "resilienceGroup"
                            Layout.fillWidth: true
                            heading: modelData.heading
                            visible: _facts !== null && _facts !== undefined
                                     && (!modelData.detail || GPSRules.resilienceVisible(_auth, _spoof, _jam))

                            function _text(name) {
                                var text = _facts && _facts[name] ? _facts[name].enumStringValue : ""
                                return text === "" ? qsTr("n/a") : text
                            }

                            LabelledLabel {
                                objectName: "resilienceJamming"
                                Layout.fillWidth: true
                                label: _group.modelData.detail ? qsTr("Jamming") : qsTr("GPS Jamming")
                                labelText: _group._text("jammingState")
                                visible: GPSRules.statePresent(_group._jam)
                            }
                            LabelledLabel {
                                objectName: "resilienceSpoofing"
                                Layout.fillWidth: true
                                label: _group.modelData.detail ? qsTr("Spoofing") : qsTr("GPS Spoofing")
                                labelText: _group._text("spoofingState")
                                visible: GPSRules.statePresent(_group._spoof)
                            }
                            LabelledLabel {
                                objectName: "resilienceAuthentication"
                                Layout.fillWidth: true
                                label: _group.modelData.detail ? qsTr("Authentication") : qsTr("GPS Authentication")
                                labelText: _group._text("authenticationState")
                                visible: GPSRules.authenticationPresent(_group._auth)
                            }
                        }
                    }
                }
            }
        }
    }
}
