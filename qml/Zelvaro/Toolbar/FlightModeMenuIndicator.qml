import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// A drawer-style flight-mode menu with PX4 return and landing settings beside it.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth / 2

    property bool showIndicator: true
    property var activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    property real toolbarHeight: ScreenTools.toolbarHeight

    ZVRColoredImage {
        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 2
        Layout.preferredHeight: ScreenTools.defaultFontPixelWidth * 0.75
        source: "/qmlimages/FlightModesComponentIcon.png"
        fillMode: Image.PreserveAspectFit
        color: Zelvaro.globalPalette.text
    }

    ZVRLabel {
        Layout.leftMargin: ScreenTools.defaultFontPixelWidth / 2
        text: _root.activeVehicle ? (_root.activeVehicle.flightMode ?? "") : qsTr("N/A")
    }

    TapHandler { onTapped: _drawer.open() }

    Drawer {
        id: _drawer
        y: _root.toolbarHeight
        height: (_root.Window.window ? _root.Window.window.height : 0) - _root.toolbarHeight
        edge: Qt.LeftEdge
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.75)
        }

        FactPanelController { id: _controller }

        RowLayout {
            anchors.fill: parent
            anchors.margins: ScreenTools.defaultFontPixelWidth

            ZVRFlickable {
                Layout.fillHeight: true
                Layout.preferredWidth: _modeColumn.implicitWidth
                contentHeight: _modeColumn.implicitHeight

                ColumnLayout {
                    id: _modeColumn
                    Repeater {
                        model: _root.activeVehicle ? (_root.activeVehicle.flightModes ?? []) : []
                        ZVRButton {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                            onClicked: {
                                _root.activeVehicle.flightMode = modelData
                                _drawer.close()
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
                Layout.alignment: Qt.AlignTop
                readonly property bool _ready: _drawer.opened && !!_root.activeVehicle

                ZVRLabel { text: qsTr("RTL Altitude"); visible: parent._ready }
                FactTextField {
                    visible: parent._ready
                    fact: parent._ready ? _controller.getParameterFact(-1, "RTL_RETURN_ALT") : null
                }
                ZVRLabel {
                    text: qsTr("Land Descent Rate:")
                    visible: parent._ready && _controller.parameterExists(-1, "MPC_LAND_SPEED") && _root.activeVehicle.fixedWing !== true
                }
                FactTextField {
                    visible: parent._ready && _controller.parameterExists(-1, "MPC_LAND_SPEED") && _root.activeVehicle.fixedWing !== true
                    fact: parent._ready ? _controller.getParameterFact(-1, "MPC_LAND_SPEED", false) : null
                }
                ZVRLabel {
                    text: qsTr("Precision Landing")
                    visible: parent._ready && _controller.parameterExists(-1, "RTL_PLD_MD")
                }
                FactComboBox {
                    visible: parent._ready && _controller.parameterExists(-1, "RTL_PLD_MD")
                    fact: parent._ready ? _controller.getParameterFact(-1, "RTL_PLD_MD", false) : null
                    indexModel: false
                }
            }
        }
    }
}
