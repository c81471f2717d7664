import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.VehicleSetup

// The transmitter's calibration on the vehicle's RC channels, through the shared
// stick calibration, with the receiver's bind commands and trim copy below it; on PX4 also
// which channels drive the auxiliary switches.
SetupPage {
    id: _radioPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _radioPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            RadioComponentController { id: _controller }

            readonly property var _vehicle: _controller.vehicle
            // Flaps only where there are any.
            readonly property var _switchParams: {
                if (!_vehicle || !_vehicle.px4Firmware) {
                    return []
                }
                var names = ["RC_MAP_AUX1", "RC_MAP_AUX2", "RC_MAP_PARAM1", "RC_MAP_PARAM2", "RC_MAP_PARAM3", "RC_MAP_PAY_SW"]
                if (!_vehicle.multiRotor) {
                    names.unshift("RC_MAP_FLAPS")
                }
                return names.filter(function(name) { return _controller.parameterExists(-1, name) })
            }
            readonly property var _channelNames: {
                var names = [qsTr("Not assigned")]
                for (var channel = 1; channel <= 18; channel++) {
                    names.push(qsTr("Channel %1").arg(channel))
                }
                return names
            }

            Connections {
                target: _controller
                // The save refused: without this the calibration would end with nothing written
                // and nothing said.
                function onThrottleReversedCalFailure() {
                    Zelvaro.showMessageDialog(_column, qsTr("Throttle channel reversed"),
                                              qsTr("Calibration failed. The throttle channel on your transmitter is reversed. You must correct this on your transmitter in order to complete calibration."))
                }
            }

            RemoteControlCalibration {
                objectName: "radioCalibration"
                Layout.fillWidth: true
                controller: _controller
            }

            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRButton {
                    objectName: "radioSpektrumBindButton"
                    text: qsTr("Spektrum Bind")
                    onClicked: _spektrumDialogFactory.open()
                }
                ZVRButton {
                    objectName: "radioCrsfBindButton"
                    text: qsTr("CRSF Bind")
                    onClicked: Zelvaro.showMessageDialog(_column, qsTr("CRSF Bind"),
                                                         qsTr("Click Ok to place your CRSF receiver in the bind mode."),
                                                         Dialog.Ok | Dialog.Cancel, function() { _controller.crsfBindMode() })
                }
                ZVRButton {
                    objectName: "radioCopyTrimsButton"
                    text: qsTr("Copy Trims")
                    onClicked: Zelvaro.showMessageDialog(_column, qsTr("Copy Trims"),
                                                         qsTr("Center your sticks and move throttle all the way down, then press Ok to copy trims. After pressing Ok, reset the trims on your radio back to zero."),
                                                         Dialog.Ok | Dialog.Cancel, function() { _controller.copyTrims() })
                }
            }

            ConfigSection {
                Layout.fillWidth: true
                heading: qsTr("Additional Radio Setup")
                visible: _column._switchParams.length > 0

                GridLayout {
                    columns: 2
                    columnSpacing: ScreenTools.defaultFontPixelWidth * 2

                    Repeater {
                        model: _column._switchParams

                        delegate: ZVRLabel {
                            required property string modelData
                            required property int index
                            readonly property var _fact: _controller.getParameterFact(-1, modelData, false)
                            Layout.row: index
                            Layout.column: 0
                            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 40
                            wrapMode: Text.WordWrap
                            text: _fact && _fact.shortDescription !== "" ? _fact.shortDescription : modelData
                        }
                    }
                    Repeater {
                        model: _column._switchParams

                        delegate: ZVRComboBox {
                            required property string modelData
                            required property int index
                            readonly property var _fact: _controller.getParameterFact(-1, modelData, false)
                            objectName: "radioSwitch_" + modelData
                            Layout.row: index
                            Layout.column: 1
                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                            model: _column._channelNames
                            currentIndex: _fact ? Math.max(0, Math.min(Number(_fact.rawValue), 18)) : 0
                            onActivated: (index) => { _fact.rawValue = index }
                        }
                    }
                }
            }

            ZVRPopupDialogFactory {
                id: _spektrumDialogFactory
                dialogComponent: Component {
                    ZVRPopupDialog {
                        id: _spektrumDialog
                        objectName: "spektrumBindDialog"
                        title: qsTr("Spektrum Bind")
                        buttons: Dialog.Ok | Dialog.Cancel

                        property int _mode: RadioComponentController.DSMX8

                        onAccepted: _controller.spektrumBindMode(_mode)

                        ColumnLayout {
                            spacing: ScreenTools.defaultFontPixelHeight / 2

                            ZVRLabel {
                                Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 50
                                wrapMode: Text.WordWrap
                                text: qsTr("Click Ok to place your Spektrum receiver in the bind mode.")
                            }
                            ZVRLabel {
                                Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 50
                                wrapMode: Text.WordWrap
                                text: qsTr("Select the specific receiver type below:")
                            }
                            Repeater {
                                model: [
                                    { name: "DSM2", text: qsTr("DSM2 Mode"), mode: RadioComponentController.DSM2 },
                                    { name: "DSMX7", text: qsTr("DSMX (7 channels or less)"), mode: RadioComponentController.DSMX7 },
                                    { name: "DSMX8", text: qsTr("DSMX (8 channels or more)"), mode: RadioComponentController.DSMX8 }
                                ]

                                ZVRRadioButton {
                                    required property var modelData
                                    objectName: "spektrumMode_" + modelData.name
                                    text: modelData.text
                                    checked: _spektrumDialog._mode === modelData.mode
                                    onClicked: _spektrumDialog._mode = modelData.mode
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
