import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Frame class by picture; for copters the frame type within the chosen class.
SetupPage {
    id: _airframePage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _airframePage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            APMAirframeComponentController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property Fact _frameClass: _controller.getParameterFact(-1, "FRAME_CLASS")
            // Some rover versions have no frame type.
            readonly property Fact _frameType: _controller.getParameterFact(-1, "FRAME_TYPE", false)
            readonly property bool _multiRotor: _controller.vehicle ? _controller.vehicle.multiRotor : false
            readonly property real _boxWidth: ScreenTools.defaultFontPixelWidth * 24

            function _headingText() {
                if (!_frameClass) {
                    return ""
                }
                var text
                if (Number(_frameClass.rawValue) === 0) {
                    text = qsTr("Airframe is currently not set.")
                } else {
                    text = qsTr("Currently set to frame class '%1'").arg(_frameClass.enumStringValue)
                    if (_multiRotor && _frameType) {
                        text += qsTr(" and frame type '%2'").arg(_frameType.enumStringValue)
                    }
                    text += "."
                }
                return text + qsTr(" To change this configuration, select the desired frame class below and then reboot the vehicle.")
            }

            // The frame resources name their picture without its file type.
            function _imageUrl(resource) {
                return "qrc:" + resource + (resource.endsWith(".svg") ? "" : ".svg")
            }

            function _selectFrame(frame) {
                if (_multiRotor && _frameType && frame.defaultFrameType !== -1) {
                    _frameType.rawValue = frame.defaultFrameType
                }
                _frameClass.rawValue = frame.frameClass
            }

            ZVRLabel {
                objectName: "airframeHeading"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: _column._headingText()
            }

            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth

                Repeater {
                    model: _controller.frameClassModel

                    Rectangle {
                        id: _box
                        objectName: "frameClass_" + object.name
                        width: _column._boxWidth
                        height: _boxColumn.height + ScreenTools.defaultFontPixelHeight
                        color: _selected ? _palette.buttonHighlight : _palette.windowShade
                        radius: ScreenTools.defaultFontPixelHeight / 4

                        readonly property var _frame: object
                        readonly property bool _selected: _column._frameClass !== null
                                                          && Number(_column._frameClass.rawValue) === _frame.frameClass
                        // Recomputed whenever FRAME_TYPE changes, through frameType.
                        readonly property bool _frameTypeValid: !_frame.frameTypeSupported || !_column._multiRotor
                                                                || _frame.frameTypeEnumValues.indexOf(_frame.frameType) !== -1
                        readonly property bool _invalid: _selected && !_frameTypeValid

                        ColumnLayout {
                            id: _boxColumn
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: ScreenTools.defaultFontPixelHeight / 2
                            width: parent.width - ScreenTools.defaultFontPixelWidth * 2

                            ZVRLabel {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: _box._frame.name
                                color: _box._selected ? _palette.buttonHighlightText : _palette.text
                            }

                            Image {
                                objectName: "frameImage"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: _column._boxWidth * 0.7
                                Layout.preferredHeight: Layout.preferredWidth
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                                sourceSize.width: width
                                source: _column._imageUrl(_box._selected ? _box._frame.imageResource : _box._frame.imageResourceDefault)
                                opacity: _box._invalid ? 0.3 : 1
                            }

                            ZVRLabel {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: qsTr("Invalid setting for FRAME_TYPE. Click to Reset.")
                                color: _palette.warningText
                                visible: _box._invalid
                            }

                            ZVRLabel {
                                text: qsTr("Frame Type")
                                visible: _box._selected && _box._frame.frameTypeSupported && _column._multiRotor
                            }

                            ZVRComboBox {
                                objectName: "frameTypeCombo"
                                Layout.fillWidth: true
                                visible: _box._selected && _box._frame.frameTypeSupported && _column._multiRotor
                                model: _box._frame.frameTypeEnumStrings
                                currentIndex: _box._frame.frameTypeEnumValues.indexOf(_box._frame.frameType)
                                onActivated: (index) => { _column._frameType.rawValue = _box._frame.frameTypeEnumValues[index] }
                            }
                        }

                        // Below the combo box, so a click on it is the combo box's own.
                        MouseArea {
                            anchors.fill: parent
                            z: -1
                            onClicked: {
                                if (!_box._selected || _box._invalid) {
                                    _column._selectFrame(_box._frame)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
