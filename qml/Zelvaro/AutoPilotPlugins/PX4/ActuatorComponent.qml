import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The vehicle's geometry as its actuators describe it, and whether outputs still need a
// function.
SetupPage {
    id: _actuatorPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property var _actuators: _controller.vehicle ? _controller.vehicle.actuators : null

            ZVRLabel {
                objectName: "actuatorsUnsetFunctions"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: _column._actuators !== null && _column._actuators.hasUnsetRequiredFunctions
                text: qsTr("Some outputs have no function assigned yet. Assign one to each output the vehicle uses.")
            }

            // Each output channel the vehicle reports and the function it drives.
            Repeater {
                model: _column._actuators ? _column._actuators.actuatorOutputs : []

                ColumnLayout {
                    required property var object
                    readonly property var _output: object
                    Layout.fillWidth: true

                    ZVRLabel {
                        objectName: "actuatorOutput_" + parent._output.label
                        text: parent._output.label
                        font.bold: true
                    }

                    Repeater {
                        model: parent._output.subgroups

                        Repeater {
                            required property var object
                            model: object.channels

                            RowLayout {
                                required property var object
                                readonly property var _functionFact: object.configInstances.count > 0
                                                                     ? object.configInstances.get(0).fact : null
                                spacing: ScreenTools.defaultFontPixelWidth

                                ZVRLabel {
                                    Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 10
                                    text: parent.object.label
                                }
                                ZVRLabel {
                                    objectName: "actuatorFunction_" + parent.object.label
                                    text: parent._functionFact ? (parent._functionFact.enumStringValue
                                                                  || parent._functionFact.valueString) : ""
                                }
                            }
                        }
                    }
                }
            }

            // The provider draws anew when the flag in the address flips.
            Image {
                objectName: "actuatorsGeometryImage"
                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 20
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 20
                visible: _column._actuators !== null
                sourceSize.width: width
                sourceSize.height: height
                cache: false
                source: _column._actuators ? "image://actuators/geometry" + _column._actuators.imageRefreshFlag : ""
            }
        }
    }
}
