import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "EscRules.js" as EscRules

// The values of every ESC of the active vehicle.
ToolIndicatorPage {
    id: _page
    showExpand: false

    readonly property string na: qsTr("N/A", "No data to display")
    readonly property var _escs: activeVehicle && activeVehicle.escs ? activeVehicle.escs : null
    readonly property int _rowCount: _escs ? _escs.count : 0
    readonly property int _onlineBitmask: _rowCount > 0 ? Number(_escs.get(0).info.rawValue) : 0

    function _rowHealthy(index) {
        return EscRules.rowHealthy(index, _onlineBitmask, Number(_escs.get(index).failureFlags.rawValue))
    }

    readonly property int _healthyCount: {
        var count = 0
        for (var i = 0; i < _rowCount; i++) {
            if (_rowHealthy(i)) {
                count++
            }
        }
        return count
    }
    readonly property int _totalErrors: {
        var total = 0
        for (var i = 0; i < _rowCount; i++) {
            total += Number(_escs.get(i).errorCount.rawValue)
        }
        return total
    }

    contentComponent: Component {
        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            SettingsGroupLayout {
                Layout.fillWidth: true
                heading: qsTr("ESC Status Overview")

                LabelledLabel {
                    objectName: "escHealthyMotors"
                    Layout.fillWidth: true
                    label: qsTr("Healthy Motors")
                    labelText: _page._healthyCount + "/" + _page._rowCount
                }
                LabelledLabel {
                    objectName: "escTotalErrors"
                    Layout.fillWidth: true
                    label: qsTr("Total Errors")
                    labelText: _page._totalErrors
                }
            }

            Repeater {
                model: _page._escs

                SettingsGroupLayout {
                    id: _group
                    objectName: "escGroup"
                    Layout.fillWidth: true
                    required property var object
                    required property int index
                    readonly property var esc: object
                    readonly property bool healthy: EscRules.rowHealthy(index, _page._onlineBitmask, Number(esc.failureFlags.rawValue))
                    heading: qsTr("Motor %1 %2").arg(Number(esc.id.rawValue) + 1).arg(healthy ? "" : qsTr("- OFFLINE"))
                    headingPointSize: ScreenTools.smallFontPointSize
                    outerBorderColor: healthy ? Zelvaro.globalPalette.colorGreen : Zelvaro.globalPalette.colorRed

                    GridLayout {
                        columns: 2
                        columnSpacing: ScreenTools.defaultFontPixelWidth * 2

                        ZVRLabel { text: qsTr("RPM") }
                        ZVRLabel { text: _group.esc.rpm.valueString }
                        ZVRLabel { text: qsTr("Temp") }
                        ZVRLabel {
                            objectName: "escTemperature"
                            text: EscRules.temperatureText(Number(_group.esc.temperature.rawValue), _group.esc.temperature.valueString, _page.na)
                                  + " " + _group.esc.temperature.units
                        }
                        ZVRLabel { text: qsTr("Voltage") }
                        ZVRLabel { text: _group.esc.voltage.valueString }
                        ZVRLabel { text: qsTr("Current") }
                        ZVRLabel { text: _group.esc.current.valueString }
                        ZVRLabel { text: qsTr("Errors") }
                        ZVRLabel { text: _group.esc.errorCount.valueString }
                    }
                }
            }
        }
    }
}
