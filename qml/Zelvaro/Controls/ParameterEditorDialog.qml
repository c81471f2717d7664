import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Edits one Fact's value: a text field, a selection list or one box per bitmask bit,
// with its limits, default and descriptions.
ZVRPopupDialog {
    id: _root
    title: _isParameter ? fact.name : qsTr("Value Editor")
    buttons: _showReadOnly ? Dialog.Close : (Dialog.Save | Dialog.Cancel)

    required property var fact
    property bool showRCToParam: false

    readonly property bool _isParameter: fact && fact.componentId > 0
    readonly property bool _showAdvancedUI: !!(Zelvaro.corePlugin && Zelvaro.corePlugin.showAdvancedUI)
    readonly property bool _hasEnum: fact && fact.enumStrings.length > 0
    readonly property bool _hasBitmask: fact && fact.bitmaskStrings.length > 0
    readonly property bool _manualEntry: _advancedCheck.checked && _manualEntryCheck.checked
    readonly property bool _useBitmask: _hasBitmask && !_manualEntry
    readonly property bool _useEnum: _hasEnum && !_hasBitmask && !_manualEntry
    readonly property bool _forceEdit: _advancedCheck.checked && _forceEditCheck.checked
    readonly property bool _showReadOnly: fact && fact.readOnly && !_forceEdit
    readonly property bool _editable: !_showReadOnly
    readonly property real _fieldWidth: ScreenTools.defaultFontPixelWidth * 24

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function _clearValidation() {
        _validationLabel.text = ""
        _valueField.validationError = false
    }

    onAccepted: {
        if (!_editable) {
            return
        }
        if (_useBitmask) {
            // Only the boxes the person changed touch their bits: bits the metadata does not
            // list keep their value.
            var value = Number(fact.value)
            var changed = false
            for (var i = 0; i < _bitmaskRepeater.count; i++) {
                var box = _bitmaskRepeater.itemAt(i)
                var bit = Number(fact.bitmaskValues[i])
                if (box && box.checked !== ((value & bit) !== 0)) {
                    value = box.checked ? ((value | bit) >>> 0) : ((value & ~bit) >>> 0)
                    changed = true
                }
            }
            if (changed) {
                fact.value = value
            }
        } else if (_useEnum) {
            fact.enumIndex = _enumCombo.currentIndex
        } else {
            var text = _valueField.text
            var error = _forceSaveCheck.visible && _forceSaveCheck.checked ? "" : fact.validate(text, false)
            if (error !== "") {
                _validationLabel.text = error
                _valueField.validationError = true
                preventClose = true
                return
            }
            // Unchanged text is the rounded display value: writing it back would move the value.
            if (text !== fact.valueString) {
                fact.value = text
            }
        }
    }

    ColumnLayout {
        width: Math.max(ScreenTools.defaultFontPixelWidth * 50, _root.headerMinWidth)
        spacing: ScreenTools.defaultDialogControlSpacing

        ZVRLabel {
            objectName: "readOnlyLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root.fact && _root.fact.readOnly
            text: _root._forceEdit ? qsTr("Warning: This parameter is read-only. Force edit is enabled.")
                                   : qsTr("This parameter is read-only and cannot be modified.")
        }

        ZVRTextField {
            id: _valueField
            objectName: "valueField"
            Layout.preferredWidth: _root._fieldWidth
            visible: !_root._useEnum && !_root._useBitmask
            enabled: _root._editable
            text: _root.fact ? _root.fact.valueString : ""
            showUnits: true
            unitsLabel: _root.fact ? _root.fact.units : ""
            onTextChanged: _root._clearValidation()
        }

        ZVRComboBox {
            id: _enumCombo
            objectName: "enumCombo"
            Layout.preferredWidth: _root._fieldWidth
            visible: _root._useEnum
            enabled: _root._editable
            model: _root.fact ? _root.fact.enumStrings : []
            currentIndex: _root.fact ? _root.fact.enumIndex : -1
        }

        Column {
            visible: _root._useBitmask
            enabled: _root._editable

            Repeater {
                id: _bitmaskRepeater
                model: _root.fact ? _root.fact.bitmaskStrings : []

                ZVRCheckBox {
                    required property int index
                    required property string modelData
                    objectName: "bitmaskBox" + index
                    text: modelData
                    checked: _root.fact ? (_root.fact.value & _root.fact.bitmaskValues[index]) !== 0 : false
                }
            }
        }

        ZVRLabel {
            id: _validationLabel
            objectName: "validationLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: text !== ""
            color: _palette.warningText
        }

        ZVRButton {
            text: qsTr("Reset To Default")
            visible: _root._editable && _root.fact && _root.fact.defaultValueAvailable
            onClicked: {
                _root.fact.value = _root.fact.defaultValue
                _root.close()
            }
        }

        ZVRLabel {
            objectName: "descriptionLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: !_root.fact ? "" : (_root.fact.longDescription !== "" ? _root.fact.longDescription
                                                                         : _root.fact.shortDescription)
            visible: text !== ""
        }

        ZVRLabel {
            text: qsTr("Min: ") + (_root.fact ? _root.fact.minString : "")
            visible: _root.fact && !_root.fact.minIsDefaultForType
        }

        ZVRLabel {
            text: qsTr("Max: ") + (_root.fact ? _root.fact.maxString : "")
            visible: _root.fact && !_root.fact.maxIsDefaultForType
        }

        ZVRLabel {
            text: qsTr("Default: ") + (_root.fact && _root.fact.defaultValueAvailable ? _root.fact.defaultValueString : "")
            visible: _root.fact && _root.fact.defaultValueAvailable
        }

        ZVRLabel {
            text: qsTr("Vehicle reboot required after change")
            visible: _root.fact && _root.fact.vehicleRebootRequired
        }

        ZVRLabel {
            text: qsTr("Application restart required after change")
            visible: _root.fact && _root.fact.zvrRebootRequired
        }

        ZVRLabel {
            objectName: "flightWarningLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root.fact && _root.fact.componentId !== -1 && _root._editable
            text: qsTr("Warning: Modifying values while vehicle is in flight can lead to vehicle instability and possible vehicle loss. ")
                  + qsTr("Make sure you know what you are doing and double-check your values before Save!")
        }

        ZVRCheckBox {
            id: _forceSaveCheck
            text: qsTr("Force save (dangerous!)")
            visible: _root._showAdvancedUI && _root._isParameter && _root._editable && _valueField.visible
        }

        ZVRCheckBox {
            id: _advancedCheck
            objectName: "advancedSettingsCheckBox"
            text: qsTr("Advanced settings")
            // Only where there is something advanced to offer.
            visible: (_root.fact && _root.fact.readOnly && _root._showAdvancedUI && _root._isParameter)
                     || (_root._editable && (_root.showRCToParam || _root._hasEnum || _root._hasBitmask))
            onClicked: {
                if (!checked) {
                    _forceEditCheck.checked = false
                    _root._clearValidation()
                }
            }
        }

        ZVRCheckBox {
            id: _forceEditCheck
            text: qsTr("Force edit read-only param")
            visible: _advancedCheck.checked && _root._showAdvancedUI && _root.fact && _root.fact.readOnly
        }

        ZVRCheckBox {
            id: _manualEntryCheck
            text: qsTr("Manual Entry")
            visible: _advancedCheck.checked && (_root._hasEnum || _root._hasBitmask)
        }

        ZVRButton {
            objectName: "rcToParamButton"
            text: qsTr("Set RC to Param")
            visible: _advancedCheck.checked && _root._editable && _root.showRCToParam
            onClicked: _rcToParamFactory.open({ tuningFact: _root.fact })
        }
    }

    ZVRPopupDialogFactory {
        id: _rcToParamFactory
        dialogComponent: Component { RCToParamDialog { } }
    }
}
