import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// One button per action of the user's MAVLink actions file, each sending its command to
// the vehicle; shown while there is a vehicle and at least one action.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4
    visible: !!vehicle && _manager.actions.count > 0

    property var vehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null
    // The setting naming the actions file; the fly view's by default.
    property var actionFileNameFact: Zelvaro.settingsManager && Zelvaro.settingsManager.mavlinkActionsSettings
                                     ? Zelvaro.settingsManager.mavlinkActionsSettings.flyViewActionsFile : null

    readonly property alias actions: _manager.actions

    onActionFileNameFactChanged: _bindFact()
    Component.onCompleted: _bindFact()

    function _bindFact() {
        if (actionFileNameFact && _manager.actionFileNameFact !== actionFileNameFact) {
            _manager.actionFileNameFact = actionFileNameFact
        }
    }

    MavlinkActionManager { id: _manager }

    Repeater {
        model: _manager.actions

        ZVRButton {
            required property var object
            objectName: "mavlinkAction_" + object.label
            Layout.fillWidth: true
            text: object.label
            onClicked: object.sendTo(_root.vehicle)
        }
    }
}
