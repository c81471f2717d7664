import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The PX4 airframe page: one tile per airframe type with its picture and airframes; the
// choice is applied after a confirmation, which resets the parameters and restarts the vehicle.
SetupPage {
    id: _airframePage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _airframePage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            AirframeComponentController { id: _controller }

            ZVRPalette { id: _palette }

            RowLayout {
                Layout.fillWidth: true
                visible: !_controller.showCustomConfigPanel

                ZVRLabel {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("You've connected a %1.").arg(_controller.currentVehicleName) + " "
                          + qsTr("To change the airframe, select a type and vehicle below, then click Apply and Restart.")
                }
                ZVRButton {
                    objectName: "applyAirframeButton"
                    text: qsTr("Apply and Restart")
                    primary: true
                    onClicked: _applyDialogComponent.createObject(_airframePage).open()
                }
            }

            ColumnLayout {
                objectName: "customConfigPanel"
                visible: _controller.showCustomConfigPanel
                ZVRLabel {
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
                    wrapMode: Text.WordWrap
                    text: qsTr("Your vehicle is using a custom airframe configuration. This configuration can only be "
                               + "modified through the Parameter Editor.\n\nIf you want to reset your airframe "
                               + "configuration and select a standard configuration, click 'Reset' below.")
                }
                ZVRButton {
                    text: qsTr("Reset")
                    onClicked: {
                        var autostart = _controller.getParameterFact(-1, "SYS_AUTOSTART")
                        if (autostart) {
                            autostart.value = 0
                        }
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                visible: !_controller.showCustomConfigPanel

                Repeater {
                    model: _controller.airframeTypes

                    Rectangle {
                        id: _tile
                        objectName: "airframeType_" + modelData.name
                        // Wide enough for the longest airframe name of its type.
                        width: Math.max(ScreenTools.defaultFontPixelWidth * 26, _combo.implicitWidth + ScreenTools.defaultFontPixelHeight)
                        height: _tileColumn.implicitHeight + ScreenTools.defaultFontPixelHeight
                        color: _selected ? _palette.buttonHighlight : _palette.windowShade
                        radius: ScreenTools.defaultBorderRadius

                        readonly property bool _selected: modelData.name === _column._selectedType

                        ColumnLayout {
                            id: _tileColumn
                            anchors.fill: parent
                            anchors.margins: ScreenTools.defaultFontPixelHeight / 2

                            ZVRLabel {
                                text: modelData.name
                                color: _tile._selected ? _palette.buttonHighlightText : _palette.text
                            }
                            Image {
                                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                                Layout.preferredHeight: Layout.preferredWidth
                                Layout.alignment: Qt.AlignHCenter
                                fillMode: Image.PreserveAspectFit
                                sourceSize.width: width
                                source: modelData.imageResource
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: _column._select(modelData.name, _combo.currentIndex)
                                }
                            }
                            ZVRComboBox {
                                id: _combo
                                objectName: "airframeCombo"
                                Layout.fillWidth: true
                                sizeToContents: true
                                textRole: "text"
                                model: modelData.airframes
                                currentIndex: modelData.name === _controller.currentAirframeType ? _controller.currentVehicleIndex : 0
                                onActivated: (index) => _column._select(modelData.name, index)
                            }
                        }

                        function autostartAt(index) {
                            return modelData.airframes[index].autostartId
                        }
                    }
                }
            }

            property string _selectedType: _controller.currentAirframeType

            function _select(typeName, index) {
                _selectedType = typeName
                var types = _controller.airframeTypes
                for (var i = 0; i < types.length; i++) {
                    if (types[i].name === typeName) {
                        _controller.autostartId = types[i].airframes[index].autostartId
                    }
                }
            }

            Component {
                id: _applyDialogComponent

                ZVRPopupDialog {
                    objectName: "applyAirframeDialog"
                    title: qsTr("Apply and Restart")
                    buttons: Dialog.Ok | Dialog.Cancel
                    onAccepted: _controller.changeAutostart()

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
                        wrapMode: Text.WordWrap
                        text: qsTr("Clicking 'Apply' will save the changes you have made to your airframe configuration.")
                              + "\n\n" + qsTr("All vehicle parameters other than Radio Calibration will be reset.")
                              + "\n\n" + qsTr("Your vehicle will also be restarted in order to complete the process.")
                    }
                }
            }
        }
    }
}
