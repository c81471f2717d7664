import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Rescales a battery monitor's scale parameter by an external meter's reading against
// the vehicle's own telemetry of the same quantity.
ZVRPopupDialog {
    id: _dialog
    buttons: Dialog.Close

    property Fact scaleFact: null
    property var vehicle: null
    property int batteryIndex: 0
    // "voltage" or "current" of the battery's telemetry.
    property string telemetryName: "voltage"
    property bool positiveOnly: true
    property string explanation
    property string noTelemetryText
    property string measuredLabel
    property string vehicleLabel
    property string scaleLabel

    readonly property var _battery: vehicle && vehicle.batteries.count > batteryIndex ? vehicle.batteries.get(batteryIndex) : null
    readonly property real _vehicleValue: _battery ? Number(_battery[telemetryName].rawValue) : NaN
    readonly property bool _telemetry: !isNaN(_vehicleValue) && _vehicleValue !== 0

    // NaN when the reading gives no usable scale.
    function newScale(measured, scale, vehicleValue) {
        if (isNaN(measured) || measured === 0 || isNaN(vehicleValue) || vehicleValue === 0) {
            return NaN
        }
        var result = measured * scale / vehicleValue
        return (positiveOnly ? result > 0 : result !== 0) ? result : NaN
    }

    ColumnLayout {
        spacing: ScreenTools.defaultDialogControlSpacing

        ZVRLabel {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
            wrapMode: Text.WordWrap
            text: _dialog.explanation
        }
        ZVRLabel {
            objectName: "noTelemetryText"
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
            wrapMode: Text.WordWrap
            text: _dialog.noTelemetryText
            visible: !_dialog._telemetry
        }
        GridLayout {
            columns: 2
            ZVRLabel { text: _dialog.measuredLabel }
            ZVRTextField { id: _measured; objectName: "measuredField"; text: "" }
            ZVRLabel { text: _dialog.vehicleLabel }
            ZVRLabel { text: _dialog._telemetry ? _dialog._vehicleValue.toFixed(2) : "-" }
            ZVRLabel { text: _dialog.scaleLabel }
            ZVRLabel { text: _dialog.scaleFact ? _dialog.scaleFact.valueString : "" }
        }
        ZVRButton {
            objectName: "calculateAndSetButton"
            text: qsTr("Calculate And Set")
            enabled: _dialog._telemetry && _dialog.scaleFact !== null
            onClicked: {
                var result = _dialog.newScale(parseFloat(_measured.text), Number(_dialog.scaleFact.rawValue), _dialog._vehicleValue)
                if (!isNaN(result)) {
                    _dialog.scaleFact.rawValue = result
                }
            }
        }
    }
}
