import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The presets page of a transect pattern: keep the pattern's settings under a name and
// apply or delete them later. A preset never moves the pattern's area.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var missionItem: null

    readonly property bool _supported: !!missionItem && !!missionItem.presetsSupported
    readonly property var _names: _supported ? missionItem.presetNames : []
    readonly property string _selectedName: _presetCombo.currentIndex >= 0 && _presetCombo.currentIndex < _names.length
                                            ? _names[_presetCombo.currentIndex] : ""

    function _selectName(name) {
        const index = _names.indexOf(name)
        if (index >= 0) {
            _presetCombo.currentIndex = index
        }
    }

    ZVRLabel {
        objectName: "transectPresets_unsupported"
        Layout.fillWidth: true
        visible: !_root._supported
        wrapMode: Text.WordWrap
        text: qsTr("This pattern has no presets.")
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: _root._supported
        spacing: _root.spacing

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root._names.length > 0
                  ? qsTr("Applying a preset sets the pattern's settings; the area stays as it is.")
                  : qsTr("No presets saved yet.")
        }
        ZVRComboBox {
            id: _presetCombo
            objectName: "transectPresets_combo"
            Layout.fillWidth: true
            visible: _root._names.length > 0
            model: _root._names
        }
        RowLayout {
            Layout.fillWidth: true
            visible: _root._names.length > 0
            ZVRButton {
                objectName: "transectPresets_apply"
                Layout.fillWidth: true
                text: qsTr("Apply Preset")
                enabled: _root._selectedName !== ""
                onClicked: _root.missionItem.loadPreset(_root._selectedName)
            }
            ZVRButton {
                objectName: "transectPresets_delete"
                Layout.fillWidth: true
                text: qsTr("Delete Preset")
                enabled: _root._selectedName !== ""
                onClicked: _root.missionItem.deletePreset(_root._selectedName)
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            text: qsTr("Save Preset")
        }
        ZVRTextField {
            id: _nameField
            objectName: "transectPresets_name"
            Layout.fillWidth: true
            placeholderText: qsTr("Preset name")
        }
        ZVRLabel {
            Layout.fillWidth: true
            visible: _root._names.indexOf(_nameField.text.trim()) >= 0
            wrapMode: Text.WordWrap
            text: qsTr("A preset of this name exists: saving replaces it.")
        }
        ZVRButton {
            objectName: "transectPresets_save"
            text: qsTr("Save Preset")
            enabled: _nameField.text.trim() !== ""
            onClicked: {
                const name = _nameField.text.trim()
                _root.missionItem.savePreset(name)
                // A refused name (the item says why) stays in the field to be mended.
                if (_root._names.indexOf(name) >= 0) {
                    _nameField.text = ""
                    _root._selectName(name)
                }
            }
        }
    }
}
