import QtQuick
import QtQuick.Controls

import Zelvaro

// Stand-in root window: the contract the application relies on (the close flag, the
// close protocol and the message functions), without the views.
ApplicationWindow {
    id: mainWindow
    visible: true
    width: 1280
    height: 800
    title: Zelvaro.appName
    color: Zelvaro.globalPalette.window

    // True once the close checks have passed; a quit request then really quits.
    property bool _forceClose: false

    signal showPreFlightChecklistIfNeeded

    // No check can ask anything yet: no plans, parameters or vehicles exist.
    function performCloseChecks() {
        finishCloseProcess()
        return true
    }

    function finishCloseProcess() {
        _forceClose = true
        Zelvaro.linkManager.shutdown()
        Zelvaro.videoManager.stopVideo()
    }

    onClosing: (close) => {
        if (!_forceClose) {
            close.accepted = performCloseChecks()
        }
    }

    function _showMessageDialog(dialogTitle, dialogText) {
        messageDialog.title = dialogTitle
        messageDialog.text = dialogText
        messageDialog.open()
    }

    function _showRebootVehicleDialog(dialogTitle, dialogText) {
        _showMessageDialog(dialogTitle, dialogText + " " + qsTr("Click Ok to reboot the vehicle now."))
    }

    // The application hands over the vehicle's text already escaped for rich text.
    function showCriticalVehicleMessage(message) {
        criticalMessage.text = message
        criticalMessage.open()
    }

    Component.onCompleted: showPreFlightChecklistIfNeeded()

    Dialog {
        id: messageDialog
        property alias text: messageLabel.text
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Ok
        Label {
            id: messageLabel
            width: mainWindow.width * 0.5
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
    }

    Popup {
        id: criticalMessage
        property alias text: criticalLabel.text
        x: (parent.width - width) / 2
        width: parent.width * 0.55
        modal: false
        focus: false
        Label {
            id: criticalLabel
            width: parent.width
            textFormat: Text.StyledText
            wrapMode: Text.WordWrap
        }
        MouseArea {
            anchors.fill: parent
            onClicked: criticalMessage.close()
        }
    }
}
