import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Starts the vehicle's auto-tune after a warning and shows its progress.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var vehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null
    readonly property var _autotune: vehicle ? vehicle.autotune : null

    readonly property string _warning: "<b>" + qsTr("WARNING!") + "</b><br><br>"
        + qsTr("The auto-tuning procedure should be executed with caution and requires the vehicle to fly stable enough before attempting the procedure!") + "<br><br>"
        + qsTr("Before starting the auto-tuning process, make sure that:") + "<br>"
        + qsTr("1. You have read the auto-tuning guide and have followed the preliminary steps") + "<br>"
        + qsTr("2. The current control gains are good enough to stabilize the drone in presence of medium disturbances") + "<br>"
        + qsTr("3. You are ready to abort the auto-tuning sequence by moving the RC sticks, if anything unexpected happens.") + "<br><br>"
        + qsTr("Click Ok to start the auto-tuning process.")

    ZVRButton {
        id: _startButton
        objectName: "startAutotuneButton"
        primary: true
        text: qsTr("Start AutoTune")
        enabled: !!_root.vehicle && _root.vehicle.flying && !_root.vehicle.landing
                 && !!_root._autotune && !_root._autotune.autotuneInProgress
        onClicked: Zelvaro.showMessageDialog(_root, text, _root._warning, Dialog.Ok | Dialog.Cancel,
                                             function() { _root._autotune.autotuneRequest() })
    }

    ZVRLabel {
        objectName: "autotuneStatus"
        text: _root._autotune ? _root._autotune.autotuneStatus : ""
    }

    ZVRProgressBar {
        Layout.fillWidth: true
        from: 0
        to: 1
        value: _root._autotune ? _root._autotune.autotuneProgress : 0
    }
}
