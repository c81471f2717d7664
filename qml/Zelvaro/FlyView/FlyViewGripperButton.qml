import QtQuick

import ZVR
import Zelvaro

// "Gripper" on the tool strip, for vehicles that carry one: opens release, grab and hold.
ToolStripAction {
    id: _root
    text: qsTr("Gripper")
    iconSource: "/res/Gripper.svg"

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null

    visible: !!_activeVehicle && _activeVehicle.hasGripper === true

    dropPanelComponent: Component {
        FlyViewGripperDropPanel {
            vehicle: _root._activeVehicle
        }
    }
}
