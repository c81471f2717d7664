import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// One checklist line: a manual check the user ticks and a telemetry check the vehicle
// reports; a coloured flag at the left shows the combined state.
Button {
    id: _root
    width: ScreenTools.defaultFontPixelWidth * 40
    hoverEnabled: true

    property string name: ""
    property string manualText: ""
    property string telemetryTextFailure: ""
    property bool telemetryFailure: false
    property bool allowTelemetryFailureOverride: false

    readonly property int _statePending: 0
    readonly property int _stateFailed: 1
    readonly property int _statePassed: 2

    property int _manualState: manualText === "" ? _statePassed : _statePending
    property int _telemetryState: _statePassed

    readonly property bool passed: _manualState === _statePassed && _telemetryState === _statePassed
    readonly property bool failed: _manualState === _stateFailed || _telemetryState === _stateFailed
    readonly property color flagColor: passed ? "#86cc6a"
                                     : _telemetryState === _stateFailed ? "#c31818"
                                     : (_telemetryState === _statePending || _manualState === _statePending) ? "#f7a81f"
                                     : "#c31818"

    function _updateTelemetryState() {
        // A new failure takes back an earlier override.
        if (telemetryFailure) {
            _telemetryState = allowTelemetryFailureOverride ? _statePending : _stateFailed
        } else {
            _telemetryState = _statePassed
        }
    }

    function reset() {
        _manualState = manualText === "" ? _statePassed : _statePending
        _updateTelemetryState()
    }

    function _notifyParent() {
        if (parent && typeof parent.buttonPassedChanged === "function") {
            parent.buttonPassedChanged()
        }
    }

    onTelemetryFailureChanged: _updateTelemetryState()
    onAllowTelemetryFailureOverrideChanged: _updateTelemetryState()
    onPassedChanged: _notifyParent()
    onParentChanged: _notifyParent()
    Component.onCompleted: _updateTelemetryState()

    onClicked: {
        if (telemetryFailure && !allowTelemetryFailureOverride) {
            return
        }
        if (telemetryFailure && allowTelemetryFailureOverride && _telemetryState !== _statePassed) {
            _telemetryState = _statePassed
        } else if (manualText !== "") {
            _manualState = _manualState === _statePassed ? _statePending : _statePassed
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    background: Rectangle {
        color: _palette.button
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: ScreenTools.defaultFontPixelWidth * 4
            color: _root.flagColor
        }
    }

    // A plain item around the label: the wrapped text's size must not feed back into the width.
    contentItem: Item {
        implicitHeight: _label.implicitHeight

        ZVRLabel {
            id: _label
            objectName: "checkText"
            width: parent.width
            leftPadding: ScreenTools.defaultFontPixelWidth * 5
            // Room at the end: the last word of a wrapped line is drawn a little wider than it
            // is measured, and the button has no padding of its own to take it.
            rightPadding: ScreenTools.defaultFontPixelWidth
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            color: _palette.buttonText
            text: "<b>" + _root.name + "</b>: "
                  + (_root._telemetryState !== _root._statePassed ? _root.telemetryTextFailure
                     : _root._manualState !== _root._statePassed ? _root.manualText
                     : qsTr("Passed"))
        }
    }
}
