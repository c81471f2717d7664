import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.VehicleSetup

// The transmitter's calibration on the vehicle's RC channels, through the shared
// stick calibration; on PX4 also which channels drive the auxiliary switches.
SetupPage {
    id: _radioPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _radioPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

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

            RemoteControlCalibration {
                objectName: "radioCalibration"
                Layout.fillWidth: true
                controller: RadioComponentController { }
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
        }
    }
}
