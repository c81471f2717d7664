import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The toolbar's confirmation bar: hold the button to run the controller's pending action.
RowLayout {
    id: _root
    objectName: "guidedActionConfirm"
    spacing: ScreenTools.defaultFontPixelWidth
    visible: false

    property var guidedController
    property var guidedValueSlider
    property var messageDisplay
    property string title
    property string message
    property int action
    property var actionData
    property bool hideTrigger: false
    property var mapIndicator
    property alias optionText: _optionCheckBox.text
    property alias optionChecked: _optionCheckBox.checked
    property alias delay: _confirmButton.delay

    // The toolbar owns the message panel's fade; it is reached through these names.
    readonly property var _fadeTimer: messageDisplay ? messageDisplay.messageFadeTimer : null
    readonly property var _fadeAnimation: messageDisplay ? messageDisplay.messageOpacityAnimation : null

    Component.onCompleted: if (guidedController) guidedController.confirmDialog = _root
    onGuidedControllerChanged: if (guidedController) guidedController.confirmDialog = _root

    onHideTriggerChanged: {
        if (hideTrigger) {
            confirmCancelled()
        }
    }

    function show(immediate) {
        if (immediate) {
            _reallyShow()
        } else {
            // A burst of requests shows only the last one, a second after it.
            _showTimer.restart()
        }
    }

    function reset() {
        visible = false
        if (guidedValueSlider) {
            guidedValueSlider.visible = false
        }
        hideTrigger = false
        _showTimer.stop()
        if (messageDisplay) {
            messageDisplay.opacity = 1
        }
        if (_fadeTimer) {
            _fadeTimer.stop()
        }
        if (_fadeAnimation) {
            _fadeAnimation.stop()
        }
    }

    function confirmCancelled(incomingIndicator) {
        reset()
        if (mapIndicator && mapIndicator !== incomingIndicator) {
            mapIndicator.actionCancelled()
        }
        mapIndicator = undefined
    }

    function _reallyShow() {
        visible = true
        if (messageDisplay) {
            messageDisplay.opacity = 1
        }
        if (_fadeTimer) {
            _fadeTimer.restart()
        }
    }

    function _confirmed() {
        // Only the bar the operator sees confirms its action; one waiting to show has none yet.
        if (!visible) {
            return
        }
        visible = false
        let sliderOutputValue = 0
        if (guidedValueSlider && guidedValueSlider.visible) {
            sliderOutputValue = guidedValueSlider.getOutputValue()
            guidedValueSlider.visible = false
        }
        hideTrigger = false
        const succeeded = guidedController.executeAction(action, actionData, sliderOutputValue, optionChecked)
        if (mapIndicator) {
            if (succeeded) {
                mapIndicator.actionConfirmed()
            } else {
                mapIndicator.actionCancelled()
            }
            mapIndicator = undefined
        }
    }

    Timer {
        id: _showTimer
        interval: 1000
        onTriggered: _root._reallyShow()
    }

    ZVRDelayButton {
        id: _confirmButton
        objectName: "guidedActionConfirm_button"
        text: _root.title
        onActivated: _root._confirmed()
    }

    ZVRCheckBox {
        id: _optionCheckBox
        objectName: "guidedActionConfirm_option"
        visible: text !== ""
    }

    ZVRColoredImage {
        objectName: "guidedActionConfirm_close"
        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight / 2
        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight / 2
        source: "/res/XDelete.svg"
        color: Zelvaro.globalPalette.text
        fillMode: Image.PreserveAspectFit

        MouseArea {
            anchors.fill: parent
            anchors.margins: -ScreenTools.defaultFontPixelHeight / 4
            onClicked: _root.confirmCancelled()
        }
    }
}
