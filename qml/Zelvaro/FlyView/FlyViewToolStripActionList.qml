import QtQuick

import ZVR
import Zelvaro.Controls
import Zelvaro.Viewer3D

// The fly view's tool strip actions: 3D view, checklist, the guided actions, the extra actions and the gripper.
ToolStripActionList {
    id: _root

    property var guidedController: null

    signal displayPreFlightChecklist

    model: [
        Viewer3DShowAction { },
        PreFlightCheckListShowAction {
            onTriggered: _root.displayPreFlightChecklist()
        },
        GuidedActionTakeoff { guidedController: _root.guidedController },
        GuidedActionLand { guidedController: _root.guidedController },
        GuidedActionRTL { guidedController: _root.guidedController },
        GuidedActionPause { guidedController: _root.guidedController },
        FlyViewAdditionalActionsButton { guidedController: _root.guidedController },
        FlyViewGripperButton { }
    ]
}
