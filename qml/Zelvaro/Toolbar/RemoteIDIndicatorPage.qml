import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Remote ID status flags, the emergency declaration and the self-ID settings.
ToolIndicatorPage {
    id: _page
    showExpand: true

    readonly property var _manager: activeVehicle && activeVehicle.remoteIDManager ? activeVehicle.remoteIDManager : null
    readonly property var _settings: Zelvaro.settingsManager ? Zelvaro.settingsManager.remoteIDSettings : null

    readonly property bool gpsFlag: _manager !== null && _manager.gcsPositionUsable
    readonly property bool basicIDFlag: _manager !== null && !_manager.vehicleReportsBasicIDMissing
    readonly property bool armFlag: _manager !== null && _manager.armStatusGoodToArm
    readonly property bool commsFlag: _manager !== null && _manager.ridDeviceCommsGood
    readonly property bool emergencyDeclared: _manager !== null && _manager.emergencyDeclared
    readonly property bool operatorIDFlag: _manager !== null && _settings !== null && _settings.operatorIDValidForRegion
    readonly property bool _regionEU: _settings !== null && Number(_settings.region.rawValue) === 1
    readonly property bool _sendOperatorID: _settings !== null && Boolean(_settings.sendOperatorID.rawValue)
    // Self-ID texts fit the 23 characters of the OPEN_DRONE_ID_SELF_ID description.
    readonly property int _selfIDMaxLength: 23

    function goToSettings() {
        if (mainWindow.allowViewSwitch()) {
            mainWindow.closeIndicatorDrawer()
            if (typeof globals !== "undefined" && globals) {
                globals.commingFromRIDIndicator = true
            }
            mainWindow.showSettingsTool()
        }
    }

    contentComponent: Component {
        Rectangle {
            implicitWidth: _panel.implicitWidth + ScreenTools.defaultFontPixelWidth * 2
            implicitHeight: _panel.implicitHeight + ScreenTools.defaultFontPixelHeight
            radius: ScreenTools.defaultBorderRadius
            color: "transparent"
            border.color: Zelvaro.globalPalette.groupBorder

            ColumnLayout {
                id: _panel
                anchors.centerIn: parent
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("RemoteID Status")
                    font.bold: true
                }

                GridLayout {
                    columns: 2
                    Layout.alignment: Qt.AlignHCenter
                    columnSpacing: ScreenTools.defaultFontPixelWidth
                    rowSpacing: ScreenTools.defaultFontPixelHeight / 2

                    Repeater {
                        model: [
                            { name: "ARM STATUS", text: qsTr("ARM STATUS"), flag: _page.armFlag, shown: _page.commsFlag },
                            { name: "RID COMMS", text: _page.commsFlag ? qsTr("RID COMMS") : qsTr("NOT CONNECTED"), flag: _page.commsFlag, shown: true },
                            { name: "GCS GPS", text: qsTr("GCS GPS"), flag: _page.gpsFlag, shown: _page.commsFlag },
                            { name: "BASIC ID", text: qsTr("BASIC ID"), flag: _page.basicIDFlag, shown: _page.commsFlag },
                            { name: "OPERATOR ID", text: qsTr("OPERATOR ID"), flag: _page.operatorIDFlag,
                              shown: _page.commsFlag && !!_page.activeVehicle && (_page._sendOperatorID || _page._regionEU) }
                        ]

                        Item {
                            required property var modelData
                            objectName: "ridFlag_" + modelData.name
                            visible: modelData.shown
                            implicitWidth: ScreenTools.defaultFontPixelWidth * 16
                            implicitHeight: ScreenTools.defaultFontPixelHeight * 2.5

                            Image {
                                anchors.fill: parent
                                source: parent.modelData.flag ? "/qmlimages/RidFlagBackgroundGreen.svg" : "/qmlimages/RidFlagBackgroundRed.svg"
                                sourceSize.height: height
                                fillMode: Image.Stretch
                            }
                            ZVRLabel {
                                objectName: "ridFlagText"
                                anchors.centerIn: parent
                                text: parent.modelData.text
                                font.bold: true
                                font.pointSize: ScreenTools.smallFontPointSize
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: _page.goToSettings()
                            }
                        }
                    }
                }

                ZVRLabel {
                    objectName: "ridEmergencyText"
                    Layout.alignment: Qt.AlignHCenter
                    visible: _page.commsFlag
                    font.bold: true
                    text: _page.emergencyDeclared ? qsTr("EMERGENCY HAS BEEN DECLARED, Press and Hold for 3 seconds to cancel")
                                                  : qsTr("Press and Hold below button to declare emergency")
                }

                Image {
                    id: _emergencyButton
                    objectName: "ridEmergencyButton"
                    Layout.alignment: Qt.AlignHCenter
                    // Wide enough for its label: "Скасувати аварійну ситуацію" is twice "EMERGENCY".
                    Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 30,
                                                    _emergencyLabel.implicitWidth + ScreenTools.defaultFontPixelWidth * 4)
                    Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 4
                    visible: _page.commsFlag
                    source: "/qmlimages/RidEmergencyBackground.svg"
                    sourceSize.height: height
                    fillMode: Image.Stretch

                    property bool _highlighted: false

                    function _toggleImage() {
                        _highlighted = !_highlighted
                        source = _highlighted ? "/qmlimages/RidEmergencyBackgroundHighlight.svg" : "/qmlimages/RidEmergencyBackground.svg"
                    }

                    ZVRLabel {
                        id: _emergencyLabel
                        objectName: "ridEmergencyLabel"
                        anchors.centerIn: parent
                        text: _page.emergencyDeclared ? qsTr("Clear Emergency") : qsTr("EMERGENCY")
                        font.bold: true
                        font.pointSize: ScreenTools.largeFontPointSize
                    }

                    Timer {
                        id: _flashTimer
                        interval: 350
                        repeat: false
                        onTriggered: _emergencyButton._toggleImage()
                    }

                    MouseArea {
                        objectName: "ridEmergencyMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        // Clearing an emergency takes a longer hold than declaring one.
                        pressAndHoldInterval: _page.emergencyDeclared ? 3000 : 800
                        onEntered: { _emergencyButton._highlighted = true; _emergencyButton.source = "/qmlimages/RidEmergencyBackgroundHighlight.svg" }
                        onExited: { _emergencyButton._highlighted = false; _emergencyButton.source = "/qmlimages/RidEmergencyBackground.svg" }
                        onPressAndHold: {
                            _emergencyButton._toggleImage()
                            _flashTimer.restart()
                            if (_page._manager) {
                                _page._manager.setEmergency(!_page.emergencyDeclared)
                            }
                        }
                    }
                }
            }
        }
    }

    expandedComponent: Component {
        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            LabelledLabel {
                Layout.fillWidth: true
                label: qsTr("Arm Status Error")
                labelText: _page._manager ? _page._manager.armStatusError : ""
                visible: labelText !== ""
            }

            SettingsGroupLayout {
                Layout.fillWidth: true
                id: _selfIDGroup
                heading: qsTr("Self ID")
                visible: _page._settings !== null

                readonly property bool _broadcast: _page._settings !== null && Boolean(_page._settings.sendSelfID.rawValue)

                FactCheckBoxSlider {
                    Layout.fillWidth: true
                    text: qsTr("Broadcast")
                    fact: _page._settings ? _page._settings.sendSelfID : null
                    visible: fact !== null && fact.userVisible
                }

                ZVRLabel {
                    Layout.fillWidth: true
                    Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 40
                    visible: !_selfIDGroup._broadcast
                    wrapMode: Text.WordWrap
                    font.pointSize: ScreenTools.smallFontPointSize
                    text: qsTr("If an emergency is declared, Emergency Text will be broadcast even if Broadcast setting is not enabled.")
                }

                LabelledFactComboBox {
                    Layout.fillWidth: true
                    label: qsTr("Broadcast Message")
                    fact: _page._settings ? _page._settings.selfIDType : null
                    indexModel: false
                    enabled: _selfIDGroup._broadcast
                    visible: fact !== null && fact.userVisible
                }

                LabelledFactTextField {
                    objectName: "ridSelfIDFree"
                    Layout.fillWidth: true
                    fact: _page._settings ? _page._settings.selfIDFree : null
                    textField.maximumLength: _page._selfIDMaxLength
                    enabled: _selfIDGroup._broadcast
                    visible: fact !== null && fact.userVisible
                }

                LabelledFactTextField {
                    objectName: "ridSelfIDExtended"
                    Layout.fillWidth: true
                    fact: _page._settings ? _page._settings.selfIDExtended : null
                    textField.maximumLength: _page._selfIDMaxLength
                    enabled: _selfIDGroup._broadcast
                    visible: fact !== null && fact.userVisible
                }

                LabelledFactTextField {
                    objectName: "ridSelfIDEmergency"
                    Layout.fillWidth: true
                    fact: _page._settings ? _page._settings.selfIDEmergency : null
                    textField.maximumLength: _page._selfIDMaxLength
                    visible: fact !== null && fact.userVisible
                }
            }

            LabelledButton {
                Layout.fillWidth: true
                label: qsTr("Remote ID")
                buttonText: qsTr("Configure")
                visible: Zelvaro.corePlugin !== null && Zelvaro.corePlugin.showAdvancedUI === true
                onClicked: _page.goToSettings()
            }
        }
    }
}
