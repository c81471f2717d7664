import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The submarine's frame by picture; older firmware can also load the frame's default
// parameters.
SetupPage {
    id: _subFramePage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            APMAirframeComponentController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property var _vehicle: _controller.vehicle
            readonly property Fact _frameConfig: _controller.getParameterFact(-1, "FRAME_CONFIG")
            readonly property bool _setAtOnce: _vehicle !== null && _vehicle.versionCompare("4.1.0") >= 0
            readonly property string _paramVersion: {
                if (!_vehicle) {
                    return "3_5"
                }
                if (_vehicle.versionCompare("4.0.0") >= 0) {
                    return "4_0_0"
                }
                if (_vehicle.versionCompare("3.5.4") >= 0) {
                    return "3_5_4"
                }
                return _vehicle.versionCompare("3.5.2") >= 0 ? "3_5_2" : "3_5"
            }
            readonly property var _frames: [
                { name: "BlueROV1", value: 0, image: "BlueROV1.png", file: "" },
                { name: "BlueROV2/Vectored", value: 1, image: "Vectored.png", file: "bluerov2" },
                { name: "Vectored-6DOF", value: 2, image: "Vectored6DOF.png", file: "bluerov2-heavy" },
                { name: "SimpleROV-3", value: 4, image: "SimpleROV-3.png", file: "" },
                { name: "SimpleROV-4", value: 5, image: "SimpleROV-4.png", file: "" },
                { name: "SimpleROV-5", value: 6, image: "SimpleROV-5.png", file: "" }
            ]
            property var _pendingFrame: null

            function paramFileFor(frame) {
                return "Sub/" + frame.file + "-" + _paramVersion + ".params"
            }
            function _choose(frame) {
                if (_setAtOnce) {
                    _frameConfig.rawValue = frame.value
                } else {
                    _pendingFrame = frame
                    _selectionDialogFactory.open()
                }
            }

            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("Choose the frame of your vehicle. Reboot the vehicle after changing it.")
            }

            Flow {
                Layout.fillWidth: true
                Layout.preferredWidth: _subFramePage.availableWidth
                spacing: ScreenTools.defaultFontPixelWidth
                visible: _column._frameConfig !== null

                Repeater {
                    model: _column._frames

                    Rectangle {
                        id: _frameBox
                        objectName: "subFrame_" + modelData.value
                        readonly property bool selected: _column._frameConfig !== null
                                                         && Number(_column._frameConfig.rawValue) === modelData.value
                        width: ScreenTools.defaultFontPixelWidth * 24
                        height: _frameColumn.implicitHeight + ScreenTools.defaultFontPixelHeight
                        color: selected ? _palette.buttonHighlight : _palette.windowShade
                        radius: ScreenTools.defaultFontPixelHeight / 4

                        ColumnLayout {
                            id: _frameColumn
                            anchors.centerIn: parent
                            width: parent.width - ScreenTools.defaultFontPixelWidth

                            ZVRLabel {
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.name
                                color: _frameBox.selected ? _palette.buttonHighlightText : _palette.text
                            }
                            Image {
                                objectName: "subFrameImage"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: parent.width
                                Layout.preferredHeight: parent.width
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                                source: "qrc:///qmlimages/Frames/" + modelData.image
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: _column._choose(modelData)
                        }
                    }
                }
            }

            ZVRPopupDialogFactory {
                id: _selectionDialogFactory
                dialogComponent: Component {
                    ZVRPopupDialog {
                        id: _dialogFrame
                        objectName: "subFrameDialog"
                        title: qsTr("Frame selection")
                        buttons: Dialog.Cancel

                        readonly property var _frame: _column._pendingFrame
                        readonly property bool _hasParamFile: _frame !== null && _frame.file !== ""

                        ColumnLayout {
                            spacing: ScreenTools.defaultFontPixelHeight

                            ZVRLabel {
                                text: _dialogFrame._hasParamFile ? qsTr("Would you like to load the default parameters for the frame?")
                                                                  : qsTr("Would you like to set the desired frame?")
                            }
                            ZVRButton {
                                objectName: "subFrameLoadDefaults"
                                visible: _dialogFrame._hasParamFile
                                text: _dialogFrame._frame ? qsTr("Yes, Load default parameter set for %1").arg(_dialogFrame._frame.name) : ""
                                onClicked: {
                                    var frame = _dialogFrame._frame
                                    _column._frameConfig.rawValue = frame.value
                                    _controller.loadParameters(_column.paramFileFor(frame))
                                    _dialogFrame.close()
                                }
                            }
                            ZVRButton {
                                objectName: "subFrameSetOnly"
                                text: _dialogFrame._hasParamFile ? qsTr("No, set frame only")
                                                                 : (_dialogFrame._frame ? qsTr("Confirm frame %1").arg(_dialogFrame._frame.name) : "")
                                onClicked: {
                                    _column._frameConfig.rawValue = _dialogFrame._frame.value
                                    _dialogFrame.close()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
