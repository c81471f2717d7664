import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the flight mode indicator on multi-rotors: where Return to Launch flies.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    readonly property var _rtlAltFact: _controller.parameterExists(-1, "RTL_ALT_M") ? _controller.getParameterFact(-1, "RTL_ALT_M", false) : null
    // Metres from firmware 4.7 on (the parameter has its own name there), centimetres before.
    readonly property bool _rtlAltInMeters: _controller.parameterExists(-1, "noremap.RTL_ALT_M")
    readonly property bool _returnAtCurrent: _rtlAltFact !== null && Number(_rtlAltFact.rawValue) === 0

    SettingsGroupLayout {
        objectName: "returnToLaunch"
        Layout.fillWidth: true
        heading: qsTr("Return to Launch")
        visible: _root._rtlAltFact !== null

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                Layout.fillWidth: true
                text: qsTr("Return At")
            }

            ZVRComboBox {
                id: _returnAtCombo
                objectName: "returnAtCombo"
                model: [ qsTr("Current altitude"), qsTr("Specified altitude") ]
                currentIndex: _root._returnAtCurrent ? 0 : 1
                onActivated: (index) => {
                    if (!_root._rtlAltFact) {
                        return
                    }
                    _root._rtlAltFact.rawValue = index === 0 ? 0 : (_root._rtlAltInMeters ? 15 : 1500)
                }
            }
        }

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Altitude")
            fact: _root._rtlAltFact
            visible: _root._rtlAltFact !== null && !_root._returnAtCurrent
        }
    }
}
