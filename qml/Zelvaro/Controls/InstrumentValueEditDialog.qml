import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Edits one value-grid cell; every change is written to the cell at once.
ZVRPopupDialog {
    id: _root
    title: qsTr("Telemetry Display")
    buttons: Dialog.Close

    property InstrumentValueData instrumentValueData: null

    readonly property var _grid: instrumentValueData ? instrumentValueData.factValueGrid : null
    readonly property var _fact: instrumentValueData ? instrumentValueData.fact : null
    readonly property string _factDescription: _fact ? _fact.shortDescription : qsTr("Label")
    readonly property string _firstIconName: _grid && _grid.iconNames.length > 0 ? _grid.iconNames[0] : ""
    readonly property real _cw: ScreenTools.defaultFontPixelWidth

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    ZVRPopupDialogFactory {
        id: _iconPickerFactory
        dialogComponent: _iconPickerComponent
    }

    ZVRLabel {
        text: qsTr("Valuec requires a connected vehicle for setup.")
        visible: !_root._fact
    }

    RowLayout {
        visible: _root._fact !== null
        spacing: _root._cw

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: ScreenTools.defaultFontPixelHeight / 2

            SettingsGroupLayout {
                heading: qsTr("Telemetry")

                LabelledComboBox {
                    label: qsTr("Group")
                    model: _root.instrumentValueData ? _root.instrumentValueData.factGroupNames : []
                    currentIndex: _root.instrumentValueData ? model.indexOf(_root.instrumentValueData.factGroupName) : -1
                    onActivated: (index) => {
                        _root.instrumentValueData.setFact(model[index], "")
                        _root.instrumentValueData.icon = ""
                        _root.instrumentValueData.text = _root._fact ? _root._fact.shortDescription : ""
                    }
                }

                LabelledComboBox {
                    label: qsTr("Value")
                    model: _root.instrumentValueData ? _root.instrumentValueData.factValueNames : []
                    currentIndex: _root.instrumentValueData ? model.indexOf(_root.instrumentValueData.factName) : -1
                    onActivated: (index) => {
                        _root.instrumentValueData.setFact(_root.instrumentValueData.factGroupName, model[index])
                        _root.instrumentValueData.icon = ""
                        _root.instrumentValueData.text = _root._fact ? _root._fact.shortDescription : ""
                    }
                }
            }

            SettingsGroupLayout {
                heading: qsTr("Label")

                ButtonGroup { id: _labelModeGroup }

                RowLayout {
                    spacing: _root._cw

                    ZVRRadioButton {
                        id: _iconRadio
                        text: qsTr("Icon")
                        ButtonGroup.group: _labelModeGroup
                        checked: _root.instrumentValueData ? _root.instrumentValueData.icon !== "" : false
                        onClicked: {
                            _root.instrumentValueData.text = ""
                            _root.instrumentValueData.icon = _root._firstIconName
                        }
                    }

                    Rectangle {
                        Layout.preferredWidth: _changeButton.height
                        Layout.preferredHeight: _changeButton.height
                        color: _palette.windowShade
                        opacity: _iconRadio.checked ? 1 : 0.3

                        ZVRColoredImage {
                            id: _iconPreview
                            anchors.fill: parent
                            sourceSize.height: height
                            fillMode: Image.PreserveAspectFit
                            source: {
                                var name = _root.instrumentValueData && _root.instrumentValueData.icon !== "" ? _root.instrumentValueData.icon : _root._firstIconName
                                return name !== "" ? "/InstrumentValueIcons/" + name : ""
                            }
                            color: status === Image.Error ? _palette.colorRed : _palette.text
                        }
                    }

                    ZVRButton {
                        id: _changeButton
                        text: qsTr("Change")
                        enabled: _iconRadio.checked
                        onClicked: _iconPickerFactory.open({
                            currentIcon: _root.instrumentValueData.icon,
                            updateIconFunction: function(name) { _root.instrumentValueData.icon = name }
                        })
                    }
                }

                RowLayout {
                    spacing: _root._cw

                    ZVRRadioButton {
                        id: _textRadio
                        text: qsTr("Text")
                        ButtonGroup.group: _labelModeGroup
                        checked: _root.instrumentValueData ? _root.instrumentValueData.icon === "" : true
                        onClicked: {
                            _root.instrumentValueData.icon = ""
                            _root.instrumentValueData.text = _root._factDescription
                        }
                    }

                    ZVRTextField {
                        Layout.fillWidth: true
                        Layout.minimumWidth: _iconRadio.width + _changeButton.width
                        enabled: _textRadio.checked
                        text: _textRadio.checked && _root.instrumentValueData ? _root.instrumentValueData.text : _root._factDescription
                        onEditingFinished: _root.instrumentValueData.text = text
                    }
                }

                LabelledComboBox {
                    label: qsTr("Size")
                    model: _root._grid ? _root._grid.fontSizeNames : []
                    currentIndex: _root._grid ? _root._grid.fontSize : 0
                    onActivated: (index) => { _root._grid.fontSize = index }
                }

                RowLayout {
                    spacing: _root._cw

                    ZVRLabel {
                        Layout.fillWidth: true
                        text: qsTr("Show Units")
                    }

                    ZVRCheckBoxSlider {
                        checked: _root.instrumentValueData ? _root.instrumentValueData.showUnits : true
                        onClicked: _root.instrumentValueData.showUnits = checked
                    }
                }
            }
        }

        SettingsGroupLayout {
            Layout.alignment: Qt.AlignTop
            heading: qsTr("Value range")

            RowLayout {
                spacing: _root._cw

                ZVRLabel {
                    Layout.fillWidth: true
                    text: qsTr("Type")
                }

                ZVRComboBox {
                    sizeToContents: true
                    model: _root.instrumentValueData ? _root.instrumentValueData.rangeTypeNames : []
                    currentIndex: _root.instrumentValueData ? _root.instrumentValueData.rangeType : 0
                    onActivated: (index) => { _root.instrumentValueData.rangeType = index }
                }
            }

            Loader {
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: _root._cw
                sourceComponent: {
                    if (!_root.instrumentValueData) {
                        return null
                    }
                    switch (_root.instrumentValueData.rangeType) {
                    case InstrumentValueData.ColorRange:
                        return _colorRangeEditor
                    case InstrumentValueData.OpacityRange:
                        return _opacityRangeEditor
                    case InstrumentValueData.IconSelectRange:
                        return _iconRangeEditor
                    }
                    return null
                }
            }
        }
    }

    // Boundaries with their delete icons and text fields, the type's own columns
    // beside them, and "Add Row" below.
    component RangeEditor: ColumnLayout {
        id: _editor
        spacing: ScreenTools.defaultFontPixelHeight / 2

        property string explanation
        property InstrumentValueData instrumentValueData: null
        default property alias typeColumns: _typeColumns.data

        ZVRLabel {
            Layout.fillWidth: true
            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 40
            wrapMode: Text.WordWrap
            text: _editor.explanation
        }

        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth / 2

            Column {
                Repeater {
                    model: _editor.instrumentValueData ? _editor.instrumentValueData.rangeValues : []

                    ZVRColoredImage {
                        width: ScreenTools.implicitTextFieldHeight
                        height: width
                        sourceSize.height: height
                        source: "/res/TrashDelete.svg"
                        color: Zelvaro.globalPalette.text

                        MouseArea {
                            anchors.fill: parent
                            onClicked: _editor.instrumentValueData.removeRangeValue(index)
                        }
                    }
                }
            }

            Column {
                Repeater {
                    model: _editor.instrumentValueData ? _editor.instrumentValueData.rangeValues : []

                    ZVRTextField {
                        text: modelData
                        numericValuesOnly: true
                        onEditingFinished: {
                            var values = _editor.instrumentValueData.rangeValues
                            values[index] = parseFloat(text)
                            _editor.instrumentValueData.rangeValues = values
                        }
                    }
                }
            }

            RowLayout {
                id: _typeColumns
                spacing: ScreenTools.defaultFontPixelWidth / 2
            }
        }

        ZVRButton {
            text: qsTr("Add Row")
            onClicked: _editor.instrumentValueData.addRangeValue()
        }
    }

    Component {
        id: _colorRangeEditor

        RangeEditor {
            instrumentValueData: _root.instrumentValueData
            explanation: qsTr("Specify the color you want to apply based on value ranges. The color will be applied to the icon if available, otherwise to the value itself.")

            Column {
                Repeater {
                    model: _root.instrumentValueData ? _root.instrumentValueData.rangeColors : []

                    Item {
                        width: ScreenTools.implicitTextFieldHeight
                        height: width

                        ZVRCheckBox {
                            anchors.centerIn: parent
                            checked: _root.instrumentValueData.isValidColor(modelData)
                            onClicked: {
                                var colors = _root.instrumentValueData.rangeColors
                                colors[index] = checked ? "green" : _root.instrumentValueData.invalidColor()
                                _root.instrumentValueData.rangeColors = colors
                            }
                        }
                    }
                }
            }

            Column {
                Repeater {
                    model: _root.instrumentValueData ? _root.instrumentValueData.rangeColors : []

                    Rectangle {
                        width: ScreenTools.implicitTextFieldHeight
                        height: width
                        border.color: _palette.text
                        color: _root.instrumentValueData.isValidColor(modelData) ? modelData : _palette.text

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                var dialog = _colorDialogComponent.createObject(_root, { colorIndex: index })
                                if (dialog) {
                                    dialog.open()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _opacityRangeEditor

        RangeEditor {
            instrumentValueData: _root.instrumentValueData
            explanation: qsTr("Specify the icon opacity you want based on value ranges.")

            Column {
                Repeater {
                    model: _root.instrumentValueData ? _root.instrumentValueData.rangeOpacities : []

                    ZVRTextField {
                        text: modelData
                        numericValuesOnly: true
                        onEditingFinished: {
                            var opacities = _root.instrumentValueData.rangeOpacities
                            opacities[index] = text
                            _root.instrumentValueData.rangeOpacities = opacities
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _iconRangeEditor

        RangeEditor {
            instrumentValueData: _root.instrumentValueData
            explanation: qsTr("Specify the icon you want to display based on value ranges.")

            Column {
                Repeater {
                    model: _root.instrumentValueData ? _root.instrumentValueData.rangeIcons : []

                    ZVRColoredImage {
                        width: ScreenTools.implicitTextFieldHeight
                        height: width
                        sourceSize.height: height
                        fillMode: Image.PreserveAspectFit
                        source: "/InstrumentValueIcons/" + modelData
                        color: _palette.text

                        MouseArea {
                            anchors.fill: parent
                            onClicked: _iconPickerFactory.open({
                                currentIcon: modelData,
                                updateIconFunction: function(name) {
                                    var icons = _root.instrumentValueData.rangeIcons
                                    icons[index] = name
                                    _root.instrumentValueData.rangeIcons = icons
                                }
                            })
                        }
                    }
                }
            }
        }
    }

    // The standard colour dialog, made only when a swatch is clicked.
    Component {
        id: _colorDialogComponent

        ColorDialog {
            property int colorIndex: 0
            modality: Qt.ApplicationModal
            selectedColor: {
                var colors = _root.instrumentValueData.rangeColors
                return colors.length > colorIndex ? colors[colorIndex] : "white"
            }
            onAccepted: {
                var colors = _root.instrumentValueData.rangeColors
                colors[colorIndex] = selectedColor
                _root.instrumentValueData.rangeColors = colors
                destroy()
            }
            onRejected: destroy()
        }
    }

    Component {
        id: _iconPickerComponent

        ZVRPopupDialog {
            id: _picker
            title: qsTr("Select Icon")
            buttons: Dialog.Close

            property string currentIcon
            property var updateIconFunction: null

            Grid {
                columns: 10
                spacing: 0

                Repeater {
                    model: _root._grid ? _root._grid.iconNames : []

                    Rectangle {
                        width: ScreenTools.minTouchPixels
                        height: width
                        color: modelData === _picker.currentIcon ? _palette.text : _palette.window

                        ZVRColoredImage {
                            anchors.centerIn: parent
                            width: parent.width * 0.75
                            height: width
                            sourceSize.height: height
                            fillMode: Image.PreserveAspectFit
                            source: "/InstrumentValueIcons/" + modelData
                            color: modelData === _picker.currentIcon ? _palette.window : _palette.text
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                _picker.currentIcon = modelData
                                if (_picker.updateIconFunction) {
                                    _picker.updateIconFunction(modelData)
                                }
                                _picker.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
