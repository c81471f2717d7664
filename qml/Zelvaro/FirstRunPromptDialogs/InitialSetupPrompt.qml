import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FirstRunPromptDialogs

FirstRunPrompt {
    id: _root
    title: qsTr("Preferences")
    promptId: Zelvaro.corePlugin.initialSetupPromptId

    readonly property var _appSettings: Zelvaro.settingsManager.appSettings
    readonly property var _unitsSettings: Zelvaro.settingsManager.unitsSettings
    readonly property real _groupWidth: ScreenTools.defaultFontPixelWidth * 40

    // Metric and imperial raw values of each unit setting, in the order of the combo boxes.
    readonly property var _unitRows: [
        { label: qsTr("Horizontal Distance"), name: "horizontalDistanceUnits", metric: 1, imperial: 0 },
        { label: qsTr("Vertical Distance"), name: "verticalDistanceUnits", metric: 1, imperial: 0 },
        { label: qsTr("Area"), name: "areaUnits", metric: 1, imperial: 0 },
        { label: qsTr("Speed"), name: "speedUnits", metric: 1, imperial: 0 },
        { label: qsTr("Temperature"), name: "temperatureUnits", metric: 0, imperial: 1 }
    ]

    function _setSystemOfUnits(metric) {
        for (const row of _unitRows) {
            const fact = _unitsSettings[row.name]
            if (fact && fact.userVisible) {
                fact.rawValue = metric ? row.metric : row.imperial
            }
        }
        // Rebuilt so every box shows the new value.
        _unitsRepeater.model = []
        _unitsRepeater.model = _unitRows
    }

    onAccepted: {
        if (_appSettings.preferredFirmwareClass.rawValue !== 0) {
            _appSettings.offlineEditingFirmwareClass.rawValue = _appSettings.preferredFirmwareClass.rawValue
        }
        if (_appSettings.preferredVehicleClass.rawValue !== 0) {
            _appSettings.offlineEditingVehicleClass.rawValue = _appSettings.preferredVehicleClass.rawValue
        }
    }

    component FactValueCombo: RowLayout {
        property var fact
        property alias label: _comboLabel.text
        spacing: ScreenTools.defaultFontPixelWidth
        ZVRLabel { id: _comboLabel; Layout.fillWidth: true }
        ZVRComboBox {
            model: fact ? fact.enumStrings : []
            currentIndex: fact ? fact.enumIndex : -1
            // By value: the stored raw value, not the position, is what counts.
            onActivated: (index) => { fact.rawValue = fact.enumValues[index] }
        }
    }

    ColumnLayout {
        spacing: ScreenTools.defaultFontPixelHeight

        SettingsGroupLayout {
            Layout.maximumWidth: _root._groupWidth
            heading: qsTr("Vehicle Preferences")
            headingDescription: qsTr("Select the firmware and vehicle type you typically use.")

            FactValueCombo {
                Layout.fillWidth: true
                visible: !Zelvaro.singleFirmwareSupport
                label: qsTr("Preferred Firmware")
                fact: _root._appSettings.preferredFirmwareClass
            }
            FactValueCombo {
                Layout.fillWidth: true
                visible: !Zelvaro.singleVehicleSupport
                label: qsTr("Preferred Vehicle")
                fact: _root._appSettings.preferredVehicleClass
            }
        }

        SettingsGroupLayout {
            Layout.maximumWidth: _root._groupWidth
            heading: qsTr("Measurement Units")
            headingDescription: qsTr("Choose the measurement units you want to use. You can also change it later in General Settings.")

            RowLayout {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("System of units") }
                ZVRComboBox {
                    model: [qsTr("Metric System"), qsTr("Imperial System")]
                    currentIndex: _root._unitsSettings.horizontalDistanceUnits.rawValue === 1 ? 0 : 1
                    onActivated: (index) => _root._setSystemOfUnits(index === 0)
                }
            }

            Repeater {
                id: _unitsRepeater
                model: _root._unitRows
                FactValueCombo {
                    required property var modelData
                    Layout.fillWidth: true
                    visible: fact && fact.userVisible
                    label: modelData.label
                    fact: _root._unitsSettings[modelData.name]
                }
            }
        }
    }
}
