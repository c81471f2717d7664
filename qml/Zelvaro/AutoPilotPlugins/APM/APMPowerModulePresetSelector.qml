import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Fills a battery's voltage and current scaling from a known power module.
RowLayout {
    id: _root

    property var controller: null
    // The battery instance's parameter prefix, "BATT_", "BATT2_" ...
    property string paramPrefix: "BATT_"

    readonly property var _presets: controller ? controller.powerModulePresets() : []
    readonly property Fact _voltMult: controller ? controller.getParameterFact(-1, paramPrefix + "VOLT_MULT", false) : null
    readonly property Fact _ampPerVolt: controller ? controller.getParameterFact(-1, paramPrefix + "AMP_PERVLT", false) : null
    readonly property Fact _ampOffset: controller ? controller.getParameterFact(-1, paramPrefix + "AMP_OFFSET", false) : null

    function _presetIndex() {
        if (!_voltMult || !_ampPerVolt) {
            return 0
        }
        for (var i = 0; i < _presets.length; i++) {
            var preset = _presets[i]
            if (Math.abs(Number(_voltMult.rawValue) - preset.voltMult) < 0.001
                    && Math.abs(Number(_ampPerVolt.rawValue) - preset.ampPerVolt) < 0.001
                    && (!_ampOffset || Math.abs(Number(_ampOffset.rawValue) - preset.ampOffset) < 0.001)) {
                return i + 1
            }
        }
        return 0
    }

    // A battery without the scaling parameters has no preset to choose: no label alone either.
    readonly property bool _choosable: _voltMult !== null && _ampPerVolt !== null

    ZVRLabel {
        objectName: _root.paramPrefix + "powerModuleLabel"
        Layout.fillWidth: true
        text: qsTr("Power module")
        visible: _root._choosable
    }

    ZVRComboBox {
        objectName: _root.paramPrefix + "powerModulePreset"
        sizeToContents: true
        model: [qsTr("Custom")].concat(_root._presets.map(function(preset) { return preset.name }))
        currentIndex: _root._presetIndex()
        visible: _root._choosable
        onActivated: (index) => {
            if (index === 0) {
                return
            }
            var preset = _root._presets[index - 1]
            _root._voltMult.rawValue = preset.voltMult
            _root._ampPerVolt.rawValue = preset.ampPerVolt
            if (_root._ampOffset) {
                _root._ampOffset.rawValue = preset.ampOffset
            }
        }
    }
}
