import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Runs an ESC calibration through the power page's controller and shows each step the
// vehicle reports; OK stays disabled until the calibration has ended either way.
ZVRPopupDialog {
    id: _dialog
    objectName: "escCalibrationDialog"
    title: qsTr("ESC Calibration")
    buttons: Dialog.Ok | Dialog.Cancel
    acceptButtonEnabled: false

    required property var controller

    property string _warningText: ""
    property string _statusText: qsTr("Starting ESC calibration...")
    property bool _ended: false

    function _end(warning, status) {
        _warningText = warning
        _statusText = status
        _ended = true
        acceptButtonEnabled = true
    }

    // Cancel at any step: the vehicle may never finish, or never start.
    onRejected: {
        if (!_ended) {
            controller.cancelEscCalibration()
        }
    }

    Connections {
        target: _dialog.controller
        function onConnectBattery() {
            _dialog._warningText = qsTr("WARNING: Props must be removed from vehicle prior to performing ESC calibration.")
            _dialog._statusText = qsTr(" Connect the battery now and calibration will begin.")
        }
        function onBatteryConnected() {
            _dialog._warningText = ""
            _dialog._statusText = qsTr("Performing calibration. This will take a few seconds..")
        }
        function onDisconnectBattery() {
            _dialog._end(qsTr("ESC Calibration failed. "),
                         qsTr("You must disconnect the battery prior to performing ESC Calibration. Disconnect your battery and try again."))
        }
        function onCalibrationFailed(errorMessage) {
            _dialog._end(qsTr("ESC Calibration failed. "), errorMessage)
        }
        function onCalibrationSuccess(warningMessages) {
            _dialog._end("", qsTr("Calibration complete. You can disconnect your battery now if you like."))
        }
    }

    Component.onCompleted: controller.calibrateEsc()

    ZVRPalette { id: _palette }

    ColumnLayout {
        spacing: ScreenTools.defaultDialogControlSpacing

        // Texts from the vehicle are never read as markup.
        ZVRLabel {
            objectName: "escCalibrationWarning"
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: _palette.warningText
            text: _dialog._warningText
            visible: text !== ""
        }
        ZVRLabel {
            objectName: "escCalibrationStatus"
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: _dialog._statusText
        }
    }
}
